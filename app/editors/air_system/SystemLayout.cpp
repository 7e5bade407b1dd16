// The control table of the air-system editor: five tab pages, the component checklist with
// one input panel per entry, and the boxes, lists and month pickers of each component.
#include "app/editors/air_system/frmSystem.h"
#include "platform/items/airsystem/EditorLimits.h"

namespace m44::editors {

using namespace forms;

namespace {

struct Entry {
    const char* caption;
    const char* frame;
};
// Checklist entries 0..20 and their panels.
constexpr Entry kEntries[21] = {
    {"&Ventilation Air", "Ventilation Air Data"},
    {"&Economizer", "Economizer Data"},
    {"Ve&nt. Reclaim", "Ventilation Reclaim Data"},
    {"&Precool Coil", "Precool Coil Data"},
    {"Preheat Co&il", "Preheat Coil Data"},
    {"H&umidification", "Humidifier Data"},
    {"&Dehumidification", "Dehumidifier Data"},
    {"Central &Cooling", "Central Cooling Data"},
    {"Central &Heating", "Central Heating Data"},
    {"&Supply Fan", "Supply Fan Data"},
    {"Hot Dec&k Fan", "Hot Deck Supply Fan Data"},
    {"Duct Syste&m", "Duct System Data"},
    {"&Return Fan", "Return Fan Data"},
    {"Spaces", "Space Assignments"},
    {"Thermostats", "Thermostat and Zone Data"},
    {"Common Data", "Common Terminal Unit Data"},
    {"Supply Terminals", "Supply Terminal Data"},
    {"Supply Terminals", "Supply Terminal Data"},
    {"Zone Heating Units", "Zone Heating Units"},
    {"System Sizing", "System Sizing Data"},
    {"Zone Sizing", "Zone Sizing Data"},
};

int TabOfEntry(int i) { return i <= 12 ? 1 : i <= 18 ? 2 : 3; }

}  // namespace

void frmSystem::DeclareControls() {
    Caption("Air System Properties").ClientSize(7600, 5785).BorderStyle(3);
    SSTab1 = &Add<TabbedDialog>("SSTab1", 90, 90, 7420, 4720, 5);
    SSTab1->TabsPerRow(5);
    const char* captions[] = {"General", "System Components", "Zone Components", "Sizing Data",
                              "Equipment"};
    for (int t = 0; t < 5; ++t) SSTab1->TabCaption(t, captions[t]);
    Frame1 = &AddArray<Frame>("Frame1");
    for (int t = 0; t < 5; ++t) Frame1->Add(t, 120, 336, 7312, 4285).In(*SSTab1, t).Caption("");

    // The checklist column and one panel per entry.
    QZTChkBx1 = &AddArray<ChecklistEntry>("QZTChkBx1");
    Frame2 = &AddArray<Frame>("Frame2");
    for (int i = 0; i <= 20; ++i) {
        Control& page = (*Frame1)[TabOfEntry(i)];
        const int left = i >= 19 ? 240 : 120;
        const int top = i >= 19 ? (i == 19 ? 390 : 720) : 288 * (1 + i - (i <= 12 ? 0 : 13));
        // The sizing tab's entries stay clear of its panels, which start further left.
        ChecklistEntry& e = QZTChkBx1->Add(i, left, top, i >= 19 ? 1540 : 1700, 270).In(page);
        e.Caption(kEntries[i].caption);
        const bool ticked = i == 0 || (i >= 13 && i <= 17) || i >= 19;
        e.Value(ticked ? 1 : 0);
        if (i >= 19) e.Kind(2);
        e.SetBackColor(i == 0 || i == 13 || i == 19 ? 0x80000014 : 0x8000000F);
        if (i == 15) e.ToolTipText("terminal units only");
        if (i == 17) e.ToolTipText("4-pipe induction only");
        // Tab 1's panels start right of the checklist column, which would cover their
        // captions and labels.
        // The sizing panels leave room for the sizing-mode options beside them.
        const int fl = i <= 12 ? 1860 : i <= 18 ? 1910 : 2060;
        Frame& f = Frame2->Add(i, fl, 240, 7312 - fl - 60, 3960).In(page);
        f.Caption(kEntries[i].frame);
        f.SetVisible(i == 0 || i == 13 || i == 19);
    }
    DeclareGeneralTab((*Frame1)[0]);
    DeclareComponentsTab((*Frame1)[1]);
    DeclareZoneTabs();
    DeclareEquipmentTab((*Frame1)[4]);

    cmdOK = &Add<CommandButton>("cmdOK", 3480, 4920, 1215, 375).Caption("OK");
    cmdOK->Default(true);
    cmdCancel = &Add<CommandButton>("cmdCancel", 4830, 4920, 1215, 375).Caption("Cancel");
    cmdCancel->Cancel(true);
    cmdHelp = &Add<CommandButton>("cmdHelp", 6180, 4920, 1215, 375).Caption("&Help");
}

void frmSystem::DeclareGeneralTab(Control& page) {
    Add<Label>("lblName", 240, 330, 2000, 255).In(page).Caption("Air System &Name");
    txtName = &Add<TextBox>("txtName", 2400, 300, 3600, 285).In(page);
    txtName->MaxLength(32);
    Add<Label>("lblEquipClass", 240, 810, 2000, 255).In(page).Caption("&Equipment Type");
    cmbEquipClass = &Add<ComboBox>("cmbEquipClass", 2400, 780, 3600, 315, vbComboDropDownList);
    cmbEquipClass->In(page);
    Add<Label>("lblSystemType", 240, 1290, 2000, 255).In(page).Caption("Air &System Type");
    cmbSystemType = &Add<ComboBox>("cmbSystemType", 2400, 1260, 3600, 315, vbComboDropDownList);
    cmbSystemType->In(page);
    lblVentilation = &Add<Label>("lblVentilation", 240, 1770, 2000, 255).In(page);
    lblVentilation->Caption("&Ventilation");
    optVentilation = &AddArray<OptionButton>("optVentilation");
    optVentilation->Add(0, 2400, 1740, 2400, 255).In(page).Caption("Direct Ventilation");
    optVentilation->Add(1, 2400, 2040, 2800, 255).In(page).Caption("Common Ventilation System");
    lblEnterNumZones = &Add<Label>("lblEnterNumZones", 240, 2610, 2000, 255).In(page);
    lblEnterNumZones->Caption("Number of &Zones");
    txtNumZones = &Add<TextBox>("txtNumZones", 2400, 2580, 900, 285).In(page);
    txtNumZones->Tag(items::EditorTag(items::EditorLimitId::NumberOfZones));
}

// Lays out a component panel a row at a time: the caption at the left, the input at 2700
// twips, rows 390 twips apart from 330.
struct frmSystem::PanelRows {
    frmSystem& form;
    Control* cur = nullptr;
    int row = 0;

    void Start(int k) {
        cur = &(*form.Frame2)[k];
        row = 0;
    }
    Control& Panel() const { return *cur; }
    // Takes the next row and puts the caption "lbl_<name>" at its left; returns its top.
    int LabelledRow(const char* name, const char* caption, int width) {
        const int top = 330 + row * 390;
        ++row;
        form.Add<Label>(std::string("lbl_") + name, 120, top + 30, width, 255)
            .In(*cur)
            .Caption(caption);
        return top;
    }
    TextBox& Box(const char* name, const char* caption, const char* tag) {
        const int top = LabelledRow(name, caption, 2500);
        TextBox& b = form.Add<TextBox>(name, 2700, top, 900, 285).In(*cur);
        b.Tag(tag);
        return b;
    }
    void UnitLabel(const char* arrayName, int index) {
        auto* arr = dynamic_cast<ControlArray<Label>*>(form.FindArray(arrayName));
        if (!arr) arr = &form.AddArray<Label>(arrayName);
        const int top = 330 + (row - 1) * 390;
        arr->Add(index, 3660, top + 30, 1100, 255).In(*cur);
    }
    // Temperature unit labels by index: 2 the average zone temperature, 7 to 9 the cooling
    // reset rows; the rest in the order of their frames.
    void DegF(int index) { UnitLabel("lblDegF", index); }
    ComboBox& Combo(const char* name, const char* caption) {
        const int top = LabelledRow(name, caption, 2500);
        return form.Add<ComboBox>(name, 2700, top, 2600, 315, vbComboDropDownList).In(*cur);
    }
    MonthPicker& Picker(const char* name) {
        const int top = LabelledRow(name, "Schedu&le", 1000);
        return form.Add<MonthPicker>(name, 1140, top, 4200, 330).In(*cur);
    }
    // Where a preconditioning coil sits: in the outdoor air before it meets the return air,
    // or in the mixed air after.
    ControlArray<OptionButton>& Position(const char* label, const char* name, const char* caption,
                                         Label*& lbl) {
        const int top = 330 + row * 390;
        row += 2;
        lbl = &form.Add<Label>(label, 120, top + 30, 2500, 255).In(*cur).Caption(caption);
        auto& arr = form.AddArray<OptionButton>(name);
        arr.Add(0, 2700, top, 2600, 255).In(*cur).Caption("Upstream of Mi&xing Point");
        arr.Add(1, 2700, top + 330, 2600, 255).In(*cur).Caption("Downstream of Mixin&g Point");
        return arr;
    }
};

void frmSystem::DeclareComponentsTab(Control&) {
    PanelRows r{*this};
    DeclareOutdoorAirPanels(r);
    DeclarePreconditioningPanels(r);
    DeclareCentralCoilPanels(r);
    DeclareFanAndDuctPanels(r);
}

// Ventilation air, economizer and ventilation reclaim.
void frmSystem::DeclareOutdoorAirPanels(PanelRows& r) {
    r.Start(0);
    cmbAirflowControl = &r.Combo("cmbAirflowControl", "Airflow &Control");
    txtMinAirflow =
        &r.Box("txtMinAirflow", "Minimum Airflow",
               items::EditorTag(items::EditorLimitId::VentilationMinimumAirflow).c_str());
    lblMinAirflow = dynamic_cast<Label*>(Find("lbl_txtMinAirflow"));
    // Its unit on its own row, right of the box (on the first row it lay under the airflow
    // control's list).
    Add<Label>("lblMinAirflowPercent", 3660, txtMinAirflow->Top() + 30, 400, 255)
        .In(r.Panel())
        .Caption("%");
    cmbVentilationSchedule = &r.Combo("cmbVentilationSchedule", "&Schedule");
    cmdVentilationSchedule =
        &Add<CommandButton>("cmdVentilationSchedule", 5040, 330 + 2 * 390, 300, 315).In(r.Panel());
    cmbVentilationSchedule->Move(2700, 330 + 2 * 390, 2300, 315);
    cmdVentilationSchedule->Caption("...");
    OptUnoccDamperPosition = &AddArray<OptionButton>("OptUnoccDamperPosition");
    OptUnoccDamperPosition->Add(0, 2700, 330 + r.row * 390, 1000, 255)
        .In(r.Panel())
        .Caption("&Open");
    OptUnoccDamperPosition->Add(1, 3800, 330 + r.row * 390, 1000, 255)
        .In(r.Panel())
        .Caption("Closed");
    Add<Label>("lblDamperPosition", 120, 330 + r.row * 390, 2500, 255)
        .In(r.Panel())
        .Caption("Unoccupied Damper Position");
    ++r.row;
    txtDamperLeakRate =
        &r.Box("txtDamperLeakRate", "Damper &Leak Rate (%)",
               items::EditorTag(items::EditorLimitId::VentilationDamperLeakRate).c_str());
    txtMinCO2Diff =
        &r.Box("txtMinCO2Diff", "Minimum CO2 Differential",
               items::EditorTag(items::EditorLimitId::VentilationMinCO2Differential).c_str());
    r.UnitLabel("lblPPM", 0);
    txtMaxCO2Diff =
        &r.Box("txtMaxCO2Diff", "Maximum CO2 Differential",
               items::EditorTag(items::EditorLimitId::VentilationMaxCO2Differential).c_str());
    r.UnitLabel("lblPPM", 1);
    txtOACO2Level =
        &r.Box("txtOACO2Level", "Outdoor Air CO2 Level",
               items::EditorTag(items::EditorLimitId::VentilationOutdoorCO2Level).c_str());
    r.UnitLabel("lblPPM", 2);
    if (auto* ppm = dynamic_cast<ControlArray<Label>*>(FindArray("lblPPM")))
        ppm->OnEach([](Label& l) { l.Caption("ppm"); });
    cmbVADVentSizingMethod = &r.Combo("cmbVADVentSizingMethod", "&Ventilation Sizing Method");

    r.Start(1);
    cmbEconomizerType = &r.Combo("cmbEconomizerType", "Control &Type");
    txtEconomizerUpperCutoff =
        &r.Box("txtEconomizerUpperCutoff", "&Upper Cutoff",
               items::EditorTag(items::EditorLimitId::EconomizerUpperCutoff).c_str());
    r.DegF(0);
    // Its upper bound is the upper cutoff's box.
    txtEconomizerLowerCutoff =
        &r.Box("txtEconomizerLowerCutoff", "&Lower Cutoff",
               items::EditorTag(items::EditorLimitId::EconomizerLowerCutoff).c_str());
    r.DegF(1);

    r.Start(2);
    txtReclaimThermalEfficiency =
        &r.Box("txtReclaimThermalEfficiency", "&Thermal Efficiency (%)",
               items::EditorTag(items::EditorLimitId::ReclaimThermalEfficiency).c_str());
    txtReclaimInputKW = &r.Box("txtReclaimInputKW", "&Input Power (kW)",
                               items::EditorTag(items::EditorLimitId::ReclaimInputPower).c_str());
    {
        const int top = 330 + r.row * 390;
        r.row += 2;
        Add<Label>("lblReclaim", 120, top, 2500, 255).In(r.Panel()).Caption("Reclaim");
        optReclaim = &AddArray<OptionButton>("optReclaim");
        optReclaim->Add(1, 2700, top, 2500, 255).In(r.Panel()).Caption("Sensi&ble Heat");
        optReclaim->Add(2, 2700, top + 330, 2500, 255)
            .In(r.Panel())
            .Caption("Sensible && La&tent Heat");
    }
    VentReclaimSched = &r.Picker("VentReclaimSched");
}

// Precool and preheat coils, humidifier and dehumidifier.
void frmSystem::DeclarePreconditioningPanels(PanelRows& r) {
    r.Start(3);
    txtPrecoolSetpoint = &r.Box("txtPrecoolSetpoint", "Se&tpoint",
                                items::EditorTag(items::EditorLimitId::PrecoolSetpoint).c_str());
    r.DegF(3);
    txtPrecoolCoilBypassFactor =
        &r.Box("txtPrecoolCoilBypassFactor", "Coil Bypass &Factor",
               items::EditorTag(items::EditorLimitId::PrecoolCoilBypassFactor).c_str());
    cmbPrecoolSource = &r.Combo("cmbPrecoolSource", "C&ooling Source");
    PrecoolCoilSched = &r.Picker("PrecoolCoilSched");
    optPrecoolPosition = &r.Position("lblPrecoolPosition", "optPrecoolPosition", "Coil Position",
                                     lblPrecoolPosition);

    r.Start(4);
    txtPreheatSetpoint = &r.Box("txtPreheatSetpoint", "Se&tpoint",
                                items::EditorTag(items::EditorLimitId::PreheatSetpoint).c_str());
    r.DegF(4);
    cmbPreheatSource = &r.Combo("cmbPreheatSource", "Heating S&ource");
    PreheatSched = &r.Picker("PreheatSched");
    optPreheatPosition = &r.Position("lblPreheatPosition", "optPreheatPosition", "&Coil Position",
                                     lblPreheatPosition);

    r.Start(5);
    cmbHumidifierType = &r.Combo("cmbHumidifierType", "&Type");
    txtHumidifierMinSetpoint =
        &r.Box("txtHumidifierMinSetpoint", "Minimum &RH (%)",
               items::EditorTag(items::EditorLimitId::HumidifierMinRH).c_str());
    // One limit whether the energy is electric or a fuel's.
    txtHumidifierInputPower =
        &r.Box("txtHumidifierInputPower", "&Input Energy",
               items::EditorTag(items::EditorLimitId::HumidifierElectricInput).c_str());
    lblHumidifierUnits = &Add<Label>("lblKWhlb", 3660, 330 + 2 * 390 + 30, 1100, 255).In(r.Panel());
    // A fuel-fired humidifier's energy per pound of water, on top of the electric unit.
    lblKBTUlb = &Add<Label>("lblKBTUlb", 3660, 330 + 2 * 390 + 30, 1100, 255).In(r.Panel());
    lblKBTUlb->Caption("KBTU/lb");
    lblKBTUlb->SetVisible(false);

    r.Start(6);
    txtDehumidiferSetpoint =
        &r.Box("txtDehumidiferSetpoint", "Maximum &RH (%)",
               items::EditorTag(items::EditorLimitId::DehumidifierMaxRH).c_str());
    cmbDehumidHeatSource = &r.Combo("cmbDehumidHeatSource", "Heating S&ource");
    lblDehumidHeatSource = dynamic_cast<Label*>(Find("lbl_cmbDehumidHeatSource"));
}

void frmSystem::DeclareCentralCoilPanels(PanelRows& r) {
    r.Start(7);
    cmbCoolingSource = &r.Combo("cmbCoolingSource", "C&ooling Source");
    {
        // The meaning list stands where the design value's label would be.
        const int top = 330 + r.row * 390;
        ++r.row;
        cmbCoolingDesignValueSpec =
            &Add<ComboBox>("cmbCoolingDesignValueSpec", 120, top, 2500, 315, vbComboDropDownList)
                 .In(r.Panel());
        txtCoolingDesignValue =
            &Add<TextBox>("txtCoolingDesignValue", 2700, top, 900, 285).In(r.Panel());
        txtCoolingDesignValue->Tag(
            items::EditorTag(items::EditorLimitId::CoolingSupplyTemperature));
        lblCoolingDesignValueSpec =
            &Add<Label>("lblCoolingDesignValueSpec", 3660, top + 30, 1400, 255).In(r.Panel());
    }
    txtCoolingBypass =
        &r.Box("txtCoolingBypass", "Coil B&ypass Factor",
               items::EditorTag(items::EditorLimitId::CoolingCoilBypassFactor).c_str());
    cmbCoolingCapacityControl = &r.Combo("cmbCoolingCapacityControl", "C&apacity Control");
    {
        auto& degArr = *dynamic_cast<ControlArray<Label>*>(FindArray("lblDegF"));
        const char* captions[3] = {"Ma&x Supply Temperature", "OAT &for Min Supply Temp",
                                   "OAT for Max Supply &Temp"};
        for (int k = 0; k < 3; ++k) {
            const int top = 330 + (r.row + k) * 390;
            lblCentCool[static_cast<size_t>(k)] =
                &Add<Label>("lblCentCool" + std::to_string(k + 1), 120, top + 30, 2500, 255)
                     .In(r.Panel())
                     .Caption(captions[k]);
            lblCentCoolUnits[static_cast<size_t>(k)] =
                &degArr.Add(7 + k, 3660, top + 30, 1100, 255).In(r.Panel());
        }
        const int top0 = 330 + r.row * 390, top1 = top0 + 390, top2 = top1 + 390;
        cmbCCDVentSizingMethod =
            &Add<ComboBox>("cmbCCDVentSizingMethod", 2700, top0, 2600, 315, vbComboDropDownList)
                 .In(r.Panel());
        txtCoolingMaxTemp = &Add<TextBox>("txtCoolingMaxTemp", 2700, top0, 900, 285).In(r.Panel());
        txtCoolingMaxTemp->Tag(
            items::EditorTag(items::EditorLimitId::CoolingResetSupplyTemperature));
        txtCoolingBypassAirflow =
            &Add<TextBox>("txtCoolingBypassAirflow", 2700, top0, 900, 285).In(r.Panel());
        txtCoolingBypassAirflow->Tag(items::EditorTag(items::EditorLimitId::VVTBypassAirflow));
        lblBypassUnits = &Add<Label>("lblBypassUnits", 3660, top0 + 30, 1100, 255).In(r.Panel());
        lblBypassUnits->Caption("%");
        txtCoolingOATMin = &Add<TextBox>("txtCoolingOATMin", 2700, top1, 900, 285).In(r.Panel());
        txtCoolingOATMin->Tag(items::EditorTag(items::EditorLimitId::CoolingResetMinOAT));
        txtCoolingChangeoverTime =
            &Add<TextBox>("txtCoolingChangeoverTime", 2700, top1, 900, 285).In(r.Panel());
        txtCoolingChangeoverTime->Tag(items::EditorTag(items::EditorLimitId::VVTChangeoverTime));
        lblTimeUnits = &Add<Label>("lblTimeUnits", 3660, top1 + 30, 1100, 255).In(r.Panel());
        lblTimeUnits->Caption("minutes");
        txtCoolingOATMax = &Add<TextBox>("txtCoolingOATMax", 2700, top2, 900, 285).In(r.Panel());
        txtCoolingOATMax->Tag(items::EditorTag(items::EditorLimitId::CoolingResetMaxOAT));
        r.row += 3;
    }
    CoolingSchedule = &r.Picker("CoolingSchedule");

    r.Start(8);
    txtHeatingDesignValue =
        &r.Box("txtHeatingDesignValue", "Desi&gn Temperature",
               items::EditorTag(items::EditorLimitId::HeatingSupplyTemperature).c_str());
    r.DegF(5);
    cmbHeatingSource = &r.Combo("cmbHeatingSource", "Heating S&ource");
    HeatingSchedule = &r.Picker("HeatingSchedule");
    cmbHeatingCapacityControl = &r.Combo("cmbHeatingCapacityControl", "C&apacity Control");
    // The minimum supply temperature may not exceed the design temperature.
    txtHeatingMin =
        &r.Box("txtHeatingMin", "M&in Supply Temperature",
               items::EditorTag(items::EditorLimitId::HeatingResetSupplyTemperature).c_str());
    r.DegF(6);
    txtHeatingOATMin = &r.Box("txtHeatingOATMin", "OAT for Min Supply &Temp",
                              items::EditorTag(items::EditorLimitId::HeatingResetMinOAT).c_str());
    r.DegF(10);
    // Its ceiling a degree under the minimum supply's outdoor temperature, checked against that
    // box.
    txtHeatingOATMax = &r.Box("txtHeatingOATMax", "OAT &for Max Supply Temp",
                              items::EditorTag(items::EditorLimitId::HeatingResetMaxOAT).c_str());
    r.DegF(11);
}

// Supply, hot deck and return fans, then the duct system.
void frmSystem::DeclareFanAndDuctPanels(PanelRows& r) {
    const char* prefixes[3] = {"Supply", "HDSupply", "Return"};
    const int frames[3] = {9, 10, 12};
    for (int f = 0; f < 3; ++f) {
        r.Start(frames[f]);
        const std::string p = prefixes[f];
        cmbFanType[f] = &r.Combo(("cmb" + p + "FanType").c_str(), "Fan &Type");
        cmbFanSpec[f] = &r.Combo(("cmb" + p + "FanSpec").c_str(), "Performance &Spec");
        txtFanValue[f] =
            &r.Box(("txt" + p + "FanValue").c_str(), "&Value",
                   items::EditorTag(items::CentralFanValueLimits(f).staticPressure).c_str());
        lblFanValueUnits[f] =
            &Add<Label>("lbl" + p + "FanValueUnits", 3660, 330 + 2 * 390 + 30, 1100, 255)
                 .In(r.Panel());
        const items::EditorLimitId efficiency[3] = {items::EditorLimitId::SupplyFanEfficiency,
                                                    items::EditorLimitId::HotDeckFanEfficiency,
                                                    items::EditorLimitId::ReturnFanEfficiency};
        txtFanEfficiency[f] =
            &r.Box(("txt" + p + "FanEfficiency").c_str(), "Overall &Efficiency (%)",
                   items::EditorTag(efficiency[f]).c_str());
        if (f == 0) {
            optSupplyFanConfiguration = &AddArray<OptionButton>("optSupplyFanConfiguration");
            const int top = 330 + r.row * 390;
            ++r.row;
            optSupplyFanConfiguration->Add(0, 120, top, 1400, 255)
                .In(r.Panel())
                .Caption("&Blow-Thru");
            optSupplyFanConfiguration->Add(1, 1700, top, 1400, 255)
                .In(r.Panel())
                .Caption("Dra&w-Thru");
        }
        // The part-load curve: % of full-load power at 0, 10, .., 100 % airflow.
        {
            const int top = 330 + r.row * 390;
            r.row += 2;
            Add<Label>("lbl" + p + "FanAirflowRow", 120, top, 760, 255)
                .In(r.Panel())
                .Caption("% Airflow");
            Add<Label>("lbl" + p + "FanKWRow", 120, top + 270, 760, 255)
                .In(r.Panel())
                .Caption("&%kW");
            auto& heads = AddArray<Label>("lbl" + p + "FanAirflow");
            auto& pk = AddArray<TextBox>("txt" + p + "FanPercentKW");
            const items::EditorLimitId kPartLoad[3] = {
                items::EditorLimitId::SupplyFanPartLoadPower,
                items::EditorLimitId::HotDeckFanPartLoadPower,
                items::EditorLimitId::ReturnFanPartLoadPower};
            for (int i = 1; i <= 11; ++i) {
                const int left = 900 + (i - 1) * 405;
                heads.Add(i, left, top, 380, 255)
                    .In(r.Panel())
                    .Caption(std::to_string((i - 1) * 10));
                pk.Add(i, left, top + 240, 380, 285)
                    .In(r.Panel())
                    .Tag(items::EditorTag(kPartLoad[f]));
            }
            txtFanPercentKW[f] = &pk;
        }
        if (f == 0) {
            // Tempering ventilation (type 6) only: the fan schedule and the zones' average
            // temperature.
            const int top = 330 + r.row * 390;
            ++r.row;
            cmdVentFanSchedule = &Add<CommandButton>("cmdVentFanSchedule", 120, top, 1300, 315);
            cmdVentFanSchedule->In(r.Panel()).Caption("S&chedule");
            cmbVentFanSchedule =
                &Add<ComboBox>("cmbVentFanSchedule", 2700, top, 2600, 315, vbComboDropDownList)
                     .In(r.Panel());
            txtAvgZoneTemp = &r.Box(
                "txtAvgZoneTemp", "Avg Zone Temp.",
                items::EditorTag(items::EditorLimitId::TemperingAverageZoneTemperature).c_str());
            lblAvgZoneTemp = dynamic_cast<Label*>(Find("lbl_txtAvgZoneTemp"));
            r.DegF(2);
        }
    }

    r.Start(11);
    txtSupplyDuctHeatGain =
        &r.Box("txtSupplyDuctHeatGain", "Supply Duct &Heat Gain (%)",
               items::EditorTag(items::EditorLimitId::SupplyDuctHeatGain).c_str());
    txtSupplyDuctLeakage =
        &r.Box("txtSupplyDuctLeakage", "Supply Duct &Leakage (%)",
               items::EditorTag(items::EditorLimitId::SupplyDuctLeakage).c_str());
    optDuctReturnVia = &AddArray<OptionButton>("optDuctReturnVia");
    optDuctReturnVia->Add(0, 120, 330 + r.row * 390, 2200, 255)
        .In(r.Panel())
        .Caption("Ducted Re&turn");
    optDuctReturnVia->Add(1, 2700, 330 + r.row * 390, 2400, 255)
        .In(r.Panel())
        .Caption("Return Air Plen&um");
    ++r.row;
    txtReturnDuctWall =
        &r.Box("txtReturnDuctWall", "Wall Heat to Plenum (%)",
               items::EditorTag(items::EditorLimitId::ReturnPlenumWallHeat).c_str());
    txtReturnDuctRoof =
        &r.Box("txtReturnDuctRoof", "Roof Heat to Plenum (%)",
               items::EditorTag(items::EditorLimitId::ReturnPlenumRoofHeat).c_str());
    txtReturnDuctLight =
        &r.Box("txtReturnDuctLight", "Lighting Heat to Plenum (%)",
               items::EditorTag(items::EditorLimitId::ReturnPlenumLightingHeat).c_str());
}

void frmSystem::DeclareZoneTabs() {
    // The zone counters that the General tab keeps current; the zone panels themselves
    // belong to the zone tabs.
    lblZones = &AddArray<Label>("lblZones");
    scrZones = &AddArray<ScrollBar>("scrZones");
    const int panels[4] = {14, 16, 18, 13};
    for (int i = 0; i < 4; ++i) {
        Control& f = (*Frame2)[panels[i]];
        lblZones->Add(i, 3600, 90, 600, 255).In(f).Caption("1");
        // Right of the panel's caption, which it would otherwise cover; a bar lying along
        // the caption row (a vertical one squashed into the row's height drew two 8-pixel
        // arrows over the caption).
        if (i < 3) scrZones->Add(i, 2250, 90, 1200, 255, false).In(f).Min(1).Max(1);
    }
}

void frmSystem::DeclareEquipmentTab(Control& page) {
    btnEquipmentData = &AddArray<CommandButton>("btnEquipmentData");
    lblEquipmentData = &AddArray<Label>("lblEquipmentData");
    for (int i = 21; i <= 25; ++i) {
        lblEquipmentData->Add(i, 150, 363 * (i - 20) + 50, 2520, 255).In(page).Caption("?");
        btnEquipmentData->Add(i, 2700, 363 * (i - 20), 2550, 330)
            .In(page)
            .Caption("Edit Equipment Data...")
            .Tag("-1");
    }
    lblNoEquipment = &Add<Label>("lblNoEquipment", 1500, 2000, 4300, 255).In(page);
    lblNoEquipment->Caption("No equipment data required for this system.");
}

}  // namespace m44::editors
