// Readers of a report read back (as LibreOffice converts it, or as the text dump shows it),
// shared by the report tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace m44::qzt::testing {

// The lines of `text` that contain `part`, in order.
inline std::vector<std::string> LinesContaining(const std::string& text, const std::string& part) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (line.find(part) != std::string::npos) out.push_back(line);
        at = end + 1;
    }
    return out;
}

// Each word found after the one before it. A word missing or out of order is fatal to the
// caller: wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test there.
inline void ExpectInOrder(const std::string& text, const std::vector<std::string>& words) {
    std::size_t at = 0;
    for (const auto& w : words) {
        const std::size_t found = text.find(w, at);
        ASSERT_NE(found, std::string::npos)
            << "\"" << w << "\" missing or out of order; next: " << text.substr(at, 300);
        at = found + w.size();
    }
}

// The widest table row of a dump (its indent and cell widths, inches).
inline double WidestRow(const std::string& dump) {
    double widest = 0, indent = 0;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        const auto t = line.find("TABLE indent ");
        if (t != std::string::npos) indent = std::stod(line.substr(t + 13));
        if (line.find("ROW") == std::string::npos) continue;
        double w = indent;
        for (auto b = line.find(" ["); b != std::string::npos; b = line.find(" [", b + 1))
            w += std::stod(line.substr(b + 2));
        widest = std::max(widest, w);
    }
    return widest;
}

}  // namespace m44::qzt::testing
