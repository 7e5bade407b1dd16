// The use check before a delete: the spaces, air systems, plants and buildings that still
// refer to an item, read category by category with the input parts only.
#include "app/main/ItemUsers.h"

#include <algorithm>
#include <functional>

#include "app/main/AppState.h"
#include "app/main/Categories.h"
#include "app/main/ItemObjects.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

using items::AirSystemData;
using items::BuildingObject;
using items::PlantObject;
using items::SpaceData;

// Item indexes of an index table in the order of their names; none when the project has no
// such table yet (no item of that category was ever saved).
std::vector<std::int16_t> IndexesByName(db::Database& d, const std::string& table) {
    std::vector<std::int16_t> out;
    {
        auto rs =
            d.OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '" +
                                table + "' COLLATE NOCASE",
                            db::dbOpenSnapshot);
        const bool exists = !rs->Eof();
        rs->Close();
        if (!exists) return out;
    }
    auto rs =
        d.OpenRecordset("SELECT nIndex FROM " + table + " ORDER BY szName", db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back(static_cast<std::int16_t>(rs->Get("nIndex").AsLong()));
    rs->Close();
    return out;
}

bool SpaceUses(const SpaceData& sd, int category, std::int16_t index) {
    bool uses = false;
    switch (category) {
        case 8:
            uses = sd.People().Schedule() == index || sd.Lighting().OverheadSchedule() == index ||
                   sd.Lighting().TaskSchedule() == index ||
                   sd.Equipment().EquipmentSchedule() == index ||
                   sd.Equipment().MiscSensibleSchedule() == index ||
                   sd.Equipment().MiscLatentSchedule() == index;
            break;
        case 9:
            for (int r = 1; r <= sd.WallExposureCount(); ++r)
                uses |= sd.WallExposure(r).WallType() == index;
            break;
        case 10:
            for (int r = 1; r <= sd.RoofExposureCount(); ++r)
                uses |= sd.RoofExposure(r).RoofType() == index;
            break;
        case 11:
            for (int r = 1; r <= sd.WallExposureCount(); ++r)
                for (int i = 1; i <= 2; ++i) uses |= sd.WallExposure(r).WindowType(i) == index;
            for (int r = 1; r <= sd.RoofExposureCount(); ++r)
                uses |= sd.RoofExposure(r).SkylightType() == index;
            break;
        case 12:
            for (int r = 1; r <= sd.WallExposureCount(); ++r)
                uses |= sd.WallExposure(r).DoorType() == index;
            break;
        case 13:
            for (int r = 1; r <= sd.WallExposureCount(); ++r)
                for (int i = 1; i <= 2; ++i) uses |= sd.WallExposure(r).ShadeType(i) == index;
            break;
    }
    return uses;
}

bool SystemUses(const AirSystemData& a, int category, std::int16_t index) {
    if (category == 3) {
        // Zones above the zone count and entries above a zone's space count are not in use.
        const int zones = a.General().NumberOfZones();
        for (int z = 1; z <= zones && z <= AirSystemData::kMaxZones; ++z) {
            const auto& zone = a.Zone(z);
            for (int k = 1; k <= zone.SpaceCount() && k <= items::ZoneData::kMaxSpaces; ++k)
                if (zone.SpaceIndex(k) == index) return true;
        }
        return false;
    }
    // Every schedule an air-system part refers to. The coils' and terminals' availability
    // members hold 12-month on/off patterns, not schedule indexes.
    const int schedules[] = {a.Ventilation().Schedule(), a.ZoneComponents().ThermostatSchedule()};
    for (int sch : schedules)
        if (sch == index) return true;
    return false;
}

bool PlantUses(const PlantObject& p, int category, std::int16_t index) {
    const auto& d = p.Data();
    const int type = static_cast<int>(p.General().PlantType());
    const int units = std::min<int>(d.UnitCount(), items::PlantData::kMaxUnits);
    switch (category) {
        case 4: {
            const int n = std::min<int>(p.Systems().Count(), items::PlantSystems::kMaxSystems);
            for (int i = 1; i <= n; ++i)
                if (p.Systems().SystemIndex(i) == index) return true;
            return false;
        }
        case 14:  // chillers: the units of a chiller plant
        case 16:  // boilers: the units of a boiler plant, or the steam source of a chiller plant
            if (category == 14 ? type == 4 : (type == 7 || type == 8))
                for (int u = 1; u <= units; ++u)
                    if (d.EquipmentIndex(u) == index) return true;
            return category == 16 && type == 4 && d.SteamSourceIndex() == index;
        case 15:  // towers of a chiller plant: one a chiller, or the shared one
            if (type != 4) return false;
            for (int u = 1; u <= units; ++u)
                if (d.TowerIndex(u) == index) return true;
            return d.SharedTowerIndex() == index;
    }
    return false;
}

bool BuildingUses(const BuildingObject& b, int category, std::int16_t index) {
    const auto& d = b.Data();
    switch (category) {
        case 4:
            for (int i = 1; i <= items::BuildingData::kMaxSystems; ++i)
                if (d.SystemIndex(i) == index) return true;
            return false;
        case 5:
            for (int i = 1; i <= items::BuildingData::kMaxPlants; ++i)
                if (d.PlantIndex(i) == index) return true;
            return false;
        case 8:
            for (int i = 1; i <= items::BuildingData::kMiscItems; ++i)
                if (d.MiscUsed(i) && d.MiscSchedule(i) == index) return true;
            return false;
        case 17:  // the electric meter
            return d.MeterRate(1) == index;
        case 18:  // the fuel and remote-source meters (meter 2 is not used)
            for (int m = 3; m <= 8; ++m)
                if (d.MeterRate(m) == index) return true;
            return false;
    }
    return false;
}

// The referring categories of each category whose items can be referred to.
std::vector<int> ReferringCategories(int category) {
    switch (category) {
        case 3:
            return {4};
        case 4:
            return {5, 6};
        case 5:
            return {6};
        case 8:
            return {3, 4, 6};
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
            return {3};
        case 14:
        case 15:
        case 16:
            return {5};
        case 17:
        case 18:
            return {6};
        default:
            return {};
    }
}

// Names of the items of `referring` that refer to item `index` of `category`: one object,
// loaded item by item with the input parts only (never the hourly results).
std::vector<std::string> UsersIn(AppState& s, int referring, int category, std::int16_t index) {
    std::vector<std::string> names;
    auto obj = MakeDataObject(s, referring);
    const CategoryRow* row = FindCategory(referring);
    std::function<bool()> load;
    std::function<bool()> uses;
    std::int16_t item = 0;
    switch (referring) {
        case 3: {
            auto& o = dynamic_cast<SpaceData&>(*obj);
            load = [&o, &item] { return o.Load(item); };
            uses = [&o, category, index] { return SpaceUses(o, category, index); };
            break;
        }
        case 4: {
            auto& o = dynamic_cast<AirSystemData&>(*obj);
            o.SetLoadParts(items::aspGeneral);
            load = [&o, &item] { return o.Load(item); };
            uses = [&o, category, index] { return SystemUses(o, category, index); };
            break;
        }
        case 5: {
            auto& o = dynamic_cast<PlantObject&>(*obj);
            load = [&o, &item] { return o.Load(items::ppGeneral | items::ppData, item); };
            uses = [&o, category, index] { return PlantUses(o, category, index); };
            break;
        }
        case 6: {
            auto& o = dynamic_cast<BuildingObject&>(*obj);
            load = [&o, &item] { return o.Load(items::bpGeneral | items::bpData, item); };
            uses = [&o, category, index] { return BuildingUses(o, category, index); };
            break;
        }
    }
    try {
        for (std::int16_t i : IndexesByName(*obj->Database(), row->indexTable)) {
            item = i;
            // An item that cannot be read is left out: it cannot be used either.
            if (load() && uses()) names.push_back(Trim(obj->Name()));
        }
    } catch (...) {
        CloseObjectDatabase(*obj);
        throw;
    }
    CloseObjectDatabase(*obj);
    return names;
}

const char* KindWord(int category, bool plural) {
    switch (category) {
        case 3:
            return plural ? "spaces" : "space";
        case 4:
            return plural ? "air systems" : "air system";
        case 5:
            return plural ? "plants" : "plant";
        case 6:
            return plural ? "buildings" : "building";
        default:
            return plural ? "items" : "item";
    }
}

}  // namespace

std::vector<ItemUsers> FindItemUsers(AppState& s, int category, std::int16_t index) {
    std::vector<ItemUsers> out;
    if (index <= 0) return out;
    for (int referring : ReferringCategories(category)) {
        ItemUsers u{referring, UsersIn(s, referring, category, index)};
        if (!u.names.empty()) out.push_back(std::move(u));
    }
    return out;
}

std::string UseQuestion(const std::string& itemName, const std::vector<ItemUsers>& users) {
    std::string text = "'" + itemName + "' is used by ";
    for (std::size_t g = 0; g < users.size(); ++g) {
        const auto& names = users[g].names;
        if (g) text += g + 1 == users.size() ? " and " : ", ";
        text += std::to_string(names.size()) + " " +
                KindWord(users[g].category, names.size() != 1) + " (";
        for (std::size_t i = 0; i < names.size() && i < 10; ++i) text += (i ? ", " : "") + names[i];
        if (names.size() > 10) text += ", ...";
        text += ")";
    }
    const bool oneKind = users.size() == 1;
    text += std::string(".\r\nThose ") + (oneKind ? KindWord(users[0].category, true) : "items") +
            " will refer to an item that no longer exists.  Delete it anyway?";
    return text;
}

}  // namespace m44::qzt
