// The name of an air system's design result file, shared by the calculator that writes it,
// the reports that read it and the commands that remove it with its system.
#pragma once

#include <cstdint>
#include <string>

namespace m44::items {

// `prefix` followed by the system's index in at least two upper-case hexadecimal digits and
// ".DAT" ("QZT42D" and 26 give "QZT42D1A.DAT"); "" when the prefix is empty.
std::string DesignResultFileName(const std::string& prefix, std::int16_t index);

}  // namespace m44::items
