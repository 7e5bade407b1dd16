// The classic runtime's number conversions: CInt/CLng/CSng/.., Round, Val, IsNumeric,
// CStr/Str, and ParseNumber, the reading of every number the user types.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace m44 {

// ---- Conversions to the classic numeric types -------------------------------------
// CInt, CLng and CByte round halves to the even neighbour (CInt(2.5) = 2, CInt(3.5) = 4)
// and raise error 6 (Overflow) when the rounded value does not fit, or for NaN and
// infinities. Text converts like a typed number of the classic runtime (IsNumeric's
// rules below); text that is no number raises 13 (Type mismatch).

std::int16_t CInt(double x);
std::int32_t CLng(double x);
std::uint8_t CByte(double x);
float CSng(double x);   // error 6 beyond the single-precision range
double CDbl(double x);  // error 6 for NaN and infinities
bool CBool(double x);   // x != 0

std::int16_t CInt(std::string_view text);
std::int32_t CLng(std::string_view text);
std::uint8_t CByte(std::string_view text);
float CSng(std::string_view text);
double CDbl(std::string_view text);
// "True"/"False" in any letter case, or a number (non-zero is True); else error 13.
bool CBool(std::string_view text);

// Fix drops the fraction (toward zero), Int rounds down: Fix(-2.5) = -2, Int(-2.5) = -3.
double Fix(double x);
double Int(double x);

// Round to `digits` decimals (0..15 are meaningful; negative raises 5), halves to the
// even neighbour. The half is judged on the value's 15-significant-digit decimal form,
// so Round(2.675, 2) is 2.68 as the value reads, although its binary form lies below.
double Round(double x, int digits = 0);

// ---- Reading numbers from text -----------------------------------------------------

// The classic Val: the leading number of the text, "." as the decimal point in every
// locale. Blanks, tabs and line feeds anywhere are skipped; an optional sign, digits,
// one "." and an exponent ("E" or "D") are read; reading stops at the first other
// character; "&H" / "&O" read hexadecimal / octal (16-bit when they fit in four hex
// digits, as the classic literals: Val("&HFFFF") = -1). Nothing readable gives 0.
// A number beyond the double range raises 6.
double Val(std::string_view text);

// The classic IsNumeric for the English locale: the whole text, blanks around it
// allowed, is a number: sign, optional "$", digits with "," grouping, ".", exponent,
// or "&H"/"&O" forms. An empty text is not numeric.
bool IsNumeric(std::string_view text);
// The number IsNumeric accepts, or nothing.
std::optional<double> NumericValue(std::string_view text);

// The reading of every number the user types, with the separators the number formats
// write: "." is the decimal point and "," separates thousands ("#,##0" shows 1234 as
// "1,234", which reads back as 1234). A comma that does not separate thousands (one to
// three digits before the first, exactly three after each, all before the point) is no
// part of a number: "12,5" is no valid number and its reading stops at the comma.
// Otherwise the reading is Val's without the "&" forms; unreadable text reads 0.
double ParseNumber(std::string_view text);
// The number when the whole text (blanks around it allowed) is one number under the
// rule above; nothing otherwise. When it gives a value, ParseNumber gives the same.
std::optional<double> TryParseNumber(std::string_view text);

// A number written in plain decimal notation as the whole text, as data files write them:
// an optional sign, digits with at most one ".", an optional exponent ("e" or "E", an
// optional sign, digits). No blanks, no thousands separators; "nan", "inf" and hexadecimal
// forms ("0x10", "0x1p4") are no numbers, and neither is one beyond the double range.
// "." is the point in every locale. Nothing otherwise.
std::optional<double> FiniteDecimal(std::string_view text);

// ---- Numbers to text ---------------------------------------------------------------

// The classic CStr of a number: the shortest text of up to 15 significant digits
// (7 for a Single), "." decimal point, exponent form from 1E+15 (1E+7 for a Single)
// and below 1E-4: CStr(0.1) = "0.1", CStr(1E+20) = "1E+20", CStr(1E-5) = "1E-05".
std::string CStr(double x);
std::string CStr(float x);
template <std::integral T>
requires(!std::same_as<T, bool>) std::string CStr(T x) { return std::to_string(x); }
// Booleans read "True" / "False" (a template so that a text argument never lands here).
template <class T>
requires std::same_as<T, bool> std::string CStr(T b) { return b ? "True" : "False"; }
inline std::string CStr(std::string_view s) { return std::string(s); }

// The classic Str: CStr's digits with a leading blank for a non-negative number and no
// zero before the decimal point: Str(5) = " 5", Str(-0.5) = "-.5".
std::string Str(double x);

}  // namespace m44
