// The equipment data editor's frame: its controls, activation, the view table, the copy of
// working values to and from the lent air system, the shared list routines, OK, Cancel and
// the slot through which the air-system editor opens it.
#include "app/editors/equipment/frmEquipment.h"

#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/StatusText.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/db/Engine.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;

namespace {
// Builds the modal equipment dialog and moves data between it and the air system lent to it.
// MakeEquipmentEditor loads the form, sets view, type and system, and shows it; Activate then
// reads the system into work_ and fills the view. Edits stay in work_ until OkClick has checked
// the boxes and TransferEquipmentData writes the values back. A tower or boiler editor's callback
// may store earlier, which storedByCallback_ records; FormUnload then restores original_ unless
// okDone_ is set. The controls must be declared before the rules and handlers that refer to them.
struct ViewRow {
    const char* caption;
    int frame;
    long help;
};

// Caption, frame and help context of view types 1..17.
constexpr std::array<ViewRow, 18> kViews{{
    {"Undefined", 0, 0},
    {"Precool Unit - Air-Cooled DX", 21, 63100},
    {"Vent. Cooling Unit - Air-Cooled DX", 21, 63110},
    {"Central Cooling Unit - Air-Cooled DX", 21, 63300},
    {"Vent. Cooling Unit - Water-Cooled DX", 22, 63120},
    {"Central Cooling Unit - Water-Cooled DX", 22, 63310},
    {"Preheat Unit - Combustion", 23, 63200},
    {"Vent. Heating Unit - Combustion", 23, 63210},
    {"Central Heating Unit - Combustion", 23, 63410},
    {"Vent. Heating Unit - WSHP", 24, 63220},
    {"Central Heating Unit - ASHP", 25, 63400},
    {"Terminal Cooling Unit - Air-Cooled DX", 26, 63500},
    {"Terminal Cooling Unit - WSHP", 27, 63510},
    {"Terminal Heating Unit - ASHP", 28, 63600},
    {"Terminal Heating Unit - WSHP", 29, 63610},
    {"Terminal Heating Unit - Combustion", 30, 63620},
    {"Miscellaneous Components - Water-Cooled VPAC", 31, 63700},
    {"Miscellaneous Components - WSHP", 32, 63710},
}};

// Design captions of frames 21..32.
constexpr std::array<const char*, 12> kFrameCaptions{
    "Cooling - Air-Cooled DX",
    "Cooling - Water-Cooled DX",
    "Heating - Combustion",
    "Vent Heating - WSHP",
    "Central Heating - ASHP",
    "Terminal Cooling - Air-Cooled DX",
    "Terminal Cooling - WSHP",
    "Terminal Heating - ASHP",
    "Terminal Heating - WSHP",
    "Terminal Heating - Combustion",
    "Miscellaneous Components - Water-Cooled VPAC",
    "Miscellaneous Components - WSHP",
};

// Positions and sizes are in twips. The view frames all share this rectangle, since one of them is
// shown at a time. DeclareAuxiliaryHeating counts on the height of 3872 as well.
constexpr int kFrameLeft = 150, kFrameTop = 480, kFrameWidth = 5562, kFrameHeight = 3872;
// The columns of a field row. A caption is 2600 wide from 240 and so ends at 2840, before the box
// at 2900; the box ends at 4100, before the unit label at 4200.
constexpr int kLabelLeft = 240, kBoxLeft = 2900, kBoxWidth = 1200, kUnitLeft = 4200;
constexpr int kRow = 420;

// One box of a view frame. Its name must start with a three-letter prefix, which DeclareField
// swaps for lbl to name the caption. The unit is a code for UnitLabel, 0 being percent. The slot
// indexes CoilValues::v in frames 21 to 25 and ZoneValues::v in frames 26 to 30.
struct FieldRow {
    const char* box;
    const char* caption;
    std::int32_t unit;
    const char* tag;
    int slot;
};
// The rows run down from the load row by step: frame 21 has the load at 360 and its boxes at 780,
// 1200, 1620 and 2040.
struct ViewFields {
    int frame;
    int top;   // twips: the estimated-load row
    int step;  // twips from row to row
    const char* load;
    const char* loadTag;
    std::vector<FieldRow> rows;
};
// The boxes of the coil and terminal frames, in rows under the estimated-load row. The
// terminal frames (26..30) show the zone navigator above.
const std::vector<ViewFields>& CoilViewFields() {
    using C = CoilValues;
    using Z = ZoneValues;
    using enum items::EditorLimitId;
    // The units' data are held to the limits the run check holds them to; a coil frame's
    // boxes take the limits of the unit its view edits when it is shown (CoilView).
    const auto Limit = [](items::EditorLimitId id) { return items::EditorTag(id).c_str(); };
    // Built once, on the first call, and handed out by reference afterwards.
    static const std::vector<ViewFields> views{
        // Air-cooled DX; the low-temperature rows follow the conventional cutoff.
        {21,
         360,
         kRow,
         "txtCCACDXEstMaxLoad",
         "0,60000/####0.0",
         {{"txtCCACDXDesignET", "Design OAT", 38, Limit(CentralCoolingDesignOAT), C::kDesignOAT},
          {"txtCCACDXDesignCapacity", "Gross Cooling Capacity", 28, Limit(CentralCoolingCapacity),
           C::kGross},
          {"txtCCACDXDesignPower", "Compressor && OD Fan Power", 29, Limit(CentralCoolingPower),
           C::kPower},
          {"txtCCACDXCutoffOAT1", "Conventional Cutoff OAT", 38, Limit(CentralCoolingCutoffOAT),
           C::kCutoff}}},
        // Water-cooled DX.
        {22,
         360,
         kRow,
         "txtClgWCDXMaxLoad",
         "0,60000/####0.0",
         {{"txtClgWCDXDesignET", "Design EWT", 38, Limit(CentralCoolingDesignEWT), C::kDesignOAT},
          {"txtClgWCDXDesignCapacity", "Gross Cooling Capacity", 28, Limit(CentralCoolingCapacity),
           C::kGross},
          {"txtClgWCDXDesignPower", "Compressor Power", 29, Limit(CentralCoolingPower),
           C::kPower}}},
        // Combustion.
        {23,
         360,
         kRow,
         "txtHtgCombEstMaxLoad",
         "0,200000/#####0.0",
         {{"txtHtgCombDirectHeatCapacity", "Gross Heating Capacity", 28,
           Limit(CentralCombustionCapacity), C::kHeatCap},
          {"txtHtgCombDirectHeatEff", "Average Efficiency", 0, Limit(CentralCombustionEfficiency),
           C::kEfficiency},
          {"txtHtgCombDirectHeatMiscElec", "Misc. Electric", 29, Limit(CentralMiscElectricPower),
           C::kMisc}}},
        // Ventilation heating WSHP.
        {24,
         360,
         kRow,
         "txtVHtgWSHPPreheatCoil",
         "0,60000/####0.0",
         {{"txtVHtgDesignET", "Design EWT", 38, Limit(PreheatDesignEWT), C::kDesignOAT},
          {"txtVHtgDesignCapacity", "Gross Heating Capacity", 28, Limit(PreheatCapacity),
           C::kGross},
          {"txtVHtgDesignPower", "Compressor Power", 29, Limit(PreheatPower), C::kPower}}},
        // Central heating ASHP; its auxiliary heating frame follows.
        {25,
         240,
         340,
         "txtCHtgASHPCentralHeatCoil",
         "0,60000/####0.0",
         {{"txtCHtgASHPDesignET", "Design OAT", 38, Limit(CentralHeatingDesignOAT), C::kDesignOAT},
          {"txtCHtgASHPDesignCapacity", "Gross Heating Capacity", 28, Limit(CentralHeatingCapacity),
           C::kGross},
          {"txtCHtgASHPDesignPower", "Compressor && OD Fan Power", 29, Limit(CentralHeatingPower),
           C::kPower},
          {"txtCHtgASHPCutoffOAT", "Cutoff OAT", 38, Limit(CentralHeatingCutoffOAT), C::kCutoff}}},
        {26,
         1200,
         kRow,
         "txtTClgACDXCoolingCoilTot",
         "0,60000/####0.0",
         {{"txtTClgACDXClgDesignET", "Design OAT", 38, Limit(UnitCoolingDesignOAT), Z::kCoolDesign},
          {"txtTClgACDXClgDesignCapacity", "Gross Cooling Capacity", 28, Limit(UnitCoolingCapacity),
           Z::kCoolGross},
          {"txtTClgACDXClgDesignPower", "Compressor && OD Fan Power", 29, Limit(UnitCoolingPower),
           Z::kCoolPower},
          {"txtTClgACDXClgCutoffOAT", "Conventional Cutoff OAT", 38, Limit(UnitCoolingCutoffOAT),
           Z::kCoolCutoff}}},
        {27,
         1200,
         kRow,
         "txtTClgWSHPCoolingCoilTot",
         "0,60000/####0.0",
         {{"txtTClgWSHPClgDesignET", "Design EWT", 38, Limit(UnitCoolingDesignEWT), Z::kCoolDesign},
          {"txtTClgWSHPClgDesignCapacity", "Gross Cooling Capacity", 28, Limit(UnitCoolingCapacity),
           Z::kCoolGross},
          {"txtTClgWSHPClgDesignPower", "Compressor Power", 29, Limit(UnitCoolingPower),
           Z::kCoolPower}}},
        // Terminal heating ASHP; the type of auxiliary heating follows.
        {28,
         1200,
         kRow,
         "txtTHtgASHPHeatingCoilTot",
         "0,60000/####0.0",
         {{"txtTHtgASHPHtgDesignET", "Design OAT", 38, Limit(UnitHeatingDesignOAT), Z::kHeatDesign},
          {"txtTHtgASHPHtgDesignCapacity", "Gross Heating Capacity", 28, Limit(UnitHeatingCapacity),
           Z::kHeatGross},
          {"txtTHtgASHPHtgDesignPower", "Compressor && OD Fan Power", 29, Limit(UnitHeatingPower),
           Z::kHeatPower},
          {"txtTHtgASHPHtgCutoffOAT", "Cutoff OAT", 38, Limit(UnitHeatingCutoffOAT),
           Z::kHeatCutoff}}},
        {29,
         1200,
         kRow,
         "txtTHtgWSHPHeatingCoilTot",
         "0,60000/####0.0",
         {{"txtTHtgWSHPHtgDesignET", "Design EWT", 38, Limit(UnitHeatingDesignEWT), Z::kHeatDesign},
          {"txtTHtgWSHPHtgDesignCapacity", "Gross Heating Capacity", 28, Limit(UnitHeatingCapacity),
           Z::kHeatGross},
          {"txtTHtgWSHPHtgDesignPower", "Compressor Power", 29, Limit(UnitHeatingPower),
           Z::kHeatPower}}},
        {30,
         1200,
         kRow,
         "txtTHtgCombHeatingCoilTot",
         "0,200000/#####0.0",
         {{"txtTHtgCombDirectHeatCapacity", "Gross Heating Capacity", 28,
           Limit(UnitCombustionCapacity), Z::kCombCapacity},
          {"txtTHtgCombDirectHeatEff", "Average Efficiency", 0, Limit(UnitCombustionEfficiency),
           Z::kCombEfficiency},
          {"txtTHtgCombDirectHeatMiscElec", "Misc. Electric", 29, Limit(UnitMiscElectricPower),
           Z::kMisc}}},
    };
    return views;
}

// The coil of a coil view type; null for the other types.
template <class Sys>
auto CoilOf(Sys& a, long type) {
    using Pre = decltype(&a.PrecoolCoil());
    // At most one of the pointers is set. Precool and preheat coils share the member pre, so both
    // accessors must return the same coil type.
    struct Coils {
        Pre pre = nullptr;
        decltype(&a.CoolingCoil()) cooling = nullptr;
        decltype(&a.HeatingCoil()) heating = nullptr;
    } c;
    switch (type) {
        case 1:
        case 2:
        case 4:
            c.pre = &a.PrecoolCoil();
            break;
        case 3:
        case 5:
            c.cooling = &a.CoolingCoil();
            break;
        case 6:
        case 7:
        case 9:
            c.pre = &a.PreheatCoil();
            break;
        case 8:
        case 10:
            c.heating = &a.HeatingCoil();
            break;
        // The terminal and loop types, 11 to 17, leave all three pointers null, and
        // TransferEquipmentData then goes on to its zone or loop branch.
        default:
            break;
    }
    return c;
}

// The rows the coils share, copied between a coil record and the working values: into the
// record when `store`, else out of it.
template <class Coil>
void CopyDesignRows(Coil& p, CoilValues& c, bool store) {
    using C = CoilValues;
    // A template, so that each coil record with these accessors can use it. The two halves must
    // name the same rows: a row missing from one of them would be read and not stored, or stored
    // without having been read.
    if (store) {
        p.SetDesignOAT(c.v[C::kDesignOAT]);
        p.SetGrossCapacity(c.v[C::kGross]);
        p.SetCompressorPower(c.v[C::kPower]);
    } else {
        c.v[C::kDesignOAT] = static_cast<float>(p.DesignOAT());
        c.v[C::kGross] = static_cast<float>(p.GrossCapacity());
        c.v[C::kPower] = static_cast<float>(p.CompressorPower());
    }
}

// Separate from the design rows, because the preheat types have no cutoff to copy in
// TransferEquipmentData.
template <class Coil>
void CopyCutoffRow(Coil& p, CoilValues& c, bool store) {
    if (store)
        p.SetCutoffOAT(c.v[CoilValues::kCutoff]);
    else
        c.v[CoilValues::kCutoff] = static_cast<float>(p.CutoffOAT());
}

template <class Coil>
void CopyLowTempRows(Coil& p, CoilValues& c, bool store) {
    // Flag and cutoff are copied together and independently of each other, so the record keeps a
    // cutoff also while low-temperature operation is off.
    if (store) {
        p.SetLowTempOperation(c.lowTempOperation);
        p.SetLowTempCutoffOAT(c.v[CoilValues::kLowCutoff]);
    } else {
        c.lowTempOperation = p.LowTempOperation();
        c.v[CoilValues::kLowCutoff] = static_cast<float>(p.LowTempCutoffOAT());
    }
}

// The direct (combustion or resistance) heating rows.
template <class Coil>
void CopyDirectHeatRows(Coil& p, CoilValues& c, bool store) {
    using C = CoilValues;
    // The three values are written whatever the auxiliary type is. With electric resistance
    // chosen, the record receives what the slots last held.
    if (store) {
        p.SetHeatingCapacity(c.v[C::kHeatCap]);
        p.SetAverageEfficiency(c.v[C::kEfficiency]);
        p.SetMiscElectricPower(c.v[C::kMisc]);
    } else {
        c.v[C::kHeatCap] = static_cast<float>(p.HeatingCapacity());
        c.v[C::kEfficiency] = static_cast<float>(p.AverageEfficiency());
        c.v[C::kMisc] = static_cast<float>(p.MiscElectricPower());
    }
}

// Pads or cuts to exactly 24 characters: a name of 5 letters gets 19 spaces, one of 30 loses its
// last 6, and an empty one becomes 24 spaces.
std::string Fixed24(const std::string& name) {
    std::string n = name.substr(0, 24);
    n.resize(24, ' ');
    return n;
}

}  // namespace

// The rules and handlers use controls such as cmbZoneName and the field lowCutoff_, so
// DeclareControls has to run first. The load handler resets activeView_ to -1; a view set before
// Load would be lost.
frmEquipment::frmEquipment(qzt::AppState& s) : Form(s.host, "frmEquipment"), s_(s) {
    DeclareControls();
    DeclareRules();
    WireEvents();
    OnLoad.Connect([this] {
        activeView_ = -1;
        Try([this] { app::AttachUnitConverter(s_.input, *this); });
    });
    OnActivate.Connect([this] { Activate(); });
    OnUnload.Connect([this](int&) { FormUnload(); });
}

// Unloading in the destructor's body lets FormUnload run while work_, original_ and the other
// members still exist.
frmEquipment::~frmEquipment() {
    if (IsLoaded()) Try([this] { Unload(); });
}

// ---------------------------------------------------------------- controls

void frmEquipment::DeclareControls() {
    Caption("Equipment Data").ClientSize(6225, 5590).BorderStyle(3);
    fraContainer = &Add<Frame>("fraContainer", 135, 120, 5890, 4545);
    fraView = &AddArray<Frame>("fraView");
    picEML = &AddArray<PictureBox>("picEML");
    cmbZoneName = &AddArray<ComboBox>("cmbZoneName");
    udZonesPrev = &AddArray<CommandButton>("udZonesPrev");
    udZonesNext = &AddArray<CommandButton>("udZonesNext");
    lblZone = &AddArray<Label>("lblZone");
    lblZones = &AddArray<Label>("lblZones");
    // The unit labels are kept in four control arrays, one for each kind of unit, so that
    // RefreshUnitCaptions can tell a label's unit from its name. Each counter gives the index of
    // the next label in its array.
    for (const char* name : {"lblDegF", "lblMBH2kW", "lblkWkW", "lblPercent"}) {
        AddArray<Label>(name);
        unitLabelCount_[name] = 0;
    }
    // All twelve frames are made before any row, since the rows are placed inside them. Frame 21
    // takes caption 0 and frame 32 caption 11.
    for (int f = 21; f <= 32; ++f) DeclareViewFrame(f, kFrameCaptions[static_cast<size_t>(f - 21)]);
    for (const ViewFields& v : CoilViewFields()) {
        if (v.frame >= 26) DeclareZoneNavigator(v.frame);
        int top = v.top;
        DeclareEstimatedLoad(v.frame, v.load, v.loadTag, top);
        Field* last = nullptr;
        // top grows before each box is placed, so the first row lies one step under the load row.
        // Afterwards top is the position of the last row, from which the extra rows of frames 21,
        // 25 and 28 go on.
        for (const FieldRow& r : v.rows)
            last = &DeclareField(v.frame, r.box, r.caption, r.unit, r.tag, r.slot, top += v.step);
        if (v.frame == 21) {
            // Takes the last row of the table's frame 21 as the conventional cutoff. A row added
            // after it would become cutoff1_ instead, and with it the box the low-temperature
            // cutoff is held against.
            cutoff1_ = last;
            DeclareLowTemperatureRows(top);
        } else if (v.frame == 25) {
            DeclareAuxiliaryHeating(top);
        } else if (v.frame == 28) {
            DeclareTerminalAuxiliaryType(top);
        }
    }
    DeclareLoopFrames();
    DeclareButtons();
}

// Under the air-cooled DX rows: the low-temperature switch and its cutoff, hidden until on.
void frmEquipment::DeclareLowTemperatureRows(int top) {
    using C = CoilValues;
    // From the last row at 2040 the switch comes to 2460 and the cutoff box to 2880, still inside
    // the frame's height of 3872.
    top += kRow;
    chkCCACDXLowTempControlUsed =
        &Add<CheckBox>("chkCCACDXLowTempControlUsed", kLabelLeft, top, 3000, 255);
    chkCCACDXLowTempControlUsed->Caption("Low Temperature Operation").In((*fraView)[21]);
    // Its ceiling is the conventional cutoff's box (the field's special range).
    lowCutoff_ = &DeclareField(
        21, "txtCCACDXCutoffOAT2", "Low Temperature Cutoff OAT", 38,
        items::EditorTag(items::EditorLimitId::CentralCoolingLowTempCutoffOAT).c_str(),
        C::kLowCutoff, top += kRow);
    // Caption and unit label are hidden along with the box; LowTempRule later switches the same
    // three together.
    for (Control* c :
         {static_cast<Control*>(lowCutoff_->text), lowCutoff_->captionLabel, lowCutoff_->unitLabel})
        c->SetVisible(false);
}

// The central heat pump's auxiliary heating: its type and three boxes in a frame of their own.
void frmEquipment::DeclareAuxiliaryHeating(int top) {
    using C = CoilValues;
    // With the last row at 1600 the inner frame starts at 1980 and is 3872 - 1980 - 80 = 1812
    // high, which leaves 80 free at the bottom.
    top += 380;
    auto& aux = Add<Frame>("fraAuxHeating", 120, top, 5300, 3872 - top - 80);
    aux.Caption("Auxiliary Heating").In((*fraView)[25]);
    Add<Label>("lblCHtgASHPDirectHeatType", 120, 290, 2600, 255).Caption("Type").In(aux);
    cmbCHtgASHPDirectHeatType =
        &Add<ComboBox>("cmbCHtgASHPDirectHeatType", 2780, 260, 2400, 315, vbComboDropDownList);
    cmbCHtgASHPDirectHeatType->In(aux);
    // The boxes follow the type list at 260 in steps of 340, so they stand at 600, 940 and 1280.
    // The inner frame itself begins 120 further right; the offset of -120 on each field takes that
    // back, so that boxes and units line up with the rows above.
    int atop = 260 + 340;
    using enum items::EditorLimitId;
    const auto tag = [](items::EditorLimitId id) { return items::EditorTag(id).c_str(); };
    // auxFields_ only points at fields that fields_ owns. Through it ShowAuxCombustionFields hides
    // the three together, and DeclareRules leaves them unjudged while resistance heat is chosen.
    auxFields_.push_back(&DeclareField(25, "txtCHtgASHPDirectHeatCapacity",
                                       "Gross Heating Capacity", 28, tag(AuxHeatingCapacity),
                                       C::kHeatCap, atop, &aux, -120));
    auxFields_.push_back(&DeclareField(25, "txtCHtgASHPDirectHeatEff", "Average Efficiency", 0,
                                       tag(AuxHeatingEfficiency), C::kEfficiency, atop += 340, &aux,
                                       -120));
    auxFields_.push_back(&DeclareField(25, "txtCHtgASHPDirectHeatMiscElec", "Misc. Electric", 29,
                                       tag(AuxMiscElectricPower), C::kMisc, atop += 340, &aux,
                                       -120));
}

// The terminal heat pump's auxiliary heating, always electric resistance.
void frmEquipment::DeclareTerminalAuxiliaryType(int top) {
    top += kRow + 60;
    Add<Label>("lblTHtgASHPAuxType", kLabelLeft, top + 30, 2600, 255)
        .Caption("Type of Auxiliary Heating")
        .In((*fraView)[28]);
    // For information only: the box is locked, out of the tab order and coloured like a button
    // face. It is no Field, so it has no slot and no rule.
    auto& aux28 = Add<TextBox>("txtTHtgASHPAuxType", kBoxLeft, top, 2000, 285);
    aux28.Text("Electric Resistance");
    aux28.Locked(true);
    aux28.In((*fraView)[28]);
    aux28.SetBackColor(vbButtonFace);
    aux28.SetTabStop(false);
}

// The buttons under the container and the status bar.
void frmEquipment::DeclareButtons() {
    // The buttons under the container: Help's right edge on the container's.
    const int buttonsTop = 120 + 4545 + 150, w = 1215, h = 375;
    // Help starts at 135 + 5890 - 1215 = 4810 and so ends at 6025 with the container. Cancel at
    // 3545 and OK at 2280 follow to the left, with gaps of 50.
    const int helpLeft = 135 + 5890 - w;
    cmdOK = &Add<CommandButton>("cmdOK", helpLeft - 2 * (w + 50), buttonsTop, w, h).Caption("OK");
    // The default button can be pressed while a box keeps the focus, so OkClick has to commit that
    // box itself.
    cmdOK->Default(true);
    cmdCancel =
        &Add<CommandButton>("cmdCancel", helpLeft - (w + 50), buttonsTop, w, h).Caption("Cancel");
    cmdCancel->Cancel(true);
    cmdHelp = &Add<CommandButton>("cmdHelp", helpLeft, buttonsTop, w, h).Caption("&Help");
    StatusBar1 = &Add<StatusBar>("StatusBar1", 0, 5290, 6225, 300);
    StatusBar1->Align(vbAlignBottom);
    StatusBar1->AddPanel("", "Ready", sbrText).Width = 6225;
}

void frmEquipment::DeclareViewFrame(int frame, const char* designCaption) {
    Frame& f = fraView->Add(frame, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    f.Caption(designCaption).In(*fraContainer);
    // A frame stays hidden until EnableViewFrame shows the active one.
    f.SetVisible(false);
}

Label& frmEquipment::UnitLabel(std::int32_t unit, Control& container, int left, int top) {
    // Codes other than 38, 28 and 29 fall to lblPercent, and only code 0 gets its text here. The
    // texts of the other three come from the unit services in RefreshUnitCaptions, each time a
    // view is loaded.
    const char* name = unit == 38   ? "lblDegF"
                       : unit == 28 ? "lblMBH2kW"
                       : unit == 29 ? "lblkWkW"
                                    : "lblPercent";
    auto* arr = static_cast<ControlArray<Label>*>(FindArray(name));
    // The counter is raised after use, so the indices of an array run 0, 1, 2 without gaps. The
    // added 30 lowers the label to the text line of the box beside it.
    Label& l = arr->Add(unitLabelCount_[name]++, left, top + 30, 900, 255);
    l.In(container);
    if (unit == 0) l.Caption("%");
    return l;
}

TextBox& frmEquipment::DeclareEstimatedLoad(int frame, const char* box, const char* tag, int top) {
    Frame& f = (*fraView)[frame];
    Add<Label>(std::string("lblEML") + std::to_string(frame), kLabelLeft, top + 30, 2600, 255)
        .Caption("Estimated Maximum Load")
        .In(f);
    PictureBox& pic = picEML->Add(frame, kBoxLeft, top, kBoxWidth, 285);
    pic.In(f);
    pic.BorderStyle(0);
    // The text box fills the picture box, so its position is 0, 0 inside that container and not
    // the row's. The views disable the picture box and leave the text box enabled, which keeps the
    // load from being edited.
    auto& t = Add<TextBox>(box, 0, 0, kBoxWidth, 285);
    t.In(pic);
    t.SetTag(tag);
    t.SetTabStop(false);
    UnitLabel(28, f, kUnitLeft, top);
    // Filed by frame number for EstimatedLoadBox, whose at() throws for a frame without an entry;
    // the loop frames 31 and 32 have none.
    estimatedLoad_[frame] = &t;
    return t;
}

frmEquipment::Field& frmEquipment::DeclareField(int frame, const char* box, const char* caption,
                                                std::int32_t unit, const char* tag, int slot,
                                                int top, Control* container, int left) {
    // Without a container the field goes straight into its view frame. The auxiliary heating boxes
    // pass their inner frame but still carry frame 25, so FieldsOf(25) finds them with the others.
    Control& in = container ? *container : static_cast<Control&>((*fraView)[frame]);
    auto f = std::make_unique<Field>();
    f->frame = frame;
    f->box = box;
    f->caption = caption;
    f->unit = unit;
    f->tag = tag;
    f->slot = slot;
    // box + 3 skips the prefix: txtCCACDXDesignET gives the label lblCCACDXDesignET.
    f->captionLabel =
        &Add<Label>(std::string("lbl") + (box + 3), kLabelLeft + left, top + 30, 2600, 255)
             .Caption(caption)
             .In(in);
    f->text = &Add<TextBox>(box, kBoxLeft + left, top, kBoxWidth, 285);
    f->text->In(in);
    f->text->SetTag(tag);
    f->unitLabel = &UnitLabel(unit, in, kUnitLeft + left, top);
    // Moving the unique_ptr into the vector hands over ownership but leaves the Field where it is,
    // so this reference and the pointer in byBox_ stay valid.
    Field& ref = *f;
    byBox_[f->text] = f.get();
    fields_.push_back(std::move(f));
    return ref;
}

void frmEquipment::DeclareZoneNavigator(int frame) {
    // The navigator takes the space from 300 to 1035, above the load row at 1200. Its list,
    // buttons and number labels use the frame number as array index, so handlers and views reach
    // them by frame alone.
    Frame& f = (*fraView)[frame];
    Add<Label>("lblZoneName" + std::to_string(frame), kLabelLeft, 330, 1400, 255)
        .Caption("Zone Name")
        .In(f);
    cmbZoneName->Add(frame, 1700, 300, 3600, 315).In(f);
    (*cmbZoneName)[frame].Style(vbComboDropDownList);
    udZonesPrev->Add(frame, 1700, 720, 375, 315).Caption("<").In(f);
    Add<Label>("lblZoneWord" + std::to_string(frame), 2160, 750, 500, 255).Caption("Zone").In(f);
    lblZone->Add(frame, 2680, 750, 500, 255).In(f);
    Add<Label>("lblOfWord" + std::to_string(frame), 3200, 750, 300, 255).Caption("of").In(f);
    lblZones->Add(frame, 3520, 750, 500, 255).In(f);
    udZonesNext->Add(frame, 4060, 720, 375, 315).Caption(">").In(f);
}

void frmEquipment::DeclareLoopFrames() {
    // The setpoint boxes here are not Field records. Their values live in work_.loop, and
    // LeaveLoopMin and LeaveLoopMax take the place of the handlers BindField would connect. The
    // tower lists of both frames edit the same towerIndex.
    Frame& f31 = (*fraView)[31];
    cmdEditWCVPACClgTwr = &Add<CommandButton>("cmdEditWCVPACClgTwr", kLabelLeft, 400, 1800, 375)
                               .Caption("Cooling Tower");
    cmdEditWCVPACClgTwr->In(f31);
    cmbMiscWCVPACClgTower =
        &Add<ComboBox>("cmbMiscWCVPACClgTower", 2200, 430, 3000, 315, vbComboDropDownList);
    cmbMiscWCVPACClgTower->In(f31);
    Add<Label>("lblMiscWCVPACLoopMinSetpt", kLabelLeft, 1050, 2600, 255)
        .Caption("Min. Return Water Temp.")
        .In(f31);
    txtMiscWCVPACLoopMinSetpt =
        &Add<TextBox>("txtMiscWCVPACLoopMinSetpt", kBoxLeft, 1020, kBoxWidth, 285);
    txtMiscWCVPACLoopMinSetpt->In(f31);
    txtMiscWCVPACLoopMinSetpt->SetTag(
        items::EditorTag(items::EditorLimitId::WaterCooledLoopMinSetpoint));
    UnitLabel(38, f31, kUnitLeft, 1020);

    Frame& f32 = (*fraView)[32];
    Add<Label>("lblMiscWSHPLoopConfig", kLabelLeft, 430, 1900, 255)
        .Caption("System Configuration")
        .In(f32);
    cmbMiscWSHPLoopConfig =
        &Add<ComboBox>("cmbMiscWSHPLoopConfig", 2200, 400, 3000, 315, vbComboDropDownList);
    cmbMiscWSHPLoopConfig->In(f32);
    cmdEditMiscWSHPClgTwr = &Add<CommandButton>("cmdEditMiscWSHPClgTwr", kLabelLeft, 900, 1800, 375)
                                 .Caption("Cooling Tower");
    cmdEditMiscWSHPClgTwr->In(f32);
    cmbMiscWSHPClgTower =
        &Add<ComboBox>("cmbMiscWSHPClgTower", 2200, 930, 3000, 315, vbComboDropDownList);
    cmbMiscWSHPClgTower->In(f32);
    cmdEditMiscWSHPAuxBlr =
        &Add<CommandButton>("cmdEditMiscWSHPAuxBlr", kLabelLeft, 1400, 1800, 375)
             .Caption("Auxiliary Boiler");
    cmdEditMiscWSHPAuxBlr->In(f32);
    cmbMiscWSHPAuxBoiler =
        &Add<ComboBox>("cmbMiscWSHPAuxBoiler", 2200, 1430, 3000, 315, vbComboDropDownList);
    cmbMiscWSHPAuxBoiler->In(f32);
    // This label and the locked text lie where the boiler's button and list are. LoopConfigRule
    // shows one pair and hides the other.
    auto& lblAux = AddArray<Label>("lblAuxHeat");
    lblAux.Add(0, kLabelLeft, 1460, 1900, 255).Caption("Type of Auxiliary Heating").In(f32);
    auto& txtAux = AddArray<TextBox>("txtAuxHeat");
    TextBox& aux = txtAux.Add(0, 2200, 1430, 3000, 285);
    aux.In(f32);
    aux.Text("Electric Resistance");
    aux.Locked(true);
    aux.SetBackColor(vbButtonFace);
    aux.SetTabStop(false);
    // LoopConfigRule hides this frame as a whole. The controls in it are children of Frame1 and
    // not of frame 32, so EnableViewFrame and RefreshUnitCaptions have to add them separately.
    Frame1 = &Add<Frame>("Frame1", kLabelLeft, 2000, 5000, 1300);
    Frame1->Caption("Closed Loop Setpoints").In(f32);
    Add<Label>("lblMiscWSHPLoopMinSetpt", 240, 390, 700, 255).Caption("Min").In(*Frame1);
    txtMiscWSHPLoopMinSetpt = &Add<TextBox>("txtMiscWSHPLoopMinSetpt", 1000, 360, kBoxWidth, 285);
    txtMiscWSHPLoopMinSetpt->In(*Frame1);
    // The tag starts with the standing limit; RebuildMinSetpointTag replaces it by one whose bound
    // follows the maximum.
    txtMiscWSHPLoopMinSetpt->SetTag(
        items::EditorTag(items::EditorLimitId::HeatPumpLoopMinSetpoint));
    UnitLabel(38, *Frame1, 2300, 360);
    Add<Label>("lblMiscWSHPLoopMaxSetpt", 240, 840, 700, 255).Caption("Max").In(*Frame1);
    txtMiscWSHPLoopMaxSetpt = &Add<TextBox>("txtMiscWSHPLoopMaxSetpt", 1000, 810, kBoxWidth, 285);
    txtMiscWSHPLoopMaxSetpt->In(*Frame1);
    txtMiscWSHPLoopMaxSetpt->SetTag(
        items::EditorTag(items::EditorLimitId::HeatPumpLoopMaxSetpoint));
    UnitLabel(38, *Frame1, 2300, 810);
}

// ---------------------------------------------------------------- the frame

void frmEquipment::SetFormCaption(const std::string& text) {
    formCaption_ = text;
    Caption(text);
}

std::string frmEquipment::SetViewCaption() {
    // Besides returning the caption, the method points the help context of the form and of the
    // view frame at the view's topic. An unknown type leaves both contexts as they were.
    if (viewType_ < 1 || viewType_ > 17) return "Undefined";
    // Row 0 is a placeholder, so the type indexes the table without an offset.
    const ViewRow& v = kViews[static_cast<size_t>(viewType_)];
    SetHelpContextID(v.help);
    if (activeView_ >= 21 && activeView_ <= 32) (*fraView)[activeView_].SetHelpContextID(v.help);
    return v.caption;
}

void frmEquipment::EnableViewFrame() {
    if (activeView_ < 21 || activeView_ > 32) return;
    Frame& f = (*fraView)[activeView_];
    // Activate has already put the view's name into the form's title, so the frame's design
    // caption is cleared.
    f.Caption("");
    f.SetVisible(true);
    f.SetEnabled(true);
    // This also enables the picture box around the estimated load, which loading a view disables
    // again, so the view must be loaded after this method.
    for (Control* c : ChildrenOf(&f)) c->SetEnabled(true);
    if (activeView_ == 32)
        for (Control* c : ChildrenOf(Frame1)) c->SetEnabled(true);
}

void frmEquipment::Activate() {
    Try([this] { Move(Left(), Top(), 6225 + 90, 6190); });
    Try([this] { fraContainer->Move(135, 120, 5890, 4545); });
    Try([this] {
        if (activeView_ >= 21 && activeView_ <= 32)
            (*fraView)[activeView_].Move(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    });
    Try([this] { app::CenterForm(*this); });
    Try([this] { SetFormCaption(SetViewCaption()); });
    Try([this] { EnableViewFrame(); });
    // Filling lists and selecting rows can raise clicks. With ready_ off, ZoneClick, ListClick and
    // AuxHeatingTypeRule return at once and LoopConfigRule stores nothing, so loading does not
    // alter the values just read.
    ready_ = false;
    Try([this] { LoadEquipmentView(false); });
    ready_ = true;
}

// Without store the system is read and the view shown; with it, work_ is written into the system
// and the view checked. A failed write ends the call with false, while after a failed read the
// view procedure still runs.
bool frmEquipment::LoadEquipmentView(bool store) {
    if (!TransferEquipmentData(store)) {
        if (store) return false;
    }
    // Taken at the first load only. A later activation loads again and must not replace the state
    // that FormUnload restores.
    if (!opened_ && !store) {
        opened_ = true;
        original_ = work_;
    }
    // LibraryDone comes here with store set, whereas OK calls TransferEquipmentData directly. The
    // flag therefore marks a system changed before OK.
    if (store) storedByCallback_ = true;
    return ViewProcedure(store, true);
}

bool frmEquipment::TransferEquipmentData(bool store) {
    // With no system nothing can be copied. That counts as a failure for a known view type, but
    // not for an unknown one.
    if (!system_) return viewType_ < 1 || viewType_ > 17;
    AirSystemData& a = *system_;
    // Each transfer clears the last error, so a caller that wants to report it must copy it before
    // starting another.
    lastError_.clear();
    try {
        CoilValues& c = work_.coil;
        auto coils = CoilOf(a, viewType_);
        if (coils.pre) {
            auto& p = *coils.pre;
            CopyDesignRows(p, c, store);
            // Both precool and preheat coils arrive in pre, so the view type decides which rows
            // are copied: direct heat for preheat, cutoffs for precool.
            if (viewType_ == 6 || viewType_ == 7 || viewType_ == 9) {
                CopyDirectHeatRows(p, c, store);
            } else {
                CopyCutoffRow(p, c, store);
                CopyLowTempRows(p, c, store);
            }
        } else if (coils.cooling) {
            auto& p = *coils.cooling;
            CopyDesignRows(p, c, store);
            CopyCutoffRow(p, c, store);
            CopyLowTempRows(p, c, store);
        } else if (coils.heating) {
            auto& p = *coils.heating;
            CopyDesignRows(p, c, store);
            CopyCutoffRow(p, c, store);
            if (store)
                p.SetAuxHeatingType(c.auxHeatingType);
            else
                c.auxHeatingType = p.AuxHeatingType();
            CopyDirectHeatRows(p, c, store);
        } else if (viewType_ >= 11 && viewType_ <= 15) {
            using Z = ZoneValues;
            // The zones are counted on reading only; a store goes through the zones read before. A
            // count of zero or less gives an empty vector, and the loop below does nothing.
            if (!store) {
                const int n = a.General().NumberOfZones();
                work_.zones.assign(static_cast<size_t>(std::max(n, 0)), ZoneValues{});
            }
            for (size_t i = 0; i < work_.zones.size(); ++i) {
                // The system counts zones from 1 and the vector from 0, so zones[0] belongs to
                // zone 1.
                items::ZoneData& z = a.Zone(static_cast<int>(i) + 1);
                ZoneValues& w = work_.zones[i];
                if (store) {
                    // All eleven values are written for each terminal type. Those the view does
                    // not show were read from the same zone, so storing a cooling view puts the
                    // heating values back as they were read.
                    z.SetTermCoolingDesignOAT(w.v[Z::kCoolDesign]);
                    z.SetTermCoolingGrossCapacity(w.v[Z::kCoolGross]);
                    z.SetTermCoolingCompressorPower(w.v[Z::kCoolPower]);
                    z.SetTermCoolingCutoffOAT(w.v[Z::kCoolCutoff]);
                    z.SetTermHeatingDesignOAT(w.v[Z::kHeatDesign]);
                    z.SetTermHeatingGrossCapacity(w.v[Z::kHeatGross]);
                    z.SetTermHeatingCompressorPower(w.v[Z::kHeatPower]);
                    z.SetTermHeatingCutoffOAT(w.v[Z::kHeatCutoff]);
                    z.SetTermCombustionCapacity(w.v[Z::kCombCapacity]);
                    z.SetTermCombustionEfficiency(w.v[Z::kCombEfficiency]);
                    z.SetTermMiscElectricPower(w.v[Z::kMisc]);
                } else {
                    // The name is read for the zone list and not stored, so its padding never
                    // reaches the system.
                    w.name = Fixed24(z.Name());
                    w.v[Z::kCoolDesign] = static_cast<float>(z.TermCoolingDesignOAT());
                    w.v[Z::kCoolGross] = static_cast<float>(z.TermCoolingGrossCapacity());
                    w.v[Z::kCoolPower] = static_cast<float>(z.TermCoolingCompressorPower());
                    w.v[Z::kCoolCutoff] = static_cast<float>(z.TermCoolingCutoffOAT());
                    w.v[Z::kHeatDesign] = static_cast<float>(z.TermHeatingDesignOAT());
                    w.v[Z::kHeatGross] = static_cast<float>(z.TermHeatingGrossCapacity());
                    w.v[Z::kHeatPower] = static_cast<float>(z.TermHeatingCompressorPower());
                    w.v[Z::kHeatCutoff] = static_cast<float>(z.TermHeatingCutoffOAT());
                    w.v[Z::kCombCapacity] = static_cast<float>(z.TermCombustionCapacity());
                    w.v[Z::kCombEfficiency] = static_cast<float>(z.TermCombustionEfficiency());
                    w.v[Z::kMisc] = static_cast<float>(z.TermMiscElectricPower());
                }
            }
        } else if (viewType_ == 16 || viewType_ == 17) {
            auto& m = a.MiscComponents();
            LoopValues& l = work_.loop;
            if (store) {
                // The working value is the stored number, which the configuration list also has as
                // item data; the record wants the enumeration.
                m.SetLoopConfiguration(KindFromStored<WaterLoopConfiguration>(l.configuration));
                m.SetCoolingTowerIndex(l.towerIndex);
                m.SetAuxBoilerIndex(l.boilerIndex);
                m.SetLoopMaxSetpoint(l.maxSetpoint);
                m.SetLoopMinSetpoint(l.minSetpoint);
            } else {
                l.configuration = ToStored(m.LoopConfiguration());
                l.towerIndex = m.CoolingTowerIndex();
                l.boilerIndex = m.AuxBoilerIndex();
                l.maxSetpoint = static_cast<float>(m.LoopMaxSetpoint());
                l.minSetpoint = static_cast<float>(m.LoopMinSetpoint());
            }
        }
    } catch (const RuntimeError& e) {
        // What was written before the exception stays written. Undoing it is left to the caller,
        // as OkClick does.
        lastError_ = e.what();
        return false;
    }
    return true;
}

// Rebuilds the list as its fixed rows followed by the library's rows, sorted by name, with the
// library index as item data. The selection is lost on the way, so callers select again.
void frmEquipment::FillTowerBoilerLists(ComboBox& list, const std::string& table, bool descending) {
    // Only the two index tables of this editor are ever queried.
    if (table != "TowerIndex" && table != "BoilerIndex") return;
    // All rows are read before the list is cleared. A query that fails half-way therefore leaves
    // the old rows and not a part of the new ones.
    std::vector<std::pair<std::string, long>> rows;
    try {
        auto d = db::OpenDatabase(s_.input.g_szIndexDb);
        auto rs = d->OpenRecordset("SELECT nIndex, szName FROM " + table + " ORDER BY szName " +
                                       (descending ? "DESC" : "ASC"),
                                   db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            rows.emplace_back(Trim(rs->Get("szName").AsText()), rs->Get("nIndex").AsLong());
    } catch (const RuntimeError&) {
        return;  // no record set: the list stays as it was
    }
    list.Clear();
    list.AddItem("<none>");
    // Item data 0 means no tower or boiler, and -1 below marks the row that creates one. The two
    // rows have to stay first: EditButton takes rows 0 and 1 as no library item.
    list.SetItemData(list.NewIndex(), 0);
    const std::string name = Trim(list.Name());
    if (TextEquals(name, "cmbMiscWCVPACClgTower") || TextEquals(name, "cmbMiscWSHPClgTower")) {
        list.AddItem("<create new clg tower>");
        list.SetItemData(list.NewIndex(), -1);
    } else if (TextEquals(name, "cmbMiscWSHPAuxBoiler")) {
        list.AddItem("<create new boiler>");
        list.SetItemData(list.NewIndex(), -1);
    }
    for (auto& [text, index] : rows) {
        list.AddItem(text);
        list.SetItemData(list.NewIndex(), index);
    }
}

void frmEquipment::FillZoneNameList(ComboBox& list) {
    list.Clear();
    for (size_t i = 0; i < work_.zones.size(); ++i) {
        list.AddItem(work_.zones[i].name);
        // The zone number from 1 is the item data, so zones with equal names stay distinct.
        list.SetItemData(list.NewIndex(), static_cast<long>(i) + 1);
    }
}

long frmEquipment::SelectedItemCode(const ComboBox& list) const {
    const int i = list.ListIndex();
    // For a tower or boiler list, -1 can also come from the row that creates a new item. A caller
    // that must tell the two apart has to look at ListIndex.
    return i < 0 ? -1 : list.ItemData(i);
}

void frmEquipment::FillAuxHeatingList(ComboBox& list) {
    list.Clear();
    // DeclareRules depends on these codes: it accepts 3 to 6 and treats those above 3 as
    // combustion. A new or changed code needs a change there too.
    const std::pair<const char*, long> entries[] = {{"Electric Resistance", 3},
                                                    {"Combustion - Natural Gas", 4},
                                                    {"Combustion - Fuel Oil", 5},
                                                    {"Combustion - Propane", 6}};
    for (auto& [text, code] : entries) {
        list.AddItem(text);
        list.SetItemData(list.NewIndex(), code);
    }
}

void frmEquipment::ShowAuxCombustionFields(bool visible) {
    for (Field* f : auxFields_)
        for (Control* c : {static_cast<Control*>(f->text), f->captionLabel, f->unitLabel})
            c->SetVisible(visible);
}

void frmEquipment::RefreshUnitCaptions() {
    if (activeView_ < 21 || activeView_ > 32) return;
    std::vector<Control*> controls = ChildrenOf(&(*fraView)[activeView_]);
    if (activeView_ == 32) {
        auto inner = ChildrenOf(Frame1);
        controls.insert(controls.end(), inner.begin(), inner.end());
    }
    if (activeView_ == 25) {
        auto inner = ChildrenOf(Find("fraAuxHeating"));
        controls.insert(controls.end(), inner.begin(), inner.end());
    }
    for (Control* c : controls) {
        // Labels are recognised by the array names UnitLabel uses. Percent labels and other
        // controls get -1 and keep their text.
        const std::string& n = c->Name();
        const std::int32_t code = n == "lblMBH2kW" ? 28
                                  : n == "lblDegF" ? 38
                                  : n == "lblkWkW" ? 29
                                                   : -1;
        if (code < 0) continue;
        Try([&] { c->SetCaption(s_.input.UnitCaption().UnitCaption(code)); });
    }
}

// ---------------------------------------------------------------- OK, Cancel, closing

void frmEquipment::CommitFocusedBox() {
    // Runs the leave handling by hand for the box that still has the focus, whose LostFocus has
    // not come yet. Coil and terminal boxes are found through byBox_, the setpoint boxes by
    // comparison. With the focus on any other control there is nothing to commit.
    auto* box = dynamic_cast<TextBox*>(ActiveControl());
    if (!box) return;
    if (auto it = byBox_.find(box); it != byBox_.end()) {
        if (it->second == cutoff1_) {
            LeaveNumericField(s_.input, cutoff1_->numeric);
        } else {
            LeaveNumericField(s_.input, it->second->numeric);
        }
    } else if (box == txtMiscWSHPLoopMaxSetpt) {
        LeaveLoopMax();
    } else if (box == txtMiscWSHPLoopMinSetpt || box == txtMiscWCVPACLoopMinSetpt) {
        LeaveLoopMin(*box);
    }
}

void frmEquipment::WriteWorkingValues(const EquipmentWorkingValues& w) {
    // TransferEquipmentData always works on work_, so the given values take its place for the
    // write and the current ones are put back afterwards. The user's entries survive the call.
    EquipmentWorkingValues keep = work_;
    work_ = w;
    Try([this] { TransferEquipmentData(true); });
    work_ = std::move(keep);
}

void frmEquipment::OkClick() {
    s_.host.Screen().SetMousePointer(vbHourglass);
    // Has to come before the check and the store. Otherwise the text last typed would be judged in
    // its box but be missing from work_.
    Try([this] { CommitFocusedBox(); });
    // The rules of the view shown, judged by the form; a refusal puts the focus on the first
    // refused box (of the first zone with one). A view of no known type is never taken.
    bool valid = false;
    try {
        valid = app::CheckFormForOK(
            s_.input, *this, {kValidateEquipmentView},
            [this] { return viewType_ >= 1 && viewType_ <= 17; },
            [this] {
                s_.host.Screen().SetMousePointer(vbDefault);
                s_.host.MsgBox(kEquipmentValidationErrors, vbCritical);
            });
    } catch (const RuntimeError&) {
        s_.host.Screen().SetMousePointer(vbDefault);
        s_.host.MsgBox(kEquipmentValidationErrors, vbCritical);
        return;
    }
    s_.host.Screen().SetMousePointer(vbDefault);
    if (!valid) return;
    // The system as it stands now, so that a copy that fails half-way is undone.
    EquipmentWorkingValues before;
    {
        EquipmentWorkingValues keep = work_;
        // Reading the system overwrites work_, so the edited values are put aside first and
        // brought back after the copy to before.
        if (TransferEquipmentData(false)) before = work_;
        work_ = std::move(keep);
    }
    if (!TransferEquipmentData(true)) {
        // Copied first, because WriteWorkingValues runs another transfer, which clears lastError_.
        const std::string error = lastError_;
        WriteWorkingValues(before);
        s_.host.MsgBox("The equipment data could not be stored in the air system.\r\n" + error,
                       vbCritical);
        // The form stays open with the entries still in work_, so the user can try OK again or
        // cancel.
        return;
    }
    cancel_ = false;
    // Must be set before Unload. FormUnload would otherwise take the closing for a cancel and,
    // after a callback's store, write original_ over the values just stored.
    okDone_ = true;
    Try([this] { Unload(); });
}

void frmEquipment::CancelClick() {
    cancel_ = true;
    Try([this] { Unload(); });
}

// Without a callback's store there is nothing to undo, since edits that were not confirmed never
// left work_. A failed OK has already put back the values it found.
void frmEquipment::FormUnload() {
    // Cancel and the close box leave the system as it was when the editor opened, also
    // after a tower or boiler editor's callback stored the working values into it.
    if (!okDone_ && storedByCallback_ && opened_) WriteWorkingValues(original_);
    Try([this] { s_.input.SetStatusText(app::kStatusReady); });
}

// ---------------------------------------------------------------- the slot

EquipmentEditorSlot MakeEquipmentEditor(qzt::AppState& s) {
    // The application state is captured by reference and must outlive the returned slot.
    return [&s](Form& owner, AirSystemData& system, long view, long type) {
        frmEquipment form(s);
        // Load comes first because its handler resets activeView_. View, type and system must then
        // be set before Show, since activation reads all three.
        form.Load();
        form.ActiveDataView(view);
        form.ActiveDataViewType(type);
        form.SetAirSystem(&system);
        // The modal call returns when the dialog is done, so the form on the stack and its pointer
        // to the system last no longer than the caller's reference.
        form.Show(vbModal, &owner);
        if (form.IsLoaded()) form.Unload();
    };
}

}  // namespace m44::editors
