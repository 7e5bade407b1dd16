// The terminal panels of the Zone Components tab: the common terminal-unit data of the
// terminal-unit systems, the 4-pipe induction terminal data and the supply terminals zone by
// zone, with their loading, finishing and checks (the zone heating units: ZoneHeatingUnits.cpp).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/core/AppState.h"
#include "app/editors/air_system/ZonePanels.h"
#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/KindLabels.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/units/FixedUnitLabels.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;
using items::ZoneData;

namespace {
using zone_panels::AddEntries;
using zone_panels::DotNumber;
using zone_panels::Entry;

// The supply terminals' names, the list's entries.
constexpr KindLabel<SupplyTerminal> kTerminalTypes[] = {
    {SupplyTerminal::Diffuser, "Diffuser"},
    {SupplyTerminal::DiffuserReheat, "Diffuser with Reheat"},
    {SupplyTerminal::VAVBox, "VAV Box"},
    {SupplyTerminal::VAVBoxReheat, "VAV box with Reheat"},
    {SupplyTerminal::SeriesFanPoweredBox, "Series FPMBX with Reheat"},
    {SupplyTerminal::ParallelFanPoweredBox, "Parallel FPMBX with Reheat"},
    {SupplyTerminal::VAVMixingBox, "VAV mixing box"},
    {SupplyTerminal::CAVMixingBox, "CAV mixing box"},
    {SupplyTerminal::CAVMixingBoxReheat, "CAV mixing box with Reheat"},
    {SupplyTerminal::Induction, "Induction terminal"},
    {SupplyTerminal::FanCoil, "Fan Coil"},
    {SupplyTerminal::VVT, "VVT"}};
// SetSupplyTerminalAvailOptions looks up the label of whatever terminal TerminalsOffered returns,
// so a SupplyTerminal member added to the enum needs a row above as well, or the build stops here.
static_assert(KeysEveryMember(kTerminalTypes));

// The numbers are the stored FanPerformance codes that LoadSupplyTerminal selects by, so the rows
// may be reordered but not renumbered. FillLists puts the same table in the supply terminals' fan
// list and in the heating units', which keeps the two lists' codes alike.
const Entry kFanSpecs[] = {{"BHP", 0}, {"Total Static", 1}, {"Motor kW", 2}};
// The number of each row becomes the list entry's item data. Handlers and loaders find a choice by
// that number, not by its position in the list.
const Entry kHeatingUnitTypes[] = {{"None", 0},
                                   {"Baseboard, OAT Control", 1},
                                   {"Fan Coil, OAT Control", 2},
                                   {"Baseboard, Room Tstat Control", 3},
                                   {"Fan Coil, Room Tstat Control", 4}};

// How the minimum airflow is given: unit code of its value, and its range tag.
int MinAirflowUnit(long spec) { return spec == 1 || spec == 3 ? 13 : spec == 2 ? 15 : 0; }
// The run checks' limit of a minimum airflow given in the units `spec` codes; none for an
// unknown code.
std::optional<std::string> MinAirflowTag(long spec) {
    // A list with no choice hands in a negative code. It is no known kind, so the result is empty
    // and MinAirflowSpecClick leaves the tag already on the box as it is.
    const auto kind = KindFromStored<MinAirflowSpec>(spec);
    if (!IsKnownKind(kind)) return std::nullopt;
    return items::EditorTag(items::MinAirflowLimit(kind));
}
}  // namespace

// ---- shared ----

long ZoneTabs::CurrentTerminalZone() const {
    // The value of scroll bar 1 is the number of the zone that the supply terminal panel shows. If
    // reading it raises a RuntimeError the result is 0, which lies outside the range 1 to
    // NumberOfZones that the loops over the zones use.
    try {
        return (*f_.scrZones)[1].Value();
    } catch (const RuntimeError&) {
        return 0;
    }
}

// The same reading for the zone heating units, whose controls use index 2 of the arrays, with the
// same 0 on failure.
long ZoneTabs::CurrentHeatingUnitZone() const {
    try {
        return (*f_.scrZones)[2].Value();
    } catch (const RuntimeError&) {
        return 0;
    }
}

// The three flags are asked of zone 1 whichever zone is shown, since zone 1 speaks for the whole
// system. Panel 0 is the zones' general data, 1 the supply terminals, and any other number the
// heating units.
bool ZoneTabs::PanelSameForAll(int panel) const {
    const ZoneData& z = Sys().Zone(1);
    return panel == 0   ? z.SameForAllZones()
           : panel == 1 ? z.TerminalSameForAllZones()
                        : z.HeatingUnitSameForAllZones();
}

// ---- layout ----

void ZoneTabs::DeclareTerminals() {
    // Common terminal-unit data.
    {
        // Rows are placed by a running top: the first stands at 240 and each step adds 318, so the
        // Cooling Coil entry is at 240 and its supply temperature at 558. A row inserted here
        // moves the ones below it along.
        Control& p = (*f_.Frame2)[15];
        int top = 240;
        const int step = 318;
        // Captions sit 30 lower than the row's top, which brings their text level with the taller
        // boxes beside them.
        auto label = [&](const std::string& name, int left, int width, const char* caption) {
            return &f_.Add<Label>(name, left, top + 30, width, 255).In(p).Caption(caption);
        };
        auto box = [&](const char* name, const char* tag) -> TextBox& {
            TextBox& b = f_.Add<TextBox>(name, 2700, top, 900, 285).In(p);
            b.Tag(tag);
            return b;
        };
        // The lblDegF array may already be on the form, so it is looked up first and created only
        // when the lookup finds none. The indexes 40, 41 and 42 used in this function must stay
        // free of other labels in that array.
        auto* degF = dynamic_cast<ControlArray<Label>*>(f_.FindArray("lblDegF"));
        if (!degF) degF = &f_.AddArray<Label>("lblDegF");
        chkCoolingCoil = &f_.Add<ChecklistEntry>("chkCoolingCoil", 120, top, 2000, 270).In(p);
        chkCoolingCoil->Caption("&Cooling Coil");
        top += step;
        label("lblTermCoolTemp", 360, 2300, "Design Supply &Temp.");
        txtTermCoolSupplyTemp =
            &box("txtTermCoolSupplyTemp",
                 items::EditorTag(items::EditorLimitId::CoolingSupplyTemperature).c_str());
        degF->Add(40, 3660, top + 30, 600, 255).In(p);
        top += step;
        label("lblTermBypass", 360, 2300, "Coil &Bypass Factor");
        txtTermCoilBypass =
            &box("txtTermCoilBypass",
                 items::EditorTag(items::EditorLimitId::CoolingCoilBypassFactor).c_str());
        top += step;
        label("lblTermCoolSourceCaption", 360, 2300, "C&ooling Source");
        lblTermCoolingSource = label("lblTermCoolingSource", 2700, 2400, "");
        top += step;
        label("lblTermCoolSched", 360, 900, "&Schedule");
        TermCoolingSched = &f_.Add<MonthPicker>("TermCoolingSched", 1300, top, 3900, 285).In(p);
        top += step + 40;
        chkHeatingCoil = &f_.Add<ChecklistEntry>("chkHeatingCoil", 120, top, 2000, 270).In(p);
        chkHeatingCoil->Caption("&Heating Coil");
        top += step;
        label("lblTermHeatTemp", 360, 2300, "Design Supply Te&mp.");
        txtTermHeatSupplyTemp =
            &box("txtTermHeatSupplyTemp",
                 items::EditorTag(items::EditorLimitId::HeatingSupplyTemperature).c_str());
        degF->Add(41, 3660, top + 30, 600, 255).In(p);
        top += step;
        label("lblTermHeatSource", 360, 2300, "H&eat Source");
        // The list stays empty here because its entries depend on the system type.
        // SetTerminalAvailOptions fills it.
        cmbTermHeatSource =
            &f_.Add<ComboBox>("cmbTermHeatSource", 2700, top, 2500, 315, vbComboDropDownList);
        cmbTermHeatSource->In(p);
        top += step;
        label("lblTermHeatSched", 360, 900, "S&chedule");
        TermHeatingSched = &f_.Add<MonthPicker>("TermHeatingSched", 1300, top, 3900, 285).In(p);
        top += step + 40;
        lblFanControl = label("lblFanControl", 120, 1300, "&Fan Control");
        // The index carries the meaning: 0 is the cycled fan and 1 the fan that stays on. The
        // click handler tests Index() == 0 and LoadTerminalPanels picks the button the same way,
        // so the two must not be swapped.
        optTermFanControl = &f_.AddArray<OptionButton>("optTermFanControl");
        optTermFanControl->Add(0, 1500, top, 1500, 255).In(p).Caption("Fan Cycled");
        optTermFanControl->Add(1, 3100, top, 1500, 255).In(p).Caption("Fan On");
        top += step;
        lblVentAir = label("lblVentAir", 120, 2500, "Ventilation Sizing Method");
        cmbTermVentSizingMethod =
            &f_.Add<ComboBox>("cmbTermVentSizingMethod", 2700, top, 2500, 315, vbComboDropDownList);
        cmbTermVentSizingMethod->In(p);
    }
    // The 4-pipe induction terminal data.
    {
        // Terminal type and cooling source are plain labels because this panel offers no choice of
        // them. What can be edited is the two schedules, the heat source and the heating coil
        // flag.
        Control& p = (*f_.Frame2)[17];
        auto label = [&](const char* name, int left, int top, int width, const char* caption) {
            f_.Add<Label>(name, left, top, width, 255).In(p).Caption(caption);
        };
        label("lblInductionOnly", 120, 300, 3000, "(4-pipe induction only)");
        label("lblInductionType", 120, 700, 2400, "&Terminal Type");
        label("lblInductionTypeName", 2700, 700, 2400, "4-Pipe Induction");
        label("lblInductionCool", 120, 1080, 2400, "Terminal &Cooling Source");
        label("lblInductionCoolName", 2700, 1080, 2400, "Chilled Water");
        label("lblInductionCoolSched", 120, 1460, 3000, "Terminal Cooling &Schedule");
        TerminalCoolSched = &f_.Add<MonthPicker>("TerminalCoolSched", 120, 1740, 5100, 330).In(p);
        label("lblInductionHeat", 120, 2250, 2400, "Terminal &Heating Source");
        cmb4TermHeatSource =
            &f_.Add<ComboBox>("cmb4TermHeatSource", 2700, 2220, 2500, 315, vbComboDropDownList);
        cmb4TermHeatSource->In(p);
        label("lblInductionHeatSched", 120, 2650, 3000, "Terminal Heating S&chedule");
        TerminalHeatSched = &f_.Add<MonthPicker>("TerminalHeatSched", 120, 2930, 5100, 330).In(p);
        // Whether the induction units heat: the zones' reheat flag, which a system saved
        // without it could not otherwise regain.
        chk4TermHeatCoil = &f_.Add<CheckBox>("chk4TermHeatCoil", 120, 3400, 5100, 255).In(p);
        chk4TermHeatCoil->Caption("Induction units have a heating coil");
    }
    // Supply terminals, zone by zone.
    {
        // The zone name list, the "all zones are the same" box and the zone label are control
        // arrays. This panel owns index 1 of each, the same number as its scroll bar and its panel
        // number in WritePanelZone and ZonePanelPasses.
        Control& p = (*f_.Frame2)[16];
        // This label is moved rather than added, to finish the row that reads "Zone n of m" from
        // left 3500 to 4700. The Try lets the rest of the panel be laid out even if the move
        // fails.
        Try([&] { (*f_.lblZones)[1].Move(4700, 90, 500, 255); });
        f_.Add<Label>("lblTermZone", 3500, 90, 450, 255).In(p).Caption("Zone");
        lblZone->Add(1, 3950, 90, 450, 255).In(p).Caption("1");
        f_.Add<Label>("lblTermOf", 4400, 90, 250, 255).In(p).Caption("of");
        cmbZoneName->Add(1, 120, 420, 2600, 315).In(p).Style(vbComboDropDownList);
        chkAllZonesSame->Add(1, 2850, 450, 2400, 255).In(p).Caption("&All zones are the same");
        int top = 840;
        const int step = 345;
        auto label = [&](const std::string& name, int left, int width, const char* caption) {
            return &f_.Add<Label>(name, left, top + 30, width, 255).In(p).Caption(caption);
        };
        label("Label1_76", 120, 1600, "Terminal &Type");
        cmbZoneSupplyTerminalType = &f_.Add<ComboBox>("cmbZoneSupplyTerminalType", 1800, top, 3400,
                                                      315, vbComboDropDownList);
        cmbZoneSupplyTerminalType->In(p);
        top += step;
        label("Label1_77", 120, 1600, "&Minimum Airflow");
        cmbZoneSupplyMinAirflowSpec = &f_.Add<ComboBox>("cmbZoneSupplyMinAirflowSpec", 1800, top,
                                                        1500, 315, vbComboDropDownList);
        cmbZoneSupplyMinAirflowSpec->In(p);
        txtZoneSupplyMinAirflow =
            &f_.Add<TextBox>("txtZoneSupplyMinAirflow", 3400, top, 1000, 285).In(p);
        // This is a starting limit. MinAirflowSpecClick replaces the tag whenever a known way of
        // giving the airflow is chosen, because the permitted range depends on it.
        txtZoneSupplyMinAirflow->Tag(items::EditorTag(items::EditorLimitId::ZoneMinAirflowPerArea));
        top += step;
        cmbZoneTotalFanStatic =
            &f_.Add<ComboBox>("cmbZoneTotalFanStatic", 120, top, 1600, 315, vbComboDropDownList);
        cmbZoneTotalFanStatic->In(p);
        txtZoneFanStatic = &f_.Add<TextBox>("txtZoneFanStatic", 1800, top, 1000, 285).In(p);
        // Here too the tag is a starting one. TerminalFanSpecClick sets the limits for horsepower,
        // pressure or kilowatts, and gives lblZoneFan, which starts without a caption, the
        // matching unit.
        txtZoneFanStatic->Tag(items::EditorTag(items::EditorLimitId::TerminalFanStaticPressure));
        lblZoneFan = &f_.Add<Label>("lblZoneFan", 2900, top + 30, 1000, 255).In(p);
        top += step;
        label("lblZoneFanEfficiency", 120, 1650, "Fan &Overall Efficiency");
        txtZoneFanEfficiency = &f_.Add<TextBox>("txtZoneFanEfficiency", 1800, top, 1000, 285).In(p);
        txtZoneFanEfficiency->Tag(items::EditorTag(items::EditorLimitId::TerminalFanEfficiency));
        label("Label1_81", 2900, 300, "%");
        top += step;
        lblZoneSupplyTemp = label("Label1_79", 120, 1650, "&Design Supply Temp");
        txtZoneSupplyTemp = &f_.Add<TextBox>("txtZoneSupplyTemp", 1800, top, 1000, 285).In(p);
        txtZoneSupplyTemp->Tag(items::EditorTag(items::EditorLimitId::TerminalSupplyTemperature));
        // The pointer is used without a test because the first block of this function has found or
        // created the array. That block therefore has to run before this one.
        auto* degF = dynamic_cast<ControlArray<Label>*>(f_.FindArray("lblDegF"));
        lblZoneSupplyTempUnit = &degF->Add(42, 2900, top + 30, 600, 255).In(p);
        top += step + 60;
        // What follows this heading belongs to the system's zone components and not to the zone
        // shown, so scrolling through the zones does not change it. The heading and the four
        // controls below it are shown or hidden together in SetSupplyTerminalAvailOptions.
        lblTerminalShared = label("Label1_89", 120, 1500, "Shared Data");
        top += 300;
        lblReheatSource = label("Label1_54", 120, 2300, "Reheat Coil &Heat Source");
        cmbZoneReheatSource =
            &f_.Add<ComboBox>("cmbZoneReheatSource", 2500, top, 2700, 315, vbComboDropDownList);
        cmbZoneReheatSource->In(p);
        top += step;
        lblReheatSchedule = label("Label1_56", 120, 1500, "Reheat Coil &Schedule");
        ReheatCoilSchedule = &f_.Add<MonthPicker>("ReheatCoilSchedule", 1700, top, 3500, 285).In(p);
    }
}

// ---- wiring ----

void ZoneTabs::WireTerminals() {
    // The handlers are attached through the control pointers that DeclareTerminals sets, so the
    // layout has to be done first. The heating units' controls at index 2 must exist too, because
    // WireZoneTerminalEvents connects both panels in one loop.
    WireTerminalUnitEvents();
    WireZoneTerminalEvents();
    WireTerminalFields();
}

// The terminal units' coils, heat source and fan control.
void ZoneTabs::WireTerminalUnitEvents() {
    // The two coil handlers do not look at g_bEventsEnabled, because loading relies on them to
    // lock or unlock the boxes and to show the values. What guards the data there is
    // CoilBoxesShowData.
    chkCoolingCoil->OnStateChange.Connect([this] { CoolingCoilStateChange(); });
    chkHeatingCoil->OnStateChange.Connect([this] { HeatingCoilStateChange(); });
    cmbTermHeatSource->OnClick.Connect([this] {
        if (!s_.input.g_bEventsEnabled) return;
        AirSystemData& a = Sys();
        const long src = f_.GetSelectedItemData(*cmbTermHeatSource);
        // Choosing the source already stored ends here. Going on would put the source's defaults
        // over the zones' heating data again and lose values that had been typed since.
        if (src < 0 || src == ToStored(a.HeatingCoil().Source())) return;
        // The source is stored before the list is rebuilt, so a Click that the rebuild raises for
        // the same source stops at the comparison above. The zones get their defaults last, and an
        // unknown source gives them none.
        Try([&] { a.HeatingCoil().SetSource(KindFromStored<HeatSource>(src)); });
        Try([&] { SetTerminalAvailOptions(); });
        const HeatSource kind = KindFromStored<HeatSource>(src);
        if (IsKnownKind(kind))
            for (int i = 1; i <= a.General().NumberOfZones(); ++i)
                Try([&] { a.Zone(i).SetTerminalHeatingDefaults(kind); });
        Try([&] { f_.SetEquipmentButtons(); });
    });
    optTermFanControl->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            // Of the two buttons, only the one that is now on may write. Without the test, a Click
            // from the button being switched off would store the opposite fan mode.
            if (!s_.input.g_bEventsEnabled || !o.Value()) return;
            const bool cycled = o.Index() == 0;
            AirSystemData& a = Sys();
            // Fan mode and capacity control are stored as a pair, and on both coils, because the
            // panel has one choice for the two. Button 0 gives cycled = true and
            // ConstantTempFanCycled, button 1 gives false and CycledOrStagedCoilFanOn.
            // LoadTerminalPanels reads the mode back from the cooling coil alone.
            Try([&] {
                a.HeatingCoil().SetFanCycled(cycled);
                a.CoolingCoil().SetFanCycled(cycled);
                const auto control = cycled ? SupplyAirTempControl::ConstantTempFanCycled
                                            : SupplyAirTempControl::CycledOrStagedCoilFanOn;
                a.CoolingCoil().SetCapacityControl(control);
                a.HeatingCoil().SetCapacityControl(control);
            });
        });
    });
}

// The ventilation sizing, the four-pipe and reheat coils, the supply terminal's lists, the zone
// scrolls and the month pickers.
void ZoneTabs::WireZoneTerminalEvents() {
    cmbTermVentSizingMethod->OnClick.Connect([this] {
        if (!s_.input.g_bEventsEnabled) return;
        const long m = f_.GetSelectedItemData(*cmbTermVentSizingMethod);
        if (m >= 0)
            Try([&] {
                Sys().Ventilation().SetSizingMethod(KindFromStored<VentilationSizingMethod>(m));
            });
    });
    // The four-pipe list and the reheat list below write one and the same value, the zone
    // components' terminal heat source. A choice made in either panel is therefore what the other
    // shows when the tab is next loaded.
    cmb4TermHeatSource->OnClick.Connect([this] {
        if (!s_.input.g_bEventsEnabled) return;
        const long src = f_.GetSelectedItemData(*cmb4TermHeatSource);
        if (src >= 0)
            Try([&] {
                Sys().ZoneComponents().SetTerminalHeatSource(KindFromStored<HeatSource>(src));
            });
    });
    chk4TermHeatCoil->OnClick.Connect([this] {
        if (!s_.input.g_bEventsEnabled) return;
        const bool on = chk4TermHeatCoil->Value() == vbChecked;
        AirSystemData& a = Sys();
        // The flag is kept zone by zone, but this panel has a single box for it, so a click gives
        // all zones the same answer. Each zone has its own Try, and one that fails does not stop
        // the rest.
        for (int i = 1; i <= a.General().NumberOfZones(); ++i)
            Try([&] { a.Zone(i).SetHasReheatCoil(on); });
    });
    cmbZoneReheatSource->OnClick.Connect([this] {
        if (!s_.input.g_bEventsEnabled) return;
        const long src = f_.GetSelectedItemData(*cmbZoneReheatSource);
        if (src >= 0)
            Try([&] {
                Sys().ZoneComponents().SetTerminalHeatSource(KindFromStored<HeatSource>(src));
            });
    });
    // These three handlers are called whether or not events are enabled and test the flag
    // themselves. Part of their work, such as tags, captions and locks, is also needed while a
    // zone is being loaded.
    cmbZoneSupplyTerminalType->OnClick.Connect([this] { Try([&] { TerminalTypeClick(); }); });
    cmbZoneSupplyMinAirflowSpec->OnClick.Connect([this] { Try([&] { MinAirflowSpecClick(); }); });
    cmbZoneTotalFanStatic->OnClick.Connect([this] { Try([&] { TerminalFanSpecClick(); }); });
    // The number k is the panel as well as the control index: 1 for the supply terminals, 2 for
    // the zone heating units.
    for (int k = 1; k <= 2; ++k) {
        (*f_.scrZones)[k].OnChange.Connect([this, k] { Try([&] { ZoneScrollChange(k); }); });
        (*cmbZoneName)[k].OnClick.Connect([this, k] { Try([&] { ZoneNameClick(k); }); });
        (*chkAllZonesSame)[k].OnClick.Connect([this, k] { Try([&] { AllZonesSameClick(k); }); });
    }
    for (MonthPicker* p : {TermCoolingSched, TermHeatingSched, TerminalCoolSched, TerminalHeatSched,
                           ReheatCoilSchedule}) {
        p->OnGotFocus.Connect([this] { s_.input.SetStatusText("Pressed-down buttons mean ON"); });
        p->OnLostFocus.Connect([this] { s_.input.SetStatusText("Ready"); });
    }
}

// The typed boxes of the terminal units and of the supply terminal.
void ZoneTabs::WireTerminalFields() {
    auto& in = s_.input;
    // The common boxes write the coils, which all zones share.
    auto common = [&](TextBox* box, int unit, std::function<void(AirSystemData&, float)> set) {
        NumericField fd = FixedUnitField(box, unit);
        fd.store = [this, set](double v) { set(Sys(), static_cast<float>(v)); };
        commonTerminalFields_.push_back(fd);
    };
    common(txtTermCoolSupplyTemp, 38,
           [](AirSystemData& a, float v) { a.CoolingCoil().SetDesignValue(v); });
    common(txtTermCoilBypass, 0,
           [](AirSystemData& a, float v) { a.CoolingCoil().SetBypassFactor(v); });
    common(txtTermHeatSupplyTemp, 38,
           [](AirSystemData& a, float v) { SetHeatingSupplyTemp(a, v); });
    // The vector is kept after the binding because ValidateCommonTerminal finds its fields in it
    // by their box.
    for (const NumericField& fd : commonTerminalFields_) BindNumericField(in, fd);

    // The supply terminal boxes write the zone shown (every zone while shared); the unit
    // of the minimum airflow and of the fan value follows how the zone's minimum airflow is given.
    auto zoneSpec = [this](auto get) -> long {
        long v = -1;
        Try([&] { v = get(Sys().Zone(static_cast<int>(CurrentTerminalZone()))); });
        return v;
    };
    {
        NumericField fd;
        fd.box = txtZoneSupplyMinAirflow;
        // Worked through MinAirflowUnit, codes 1 and 3 give unit 13, code 2 gives 15, and 4
        // (percent) and 5 (ACH) give 0, which is also what an unreadable zone gets.
        fd.unitCode = [zoneSpec] {
            return MinAirflowUnit(
                zoneSpec([](const ZoneData& z) { return ToStored(z.MinAirflowSpec()); }));
        };
        fd.store = [this, zoneSpec](double v) {
            const long spec =
                zoneSpec([](const ZoneData& z) { return ToStored(z.MinAirflowSpec()); });
            if (!IsKnownKind(KindFromStored<MinAirflowSpec>(spec))) return;
            WritePanelZone(1, [v](ZoneData& z) { z.SetMinAirflowValue(static_cast<float>(v)); });
        };
        terminalFields_.push_back(fd);
    }
    {
        NumericField fd;
        fd.box = txtZoneFanStatic;
        // Static pressure takes unit code 55, while horsepower and motor kilowatts take 0.
        // LoadSupplyTerminal makes the same choice when it shows the value, and the two have to
        // agree.
        fd.unitCode = [zoneSpec] {
            const long code =
                zoneSpec([](const ZoneData& z) { return ToStored(z.TerminalFanSpec()); });
            return KindFromStored<FanPerformance>(code) == FanPerformance::StaticPressure ? 55 : 0;
        };
        fd.store = [this, zoneSpec](double v) {
            const long code =
                zoneSpec([](const ZoneData& z) { return ToStored(z.TerminalFanSpec()); });
            if (!IsKnownKind(KindFromStored<FanPerformance>(code))) return;
            WritePanelZone(1, [v](ZoneData& z) { z.SetTerminalFanValue(static_cast<float>(v)); });
        };
        terminalFields_.push_back(fd);
    }
    {
        NumericField fd;
        fd.box = txtZoneFanEfficiency;
        // The box works in percent while the record holds a fraction: LoadSupplyTerminal
        // multiplies by 100, so a stored 0.5 is shown as 50. The flag marks the field for the way
        // back.
        fd.percent = true;
        fd.store = [this](double v) {
            WritePanelZone(1,
                           [v](ZoneData& z) { z.SetTerminalFanEfficiency(static_cast<float>(v)); });
        };
        terminalFields_.push_back(fd);
    }
    {
        NumericField fd;
        fd.box = txtZoneSupplyTemp;
        fd.unitCode = [] { return 38; };
        fd.store = [this](double v) {
            WritePanelZone(1, [v](ZoneData& z) { z.SetTerminalSupplyTemp(static_cast<float>(v)); });
        };
        terminalFields_.push_back(fd);
    }
    // ValidateSupplyTerminals walks through this same vector, so a box added here is checked there
    // as well.
    for (const NumericField& fd : terminalFields_) BindNumericField(in, fd);
}

// ---- lists filled on the first visit ----

void ZoneTabs::FillLists(int tab) {
    // Tab 2 is Zone Components. The lists filled here have the same entries for all systems. Those
    // that depend on the system type, the equipment class or the units are rebuilt by
    // SetTerminalAvailOptions and SetSupplyTerminalAvailOptions.
    if (tab != 2) return;
    Try([&] {
        cmbTermVentSizingMethod->Clear();
        AddEntries(*cmbTermVentSizingMethod,
                   {{"Sum of space OA airflows", 0}, {"ASHRAE Std 62-2001", 1}});
    });
    Try([&] {
        cmbZoneTotalFanStatic->Clear();
        cmbZoneHtgFanStatic->Clear();
        for (const Entry& e : kFanSpecs) {
            AddEntries(*cmbZoneTotalFanStatic, {e});
            AddEntries(*cmbZoneHtgFanStatic, {e});
        }
    });
    Try([&] {
        cmbZoneHtgType->Clear();
        for (const Entry& e : kHeatingUnitTypes) AddEntries(*cmbZoneHtgType, {e});
    });
}

// ---- common terminal-unit data ----

void ZoneTabs::SetTerminalAvailOptions() {
    // The type is taken from the form's list and not from the record, so the options follow what
    // the list shows. The present heat source is noted before Clear, which drops the selection.
    const SystemType type = KindFromStored<SystemType>(f_.GetSelectedItemData(*f_.cmbSystemType));
    const long before = f_.GetSelectedItemData(*cmbTermHeatSource);
    cmbTermHeatSource->Clear();
    // A water source heat pump system is offered code 2 alone. The packaged and split DX fan coils
    // get code 1 and then 3 to 8, and systems with hydronic zone equipment get 3, 7 and 8. Any
    // other type leaves the list empty.
    if (type == SystemType::PackagedDXFanCoil || type == SystemType::SplitDXFanCoil ||
        type == SystemType::WaterSourceHeatPump) {
        AddEntries(*cmbTermHeatSource,
                   {type == SystemType::WaterSourceHeatPump ? Entry{"Water Source Heat Pump", 2}
                                                            : Entry{"Air Source Heat Pump", 1}});
        if (type != SystemType::WaterSourceHeatPump)
            AddEntries(*cmbTermHeatSource, {{"Electric Resistance", 3},
                                            {"Combustion - Natural Gas", 4},
                                            {"Combustion - Fuel Oil", 5},
                                            {"Combustion - Propane", 6},
                                            {"Hot Water", 7},
                                            {"Steam", 8}});
    } else if (HasHydronicZoneEquipment(type)) {
        AddEntries(*cmbTermHeatSource,
                   {{"Electric Resistance", 3}, {"Hot Water", 7}, {"Steam", 8}});
    }
    // If the earlier source is no longer offered, the first entry takes its place. An empty list
    // is left without a selection.
    if (!app::SelectComboByItemData(s_.input, *cmbTermHeatSource, before, true) &&
        cmbTermHeatSource->ListCount() > 0)
        cmbTermHeatSource->ListIndex(0);
    Try([&] {
        // Convective cooling and heating has no fan to control, so the fan buttons and the
        // ventilation method are both hidden. With a fan, the ventilation method is shown only if
        // the system has no common ventilation system. For convective systems the ventilation data
        // is not even read.
        const bool fan = type != SystemType::ConvectiveCoolingHeating;
        bool vent = false;
        if (fan) vent = !Sys().Ventilation().CommonVentSystem();
        lblFanControl->SetVisible(fan);
        for (int i = 0; i <= 1; ++i) (*optTermFanControl)[i].SetVisible(fan);
        lblVentAir->SetVisible(vent);
        cmbTermVentSizingMethod->SetVisible(vent);
    });
    const long kind =
        type == SystemType::WaterSourceHeatPump || type == SystemType::FourPipeFanCoil ? 2 : 0;
    Try([&] { chkCoolingCoil->Kind(kind); });
    Try([&] { chkHeatingCoil->Kind(kind); });
}

// The coil boxes speak for the data only while the Zone Components tab shows them: a state
// change raised before the tab is loaded (the checklist laid out for a newly chosen type, a
// check on OK of a tab never opened) finds the boxes unticked and must not clear the coils
// the type brought.
bool ZoneTabs::CoilBoxesShowData() const { return f_.TabState(2) == 128; }

// Runs when the tick changes, and is also called directly by FinishTerminalPanels and
// ValidateCommonTerminal, so repeating it must do no harm. It brings boxes, source caption and
// schedule into line with the tick and then stores the tick as the coil's presence. Each step has
// its own Try, so one that fails does not hold up the rest.
void ZoneTabs::CoolingCoilStateChange() {
    AirSystemData& a = Sys();
    if (chkCoolingCoil->Value() == 0) {
        // Events stay off to the end of this branch, so whatever the locking does to the boxes is
        // not handled as if the user had typed it.
        app::EventsSuppressed quiet(s_.input);
        Try([&] { SetTextLocked(*txtTermCoolSupplyTemp, true); });
        Try([&] { SetTextLocked(*txtTermCoilBypass, true); });
        Try([&] { lblTermCoolingSource->Caption(""); });
        Try([&] { f_.SetControlEnabled(*lblTermCoolingSource, false); });
        Try([&] { f_.SetControlEnabled(*TermCoolingSched, false); });
        Try([&] {
            if (CoilBoxesShowData()) a.CoolingCoil().SetPresent(false);
        });
    } else if (chkCoolingCoil->Value() == 1) {
        // A convective system can have its cooling coil present, but supply temperature and bypass
        // factor stay locked since no supply air is designed for it. The source caption and the
        // schedule are still set below.
        if (a.General().SystemType() == SystemType::ConvectiveCoolingHeating) {
            Try([&] { SetTextLocked(*txtTermCoolSupplyTemp, true); });
            Try([&] { SetTextLocked(*txtTermCoilBypass, true); });
        } else {
            // A box marked red keeps the typed text, which the record may have refused.
            Try([&] {
                if (txtTermCoolSupplyTemp->BackColor() == vbRed) return;
                SetTextLocked(*txtTermCoolSupplyTemp, false);
                app::ShowValue(s_.input, *txtTermCoolSupplyTemp, a.CoolingCoil().DesignValue(), 38);
            });
            Try([&] {
                if (txtTermCoilBypass->BackColor() == vbRed) return;
                SetTextLocked(*txtTermCoilBypass, false);
                app::ShowValue(s_.input, *txtTermCoilBypass, a.CoolingCoil().BypassFactor(), 0);
            });
        }
        Try([&] { f_.SetControlEnabled(*lblTermCoolingSource, true); });
        Try([&] {
            // The cooling source is shown and not chosen on this panel, so the caption is looked
            // up afresh each time the coil is ticked. Unticking clears it.
            switch (a.CoolingCoil().Source()) {
                case CoolingSource::AirCooledDX:
                    lblTermCoolingSource->Caption("Air-Cooled DX");
                    break;
                case CoolingSource::WaterCooledDX:
                    lblTermCoolingSource->Caption("Water-Cooled DX");
                    break;
                case CoolingSource::ChilledWater:
                    lblTermCoolingSource->Caption("Chilled Water");
                    break;
                default:
                    break;
            }
        });
        Try([&] { f_.SetControlEnabled(*TermCoolingSched, true); });
        Try([&] {
            if (CoilBoxesShowData()) a.CoolingCoil().SetPresent(true);
        });
    }
    // Called after the coil's presence is stored, so the buttons are set with the new state in the
    // record.
    Try([&] { f_.SetEquipmentButtons(); });
}

// The heating counterpart of CoolingCoilStateChange. It differs in that the heat source is a list
// the user can choose from, so that list is enabled and disabled with the tick.
void ZoneTabs::HeatingCoilStateChange() {
    AirSystemData& a = Sys();
    if (chkHeatingCoil->Value() == 0) {
        app::EventsSuppressed quiet(s_.input);
        Try([&] { SetTextLocked(*txtTermHeatSupplyTemp, true); });
        Try([&] { f_.SetControlEnabled(*cmbTermHeatSource, false); });
        Try([&] { f_.SetControlEnabled(*TermHeatingSched, false); });
        Try([&] {
            if (CoilBoxesShowData()) a.HeatingCoil().SetPresent(false);
        });
    } else if (chkHeatingCoil->Value() == 1) {
        if (a.General().SystemType() == SystemType::ConvectiveCoolingHeating) {
            Try([&] { SetTextLocked(*txtTermHeatSupplyTemp, true); });
        } else {
            Try([&] {
                if (txtTermHeatSupplyTemp->BackColor() == vbRed) return;
                app::ShowValue(s_.input, *txtTermHeatSupplyTemp, a.HeatingCoil().DesignValue(), 38);
                // Unlocking holds the text: the value shown stays.
                SetTextLocked(*txtTermHeatSupplyTemp, false);
            });
        }
        Try([&] { f_.SetControlEnabled(*cmbTermHeatSource, true); });
        Try([&] { f_.SetControlEnabled(*TermHeatingSched, true); });
        Try([&] {
            if (CoilBoxesShowData()) a.HeatingCoil().SetPresent(true);
        });
    }
    Try([&] { f_.SetEquipmentButtons(); });
}

void ZoneTabs::TagSuppliesBetweenZones(TextBox& cool, items::EditorLimitId coolLimit, TextBox& heat,
                                       items::EditorLimitId heatLimit) {
    // A supply kept from the zones as the zones' set points are kept from a coil's supply.
    using enum items::EditorLimitId;
    // The upper end is the stricter of two bounds. If the limit's own maximum were 70, the zones'
    // cooling set point limit 72 and the offset 5, then c = min(70, 67) = 67 and the tag would
    // carry 67.0.
    const double c = std::min(items::EditorLimitOf(coolLimit).max,
                              f_.GetZoneSetpointLimit(1) -
                                  items::EditorBoundOffset(OccupiedCoolingSetpoint, "DesignValue"));
    // The lower end works the other way and takes the larger bound. The offset is subtracted here
    // too, so a negative one raises it: with a minimum of 80, a zone limit of 78 and an offset of
    // -5, h = max(80, 83) = 83.
    const double h = std::max(items::EditorLimitOf(heatLimit).min,
                              f_.GetZoneSetpointLimit(2) -
                                  items::EditorBoundOffset(OccupiedHeatingSetpoint, "DesignValue"));
    // Only the end that depends on the zones is passed. The empty argument leaves the lower end of
    // the cooling tag to the limit itself, as the omitted argument does for the upper end of the
    // heating tag.
    cool.Tag(items::EditorTagWith(coolLimit, {}, DotNumber(c, "##0.0")));
    heat.Tag(items::EditorTagWith(heatLimit, DotNumber(h, "##0.0")));
}

// The tags hold numbers worked out from the set points at the time of the call, so this has to run
// again after set points change. LoadTerminalPanels calls it, and so does ValidateCommonTerminal
// just before it checks the boxes.
void ZoneTabs::SetTerminalTempTags() {
    // The coils' limits, narrowed to supply air below every zone's cooling set point and above
    // every zone's heating set point.
    using enum items::EditorLimitId;
    TagSuppliesBetweenZones(*txtTermCoolSupplyTemp, CoolingSupplyTemperature,
                            *txtTermHeatSupplyTemp, HeatingSupplyTemperature);
}

// ---- supply terminals ----

void ZoneTabs::SetSupplyTerminalAvailOptions() {
    const SystemType type = KindFromStored<SystemType>(f_.GetSelectedItemData(*f_.cmbSystemType));
    const std::span<const SupplyTerminal> offered = TerminalsOffered(type);
    // A list rebuilt keeps its choice; a choice it no longer offers falls to the first
    // entry, whose Click runs; a list that had none stays without one.
    auto restore = [&](ComboBox& combo, long before) {
        if (before == -1) return;
        if (!app::SelectComboByItemData(s_.input, combo, before, true) && combo.ListCount() > 0)
            combo.ListIndex(0);
    };
    Try([&] {
        const long before = f_.GetSelectedItemData(*cmbZoneSupplyTerminalType);
        cmbZoneSupplyTerminalType->Clear();
        for (SupplyTerminal t : offered)
            AddEntries(*cmbZoneSupplyTerminalType, {{LabelOf(kTerminalTypes, t), ToStored(t)}});
        restore(*cmbZoneSupplyTerminalType, before);
    });
    Try([&] {
        const long before = f_.GetSelectedItemData(*cmbZoneSupplyMinAirflowSpec);
        // The captions depend on the unit system, so the list is rebuilt with the labels of the
        // units in use. The strings are kept in named variables because the entries hold bare
        // character pointers, which must stay good until AddEntries has returned.
        const bool si = s_.input.UnitCaption().UnitType() == 1;
        const std::string cfm(FindFixedUnitLabel("lblCFM")->Caption(si ? 1 : 0));
        const std::string area(FindFixedUnitLabel("lblSqFt")->Caption(si ? 1 : 0));
        const std::string perArea = cfm + "/" + area, perPerson = cfm + "/person";
        cmbZoneSupplyMinAirflowSpec->Clear();
        AddEntries(*cmbZoneSupplyMinAirflowSpec,
                   {{cfm.c_str(), 1}, {perArea.c_str(), 2}, {perPerson.c_str(), 3}});
        // Percent is offered only to variable-volume systems, which shifts the position of ACH
        // from 3 to 4 but not its code, 5. This is why the selection is kept by item data and
        // never by position.
        if (IsVariableVolume(type)) AddEntries(*cmbZoneSupplyMinAirflowSpec, {{"Percent", 4}});
        AddEntries(*cmbZoneSupplyMinAirflowSpec, {{"ACH", 5}});
        restore(*cmbZoneSupplyMinAirflowSpec, before);
    });
    Try([&] {
        // With no equipment class defined, the reheat source has the single entry "Any" with code
        // 0. Any other class gets resistance, hot water and steam.
        const EquipmentClass cls =
            KindFromStored<EquipmentClass>(f_.GetSelectedItemData(*f_.cmbEquipClass));
        const long before = f_.GetSelectedItemData(*cmbZoneReheatSource);
        cmbZoneReheatSource->Clear();
        if (cls == EquipmentClass::Undefined)
            AddEntries(*cmbZoneReheatSource, {{"Any", 0}});
        else
            AddEntries(*cmbZoneReheatSource,
                       {{"Electrical Resistance", 3}, {"Hot Water", 7}, {"Steam", 8}});
        restore(*cmbZoneReheatSource, before);
    });
    Try([&] {
        // The boxes are opened or locked by the terminal type in the record for the zone shown. A
        // fan coil has a fan to describe but no supply temperature of its own here, so those three
        // controls are hidden for it.
        const SupplyTerminal t = Sys().Zone(static_cast<int>(CurrentTerminalZone())).TerminalType();
        if (HasTerminalFan(t)) {
            for (Control* c : {static_cast<Control*>(txtZoneSupplyTemp),
                               static_cast<Control*>(lblZoneSupplyTemp),
                               static_cast<Control*>(lblZoneSupplyTempUnit)})
                c->SetVisible(t != SupplyTerminal::FanCoil);
            if (t != SupplyTerminal::FanCoil) SetTextLocked(*txtZoneSupplyTemp, false);
            SetTextLocked(*txtZoneFanStatic, false);
            SetTextLocked(*txtZoneFanEfficiency, false);
            cmbZoneTotalFanStatic->SetEnabled(true);
        } else {
            // A terminal without a fan shows the same boxes, but locked. Events are off meanwhile,
            // so the changes made here are not taken for input.
            app::EventsSuppressed quiet(s_.input);
            for (Control* c : {static_cast<Control*>(txtZoneSupplyTemp),
                               static_cast<Control*>(lblZoneSupplyTemp),
                               static_cast<Control*>(lblZoneSupplyTempUnit)})
                c->SetVisible(true);
            SetTextLocked(*txtZoneSupplyTemp, true);
            SetTextLocked(*txtZoneFanStatic, true);
            SetTextLocked(*txtZoneFanEfficiency, true);
            cmbZoneTotalFanStatic->SetEnabled(false);
        }
    });
    Try([&] {
        const SystemType st = Sys().General().SystemType();
        // The reheat source and schedule are hidden for the dual-duct VAV systems, for VVT and for
        // the terminal-unit systems. The type comes from the record here, while the lists above go
        // by the form's list.
        const bool reheat =
            !(st == SystemType::OneFanDualDuctVAV || st == SystemType::TwoFanDualDuctVAV ||
              st == SystemType::VVT || IsTerminalUnitSystem(st));
        for (Control* c :
             {static_cast<Control*>(lblReheatSource), static_cast<Control*>(lblReheatSchedule),
              static_cast<Control*>(lblTerminalShared), static_cast<Control*>(cmbZoneReheatSource),
              static_cast<Control*>(ReheatCoilSchedule)})
            c->SetVisible(reheat);
    });
}

// Raises the lower limit of the supply temperature so that the air is warmer than the heating set
// point by the required gap. The tag depends on the zone shown and on the set points, so
// LoadSupplyTerminal sets it again for each zone it loads.
void ZoneTabs::SetTerminalSupplyTempTag() {
    AirSystemData& a = Sys();
    const ZoneData& z1 = a.Zone(1);
    const auto id = items::EditorLimitId::TerminalSupplyTemperature;
    const float low = static_cast<float>(items::EditorLimitOf(id).min);
    const auto gap = static_cast<float>(items::EditorBoundOffset(id, "OccHeatingSetpoint"));
    float m = low;
    // One terminal temperature shared by zones that differ otherwise has to suit them all, so the
    // limit over the zones is used. In the other cases the zone shown is enough. With a low limit
    // of 80 and a gap of 15, a set point of 70 gives 85, while a set point of 60 gives 75 and the
    // limit of 80 stands.
    if (z1.TerminalSameForAllZones() && !z1.SameForAllZones()) {
        m = std::max(low, f_.GetZoneSetpointLimit(2) + gap);
    } else {
        const float h = a.Zone(static_cast<int>(CurrentTerminalZone())).OccHeatingSetpoint() + gap;
        m = h > low ? h : low;
    }
    txtZoneSupplyTemp->Tag(items::EditorTagWith(id, DotNumber(m, "##0.0")));
}

// Shows one zone's terminal. The order matters: each way of giving a value is selected before the
// value itself, because its Click sets the tag and unit caption. The terminal type comes before
// the supply temperature, because its Click decides whether that box is locked.
void ZoneTabs::LoadSupplyTerminal(int zone) {
    AirSystemData& a = Sys();
    Try([&] {
        if (a.Zone(1).TerminalSameForAllZones()) {
            // While the zones share their terminal data there is nothing to scroll through, so the
            // first name is taken and the scroll bar is disabled.
            if ((*cmbZoneName)[1].ListCount() > 0) (*cmbZoneName)[1].ListIndex(0);
            (*f_.scrZones)[1].SetEnabled(false);
        } else {
            app::SelectComboByItemData(s_.input, (*cmbZoneName)[1], zone, true);
            (*f_.scrZones)[1].SetEnabled(true);
        }
    });
    const ZoneData& z = a.Zone(zone);
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbZoneSupplyMinAirflowSpec,
                                   ToStored(z.MinAirflowSpec()), true);
    });
    Try([&] {
        // Without a known way of giving the airflow there is no unit for the number, so the box is
        // left as it is.
        if (IsKnownKind(z.MinAirflowSpec()))
            app::ShowValue(s_.input, *txtZoneSupplyMinAirflow, z.MinAirflowValue(),
                           MinAirflowUnit(ToStored(z.MinAirflowSpec())));
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbZoneTotalFanStatic, ToStored(z.TerminalFanSpec()),
                                   true);
    });
    Try([&] {
        // The value is shown only in an open box. A fan-powered terminal whose box is still locked
        // at this point gets it from the second run that TerminalTypeClick starts after unlocking.
        if (!txtZoneFanStatic->Locked())
            app::ShowValue(s_.input, *txtZoneFanStatic, z.TerminalFanValue(),
                           z.TerminalFanSpec() == FanPerformance::StaticPressure ? 55 : 0);
    });
    Try([&] {
        if (!txtZoneFanEfficiency->Locked())
            app::ShowValue(s_.input, *txtZoneFanEfficiency, z.TerminalFanEfficiency() * 100.0f, 0);
    });
    Try([&] {
        // If this raises a Click, TerminalTypeClick locks or unlocks the fan boxes and, for a
        // fan-powered box, calls this method once more to fill them. The flag loadingTerminal_
        // limits that to a single inner run.
        app::SelectComboByItemData(s_.input, *cmbZoneSupplyTerminalType, ToStored(z.TerminalType()),
                                   true);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbZoneReheatSource,
                                   ToStored(a.ZoneComponents().TerminalHeatSource()), true);
    });
    Try([&] {
        // The tag is set before the value is shown, so the box already carries this zone's limits
        // when the number arrives.
        if (txtZoneSupplyTemp->Locked()) return;
        SetTerminalSupplyTempTag();
        app::ShowValue(s_.input, *txtZoneSupplyTemp, a.Zone(zone).TerminalSupplyTemp(), 38);
    });
}

// Stores the type and makes everything that hangs on it agree: the reheat flag, the fan data, the
// locks and, while shared, the other zones. The type is written even with events off. During
// loading this normally repeats what is stored, but when a rebuilt list falls back to its first
// entry, that entry becomes the zone's type.
void ZoneTabs::TerminalTypeClick() {
    const long sel = f_.GetSelectedItemData(*cmbZoneSupplyTerminalType);
    if (sel < 0) return;
    AirSystemData& a = Sys();
    ZoneData& z = a.Zone(static_cast<int>(CurrentTerminalZone()));
    Try([&] { z.SetTerminalType(KindFromStored<SupplyTerminal>(sel)); });
    // The type is read back from the zone, so the steps below go by what the record holds even if
    // the write above failed.
    const SupplyTerminal t = z.TerminalType();
    const bool events = s_.input.g_bEventsEnabled;
    const bool fanPowered = IsFanPoweredBox(t);
    const bool plain = t == SupplyTerminal::Diffuser || t == SupplyTerminal::VAVBox ||
                       t == SupplyTerminal::VAVMixingBox || t == SupplyTerminal::CAVMixingBox ||
                       t == SupplyTerminal::VVT || t == SupplyTerminal::DiffuserReheat ||
                       t == SupplyTerminal::VAVBoxReheat || t == SupplyTerminal::CAVMixingBoxReheat;
    // A type in neither group stops here, with its reheat flag, fan data and locks untouched and
    // nothing copied to the other zones. Induction and the fan coil are not in the plain group.
    if (!fanPowered && !plain) return;
    Try([&] {
        // The reheat flag follows from the type and is not asked for separately. Diffuser, VAV
        // box, the two mixing boxes without reheat and VVT clear it. The reheat variants and the
        // fan-powered boxes set it.
        z.SetHasReheatCoil(!(t == SupplyTerminal::Diffuser || t == SupplyTerminal::VAVBox ||
                             t == SupplyTerminal::VAVMixingBox ||
                             t == SupplyTerminal::CAVMixingBox || t == SupplyTerminal::VVT));
    });
    if (plain) {
        // The standard values for a terminal without a fan are put in only when the user picks the
        // type. During loading they would overwrite the zone's own data.
        if (events) {
            Try([&] { WritePanelZone(1, [](ZoneData& d) { d.SetTerminalSupplyTemp(110.0f); }); });
            // The fan list is set to total static before the two texts, because
            // TerminalFanSpecClick writes its own texts when the way of giving the fan changes.
            // All of this is done before the boxes are locked below.
            Try([&] { app::SelectComboByItemData(s_.input, *cmbZoneTotalFanStatic, 1, false); });
            Try([&] { txtZoneFanStatic->Text("0"); });
            Try([&] { txtZoneFanEfficiency->Text("50"); });
        }
        Try([&] { SetTextLocked(*txtZoneSupplyTemp, true); });
        Try([&] { f_.SetControlEnabled(*cmbZoneTotalFanStatic, false); });
        Try([&] { SetTextLocked(*txtZoneFanStatic, true); });
        Try([&] { SetTextLocked(*txtZoneFanEfficiency, true); });
    } else {
        Try([&] { SetTextLocked(*txtZoneSupplyTemp, false); });
        Try([&] { f_.SetControlEnabled(*cmbZoneTotalFanStatic, true); });
        Try([&] { SetTextLocked(*txtZoneFanStatic, false); });
        Try([&] { SetTextLocked(*txtZoneFanEfficiency, false); });
        // The inner run selects this same type again, which raises no further Click.
        if (!loadingTerminal_) {
            // LoadSupplyTerminal selects the terminal type and can so lead back into this method.
            // The flag stops the two from calling each other without end, and the Try lets the
            // reset below run even if the load fails.
            loadingTerminal_ = true;
            Try([&] { LoadSupplyTerminal(static_cast<int>(CurrentTerminalZone())); });
            loadingTerminal_ = false;
        }
    }
    // Shared terminal data has to stay the same in all zones, so the type and the reheat flag go
    // to each of them. Both are read before the loop, which writes the shown zone too.
    if (events && a.Zone(1).TerminalSameForAllZones()) {
        const SupplyTerminal type = z.TerminalType();
        const bool reheat = z.HasReheatCoil();
        for (int i = 1; i <= a.General().NumberOfZones(); ++i)
            Try([&] {
                a.Zone(i).SetTerminalType(type);
                a.Zone(i).SetHasReheatCoil(reheat);
            });
    }
}

void ZoneTabs::MinAirflowSpecClick() {
    const long spec = f_.GetSelectedItemData(*cmbZoneSupplyMinAirflowSpec);
    // The limits are changed even while events are off, because a loaded value needs the range of
    // its own units as much as a typed one does.
    if (const auto tag = MinAirflowTag(spec)) txtZoneSupplyMinAirflow->Tag(*tag);
    if (!s_.input.g_bEventsEnabled || spec < 0) return;
    ZoneData& z = Sys().Zone(static_cast<int>(CurrentTerminalZone()));
    // A number means something else once its units change: 500 given as airflow would become 500
    // percent. So a new choice starts from 0. The comparison needs the old choice, which is why
    // the record is updated after it.
    if (spec != ToStored(z.MinAirflowSpec())) Try([&] { txtZoneSupplyMinAirflow->Text("0"); });
    WritePanelZone(1, [spec](ZoneData& d) {
        d.SetMinAirflowSpec(m44::KindFromStored<m44::MinAirflowSpec>(spec));
    });
}

// Sets the caption, limits and lock that go with the chosen way of giving the fan, then stores the
// choice. While a zone is loaded the choice equals the record, so the resets are skipped and the
// zone's numbers are kept.
void ZoneTabs::TerminalFanSpecClick() {
    const long code = f_.GetSelectedItemData(*cmbZoneTotalFanStatic);
    if (code < 0) return;
    const FanPerformance spec = KindFromStored<FanPerformance>(code);
    if (IsKnownKind(spec)) {
        const bool si = s_.input.UnitCaption().UnitType() == 1;
        ZoneData& z = Sys().Zone(static_cast<int>(CurrentTerminalZone()));
        Try([&] {
            lblZoneFan->Caption(spec == FanPerformance::BrakeHorsepower ? "BHP"
                                : spec == FanPerformance::MotorKW       ? "kW"
                                : si                                    ? "Pa"
                                                                        : "in. wg.");
        });
        Try([&] {
            txtZoneFanStatic->Tag(items::FanValueTag(spec, si, items::TerminalFanValueLimits()));
        });
        // A different way of giving the fan makes the old number meaningless, so the value goes
        // back to 0. The efficiency becomes 100 for horsepower and motor kilowatts and 50 for
        // static pressure. The texts are set before the box is locked below.
        if (spec != z.TerminalFanSpec()) {
            if (spec == FanPerformance::MotorKW) {
                Try([&] { txtZoneFanStatic->Text("0"); });
                Try([&] { txtZoneFanEfficiency->Text("100"); });
            } else {
                Try([&] {
                    txtZoneFanEfficiency->Text(spec == FanPerformance::BrakeHorsepower ? "100"
                                                                                       : "50");
                });
                Try([&] { txtZoneFanStatic->Text("0"); });
            }
        }
        // The efficiency can be edited only with a static pressure. Even then the box is opened
        // only if the fan list itself is enabled, so a terminal without a fan keeps it locked.
        if (spec != FanPerformance::StaticPressure)
            Try([&] { SetTextLocked(*txtZoneFanEfficiency, true); });
        else if (cmbZoneTotalFanStatic->Enabled())
            Try([&] { SetTextLocked(*txtZoneFanEfficiency, false); });
    }
    // With events off the method has only adjusted the controls. The record is written last, since
    // the comparison above needs the old value.
    if (!s_.input.g_bEventsEnabled) return;
    WritePanelZone(1, [spec](ZoneData& d) { d.SetTerminalFanSpec(spec); });
}

// ---- loading, finishing, checks ----

void ZoneTabs::LoadTerminalPanels() {
    AirSystemData& a = Sys();
    // Common terminal-unit data.
    Try([&] { SetTerminalAvailOptions(); });
    // The limits are set before the coil ticks, because ticking a coil makes its handler show the
    // values in these boxes.
    Try([&] { SetTerminalTempTags(); });
    Try([&] { chkCoolingCoil->Value(a.CoolingCoil().Present() ? 1 : 0); });
    Try([&] { TermCoolingSched->Value(a.CoolingCoil().AvailabilitySchedule()); });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbTermHeatSource, ToStored(a.HeatingCoil().Source()),
                                   true);
    });
    Try([&] { TermHeatingSched->Value(a.HeatingCoil().AvailabilitySchedule()); });
    // The tick follows the source list and the schedule, so both already hold the coil's data when
    // the handler enables them.
    Try([&] { chkHeatingCoil->Value(a.HeatingCoil().Present() ? 1 : 0); });
    Try([&] { (*optTermFanControl)[a.CoolingCoil().FanCycled() ? 0 : 1].Value(true); });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbTermVentSizingMethod,
                                   ToStored(a.Ventilation().SizingMethod()), true);
    });
    // Supply terminals.
    Try([&] { SetSupplyTerminalAvailOptions(); });
    // The names have to be in the list before the zone is loaded, because LoadSupplyTerminal
    // selects one of them.
    Try([&] { FillZoneNames((*cmbZoneName)[1], a.Zone(1).TerminalSameForAllZones()); });
    Try([&] {
        auto& scr = (*f_.scrZones)[1];
        // Setting the scroll bar to the value it already has changes nothing and would load
        // nothing, so zone 1 is then loaded directly. From any other position, going back to 1
        // raises the change that leads to the loading.
        if (scr.Value() == 1)
            LoadSupplyTerminal(1);
        else
            scr.Value(1);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbZoneReheatSource,
                                   ToStored(a.ZoneComponents().TerminalHeatSource()), true);
    });
    Try([&] { ReheatCoilSchedule->Value(a.ZoneComponents().TerminalHeatingSchedule()); });
    Try([&] { (*chkAllZonesSame)[1].Value(a.Zone(1).TerminalSameForAllZones() ? 1 : 0); });
    // The 4-pipe induction terminal data.
    Try([&] { TerminalCoolSched->Value(a.ZoneComponents().TerminalCoolingSchedule()); });
    Try([&] {
        cmb4TermHeatSource->Clear();
        // Only hot water and steam are offered here. The reheat list writes the same source and
        // also offers electrical resistance, code 3, which has no entry in this list.
        AddEntries(*cmb4TermHeatSource, {{"Hot Water", 7}, {"Steam", 8}});
        app::SelectComboByItemData(s_.input, *cmb4TermHeatSource,
                                   ToStored(a.ZoneComponents().TerminalHeatSource()), true);
    });
    Try([&] { TerminalHeatSched->Value(a.ZoneComponents().TerminalHeatingSchedule()); });
    Try([&] {
        // The box is ticked only if every zone has the coil, and never for a system with no zones.
        // With flags of yes, no, yes the loop stops at zone 2 and the box is unticked.
        bool all = a.General().NumberOfZones() > 0;
        for (int i = 1; i <= a.General().NumberOfZones() && all; ++i)
            all = a.Zone(i).HasReheatCoil();
        chk4TermHeatCoil->Value(all ? vbChecked : vbUnchecked);
    });
}

// Runs the handlers once more after loading, because a tick set to the value it already had need
// not raise a state change, and the locks and values would then still be those from before.
void ZoneTabs::FinishTerminalPanels() {
    if ((*f_.QZTChkBx1)[15].Kind() != 1) {
        Try([&] { CoolingCoilStateChange(); });
        Try([&] { HeatingCoilStateChange(); });
    }
    if ((*f_.QZTChkBx1)[18].Kind() != 1) {
        // Events are off for this call, so it is not treated as a choice made by the user.
        app::EventsSuppressed quiet(s_.input);
        Try([&] { HeatingUnitFanSpecClick(); });
    }
}

// Checks the coils' boxes and reports whether all of them pass. When checklist entry 15 is not of
// kind 2 the panel counts as passed without being looked at.
bool ZoneTabs::ValidateCommonTerminal() {
    if ((*f_.QZTChkBx1)[15].Kind() != 2) return true;
    // Locks, coil presence and limits are brought up to date before the check, since set points
    // may have been edited after the panel was loaded.
    Try([&] { CoolingCoilStateChange(); });
    Try([&] { HeatingCoilStateChange(); });
    Try([&] { SetTerminalTempTags(); });
    AirSystemData& a = Sys();
    // A convective system keeps these boxes locked, so there is nothing in them to check.
    if (a.General().SystemType() == SystemType::ConvectiveCoolingHeating) return true;
    bool ok = true;
    auto check = [&](TextBox* box) {
        for (const NumericField& fd : commonTerminalFields_)
            if (fd.box == box) {
                // The result starts as false, so a check that breaks off counts as failed. Later
                // boxes are still checked after a failure, because the call comes before the
                // results are joined.
                bool good = false;
                Try([&] { good = ValidateNumericField(s_.input, fd); });
                ok = ok && good;
            }
    };
    // A coil that is not present has no values that matter, so its boxes are passed over.
    if (a.CoolingCoil().Present()) {
        check(txtTermCoolSupplyTemp);
        check(txtTermCoilBypass);
    }
    if (a.HeatingCoil().Present()) check(txtTermHeatSupplyTemp);
    return ok;
}

bool ZoneTabs::ValidateSupplyTerminals() {
    if ((*f_.QZTChkBx1)[16].Kind() != 2) return true;
    AirSystemData& a = Sys();
    // The boxes hold one zone at a time, so the check is handed to ZonePanelPasses with the number
    // of zones to go through. While the terminal data is shared, one zone stands for all.
    const int zones = a.Zone(1).TerminalSameForAllZones() ? 1 : a.General().NumberOfZones();
    return ZonePanelPasses(1, zones, [&] {
        bool ok = true;
        for (const NumericField& fd : terminalFields_) {
            TextBox* b = fd.box;
            // A disabled box is skipped, with the exception of the minimum airflow, which applies
            // to terminals with and without a fan. The efficiency is also skipped while locked, as
            // it is when the fan is given by horsepower or motor kilowatts.
            if (b != txtZoneSupplyMinAirflow && !b->Enabled()) continue;
            if (b == txtZoneFanEfficiency && b->Locked()) continue;
            bool good = false;
            Try([&] { good = ValidateNumericField(s_.input, fd); });
            ok = ok && good;
        }
        return ok;
    });
}

}  // namespace m44::editors
