// The classic runtime's string functions over UTF-8 text, counting characters, not bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace m44 {

// How two texts are compared: byte for byte, or without regard to letter case.
enum VbCompareMethod : int {
    vbBinaryCompare = 0,
    vbTextCompare = 1,
};

// Positions and lengths are counted in characters (code points), 1-based where the
// classic functions are, so that "°F" is two characters long as it was before. Letter
// case is folded for ASCII and the Latin-1 letters (À..Þ / à..þ); other characters
// compare as they are. Invalid arguments (negative lengths, start positions below 1)
// raise error 5 as the classic functions do.

long Len(std::string_view s);

std::string Left(std::string_view s, long length);
// At most `bytes` bytes of `s`, never part of a character (for texts stored in fixed widths).
std::string LeftBytes(std::string_view s, std::size_t bytes);
std::string Right(std::string_view s, long length);
std::string Mid(std::string_view s, long start);
std::string Mid(std::string_view s, long start, long length);

// 1-based position of `find` in `s` at or after character `start`; 0 when absent.
// An empty `find` gives `start` (0 when start is beyond the end).
long InStr(long start, std::string_view s, std::string_view find,
           VbCompareMethod compare = vbBinaryCompare);
long InStr(std::string_view s, std::string_view find, VbCompareMethod compare = vbBinaryCompare);
// Last position of `find` that ends at or before character `start` (-1: the end).
long InStrRev(std::string_view s, std::string_view find, long start = -1,
              VbCompareMethod compare = vbBinaryCompare);

// The classic trims remove blanks (character 32) only, not tabs or line ends.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// `s` trimmed, each run of blanks inside it one blank: a name as a person writes it, from a
// file that pads its words ("Denver Centennial  Golden   Nr").
std::string CollapseBlanks(std::string_view s);

// The character sets the other trims of the code remove: blanks and tabs (INI lines,
// path texts), and all white space with line ends (SQL and table names).
inline constexpr std::string_view kBlanksAndTabs = " \t";
inline constexpr std::string_view kWhiteSpace = " \t\r\n";

// `s` without the leading and/or trailing characters that are in `set`: a view into `s`,
// so the callers that only look at the text copy nothing.
std::string_view TrimSet(std::string_view s, std::string_view set);
std::string_view LTrimSet(std::string_view s, std::string_view set);
std::string_view RTrimSet(std::string_view s, std::string_view set);

std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// Replaces `find` by `with`. As in the classic runtime, the result starts at character
// `start` (the text before it is dropped) and at most `count` replacements are made
// (-1: all).
std::string Replace(std::string_view expr, std::string_view find, std::string_view with,
                    long start = 1, long count = -1, VbCompareMethod compare = vbBinaryCompare);

// Splits at every `delimiter`; an empty text gives no parts, an empty delimiter gives
// the whole text as one part; `limit` (-1: none) caps the parts, the last taking the rest.
std::vector<std::string> Split(std::string_view expr, std::string_view delimiter = " ",
                               long limit = -1, VbCompareMethod compare = vbBinaryCompare);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

std::string Space(long n);
// `n` copies of a character: of `ch`, or of the first character of `text` (error 5
// when it is empty).
std::string String(long n, char ch);
std::string String(long n, std::string_view text);

// -1, 0 or 1 as a sorts before, equal to or after b.
int StrComp(std::string_view a, std::string_view b, VbCompareMethod compare = vbBinaryCompare);

// Which letters compare without regard to case: the ASCII ones and the Latin-1 ones
// (as vbTextCompare folds), or the ASCII ones only (the database's names and texts; an
// accented letter there compares as it stands).
enum class CaseFold { Latin1, Ascii };

// True when the two texts are equal without regard to letter case. Copies nothing: fit
// for name lookups in loops.
bool TextEquals(std::string_view a, std::string_view b, CaseFold fold = CaseFold::Latin1);
// -1, 0 or 1 as a sorts before, equal to or after b, the letters folded to small ones.
int TextCompare(std::string_view a, std::string_view b, CaseFold fold = CaseFold::Latin1);
// True when `s` ends with `tail` without regard to letter case.
bool TextEndsWith(std::string_view s, std::string_view tail);
// True when `a` sorts before `b` without regard to letter case (StrComp's vbTextCompare
// order): the order of sorted lists.
bool TextLess(std::string_view a, std::string_view b);

// Folds letter case in place the way vbTextCompare does; keeps byte lengths unchanged,
// so positions in the folded text are positions in the original.
void FoldCaseInPlace(std::string& s);

}  // namespace m44
