// The window library files of the installation ("…GLA.RO", "…GAP.RO", "…FRA.RO", "…ISH.RO"):
// fixed-length Windows-1252 names, blank-padded, one record after another, written from the glazing
// tables so that a window's stored list position names the same entry everywhere.
#pragma once

#include <string>
#include <vector>

#include "platform/items/ElementLibraries.h"
#include "platform/items/GlazingTables.h"

namespace m44::items {

inline constexpr std::size_t kGapNameBytes = 30;      // each of the IP and SI names
inline constexpr std::size_t kGlazingNameBytes = 35;  // frame and internal-shade names

// The glass record of a table row: thickness in inches and conductivity in Btu/h.ft.F, the
// units in which the window item takes a pane's fourth and fifth values.
LibraryGlass GlassRecord(const GlassType& g);

// Writes designation + "GLA.RO", "GAP.RO", "FRA.RO" and "ISH.RO" into `folder`. A name that does
// not fit its field raises the runtime's overflow error, naming it (the tables are ours to fix).
void WriteGlazingLibraries(const std::string& folder, const std::string& designation);

// The file's records of `recordBytes` each, as UTF-8 with the padding kept; a trailing part
// record is not read. A missing or unreadable file raises the runtime's file-not-found error
// with its path.
std::vector<std::string> ReadGlazingNames(const std::string& path, std::size_t recordBytes);

}  // namespace m44::items
