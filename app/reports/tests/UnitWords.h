// Test support: the inch-pound unit captions that a report in SI still shows.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/units/UnitTable.h"

namespace m44::qzt {

// Every inch-pound caption of the unit table that no unit shows in SI (BHP, kBTU, CFM,
// ft², °F ...) and that `text` holds, in any letter case, as a word of its own (not inside a
// longer word), each once; a report in SI should show none.
inline std::vector<std::string> InchPoundCaptionsIn(const std::string& text) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const std::string haystack = lower(text);
    // A caption that some unit shows in SI (kWh, kW) is no inch-pound unit.
    std::vector<std::string> si;
    for (const units::UnitDefinition& u : units::BuiltInUnits())
        si.push_back(lower(std::string(u.siCaption)));
    std::vector<std::string> found;
    for (const units::UnitDefinition& u : units::BuiltInUnits()) {
        const std::string ip = lower(std::string(u.ipCaption));
        if (ip.empty() || std::find(si.begin(), si.end(), ip) != si.end() ||
            std::find(found.begin(), found.end(), ip) != found.end())
            continue;
        for (std::size_t at = haystack.find(ip); at != std::string::npos;
             at = haystack.find(ip, at + 1)) {
            const std::size_t end = at + ip.size();
            if ((at == 0 || !wordChar(haystack[at - 1])) &&
                (end >= haystack.size() || !wordChar(haystack[end]))) {
                found.push_back(ip);
                break;
            }
        }
    }
    return found;
}

}  // namespace m44::qzt
