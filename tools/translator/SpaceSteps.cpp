// The space step: spaces with their walls, roofs, partitions, floor, infiltration and
// internal loads, and the doors and external shades they use, each stored once in the target.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/items/DatabaseManager.h"
#include "platform/items/DoorData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Strings.h"
#include "tools/translator/OldFiles.h"
#include "tools/translator/StepSupport.h"
#include "tools/translator/Translator.h"

namespace m44::translator {
using namespace steps;

namespace {
// Every value of a door, as stored; the all-day flag as 0 or 1. Two doors are equal when
// all of them are.
std::array<float, 11> DoorValues(const items::DoorData& d) {
    // A door has six values. The array's other five elements stay zero for each door, so they
    // never decide a comparison, and doors can share the eleven-value list type used for shades.
    return {d.GrossArea(),
            d.DoorUValue(),
            d.GlassArea(),
            d.GlassUValue(),
            d.GlassShadeCoefficient(),
            d.GlassShadedAllDay() ? 1.0f : 0.0f};
}
// The order here is the order SetShadeValues writes back, element by element: element 5 is the
// right fin separation in both. It is also the order in which the old file's shade values are
// taken over, so a change in one function needs the same change in the other.
std::array<float, 11> ShadeValues(const items::ShadeData& s) {
    return {s.RevealDepth(),           s.OverhangProjection(),
            s.OverhangHeight(),        s.OverhangExtensionRight(),
            s.OverhangExtensionLeft(), s.RightFinSeparation(),
            s.RightFinProjection(),    s.RightFinHeight(),
            s.LeftFinSeparation(),     s.LeftFinProjection(),
            s.LeftFinHeight()};
}
// The inverse of ShadeValues. It serves twice: to fill the scratch shade from the old space, and
// as the fill step when a new shade is stored.
void SetShadeValues(items::ShadeData& s, const std::array<float, 11>& v) {
    s.SetRevealDepth(v[0]);
    s.SetOverhangProjection(v[1]);
    s.SetOverhangHeight(v[2]);
    s.SetOverhangExtensionRight(v[3]);
    s.SetOverhangExtensionLeft(v[4]);
    s.SetRightFinSeparation(v[5]);
    s.SetRightFinProjection(v[6]);
    s.SetRightFinHeight(v[7]);
    s.SetLeftFinSeparation(v[8]);
    s.SetLeftFinProjection(v[9]);
    s.SetLeftFinHeight(v[10]);
}
// The items of an index table with their values, read once per target database and data
// file; false when an item cannot be loaded.
template <class Item, class Values>
bool Remember(Translator::KnownItems& known, Item& w, const items::InputDataObject& tpl,
              const char* table, Values values) {
    // The list is keyed by the database object's address and the data file name. While both match,
    // nothing is read again, so items stored in the meantime must be entered through Add.
    if (known.db == tpl.Database().get() && known.file == tpl.DataFile()) return true;
    known = {};
    bool loadFailed = false;
    EachIndex(*tpl.Database(), table, [&](std::int16_t n) {
        // The assignment inside the negation sets the flag and makes the callback return false in
        // one expression. The flag carries the failure out of the loop to the test below.
        if (!w.Load(n)) return !(loadFailed = true);
        // The values are copied out at once because the same item object is loaded again for the
        // next index.
        known.items.emplace_back(n, values(w));
        return true;
    });
    if (loadFailed) return false;
    // The key is written after a complete read. A failed read returns before this point, so a
    // partial list is never recorded under this database and file.
    known.db = tpl.Database().get();
    known.file = tpl.DataFile();
    return true;
}
// The lowest index whose values are all equal (as stored), as a search in index order finds.
std::optional<std::int16_t> FindEqual(const Translator::KnownItems& known,
                                      const std::array<float, 11>& wanted) {
    // The comparison is exact, with no tolerance: two U-values that differ in the last bit count
    // as two items. The list is in index order, so the first match is the lowest index.
    for (const auto& [n, v] : known.items)
        if (v == wanted) return n;
    return std::nullopt;
}
// Keeps the list sorted by index: with 1, 3 and 7 known, a new 5 goes in before 7. FindEqual
// relies on the order for the lowest match, and TranslateElement takes the last entry as the
// highest index when it builds a name.
void Add(Translator::KnownItems& known, std::int16_t index, const std::array<float, 11>& v) {
    auto at = std::lower_bound(known.items.begin(), known.items.end(), index,
                               [](const auto& item, std::int16_t n) { return item.first < n; });
    known.items.insert(at, {index, v});
}
// The roof rows of a space; a row without area or exposure is cleared.
void PutRoofs(const OldSpace& o, const std::string& item, const ItemMaps& maps,
              items::SpaceData& sp) {
    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
    // The four rows are written for each space, used or not, because the caller passes the same
    // space object again and again and a skipped row would keep the values of the space before.
    for (int r = 1; r <= 4; ++r) {
        const OldRoofRow& orr = o.roofs[static_cast<size_t>(r - 1)];
        auto& re = sp.RoofExposure(r);
        const std::string row = item + ", roof row " + std::to_string(r);
        if (orr.grossArea > 0 && orr.exposure > 0) {
            Put(row, "Exposure", [&] { re.SetExposure(orr.exposure); });
            Put(row, "Slope", [&] { re.SetSlope(orr.slope); });
            Put(row, "GrossArea", [&] { re.SetGrossArea(f(orr.grossArea, "GrossArea")); });
            re.SetRoofType(Mapped(maps.roofs.data(), 11, orr.roof, row, "RoofType"));
            Put(row, "SkylightQuantity", [&] { re.SetSkylightQuantity(orr.skylightQuantity); });
            // The quantity is read back from the target row, so it must be set before this. With
            // no skylight the type becomes 0 and the old skylight number is not looked up,
            // whatever it holds.
            re.SetSkylightType(
                re.SkylightQuantity() < 1
                    ? 0
                    : Mapped(maps.windows.data(), 21, orr.skylight, row, "SkylightType"));
        } else {
            re.SetExposure(0);
            re.SetSlope(0);
            re.SetGrossArea(0);
            re.SetRoofType(0);
            re.SetSkylightQuantity(0);
            re.SetSkylightType(0);
        }
    }
}

// The two partitions of a space, or the defaults of one without partitions.
void PutPartitions(const OldSpace& o, const std::string& item, items::SpaceData& sp) {
    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
    for (int i = 1; i <= 2; ++i) {
        auto& p = sp.Partition(i);
        const std::string row = item + ", partition " + std::to_string(i);
        // The flag covers both partitions together. When it is off, the stored partition values
        // are not looked at, and the defaults below overwrite what the previous space left in the
        // shared object.
        if (o.partitions) {
            const OldPartition& op = o.partition[static_cast<size_t>(i - 1)];
            Put(row, "PartitionType",
                [&] { p.SetPartitionType(KindFromStored<PartitionType>(op.type)); });
            Put(row, "Area", [&] { p.SetArea(f(op.area, "Area")); });
            Put(row, "UValue", [&] { p.SetUValue(f(op.uValue, "UValue")); });
            Put(row, "UnconditionedMaxTemp",
                [&] { p.SetUnconditionedMaxTemp(f(op.maxTemp, "UnconditionedMaxTemp")); });
            Put(row, "AmbientAtMaxTemp",
                [&] { p.SetAmbientAtMaxTemp(f(op.ambientAtMax, "AmbientAtMaxTemp")); });
            Put(row, "UnconditionedMinTemp",
                [&] { p.SetUnconditionedMinTemp(f(op.minTemp, "UnconditionedMinTemp")); });
            Put(row, "AmbientAtMinTemp",
                [&] { p.SetAmbientAtMinTemp(f(op.ambientAtMin, "AmbientAtMinTemp")); });
        } else {
            p.SetPartitionType(PartitionType::Wall);
            p.SetArea(0);
            p.SetUValue(0.1f);
            p.SetUnconditionedMaxTemp(75);
            p.SetAmbientAtMaxTemp(95);
            p.SetUnconditionedMinTemp(75);
            p.SetAmbientAtMinTemp(55);
        }
    }
}

// The floor of a space, from the old slab method's six values by floor type.
void PutFloor(const OldSpace& o, const std::string& item, items::SpaceData& sp) {
    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
    auto& fl = sp.Floor();
    const std::string row = item + ", floor";
    // The six values pass through Finite before the type is looked at, including those the type
    // does not use.
    std::array<float, 6> v{};
    for (size_t i = 0; i < 6; ++i) v[i] = f(o.floor[i], "floor value");
    const auto [A, B, C, D, E, F] = v;
    // Ground resistance of the old slab method, h.ft2.F/Btu.
    constexpr double kGround = 2.57;
    // Turns a resistance into a U-value: 2.57 gives about 0.389. A sum of exactly zero raises a
    // division error that names the row and field, instead of giving infinity.
    const auto inv = [&](double r, const char* field) {
        if (r == 0) Raise(errDivByZero, "Division by zero (" + row + ", field " + field + ")");
        return static_cast<float>(1.0 / r);
    };
    // Depends on the ground resistance alone, so it is the same for the known floor types and is
    // written for them all, not just for type 4.
    const float basement = inv(kGround, "BasementWallUValue");
    struct Set {
        float area, u, perimeter, edgeR, depth, wallR, wallDepth, maxT, ambMax, minT, ambMin;
    };
    std::optional<Set> set;
    // The same six positions mean different things by type. A is the area for type 2 but the
    // exposed perimeter for types 3 and 4, where B is the area. D is the edge insulation for type
    // 3 and the wall insulation for type 4. Type 1 uses none of them.
    switch (o.floorType) {
        case 1:
            set = Set{0, inv(kGround, "FloorUValue"), 0, 0, 0, 0, 0, 75, 95, 75, 55};
            break;
        case 2:
            set = Set{A, B, 0, 0, 0, 0, 0, C, D, E, F};
            break;
        case 3:
            // C is an added resistance in series with the ground: C = 10 gives 1 / 12.57, about
            // 0.080. With C = 0 the result is the bare ground value of about 0.389, as for type 1.
            set = Set{B, inv(C + kGround, "FloorUValue"), A, D, 0, 0, 0, 75, 95, 75, 55};
            break;
        case 4:
            set = Set{B, inv(C + kGround, "FloorUValue"), A, 0, F, D, E, 75, 95, 75, 55};
            break;
        default:
            break;  // an unknown type sets nothing
    }
    if (set) {
        Put(row, "FloorType", [&] { fl.SetFloorType(KindFromStored<FloorType>(o.floorType)); });
        Put(row, "Area", [&] { fl.SetArea(set->area); });
        Put(row, "FloorUValue", [&] { fl.SetFloorUValue(set->u); });
        Put(row, "ExposedPerimeter", [&] { fl.SetExposedPerimeter(set->perimeter); });
        Put(row, "EdgeInsulationR", [&] { fl.SetEdgeInsulationR(set->edgeR); });
        Put(row, "FloorDepth", [&] { fl.SetFloorDepth(set->depth); });
        Put(row, "BasementWallUValue", [&] { fl.SetBasementWallUValue(basement); });
        Put(row, "WallInsulationR", [&] { fl.SetWallInsulationR(set->wallR); });
        Put(row, "WallInsulationDepth", [&] { fl.SetWallInsulationDepth(set->wallDepth); });
        Put(row, "UnconditionedMaxTemp", [&] { fl.SetUnconditionedMaxTemp(set->maxT); });
        Put(row, "AmbientAtMaxTemp", [&] { fl.SetAmbientAtMaxTemp(set->ambMax); });
        Put(row, "UnconditionedMinTemp", [&] { fl.SetUnconditionedMinTemp(set->minT); });
        Put(row, "AmbientAtMinTemp", [&] { fl.SetAmbientAtMinTemp(set->ambMin); });
    }
}

// The cooling, heating and typical infiltration; a rate per floor area becomes air changes.
void PutInfiltration(const OldSpace& o, const std::string& item, items::SpaceData& sp) {
    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
    auto& inf = sp.Infiltration();
    // The height is read from the target space, so the caller must set it before calling here; it
    // is also the divisor below and must not be zero.
    const double height = sp.AvgCeilingHeight();  // ft
    const char* units[] = {"CoolingUnits", "HeatingUnits", "TypicalUnits"};
    for (size_t i = 0; i < 3; ++i) {
        const float old = f(o.infiltration[i], "infiltration");
        // The flag is separate for each of the three rates, so one space can mix converted and
        // unconverted values. At a height of 9 ft, 0.15 cfm per ft2 becomes 0.15 x 60 / 9 = 1 air
        // change per hour.
        const bool perArea = o.infiltrationFlag[i] != 0;
        // Per ft2 of floor to air changes: cfm/ft2 x 60 min/h / height ft.
        const float value = perArea ? static_cast<float>(old * 60.0 / height) : old;
        // Unit kind 2 goes with the converted value and 0 with a value passed on as it was; the
        // two choices must stay in step.
        const std::int16_t u = perArea ? 2 : 0;
        // Units and value are set in one call, units first, so a unit that fails to convert also
        // keeps its value from being set.
        Put(item, units[i], [&] {
            if (i == 0) {
                inf.SetCoolingUnits(KindFromStored<InfiltrationSpec>(u));
                inf.SetCoolingValue(value);
            } else if (i == 1) {
                inf.SetHeatingUnits(KindFromStored<InfiltrationSpec>(u));
                inf.SetHeatingValue(value);
            } else {
                inf.SetTypicalUnits(KindFromStored<InfiltrationSpec>(u));
                inf.SetTypicalValue(value);
            }
        });
    }
    inf.SetAtAllTimes(o.infiltrationAtAllTimes);
}

// People, lighting and equipment with their schedules.
void PutInternalLoads(const OldSpace& o, const std::string& item, const ItemMaps& maps,
                      items::SpaceData& sp) {
    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
    {
        auto& pe = sp.People();
        Put(item, "OccupancyUnits",
            [&] { pe.SetOccupancyUnits(KindFromStored<OccupancySpec>(o.occupancyUnits)); });
        Put(item, "Occupancy", [&] { pe.SetOccupancy(f(o.occupancy, "Occupancy")); });
        // Level 6 of the old file becomes 0; other levels pass through with their number
        // unchanged, so 5 stays 5.
        Put(item, "ActivityLevel",
            [&] { pe.SetActivityLevel(o.activityLevel == 6 ? std::int16_t{0} : o.activityLevel); });
        Put(item, "SensiblePerPerson",
            [&] { pe.SetSensiblePerPerson(f(o.sensiblePerPerson, "SensiblePerPerson")); });
        Put(item, "LatentPerPerson",
            [&] { pe.SetLatentPerPerson(f(o.latentPerPerson, "LatentPerPerson")); });
        // Schedules are old numbers that have to be looked up in the maps, unlike the plain values
        // around them, so the maps must hold the schedules before a space is translated.
        pe.SetSchedule(ScheduleOf(maps, o.peopleSchedule, item, "People Schedule"));
    }
    {
        auto& li = sp.Lighting();
        Put(item, "OverheadUnits",
            [&] { li.SetOverheadUnits(KindFromStored<PowerSpec>(o.overheadUnits)); });
        Put(item, "OverheadWattage",
            [&] { li.SetOverheadWattage(f(o.overheadWattage, "OverheadWattage")); });
        Put(item, "BallastMultiplier",
            [&] { li.SetBallastMultiplier(f(o.ballastMultiplier, "BallastMultiplier")); });
        Put(item, "FixtureType", [&] { li.SetFixtureType(o.fixtureType); });
        li.SetOverheadSchedule(ScheduleOf(maps, o.overheadSchedule, item, "OverheadSchedule"));
        Put(item, "TaskUnits", [&] { li.SetTaskUnits(KindFromStored<PowerSpec>(o.taskUnits)); });
        Put(item, "TaskWattage", [&] { li.SetTaskWattage(f(o.taskWattage, "TaskWattage")); });
        li.SetTaskSchedule(ScheduleOf(maps, o.taskSchedule, item, "TaskSchedule"));
    }
    {
        auto& eq = sp.Equipment();
        Put(item, "MiscSensible", [&] { eq.SetMiscSensible(f(o.miscSensible, "MiscSensible")); });
        eq.SetMiscSensibleSchedule(
            ScheduleOf(maps, o.miscSensibleSchedule, item, "MiscSensibleSchedule"));
        Put(item, "MiscLatent", [&] { eq.SetMiscLatent(f(o.miscLatent, "MiscLatent")); });
        eq.SetMiscLatentSchedule(
            ScheduleOf(maps, o.miscLatentSchedule, item, "MiscLatentSchedule"));
        Put(item, "EquipmentUnits",
            [&] { eq.SetEquipmentUnits(KindFromStored<PowerSpec>(o.equipmentUnits)); });
        Put(item, "EquipmentWattage",
            [&] { eq.SetEquipmentWattage(f(o.equipmentWattage, "EquipmentWattage")); });
        eq.SetEquipmentSchedule(ScheduleOf(maps, o.equipmentSchedule, item, "EquipmentSchedule"));
    }
}
}  // namespace

// Finds or creates one stored item with the values of the template and returns its index. Known
// items are searched first; a new one is saved if none is equal. The template must already have
// its database and data file set. Names play no part in the search, so an equal item is reused
// whatever it is called. On false the index is left as the caller passed it, and a message has
// been shown.
template <class Data, class Fill>
bool Translator::TranslateElement(const Data& tpl, std::int16_t& index, const ElementTexts& texts,
                                  KnownItems& known, std::array<float, 11> (*values)(const Data&),
                                  Fill fill) {
    Data w;
    w.SetSaveFaultHook(HookFor(6));
    KeepErrors(w.OnError);
    const std::string title = Title(texts.routine);
    return Trap(
        [&] {
            w.SetDatabase(tpl.Database());
            w.SetDataFile(tpl.DataFile());
            // Taken from the template and not from w, since w is the scratch object that Remember
            // loads the stored items into.
            const auto wanted = values(tpl);
            if (!Remember(known, w, tpl, texts.indexTable, values)) {
                ShowError(texts.readFailed, kWarning, title, "");
                return false;
            }
            if (const auto n = FindEqual(known, wanted)) {
                index = *n;
                return true;
            }
            // The number in the name is one above the highest known index, not the count: with 1,
            // 2 and 5 stored, the next door is named "Door Type 6". An empty table gives 1.
            const std::int16_t last = known.items.empty() ? 0 : known.items.back().first;
            // After Remember, w can still hold the last item it loaded, so index, name and values
            // are all replaced before the save. The real index is read back from w afterwards.
            w.SetIndex(-1);
            w.SetName(texts.namePrefix + std::to_string(last + 1));
            fill(w, wanted);
            if (!w.Save()) {
                ShowError(texts.saveFailed, kWarning, title, "");
                return false;
            }
            index = w.Index();
            // Entered after a successful save, so that the next equal template finds this item
            // without reading the table again.
            Add(known, index, wanted);
            return true;
        },
        [&](const ErrObject& e) {
            err_ = e;
            ShowError(texts.translateFailed, kWarning, title, "");
            return false;
        });
}

bool Translator::TranslateDoor(const items::DoorData& tpl, std::int16_t& index) {
    static const ElementTexts kTexts{"TranslateDoor",
                                     "DoorIndex",
                                     "Door Type ",
                                     "Fatal error while reading door data.",
                                     "Fatal error while saving door data.",
                                     "Fatal error while translating door."};
    // The fill copies from the template and ignores the value array, where the all-day flag has
    // become a float. A new door value has to be added both here and in DoorValues, or doors that
    // differ in it would be taken as equal.
    return TranslateElement(tpl, index, kTexts, knownDoors_, DoorValues,
                            [&](items::DoorData& w, const std::array<float, 11>&) {
                                w.SetGrossArea(tpl.GrossArea());
                                w.SetDoorUValue(tpl.DoorUValue());
                                w.SetGlassArea(tpl.GlassArea());
                                w.SetGlassUValue(tpl.GlassUValue());
                                w.SetGlassShadeCoefficient(tpl.GlassShadeCoefficient());
                                w.SetGlassShadedAllDay(tpl.GlassShadedAllDay());
                            });
}

bool Translator::TranslateShade(const items::ShadeData& tpl, std::int16_t& index) {
    static const ElementTexts kTexts{"TranslateShade",
                                     "ShadeIndex",
                                     "Shade Geometry ",
                                     "Fatal error while reading external shade data.",
                                     "Fatal error while saving shade data.",
                                     "Fatal error while translating shade data."};
    // Shades are plain floats throughout, so the value array is enough to fill a new one.
    return TranslateElement(tpl, index, kTexts, knownShades_, ShadeValues, SetShadeValues);
}

// Writes the eight wall rows with their windows and door. Shade types are left holding the old
// numbers 1 to 3, and the ones in use are marked in shadeUsed; TranslateSpaceShades must run
// afterwards to replace them with stored indexes. False means a door could not be translated.
bool Translator::TranslateWallRows(const OldSpace& o, const std::string& item, const ItemMaps& maps,
                                   items::SpaceData& sp, items::DoorData& door,
                                   std::array<std::int16_t, 3>& shadeUsed) {
    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
    for (int r = 1; r <= 8; ++r) {
        const OldWallRow& ow = o.walls[static_cast<size_t>(r - 1)];
        auto& we = sp.WallExposure(r);
        const std::string row = item + ", wall row " + std::to_string(r);
        const bool used = ow.grossArea > 0 && ow.exposure > 0;
        if (used) {
            Put(row, "Exposure", [&] { we.SetExposure(ow.exposure); });
            Put(row, "GrossArea", [&] { we.SetGrossArea(f(ow.grossArea, "GrossArea")); });
            we.SetWallType(Mapped(maps.walls.data(), 11, ow.wall, row, "WallType"));
            for (int c = 1; c <= 2; ++c) {
                const auto i = static_cast<size_t>(c - 1);
                Put(row, "WindowQuantity", [&] { we.SetWindowQuantity(ow.windowQuantity[i], c); });
                // Tested on the quantity just stored in the target. Without windows the type and
                // shade are cleared and the old shade number is neither checked nor marked.
                if (we.WindowQuantity(c) < 1) {
                    we.SetWindowType(0, c);
                    we.SetShadeType(0, c);
                    continue;
                }
                we.SetWindowType(Mapped(maps.windows.data(), 21, ow.window[i], row, "WindowType"),
                                 c);
                if (ow.shade[i] < 1) {
                    we.SetShadeType(0, c);
                } else {
                    // The number is used as a subscript into the space's three shades, so 4 raises
                    // an error here instead of reaching past the array.
                    if (ow.shade[i] > 3)
                        Raise(errSubscript, "Subscript out of range: ShadeType number " +
                                                std::to_string(ow.shade[i]) + " (" + row + ")");
                    // -1 is a mark for "in use", not an index: old shade 2 sets element 1. Two
                    // windows with the same shade set the same mark, and the shade is translated
                    // once.
                    shadeUsed[static_cast<size_t>(ow.shade[i] - 1)] = -1;
                    we.SetShadeType(ow.shade[i], c);  // replaced below
                }
            }
        }
        // A space has one door description, shared by its rows. If rows 1 and 3 both have a door,
        // the first may store it and the second finds the equal item and gets the same index.
        if (used && ow.door) {
            door.SetName("");
            const OldDoor& d = o.door;
            Put(row, "Door GrossArea",
                [&] { door.SetGrossArea(f(d.grossArea, "Door GrossArea")); });
            Put(row, "DoorUValue", [&] { door.SetDoorUValue(f(d.uValue, "DoorUValue")); });
            Put(row, "GlassArea", [&] { door.SetGlassArea(f(d.glassArea, "GlassArea")); });
            Put(row, "GlassUValue", [&] { door.SetGlassUValue(f(d.glassUValue, "GlassUValue")); });
            Put(row, "GlassShadeCoefficient", [&] {
                door.SetGlassShadeCoefficient(f(d.glassShadeCoefficient, "GlassShadeCoefficient"));
            });
            door.SetGlassShadedAllDay(d.glassShadedAllDay);
            std::int16_t m = 0;
            if (!TranslateDoor(door, m)) return false;
            if (m >= 1) {
                we.SetDoorType(m);
                we.SetDoorQuantity(1);
                // Goes straight to the next row, past the lines at the end of the loop that would
                // set the door back to none.
                continue;
            }
        }
        if (!used) {
            we.SetExposure(0);
            we.SetGrossArea(0);
            we.SetWallType(0);
            for (int c = 1; c <= 2; ++c) {
                we.SetWindowQuantity(0, c);
                we.SetWindowType(0, c);
                we.SetShadeType(0, c);
            }
        }
        // Reached by unused rows and by used rows without a door, so a door from the same row of
        // the previous space does not carry over.
        we.SetDoorType(0);
        we.SetDoorQuantity(0);
    }
    return true;
}

bool Translator::TranslateSpaceShades(const OldSpace& o, const std::string& item,
                                      const std::array<std::int16_t, 3>& shadeUsed,
                                      items::SpaceData& sp, items::ShadeData& shade) {
    // One flag for each of the two window columns in the eight rows. Say old shade 1 is stored as
    // index 2: without the flags, the pass for old shade 2 would take those windows for its own
    // and overwrite them.
    std::array<std::array<bool, 2>, 8> replaced{};
    for (int sh = 1; sh <= 3; ++sh) {
        // Shades that no window refers to are not stored in the target.
        if (shadeUsed[static_cast<size_t>(sh - 1)] != -1) continue;
        const auto& v = o.shades[static_cast<size_t>(sh - 1)];
        const std::string which = item + ", shade " + std::to_string(sh);
        shade.SetName("");
        for (float x : v) (void)Finite(x, which, "shade geometry");
        Put(which, "shade geometry", [&] {
            std::array<float, 11> a;
            std::copy(v.begin(), v.end(), a.begin());
            SetShadeValues(shade, a);
        });
        std::int16_t m = 0;
        if (!TranslateShade(shade, m)) return false;
        // The flags keep a new index that equals a later old number from being
        // replaced again.
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 2; ++c) {
                auto& we = sp.WallExposure(r);
                bool& done = replaced[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
                // A cell still holding an old number is compared with the shade of this pass.
                // Cells with 0 never match, as the passes run from 1 to 3.
                if (!done && we.ShadeType(c) == sh) {
                    we.SetShadeType(m, c);
                    done = true;
                }
            }
    }
    return true;
}

std::int16_t Translator::TranslateSpaces(ItemMaps& maps) {
    SetTitle("Translating Space Data From");
    // The lists are keyed by a raw database address, which a later database could also get, so
    // they are emptied at the start of the step and read afresh when the first door or shade needs
    // them.
    knownDoors_ = {};
    knownShades_ = {};
    // One space, one door and one shade object serve the whole step. Whatever a space does not set
    // keeps the value of the space before, which is why the helpers write zeros and defaults for
    // unused parts.
    items::SpaceData sp;
    items::DoorData door;
    items::ShadeData shade;
    sp.SetSaveFaultHook(HookFor(6));
    KeepErrors(sp.OnError);
    const std::int16_t result =
        RunStep(Title("TranslateSpaces"), "Fatal error while translating space.", [&] {
            std::string path;
            // The file is read only as far as the largest old project goes.
            const auto bytes = ReadSource(sourcePrefix_, "SPC.DAT",
                                          OldSpace::kFirst + 1200 * OldSpace::kBytes, path);
            const OldBytes in(bytes, path);
            auto dbase = dbm_->OpenDatabase(targetPrefix_ + "INX.MDB", kIndexDb, 0);
            sp.SetDatabase(dbase);
            sp.SetDataFile(targetPrefix_ + "SPC.DAT");
            door.SetDatabase(dbase);
            door.SetDataFile(targetPrefix_ + "DOR.DAT");
            shade.SetDatabase(dbase);
            shade.SetDataFile(targetPrefix_ + "SHD.DAT");
            in.Need(0, 4);
            const int n = ParseOldSpaceCount(in);
            // The count is one more than the number of spaces, because the records run from 2 to
            // n: 1201 stands for 1200 spaces and is the highest value accepted.
            if (n > 1201)
                Raise(errSubscript, "Subscript out of range: " + std::to_string(n - 1) +
                                        " spaces in " + path + " (at most 1200)");
            // A count of 0 or 1 means no spaces; without the lower bound, n - 1 = -1 would turn
            // into a huge size.
            std::vector<std::string> names(static_cast<size_t>(std::max(n - 1, 0)));
            for (int k = 2; k <= n; ++k) {
                // Record 2 is space 1. Unused records keep their number, so a gap does not shift
                // the spaces after it.
                const int s = k - 1;
                const OldSpace o = ParseOldSpace(in, k);
                if (o.used) {
                    const std::string item =
                        "space " + std::to_string(s) + " \"" + RTrim(o.name) + "\"";
                    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
                    // Starts at zero for each space, so a shade marked by one space is not
                    // translated for the next.
                    std::array<std::int16_t, 3> shadeUsed{};
                    sp.SetIndex(-1);
                    sp.SetName(o.name);
                    Put(item, "FloorArea", [&] { sp.SetFloorArea(f(o.floorArea, "FloorArea")); });
                    // Has to come before PutInfiltration, which divides by this height.
                    sp.SetAvgCeilingHeight(9);  // ft: the old program's fixed height
                    Put(item, "BuildingWeight",
                        [&] { sp.SetBuildingWeight(f(o.buildingWeight, "BuildingWeight")); });
                    // The walls go first, because the shade step needs both the marks and the old
                    // shade numbers that the wall rows leave behind.
                    if (!TranslateWallRows(o, item, maps, sp, door, shadeUsed)) return false;
                    if (!TranslateSpaceShades(o, item, shadeUsed, sp, shade)) return false;
                    PutRoofs(o, item, maps, sp);
                    PutPartitions(o, item, sp);
                    PutFloor(o, item, sp);
                    PutInfiltration(o, item, sp);
                    PutInternalLoads(o, item, maps, sp);
                    // Both k - 2 and s - 1 give the zero-based number of the space: record 2 gives
                    // 0, which fits the names list of n - 1 entries.
                    if (!SaveUnique(sp, names, 24, k - 2, s - 1,
                                    "Fatal error while saving space data.",
                                    Title("TranslateSpaces")))
                        return false;
                    // Recorded after the save, as the index was -1 until then. The map is
                    // addressed by the old space number, and entries of unused spaces are not
                    // touched.
                    maps.spaces[static_cast<size_t>(s)] = sp.Index();
                }
                // Outside the test for used spaces, so progress also moves on for the records that
                // are skipped.
                Advance();
            }
            return true;
        });
    return result;
}

}  // namespace m44::translator
