// Windows-1252 (the Western ANSI code page) to and from the UTF-8 text the program holds.
#pragma once

#include <string>
#include <string_view>

namespace m44 {

// One byte per character of a UTF-8 text: characters without a Windows-1252 byte become "?".
// The five bytes that Windows-1252 leaves undefined map to U+0081, U+008D, U+008F, U+0090 and
// U+009D and back, as Windows converts them, so any byte string survives a round trip.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);

// A fixed-length text field: the first `width` characters of `utf8`, padded with blanks to
// `width` characters (characters, not bytes).
std::string FixedWidth(std::string_view utf8, long width);

}  // namespace m44
