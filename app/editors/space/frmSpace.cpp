// The space editor's life cycle: opening, tabs and their loading, OK, Cancel, closing and
// the hidden use of the replace tool.
#include "app/editors/space/frmSpace.h"

#include <cmath>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

namespace {
// The unit code of areas (ft², m²).
constexpr std::int32_t kAreaUnit = 1;
}  // namespace
using items::SpaceData;

// The constructor only declares and connects. No space exists yet: list filling waits for
// FormLoad, and reading the space waits for FormActivate or LoadForValidation.
frmSpace::frmSpace(qzt::AppState& s) : Form(s.host, "frmSpace"), s_(s) {
    MousePointerScope busy(s_.host.Screen());
    DeclareControls();
    BindFields();
    DeclareRules();
    WireEvents();
    OnLoad.Connect([this] { FormLoad(); });
    OnActivate.Connect([this] { FormActivate(); });
    OnUnload.Connect([this](int&) { FormUnload(); });
}

// Unloading here runs FormUnload while the members it uses are still alive. Try keeps a runtime
// error from leaving the destructor, which would end the program.
frmSpace::~frmSpace() {
    if (IsLoaded()) Try([this] { Unload(); });
}

// A negative index is ignored and the earlier one stays. Index 0 stands for a new space:
// CreateDataObject calls New for it and Load for any other value.
void frmSpace::DataIndex(long index) {
    if (index >= 0) dataIndex_ = index;
}

// Takes ownership and drops the space held before. Handlers are connected at once, so errors
// raised while the object loads are already reported. A null pointer leaves the editor empty, and
// CreateDataObject then makes its own object.
void frmSpace::DataObject(std::unique_ptr<SpaceData> space) {
    objSpace_ = std::move(space);
    if (objSpace_) ConnectErrors(*objSpace_);
}

// The index counts only when no object is passed; with an object, dataIndex_ keeps its value. An
// index of 0 without an object also leaves dataIndex_ as it was. Nothing is loaded here: Show
// leads to FormActivate, which creates or loads the space if none was handed over.
void frmSpace::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    if (!object && index != 0) DataIndex(index);
    if (object) {
        // The type is checked before release, so on a mismatch the raised error leaves the object
        // with its unique_ptr, which frees it.
        auto* space = dynamic_cast<SpaceData*>(object.get());
        if (!space) Raise(errTypeMismatch, "The space editor edits spaces only");
        object.release();
        DataObject(std::unique_ptr<SpaceData>(space));
    }
    Show(vbModeless, parentForm_);
}

// Called for the space itself and for each clone made in this code, so an error is reported
// whichever copy raises it. The error handler captures this form, so a connected space must not
// raise errors after the form is gone.
void frmSpace::ConnectErrors(SpaceData& space) {
    space.OnError.Connect([this](const ErrorEventArgs& e) {
        qzt::ShowSaveErrorReport(s_.host, e, kSpaceSaveContext);
    });
    space.OnUpdateDependencies.Connect([](bool& overrideDefault) { overrideDefault = false; });
}

void frmSpace::InitSpaceTables() {
    // The position is the exposure code: 0 is "not used", 1 to 16 run clockwise from N to NNW, and
    // 17 is H. The wall lists stop at 16; the roof lists also offer 17. Reordering the names would
    // change what stored codes mean.
    m_szExposureName = {"not used", "N",   "NNE", "NE",  "ENE", "E",   "ESE", "SE",  "SSE",
                        "S",        "SSW", "SW",  "WSW", "W",   "WNW", "NW",  "NNW", "H"};
    // One display unit code for each column of the infiltration grid, in the column order
    // LoadInfiltrationTab uses: total flow, flow per wall area, air changes.
    m_nInfilUnitCode = {13, 15, 0};
    // Sensible and latent gain per person by activity level, BTU/hr.
    m_nActivityGain = {{{0, 0},
                        {230, 120},
                        {245, 205},
                        {280, 270},
                        {295, 455},
                        {525, 925},
                        {305, 545},
                        {710, 1090}}};
}

// Prepares what does not depend on the edited space. m_bReady is still false, so the tab pages are
// placed and switched here but not filled.
void frmSpace::FormLoad() {
    Try([this] { app::CenterForm(*this); });
    // The seven pages lie on the same spot, and TabSwitch shows one by its Visible flag. Clearing
    // the loaded marks makes each page fill again when it is next opened.
    for (int t = 0; t < 7; ++t) {
        m_fraTab[static_cast<size_t>(t)]->Move(120, 420);
        m_nTabLoaded[static_cast<size_t>(t)] = 0;
    }
    // The four floor type panels share one place as well; LoadFloorsTab makes the matching one
    // visible.
    for (int i = 0; i < 4; ++i) (*Frame4b)[i].Move(960, 1620);
    Try([this] { s_.input.UnitCaption().SetLabels(*this); });
    InitSpaceTables();
    // Shows the current tab's page and hides page 1 unless that is the current one. InitSpaceTab
    // returns at once here because m_bReady is not set.
    TabSwitch(1);
    const bool si = s_.input.UnitCaption().UnitType() == 1;
    cmbSpec->Clear();
    // Entries are tied to their enum value, so LoadInternalsTab can select by kind. The unit
    // system changes the text alone, not the kind behind it.
    app::AddKindEntry(*cmbSpec, "People", OccupancySpec::People);
    app::AddKindEntry(*cmbSpec, si ? "m²/person" : "ft²/person", OccupancySpec::FloorAreaPerPerson);
    for (ComboBox* c : {cmbOverheadSpec, cmbTaskSpec, cmbElecEqptSpec}) {
        c->Clear();
        app::AddKindEntry(*c, "Watts", PowerSpec::Watts);
        app::AddKindEntry(*c, si ? "W/m²" : "W/ft²", PowerSpec::WattsPerFloorArea);
    }
    // The grids' area columns name their unit, as the roof slope's column does.
    Try([this] {
        const std::string area = " (" + s_.input.UnitCaption().UnitCaption(kAreaUnit) + ")";
        Find("lblWallHeading1")->SetCaption("Wall Gross Area" + area);
        Find("lblRoofHeading1")->SetCaption("Roof Gross Area" + area);
    });
    // The infiltration tab's own tab stop would keep the focus: it passes it on, the way the
    // key came (Shift+Tab from the first field inside would come straight back otherwise).
    Picture0->OnGotFocus.Connect([this] { TabNext(ShiftTabMovingFocus()); });
    // The validator's range hints of airflow per area read the edited space.
    s_.input.spaceGeometry = [this](double& area, double& height) {
        // Until activation has made the working copy there is no geometry to report; false is
        // returned and the two arguments stay untouched.
        if (!m_SpaceStruct) return false;
        area = m_SpaceStruct->FloorArea();
        height = m_SpaceStruct->AvgCeilingHeight();
        return true;
    };
}

// A space already handed over by Edit is used as it is. With forceNew it is replaced by a new one,
// and dataIndex_ is ignored. Returns false when the object has another type, when Load or New
// reports failure, or when a runtime error occurs.
bool frmSpace::CreateDataObject(bool forceNew) {
    if (objSpace_ && !forceNew) return true;
    bool ok = false;
    try {
        auto obj = qzt::MakeDataObject(s_, 3);
        auto* space = dynamic_cast<SpaceData*>(obj.get());
        if (space) {
            // The cast has proved the type, so ownership moves from the base pointer to a
            // SpaceData pointer. The object is stored before loading and stays in objSpace_ even
            // if Load fails, so FormUnload can still close its database.
            obj.release();
            DataObject(std::unique_ptr<SpaceData>(space));
            ok = dataIndex_ != 0 && !forceNew
                     ? objSpace_->Load(static_cast<std::int16_t>(dataIndex_))
                     : objSpace_->New();
        }
    } catch (const RuntimeError&) {
        ok = false;
    }
    return ok;
}

// Activation can happen many times while the form is open; the flag lets the loading run once, so
// coming back to the window does not overwrite edits.
void frmSpace::FormActivate() {
    if (m_bActivated) return;
    m_bActivated = true;
    // The form is shown modeless, so disabling the parent is what keeps the user from working
    // there meanwhile. FormUnload enables it again, also on the failure path below.
    if (parentForm_) parentForm_->SetEnabled(false);
    if (!CreateDataObject(false)) {
        s_.host.Screen().SetMousePointer(vbDefault);
        s_.host.MsgBox("Failed to load the space", vbOKOnly);
        Unload();
        return;
    }
    try {
        // Edits go to the clone. objSpace_ keeps the state it was opened with until OK replaces
        // it, so Cancel has nothing to undo.
        m_SpaceStruct = objSpace_->Clone();
        ConnectErrors(*m_SpaceStruct);
        // The usage list must be filled before tab 0 is loaded, because LoadGeneralTab selects the
        // space's usage in it.
        LoadSpaceUsages();
        FillOaUnitCombos();
        Caption("Space Properties - [" + Trim(objSpace_->Name()) + "]");
        // Must be set before InitSpaceTab, which does nothing without it. If an earlier step
        // throws, the flag stays false and no tab is loaded later.
        m_bReady = true;
        InitSpaceTab(0);
    } catch (const RuntimeError&) {
        // The activation's work ends at the failing step, without a message.
    }
    s_.host.Screen().SetMousePointer(vbDefault);
}

// The new page is filled before it becomes visible, and the old one is hidden last. When previous
// equals the current tab, hiding is skipped, or the page just shown would vanish.
void frmSpace::TabSwitch(int previous) {
    const int tab = SSTab1->Tab();
    InitSpaceTab(tab);
    m_fraTab[static_cast<size_t>(tab)]->SetVisible(true);
    if (previous != tab) m_fraTab[static_cast<size_t>(previous)]->SetVisible(false);
    static constexpr long kHelp[] = {50010, 50100, 50300, 50400, 50500, 50600, 50800};
    SSTab1->SetHelpContextID(kHelp[tab]);
}

// Fills a page the first time it is opened. On later visits the controls keep what the user
// entered, apart from the infiltration page. An error while filling the exposure lists skips
// MarkTabShown, so the page is tried again at the next visit.
void frmSpace::InitSpaceTab(int tab) {
    if (!m_bReady) return;
    MousePointerScope busy(s_.host.Screen());
    try {
        if (m_nTabLoaded[static_cast<size_t>(tab)] == 0) {
            // Wall exposures are added in code order without gaps, so list position equals
            // exposure code: NE is code 3 at position 3. LoadWallsTab relies on this when it sets
            // ListIndex straight from the stored code.
            if (tab == 2)
                for (int r = 1; r <= 8; ++r) {
                    ComboBox& c = (*cmbExposure)[r];
                    c.Clear();
                    for (int e = 0; e <= 16; ++e)
                        c.AddItem(m_szExposureName[static_cast<size_t>(e)]);
                    (*pnlRow)[r].SetBackColor(vbButtonFace);
                }
            // Here H comes second, so position and code differ: N sits at position 2 but has code
            // 1. The code is therefore kept as item data, and roof exposures are selected by that.
            if (tab == 3)
                for (int r = 1; r <= 4; ++r) {
                    ComboBox& c = (*cmbRoofExposure)[r];
                    c.Clear();
                    c.AddItem("not used");
                    c.SetItemData(c.NewIndex(), 0);
                    c.AddItem("H");
                    c.SetItemData(c.NewIndex(), 17);
                    for (int e = 1; e <= 16; ++e) {
                        c.AddItem(m_szExposureName[static_cast<size_t>(e)]);
                        c.SetItemData(c.NewIndex(), e);
                    }
                    (*pnlRoofRow)[r].SetBackColor(vbButtonFace);
                }
            LoadSpaceTab(tab);
        }
        MarkTabShown(tab);
    } catch (const RuntimeError&) {
    }
}

// The infiltration page is recalculated at every visit because its columns depend on floor area,
// ceiling height and wall areas edited on other tabs. Any nonzero mark counts as loaded, since the
// tests compare with 0.
void frmSpace::MarkTabShown(int tab) {
    if (tab == 4) LoadSpaceTab(4);
    m_nTabLoaded[static_cast<size_t>(tab)] = 128;
}

void frmSpace::LoadSpaceTab(int tab) {
    // Saved and given back rather than set: a loader that runs inside another (the floor
    // type's click reloads the Floors tab) must not switch change events on early.
    app::EventsSuppressed quiet(s_.input);
    try {
        switch (tab) {
            case 0:
                LoadGeneralTab();
                break;
            case 1:
                LoadInternalsTab();
                break;
            case 2:
                LoadWallsTab();
                break;
            case 3:
                LoadRoofsTab();
                break;
            case 4:
                LoadInfiltrationTab();
                break;
            case 5:
                LoadFloorsTab();
                break;
            case 6:
                LoadPartitionsTab();
                break;
            default:
                break;
        }
    } catch (const RuntimeError&) {
        // Loading stops at the first error; the controls not yet filled keep their contents.
    }
}

void frmSpace::LoadGeneralTab() {
    SpaceData& w = *m_SpaceStruct;
    // The name comes from objSpace_, not the working copy; OK writes the text box into the copy.
    txtName->Text(Trim(objSpace_->Name()));
    app::ShowValue(s_.input, *txtFloorArea, w.FloorArea(), 1);
    app::ShowValue(s_.input, *txtAvgHeight, w.AvgCeilingHeight(), 19);
    app::ShowValue(s_.input, *txtBuildingWt, w.BuildingWeight(), 21);
    // A usage ID that is not in the list falls back to the first entry, provided the list has one.
    if (!app::SelectComboByItemData(s_.input, *cboSpaceUsage, w.Ventilation().SpaceUsageID(),
                                    true) &&
        cboSpaceUsage->ListCount() > 0) {
        app::EventsSuppressed quiet(s_.input);
        cboSpaceUsage->ListIndex(0);
    }
    // Change events are off during loading, so the selected usage is applied by a direct call.
    ApplySpaceUsage();
    // For a new space the outdoor air rates are remembered as they stand after the usage was
    // applied. For a stored space the member stays empty.
    newSpaceRates_.reset();
    if (dataIndex_ == 0) newSpaceRates_ = OutdoorAirRates();
}

// Packs unit and rate of both requirements as unit 1, rate 1, unit 2, rate 2. The unit enums are
// turned into their stored codes so that all four fit one array of doubles.
std::array<double, 4> frmSpace::OutdoorAirRates() const {
    const auto& v = m_SpaceStruct->Ventilation();
    return {static_cast<double>(ToStored(v.OAReq1Units())), v.OAReq1(),
            static_cast<double>(ToStored(v.OAReq2Units())), v.OAReq2()};
}

// Item data 0 marks "(none)" and -1 the entry for creating a schedule. NewIndex refers to the
// entry just added, so it has to be read right after its AddItem.
void frmSpace::FillScheduleCombo(ComboBox& combo) {
    combo.Clear();
    combo.AddItem("(none)");
    combo.SetItemData(combo.NewIndex(), 0);
    combo.AddItem("<create new schedule>");
    combo.SetItemData(combo.NewIndex(), -1);
    app::LoadScheduleCombo(s_.input, combo, 0);
}

// Uses the same markers as FillScheduleCombo, 0 for none and -1 for create. The category picks the
// items: callers pass 9 for walls, 10 for roofs, 11 for windows and skylights, 12 for doors and 13
// for shades.
void frmSpace::FillTypeCombo(ComboBox& combo, const char* createNew, int category) {
    combo.Clear();
    combo.AddItem("(none)");
    combo.SetItemData(combo.NewIndex(), 0);
    combo.AddItem(createNew);
    combo.SetItemData(combo.NewIndex(), -1);
    app::LoadItemCombo(s_.input, combo, category);
}

void frmSpace::LoadInternalsTab() {
    SpaceData& w = *m_SpaceStruct;
    auto& l = w.Lighting();
    auto& e = w.Equipment();
    auto& p = w.People();
    // Fixture types are stored from 1 but list positions start at 0, so type 1 selects position 0.
    // A stored 0 gives -1, which leaves nothing selected.
    cmbOverheadFixture->ListIndex(l.FixtureType() - 1);
    app::SelectKind(*cmbOverheadSpec, l.OverheadUnits());
    app::SelectKind(*cmbTaskSpec, l.TaskUnits());
    app::SelectKind(*cmbElecEqptSpec, e.EquipmentUnits());
    app::SelectKind(*cmbSpec, p.OccupancyUnits());
    // The display unit follows the kind chosen for the value: watts per floor area use unit code
    // 30, plain watts use 0. The same test is repeated for task lighting and equipment.
    app::ShowValue(s_.input, *txtOverheadWatt, l.OverheadWattage(),
                   l.OverheadUnits() == PowerSpec::WattsPerFloorArea ? 30 : 0);
    app::ShowValue(s_.input, *txtTaskWatt, l.TaskWattage(),
                   l.TaskUnits() == PowerSpec::WattsPerFloorArea ? 30 : 0);
    app::ShowValue(s_.input, *txtElecEqptHeatGain, e.EquipmentWattage(),
                   e.EquipmentUnits() == PowerSpec::WattsPerFloorArea ? 30 : 0);
    app::ShowValue(s_.input, *txtBallastMult, l.BallastMultiplier(), 0);
    struct Sched {
        ComboBox* combo;
        std::int16_t index;
    };
    // Each schedule list is rebuilt and its stored index selected. An index no longer in the list
    // falls back to item data 0, the "(none)" entry.
    for (const Sched& sc :
         {Sched{cmbOverheadSchedule, l.OverheadSchedule()},
          Sched{cmbTaskSchedule, l.TaskSchedule()},
          Sched{cmbElecEqptSchedule, e.EquipmentSchedule()}, Sched{cmbSchedule, p.Schedule()},
          Sched{cmbMiscSensibleSchedule, e.MiscSensibleSchedule()},
          Sched{cmbMiscLatentSchedule, e.MiscLatentSchedule()}}) {
        FillScheduleCombo(*sc.combo);
        if (!app::SelectComboByItemData(s_.input, *sc.combo, sc.index, true))
            app::SelectComboByItemData(s_.input, *sc.combo, 0, true);
    }
    // The same box holds either a head count, shown with unit code 0, or a floor area per person,
    // shown with the area unit.
    app::ShowValue(s_.input, *txtOccupancy, p.Occupancy(),
                   p.OccupancyUnits() == OccupancySpec::FloorAreaPerPerson ? 1 : 0);
    // Activity levels start at 0, so unlike the fixture type they are used as list positions
    // unchanged.
    cmbActLevel->ListIndex(p.ActivityLevel());
    app::ShowValue(s_.input, *txtSensHeat, p.SensiblePerPerson(), 27);
    app::ShowValue(s_.input, *txtLatHeat, p.LatentPerPerson(), 27);
    app::ShowValue(s_.input, *txtMiscSensibleHeat, e.MiscSensible(), 27);
    app::ShowValue(s_.input, *txtMiscLatentHeat, e.MiscLatent(), 27);
}

// One set of type lists serves all eight rows and shows the current row's choices, while exposure,
// area and quantities have a control in each row.
void frmSpace::LoadWallsTab() {
    FillTypeCombo(*cmbWallType, "<create new wall>", 9);
    FillTypeCombo(*cmbWindowType1, "<create new window>", 11);
    FillTypeCombo(*cmbWindowType2, "<create new window>", 11);
    FillTypeCombo(*cmbShadeType1, "<create new shading geometry>", 13);
    FillTypeCombo(*cmbShadeType2, "<create new shading geometry>", 13);
    FillTypeCombo(*cmbDoorType, "<create new door>", 12);
    for (int r = 1; r <= 8; ++r) {
        const auto& row = m_SpaceStruct->WallExposure(r);
        (*cmbExposure)[r].ListIndex(row.Exposure());
        // Rows that are not in use leave their boxes untouched, so stored numbers of an unused
        // wall are not shown.
        if (IsExposureInUse(row.Exposure())) {
            app::ShowValue(s_.input, (*txtGrossArea)[r], row.GrossArea(), 1);
            app::ShowValue(s_.input, (*txtWindowQty1)[r], row.WindowQuantity(1), 0);
            app::ShowValue(s_.input, (*txtWindowQty2)[r], row.WindowQuantity(2), 0);
            app::ShowValue(s_.input, (*txtDoorQty)[r], row.DoorQuantity(), 0);
        }
    }
    // Row 0 means that no row has been chosen yet. This comes after the exposures are selected
    // because ShowWallRow puts the exposure's text in its caption.
    if (m_nCurrentWallRow == 0) ShowWallRow(1);
}

void frmSpace::LoadRoofsTab() {
    FillTypeCombo(*cmbRoofType, "<create new roof>", 10);
    FillTypeCombo(*cmbSkylightType, "<create new skylight>", 11);
    for (int r = 1; r <= 4; ++r) {
        // Selected by item data because the roof list's order differs from the exposure codes.
        app::SelectComboByItemData(s_.input, (*cmbRoofExposure)[r],
                                   m_SpaceStruct->RoofExposure(r).Exposure(), true);
        const auto& row = m_SpaceStruct->RoofExposure(r);
        // As with walls, unused rows stay unfilled. A horizontal roof, "H", also gets no slope
        // shown.
        if (IsExposureInUse(row.Exposure())) {
            app::ShowValue(s_.input, (*txtRoofArea)[r], row.GrossArea(), 1);
            if ((*cmbRoofExposure)[r].Text() != "H")
                app::ShowValue(s_.input, (*txtSlope)[r], row.Slope(), 0);
            app::ShowValue(s_.input, (*txtSkylightQty)[r], row.SkylightQuantity(), 0);
        }
    }
    if (m_nCurrentRoofRow == 0) ShowRoofRow(1);
}

// The space stores each rate as one value in one of three units, and the other two columns are
// derived. With floor area 1000, height 9 and wall area 400, one air change per hour is 1000 * 9 /
// 60 = 150. A stored flow of 300 then shows as 300, 300 / 400 = 0.75 per wall area, and 300 / 150
// = 2 air changes.
void frmSpace::LoadInfiltrationTab() {
    SpaceData& w = *m_SpaceStruct;
    const double W = SumWallGrossArea();
    const double F = w.FloorArea(), H = w.AvgCeilingHeight();
    // Flow per wall area means nothing without walls, so that column is locked and greyed for all
    // three rates.
    for (int rate = 0; rate < 3; ++rate) {
        TextBox& b1 = (*txtInfil[static_cast<size_t>(rate)])[1];
        b1.SetEnabled(W != 0);
        b1.SetBackColor(W != 0 ? vbWhite : vbButtonFace);
    }
    const auto& inf = w.Infiltration();
    // The stored unit codes 0, 1 and 2 are also the column numbers, which the switch and the
    // marker code below depend on.
    const long units[] = {ToStored(inf.CoolingUnits()), ToStored(inf.HeatingUnits()),
                          ToStored(inf.TypicalUnits())};
    const double values[] = {inf.CoolingValue(), inf.HeatingValue(), inf.TypicalValue()};
    for (int rate = 0; rate < 3; ++rate) {
        auto& boxes = *txtInfil[static_cast<size_t>(rate)];
        const double v = values[rate];
        // A step whose arithmetic fails (no floor area, height or wall) is skipped and its
        // box keeps its text.
        auto show = [&](int c, double value) {
            Try([&] {
                app::ShowValue(s_.input, boxes[c], static_cast<float>(value),
                               m_nInfilUnitCode[static_cast<size_t>(c)]);
            });
        };
        // Guards the divisions by v60. Without floor area or height the air change box is left as
        // it is when the value is stored in another unit, except for the zero shown when there is
        // no wall area.
        const bool volume = F != 0 && H != 0;
        const double v60 = F * H / 60.0;
        switch (units[rate]) {
            case 0:
                show(0, v);
                if (W != 0) show(1, v / W);
                if (volume) show(2, v / v60);
                break;
            case 1:
                // A rate per wall area amounts to no flow without walls, so the derived boxes show
                // 0. The column's own box keeps its text.
                if (W != 0) {
                    show(0, W * v);
                    show(1, v);
                    if (volume) show(2, W * v / v60);
                } else {
                    show(0, 0);
                    show(2, 0);
                }
                break;
            case 2:
                show(0, v60 * v);
                if (W != 0) show(1, v60 * v / W);
                show(2, v);
                break;
            default:
                break;
        }
        // The stored column carries the marker whatever the texts did.
        for (int c = 0; c < 3; ++c)
            if (c != units[rate]) DrawMarker(rate, c, Picture0->BackColor());
        // The other columns have been reset first, so one marker remains per rate. A unit code
        // outside 0 to 2 has no column and gets none.
        if (units[rate] >= 0 && units[rate] <= 2) DrawMarker(rate, units[rate], kHighlight3D);
    }
    (*OptCalcFanOn)[inf.AtAllTimes() ? 1 : 0].Value(true);
}

void frmSpace::LoadFloorsTab() {
    auto& fl = m_SpaceStruct->Floor();
    // The area is read before the type option is set and written back after it, so selecting the
    // type while loading cannot change the stored area.
    const float area = fl.Area();
    (*optFloorType)[ToStored(fl.FloorType())].Value(true);
    Try([&] { fl.SetArea(area); });
    // Panels 2 to 4 have their own boxes for the same area and U-value. All are filled, so the
    // panel of another type already holds the values.
    for (int i = 2; i <= 4; ++i) {
        app::ShowValue(s_.input, (*txtFloorFloorArea)[i], fl.Area(), 1);
        app::ShowValue(s_.input, (*txtFloorFloorUValue)[i], fl.FloorUValue(), 44);
    }
    for (int i = 3; i <= 4; ++i)
        app::ShowValue(s_.input, (*txtExposedPerimeter)[i], fl.ExposedPerimeter(), 19);
    app::ShowValue(s_.input, *txtAdjacentMax, fl.UnconditionedMaxTemp(), 38);
    app::ShowValue(s_.input, *txtAmbientMax, fl.AmbientAtMaxTemp(), 38);
    app::ShowValue(s_.input, *txtAdjacentMin, fl.UnconditionedMinTemp(), 38);
    app::ShowValue(s_.input, *txtAmbientMin, fl.AmbientAtMinTemp(), 38);
    app::ShowValue(s_.input, *txtSlabInsulR, fl.EdgeInsulationR(), 42);
    app::ShowValue(s_.input, *txtFloorDepth, fl.FloorDepth(), 19);
    app::ShowValue(s_.input, *txtBasementWallU, fl.BasementWallUValue(), 44);
    app::ShowValue(s_.input, *txtWallInsulationR, fl.WallInsulationR(), 42);
    app::ShowValue(s_.input, *txtWallInsulationDepth, fl.WallInsulationDepth(), 19);
    // Panel indexes run one below the type code: type 3 shows panel 2. A code without a matching
    // panel hides all four.
    for (int i = 0; i < 4; ++i) (*Frame4b)[i].SetVisible(i == ToStored(fl.FloorType()) - 1);
}

void frmSpace::LoadPartitionsTab() {
    // The two partitions have separate option groups and are numbered from 1, as in the space.
    for (int i = 1; i <= 2; ++i) {
        const auto& p = m_SpaceStruct->Partition(i);
        (*optPartitionType[static_cast<size_t>(i)])[ToStored(p.PartitionType())].Value(true);
        app::ShowValue(s_.input, (*txtPartitionArea)[i], p.Area(), 1);
        app::ShowValue(s_.input, (*txtPartitionUValue)[i], p.UValue(), 44);
        app::ShowValue(s_.input, (*txtPartitionAdjMax)[i], p.UnconditionedMaxTemp(), 38);
        app::ShowValue(s_.input, (*txtPartitionAmbMax)[i], p.AmbientAtMaxTemp(), 38);
        app::ShowValue(s_.input, (*txtPartitionAdjMin)[i], p.UnconditionedMinTemp(), 38);
        app::ShowValue(s_.input, (*txtPartitionAmbMin)[i], p.AmbientAtMinTemp(), 38);
    }
}

float frmSpace::SumWallGrossArea() const {
    // A row set back to "not used" is no wall, whatever area it still holds.
    try {
        return static_cast<float>(m_SpaceStruct->UsedWallGrossArea());
    } catch (const RuntimeError&) {
        // A failure counts as no wall area, so LoadInfiltrationTab locks the per-wall column and
        // skips dividing by it.
        return 0;
    }
}

// Moves the highlight and fills the shared type lists from the given row. Each step has its own
// Try, so a failing one does not stop the rest. The current row is set before the lists change, so
// code reading it meanwhile sees the new row. Row 3 facing NE gets the caption "3 (NE)".
void frmSpace::ShowWallRow(int row) {
    Try([&] {
        if (m_nCurrentWallRow != 0) (*pnlRow)[m_nCurrentWallRow].SetBackColor(vbButtonFace);
    });
    Try([&] { (*pnlRow)[row].SetBackColor(kHighlight3D); });
    m_nCurrentWallRow = row;
    Try([&] {
        lblExposure->Caption(std::to_string(row) + " (" + (*cmbExposure)[row].Text() + ")");
    });
    Try([&] {
        const auto& w = m_SpaceStruct->WallExposure(row);
        app::SelectComboByItemData(s_.input, *cmbWallType, w.WallType(), true);
        app::SelectComboByItemData(s_.input, *cmbWindowType1, w.WindowType(1), true);
        app::SelectComboByItemData(s_.input, *cmbWindowType2, w.WindowType(2), true);
        app::SelectComboByItemData(s_.input, *cmbShadeType1, w.ShadeType(1), true);
        app::SelectComboByItemData(s_.input, *cmbShadeType2, w.ShadeType(2), true);
        app::SelectComboByItemData(s_.input, *cmbDoorType, w.DoorType(), true);
    });
}

// Works like ShowWallRow, with the roof's own highlight, current row and two type lists.
void frmSpace::ShowRoofRow(int row) {
    Try([&] {
        if (m_nCurrentRoofRow != 0) (*pnlRoofRow)[m_nCurrentRoofRow].SetBackColor(vbButtonFace);
    });
    Try([&] { (*pnlRoofRow)[row].SetBackColor(kHighlight3D); });
    m_nCurrentRoofRow = row;
    Try([&] {
        lblRoofExposure->Caption(std::to_string(row) + " (" + (*cmbRoofExposure)[row].Text() + ")");
    });
    Try([&] {
        const auto& r = m_SpaceStruct->RoofExposure(row);
        app::SelectComboByItemData(s_.input, *cmbRoofType, r.RoofType(), true);
        app::SelectComboByItemData(s_.input, *cmbSkylightType, r.SkylightType(), true);
    });
}

void frmSpace::OkClick() {
    MousePointerScope busy(s_.host.Screen());
    try {
        // Every page is judged, opened or not: a page never shown is filled from the space
        // first, so that its rules read what would be stored.
        for (int t = 1; t < 7; ++t)
            if (m_nTabLoaded[static_cast<size_t>(t)] == 0) InitSpaceTab(t);
        // A refusal shows the tab of the first refused field and puts the focus there.
        const bool valid = app::CheckFormForOK(s_.input, *this, SpaceTabsInOrder(), {}, [this] {
            s_.host.Screen().SetMousePointer(vbDefault);
            s_.host.MsgBox(kSpaceValidationErrors, vbCritical | vbOKOnly);
        });
        // The form stays open with the working copy as edited, and nothing has been cloned or
        // saved yet.
        if (!valid) return;
        // If the infiltration page is in front, this also recalculates it from the working copy.
        MarkTabShown(SSTab1->Tab());
        // The name is stored as typed; a floor above conditioned space has no floor area.
        m_SpaceStruct->SetName(txtName->Text());
        if (m_SpaceStruct->Floor().FloorType() == FloorType::AboveConditioned)
            m_SpaceStruct->Floor().SetArea(0);
        // A clone is saved instead of the working copy, so m_SpaceStruct stays available for
        // further editing when the save fails.
        auto copy = m_SpaceStruct->Clone();
        ConnectErrors(*copy);
        objSpace_ = std::move(copy);
        // Counts the OK clicks that get this far on this form. The thirtieth is not saved: it
        // shows the message and the form closes, so Save is called at most 29 times.
        ++m_nSaveAttempts;
        if (m_nSaveAttempts >= 30) {
            s_.host.MsgBox("Giving up on saving this space", vbOKOnly);
        } else {
            // A failed save keeps the form open on the first tab, so the user can correct the
            // entries and press OK again.
            if (!objSpace_->Save()) {
                SSTab1->Tab(0);
                return;
            }
            qzt::MarkItemSaved(s_);
        }
        s_.input.SetStatusText("Ready");
        Unload();
    } catch (const RuntimeError&) {
    }
}

void frmSpace::CancelClick() {
    Try([&] {
        s_.input.SetStatusText("Ready");
        // Must be set before Unload, because FormUnload reads it to decide whether the main window
        // is refreshed.
        m_bCancelled = true;
        Unload();
    });
}

void frmSpace::CancelMe() { CancelClick(); }

// The steps have separate Try blocks, so the parent is enabled again and the shared callback
// cleared even if closing the database or refreshing fails.
void frmSpace::FormUnload() {
    Try([&] {
        if (parentForm_) {
            parentForm_->SetEnabled(true);
            // A hidden parent is brought back only if this form was really activated. After
            // LoadForValidation without activation, the parent stays hidden.
            if (parentForm_->IsLoaded() && !parentForm_->Visible() && m_bActivated)
                parentForm_->Show();
        }
    });
    Try([&] {
        if (objSpace_) qzt::CloseObjectDatabase(*objSpace_);
    });
    Try([&] {
        // The refresh needs an uncancelled edit, the main window as parent, and a space whose
        // index tells what to refresh.
        if (!m_bCancelled && parentForm_ && parentForm_ == s_.mainWindow && objSpace_)
            qzt::RefreshAfterEdit(s_, 3, objSpace_->Index());
    });
    // Without this the validator could call into a form that no longer exists.
    s_.input.spaceGeometry = nullptr;
    m_bReady = false;
}

// Prepares the form without showing it. Load runs FormLoad, and the steps FormActivate would take
// for the data are done here on a forced new space, leaving the parent enabled and m_bActivated
// unset.
void frmSpace::LoadForValidation() {
    Load();
    if (!CreateDataObject(true)) {
        s_.host.Screen().SetMousePointer(vbDefault);
        s_.host.MsgBox("Failed to load the space", vbOKOnly);
        Unload();
        return;
    }
    m_SpaceStruct = objSpace_->Clone();
    ConnectErrors(*m_SpaceStruct);
    FillOaUnitCombos();
    m_bReady = true;
    // There are no tab clicks to trigger loading, so all seven pages are filled now. m_bReady has
    // to be set first.
    for (int t = 0; t < 7; ++t) InitSpaceTab(t);
    s_.host.Screen().SetMousePointer(vbDefault);
    // The loaders give back whatever event state they found, so change events are switched on
    // explicitly at the end.
    s_.input.g_bEventsEnabled = true;
}

void frmSpace::Status(const std::string& text) { s_.input.SetStatusText(text); }

// Selects by item data, not position; in the lists filled here 0 therefore means "(none)".
void frmSpace::ReselectCombo(ComboBox& combo, long itemData) {
    app::SelectComboByItemData(s_.input, combo, itemData, true);
}

}  // namespace m44::editors
