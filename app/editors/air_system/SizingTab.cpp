// The Sizing Data tab of the air-system editor: the system sizing panel (design supply
// temperatures and airflows by sizing mode and system type, hydronic delta-T, safety
// factors), the zone sizing grid with its cell locks, arrow keys and the sum of the zone
// airflows, and the tab's checks on OK.
#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;

namespace {
// Number of zone rows on screen. Further zones are reached by scrolling, so a row number alone
// never identifies a zone.
constexpr int kRows = 7;
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
// Unit codes by grid column: supply airflow, heating unit, reheat coil, terminal fan. The limits,
// the control names, the setters and the loaded values use the same column order and must change
// together.
constexpr int kGridUnits[4] = {13, 27, 27, 13};
constexpr items::EditorLimitId kGridLimits[4] = {
    items::EditorLimitId::ZoneSizingSupplyAirflow,
    items::EditorLimitId::ZoneSizingHeatingUnitCapacity,
    items::EditorLimitId::ZoneSizingReheatCoilCapacity,
    items::EditorLimitId::ZoneSizingTerminalFanAirflow};

}  // namespace

// Swaps the upper limit in a tag of the form "low,high/format" and keeps the rest. For "0,100/0"
// and 250 the format "0" yields "250", and the result is "0,250/0". A blank tag gives an empty
// string. Without a comma the new number stands alone before the slash.
std::string ReplaceRangeMax(const std::string& tag, double newMax) {
    if (Trim(tag).empty()) return {};
    const auto slash = tag.find('/');
    const auto comma = tag.find(',');
    const std::string format = slash == std::string::npos ? std::string() : tag.substr(slash + 1);
    std::string number = Format(newMax, format);
    // Thousands separators are not part of a tag's number.
    std::erase(number, ' ');
    // A decimal comma becomes a point, because inside a tag the comma separates the lower limit
    // from the upper one.
    if (auto c = number.find(','); c != std::string::npos) number[c] = '.';
    return tag.substr(0, comma == std::string::npos ? 0 : comma + 1) + number + "/" + format;
}

// Rows count from 0 and zones from 1: row 2 with the scroll bar at 3 is zone 6. The result can lie
// beyond the last zone, so callers compare it with the number of zones.
int ZoneTabs::ZoneOfSizingRow(int row) const { return row + scrZoneSizing->Value() + 1; }

// Locking also disables and empties the box, but the stored value stays as it is. Unlocking does
// not bring the text back, so the caller has to show the value afterwards. The loading methods use
// the locked state to tell which boxes must stay blank.
void ZoneTabs::SetTextLocked(TextBox& box, bool locked) {
    // Events stay off until the method returns, so that emptying the box is not handled as an
    // entry by the user.
    app::EventsSuppressed quiet(s_.input);
    Try([&] { box.Locked(locked); });
    Try([&] { f_.SetControlEnabled(box, !locked); });
    if (locked) Try([&] { box.Text(""); });
}

void ZoneTabs::DeclareSizing() {
    Control& page = (*f_.Frame1)[3];
    f_.Add<Label>("lblSizingDataIs", 120, 1200, 1450, 255).In(page).Caption("&Sizing Data is");
    optSizingMethod = &f_.AddArray<OptionButton>("optSizingMethod");
    optSizingMethod->Add(1, 120, 1500, 1900, 255).In(page).Caption("Computer - Generated");
    optSizingMethod->Add(2, 120, 1800, 1900, 255).In(page).Caption("User - Defined");

    Control& sys = (*f_.Frame2)[19];
    int top = 300;
    // Each row: caption, box and its unit, a label of the unit-label arrays (filled in the
    // unit system in force) or a fixed text.
    auto row = [&](const char* name, const char* caption, const char* tag, const char* unit,
                   int unitIndex) -> TextBox& {
        // SetSizingAvailOptions looks up two of these captions by name, as "lbl_" plus the name of
        // the box, so the naming pattern has to stay.
        f_.Add<Label>(std::string("lbl_") + name, 120, top + 30, 2900, 255)
            .In(sys)
            .Caption(caption);
        TextBox& b = f_.Add<TextBox>(name, 3100, top, 1000, 285).In(sys);
        b.Tag(tag);
        // An index of 0 or more puts the unit label into a shared control array, created by the
        // first row that needs it: the three airflow rows take lblCFM 1, 2 and 3. With -1 the unit
        // is printed as it stands, such as "%".
        if (unitIndex >= 0) {
            auto* arr = dynamic_cast<ControlArray<Label>*>(f_.FindArray(unit));
            if (!arr) arr = &f_.AddArray<Label>(unit);
            arr->Add(unitIndex, 4160, top + 30, 700, 255).In(sys);
        } else {
            f_.Add<Label>(std::string("lblUnit_") + name, 4160, top + 30, 700, 255)
                .In(sys)
                .Caption(unit);
        }
        // The lambda moves the shared top position down after each row, so the order of the calls
        // below is the order on screen: the first row is at 300, the second at 650.
        top += 350;
        return b;
    };
    txtSizingCoolTemp =
        &row("txtSizingCoolTemp", "&Cooling Supply Temperature",
             items::EditorTag(items::EditorLimitId::SizingCoolingSupplyTemperature).c_str(),
             "lblDegF", 19);
    txtSizingSupplyAirflow =
        &row("txtSizingSupplyAirflow", "Supply &Airflow Rate",
             items::EditorTag(items::EditorLimitId::SizingSupplyAirflow).c_str(), "lblCFM", 1);
    txtSizingVentAirflow =
        &row("txtSizingVentAirflow", "&Ventilation Airflow Rate",
             items::EditorTag(items::EditorLimitId::SizingVentilationAirflow).c_str(), "lblCFM", 2);
    txtSizingHeatTemp =
        &row("txtSizingHeatTemp", "&Heating Supply Temperature",
             items::EditorTag(items::EditorLimitId::SizingHeatingSupplyTemperature).c_str(),
             "lblDegF", 20);
    txtSizingHDAirflow =
        &row("txtSizingHDAirflow", "Hot &Deck Supply Airflow Rate",
             items::EditorTag(items::EditorLimitId::SizingHotDeckAirflow).c_str(), "lblCFM", 3);
    txtChilledWaterDeltaT = &row(
        "txtChilledWaterDeltaT", "C&hilled Water Delta-T",
        items::EditorTag(items::EditorLimitId::SizingChilledWaterDeltaT).c_str(), "lblDegR", 2);
    txtHotWaterDeltaT =
        &row("txtHotWaterDeltaT", "H&ot Water Delta-T",
             items::EditorTag(items::EditorLimitId::SizingHotWaterDeltaT).c_str(), "lblDegR", 5);
    txtSizingSafetyCoolSens =
        &row("txtSizingSafetyCoolSens", "Cooling Sensi&ble",
             items::EditorTag(items::EditorLimitId::SafetyCoolingSensible).c_str(), "%", -1);
    txtSizingSafetyCoolLat =
        &row("txtSizingSafetyCoolLat", "Cooling &Latent",
             items::EditorTag(items::EditorLimitId::SafetyCoolingLatent).c_str(), "%", -1);
    txtSizingSafetyHeat =
        &row("txtSizingSafetyHeat", "Hea&ting",
             items::EditorTag(items::EditorLimitId::SafetyHeating).c_str(), "%", -1);

    Control& grid = (*f_.Frame2)[20];
    f_.Add<Label>("lblZoneAirflowMethod", 120, 300, 2300, 255)
        .In(grid)
        .Caption("&Zone Airflow Sizing Method");
    cmbZoneAirflowSizingMethod =
        &f_.Add<ComboBox>("cmbZoneAirflowSizingMethod", 2500, 270, 2600, 315, vbComboDropDownList);
    cmbZoneAirflowSizingMethod->In(grid);
    f_.Add<Label>("lblSpaceAirflowMethod", 120, 660, 2300, 255)
        .In(grid)
        .Caption("S&pace Airflow Sizing Method");
    cmbSpaceAirflowSizingMethod =
        &f_.Add<ComboBox>("cmbSpaceAirflowSizingMethod", 2500, 630, 2600, 315, vbComboDropDownList);
    cmbSpaceAirflowSizingMethod->In(grid);
    // Five left edges: the zone name, then the four value columns. The value columns are therefore
    // placed at lefts[c + 1].
    const int lefts[5] = {120, 1340, 2230, 3120, 4010};
    const char* heads[4] = {"Zone", "Supply Airflow", "Zone Htg Unit", "Reheat Coil"};
    for (int c = 0; c < 4; ++c)
        f_.Add<Label>("lblGridHead" + std::to_string(c), lefts[c], 1000, c == 0 ? 1180 : 860, 390)
            .In(grid)
            .Caption(heads[c]);
    // The fourth heading is kept in a member because SetZoneSizingOptions changes its caption with
    // the equipment class.
    lblFourthColumn = &f_.Add<Label>("lblGridHead4", lefts[4], 1000, 860, 390).In(grid);
    lblFourthColumn->Caption("FPMBX Fan");
    pnlZone = &f_.AddArray<Label>("pnlZone");
    const char* names[4] = {"txtSizingSupplyAir", "txtSizingZoneHtg", "txtSizingReheatCoil",
                            "txtTermCFM"};
    for (int c = 0; c < 4; ++c)
        gridColumns[static_cast<size_t>(c)] = &f_.AddArray<TextBox>(names[c]);
    for (int r = 0; r < kRows; ++r) {
        const int y = 1400 + r * 288;
        pnlZone->Add(r, lefts[0], y + 15, 1180, 255).In(grid);
        for (int c = 0; c < 4; ++c)
            (*gridColumns[static_cast<size_t>(c)])
                .Add(r, lefts[c + 1], y, 860, 285)
                .In(grid)
                .Tag(items::EditorTag(kGridLimits[c]));
    }
    scrZoneSizing = &f_.Add<ScrollBar>("scrZoneSizing", 4900, 1400, 255, kRows * 288, true);
    scrZoneSizing->In(grid);
    // The range stays at 0 until SetZoneSizingOptions knows the number of zones. A page step of 6
    // keeps one of the seven rows in view.
    scrZoneSizing->Min(0).Max(0).LargeChange(6).SmallChange(1);
}

void ZoneTabs::WireSizing() {
    // The button index is also the stored number of the sizing mode, which SizingMethodClick
    // converts directly.
    for (int i = 1; i <= 2; ++i)
        (*optSizingMethod)[i].OnClick.Connect([this, i] { Try([&] { SizingMethodClick(i); }); });
    using Set = void (*)(AirSystemData&, float);
    auto bind = [&](TextBox* box, int unit, Set set, bool percent, TextBox* related = nullptr,
                    int code = 0) {
        NumericField fd = FixedUnitField(box, unit, percent, related, code);
        fd.store = [this, set](double v) { set(Sys(), static_cast<float>(v)); };
        systemSizingFields_.push_back(fd);
    };
    // Room for all ten fields is taken at once, so adding one does not move those already in the
    // vector.
    systemSizingFields_.reserve(10);
    // The order of these calls matters. SystemSizingPasses takes the first five fields as those
    // that depend on the sizing mode and checks the rest, from chilled water delta-T on, in every
    // mode.
    bind(
        txtSizingCoolTemp, 38,
        [](AirSystemData& a, float v) { a.SizingData().SetCoolingSupplyTemp(v); }, false);
    bind(
        txtSizingSupplyAirflow, 13,
        [](AirSystemData& a, float v) { a.SizingData().SetSupplyAirflow(v); }, false);
    bind(
        txtSizingVentAirflow, 13,
        [](AirSystemData& a, float v) { a.SizingData().SetVentilationAirflow(v); }, false,
        txtSizingSupplyAirflow, 6);
    bind(
        txtSizingHeatTemp, 38,
        [](AirSystemData& a, float v) { a.SizingData().SetHeatingSupplyTemp(v); }, false);
    bind(
        txtSizingHDAirflow, 13,
        [](AirSystemData& a, float v) { a.SizingData().SetHotDeckAirflow(v); }, false);
    bind(
        txtChilledWaterDeltaT, 40,
        [](AirSystemData& a, float v) { a.SizingData().SetChilledWaterDeltaT(v); }, false);
    bind(
        txtHotWaterDeltaT, 40,
        [](AirSystemData& a, float v) { a.SizingData().SetHotWaterDeltaT(v); }, false);
    // The safety factors are typed as percentages but stored as fractions, hence the percent flag;
    // LoadSizingTab multiplies by 100 for display.
    bind(
        txtSizingSafetyCoolSens, 0,
        [](AirSystemData& a, float v) { a.SafetyFactors().SetCoolingSensiblePercent(v); }, true);
    bind(
        txtSizingSafetyCoolLat, 0,
        [](AirSystemData& a, float v) { a.SafetyFactors().SetCoolingLatentPercent(v); }, true);
    bind(
        txtSizingSafetyHeat, 0,
        [](AirSystemData& a, float v) { a.SafetyFactors().SetHeatingPercent(v); }, true);
    for (const NumericField& fd : systemSizingFields_) BindNumericField(s_.input, fd);

    using Cell = void (*)(items::ZoneSizingData&, float);
    const Cell cells[4] = {
        [](items::ZoneSizingData& z, float v) { z.SetSupplyAirflow(v); },
        [](items::ZoneSizingData& z, float v) { z.SetHeatingUnitCapacity(v); },
        [](items::ZoneSizingData& z, float v) { z.SetReheatCoilCapacity(v); },
        [](items::ZoneSizingData& z, float v) { z.SetTerminalFanAirflow(v); },
    };
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < kRows; ++r) {
            TextBox& box = (*gridColumns[static_cast<size_t>(c)])[r];
            NumericField& fd = gridFields_[static_cast<size_t>(c)][static_cast<size_t>(r)];
            fd.box = &box;
            const int unit = kGridUnits[c];
            fd.unitCode = [unit] { return unit; };
            const Cell set = cells[c];
            // The zone is worked out when the value is stored, not when the field is bound. After
            // scrolling by 3 the first row writes to zone 4.
            fd.store = [this, set, r](double v) {
                set(Sys().ZoneSizing(ZoneOfSizingRow(r)), static_cast<float>(v));
            };
            fd.afterLeave = [this, c, r] { GridLeave(c, r); };
            BindNumericField(s_.input, fd);
            // The key code is passed by reference so that GridKeyDown can set it to 0 once it has
            // used the key.
            box.OnKeyDown.Connect(
                [this, c, r](int& key, int) { Try([&] { GridKeyDown(c, r, key); }); });
        }
    // After a scroll the boxes stand for other zones. The locks are set first because loading
    // skips locked cells, and a cell that has just been unlocked is still blank. Last, the text of
    // the focused box is selected again, as if it had just been entered.
    scrZoneSizing->OnChange.Connect([this] {
        Try([&] { SetZoneSizingOptions(); });
        Try([&] { LoadZoneSizingGrid(); });
        Try([&] {
            if (auto* t = dynamic_cast<TextBox*>(f_.ActiveControl())) t->SelectAll();
        });
    });
    cmbZoneAirflowSizingMethod->OnClick.Connect([this] { Try([&] { ZoneMethodClick(); }); });
}

void ZoneTabs::LoadSizingTab() {
    AirSystemData& a = Sys();
    Try([&] { SetSizingAvailOptions(); });
    Try([&] {
        app::ShowValue(s_.input, *txtChilledWaterDeltaT, a.SizingData().ChilledWaterDeltaT(), 40);
    });
    Try([&] { app::ShowValue(s_.input, *txtHotWaterDeltaT, a.SizingData().HotWaterDeltaT(), 40); });
    // Stored as a fraction: 0.15 is shown as 15.
    Try([&] {
        app::ShowValue(s_.input, *txtSizingSafetyCoolSens,
                       a.SafetyFactors().CoolingSensiblePercent() * 100.0f, 0);
    });
    Try([&] {
        app::ShowValue(s_.input, *txtSizingSafetyCoolLat,
                       a.SafetyFactors().CoolingLatentPercent() * 100.0f, 0);
    });
    Try([&] {
        app::ShowValue(s_.input, *txtSizingSafetyHeat, a.SafetyFactors().HeatingPercent() * 100.0f,
                       0);
    });
    // The locks come before the values here too, since LoadZoneSizingGrid fills only unlocked
    // cells.
    Try([&] { SetZoneSizingOptions(); });
    Try([&] { LoadZoneSizingGrid(); });
    Try([&] {
        cmbZoneAirflowSizingMethod->Clear();
        cmbZoneAirflowSizingMethod->AddItem("Peak zone sensible load");
        cmbZoneAirflowSizingMethod->SetItemData(cmbZoneAirflowSizingMethod->NewIndex(), 1);
        cmbZoneAirflowSizingMethod->AddItem("Sum of space airflow rates");
        cmbZoneAirflowSizingMethod->SetItemData(cmbZoneAirflowSizingMethod->NewIndex(), 2);
    });
    // One stored method drives two combos. The sum of space peaks selects 2 for the zones and 3
    // for the spaces; another known method selects 1 for the zones and its own number for the
    // spaces. The zone combo goes first because ZoneMethodClick builds the space list from it. An
    // unknown method selects nothing.
    Try([&] {
        const AirflowSizingMethod method = a.SizingData().AirflowSizingMethod();
        if (!IsKnownKind(method)) return;
        const bool sum = method == AirflowSizingMethod::SumOfSpacePeaks;
        app::SelectComboByItemData(s_.input, *cmbZoneAirflowSizingMethod, sum ? 2 : 1, true);
        app::SelectComboByItemData(s_.input, *cmbSpaceAirflowSizingMethod,
                                   sum ? 3 : ToStored(method), true);
    });
}

void ZoneTabs::SetSizingAvailOptions() {
    // With events off, setting the option button below does not start SizingMethodClick, which
    // would call this method again.
    app::EventsSuppressed quiet(s_.input);
    AirSystemData& a = Sys();
    const SizingDataMode mode = a.SizingData().SizingDataMode();
    Try([&] { (*optSizingMethod)[static_cast<int>(ToStored(mode))].Value(true); });
    // This order, both temperatures first, gives the index handed to UserSizingBoxOf. It differs
    // from the order of systemSizingFields_, so an index from one must not be used in the other.
    TextBox* five[5] = {txtSizingCoolTemp, txtSizingHeatTemp, txtSizingSupplyAirflow,
                        txtSizingVentAirflow, txtSizingHDAirflow};
    // Before a sizing run there are no calculated results, so the boxes are locked and blank.
    // Afterwards they are only disabled, which leaves their text readable.
    if (mode == SizingDataMode::Calculated) {
        for (TextBox* b : five) {
            if (!a.General().IsSized())
                SetTextLocked(*b, true);
            else
                f_.SetControlEnabled(*b, false);
        }
    } else {
        const SystemType type =
            KindFromStored<SystemType>(f_.GetSelectedItemData(*f_.cmbSystemType));
        // The rule the run check holds the user's sizing by.
        for (int i = 0; i < 5; ++i) {
            const UserSizingBox x = items::UserSizingBoxOf(a, type, i);
            // SetTextLocked enables each box it unlocks, so a box that is only shown has to be
            // disabled after it, not before.
            SetTextLocked(*five[i], x == UserSizingBox::Locked);
            if (x == UserSizingBox::Shown) f_.SetControlEnabled(*five[i], false);
        }
        // This comes after the locks because it fills just the boxes left unlocked.
        DefaultSystemSizing();
    }
    const SystemType type = a.General().SystemType();
    // Systems with separate hot and cold decks name the two supply temperatures after the decks;
    // the boxes and stored values are the same.
    const bool decks = type == SystemType::TwoDeckMultizone ||
                       type == SystemType::ThreeDeckMultizone || type == SystemType::DualDuctCAV ||
                       type == SystemType::OneFanDualDuctVAV ||
                       type == SystemType::TwoFanDualDuctVAV;
    Try([&] {
        f_.Find("lbl_txtSizingCoolTemp")
            ->SetCaption(decks ? "&Cold Deck Supply Temperature" : "&Cooling Supply Temperature");
        f_.Find("lbl_txtSizingHeatTemp")
            ->SetCaption(decks ? "&Hot Deck Supply Temperature" : "&Heating Supply Temperature");
    });
}

// Shows the five values and replaces a missing supply temperature in the data itself, not just on
// screen. Locked boxes are skipped and stay blank.
void ZoneTabs::DefaultSystemSizing() {
    AirSystemData& a = Sys();
    auto& sz = a.SizingData();
    const bool user = sz.SizingDataMode() == SizingDataMode::UserModified;
    if (!txtSizingCoolTemp->Locked()) {
        // Zero means not yet set. A coil specified by supply temperature lends its design value,
        // so a coil at 52 gives 52; with another specification, user sizing starts from 55.
        if (sz.CoolingSupplyTemp() == 0.0f) {
            if (a.CoolingCoil().DesignValueSpec() == CoilDesignValueSpec::SupplyTemperature)
                sz.SetCoolingSupplyTemp(a.CoolingCoil().DesignValue());
            else if (user)
                sz.SetCoolingSupplyTemp(55.0f);
        }
        app::ShowValue(s_.input, *txtSizingCoolTemp, sz.CoolingSupplyTemp(), 38);
    }
    if (!txtSizingSupplyAirflow->Locked())
        app::ShowValue(s_.input, *txtSizingSupplyAirflow, sz.SupplyAirflow(), 13);
    if (!txtSizingVentAirflow->Locked())
        app::ShowValue(s_.input, *txtSizingVentAirflow, sz.VentilationAirflow(), 13);
    if (!txtSizingHeatTemp->Locked()) {
        // Same rule as for cooling, with the heating coil's design value first and 110 as the
        // user's starting value.
        if (sz.HeatingSupplyTemp() == 0.0f) {
            if (a.HeatingCoil().DesignValueSpec() == CoilDesignValueSpec::SupplyTemperature)
                sz.SetHeatingSupplyTemp(a.HeatingCoil().DesignValue());
            else if (user)
                sz.SetHeatingSupplyTemp(110.0f);
        }
        app::ShowValue(s_.input, *txtSizingHeatTemp, sz.HeatingSupplyTemp(), 38);
    }
    if (!txtSizingHDAirflow->Locked())
        app::ShowValue(s_.input, *txtSizingHDAirflow, sz.HotDeckAirflow(), 13);
}

void ZoneTabs::SizingMethodClick(int index) {
    // Clicks caused by the program setting the button are ignored; only the user's own choice may
    // change the mode.
    if (!s_.input.g_bEventsEnabled) return;
    Sys().SizingData().SetSizingDataMode(KindFromStored<SizingDataMode>(index));
    SetSizingAvailOptions();
    SetZoneSizingOptions();
    // Cells that were locked and blank may now be open for typing, so their stored values have to
    // be shown again.
    if (index == 2) LoadZoneSizingGrid();
}

void ZoneTabs::SetZoneSizingOptions() {
    AirSystemData& a = Sys();
    const auto& g = a.General();
    lblFourthColumn->Caption(g.EquipmentClass() == EquipmentClass::TerminalUnits ? "Ventilation"
                                                                                 : "FPMBX Fan");
    const bool fixed = g.SystemType() == SystemType::TemperingVentilation ||
                       g.SystemType() == SystemType::ConvectiveCoolingHeating;
    f_.SetControlEnabled(*cmbZoneAirflowSizingMethod, !fixed);
    f_.SetControlEnabled(*cmbSpaceAirflowSizingMethod, !fixed);
    // The last scroll position puts the last zone in the bottom row: 10 zones give a maximum of 3,
    // which shows zones 4 to 10.
    if (g.NumberOfZones() > kRows) scrZoneSizing->Max(g.NumberOfZones() - kRows);
    if (a.SizingData().SizingDataMode() == SizingDataMode::UserModified) {
        LockZoneSizingCells();
        return;
    }
    for (int r = 0; r < kRows; ++r) {
        if (ZoneOfSizingRow(r) > g.NumberOfZones()) {
            for (auto* col : gridColumns) SetTextLocked((*col)[r], true);
            continue;
        }
        // One call covers the whole grid, so it runs for the first row only. It has to come before
        // the cells are disabled, because unlocking enables them again.
        if (r == 0) LockZoneSizingCells();
        // Calculated values can be read but not typed over: the cells are disabled without being
        // locked, so loading still fills them.
        for (auto* col : gridColumns) f_.SetControlEnabled((*col)[r], false);
    }
}

void ZoneTabs::LockZoneSizingCells() {
    app::EventsSuppressed quiet(s_.input);
    AirSystemData& a = Sys();
    const auto& g = a.General();
    for (int r = 0; r < kRows; ++r) {
        const int z = ZoneOfSizingRow(r);
        // A whole row is blanked when there are no results yet in calculated mode, or when the row
        // lies past the last zone. Otherwise each cell is decided on its own.
        if ((!g.IsSized() && a.SizingData().SizingDataMode() == SizingDataMode::Calculated) ||
            z > g.NumberOfZones()) {
            for (auto* col : gridColumns) SetTextLocked((*col)[r], true);
            continue;
        }
        // The cells the run check holds the user's sizing by.
        for (int c = 0; c < 4; ++c)
            SetTextLocked((*gridColumns[static_cast<size_t>(c)])[r],
                          !items::ZoneSizingCellTyped(a, z, c));
    }
}

void ZoneTabs::LoadZoneSizingGrid() {
    AirSystemData& a = Sys();
    for (int r = 0; r < kRows; ++r) {
        const int z = ZoneOfSizingRow(r);
        // A row past the last zone loses only its name here; its cells were emptied when they were
        // locked.
        if (z < 1 || z > a.General().NumberOfZones()) {
            Try([&] { (*pnlZone)[r].Caption(""); });
            continue;
        }
        const auto& zs = a.ZoneSizing(z);
        Try([&] { (*pnlZone)[r].Caption(a.Zone(z).Name()); });
        const float values[4] = {zs.SupplyAirflow(), zs.HeatingUnitCapacity(),
                                 zs.ReheatCoilCapacity(), zs.TerminalFanAirflow()};
        for (int c = 0; c < 4; ++c) {
            TextBox& cell = (*gridColumns[static_cast<size_t>(c)])[r];
            if (cell.Locked()) continue;
            // The supply airflow of the zone is the upper limit for its terminal fan. The tag
            // belongs to the box and not to the zone, so it is rewritten whenever the row shows
            // another zone.
            if (c == 3) Try([&] { cell.Tag(ReplaceRangeMax(cell.Tag(), zs.SupplyAirflow())); });
            Try([&] { app::ShowValue(s_.input, cell, values[c], kGridUnits[c]); });
        }
    }
}

// Sets the system supply airflow so that the zones still get their sum after duct leakage: 950 for
// the zones with 5 % leakage leaves 0.95, and 950 / 0.95 is 1000. Here the leakage is stored as a
// percentage, unlike the safety factors.
void ZoneTabs::SumZoneAirflows() {
    AirSystemData& a = Sys();
    double sum = 0;
    for (int z = 1; z <= a.General().NumberOfZones(); ++z) sum += a.ZoneSizing(z).SupplyAirflow();
    const double kept = 1.0 - a.SupplyDuct().LeakagePercent() / 100.0;
    // The leakage field stops well below 100 %, but a whole loss would leave nothing to size.
    if (kept > 0.0) a.SizingData().SetSupplyAirflow(static_cast<float>(sum / kept));
    // Ventilation takes over the supply airflow for this system type, so it must be set after the
    // new supply value.
    if (a.General().SystemType() == SystemType::FourPipeInduction)
        a.SizingData().SetVentilationAirflow(a.SizingData().SupplyAirflow());
}

void ZoneTabs::GridLeave(int column, int row) {
    TextBox& cell = (*gridColumns[static_cast<size_t>(column)])[row];
    // Locking a locked cell again empties it, so text that reached it does not stay behind.
    if (cell.Locked()) SetTextLocked(cell, true);
    // Only the supply airflow in column 0 affects other values: the system total for
    // constant-airflow types and the fan limit in the same row.
    if (column != 0) return;
    const SystemType type = Sys().General().SystemType();
    if (HasConstantZoneAirflow(type)) SumZoneAirflows();
    Try([&] {
        TextBox& fan = (*gridColumns[3])[row];
        fan.Tag(ReplaceRangeMax(fan.Tag(), Sys().ZoneSizing(ZoneOfSizingRow(row)).SupplyAirflow()));
    });
}

void ZoneTabs::GridKeyDown(int column, int row, int& keyCode) {
    auto cell = [&](int c, int r) -> TextBox& { return (*gridColumns[static_cast<size_t>(c)])[r]; };
    // After a scroll the focus is still in the same box, which now shows another zone, so the
    // valid range and the selection are renewed by hand.
    auto refocus = [&] {
        TextBox& b = cell(column, row);
        app::ShowValidRange(s_.input, b, kGridUnits[column]);
        b.SelectAll();
    };
    switch (keyCode) {
        case kKeyDown:
            // Inside the grid the focus moves one row down, or stays if that cell is disabled. In
            // the bottom row the grid scrolls instead: from position 0 to 1, the row changes from
            // zone 7 to zone 8. The key is then cleared because it has been used.
            if (row < kRows - 1) {
                if (cell(column, row + 1).Enabled()) cell(column, row + 1).SetFocus();
            } else if (scrZoneSizing->Value() < scrZoneSizing->Max()) {
                scrZoneSizing->Value(scrZoneSizing->Value() + 1);
                refocus();
                keyCode = 0;
            }
            break;
        case kKeyUp:
            // The mirror of the down key: the top row scrolls back by one zone until the position
            // is 0.
            if (row > 0) {
                if (cell(column, row - 1).Enabled()) cell(column, row - 1).SetFocus();
            } else if (scrZoneSizing->Value() > 0) {
                scrZoneSizing->Value(scrZoneSizing->Value() - 1);
                refocus();
                keyCode = 0;
            }
            break;
        case kKeyRight:
            // Sideways the search passes over disabled cells to the next enabled one; if there is
            // none, the focus stays.
            for (int c = column + 1; c < 4; ++c)
                if (cell(c, row).Enabled()) {
                    cell(c, row).SetFocus();
                    break;
                }
            break;
        case kKeyLeft:
            for (int c = column - 1; c >= 0; --c)
                if (cell(c, row).Enabled()) {
                    cell(c, row).SetFocus();
                    break;
                }
            break;
        default:
            break;
    }
}

void ZoneTabs::ZoneMethodClick() {
    // The space choice is read before the list is cleared, so that it can be selected again at the
    // end.
    const long space = f_.GetSelectedItemData(*cmbSpaceAirflowSizingMethod);
    const long zone = f_.GetSelectedItemData(*cmbZoneAirflowSizingMethod);
    if (zone == -1) return;
    auto add = [&](const std::string& text, long data) {
        cmbSpaceAirflowSizingMethod->AddItem(text);
        cmbSpaceAirflowSizingMethod->SetItemData(cmbSpaceAirflowSizingMethod->NewIndex(), data);
    };
    if (zone == 1) {
        cmbSpaceAirflowSizingMethod->Clear();
        // The unit caption object may be null; the inch-pound text is used then.
        const bool si = s_.input.g_obUnitCaption && s_.input.g_obUnitCaption->UnitType() == 1;
        add(si ? "Zone L/s/m²" : "Zone CFM/ft²", 1);
        add("Coincident space loads", 2);
        add("Individual peak space loads", 3);
    } else if (zone == 2) {
        cmbSpaceAirflowSizingMethod->Clear();
        add("Individual peak space loads", 3);
    } else {
        return;
    }
    // The old choice may be absent from the new list. With space method 1 selected, a change to
    // zone method 2 leaves only entry 3, which both lists contain and which is therefore the
    // fallback.
    if (!app::SelectComboByItemData(s_.input, *cmbSpaceAirflowSizingMethod, space, true))
        app::SelectComboByItemData(s_.input, *cmbSpaceAirflowSizingMethod, 3, true);
}

bool ZoneTabs::SystemSizingPasses() {
    bool ok = true;
    // The delta-T and safety factor fields can be typed in both modes, so they are judged first
    // and regardless of the mode. The loop does not stop at a refusal.
    for (size_t i = 5; i < systemSizingFields_.size(); ++i) {
        bool good = false;
        Try([&] { good = ValidateNumericField(s_.input, systemSizingFields_[i]); });
        ok = ok && good;
    }
    // The five temperatures and airflows are judged only if the user supplies the sizing and the
    // fields above have passed.
    if (!ok || Sys().SizingData().SizingDataMode() != SizingDataMode::UserModified) return ok;
    for (size_t i = 0; i < 5; ++i) {
        const NumericField& fd = systemSizingFields_[i];
        if (!fd.box->Enabled()) continue;
        // Starting from false makes a check that does not run to its end count as a refusal.
        bool good = false;
        Try([&] { good = ValidateNumericField(s_.input, fd); });
        ok = ok && good;
    }
    return ok;
}

bool ZoneTabs::ZoneSizingPasses() {
    AirSystemData& a = Sys();
    if (a.SizingData().SizingDataMode() != SizingDataMode::UserModified) return true;
    // The rows scroll: each zone is brought into the rows shown to be judged, and the first
    // refused one stays there.
    scrZoneSizing->Value(0);
    // The first seven zones are judged at scroll position 0, later ones in the bottom row: zone 9
    // sets the position to 2, and row 6 + 2 + 1 is 9. The scroll handler reloads locks and values,
    // so the boxes hold that zone when they are read.
    for (int z = 1; z <= a.General().NumberOfZones(); ++z) {
        int row = z - 1;
        if (z > kRows) {
            scrZoneSizing->Value(z - kRows);
            row = kRows - 1;
        }
        bool zoneOk = true;
        for (size_t c = 0; c < 4; ++c) {
            const NumericField& fd = gridFields_[c][static_cast<size_t>(row)];
            if (!fd.box->Enabled()) continue;
            bool good = false;
            Try([&] { good = ValidateNumericField(s_.input, fd); });
            zoneOk = zoneOk && good;
        }
        // All four cells of the zone have been judged by now. Returning here leaves the grid
        // scrolled to this zone.
        if (!zoneOk) return false;
    }
    return true;
}

}  // namespace m44::editors
