// Starting the project services of a run.
#include "app/core/ProjectStart.h"

#include <cctype>
#include <memory>
#include <vector>

#include "app/core/AppState.h"
#include "platform/items/Categories.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

bool IsProgramDatabase(const std::string& pdsg, const std::string& fileName) {
    auto ends = [&](const std::string& tail) {
        return fileName.size() >= tail.size() &&
               TextEquals(fileName.substr(fileName.size() - tail.size()), tail);
    };
    if (ends(".MDB")) return true;
    if (fileName.size() != pdsg.size() + 7 || !TextEquals(fileName.substr(0, pdsg.size()), pdsg))
        return false;
    std::vector<const items::CategoryInfo*> kinds = {&items::SimWeatherCategory()};
    for (int c = items::catWeather; c <= items::catFuelRate; ++c)
        if (c != items::catLibraries) kinds.push_back(&items::Category(c));
    for (const items::CategoryInfo* k : kinds)
        if (ends(std::string(k->fileTag) + ".DAT")) return true;
    // The files of one air system, plant or building each: a letter and the item's index in
    // two digits. (The design result files beside them are not databases.)
    const std::string tail = fileName.substr(pdsg.size());
    return (TextEquals(tail.substr(0, 1), "A") || TextEquals(tail.substr(0, 1), "P") ||
            TextEquals(tail.substr(0, 1), "B")) &&
           std::isdigit(static_cast<unsigned char>(tail[1])) &&
           std::isdigit(static_cast<unsigned char>(tail[2])) && ends(".DAT");
}

long StartProjectServices(AppState& s, const std::string& pdsg) {
    s.g_obPDS = std::make_unique<ps::clsProjectDataServer>(*s.psState);
    s.g_obPDS->SetDatabaseFileRule(
        [pdsg](const std::string& f) { return IsProgramDatabase(pdsg, f); });
    return s.g_obPDS->PDSInitialize(s.programFolder, pdsg, s.commandLine);
}

long OpenStartupProject(AppState& s, const std::string& pdsg) {
    ps::clsProjectDataServer& pds = s.PDS();
    long n = 0;
    long r = pds.ProjectCount(n);
    if (r != ps::RETURN_OK) n = 0;
    if (r == ps::RETURN_OK && n > 0) {
        r = pds.ProjectOpen({}, pdsg, true);
        if (r == ps::RETURN_USER_CANCEL) r = pds.ProjectNew();
    }
    if (n == 0) r = pds.ProjectNew();
    if (r != ps::RETURN_OK) r = pds.ProjectNew();
    return r;
}

}  // namespace m44::qzt
