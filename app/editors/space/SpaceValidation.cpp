// The space editor's rules, declared with its fields and judged by the form on OK: the range
// checks of each tab, the fractional-schedule rule, the wall and roof rows and the window,
// door and skylight area checks.
#include <functional>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "platform/items/DoorData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

using namespace forms;

// Looks the box up by address among the bound fields and applies that field's rule. A box that was
// never bound is checked against fixed range 0, so BindRowFields must have run before the row
// boxes are judged.
bool frmSpace::ValidateBox(TextBox& box) {
    auto it = fields_.find(&box);
    if (it == fields_.end()) return s_.input.TxtVal().ValidateFixedRange(box, 0);
    return ValidateNumericField(s_.input, it->second);
}

// Checks every enabled box, even after one has failed. ValidateBox stands to the left of && for
// that reason; with ok first, the remaining boxes would be skipped once ok was false and their
// errors would go unmarked.
bool frmSpace::RowBoxesPass(std::initializer_list<TextBox*> boxes) {
    bool ok = true;
    // A disabled box (the slope of a horizontal roof) holds nothing to check.
    for (TextBox* b : boxes)
        if (b->Enabled()) ok = ValidateBox(*b) && ok;
    return ok;
}

// Declares the rules without judging anything; the checks run later through CheckRuleSet. They are
// closures that read the form and m_SpaceStruct at that time, so they follow whatever the user has
// changed since. Each RuleSet object covers the rules declared within its braces, while the wall
// and roof rules name their set themselves.
void frmSpace::DeclareRules() {
    // A failure while judging a field counts as a failed check: nothing unchecked is saved.
    auto guarded = [](std::function<bool()> check) {
        return [check = std::move(check)] {
            try {
                // RuntimeError is the one exception type turned into a failed check here; others
                // pass through to the caller.
                return check();
            } catch (const RuntimeError&) {
                return false;
            }
        };
    };
    // A tab other than General holds nothing to check until it was filled.
    auto onTab = [this](int tab, std::function<bool()> also = {}) {
        return [this, tab, also = std::move(also)] {
            // The extra condition is asked for only once the tab counts as loaded. An empty one
            // has to be tested before the call, because calling an empty std::function throws.
            return (tab == 0 || m_nTabLoaded[static_cast<size_t>(tab)] != 0) && (!also || also());
        };
    };
    auto box = [&](TextBox& b, int tab, std::function<bool()> also = {}) {
        DeclareRule({&b, guarded([this, &b] { return ValidateBox(b); }), onTab(tab, also), {}});
    };

    {
        RuleSet tab(*this, SpaceTabRules(0));
        // General
        DeclareRule(
            {txtName,
             guarded([this] { return s_.input.TxtVal().ValidateFixedRangeString(*txtName, true); }),
             {},
             {}});
        for (TextBox* b : {txtFloorArea, txtAvgHeight, txtBuildingWt}) box(*b, 0);
        {
            // This set is opened inside the General tab's set, so the two outdoor air rules belong
            // to both. ValidateOaRequirements can then check them without the rest of the tab.
            RuleSet oa(*this, kValidateOaRequirements);
            for (int which = 1; which <= 2; ++which) {
                TextBox* b = which == 1 ? txtOAReq1 : txtOAReq2;
                DeclareRule({b,
                             guarded([this, b, which] {
                                 // The unit code is fetched on each check, so the permitted range
                                 // follows the unit in force at that moment rather than the one at
                                 // declaration.
                                 return s_.input.TxtVal().ValidateFixedRange(*b, OaUnitCode(which));
                             }),
                             {},
                             {}});
            }
        }
    }
    {
        RuleSet tab(*this, SpaceTabRules(1));
        // Both sets cover the same rules: OK reaches them through the tab's set, ValidateInternals
        // through this one.
        RuleSet internals(*this, kValidateInternals);
        // Internals: the loads, then the schedule of each load given.
        for (TextBox* b :
             {txtOverheadWatt, txtBallastMult, txtTaskWatt, txtElecEqptHeatGain, txtOccupancy,
              txtSensHeat, txtLatHeat, txtMiscSensibleHeat, txtMiscLatentHeat})
            box(*b, 1);
        struct ScheduledLoad {
            ComboBox* combo;
            // The load is a function and not a number, because the rules are declared before the
            // user has finished editing; a stored number would be out of date by the time of the
            // check.
            std::function<float()> load;
            bool reload;
        };
        const ScheduledLoad loads[] = {
            {cmbOverheadSchedule, [this] { return m_SpaceStruct->Lighting().OverheadWattage(); },
             true},
            {cmbTaskSchedule, [this] { return m_SpaceStruct->Lighting().TaskWattage(); }, false},
            {cmbElecEqptSchedule, [this] { return m_SpaceStruct->Equipment().EquipmentWattage(); },
             false},
            {cmbSchedule, [this] { return m_SpaceStruct->People().Occupancy(); }, false},
            {cmbMiscSensibleSchedule, [this] { return m_SpaceStruct->Equipment().MiscSensible(); },
             false},
            {cmbMiscLatentSchedule, [this] { return m_SpaceStruct->Equipment().MiscLatent(); },
             false},
        };
        // The rule captures l by value. The loads array ends with this block, and a reference into
        // it would dangle when the rule is judged.
        for (const ScheduledLoad& l : loads)
            DeclareRule({l.combo,
                         guarded([this, l] { return ScheduleRule(l.load(), *l.combo, l.reload); }),
                         onTab(1),
                         {}});
    }
    // The wall and roof rows are judged as rows, first failing row shown; the refused boxes
    // and lists are marked red.
    DeclareRule({m_fraTab[2],
                 guarded([this] { return ValidateWallRows(); }),
                 onTab(2),
                 {},
                 {SpaceTabRules(2)}});
    DeclareRule({m_fraTab[3],
                 guarded([this] { return ValidateRoofRows(); }),
                 onTab(3),
                 {},
                 {SpaceTabRules(3)}});

    {
        RuleSet tab(*this, SpaceTabRules(4));
        // Infiltration: each rate's box of the unit it is given in.
        for (int rate = 0; rate < 3; ++rate)
            for (int c = 0; c < 3; ++c) {
                // Nine rules are declared, one for each pair of rate and unit box, and the
                // condition below lets one box per rate through at most.
                TextBox& b = (*txtInfil[static_cast<size_t>(rate)])[c];
                DeclareRule({&b,
                             guarded([this, &b, c] {
                                 return s_.input.TxtVal().ValidateFixedRange(
                                     b, m_nInfilUnitCode[static_cast<size_t>(c)]);
                             }),
                             onTab(4,
                                   [this, rate, c] {
                                       const auto& inf = m_SpaceStruct->Infiltration();
                                       const long units[] = {ToStored(inf.CoolingUnits()),
                                                             ToStored(inf.HeatingUnits()),
                                                             ToStored(inf.TypicalUnits())};
                                       // The stored unit doubles as the box index. If heating is
                                       // given in unit 1, box 1 of rate 1 is checked and its boxes
                                       // 0 and 2 are ignored, whatever text they hold.
                                       return units[rate] == c;
                                   }),
                             {}});
            }
    }
    {
        RuleSet tab(*this, SpaceTabRules(5));
        // Floors: the boxes of the floor type chosen.
        auto floorIs = [this](int type) {
            // The floor type is read when the rule is judged. Boxes of the types not chosen may
            // hold anything, and a type other than 2, 3 or 4 leaves none of the floor boxes below
            // to check.
            return [this, type] { return ToStored(m_SpaceStruct->Floor().FloorType()) == type; };
        };
        for (TextBox* b : {&(*txtFloorFloorArea)[2], &(*txtFloorFloorUValue)[2], txtAdjacentMax,
                           txtAmbientMax, txtAdjacentMin, txtAmbientMin})
            box(*b, 5, floorIs(2));
        for (TextBox* b : {&(*txtFloorFloorArea)[3], &(*txtFloorFloorUValue)[3],
                           &(*txtExposedPerimeter)[3], txtSlabInsulR})
            box(*b, 5, floorIs(3));
        for (TextBox* b :
             {&(*txtFloorFloorArea)[4], &(*txtExposedPerimeter)[4], &(*txtFloorFloorUValue)[4],
              txtFloorDepth, txtBasementWallU, txtWallInsulationR, txtWallInsulationDepth})
            box(*b, 5, floorIs(4));
    }
    {
        RuleSet tab(*this, SpaceTabRules(6));
        // Partitions
        for (int i = 1; i <= 2; ++i)
            for (auto* arr : {txtPartitionArea, txtPartitionUValue, txtPartitionAdjMax,
                              txtPartitionAmbMax, txtPartitionAdjMin, txtPartitionAmbMin})
                box((*arr)[i], 6);
    }
}

bool frmSpace::ValidateSpaceTab(int tab) {
    // The result is kept in m_bTabInvalid as well as returned, with opposite meaning: the member
    // is true when the tab failed.
    m_bTabInvalid = !app::CheckRuleSet(s_.input, *this, SpaceTabRules(tab));
    return !m_bTabInvalid;
}

bool frmSpace::ValidateInternals() {
    return app::CheckRuleSet(s_.input, *this, kValidateInternals);
}

bool frmSpace::ValidateOaRequirements() {
    return app::CheckRuleSet(s_.input, *this, kValidateOaRequirements);
}

// The tabs' rule sets in the order OK judges them.
std::vector<std::string> frmSpace::SpaceTabsInOrder() {
    std::vector<std::string> sets;
    // The position in the list equals the tab number, so General is judged first and partitions
    // last.
    for (int tab = 0; tab <= 6; ++tab) sets.push_back(SpaceTabRules(tab));
    return sets;
}

// A load above zero needs a schedule, and that schedule must be of type 0. Without a load the
// schedule does not matter, and a red mark from an earlier check is removed.
bool frmSpace::ScheduleRule(float load, ComboBox& combo, bool reload) {
    if (load <= 0) {
        combo.SetBackColor(vbWhite);
        return true;
    }
    const int i = combo.ListIndex();
    // Having nothing selected counts as schedule 0. A load of 1.5 with a list index of -1 gives
    // sched 0, so the list turns red and the rule fails.
    const long sched = i >= 0 ? combo.ItemData(i) : 0;
    if (sched <= 0) {
        combo.SetBackColor(vbRed);
        return false;
    }
    // Here a schedule is chosen but has the wrong type, so the status text explains a mark that
    // would otherwise look like a missing choice.
    if (app::GetScheduleType(s_.input, static_cast<std::int16_t>(sched), {}, reload) != 0) {
        combo.SetBackColor(vbRed);
        Status("Fractional Schedule required");
        return false;
    }
    return true;
}

// Goes through the rows in order and skips those without an exposure. Within a row the checks
// carry on after a failure so that all its faults are marked together; the method then stops at
// that row, and later rows are not looked at until it passes.
bool frmSpace::ValidateWallRows() {
    for (int r = 1; r <= 8; ++r) {
        const auto& row = m_SpaceStruct->WallExposure(r);
        if (row.Exposure() <= 0) continue;
        // The row's boxes as they stand: a value the row refused to take (a negative area,
        // letters) is only on screen, and the rules below read the row.
        bool ok = RowBoxesPass(
            {&(*txtGrossArea)[r], &(*txtWindowQty1)[r], &(*txtWindowQty2)[r], &(*txtDoorQty)[r]});
        // The box's own range starts at 1.1 ft2; the row rule takes 0.1 m2.
        if (row.GrossArea() <= 1.076f) {
            ok = false;
            (*txtGrossArea)[r].SetBackColor(vbRed);
        }
        if (row.WallType() <= 0) {
            ok = false;
            cmbWallType->SetBackColor(vbRed);
        }
        for (int c = 1; c <= 2; ++c) {
            TextBox& qty = c == 1 ? (*txtWindowQty1)[r] : (*txtWindowQty2)[r];
            if (row.WindowQuantity(c) < 0) {
                ok = false;
                qty.SetBackColor(vbRed);
            }
            // A window type is required only when windows are counted: quantity 0 with no type
            // passes, quantity 2 with no type marks the list of that column.
            if (row.WindowType(c) <= 0 && row.WindowQuantity(c) != 0) {
                ok = false;
                (c == 1 ? cmbWindowType1 : cmbWindowType2)->SetBackColor(vbRed);
            }
            // A shade needs a window type even when the quantity is 0. Shade 3 with window type 0
            // and quantity 0 passes the test above and fails here.
            if (row.ShadeType(c) > 0 && row.WindowType(c) == 0) {
                ok = false;
                (c == 1 ? cmbShadeType1 : cmbShadeType2)->SetBackColor(vbRed);
            }
        }
        if (row.DoorQuantity() < 0) {
            ok = false;
            (*txtDoorQty)[r].SetBackColor(vbRed);
        }
        if (row.DoorType() == 0 && row.DoorQuantity() > 0) {
            ok = false;
            cmbDoorType->SetBackColor(vbRed);
        }
        // The areas are compared only if the row has passed so far. The sum relies on valid types
        // and quantities, and a row already marked red needs no message box on top.
        if (ok && !ValidateWallAreas(r)) {
            s_.host.MsgBox("Total area of windows and doors on exposure " +
                               m_szExposureName[static_cast<size_t>(row.Exposure())] + " (row " +
                               std::to_string(r) + ")" + "\r\n" +
                               "exceeds the total area of that wall.",
                           vbOKOnly);
            (*txtGrossArea)[r].SetBackColor(vbRed);
            ok = false;
        }
        if (!ok) {
            // The type lists are shared by the eight rows, so a red mark on one of them means
            // something only while the failing row is the current one.
            ShowWallRow(r);
            return false;
        }
    }
    return true;
}

// Works like ValidateWallRows for the four roof rows. The area merely has to be above zero, and
// skylights take the place of windows, shades and doors.
bool frmSpace::ValidateRoofRows() {
    for (int r = 1; r <= 4; ++r) {
        const auto& row = m_SpaceStruct->RoofExposure(r);
        if (row.Exposure() <= 0) continue;
        bool ok = RowBoxesPass({&(*txtRoofArea)[r], &(*txtSlope)[r], &(*txtSkylightQty)[r]});
        if (row.GrossArea() <= 0) {
            ok = false;
            (*txtRoofArea)[r].SetBackColor(vbRed);
        }
        if (row.RoofType() <= 0) {
            ok = false;
            cmbRoofType->SetBackColor(vbRed);
        }
        if (row.SkylightQuantity() < 0) {
            ok = false;
            (*txtSkylightQty)[r].SetBackColor(vbRed);
        }
        if (row.SkylightType() <= 0 && row.SkylightQuantity() != 0) {
            ok = false;
            cmbSkylightType->SetBackColor(vbRed);
        }
        if (ok && !ValidateRoofAreas(r)) {
            const int e = row.Exposure();
            // An exposure that IsExposureCode does not accept uses name 0, so it is never used as
            // an index into m_szExposureName.
            s_.host.MsgBox("Total area of skylights on exposure " +
                               m_szExposureName[static_cast<size_t>(IsExposureCode(e) ? e : 0)] +
                               " (row " + std::to_string(r) + ")" + "\r\n" +
                               "exceeds total area of roof.",
                           vbOKOnly);
            (*txtRoofArea)[r].SetBackColor(vbRed);
            ok = false;
        }
        if (!ok) {
            ShowRoofRow(r);
            return false;
        }
    }
    return true;
}

// Area of one window of the project (ft2); a window that no longer loads adds nothing.
double frmSpace::WindowArea(std::int16_t window) const {
    double area = 0;
    try {
        auto obj = qzt::MakeDataObject(s_, 11);
        auto& w = dynamic_cast<items::WindowData&>(*obj);
        // The conversion comes before the multiplication, so the area is calculated in double. If
        // Load returns false, the area stays 0.
        if (w.Load(window)) area = static_cast<double>(w.Width()) * w.Height();
        qzt::CloseObjectDatabase(*obj);
    } catch (const RuntimeError&) {
    }
    return area;
}

// Follows the same course as WindowArea but takes the door's own gross area instead of width times
// height. A door that does not load, or raises a RuntimeError before its area is read, counts as
// 0.
double frmSpace::DoorArea(std::int16_t door) const {
    double area = 0;
    try {
        auto obj = qzt::MakeDataObject(s_, 12);
        auto& d = dynamic_cast<items::DoorData&>(*obj);
        if (d.Load(door)) area = d.GrossArea();
        qzt::CloseObjectDatabase(*obj);
    } catch (const RuntimeError&) {
    }
    return area;
}

bool frmSpace::ValidateWallAreas(int row) {
    const auto& w = m_SpaceStruct->WallExposure(row);
    double sum = 0;
    for (int c = 1; c <= 2; ++c)
        if (w.WindowType(c) > 0) sum += WindowArea(w.WindowType(c)) * w.WindowQuantity(c);
    // A type of 0 or less is not looked up and adds nothing to the sum.
    if (w.DoorType() > 0) sum += w.DoorQuantity() * DoorArea(w.DoorType());
    // Windows and doors may exceed the wall by less than 0.01 ft2.
    return w.GrossArea() - sum > -0.01;
}

// Skylights are window items, so WindowArea supplies their size. On a roof of 200, 16 skylights of
// 12 take up 192 and pass; 17 take up 204 and fail. The tolerance is the same as for walls.
bool frmSpace::ValidateRoofAreas(int row) {
    const auto& r = m_SpaceStruct->RoofExposure(row);
    double sky = 0;
    if (r.SkylightType() > 0) sky = WindowArea(r.SkylightType()) * r.SkylightQuantity();
    return r.GrossArea() - sky > -0.01;
}

}  // namespace m44::editors
