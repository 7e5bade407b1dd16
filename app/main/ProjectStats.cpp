// The project statistics of the shared statistics database.
#include "app/main/ProjectStats.h"

#include <array>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "app/core/AppState.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/UiHost.h"
#include "platform/items/airsystem/AirSystemTypes.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/win/WinPath.h"
#include "project_services/modProject.h"

namespace m44::qzt {

namespace {

std::string NowText() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %I:%M:%S %p", &tm);
    return buf;
}

// The real path of `name` in `folder`, "" when there is no such file.
std::string Existing(const std::string& folder, const std::string& name) {
    if (folder.empty()) return {};
    auto found = win::FindFileNoCase(folder, name);
    return found ? win::CombinePath(folder, *found) : std::string();
}

// Opens exclusively, trying again for up to five seconds while another user holds it.
std::shared_ptr<db::Database> OpenDatabaseWithRetry(const std::string& path) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        try {
            return db::OpenDatabase(path, true, false);
        } catch (const RuntimeError&) {
            if (std::chrono::steady_clock::now() > end) return nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

// A field of the current record; a field the table does not keep reads as empty.
db::Value FieldOr(db::Recordset& rs, const char* name) {
    try {
        return rs.Get(name);
    } catch (const RuntimeError&) {
        return {};
    }
}

std::string Pick(long v, std::initializer_list<const char*> names) {
    if (v >= 1 && v <= static_cast<long>(names.size())) return *(names.begin() + (v - 1));
    return {};
}

std::string StatisticsTypeName(long type) {
    const items::AirSystemTypeNames* names = type >= 1 && type <= items::kAirSystemTypes
                                                 ? items::FindAirSystemType(static_cast<int>(type))
                                                 : nullptr;
    return names ? names->statistics : "";
}

}  // namespace

Location LocationOf(const std::string& designCity) {
    static const char* usa[] = {"ALABAMA",        "ALASKA",         "ARIZONA",
                                "ARKANSAS",       "CALIFORNIA",     "COLORADO",
                                "CONNECTICUT",    "DELAWARE",       "DIST. OF COLUMBIA",
                                "FLORIDA",        "GEORGIA",        "HAWAII",
                                "IDAHO",          "ILLINOIS",       "INDIANA",
                                "IOWA",           "KANSAS",         "KENTUCKY",
                                "LOUISIANA",      "MAINE",          "MARYLAND",
                                "MASSACHUSETTS",  "MICHIGAN",       "MINNESOTA",
                                "MISSISSIPPI",    "MISSOURI",       "MONTANA",
                                "NEBRASKA",       "NEVADA",         "NEW HAMPSHIRE",
                                "NEW JERSEY",     "NEW MEXICO",     "NEW YORK",
                                "NORTH CAROLINA", "NORTH DAKOTA",   "OHIO",
                                "OKLAHOMA",       "OREGON",         "PENNSYLVANIA",
                                "RHODE ISLAND",   "SOUTH CAROLINA", "SOUTH DAKOTA",
                                "TENNESSEE",      "TEXAS",          "UTAH",
                                "VERMONT",        "VIRGINIA",       "WASHINGTON",
                                "WEST VIRGINIA",  "WISCONSIN",      "WYOMING"};
    static const char* canada[] = {"ALBERTA",       "BRITISH COLUMBIA",     "MANITOBA",
                                   "NEW BRUNSWICK", "NEWFOUNDLAND",         "NOVA SCOTIA",
                                   "ONTARIO",       "PRINCE EDWARD ISLAND", "QUEBEC",
                                   "SASKATCHEWAN",  "NORTHWEST TERRITORY",  "YUKON TERRITORY"};
    Location l;
    auto comma = designCity.find(',');
    if (comma == std::string::npos || comma == 0) {
        l.city = designCity;
        return l;
    }
    l.city = designCity.substr(0, comma);
    l.state = Trim(designCity.substr(comma + 1));
    const std::string u = UCase(l.state);
    for (const char* s : usa)
        if (u == s) l.country = "USA";
    for (const char* s : canada)
        if (u == s) l.country = "Canada";
    if (l.country.empty()) l.country = l.state;
    return l;
}

namespace {

// The bookkeeping keys of the project database's Config table, in the order of their values.
constexpr const char* kBookKeys[3] = {"ProjectID", "ProjectDate", "ProjectTime"};

// Reads the project's identifier, start date and hours of work, fills what is missing, adds
// the time since the stopwatch was reset to the hours and writes the three back.
std::array<std::string, 3> UpdateBookkeeping(AppState& s, db::Database& projectDb,
                                             const std::string& pdsg,
                                             const ps::clsProject& project) {
    std::array<std::string, 3> values;
    for (int i = 0; i < 3; ++i) {
        auto rs = projectDb.OpenRecordset("SELECT * FROM Config WHERE sPdsg = ? AND sKey = ?",
                                          db::dbOpenSnapshot, 0,
                                          {db::Value(pdsg), db::Value(std::string(kBookKeys[i]))});
        bool found = !rs->Eof();
        if (found) values[i] = rs->Get("sValue").AsText();
        rs->Close();
        if (!found) break;
    }
    if (Trim(values[0]).empty()) {
        const std::string now = NowText();
        values[0] = Trim(project.JobName()) + " " + now;
        values[1] = now;
        values[2] = "0";
    } else {
        if (Trim(values[1]).empty()) values[1] = NowText();
        if (Trim(values[2]).empty()) values[2] = "0";
    }
    float hours =
        static_cast<float>(app::ParseNumber(values[2]) + s.g_obStopWatch.Elapsed() / 3600000.0);
    values[2] = Format(static_cast<double>(hours), "0.000");
    for (int i = 0; i < 3; ++i) {
        auto rs = projectDb.OpenRecordset("SELECT * FROM Config WHERE sPdsg = ? AND sKey = ?",
                                          db::dbOpenDynaset, 0,
                                          {db::Value(pdsg), db::Value(std::string(kBookKeys[i]))});
        if (rs->Eof()) {
            rs->AddNew();
            rs->Set("sPdsg", pdsg);
            rs->Set("sKey", std::string(kBookKeys[i]));
        } else {
            rs->Edit();
        }
        rs->Set("sValue", values[i]);
        rs->Update();
        rs->Close();
    }
    return values;
}

// An air system or plant as the statistics name it.
struct StatItem {
    std::string name;
    long equipClass, type;
};
// What the project holds, from its index database.
struct Contents {
    std::vector<StatItem> systems, plants;
    std::string city;
};

Contents ReadContents(db::Database& indexDb) {
    Contents c;
    {
        auto rs = indexDb.OpenRecordset("SELECT * FROM DesWeatherIndex", db::dbOpenSnapshot);
        if (!rs->Eof()) c.city = FieldOr(*rs, "szDesCityName").AsText();
        rs->Close();
    }
    {
        auto rs = indexDb.OpenRecordset("SELECT * FROM AirSystemIndex ORDER BY nIndex",
                                        db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            db::Value ec = FieldOr(*rs, "nEquipClass"), st = FieldOr(*rs, "nSystemType");
            c.systems.push_back({rs->Get("szName").AsText(), ec.IsNull() ? 0 : ec.AsLong(),
                                 st.IsNull() ? 0 : st.AsLong()});
        }
        rs->Close();
    }
    {
        auto rs =
            indexDb.OpenRecordset("SELECT * FROM PlantIndex ORDER BY nIndex", db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            db::Value t = FieldOr(*rs, "nType");
            c.plants.push_back({rs->Get("szName").AsText(), 0, t.IsNull() ? 0 : t.AsLong()});
        }
        rs->Close();
    }
    return c;
}

// Replaces the project's rows of the statistics table: the project's own, then one group for
// each air system and each plant.
void WriteStatistics(db::Database& statsDb, const std::string& pdsg,
                     const std::array<std::string, 3>& values, const ps::clsProject& project,
                     const Contents& contents) {
    const Location loc = LocationOf(contents.city);
    // The identifier holds the user's project name: a parameter, never SQL text.
    statsDb.Execute("DELETE FROM Statistics WHERE ProjectID = ?", {db::Value(values[0])});
    auto rs = statsDb.OpenRecordset("Statistics", db::dbOpenDynaset);
    auto add = [&](const std::string& name, const std::string& value, long parent) {
        rs->AddNew();
        long index = rs->Get("Index").AsLong();
        rs->Set("PDSG", pdsg);
        rs->Set("ProjectID", values[0]);
        rs->Set("Name", name);
        rs->Set("Value", Trim(value).empty() ? std::string(" ") : value);
        rs->Set("Parent", db::Value(parent));
        rs->Set("Flag", db::Value(0L));
        rs->Update();
        return index;
    };
    const long rootRow = add("ProjectID", values[0], -1);
    const std::pair<const char*, std::string> rows[] = {
        {"ProjectID", values[0]},
        {"ProjectName", project.JobName()},
        {"ProjectDate", values[1]},
        {"LoadEstimates", "0"},
        {"ProjectTime", values[2]},
        {"ContactName", project.ContactName()},
        {"ContactType", project.ContactType()},
        {"ProjectManager", project.SalesPerson()},
        {"LastModified", project.LastModified()},
        {"ProjectCategory", ""},
        {"City", loc.city},
        {"State/Province", loc.state},
        {"Country", loc.country},
        {"NumAirSys", std::to_string(contents.systems.size())},
        {"NumPlant", std::to_string(contents.plants.size())},
    };
    for (const auto& [n, v] : rows) add(n, v, rootRow);
    for (const StatItem& sys : contents.systems) {
        long row = add("AirSystemData", sys.name, rootRow);
        std::string equip =
            Pick(sys.equipClass, {"Undefined, ", "Pkg Rooftop Unit, ", "Pkg Vertical Unit, ",
                                  "Split AHU, ", "Chilled Water AHU, "}) +
            StatisticsTypeName(sys.type);
        add("AirSystemAreaServed", "0", row);
        add("AirSystemEquipmentType", equip, row);
        add("AirSystemMaxCoolLoad", "0", row);
        add("AirSystemMaxHeatLoad", "0", row);
    }
    for (const StatItem& p : contents.plants) {
        long row = add("PlantData", p.name, rootRow);
        add("PlantEquipmentType",
            Pick(p.type, {"Cooling Plant", "Hot Water Heating Plant", "Steam Heating Plant",
                          "Chiller Plant", "Remote Source Chilled Water", "Thermal Storage",
                          "Hot Water Boiler Plant", "Steam Boiler Plant", "Remote Source Hot Water",
                          "Remote Source Steam"}),
            row);
        add("PlantMaxCoolLoad", "0", row);
        add("PlantMaxHeatLoad", "0", row);
    }
    rs->Close();
}

}  // namespace

bool bUpdateProjectStats(AppState& s) {
    bool result = false;
    std::shared_ptr<db::Database> projectDb, indexDb, statsDb;
    try {
        ps::clsProjectDataServer& pds = s.PDS();
        auto project = pds.Project();
        const std::string statsPath = Existing(pds.VovizePath(), "ORDELONXT.MDB");
        const std::string projectPath =
            project ? Existing(project->JobPath(), "PROJECT.MDB") : std::string();
        if (statsPath.empty() || projectPath.empty()) {
            s.g_obStopWatch.Reset();
            return false;
        }
        const std::string pdsg = pds.Pdsg();
        // Both are written in place: each is opened only once the journal beside it was judged
        // (SQLite's writable open would play any, another database's too).
        for (const std::string& file : {projectPath, statsPath})
            if (!ps::RollBackHotJournal(pds.State(), file)) {
                s.g_obStopWatch.Reset();
                return false;
            }
        projectDb = db::OpenDatabase(projectPath, true, false);
        const std::array<std::string, 3> values = UpdateBookkeeping(s, *projectDb, pdsg, *project);
        projectDb->Close();

        indexDb = db::OpenDatabase(win::CombinePath(project->WorkingJobPath(), pdsg + "INX.MDB"),
                                   true, false);
        const Contents contents = ReadContents(*indexDb);
        indexDb->Close();

        statsDb = OpenDatabaseWithRetry(statsPath);
        if (statsDb) {
            WriteStatistics(*statsDb, pdsg, values, *project, contents);
            statsDb->Close();
            result = true;
        }
    } catch (const RuntimeError& e) {
        s.host.MsgBox("Error " + std::to_string(e.Number()) + " : " + e.Description(),
                      vbExclamation, "bUpdateProjectStats");
        result = false;
    }
    for (auto* d : {&projectDb, &indexDb, &statsDb})
        if (*d && (*d)->IsOpen()) (*d)->Close();
    s.g_obStopWatch.Reset();
    return result;
}

}  // namespace m44::qzt
