// The space editor's checks on OK: the range checks of each tab, the fractional-schedule
// rule, the wall and roof rows and the window, door and skylight area checks.
#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "platform/items/DoorData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

using namespace forms;

bool frmSpace::ValidateBox(TextBox& box) {
    auto it = fields_.find(&box);
    if (it == fields_.end()) return s_.input.TxtVal().ValidateFixedRange(box, 0);
    return ValidateNumericField(s_.input, it->second);
}

bool frmSpace::RowBoxesPass(std::initializer_list<TextBox*> boxes) {
    bool ok = true;
    // A disabled box (the slope of a horizontal roof) holds nothing to check.
    for (TextBox* b : boxes)
        if (b->Enabled()) ok = ValidateBox(*b) && ok;
    return ok;
}

bool frmSpace::ValidateOaRequirements() {
    bool ok = s_.input.TxtVal().ValidateFixedRange(*txtOAReq1, OaUnitCode(1));
    ok = s_.input.TxtVal().ValidateFixedRange(*txtOAReq2, OaUnitCode(2)) && ok;
    return ok;
}

bool frmSpace::ValidateSpaceTab(int tab) {
    if (tab != 0 && m_nTabLoaded[static_cast<size_t>(tab)] == 0) {
        m_bTabInvalid = false;
        return true;
    }
    bool ok = true;
    auto check = [&](TextBox& b) { ok = ValidateBox(b) && ok; };
    try {
        switch (tab) {
            case 0:
                ok = s_.input.TxtVal().ValidateFixedRangeString(*txtName, true) && ok;
                check(*txtFloorArea);
                check(*txtAvgHeight);
                check(*txtBuildingWt);
                ok = ValidateOaRequirements() && ok;
                break;
            case 1:
                ok = ValidateInternals();
                break;
            case 2:
                ok = ValidateWallRows();
                break;
            case 3:
                ok = ValidateRoofRows();
                break;
            case 4: {
                const auto& inf = m_SpaceStruct->Infiltration();
                const std::int16_t units[] = {inf.CoolingUnits(), inf.HeatingUnits(),
                                              inf.TypicalUnits()};
                for (int rate = 0; rate < 3; ++rate) {
                    const int c = units[rate];
                    if (c < 0 || c > 2) continue;
                    ok = s_.input.TxtVal().ValidateFixedRange(
                             (*txtInfil[static_cast<size_t>(rate)])[c],
                             m_nInfilUnitCode[static_cast<size_t>(c)]) &&
                         ok;
                }
                break;
            }
            case 5:
                ok = ValidateFloorTab();
                break;
            case 6:
                ok = ValidatePartitions();
                break;
            default:
                break;
        }
    } catch (const RuntimeError&) {
        // An unexpected failure counts as a failed check: nothing unchecked is saved.
        ok = false;
    }
    m_bTabInvalid = !ok;
    return ok;
}

bool frmSpace::ScheduleRule(float load, ComboBox& combo, bool reload) {
    if (load <= 0) {
        combo.SetBackColor(vbWhite);
        return true;
    }
    const int i = combo.ListIndex();
    const long sched = i >= 0 ? combo.ItemData(i) : 0;
    if (sched <= 0) {
        combo.SetBackColor(vbRed);
        return false;
    }
    if (app::GetScheduleType(s_.input, static_cast<std::int16_t>(sched), {}, reload) != 0) {
        combo.SetBackColor(vbRed);
        Status("Fractional Schedule required");
        return false;
    }
    return true;
}

bool frmSpace::ValidateInternals() {
    bool ok = true;
    for (TextBox* b :
         {txtOverheadWatt, txtBallastMult, txtTaskWatt, txtElecEqptHeatGain, txtOccupancy,
          txtSensHeat, txtLatHeat, txtMiscSensibleHeat, txtMiscLatentHeat})
        ok = ValidateBox(*b) && ok;
    const auto& l = m_SpaceStruct->Lighting();
    const auto& e = m_SpaceStruct->Equipment();
    ok = ScheduleRule(l.OverheadWattage(), *cmbOverheadSchedule, true) && ok;
    ok = ScheduleRule(l.TaskWattage(), *cmbTaskSchedule, false) && ok;
    ok = ScheduleRule(e.EquipmentWattage(), *cmbElecEqptSchedule, false) && ok;
    ok = ScheduleRule(m_SpaceStruct->People().Occupancy(), *cmbSchedule, false) && ok;
    ok = ScheduleRule(e.MiscSensible(), *cmbMiscSensibleSchedule, false) && ok;
    ok = ScheduleRule(e.MiscLatent(), *cmbMiscLatentSchedule, false) && ok;
    return ok;
}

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
            if (row.WindowType(c) <= 0 && row.WindowQuantity(c) != 0) {
                ok = false;
                (c == 1 ? cmbWindowType1 : cmbWindowType2)->SetBackColor(vbRed);
            }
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
            ShowWallRow(r);
            return false;
        }
    }
    return true;
}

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
            s_.host.MsgBox("Total area of skylights on exposure " +
                               m_szExposureName[static_cast<size_t>(e >= 0 && e <= 17 ? e : 0)] +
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
        if (w.Load(window)) area = static_cast<double>(w.Width()) * w.Height();
        qzt::CloseObjectDatabase(*obj);
    } catch (const RuntimeError&) {
    }
    return area;
}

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
    if (w.DoorType() > 0) sum += w.DoorQuantity() * DoorArea(w.DoorType());
    // Windows and doors may exceed the wall by less than 0.01 ft2.
    return w.GrossArea() - sum > -0.01;
}

bool frmSpace::ValidateRoofAreas(int row) {
    const auto& r = m_SpaceStruct->RoofExposure(row);
    double sky = 0;
    if (r.SkylightType() > 0) sky = WindowArea(r.SkylightType()) * r.SkylightQuantity();
    return r.GrossArea() - sky > -0.01;
}

bool frmSpace::ValidateFloorTab() {
    bool ok = true;
    auto check = [&](TextBox& b) { ok = ValidateBox(b) && ok; };
    switch (m_SpaceStruct->Floor().FloorType()) {
        case 2:
            check((*txtFloorFloorArea)[2]);
            check((*txtFloorFloorUValue)[2]);
            check(*txtAdjacentMax);
            check(*txtAmbientMax);
            check(*txtAdjacentMin);
            check(*txtAmbientMin);
            break;
        case 3:
            check((*txtFloorFloorArea)[3]);
            check((*txtFloorFloorUValue)[3]);
            check((*txtExposedPerimeter)[3]);
            check(*txtSlabInsulR);
            break;
        case 4:
            check((*txtFloorFloorArea)[4]);
            check((*txtExposedPerimeter)[4]);
            check((*txtFloorFloorUValue)[4]);
            check(*txtFloorDepth);
            check(*txtBasementWallU);
            check(*txtWallInsulationR);
            check(*txtWallInsulationDepth);
            break;
        default:
            break;
    }
    return ok;
}

bool frmSpace::ValidatePartitions() {
    bool ok = true;
    for (int i = 1; i <= 2; ++i)
        for (auto* arr : {txtPartitionArea, txtPartitionUValue, txtPartitionAdjMax,
                          txtPartitionAmbMax, txtPartitionAdjMin, txtPartitionAmbMin})
            ok = ValidateBox((*arr)[i]) && ok;
    return ok;
}

}  // namespace m44::editors
