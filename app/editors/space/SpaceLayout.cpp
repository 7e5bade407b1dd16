// The control table of the space editor: its seven pages, each in its own container.
#include "app/editors/space/frmSpace.h"

namespace m44::editors {

using namespace forms;

namespace {

// Rows of the walls and roofs grids, twips.
constexpr int kRowTop = 480, kRowHeight = 315;

// Tab order follows declaration order, so a label's access key reaches the box after it.
struct TabCounter {
    int n = 0;
    int operator()() { return n++; }
};
TabCounter g_tab;

template <class T>
T& Ordered(T& c) {
    c.SetTabIndex(g_tab());
    return c;
}

}  // namespace

void frmSpace::DeclareControls() {
    g_tab = {};
    Caption("Space Properties").ClientSize(9720, 6600).BorderStyle(3);
    SSTab1 = &Add<TabbedDialog>("SSTab1", 60, 60, 9600, 5880, 7);
    SSTab1->TabsPerRow(7);
    const char* captions[] = {"General",          "Internals",    "Walls, Windows, Doors",
                              "Roofs, Skylights", "Infiltration", "Floors",
                              "Partitions"};
    for (int t = 0; t < 7; ++t) SSTab1->TabCaption(t, captions[t]);
    Ordered(*SSTab1);

    auto& pages = AddArray<Frame>("Frame0");
    for (int t : {0, 1, 2, 3, 5, 6}) {
        Frame& f = pages.Add(t, 120, 420, 9360, 5340).In(*SSTab1, t);
        f.BorderStyle(0);
        m_fraTab[static_cast<size_t>(t)] = &f;
    }
    Picture0 = &Add<PictureBox>("Picture0", 120, 420, 9360, 5340).In(*SSTab1, 4);
    Picture0->BorderStyle(0);
    Picture0->DrawWidth(3);
    Ordered(*Picture0);
    m_fraTab[4] = Picture0;

    DeclareGeneralTab(*m_fraTab[0]);
    DeclareInternalsTab(*m_fraTab[1]);
    DeclareWallsTab(*m_fraTab[2]);
    DeclareRoofsTab(*m_fraTab[3]);
    DeclareInfiltrationTab(*m_fraTab[4]);
    DeclareFloorsTab(*m_fraTab[5]);
    DeclarePartitionsTab(*m_fraTab[6]);

    cmdOK = &Ordered(Add<CommandButton>("cmdOK", 5160, 6060, 1335, 375).Caption("OK"));
    cmdOK->Default(true);
    cmdCancel = &Ordered(Add<CommandButton>("cmdCancel", 6600, 6060, 1335, 375).Caption("Cancel"));
    cmdCancel->Cancel(true);
    cmdHelp = &Ordered(Add<CommandButton>("cmdHelp", 8040, 6060, 1335, 375).Caption("&Help"));
}

void frmSpace::DeclareGeneralTab(Control& page) {
    auto label = [&](const char* name, const char* caption, int top) {
        Ordered(Add<Label>(name, 240, top + 30, 1900, 255).In(page).Caption(caption));
    };
    auto box = [&](const char* name, int top) -> TextBox& {
        return Ordered(Add<TextBox>(name, 2200, top, 1500, 285).In(page));
    };
    auto& sqft = AddArray<Label>("lblSqFt");
    auto& ft = AddArray<Label>("lblFt");
    label("lblName", "&Name", 240);
    txtName = &box("txtName", 240);
    txtName->Width(3000).MaxLength(24);
    label("lblFloorArea", "&Floor Area", 660);
    txtFloorArea = &box("txtFloorArea", 660);
    sqft.Add(0, 3780, 690, 900, 255).In(page);
    label("lblAvgHeight", "Avg Ceiling &Height", 1080);
    txtAvgHeight = &box("txtAvgHeight", 1080);
    ft.Add(0, 3780, 1110, 900, 255).In(page);
    label("lblBuildingWt", "Building &Weight", 1500);
    txtBuildingWt = &box("txtBuildingWt", 1500);
    Add<Label>("lblLbsPerSqFt", 3780, 1530, 900, 255).In(page);
    sldBuildingWt = &Ordered(Add<Slider>("sldBuildingWt", 4800, 1440, 3000, 420).In(page));
    sldBuildingWt->Max(130).Min(30).TickFrequency(10);
    Add<Label>("lblLight", 4800, 1890, 800, 255).In(page).Caption("Light");
    Add<Label>("lblMed", 6000, 1890, 800, 255).In(page).Caption("Med.");
    Add<Label>("lblHeavy", 7200, 1890, 800, 255).In(page).Caption("Heavy");

    auto& vent = Add<Frame>("framVentReq", 240, 2400, 8700, 1900)
                     .In(page)
                     .Caption("OA Ventilation Requirements");
    Ordered(Add<Label>("lblSpaceUsage", 240, 390, 1800, 255).In(vent).Caption("Space &Usage"));
    cboSpaceUsage = &Ordered(
        Add<ComboBox>("cboSpaceUsage", 2100, 360, 4500, 315, vbComboDropDownList).In(vent));
    Ordered(Add<Label>("lblOAReq1", 240, 870, 1800, 255).In(vent).Caption("OA Requirement &1"));
    txtOAReq1 = &Ordered(Add<TextBox>("txtOAReq1", 2100, 840, 1500, 285).In(vent));
    cboOAReq1 =
        &Ordered(Add<ComboBox>("cboOAReq1", 3720, 840, 2880, 315, vbComboDropDownList).In(vent));
    Ordered(Add<Label>("lblOAReq2", 240, 1350, 1800, 255).In(vent).Caption("OA Requirement &2"));
    txtOAReq2 = &Ordered(Add<TextBox>("txtOAReq2", 2100, 1320, 1500, 285).In(vent));
    cboOAReq2 =
        &Ordered(Add<ComboBox>("cboOAReq2", 3720, 1320, 2880, 315, vbComboDropDownList).In(vent));
    for (TextBox* t : {txtOAReq1, txtOAReq2}) t->Tag("0,9000000/#######0.0");
}

void frmSpace::DeclareInternalsTab(Control& page) {
    auto frame = [&](const char* name, const char* caption, int left, int top, int w, int h) {
        return &Add<Frame>(name, left, top, w, h).In(page).Caption(caption);
    };
    auto label = [&](Control& in, const char* name, const char* caption, int left, int top) {
        Ordered(Add<Label>(name, left, top + 30, 1300, 255).In(in).Caption(caption));
    };
    auto box = [&](Control& in, const char* name, int left, int top) -> TextBox& {
        return Ordered(Add<TextBox>(name, left, top, 1200, 285).In(in));
    };
    auto list = [&](Control& in, const char* name, int left, int top, int w) -> ComboBox& {
        return Ordered(Add<ComboBox>(name, left, top, w, 315, vbComboDropDownList).In(in));
    };
    auto button = [&](Control& in, const char* name, const char* caption, int left, int top) {
        Ordered(Add<CommandButton>(name, left, top, 1100, 330).In(in).Caption(caption));
    };
    const char* watts = "0,9000000/########0.0";

    Frame& oh = *frame("fraOverhead", "Overhead Lighting", 120, 60, 4500, 1760);
    label(oh, "lblFixture", "&Fixture Type", 120, 270);
    cmbOverheadFixture = &list(oh, "cmbOverheadFixture", 1500, 270, 2880);
    label(oh, "lblOverheadWatt", "&Wattage", 120, 630);
    txtOverheadWatt = &box(oh, "txtOverheadWatt", 1500, 630);
    txtOverheadWatt->Tag(watts);
    cmbOverheadSpec = &list(oh, "cmbOverheadSpec", 2760, 630, 1620);
    label(oh, "lblBallast", "&Ballast Multiplier", 120, 990);
    txtBallastMult = &box(oh, "txtBallastMult", 1500, 990);
    cmbOverheadSchedule = &list(oh, "cmbOverheadSchedule", 120, 1350, 3000);
    button(oh, "cmdOverheadSchedule", "&Schedule", 3240, 1340);

    Frame& task = *frame("fraTask", "Task Lighting", 120, 1880, 4500, 1100);
    label(task, "lblTaskWatt", "W&attage", 120, 270);
    txtTaskWatt = &box(task, "txtTaskWatt", 1500, 270);
    txtTaskWatt->Tag(watts);
    cmbTaskSpec = &list(task, "cmbTaskSpec", 2760, 270, 1620);
    cmbTaskSchedule = &list(task, "cmbTaskSchedule", 120, 670, 3000);
    button(task, "cmdTaskSchedule", "S&chedule", 3240, 660);

    Frame& eq = *frame("fraEquipment", "Electrical Equipment", 120, 3040, 4500, 1100);
    label(eq, "lblEqptWatt", "Wa&ttage", 120, 270);
    txtElecEqptHeatGain = &box(eq, "txtElecEqptHeatGain", 1500, 270);
    txtElecEqptHeatGain->Tag(watts);
    cmbElecEqptSpec = &list(eq, "cmbElecEqptSpec", 2760, 270, 1620);
    cmbElecEqptSchedule = &list(eq, "cmbElecEqptSchedule", 120, 670, 3000);
    button(eq, "cmdElecEqptSchedule", "Sc&hedule", 3240, 660);

    auto& perPerson = AddArray<Label>("lblBtuPerHourPerson");
    auto& perHour = AddArray<Label>("lblBTUPerHr");
    Frame& people = *frame("fraPeople", "People", 4740, 60, 4500, 2300);
    label(people, "lblOccupancy", "&Occupancy", 120, 270);
    txtOccupancy = &box(people, "txtOccupancy", 1500, 270);
    txtOccupancy->Tag("0,10000000/######0");
    cmbSpec = &list(people, "cmbSpec", 2760, 270, 1620);
    label(people, "lblActLevel", "Acti&vity Level", 120, 670);
    cmbActLevel = &list(people, "cmbActLevel", 1500, 670, 2880);
    label(people, "lblSensHeat", "Sensi&ble", 120, 1070);
    txtSensHeat = &box(people, "txtSensHeat", 1500, 1070);
    txtSensHeat->Tag("0,1500/###0.0");
    perPerson.Add(0, 2760, 1100, 1620, 255).In(people);
    label(people, "lblLatHeat", "&Latent", 120, 1450);
    txtLatHeat = &box(people, "txtLatHeat", 1500, 1450);
    perPerson.Add(1, 2760, 1480, 1620, 255).In(people);
    cmbSchedule = &list(people, "cmbSchedule", 120, 1850, 3000);
    button(people, "cmdSchedule", "Sch&edule", 3240, 1840);

    Frame& misc = *frame("fraMisc", "Miscellaneous Loads", 4740, 2420, 4500, 1720);
    label(misc, "lblMiscSens", "Sens&ible", 120, 270);
    txtMiscSensibleHeat = &box(misc, "txtMiscSensibleHeat", 1500, 270);
    perHour.Add(0, 2760, 300, 1000, 255).In(misc);
    cmbMiscSensibleSchedule = &list(misc, "cmbMiscSensibleSchedule", 120, 640, 3000);
    button(misc, "cmdMiscSensibleSchedule", "Sche&dule", 3240, 630);
    label(misc, "lblMiscLat", "Late&nt", 120, 1000);
    txtMiscLatentHeat = &box(misc, "txtMiscLatentHeat", 1500, 1000);
    perHour.Add(1, 2760, 1030, 1000, 255).In(misc);
    cmbMiscLatentSchedule = &list(misc, "cmbMiscLatentSchedule", 120, 1340, 3000);
    button(misc, "cmdMiscLatentSchedule", "Sched&ule", 3240, 1330);
}

void frmSpace::DeclareWallsTab(Control& page) {
    struct Column {
        const char* caption;
        int left, width;
    };
    const Column cols[] = {{"Exposure", 420, 1100},
                           {"Wall Gross Area", 1520, 1100},
                           {"Window         1 Quantity", 2620, 900},
                           {"Window         2 Quantity", 3520, 900},
                           {"Door Quantity", 4420, 900}};
    for (int c = 0; c < 5; ++c) {
        Add<Label>("lblWallHeading" + std::to_string(c), cols[c].left, 0, cols[c].width, 450)
            .In(page)
            .Caption(cols[c].caption)
            .WordWrap(true)
            .Alignment(vbCenter);
    }
    pnlRow = &AddArray<Panel3D>("pnlRow");
    cmbExposure = &AddArray<ComboBox>("cmbExposure");
    txtGrossArea = &AddArray<TextBox>("txtGrossArea");
    txtWindowQty1 = &AddArray<TextBox>("txtWindowQty1");
    txtWindowQty2 = &AddArray<TextBox>("txtWindowQty2");
    txtDoorQty = &AddArray<TextBox>("txtDoorQty");
    for (int r = 1; r <= 8; ++r) {
        const int top = kRowTop + (r - 1) * kRowHeight;
        pnlRow->Add(r, 120, top, 300, kRowHeight).In(page).Caption(std::to_string(r));
        auto& exp = Ordered(cmbExposure->Add(r, cols[0].left, top, cols[0].width, kRowHeight));
        exp.In(page).Style(vbComboDropDownList);
        Ordered(txtGrossArea->Add(r, cols[1].left, top, cols[1].width, kRowHeight).In(page))
            .Tag("1.1,9000000/######0.0");
        Ordered(txtWindowQty1->Add(r, cols[2].left, top, cols[2].width, kRowHeight).In(page))
            .Tag("0,9999/###0");
        Ordered(txtWindowQty2->Add(r, cols[3].left, top, cols[3].width, kRowHeight).In(page))
            .Tag("0,9999/###0");
        Ordered(txtDoorQty->Add(r, cols[4].left, top, cols[4].width, kRowHeight).In(page))
            .Tag("0,9999/###0");
    }
    UpDown1 = &Add<UpDown>("UpDown1", 0, 0, 900 / 4, kRowHeight).In(page);
    UpDown1->Min(0).Max(9999).Visible(false).TabStop(false);

    auto& types =
        Add<Frame>("fraConstruction", 5460, 0, 3780, 4200).In(page).Caption("Construction Types");
    Add<Label>("lblForExposure", 120, 300, 1300, 255).In(types).Caption("for Exposure:");
    lblExposure = &Add<Label>("lblExposure", 1440, 300, 2200, 255).In(types);
    auto row = [&](const char* button, const char* caption, const char* combo, int top) {
        Ordered(Add<CommandButton>(button, 120, top, 1100, 330).In(types).Caption(caption));
        return &Ordered(Add<ComboBox>(combo, 1320, top, 2340, 315, vbComboDropDownList).In(types));
    };
    cmbWallType = row("cmdEditWall", "&Wall", "cmbWallType", 660);
    cmbWindowType1 = row("cmdEditWindow1", "W&indow 1", "cmbWindowType1", 1200);
    cmbShadeType1 = row("cmdEditShade1", "&Shade 1", "cmbShadeType1", 1740);
    cmbWindowType2 = row("cmdEditWindow2", "Wi&ndow 2", "cmbWindowType2", 2280);
    cmbShadeType2 = row("cmdEditShade2", "S&hade 2", "cmbShadeType2", 2820);
    cmbDoorType = row("cmdEditDoor", "&Door", "cmbDoorType", 3360);
}

void frmSpace::DeclareRoofsTab(Control& page) {
    struct Column {
        const char* caption;
        int left, width;
    };
    const Column cols[] = {{"Exposure", 420, 1100},
                           {"Roof Gross Area", 1520, 1100},
                           {"Roof Slope (deg)", 2620, 900},
                           {"Skylight Quantity", 3520, 900}};
    for (int c = 0; c < 4; ++c) {
        Add<Label>("lblRoofHeading" + std::to_string(c), cols[c].left, 0, cols[c].width, 450)
            .In(page)
            .Caption(cols[c].caption)
            .WordWrap(true)
            .Alignment(vbCenter);
    }
    pnlRoofRow = &AddArray<Panel3D>("pnlRoofRow");
    cmbRoofExposure = &AddArray<ComboBox>("cmbRoofExposure");
    txtRoofArea = &AddArray<TextBox>("txtRoofArea");
    txtSlope = &AddArray<TextBox>("txtSlope");
    txtSkylightQty = &AddArray<TextBox>("txtSkylightQty");
    for (int r = 1; r <= 4; ++r) {
        const int top = kRowTop + (r - 1) * kRowHeight;
        pnlRoofRow->Add(r, 120, top, 300, kRowHeight).In(page).Caption(std::to_string(r));
        auto& exp = Ordered(cmbRoofExposure->Add(r, cols[0].left, top, cols[0].width, kRowHeight));
        exp.In(page).Style(vbComboDropDownList);
        Ordered(txtRoofArea->Add(r, cols[1].left, top, cols[1].width, kRowHeight).In(page))
            .Tag("1.1,9000000/######0.0");
        Ordered(txtSlope->Add(r, cols[2].left, top, cols[2].width, kRowHeight).In(page))
            .Tag("5,85/#0");
        Ordered(txtSkylightQty->Add(r, cols[3].left, top, cols[3].width, kRowHeight).In(page))
            .Tag("0,9999/###0");
    }
    UpDown2 = &Add<UpDown>("UpDown2", 0, 0, 900 / 4, kRowHeight).In(page);
    UpDown2->Min(0).Max(10000).Visible(false).TabStop(false);

    auto& types = Add<Frame>("fraRoofConstruction", 4560, 0, 4680, 2000)
                      .In(page)
                      .Caption("Construction Types for");
    lblRoofExposure = &Add<Label>("lblRoofExposure", 120, 300, 3000, 255).In(types);
    Ordered(Add<CommandButton>("cmdEditRoof", 120, 660, 1100, 330).In(types).Caption("&Roof"));
    cmbRoofType =
        &Ordered(Add<ComboBox>("cmbRoofType", 1320, 660, 3240, 315, vbComboDropDownList).In(types));
    Ordered(
        Add<CommandButton>("cmdEditSkylight", 120, 1200, 1100, 330).In(types).Caption("&Skylight"));
    cmbSkylightType = &Ordered(
        Add<ComboBox>("cmbSkylightType", 1320, 1200, 3240, 315, vbComboDropDownList).In(types));
}

void frmSpace::DeclareInfiltrationTab(Control& page) {
    Add<Label>("lblInfilPrompt", 240, 240, 5000, 255)
        .In(page)
        .Caption("Enter infiltration rate in any column:");
    const int colLeft[] = {2400, 3900, 5400};
    Add<Label>("lblCFM", colLeft[0], 600, 1300, 255).In(page).Alignment(vbCenter);
    Add<Label>("lblCFMsqft", colLeft[1], 600, 1300, 255).In(page).Alignment(vbCenter);
    Add<Label>("lblACH", colLeft[2], 600, 1300, 255).In(page).Caption("ACH").Alignment(vbCenter);
    const char* arrays[] = {"txtCoolCfm", "txtHeatCfm", "txtTypCfm"};
    const char* rows[] = {"Design &Cooling", "Design &Heating", "Energy &Analysis"};
    for (int rate = 0; rate < 3; ++rate) {
        const int top = 1000 + rate * 520;
        Ordered(
            Add<Label>(std::string("lblInfilRow") + std::to_string(rate), 240, top + 30, 2000, 255)
                .In(page)
                .Caption(rows[rate]));
        auto& arr = AddArray<TextBox>(arrays[rate]);
        txtInfil[static_cast<size_t>(rate)] = &arr;
        for (int c = 0; c < 3; ++c) {
            Ordered(arr.Add(c, colLeft[c], top, 1300, 285).In(page))
                .Tag(c == 0 ? "0,9000000/######0.00" : "0,9/#0.00");
        }
    }
    auto& occurs = Add<Frame>("fraInfilOccurs", 240, 2800, 5000, 1000)
                       .In(page)
                       .Caption("Infiltration occurs:");
    OptCalcFanOn = &AddArray<OptionButton>("OptCalcFanOn");
    Ordered(OptCalcFanOn->Add(0, 240, 300, 3000, 255).In(occurs).Caption("Only When Fan &Off"));
    Ordered(OptCalcFanOn->Add(1, 240, 600, 3000, 255).In(occurs).Caption("A&ll Hours"));
}

void frmSpace::DeclareFloorsTab(Control& page) {
    auto& type = Add<Frame>("fraFloorType", 120, 60, 9000, 1440).In(page).Caption("Floor Type");
    optFloorType = &AddArray<OptionButton>("optFloorType");
    const char* names[] = {"Floor Above &Conditioned Space", "Floor Above &Unconditioned Space",
                           "Slab Floor On &Grade", "Slab Floor &Below Grade"};
    for (int t = 1; t <= 4; ++t) {
        const int left = t % 2 == 1 ? 240 : 4560, top = t <= 2 ? 360 : 840;
        Ordered(optFloorType->Add(t, left, top, 4200, 255).In(type).Caption(names[t - 1]));
    }
    Frame4b = &AddArray<Frame>("Frame4b");
    const char* frames[] = {"Floor Above Conditioned Space", "Floor Above Unconditioned Space",
                            "Slab Floor On Grade", "Slab Floor Below Grade"};
    for (int i = 0; i < 4; ++i) Frame4b->Add(i, 960, 1620, 7200, 3480).In(page).Caption(frames[i]);
    Add<Label>("lblNoInputs", 240, 600, 4000, 255)
        .In((*Frame4b)[0])
        .Caption("No Additional Inputs");

    txtFloorFloorArea = &AddArray<TextBox>("txtFloorFloorArea");
    txtFloorFloorUValue = &AddArray<TextBox>("txtFloorFloorUValue");
    txtExposedPerimeter = &AddArray<TextBox>("txtExposedPerimeter");
    auto& sqft = *static_cast<ControlArray<Label>*>(FindArray("lblSqFt"));
    auto& ft = *static_cast<ControlArray<Label>*>(FindArray("lblFt"));
    auto& u = AddArray<Label>("lblBTUHrSqftF");
    auto& r = AddArray<Label>("lblHrSqftFPerBTU");
    auto& deg = AddArray<Label>("lblDegF");
    int unitLabel = 1;
    auto field = [&](Frame& in, const std::string& caption, TextBox& box, int top,
                     ControlArray<Label>* unit) {
        Ordered(Add<Label>("lblFloor" + std::to_string(g_tab.n), 240, top + 30, 3000, 255)
                    .In(in)
                    .Caption(caption));
        Ordered(box);
        box.Move(3360, top, 1200, 285);
        box.In(in);
        if (unit) unit->Add(unitLabel++, 4680, top + 30, 1600, 255).In(in);
    };
    auto& f2 = (*Frame4b)[1];
    field(f2, "Floor &Area", txtFloorFloorArea->Add(2, 0, 0, 0, 0), 360, &sqft);
    field(f2, "Total Floor U-&value", txtFloorFloorUValue->Add(2, 0, 0, 0, 0), 780, &u);
    txtAdjacentMax = &Add<TextBox>("txtAdjacentMax", 0, 0, 0, 0);
    field(f2, "Unconditioned Space Ma&x Temp.", *txtAdjacentMax, 1200, &deg);
    txtAmbientMax = &Add<TextBox>("txtAmbientMax", 0, 0, 0, 0);
    field(f2, "A&mbient at Space Max Temp.", *txtAmbientMax, 1620, &deg);
    txtAdjacentMin = &Add<TextBox>("txtAdjacentMin", 0, 0, 0, 0);
    field(f2, "Unconditioned Space Mi&n Temp.", *txtAdjacentMin, 2040, &deg);
    txtAmbientMin = &Add<TextBox>("txtAmbientMin", 0, 0, 0, 0);
    field(f2, "Am&bient at Space Min Temp.", *txtAmbientMin, 2460, &deg);

    auto& f3 = (*Frame4b)[2];
    field(f3, "Floor &Area", txtFloorFloorArea->Add(3, 0, 0, 0, 0), 360, &sqft);
    field(f3, "Total Floor U-&value", txtFloorFloorUValue->Add(3, 0, 0, 0, 0), 780, &u);
    field(f3, "E&xposed Perimeter", txtExposedPerimeter->Add(3, 0, 0, 0, 0), 1200, &ft);
    txtSlabInsulR = &Add<TextBox>("txtSlabInsulR", 0, 0, 0, 0);
    field(f3, "Edge Insulation &R-value", *txtSlabInsulR, 1620, &r);

    auto& f4 = (*Frame4b)[3];
    field(f4, "Floor &Area", txtFloorFloorArea->Add(4, 0, 0, 0, 0), 360, &sqft);
    field(f4, "Total Floor U-&value", txtFloorFloorUValue->Add(4, 0, 0, 0, 0), 780, &u);
    field(f4, "Exposed &Perimeter", txtExposedPerimeter->Add(4, 0, 0, 0, 0), 1200, &ft);
    txtFloorDepth = &Add<TextBox>("txtFloorDepth", 0, 0, 0, 0);
    field(f4, "Floor &Depth", *txtFloorDepth, 1620, &ft);
    txtBasementWallU = &Add<TextBox>("txtBasementWallU", 0, 0, 0, 0);
    field(f4, "Ba&sement Wall U-value", *txtBasementWallU, 2040, &u);
    txtWallInsulationR = &Add<TextBox>("txtWallInsulationR", 0, 0, 0, 0);
    field(f4, "Wall Insulation &R-value", *txtWallInsulationR, 2460, &r);
    txtWallInsulationDepth = &Add<TextBox>("txtWallInsulationDepth", 0, 0, 0, 0);
    field(f4, "Depth of Wall &Insulation", *txtWallInsulationDepth, 2880, &ft);
}

void frmSpace::DeclarePartitionsTab(Control& page) {
    txtPartitionArea = &AddArray<TextBox>("txtPartitionArea");
    txtPartitionUValue = &AddArray<TextBox>("txtPartitionUValue");
    txtPartitionAdjMax = &AddArray<TextBox>("txtPartitionAdjMax");
    txtPartitionAmbMax = &AddArray<TextBox>("txtPartitionAmbMax");
    txtPartitionAdjMin = &AddArray<TextBox>("txtPartitionAdjMin");
    txtPartitionAmbMin = &AddArray<TextBox>("txtPartitionAmbMin");
    auto& sqft = *static_cast<ControlArray<Label>*>(FindArray("lblSqFt"));
    auto& u = *static_cast<ControlArray<Label>*>(FindArray("lblBTUHrSqftF"));
    auto& deg = *static_cast<ControlArray<Label>*>(FindArray("lblDegF"));
    int unitLabel = 20;
    for (int i = 1; i <= 2; ++i) {
        Frame& fr = Add<Frame>(i == 1 ? "fraPartition1" : "FrameInvisible", i == 1 ? 120 : 4740, 60,
                               4500, 3600)
                        .In(page)
                        .Caption(i == 1 ? "Partition 1" : "Partition 2");
        auto& opt = AddArray<OptionButton>(i == 1 ? "optPartition1Type" : "optPartition2Type");
        optPartitionType[static_cast<size_t>(i)] = &opt;
        Ordered(opt.Add(1, 240, 300, 2000, 255)
                    .In(fr)
                    .Caption(i == 1 ? "&Ceiling Partition" : "C&eiling Partition"));
        Ordered(opt.Add(2, 2280, 300, 2000, 255)
                    .In(fr)
                    .Caption(i == 1 ? "&Wall Partition" : "W&all Partition"));
        struct Row {
            ControlArray<TextBox>* arr;
            const char* caption;
            ControlArray<Label>* unit;
        };
        const Row rows[] = {{txtPartitionArea, "A&rea", &sqft},
                            {txtPartitionUValue, "&U-Value", &u},
                            {txtPartitionAdjMax, "Unconditioned Space Ma&x Temp.", &deg},
                            {txtPartitionAmbMax, "A&mbient at Space Max Temp.", &deg},
                            {txtPartitionAdjMin, "Unconditioned Space Mi&n Temp.", &deg},
                            {txtPartitionAmbMin, "Am&bient at Space Min Temp.", &deg}};
        int top = 720;
        for (const Row& row : rows) {
            Ordered(Add<Label>("lblPartition" + std::to_string(g_tab.n), 120, top + 30, 2400, 255)
                        .In(fr)
                        .Caption(row.caption));
            Ordered(row.arr->Add(i, 2580, top, 960, 285).In(fr));
            // Wide enough for the longest unit, the U-value's in inch-pound units.
            row.unit->Add(unitLabel++, 3590, top + 30, 900, 255).In(fr);
            top += 420;
        }
    }
}

}  // namespace m44::editors
