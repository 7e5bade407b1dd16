// The plant editor's window: the five pages, their controls and the events that tie them to
// the editor's procedures.
#include "app/core/AppState.h"
#include "app/editors/common/TabKeys.h"
#include "app/editors/common/Try.h"
#include "app/editors/plant/PlantDetail.h"
#include "app/editors/plant/PlantFields.h"
#include "app/editors/plant/frmPlant.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/forms/MultiplierList.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;

namespace {
using plant_detail::Cell;
// Left and top for controls laid straight on a page of SSTab1. Controls inside a frame count from
// that frame's corner instead, so lblDistType at 120, 300 in fraDistribution lies at 240, 780 in
// the dialog.
constexpr int kPageLeft = 120, kPageTop = 480;

}  // namespace

// Creates the controls and fills the pointer members that WireEvents later dereferences, so it has
// to run before WireEvents. SSTab1 comes first because the controls of the five pages are placed
// in it.
void frmPlant::DeclareControls() {
    Caption("Plant form").ClientSize(9600, 6600).BorderStyle(3);
    SSTab1 = &Add<TabbedDialog>("SSTab1", 60, 60, 9480, 5520, 5);
    SSTab1->TabsPerRow(5);
    // The order here fixes the page numbers passed to In(*SSTab1, n): 0 is General and 4 is
    // Distribution. A further page needs a caption here, a higher count in the Add call above and
    // in the loop, and a higher TabsPerRow to stay in one row.
    const char* captions[] = {"General", "Systems", "Configuration", "Schedule of Eqpt.",
                              "Distribution"};
    for (int t = 0; t < 5; ++t) SSTab1->TabCaption(t, captions[t]);

    // General
    Add<Label>("lblName", kPageLeft, kPageTop + 240, 1500, 255)
        .Caption("Plant Name")
        .In(*SSTab1, 0);
    txtName = &Add<TextBox>("txtName", 1800, kPageTop + 200, 4000, 285);
    txtName->MaxLength(32).In(*SSTab1, 0);
    txtName->SetTag("Plant name");
    Add<Label>("lblType", kPageLeft, kPageTop + 720, 1500, 255)
        .Caption("Plant Type")
        .In(*SSTab1, 0);
    cboType = &Add<ComboBox>("cboType", 1800, kPageTop + 680, 4000, 315, vbComboDropDownList);
    cboType->In(*SSTab1, 0);
    cboType->SetTag("Plant type");

    // Systems
    // The caption names the systems a plant type may serve; the longest (a generic plant's)
    // needs the width up to the served list's heading, so that it stays on its line.
    lblTitle = &Add<Label>("lblTitle", kPageLeft, kPageTop, 5300, 255);
    lblTitle->In(*SSTab1, 1);
    List1 = &Add<ListBox>("List1", kPageLeft, kPageTop + 300, 3900, 4300);
    // Several rows may be selected together, which is why the click handler in WireSystemEvents
    // looks through the whole list rather than at one current row.
    List1->MultiSelect(2).In(*SSTab1, 1);
    List1->SetTag("Systems associated with the selected plant type");
    // The two buttons stand in the gap between the lists: List1 ends at 120 + 3900 = 4020 and
    // SystemList starts at 5460, while the buttons run from 4080 to 5430. Widening either list
    // needs the buttons moved.
    cmdAdd = &Add<CommandButton>("cmdAdd", 4080, kPageTop + 1500, 1350, 375).Caption("Add    >>>");
    cmdAdd->In(*SSTab1, 1);
    cmdAdd->SetTag("Assign selected system to the plant");
    // Starts disabled because nothing is selected yet; a click in List1 enables it. The
    // double-click handler of List1 tests this same state, so the button also decides whether a
    // double-click adds anything.
    cmdAdd->SetEnabled(false);
    cmdRemove = &Add<CommandButton>("cmdRemove", 4080, kPageTop + 2100, 1350, 375)
                     .Caption("Remove       <<<");
    cmdRemove->In(*SSTab1, 1);
    cmdRemove->SetTag("Remove selected system from the plant");
    cmdRemove->SetEnabled(false);
    Add<Label>("lblServed", 5460, kPageTop, 3800, 255)
        .Caption("Plant Serves These Systems")
        .In(*SSTab1, 1);
    SystemList = &Add<MultiplierList>("SystemList", 5460, kPageTop + 300, 3800, 4300);
    SystemList->In(*SSTab1, 1);
    SystemList->SetTag("Systems linked to the plant");

    // The distribution page must come last of the three: its closing part sets units, formats and
    // limits for numeric boxes of the configuration and schedule pages too, and it reaches them
    // through pointers that the first two calls fill.
    DeclareConfigurationPage();
    DeclareSchedulePage();
    DeclareDistributionPage();

    DeclareButtons(5100, 5700, 1335, 1440, "&Help");
    // The bar fills the bottom of the 6600 high window (6300 + 300), and its three panels add up
    // to the window's width, 5600 + 2000 + 2000 = 9600. A change of ClientSize has to be carried
    // through to these numbers.
    DeclareStatusBar(6300, 9600, 300, {5600, 2000, 2000});
}

// Puts two frames on page 2 in the same rectangle, index 0 with the chiller controls and index 1
// with the boiler controls. Each control belongs to one of the frames, so showing one frame and
// hiding the other swaps the whole set. The boiler frame starts hidden; with both visible they
// would cover each other.
void frmPlant::DeclareConfigurationPage() {
    fraConfig = &AddArray<Frame>("fraConfig");
    Frame& ch = fraConfig->Add(0, 195, 435, 9090, 4900);
    ch.In(*SSTab1, 2);
    Frame& bo = fraConfig->Add(1, 195, 435, 9090, 4900);
    bo.In(*SSTab1, 2);
    bo.SetVisible(false);

    Add<Label>("lblNumChillers", 240, 360, 2200, 255).Caption("Number of Chillers").In(ch);
    txtNumChillers = &Add<TextBox>("txtNumChillers", 2520, 330, 600, 285);
    // Locked against typing, so the user changes the count through UpDown1, whose handlers write a
    // number from 1 to 12. The text therefore stays a plain whole number.
    txtNumChillers->Locked(true).Alignment(1).In(ch);
    txtNumChillers->SetTag("Number of chillers used in the plant");
    UpDown1 = &Add<UpDown>("UpDown1", 3120, 330, 255, 285);
    // The same range is written out again in the wrap-around of the up and down handlers in
    // WireConfigurationEvents. Change both places together.
    UpDown1->Min(1).Max(12);
    UpDown1->In(ch);
    Add<Label>("lblPlantControl", 240, 780, 2200, 255).Caption("Plant Control").In(ch);
    cboPlantControl = &Add<ComboBox>("cboPlantControl", 2520, 750, 5000, 315, vbComboDropDownList);
    cboPlantControl->In(ch);
    cboPlantControl->SetTag("Defines how the group of chillers is controlled");
    Add<Label>("lblDesignLCHWT", 240, 1200, 2200, 255).Caption("Design LCHWT").In(ch);
    csuDesignLCHWT = &Add<csPintora>("csuDesignLCHWT", 2520, 1170, 1000, 285);
    csuDesignLCHWT->In(ch);
    csuDesignLCHWT->SetTag("Design leaving chilled water temperature");
    Add<Label>("lblMaxLCHWT", 240, 1620, 2200, 255).Caption("Maximum LCHWT").In(ch);
    csuMaxLCHWT = &Add<csPintora>("csuMaxLCHWT", 2520, 1590, 1000, 285);
    csuMaxLCHWT->In(ch);
    csuMaxLCHWT->SetTag("Maximum leaving chilled water temperature");
    // The arrangement's caption heads its two options (frames inside a page frame are not
    // drawn by every view).
    Add<Label>("lblTowerConfig", 240, 2040, 5000, 255)
        .Caption("Cooling Tower Configuration")
        .In(ch);
    // The index is the value handed on: WireConfigurationEvents passes 0 or 1 to TowerConfigClick,
    // and the Tab rules there ask whether option 0 is chosen. Swapping the two would change their
    // meaning.
    optTowerConfig = &AddArray<OptionButton>("optTowerConfig");
    optTowerConfig->Add(0, 480, 2340, 4700, 255).Caption("One tower for each W/C chiller").In(ch);
    optTowerConfig->Add(1, 480, 2640, 4700, 255)
        .Caption("One tower shared by all W/C chillers in plant")
        .In(ch);
    chkFreeCooling = &Add<CheckBox>("chkFreeCooling", 240, 3060, 2000, 255);
    chkFreeCooling->Caption("Use Free Cooling").In(ch);
    // The free-cooling options are a group of their own: beside the tower options in the
    // same frame, choosing one would clear the tower arrangement.
    auto& freeCooling = Add<Frame>("fraFreeCooling", 480, 3360, 3000, 555).In(ch);
    freeCooling.BorderStyle(0);
    // Positions count from the group's frame, so the second option at 300 appears at 3360 + 300 =
    // 3660 in the chiller frame. It ends at 300 + 255 = 555, exactly the frame's height; a third
    // option would need a taller frame.
    optFreeCooling = &AddArray<OptionButton>("optFreeCooling");
    optFreeCooling->Add(0, 0, 0, 3000, 255).Caption("Strainer Cycle").In(freeCooling);
    optFreeCooling->Add(1, 0, 300, 3000, 255).Caption("Plate-Frame Heat Exchanger").In(freeCooling);
    lblHeatExchApproach = &Add<Label>("lblHeatExchApproach", 480, 4020, 2400, 255);
    lblHeatExchApproach->Caption("Heat Exchanger Approach").In(ch);
    csHXApp = &Add<csPintora>("csHXApp", 2940, 3990, 1000, 285);
    csHXApp->In(ch);

    cmdEditBoiler =
        &Add<CommandButton>("cmdEditBoiler", 240, 330, 2000, 375).Caption("Boiler Name");
    cmdEditBoiler->In(bo);
    cboBoiler = &Add<ComboBox>("cboBoiler", 2400, 360, 4000, 315, vbComboDropDownList);
    cboBoiler->In(bo);
    cboBoiler->SetTag("Boiler name");
    // Adds one row of the boiler frame, a label and its box, and returns the box. The label sits
    // 30 lower than the box so that their texts line up: a top of 900 puts the label at 930.
    auto pint = [&](const char* name, const char* lblName, const char* caption, int top,
                    const char* tag) -> csPintora& {
        Add<Label>(lblName, 240, top + 30, 2000, 255).Caption(caption).In(bo);
        csPintora& p = Add<csPintora>(name, 2400, top, 1400, 285);
        p.In(bo);
        p.SetTag(tag);
        return p;
    };
    csuEstMaxLoad = &pint("csuEstMaxLoad", "lblEstMaxLoad", "Est. Max Load", 900,
                          "Estimated maximum load for the plant");
    csuFullLoadCap = &pint("csuFullLoadCap", "lblFullLoadCap", "Full Load Capacity", 1320,
                           "Full load capacity for selected boiler");
    csuHotWaterFlowRate = &pint("csuHotWaterFlowRate", "lblHotWaterFlowRate", "Hot Water Flow Rate",
                                1740, "Hot water flow rate for selected boiler");
    // The helper returns the box and not its label, so this label is looked up by name. The cast
    // gives null if the name differs from the one passed just above, so rename both together.
    lblHotWaterFlowRate = dynamic_cast<Label*>(Find("lblHotWaterFlowRate"));
    // These boxes show figures and take no entry. Their units and formats follow at the end of
    // DeclareDistributionPage.
    for (csPintora* p : {csuEstMaxLoad, csuFullLoadCap, csuHotWaterFlowRate}) {
        p->SetEnabled(false);
        p->Locked(true);
    }
}

void frmPlant::DeclareSchedulePage() {
    gridSched = &Add<DataGrid>("gridSched", kPageLeft, kPageTop, 9240, 3000);
    // In this mode the grid gets its cells from code instead of a bound data source, so it shows
    // nothing until its events are wired. The two loop grids work the same way.
    gridSched->DataMode(dbgUnboundAp).RecordSelectors(false);
    gridSched->In(*SSTab1, 3);
    gridSched->SetTag("Chiller and tower for each unit of the plant");
    // Makes one locked, disabled box in the row of totals, 60 below the grid, which ends at
    // kPageTop + 3000. Callers give just the left edge, the width and the status text.
    auto total = [&](const char* name, int left, int width, const char* tag) -> csPintora& {
        csPintora& p = Add<csPintora>(name, left, kPageTop + 3060, width, 285);
        p.In(*SSTab1, 3);
        p.SetTag(tag);
        p.SetEnabled(false);
        p.Locked(true);
        return p;
    };
    Add<Label>("lblTotals", 1500, kPageTop + 3090, 1000, 255).Caption("Totals:").In(*SSTab1, 3);
    // The first three boxes touch: 3835 + 880 = 4715 and 4715 + 880 = 5595. The third ends at
    // 6475, and the tower total stands apart at 7200.
    csuTotalFLC = &total("csuTotalFLC", 3835, 880, "Sum of full load capacity");
    csuTotalCoolerGPM = &total("csuTotalCoolerGPM", 4715, 880, "Sum of cooler flow rates");
    csuTotalCondGPM = &total("csuTotalCondGPM", 5595, 880, "Sum of condenser flow rate");
    csuTotalTwrGPM = &total("csuTotalTwrGPM", 7200, 880, "Sum of tower flow rate");
    Add<Label>("lblSchedEstMaxLoad", kPageLeft, kPageTop + 3510, 1600, 255)
        .Caption("Est. Max Load:")
        .In(*SSTab1, 3);
    csuSchedEstMaxLoad = &Add<csPintora>("csuSchedEstMaxLoad", 1800, kPageTop + 3480, 1200, 285);
    csuSchedEstMaxLoad->In(*SSTab1, 3);
    csuSchedEstMaxLoad->SetTag("Estimated maximum load for the plant");
    csuSchedEstMaxLoad->SetEnabled(false);
    csuSchedEstMaxLoad->Locked(true);
    Add<Label>("lblSharedTwr", kPageLeft, kPageTop + 3930, 1600, 255)
        .Caption("Shared Tower:")
        .In(*SSTab1, 3);
    cboSharedTwr =
        &Add<ComboBox>("cboSharedTwr", 1800, kPageTop + 3900, 3500, 315, vbComboDropDownList);
    cboSharedTwr->In(*SSTab1, 3);
    cboSharedTwr->SetTag("Shared cooling tower linked to the plant ");
    Add<Label>("lblSharedBoiler", kPageLeft, kPageTop + 4350, 1600, 255)
        .Caption("Steam Source")
        .In(*SSTab1, 3);
    cboSharedBoiler =
        &Add<ComboBox>("cboSharedBoiler", 1800, kPageTop + 4320, 3500, 315, vbComboDropDownList);
    cboSharedBoiler->In(*SSTab1, 3);
    cboSharedBoiler->SetTag("Steam source for steam-driven chillers");
    cmdMakeEquipSame = &Add<CommandButton>("cmdMakeEquipSame", 5700, kPageTop + 3480, 3000, 375)
                            .Caption("Make All Equipment the Same");
    cmdMakeEquipSame->In(*SSTab1, 3);
    cmdMakeEquipSame->SetTag("Copy data in the selected grid row to all other rows");
}

// Does two jobs: it lays out page 4, then gives the numeric boxes of the configuration, schedule
// and distribution pages their unit codes, formats and limits. A numeric box added to any of these
// pages needs a line in the second part as well.
void frmPlant::DeclareDistributionPage() {
    auto& dist = Add<Frame>("fraDistribution", kPageLeft, kPageTop, 4500, 1500);
    dist.Caption("Distribution System").In(*SSTab1, 4);
    lblDistType = &Add<Label>("lblDistType", 120, 300, 1800, 255);
    lblDistType->Caption("Type").In(dist);
    cboDistType = &Add<ComboBox>("cboDistType", 1900, 270, 2500, 315, vbComboDropDownList);
    cboDistType->In(dist);
    cboDistType->SetTag("Type of pump and piping system used");
    lblCoilDeltaT = &Add<Label>("lblCoilDeltaT", 120, 700, 1800, 255);
    lblCoilDeltaT->Caption("Coil Delta-T at Design").In(dist);
    csuCoilDeltaT = &Add<csPintora>("csuCoilDeltaT", 1900, 670, 1000, 285);
    csuCoilDeltaT->In(dist);
    csuCoilDeltaT->SetTag("Design delta-T for fluid flowing thru coils");
    lblPipeHeatFactor = &Add<Label>("lblPipeHeatFactor", 120, 1100, 1800, 255);
    lblPipeHeatFactor->Caption("Pipe Heat Gain Factor").In(dist);
    csuPipeHeatFactor = &Add<csPintora>("csuPipeHeatFactor", 1900, 1070, 1000, 285);
    csuPipeHeatFactor->In(dist);
    csuPipeHeatFactor->SetTag("Chiller heat gain factor or Boiler heat loss factor");

    fraFluid = &Add<Frame>("fraFluid", 4740, kPageTop, 4500, 1500);
    fraFluid->Caption("Fluid Properties").In(*SSTab1, 4);
    Add<Label>("lblFluidName", 120, 300, 1400, 255).Caption("Name").In(*fraFluid);
    // The drop-down-list style used for the other combo boxes is left out here, because with it
    // the user could not type a fluid name that is missing from the list.
    cboFluidName = &Add<ComboBox>("cboFluidName", 1600, 270, 2700, 315);
    cboFluidName->In(*fraFluid);
    cboFluidName->SetTag("Select fluid type from list or enter your own name");
    Add<Label>("lblFluidDensity", 120, 700, 1400, 255).Caption("Density").In(*fraFluid);
    csuFluidDensity = &Add<csPintora>("csuFluidDensity", 1600, 670, 1000, 285);
    csuFluidDensity->In(*fraFluid);
    csuFluidDensity->SetTag("Fluid density");
    Add<Label>("lblFluidSpecHeat", 120, 1100, 1400, 255).Caption("Specific Heat").In(*fraFluid);
    csuFluidSpecHeat = &Add<csPintora>("csuFluidSpecHeat", 1600, 1070, 1000, 285);
    csuFluidSpecHeat->In(*fraFluid);
    csuFluidSpecHeat->SetTag("Fluid specific heat");

    fraPrimaryLoop = &Add<Frame>("fraPrimaryLoop", kPageLeft, kPageTop + 1600, 4500, 3300);
    fraPrimaryLoop->Caption("Primary Loop").In(*SSTab1, 4);
    gridPrimaryLoop = &Add<DataGrid>("gridPrimaryLoop", 120, 270, 4260, 2900);
    gridPrimaryLoop->DataMode(dbgUnboundAp).RecordSelectors(false);
    gridPrimaryLoop->In(*fraPrimaryLoop);
    lblPrimaryLoop = &AddArray<Label>("lblPrimaryLoop");
    const char* pl[] = {"Control Head", "Minimum Pump Flow", "Minimum Chiller Flow"};
    // Label tops run 1700, 2080 and 2460, each 30 below its box at 1670, 2050 and 2430. The boxes
    // are placed by hand, so a change of the 380 step must be made there too.
    for (int i = 0; i < 3; ++i)
        lblPrimaryLoop->Add(i, 120, 1700 + 380 * i, 2200, 255).Caption(pl[i]).In(*fraPrimaryLoop);
    csuPrimCtlHead = &Add<csPintora>("csuPrimCtlHead", 2400, 1670, 1000, 285);
    csuPrimCtlHead->In(*fraPrimaryLoop);
    csuPrimCtlHead->SetTag("System head that is independent of flow");
    csuPrimMinFlow = &Add<csPintora>("csuPrimMinFlow", 2400, 2050, 1000, 285);
    csuPrimMinFlow->In(*fraPrimaryLoop);
    csuPrimMinFlow->SetTag("Minimum flow allowed ");
    csuUnitMinFlow = &Add<csPintora>("csuUnitMinFlow", 2400, 2430, 1000, 285);
    csuUnitMinFlow->In(*fraPrimaryLoop);
    chkPermitMaxCap = &Add<CheckBox>("chkPermitMaxCap", 120, 2850, 4200, 255);
    chkPermitMaxCap->Caption("Controls permit use of maximum capacity").In(*fraPrimaryLoop);
    chkPermitMaxCap->SetTag("Plant controls permit use of chiller maximum capacity");
    // Hidden at the start. Its visibility also steers the keyboard: while it is hidden, Tab from
    // csuUnitMinFlow goes to OK, as set in WireConfigurationEvents.
    chkPermitMaxCap->SetVisible(false);

    fraSecondaryLoop = &Add<Frame>("fraSecondaryLoop", 4740, kPageTop + 1600, 4500, 3300);
    fraSecondaryLoop->Caption("Secondary Loop").In(*SSTab1, 4);
    gridSecondaryLoop = &Add<DataGrid>("gridSecondaryLoop", 120, 270, 4260, 1200);
    gridSecondaryLoop->DataMode(dbgUnboundAp).RecordSelectors(false);
    gridSecondaryLoop->In(*fraSecondaryLoop);
    lblSecondaryLoop = &AddArray<Label>("lblSecondaryLoop");
    lblSecondaryLoop->Add(0, 120, 1700, 2200, 255).Caption("Control Head").In(*fraSecondaryLoop);
    lblSecondaryLoop->Add(1, 120, 2080, 2200, 255)
        .Caption("Minimum Pump Flow")
        .In(*fraSecondaryLoop);
    csuSecondaryCtlHead = &Add<csPintora>("csuSecondaryCtlHead", 2400, 1670, 1000, 285);
    csuSecondaryCtlHead->In(*fraSecondaryLoop);
    csuSecondaryCtlHead->SetTag("System head that is independent of flow");
    csuSecondaryMinFlow = &Add<csPintora>("csuSecondaryMinFlow", 2400, 2050, 1000, 285);
    csuSecondaryMinFlow->In(*fraSecondaryLoop);
    csuSecondaryMinFlow->SetTag("Minimum flow allowed ");

    // The totals and loads the page shows, locked: unit codes and formats.
    auto setup = [](csPintora& p, int unit, const char* fmt) {
        p.UnitCode(unit);
        p.Format(fmt);
        p.FormatMetric(fmt);
        // No row of the table of editor limits is looked up for these boxes, since they are locked
        // and nothing is typed into them.
        p.Limits(0, 0);
    };
    // This box has unit code 28, while csuSchedEstMaxLoad, which carries the same status text on
    // the schedule page, has 24. The two are not set up alike, so don't take one's setup for the
    // other.
    setup(*csuEstMaxLoad, 28, "#####0.0");
    setup(*csuFullLoadCap, 28, "#####0.0");
    setup(*csuHotWaterFlowRate, 14, "####0.0");
    setup(*csuTotalFLC, 24, "#####0.0");
    setup(*csuTotalCoolerGPM, 14, "#####0.0");
    setup(*csuTotalCondGPM, 14, "######0.0");
    setup(*csuTotalTwrGPM, 14, "######0.0");
    setup(*csuSchedEstMaxLoad, 24, "#####0.0");
    // The entries: unit codes and limits from the table of editor limits (the coil delta-T's
    // by the plant's fluid, SetCoilDeltaTMax; a control head's maximum its pump's head once
    // the box takes the focus).
    using items::PlantLimitPart;
    // SetupPintora finds the table row by the box's own name, the string given to Add. Renaming a
    // control therefore also changes which row is looked up, even though the member pointer still
    // compiles.
    SetupPintora(*csuDesignLCHWT, PlantLimitPart::Plant, "#0.0");
    SetupPintora(*csuMaxLCHWT, PlantLimitPart::Plant, "#0.0");
    SetupPintora(*csHXApp, PlantLimitPart::Plant, "#0.0");
    // No item is passed here, so the box starts with the first of its rows. The click handler of
    // cboType calls SetCoilDeltaTMax when the plant type changes.
    SetupPintora(*csuCoilDeltaT, PlantLimitPart::Plant, "#0.0");
    SetupPintora(*csuPipeHeatFactor, PlantLimitPart::Plant, "#0.0");
    SetupPintora(*csuFluidDensity, PlantLimitPart::Plant, "##0.0");
    // Two decimals where the other entries have one: a specific heat of 0.874 shows as 0.87, which
    // one decimal would round to 0.9.
    SetupPintora(*csuFluidSpecHeat, PlantLimitPart::Plant, "#0.00");
    SetupPintora(*csuPrimCtlHead, PlantLimitPart::Plant, "##0.0");
    SetupPintora(*csuPrimMinFlow, PlantLimitPart::Plant, "##0.0");
    SetupPintora(*csuUnitMinFlow, PlantLimitPart::Plant, "##0.0");
    SetupPintora(*csuSecondaryCtlHead, PlantLimitPart::Plant, "##0.0");
    SetupPintora(*csuSecondaryMinFlow, PlantLimitPart::Plant, "##0.0");
}

// Call once the controls exist, since the handlers are connected through the member pointers. The
// handlers hold this form's address, so the form must outlive its controls' events.
void frmPlant::WireEvents() {
    WireGeneralEvents();
    WireSystemEvents();
    WireConfigurationEvents();
    WireScheduleEvents();
    WireLoopGrid(*gridPrimaryLoop, primary_, primaryCounts_, true);
    WireLoopGrid(*gridSecondaryLoop, secondary_, secondaryCounts_, false);
    cboDistType->OnClick.Connect([this] { DistTypeClick(); });
    cboFluidName->OnClick.Connect([this] { FluidNameClick(); });
    // The maximum is read from row 0, column 2 of the loop's rows each time the box takes the
    // focus, so edits made in the grid since the last visit count. With no rows the maximum is 0.
    // The handler shows the status text itself, and the general loop in WireConfigurationEvents
    // therefore leaves this box out.
    csuPrimCtlHead->OnGotFocus.Connect([this] {
        Try([this] { csuPrimCtlHead->Max(primary_.empty() ? 0 : Cell(primary_, 0, 2)); });
        ShowStatus(*csuPrimCtlHead);
    });
    csuSecondaryCtlHead->OnGotFocus.Connect([this] {
        Try([this] { csuSecondaryCtlHead->Max(Cell(secondary_, 0, 2)); });
        ShowStatus(*csuSecondaryCtlHead);
    });
}

// The tabs, the type and name, and the buttons.
void frmPlant::WireGeneralEvents() {
    SSTab1->OnTabClick.Connect([this](int previous) { TabClick(previous); });
    SSTab1->OnGotFocus.Connect([this] { Try([this] { s_.input.SetStatusText("Ready"); }); });
    cboType->OnClick.Connect([this] {
        // Until ready_ is set, a click on the type changes neither the tabs nor the coil delta-T
        // limit.
        if (!ready_) return;
        SetTabs();
        Try([this] { SetCoilDeltaTMax(SelectedType()); });
    });
    cboType->OnLostFocus.Connect([this] {
        if (IsTabPressed(*this)) Try([this] { MoveFocus(cmdOK); });
    });
    // Each change goes straight into the plant object rather than waiting for OK. The name is
    // passed as typed, while the window title shows it trimmed: " CHW 1 " gives "Plant Properties
    // - [CHW 1]".
    txtName->OnChange.Connect([this] {
        Try([this] {
            plant_->General().SetName(txtName->Text());
            Caption("Plant Properties - [" + Trim(txtName->Text()) + "]");
        });
    });
    // Selects the text so that typing replaces it. The length comes from the trimmed text: "Plant
    // 1" followed by two blanks selects 7 of its 9 characters.
    txtName->OnGotFocus.Connect([this] {
        ShowStatus(*txtName);
        Try([this] {
            txtName->SetSelStart(0);
            txtName->SetSelLength(static_cast<int>(Trim(txtName->Text()).size()));
        });
    });
    txtName->OnLostFocus.Connect([this] {
        Try([this] {
            // An empty name turns the box red when the user leaves it. Once there is text, the
            // colour goes back to white only if it was red, so another background colour is left
            // alone.
            if (txtName->Text().empty())
                txtName->SetBackColor(vbRed);
            else if (txtName->BackColor() == vbRed)
                txtName->SetBackColor(vbWhite);
            if (IsShiftTabPressed(*this)) MoveFocus(cmdHelp);
        });
    });
    // The casts give the list a single element type, which the loop needs because the pointers
    // have different classes. Each handler captures its own copy of c; capturing it by reference
    // would leave the handlers with a variable that is gone after the loop.
    for (Control* c : {static_cast<Control*>(cboType), static_cast<Control*>(cmdOK),
                       static_cast<Control*>(cmdCancel), static_cast<Control*>(cmdHelp)})
        c->OnGotFocus.Connect([this, c] { ShowStatus(*c); });
    // OK and Help close the ring of Tab stops around the open page: Shift+Tab from OK goes back to
    // the page's last field, and Tab from Help goes to the first field of the tab shown. The
    // fields' own handlers supply the other two links.
    cmdOK->OnLostFocus.Connect([this] {
        if (IsShiftTabPressed(*this)) FocusLastField();
    });
    cmdHelp->OnLostFocus.Connect([this] {
        if (IsTabPressed(*this)) FocusFirstField(SSTab1->Tab());
    });
    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { Try([this] { qzt::ShowHelp(s_, 70000); }); });
}

// The systems tab: the lists of systems not served and served, and their multipliers.
void frmPlant::WireSystemEvents() {
    cmdAdd->OnClick.Connect([this] { AddSystems(); });
    cmdRemove->OnClick.Connect([this] { RemoveSystems(); });
    // Add is enabled when at least one row is selected and fewer than 250 systems are served: with
    // 249 it is enabled, with 250 it keeps the state it had. With nothing selected it is disabled,
    // whatever the count.
    List1->OnClick.Connect([this] {
        Try([this] {
            bool any = false;
            for (int i = 0; i < List1->ListCount(); ++i) any = any || List1->Selected(i);
            if (!any)
                cmdAdd->SetEnabled(false);
            else if (SystemList->ListCount() < 250)
                cmdAdd->SetEnabled(true);
        });
    });
    List1->OnDblClick.Connect([this] {
        if (cmdAdd->Enabled()) AddSystems();
    });
    SystemList->OnDblClick.Connect([this] {
        if (cmdRemove->Enabled()) RemoveSystems();
    });
    SystemList->OnClick.Connect(
        [this] { Try([this] { cmdRemove->SetEnabled(SystemList->SelCount() != 0); }); });
    // Copies multipliers from the list into the plant. Rows count from 1, and row r of the list
    // must be system r of the plant. A row of -1 means the whole list: with three systems it
    // writes 1, 2 and 3, while row 2 writes just the second. A changed value of 0 is ignored.
    SystemList->OnMultiplierChange.Connect([this](long row, int changed) {
        if (changed == 0) return;
        Try([&] {
            if (SystemList->ListBackColor() == vbRed) SystemList->SetListBackColor(vbWhite);
            items::PlantSystems& ps = plant_->Systems();
            const int n = SystemList->ListCount();
            for (int r = 1; r <= n; ++r)
                if (row == -1 || row == r)
                    ps.SetMultiplier(static_cast<std::int16_t>(SystemList->Multiplier(r)), r);
        });
    });
    for (Control* c : {static_cast<Control*>(List1), static_cast<Control*>(SystemList),
                       static_cast<Control*>(cmdAdd), static_cast<Control*>(cmdRemove)})
        c->OnGotFocus.Connect([this, c] { ShowStatus(*c); });
    List1->OnLostFocus.Connect([this] {
        if (IsShiftTabPressed(*this)) Try([this] { MoveFocus(cmdHelp); });
    });
    SystemList->OnLostFocus.Connect([this] {
        if (IsTabPressed(*this)) Try([this] { MoveFocus(cmdOK); });
    });
}

// The configuration tab: the chillers, control, towers, free cooling and boiler, and where
// Tab and Shift+Tab go from its last and first boxes.
void frmPlant::WireConfigurationEvents() {
    // The count wraps round instead of stopping: down from 1 gives 12, and up from 12 gives 1. The
    // comparisons also bring a count outside the range back into it, so 0 goes down to 12. Focus
    // then moves to the box, so that its lost-focus handler runs when the user goes on.
    UpDown1->OnDownClick.Connect([this] {
        const int v = NumChillers();
        txtNumChillers->Text(std::to_string(v <= 1 ? 12 : v - 1));
        Try([this] { MoveFocus(txtNumChillers); });
    });
    UpDown1->OnUpClick.Connect([this] {
        const int v = NumChillers();
        txtNumChillers->Text(std::to_string(v >= 12 ? 1 : v + 1));
        Try([this] { MoveFocus(txtNumChillers); });
    });
    txtNumChillers->OnGotFocus.Connect([this] {
        ShowStatus(*txtNumChillers);
        numBoxCount_ = NumChillers();
    });
    txtNumChillers->OnChange.Connect([this] { NumChillersChange(); });
    txtNumChillers->OnLostFocus.Connect([this] { NumChillersLostFocus(); });
    cboPlantControl->OnClick.Connect([this] { PlantControlClick(); });
    // The design temperature is the lower limit of the maximum temperature: with a design value of
    // 44, the other box's minimum becomes 44. Its upper limit is not touched here.
    csuDesignLCHWT->ValueChange.Connect([this] { csuMaxLCHWT->Min(csuDesignLCHWT->Value()); });
    (*optTowerConfig)[0].OnClick.Connect([this] { TowerConfigClick(0); });
    (*optTowerConfig)[1].OnClick.Connect([this] { TowerConfigClick(1); });
    chkFreeCooling->OnClick.Connect([this] { FreeCoolingClick(); });
    (*optFreeCooling)[0].OnClick.Connect([this] { FreeCoolingOptionClick(); });
    (*optFreeCooling)[1].OnClick.Connect([this] { FreeCoolingOptionClick(); });
    cboBoiler->OnClick.Connect([this] { BoilerClick(); });
    cmdEditBoiler->OnClick.Connect([this] { EditBoilerClick(); });
    // Goes through the controls of the whole form, not just this page, so it must run after every
    // page is declared. The skipped controls show their status text in handlers of their own;
    // cboType and the two control heads would otherwise match the type test below and do it twice.
    for (Control* c : Controls()) {
        if (c == cmdEditBoiler || c == txtNumChillers || c == txtName || c == cboType ||
            c == csuPrimCtlHead || c == csuSecondaryCtlHead)
            continue;
        if (dynamic_cast<csPintora*>(c) || dynamic_cast<ComboBox*>(c) ||
            dynamic_cast<CheckBox*>(c) || dynamic_cast<OptionButton*>(c) || c == gridSched ||
            c == cmdMakeEquipSame)
            c->OnGotFocus.Connect([this, c] { ShowStatus(*c); });
    }
    // Sends Tab from a control to OK when that control is the last stop of its page. The condition
    // is asked as the focus leaves, not when the events are wired, so it follows the current
    // choices. When it is false, the normal Tab order applies.
    auto toOk = [this](Control& c, std::function<bool()> when) {
        c.OnLostFocus.Connect([this, when] {
            if (IsTabPressed(*this) && when()) Try([this] { MoveFocus(cmdOK); });
        });
    };
    // Both buttons of a group ask about option 0, since either may hold the focus. With one tower
    // for each chiller, Tab leaves the page here. With the strainer cycle it leaves too, while the
    // plate-frame exchanger lets Tab go on to the approach box.
    for (int i = 0; i < 2; ++i) {
        toOk((*optTowerConfig)[i], [this] { return (*optTowerConfig)[0].Value(); });
        toOk((*optFreeCooling)[i], [this] { return (*optFreeCooling)[0].Value(); });
    }
    toOk(*chkFreeCooling, [this] { return chkFreeCooling->Value() == 0; });
    toOk(*csHXApp, [] { return true; });
    toOk(*cboBoiler, [] { return true; });
    // The end of the primary loop depends on the check box: Tab from it goes to OK for primary
    // variable speed, and when it is hidden csuUnitMinFlow takes that part.
    toOk(*chkPermitMaxCap,
         [this] { return SelectedDistType() == DistributionType::PrimaryVariableSpeed; });
    toOk(*cboSharedBoiler, [] { return true; });
    toOk(*csuUnitMinFlow, [this] { return !chkPermitMaxCap->Visible(); });
    // With a secondary loop the last stop depends on the pumps: the minimum flow box for variable
    // speed, the pump grid for constant speed.
    toOk(*csuSecondaryMinFlow,
         [this] { return SelectedDistType() == DistributionType::SecondaryVariableSpeed; });
    toOk(*gridSecondaryLoop,
         [this] { return SelectedDistType() == DistributionType::SecondaryConstantSpeed; });
    toOk(*csuPipeHeatFactor, [this] { return DeliversSteam(ObjectType()); });
    // The mirror of toOk: Shift+Tab from the first stop of a page goes to Help.
    auto toHelp = [this](Control& c, std::function<bool()> when) {
        c.OnLostFocus.Connect([this, when] {
            if (IsShiftTabPressed(*this) && when()) Try([this] { MoveFocus(cmdHelp); });
        });
    };
    toHelp(*cboBoiler, [] { return true; });
    toHelp(*gridSched, [] { return true; });
    toHelp(*cboDistType, [] { return true; });
    // For a plant that delivers steam this box is wired both ways, Tab to OK and Shift+Tab to
    // Help, so it acts as the first and the last stop of the distribution page.
    toHelp(*csuPipeHeatFactor, [this] { return DeliversSteam(ObjectType()); });
}

}  // namespace m44::editors
