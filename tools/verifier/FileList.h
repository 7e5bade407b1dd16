// The verifier's file list ("SETUP.CRC"): the section scan that finds its entries, the
// choice of entries for the running system, and the readers of an entry's keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/verifier/SysInfo.h"

namespace m44::tools::verifier {

// One entry of the file list as the scan finds it.
struct ListEntry {
    std::string sectionText;   // between the brackets, unchanged
    std::string name;          // the file name: up to the first ":", quotes removed
    std::string platformList;  // after the first ":", cleaned alike; empty without a colon
};

// The section texts of the file list in file order. A line is a section header when its
// first character is "[" and its last "]"; lines end with CR LF or CR (a LF alone does
// not end a line). Reads outside bytes: any bytes are safe.
std::vector<std::string> ScanSectionTexts(std::string_view fileBytes);

// Splits a section text into name and platform list with the tokenizer.
ListEntry SplitSection(Tokenizer& tokens, const std::string& sectionText);

// An entry applies to the system when its platform list is blank, or holds the system's
// text anywhere, without regard to case.
bool IsSelected(const ListEntry& entry, std::string_view osDescription);

// The key readers: the key's value in the entry's section of the file list at `listPath`,
// read through the profile reader (254-character buffer); empty when missing. One pair of
// quotes around the value is dropped.
std::string GetListCRC(const std::string& sectionText, const std::string& listPath);
std::string GetListVersion(const std::string& sectionText, const std::string& listPath);
std::string GetListCLSID(const std::string& sectionText, const std::string& listPath);
std::string GetListCLSIDVer(const std::string& sectionText, const std::string& listPath);
// The size grouped by thousands ("1,234,567", "0"); empty when missing or empty. A value
// that is not a whole number from 0 to 2,147,483,647 is shown as read.
std::string GetListSize(const std::string& sectionText, const std::string& listPath);

// The listed CRC compared with the computed one as a hexadecimal number: any letter case,
// leading zeros allowed. Anything that is not 1 to 8 significant hex digits never matches.
bool CrcMatches(std::string_view expected, std::uint32_t computed);
// Upper-case hexadecimal without leading zeros ("0" for zero).
std::string CrcText(std::uint32_t crc);

// A byte count grouped by thousands, empty for 0 (the "###,###,###,###,###" pattern).
std::string FormatCurrentSize(std::int32_t count);

}  // namespace m44::tools::verifier
