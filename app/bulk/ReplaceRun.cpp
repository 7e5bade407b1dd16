// The run behind the replace dialog's OK and Apply: reads the old and new values, checks the
// new one, then loads, changes, checks and saves each selected space and reports the count.
#include <filesystem>

#include "app/bulk/frmReplace.h"
#include "app/core/AppState.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Bars.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UiHost.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::bulk {

using namespace forms;

namespace {

// Single-precision comparison of a stored value with the old value the user gave.
bool Same(double stored, float old) { return static_cast<float>(stored) == old; }

// The name of a space in the index table, or its index when it cannot be read.
std::string IndexedName(qzt::AppState& s, std::int16_t index) {
    // The fallback is built first, so a failed open, a failed query or a missing row leaves a text
    // such as "(index 7)" for the error message instead of raising a second error.
    std::string name = "(index " + std::to_string(index) + ")";
    ErrObject err;
    ResumeNext(err, [&] {
        auto d = db::OpenDatabase(s.paths.g_szIndexDb, false, true);
        auto rs = d->OpenRecordset("SELECT szName FROM Spaceindex WHERE nIndex = ?",
                                   db::dbOpenSnapshot, 0, {db::Value(static_cast<int>(index))});
        if (!rs->Eof()) name = Trim(rs->Get("szName").AsText());
        rs->Close();
        d->Close();
    });
    return name;
}

}  // namespace

// Looks up the outdoor air row of a usage under one ventilation standard and returns its two
// requirements in stored units. The outputs are written only after the whole row has been read and
// converted; a missing row or a database error gives false, so callers must test the result before
// using them.
bool GetOARequirements(qzt::AppState& s, std::int32_t usage, std::int32_t ventCode, double& req1,
                       double& req2, std::int16_t& units1, std::int16_t& units2) {
    // Declared outside the try so that the handler can still reach and close whatever was opened
    // before the failure.
    std::shared_ptr<db::Database> d;
    std::shared_ptr<db::Recordset> rs;
    try {
        // Standard 1 has separate rows per unit system: 2 when UnitSystem() is not zero, else 1.
        // Every other standard is looked up under 3, whatever the program's units are.
        const int system = ventCode == 1 ? (s.input.UnitCnv().UnitSystem() != 0 ? 2 : 1) : 3;
        const auto path =
            std::filesystem::path(s.input.programFolder) / (s.input.designation + "VNT.MDB");
        d = db::OpenDatabase(path.string(), false, true);
        rs = d->OpenRecordset(
            "SELECT OAReq1, OAReq1Units, OAReq2, OAReq2Units FROM SpaceUsage WHERE "
            "SpaceUsageID = ? AND VentCodeID = ? AND UnitsSystemID = ?",
            db::dbOpenSnapshot, 0, {db::Value(usage), db::Value(ventCode), db::Value(system)});
        bool found = false;
        if (!rs->Eof()) {
            found = true;
            const auto u1 = static_cast<std::int16_t>(rs->Get("OAReq1Units").AsLong());
            const auto u2 = static_cast<std::int16_t>(rs->Get("OAReq2Units").AsLong());
            double v[2] = {rs->Get("OAReq1").AsDouble(), rs->Get("OAReq2").AsDouble()};
            const std::int16_t units[2] = {u1, u2};
            for (int i = 0; i < 2; ++i) {
                // Units 4 is a percentage in the table and a fraction in the space: 20 becomes
                // 0.2. It has no physical unit, so the conversion below leaves it out.
                if (units[i] == 4) v[i] /= 100.0;
                // Only rows of system 2 need converting. That system is chosen only while the
                // program itself works in those units, so ToStoredUnits converts from the right
                // side; rows of systems 1 and 3 are returned as they stand.
                if (system == 2 && units[i] != 4) {
                    const std::int32_t code = units[i] == 2 ? 15 : 13;
                    v[i] = app::ToStoredUnits(s.input, static_cast<float>(v[i]), code);
                }
            }
            req1 = v[0];
            req2 = v[1];
            units1 = u1;
            units2 = u2;
        }
        rs->Close();
        d->Close();
        return found;
    } catch (const RuntimeError&) {
        ErrObject err;
        // A failure can leave the recordset, the database, both or neither open, hence the
        // separate tests. An error while closing is swallowed, and the caller just gets false.
        ResumeNext(err, [&] {
            if (rs && rs->IsOpen()) rs->Close();
            if (d && d->IsOpen()) d->Close();
        });
        return false;
    }
}

// Runs one replacement over the selected spaces. Whatever stops it before the loop (no field, no
// new choice, a value refused) sets errorFlag_ and touches no space; once the loop has run,
// errorFlag_ is cleared even if single spaces failed, because those were reported one by one.
void frmReplace::ApplyReplacement() {
    stop_ = false;
    replaced_ = 0;
    const int tab = SSTab1->Tab();
    const int pos = cmbType->ListIndex();
    if (pos < 0) {
        errorFlag_ = true;
        return;
    }
    // The list entry carries its catalogue field number as item data, so the position in the list
    // need not equal the field number that the Replace and Validate methods switch on.
    const int field = static_cast<int>(cmbType->ItemData(pos));
    const ReplaceField& f = ReplaceCatalogue(tab).at(static_cast<size_t>(field));
    bool hasOld = false;
    float oldValue = 0, newValue = 0;
    try {
        if (f.kind == 1) {
            // Code 63, airflow per person, differs from 13 only in the range its box allows; for
            // conversion both are the same, so 63 is mapped to 13. Code 0 has no units and the
            // typed number is used directly.
            const std::int32_t code = f.unitCode == 63 ? 13 : f.unitCode;
            auto stored = [&](const std::string& text) {
                const float typed = CSng(app::ParseNumber(text));
                return code == 0 ? typed : app::ToStoredUnits(s_.input, typed, code);
            };
            // A blank old value means no filter: hasOld stays false and Match then accepts every
            // current value. The new value has no such meaning for blank and is always parsed.
            if (!Trim(txtOldValue->Text()).empty()) {
                hasOld = true;
                oldValue = stored(txtOldValue->Text());
            }
            newValue = stored(txtNewValue->Text());
        } else {
            // The old choice is optional and filters when given, while a missing new choice ends
            // the run. Item data travels as float so that list fields and number fields share one
            // path; whole numbers up to 16,777,216 stay exact in a float.
            if (cmbOldValue->ListIndex() >= 0) {
                hasOld = true;
                oldValue = static_cast<float>(cmbOldValue->ItemData(cmbOldValue->ListIndex()));
            }
            if (cmbNewValue->ListIndex() < 0) {
                errorFlag_ = true;
                return;
            }
            newValue = static_cast<float>(cmbNewValue->ItemData(cmbNewValue->ListIndex()));
        }
    } catch (const RuntimeError& e) {
        // A value the converter cannot take (beyond single precision) starts nothing.
        s_.host.MsgBox(e.Description(), vbCritical | vbOKOnly, qzt::kAppTitle);
        errorFlag_ = true;
        return;
    }
    std::string msg;
    // Checked once, before the database is opened. ValidateNewValue has already shown its message
    // when it returns false, so msg is not shown again here.
    if (!ValidateNewValue(newValue, field, tab, msg)) {
        errorFlag_ = true;
        return;
    }

    auto database = db::OpenDatabase(s_.paths.g_szIndexDb);
    // One object is loaded again for each space; the changes are made on clones of it, so a
    // half-changed space never becomes the starting point of the next.
    items::SpaceData space;
    space.SetDatabase(database);
    space.SetDataFile(s_.paths.g_szSpaceFile);
    const int n = static_cast<int>(indexes_.size());
    // Becomes true once a space with at least one replaced value has been saved, and decides at
    // the end whether the project is marked as changed.
    bool stored = false;
    // stop_ is set by Cancel in the load message below or in FailPlace. It is tested only between
    // spaces, so the space in hand is still finished and saved.
    for (int i = 0; i < n && !stop_; ++i) {
        const std::int16_t index = indexes_[static_cast<size_t>(i)];
        // Each space has its own error scope: one that fails is named and the others go on.
        bool loaded = false;
        ErrObject err;
        ResumeNext(err, [&] { loaded = space.Load(index); });
        if (!loaded) {
            // Nothing of a space that cannot be read is changed, saved or counted.
            if (s_.host.MsgBox("Error loading space " + IndexedName(s_, index),
                               vbCritical | vbOKCancel, qzt::kAppTitle) == vbCancel)
                stop_ = true;
        } else {
            // The checks reach the space through work_, not through a parameter, so it must point
            // at this clone before ReplaceInSpace runs. It is reset below because the clone is
            // destroyed at the end of this block.
            std::unique_ptr<items::SpaceData> work = space.Clone();
            work_ = work.get();
            long count = 0;
            bool saved = false;
            try {
                ReplaceInSpace(*work, field, tab, hasOld, oldValue, newValue, count);
                // A further clone is saved, so work stays as the replacement left it and can still
                // give its name to the error message.
                auto copy = work->Clone();
                if (saveFault) copy->SetSaveFaultHook(saveFault);
                saved = copy->Save();
            } catch (const RuntimeError&) {
                // An error during the replacement lands here as well as one during the save. In
                // both cases the space counts as not saved and its count is dropped.
                saved = false;
            }
            work_ = nullptr;
            if (saved) {
                // Only what was stored counts.
                replaced_ += count;
                stored = stored || count > 0;
            } else {
                s_.host.MsgBox("Error saving space " + Trim(work->Name()), vbCritical | vbOKOnly,
                               qzt::kAppTitle);
            }
        }
        // Whole-number percentage of spaces handled, failed ones included: three spaces give 33,
        // 66 and 100. Inside the loop n is at least 1, so the division cannot be by zero.
        ProgressBar1->Value(100 * (i + 1) / n);
    }
    ErrObject err;
    ResumeNext(err, [&] {
        if (database->IsOpen()) database->Close();
    });
    // The first number is the size of the selection, including spaces that failed or were not
    // reached after Cancel; the second counts values, not spaces, and only those in saved spaces.
    // A space with two matching windows adds 2.
    s_.host.MsgBox("You selected " + std::to_string(n) + " spaces.\r\n" +
                       std::to_string(replaced_) + " " + cmbType->List(pos) +
                       " values were replaced.",
                   vbOKOnly, qzt::kAppTitle);
    errorFlag_ = false;
    if (stored) s_.PDS().AppDirty(true);
}

// The General tab: ceiling height, building weight, space usage and the outdoor air
// requirements.
void frmReplace::ReplaceGeneral(ReplaceStep& step) {
    items::SpaceData& work = step.work;
    auto& v = work.Ventilation();
    if (step.field == 0 && step.Match(work.AvgCeilingHeight())) {
        work.SetAvgCeilingHeight(step.newValue);
        ++step.count;
    } else if (step.field == 1 && step.Match(work.BuildingWeight())) {
        work.SetBuildingWeight(step.newValue);
        ++step.count;
    } else if (step.field == 2 && step.Match(v.SpaceUsageID())) {
        const auto usage = static_cast<std::int32_t>(step.newValue);
        // Usage 0 detaches the space from the table. Its present requirements stay as they are and
        // from then on can be changed through fields 3 to 10, which skip spaces with a usage.
        if (usage == 0) {
            v.SetSpaceUsageID(0);
            ++step.count;
            return;
        }
        double r1 = 0, r2 = 0;
        std::int16_t u1 = 0, u2 = 0;
        // The lookup comes before the first setter and uses the space's own ventilation standard,
        // so the same usage can succeed in one space and fail in another without leaving a usage
        // that disagrees with its requirements.
        if (!GetOARequirements(s_, usage, v.VentCodeID(), r1, r2, u1, u2)) {
            // Without the usage's row the space keeps its usage and requirements.
            FailPlace("Validation error in space \"" + Trim(work.Name()) + "\":\r\n" +
                      "The space usage has no outdoor air requirements for this space's "
                      "ventilation standard.\r\nNo change made in this space.");
            return;
        }
        v.SetSpaceUsageID(usage);
        v.SetOAReq1Units(KindFromStored<OaRequirementSpec>(u1));
        v.SetOAReq2Units(KindFromStored<OaRequirementSpec>(u2));
        v.SetOAReq1(static_cast<float>(r1));
        v.SetOAReq2(static_cast<float>(r2));
        ++step.count;
    } else if (step.field >= 3 && step.field <= 10) {
        // Fields 3 to 6 are the first requirement and 7 to 10 the second, in the same order of
        // units. Field 9 is thus the second one with (9 - 3) % 4 = 2, airflow per floor area.
        const bool first = step.field <= 6;
        const int kind = (step.field - 3) % 4;  // 0 airflow, 1 per person, 2 per area, 3 %
        constexpr OaRequirementSpec units[] = {
            OaRequirementSpec::Airflow, OaRequirementSpec::AirflowPerPerson,
            OaRequirementSpec::AirflowPerFloorArea, OaRequirementSpec::FractionOfSupply};
        const OaRequirementSpec has = first ? v.OAReq1Units() : v.OAReq2Units();
        const float current = first ? v.OAReq1() : v.OAReq2();
        // A space with a usage gets its requirements from the table and is passed over without a
        // message. So is one whose requirement is held in other units: these fields change the
        // number, never the units.
        if (v.SpaceUsageID() != 0 || has != units[kind]) return;
        // A percentage is kept as a fraction: the old value compares as written ÷ 100.
        const bool percent = kind == 3;
        // The typed 20 is divided just as it is when stored in line with the rule below, so both
        // sides went through the same single-precision division and can be compared exactly.
        const bool same = !step.hasOld || (percent ? current == step.oldValue / 100.0f
                                                   : Same(current, step.oldValue));
        if (!same) return;
        const float value = percent ? step.newValue / 100.0f : step.newValue;
        if (first)
            v.SetOAReq1(value);
        else
            v.SetOAReq2(value);
        ++step.count;
    }
}

// The Internal Loads tab: lights, equipment, miscellaneous loads and people.
void frmReplace::ReplaceLoads(ReplaceStep& step) {
    items::SpaceData& work = step.work;
    const auto i16 = static_cast<std::int16_t>(step.newValue);
    auto& l = work.Lighting();
    auto& e = work.Equipment();
    auto& p = work.People();
    // A load given in the step.field's units: with an old value only spaces already in
    // those units and holding it take the value; without one every space does.
    auto load = [&](double current, int units, int want, auto set, auto setUnits) {
        if (step.hasOld && !(Same(current, step.oldValue) && units == want)) return;
        // The check comes before the setters because it may refuse the place, or ask for a missing
        // schedule and write it into the space. Value and units are then set together, since the
        // number means nothing without its units.
        if (!CheckPlace(step, -1, -1)) return;
        set(step.newValue);
        setUnits(static_cast<std::int16_t>(want));
        ++step.count;
    };
    // A field with no units of its own. `validated` is false where ValidateNewValue has already
    // settled the matter and nothing else in the space bears on it: fields 2, 16, 17 and 18.
    auto plain = [&](double current, bool validated, auto set) {
        if (!step.Match(current)) return;
        if (validated && !CheckPlace(step, -1, -1)) return;
        set();
        ++step.count;
    };
    switch (step.field) {
        case 0:
        case 1:
            // The first field of each wattage pair is the density, stored units 1, and the second
            // the total, units 0. Field 0 with an old value of 1.5 therefore skips a space holding
            // 1.5 total watts.
            load(
                l.OverheadWattage(), ToStored(l.OverheadUnits()), step.field == 0 ? 1 : 0,
                [&](float x) { l.SetOverheadWattage(x); },
                [&](std::int16_t u) { l.SetOverheadUnits(KindFromStored<PowerSpec>(u)); });
            break;
        case 2:
            plain(l.BallastMultiplier(), false, [&] { l.SetBallastMultiplier(step.newValue); });
            break;
        case 3:
            plain(l.OverheadSchedule(), true, [&] { l.SetOverheadSchedule(i16); });
            break;
        case 4:
        case 5:
            load(
                l.TaskWattage(), ToStored(l.TaskUnits()), step.field == 4 ? 1 : 0,
                [&](float x) { l.SetTaskWattage(x); },
                [&](std::int16_t u) { l.SetTaskUnits(KindFromStored<PowerSpec>(u)); });
            break;
        case 6:
            plain(l.TaskSchedule(), true, [&] { l.SetTaskSchedule(i16); });
            break;
        case 7:
        case 8:
            load(
                e.EquipmentWattage(), ToStored(e.EquipmentUnits()), step.field == 7 ? 1 : 0,
                [&](float x) { e.SetEquipmentWattage(x); },
                [&](std::int16_t u) { e.SetEquipmentUnits(KindFromStored<PowerSpec>(u)); });
            break;
        case 9:
            plain(e.EquipmentSchedule(), true, [&] { e.SetEquipmentSchedule(i16); });
            break;
        case 10:
            plain(e.MiscSensible(), true, [&] { e.SetMiscSensible(step.newValue); });
            break;
        case 11:
            plain(e.MiscSensibleSchedule(), true, [&] { e.SetMiscSensibleSchedule(i16); });
            break;
        case 12:
            plain(e.MiscLatent(), true, [&] { e.SetMiscLatent(step.newValue); });
            break;
        case 13:
            plain(e.MiscLatentSchedule(), true, [&] { e.SetMiscLatentSchedule(i16); });
            break;
        case 14:
        case 15:
            // The order is the reverse of the wattages: field 14 is a number of people, units 0,
            // and field 15 floor area per person, units 1.
            load(
                p.Occupancy(), ToStored(p.OccupancyUnits()), step.field == 14 ? 0 : 1,
                [&](float x) { p.SetOccupancy(x); },
                [&](std::int16_t u) { p.SetOccupancyUnits(KindFromStored<OccupancySpec>(u)); });
            break;
        case 16:
            plain(p.ActivityLevel(), false, [&] {
                p.SetActivityLevel(i16);
                // A level other than 0 brings its own heat gains, which must follow it into the
                // space. Level 0 stands for gains entered by hand, so the present ones are kept.
                if (i16 != 0) {
                    float sensible = 0, latent = 0;
                    ActivityGains(i16, sensible, latent);
                    p.SetSensiblePerPerson(sensible);
                    p.SetLatentPerPerson(latent);
                }
            });
            break;
        case 17:
            plain(p.SensiblePerPerson(), false, [&] {
                p.SetSensiblePerPerson(step.newValue);
                // A gain given directly no longer belongs to a listed activity, so the level drops
                // to 0; otherwise the space would show a level whose gains it does not have. Field
                // 18 does the same.
                p.SetActivityLevel(0);
            });
            break;
        case 18:
            plain(p.LatentPerPerson(), false, [&] {
                p.SetLatentPerPerson(step.newValue);
                p.SetActivityLevel(0);
            });
            break;
        case 19:
            plain(p.Schedule(), true, [&] { p.SetSchedule(i16); });
            break;
        default:
            break;
    }
}

// The Walls, Windows and Doors tab: each exposed wall's door, wall, shade and window types.
void frmReplace::ReplaceWalls(ReplaceStep& step) {
    items::SpaceData& work = step.work;
    const auto i16 = static_cast<std::int16_t>(step.newValue);
    for (const auto& used : work.UsedWalls()) {
        const int r = used.number;
        auto& w = work.WallExposure(r);
        if (step.field == 0) {
            // The cheap tests stand first because CheckPlace can open a message box: a wall
            // without doors, or with another door type, must not bring one up.
            if (step.Match(w.DoorType()) && w.DoorQuantity() != 0 && CheckPlace(step, r, -1)) {
                w.SetDoorType(i16);
                ++step.count;
            }
        } else if (step.field == 2) {
            if (step.Match(w.WallType())) {
                w.SetWallType(i16);
                ++step.count;
            }
        } else {
            // Each wall has two window types with a shade each, and each is decided separately, so
            // one wall can add 0, 1 or 2 to the count.
            for (int c = 1; c <= 2; ++c) {
                const double current = step.field == 1 ? w.ShadeType(c) : w.WindowType(c);
                // With an old value the type alone decides, even where the window quantity is 0;
                // without one, only types with windows in place are taken.
                const bool take =
                    step.hasOld ? Same(current, step.oldValue) : w.WindowQuantity(c) > 0;
                if (!take) continue;
                // Only a window type affects the area taken from the wall. A shade goes in without
                // a place check.
                if (step.field == 3 && !CheckPlace(step, r, c)) continue;
                if (step.field == 1)
                    w.SetShadeType(i16, c);
                else
                    w.SetWindowType(i16, c);
                ++step.count;
            }
        }
    }
}

// The Roofs and Skylights tab: each exposed roof's roof and skylight types.
void frmReplace::ReplaceRoofs(ReplaceStep& step) {
    items::SpaceData& work = step.work;
    const auto i16 = static_cast<std::int16_t>(step.newValue);
    for (const auto& used : work.UsedRoofs()) {
        const int r = used.number;
        auto& row = work.RoofExposure(r);
        // A roof type is set without a place check; a skylight type needs skylights in the roof
        // and an area check, with the message box again last in the chain.
        if (step.field == 0 && step.Match(row.RoofType())) {
            row.SetRoofType(i16);
            ++step.count;
        } else if (step.field == 1 && step.Match(row.SkylightType()) &&
                   row.SkylightQuantity() != 0 && CheckPlace(step, r, -1)) {
            row.SetSkylightType(i16);
            ++step.count;
        }
    }
}

// The Infiltration tab: the three rates, each with its units, and the all-times switch.
void frmReplace::ReplaceInfiltration(ReplaceStep& step) {
    items::SpaceData& work = step.work;
    auto& inf = work.Infiltration();
    if (step.field == 9) {
        // The switch is compared and given as -1 for on and 0 for off, the values Visual Basic
        // uses for True and False; the check of the new value admits just these two.
        if (step.Match(inf.AtAllTimes() ? -1 : 0)) {
            inf.SetAtAllTimes(step.newValue != 0);
            ++step.count;
        }
        return;
    }
    // Fields 0 to 8 are three rates by three units: field 5 gives 5 / 3 = 1, the heating rate, and
    // 5 % 3 = 2, its third unit. Field 9 must have returned before this.
    const int rate = step.field / 3;
    const auto units = static_cast<std::int16_t>(step.field % 3);
    const double current = rate == 0   ? inf.CoolingValue()
                           : rate == 1 ? inf.HeatingValue()
                                       : inf.TypicalValue();
    const int have = rate == 0   ? ToStored(inf.CoolingUnits())
                     : rate == 1 ? ToStored(inf.HeatingUnits())
                                 : ToStored(inf.TypicalUnits());
    // An old value matches only in the field's own units. Without one, every space takes the new
    // number together with those units, whatever it held before.
    if (step.hasOld && !(Same(current, step.oldValue) && have == units)) return;
    if (rate == 0) {
        inf.SetCoolingValue(step.newValue);
        inf.SetCoolingUnits(KindFromStored<InfiltrationSpec>(units));
    } else if (rate == 1) {
        inf.SetHeatingValue(step.newValue);
        inf.SetHeatingUnits(KindFromStored<InfiltrationSpec>(units));
    } else {
        inf.SetTypicalValue(step.newValue);
        inf.SetTypicalUnits(KindFromStored<InfiltrationSpec>(units));
    }
    ++step.count;
}

// The Floors tab: the inputs of the space's floor type.
void frmReplace::ReplaceFloor(ReplaceStep& step) {
    items::SpaceData& work = step.work;
    auto& fl = work.Floor();
    using enum FloorType;
    // The floor type each field belongs to, by field number. This table, the array of current
    // values and the switch below must keep the same order.
    static constexpr FloorType kType[] = {
        SlabOnGrade,        SlabOnGrade,        SlabBelowGrade,     SlabBelowGrade,
        SlabBelowGrade,     SlabBelowGrade,     SlabBelowGrade,     AboveUnconditioned,
        AboveUnconditioned, AboveUnconditioned, AboveUnconditioned, AboveUnconditioned};
    // The range tests come first because they guard the index into the table. A space with another
    // floor type has no such input and is skipped without a message.
    if (step.field < 0 || step.field > 11 || fl.FloorType() != kType[step.field]) return;
    // Fields 0, 2 and 7 read the same U-value; only the floor type tells them apart, which is why
    // it was tested first.
    const double current[] = {
        fl.FloorUValue(),         fl.EdgeInsulationR(),      fl.FloorUValue(),
        fl.FloorDepth(),          fl.BasementWallUValue(),   fl.WallInsulationR(),
        fl.WallInsulationDepth(), fl.FloorUValue(),          fl.UnconditionedMaxTemp(),
        fl.AmbientAtMaxTemp(),    fl.UnconditionedMinTemp(), fl.AmbientAtMinTemp()};
    if (!step.Match(current[step.field]) || !CheckPlace(step, -1, -1)) return;
    switch (step.field) {
        case 0:
        case 2:
        case 7:
            fl.SetFloorUValue(step.newValue);
            break;
        case 1:
            fl.SetEdgeInsulationR(step.newValue);
            break;
        case 3:
            fl.SetFloorDepth(step.newValue);
            break;
        case 4:
            fl.SetBasementWallUValue(step.newValue);
            break;
        case 5:
            fl.SetWallInsulationR(step.newValue);
            break;
        case 6:
            fl.SetWallInsulationDepth(step.newValue);
            break;
        case 8:
            fl.SetUnconditionedMaxTemp(step.newValue);
            break;
        case 9:
            fl.SetAmbientAtMaxTemp(step.newValue);
            break;
        case 10:
            fl.SetUnconditionedMinTemp(step.newValue);
            break;
        case 11:
            fl.SetAmbientAtMinTemp(step.newValue);
            break;
        default:
            break;
    }
    ++step.count;
}

// The Partitions tab: each partition's U-value and temperatures.
void frmReplace::ReplacePartitions(ReplaceStep& step) {
    items::SpaceData& work = step.work;
    for (const auto& used : work.UsedPartitions()) {
        const int pn = used.number;
        auto& pt = work.Partition(pn);
        const double current[] = {pt.UValue(), pt.UnconditionedMaxTemp(), pt.AmbientAtMaxTemp(),
                                  pt.UnconditionedMinTemp(), pt.AmbientAtMinTemp()};
        if (step.field < 0 || step.field > 4 || !step.Match(current[step.field])) continue;
        // The U-value was checked by its range alone in ValidateNewValue. A temperature also
        // depends on its partner in the same partition, whose number is passed in the column
        // argument.
        if (step.field > 0 && !CheckPlace(step, -1, pn)) continue;
        switch (step.field) {
            case 0:
                pt.SetUValue(step.newValue);
                break;
            case 1:
                pt.SetUnconditionedMaxTemp(step.newValue);
                break;
            case 2:
                pt.SetAmbientAtMaxTemp(step.newValue);
                break;
            case 3:
                pt.SetUnconditionedMinTemp(step.newValue);
                break;
            case 4:
                pt.SetAmbientAtMinTemp(step.newValue);
                break;
            default:
                break;
        }
        ++step.count;
    }
}

bool frmReplace::ReplaceStep::Match(double current) const {
    // The comparison is made in single precision because the old value is a float: a stored double
    // of 0.1 differs from 0.1f but equals it once narrowed.
    return !hasOld || Same(current, oldValue);
}

bool frmReplace::CheckPlace(const ReplaceStep& step, int row, int column) {
    std::string msg;
    // ValidateInSpace works on work_, which is the same space as step.work during a run. It shows
    // its own message and clears the text, so msg is dropped here.
    return ValidateInSpace(step.newValue, step.field, step.tab, msg, row, column);
}

bool frmReplace::ReplaceInSpace(items::SpaceData& work, int field, int tab, bool hasOld,
                                float oldValue, float newValue, long& count) {
    ReplaceStep step{work, field, tab, hasOld, oldValue, newValue, count};
    // The tab number picks the group, and the field number has a meaning only within it. A space
    // without a match is no failure: it leaves count at 0, and errors travel as exceptions to
    // ApplyReplacement.
    switch (tab) {
        case 0:
            ReplaceGeneral(step);
            break;
        case 1:
            ReplaceLoads(step);
            break;
        case 2:
            ReplaceWalls(step);
            break;
        case 3:
            ReplaceRoofs(step);
            break;
        case 4:
            ReplaceInfiltration(step);
            break;
        case 5:
            ReplaceFloor(step);
            break;
        case 6:
            ReplacePartitions(step);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace m44::bulk
