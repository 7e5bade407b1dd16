// The plant editor's "Configuration" and "Schedule of Eqpt." pages: number of chillers,
// plant control, temperatures, tower arrangement and free cooling, the plant's boiler; the
// equipment lists, the schedule grid with its totals, shared tower and steam source.
#include <cmath>

#include "app/core/AppState.h"
#include "app/core/ProjectView.h"
#include "app/editors/common/TabKeys.h"
#include "app/editors/common/Try.h"
#include "app/editors/plant/PlantDetail.h"
#include "app/editors/plant/frmPlant.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;
using m44::IsAirCooledChiller;
using m44::IsSteamAbsorptionChiller;
using plant_detail::Cell;

namespace {
// Keeps two pages of the plant editor in step with the plant's data and with lists of chillers,
// towers and boilers read from the index database. The schedule lives in sched_, text cells with
// one row per unit: columns 1 and 5 hold equipment indexes, columns 2 to 4 and 6 figures copied
// from the lists. The lists must be loaded before rows are filled from the plant. Leaving the
// configuration page renames and resizes the schedule when count or control changed, then applies
// the tower arrangement. Grid edits end in SchedAfterColEdit, which updates the row and the
// totals.
float Single(db::Recordset& rs, const char* field) {
    const db::Value v = rs.Get(field);
    // A null column counts as 0, so an incomplete record still gives a usable list entry and adds
    // nothing to the totals.
    return v.IsNull() ? 0.0f : static_cast<float>(v.AsDouble());
}

// The two fixed entries of an equipment choice list: the first (item data 0) and the entry
// that creates a new item (-1).
void ResetChoices(ComboBox& c, const char* first, const char* createNew) {
    // Other methods rely on these positions: ShowBoilerData takes position 0 as no boiler, and
    // EditBoilerClick takes positions below 2 as having no item to open. Items read from the
    // database therefore start at position 2.
    c.Clear();
    c.AddItem(first);
    c.SetItemData(0, 0);
    c.AddItem(createNew);
    c.SetItemData(1, -1);
}

}  // namespace

// ---------------------------------------------------------------- configuration

int frmPlant::NumChillers() const {
    // Parsed from the box on each call, so the result is what is typed now, perhaps not yet stored
    // in the plant. Fractions round to the nearest whole, 2.6 to 3. No upper limit is applied
    // here; the naming loops stop at 12 themselves.
    return static_cast<int>(std::lround(ParseNumber(txtNumChillers->Text())));
}

// The code comes from the item data because the position alone is ambiguous: position 0 is code 4
// in the one-unit list but code 1 in the longer one. With nothing selected, code 0 is converted.
PlantUnitControl frmPlant::SelectedPlantControl() const {
    const int i = cboPlantControl->ListIndex();
    return KindFromStored<PlantUnitControl>(i < 0 ? 0 : cboPlantControl->ItemData(i));
}

// Rebuilding discards the current selection, and both forms of the list end on Equal Unloading,
// code 4. A single unit has nothing to be sequenced with, so it gets that entry alone.
void frmPlant::FillPlantControlList(int n) {
    cboPlantControl->Clear();
    if (n == 1) {
        cboPlantControl->AddItem("Equal Unloading");
        cboPlantControl->SetItemData(0, 4);
        cboPlantControl->ListIndex(0);
        return;
    }
    const std::pair<const char*, long> entries[] = {
        {"Sequenced", 1},
        {"Sequenced with Part Load Chiller: High + Low Loads", 3},
        {"Equal Unloading", 4}};
    for (const auto& [text, code] : entries) {
        cboPlantControl->AddItem(text);
        cboPlantControl->SetItemData(cboPlantControl->NewIndex(), code);
    }
    // Position 2 is Equal Unloading, so this index has to follow any change to the order of the
    // entries above.
    cboPlantControl->ListIndex(2);
}

// Rewrites the names of units 1 to n, at most 12, and then gives the last unit its special name if
// a part-load chiller is selected. Three chillers with that control become CH-1, CH-2 and
// Part-Load. The last unit is found through the plant's own UnitCount, so the count must be stored
// before this runs.
void frmPlant::PlantControlClick() {
    Guarded("cboPlantControl_Click", [this] {
        items::PlantData& d = plant_->Data();
        // The units are named as the type's defaults name them: chillers for every plant
        // of chilled water, boilers for the others.
        const std::string prefix = DeliversChilledWater(ObjectType()) ? "CH-" : "B-";
        const int n = NumChillers();
        for (int i = 1; i <= n && i <= 12; ++i) d.SetUnitName(prefix + std::to_string(i), i);
        // The default names are already written at this point, so they apply even when no control
        // is selected. Writing them first also removes an old Part-Load name after the control is
        // changed.
        if (cboPlantControl->ListIndex() < 0) return;
        if (SelectedPlantControl() == PlantUnitControl::PartLoadChiller && d.UnitCount() >= 1)
            d.SetUnitName("Part-Load", d.UnitCount());
    });
}

// The control list is rebuilt only when the count becomes 1 or leaves 1; going from 2 to 3 keeps
// the user's selection. A box that passes through 1 on the way to 12 gets the short list and then
// the full one, and ends on Equal Unloading whatever was selected before.
void frmPlant::NumChillersChange() {
    Guarded("txtNumChillers_Change", [this] {
        const int n = NumChillers();
        plant_->Data().SetUnitCount(static_cast<std::int16_t>(n));
        if (n == 1) FillPlantControlList(1);
        if (numBoxCount_ == 1) FillPlantControlList(n);
        // Holds the count seen by the previous change, which is how the next one knows that the
        // short list is still in place.
        numBoxCount_ = n;
    });
}

void frmPlant::NumChillersLostFocus() {
    Guarded("txtNumChillers_LostFocus", [this] {
        items::PlantData& d = plant_->Data();
        // Blanks the names of units that fall away. With 5 units configured and 3 in the box it
        // clears units 3, 4 and 5. Units are numbered from 1, so the inner test skips i = 0 when
        // the count is 0.
        for (int i = NumChillers(); i <= configuredUnits_ && i <= 12; ++i)
            if (i >= 1) d.SetUnitName("", i);
        // Has to come after the clearing loop, which also blanked the last remaining unit (unit 3
        // in the case of 5 reduced to 3); this call names it again.
        PlantControlClick();
        if (IsShiftTabPressed(*this)) MoveFocus(cmdHelp);
    });
}

void frmPlant::TowerConfigClick(int option) {
    Try([&] {
        if (option == 0) {
            // Option 0 takes free cooling away. The box is cleared first and the handler run
            // directly, so the approach and its option buttons are reset before the check box
            // itself is disabled.
            chkFreeCooling->Value(0);
            FreeCoolingClick();
            chkFreeCooling->SetEnabled(false);
        } else {
            chkFreeCooling->SetEnabled(true);
        }
    });
}

void frmPlant::FreeCoolingClick() {
    Try([this] {
        const bool on = chkFreeCooling->Value() == 1;
        (*optFreeCooling)[0].SetEnabled(on);
        (*optFreeCooling)[1].SetEnabled(on);
        lblHeatExchApproach->SetEnabled(on);
        // When free cooling is on, the selected option decides whether the approach can be edited,
        // so the decision is left to FreeCoolingOptionClick.
        if (on) {
            FreeCoolingOptionClick();
        } else {
            // Switching free cooling off puts the approach back to 3.0; a value typed earlier is
            // not kept for the next time it is switched on.
            csHXApp->Value(3.0);
            csHXApp->SetEnabled(false);
            csHXApp->SetBackColor(vbButtonFace);
        }
    });
}

void frmPlant::FreeCoolingOptionClick() {
    Try([this] {
        // The first option locks and greys the approach but leaves its number as it was. The other
        // opens the box and sets it to 3.0, so running this again with that option selected
        // replaces a number the user has typed.
        if ((*optFreeCooling)[0].Value()) {
            csHXApp->SetEnabled(false);
            csHXApp->SetBackColor(vbButtonFace);
            csHXApp->Locked(true);
        } else {
            csHXApp->SetEnabled(true);
            csHXApp->Locked(false);
            csHXApp->SetBackColor(vbWhite);
            csHXApp->Value(3.0);
        }
    });
}

void frmPlant::ShowBoilerData() {
    const int i = cboBoiler->ListIndex();
    // The item data is an equipment index, not a position, hence the lookup in boilers_. In that
    // list a is the boiler output and b the hot water flow, as LoadBoilers fills them.
    if (i > 0) {
        const auto& e = boilers_[GetBoilerListPos(cboBoiler->ItemData(i))];
        csuFullLoadCap->Value(e.a);
        csuHotWaterFlowRate->Value(e.b);
    } else {
        csuFullLoadCap->Value(0);
        csuHotWaterFlowRate->Value(0);
    }
}

void frmPlant::InitConfigurationTab(PlantType plantType) {
    if (plantType == PlantType::ChillerPlant) return;
    Guarded("InitConfigurationTab", [this] {
        // After a change of plant type the boiler selection goes back to the first entry. This
        // precedes ShowBoilerData, which reads the selection and then shows zeros. An empty list
        // has no entry 0 to select, hence the count test.
        if (typeChanged_ && cboBoiler->ListCount() > 0) cboBoiler->ListIndex(0);
        ShowEstMaxLoad(*csuEstMaxLoad);
        ShowBoilerData();
    });
}

// The estimated maximum load is what the plant design found. A plant never designed, or
// changed since, has no estimate: its box stays empty rather than showing the stored 0.0 (or a
// load of inputs since changed) as though the plant had been sized for it.
void frmPlant::ShowEstMaxLoad(csPintora& box) {
    const bool current = plant_->General().IsSized() && !plant_->LoadsChanged();
    // Disabled in both cases, because the figure is a result of the design and not something to
    // type.
    box.SetEnabled(false);
    box.Locked(!current);
    if (current) {
        box.SetBackColor(vbButtonFace);
        box.Value(plant_->Loads().MaxLoad());
    }
    box.Blanked(!current);
}

// Shared handling for the equipment combo boxes. Entry -1 opens the child editor on a new item and
// records in openedFor which box asked; any other entry goes to the callback. The callback is not
// run for -1, so the caller's remembered index still holds the earlier choice. With nothing
// selected, nothing changes.
void frmPlant::EquipmentChoice(ComboBox& list, bool& openedFor, bool opening, const char* prefix,
                               const std::function<void(long)>& chosen) {
    const int i = list.ListIndex();
    if (i < 0) return;
    const long code = list.ItemData(i);
    if (code == -1) {
        openedFor = opening;
        OpenChild(prefix, 0);
        return;
    }
    chosen(code);
}

void frmPlant::BoilerClick() {
    Try([this] {
        if (cboBoiler->BackColor() == vbRed) cboBoiler->SetBackColor(vbWhite);
        // The false recorded here marks a new boiler as requested from this box; SharedBoilerClick
        // passes true to the same flag for the steam source. Both boxes keep their accepted index
        // in currentBoiler_.
        EquipmentChoice(*cboBoiler, steamSourceEdit_, false, "Boil", [this](long code) {
            ShowBoilerData();
            currentBoiler_ = code;
        });
    });
}

void frmPlant::EditBoilerClick() {
    Try([this] {
        steamSourceEdit_ = false;
        const int i = cboBoiler->ListIndex();
        // Positions -1, 0 and 1 mean no selection, no boiler and the create entry, so each opens
        // the editor with 0, as for a new item. From position 2 on, the item data names the boiler
        // to edit.
        OpenChild("Boil", i < 2 ? 0 : cboBoiler->ItemData(i));
    });
}

void frmPlant::ShowConfigurationPage() {
    const PlantType type = ObjectType();
    // The frames are placed at 195 from the left, so taking off 390, twice 195, leaves equal
    // margins on both sides.
    const int width = SSTab1->Width() - 390;
    if (type == PlantType::ChillerPlant) {
        (*fraConfig)[0].Move(195, 435, width);
        (*fraConfig)[0].SetVisible(true);
        (*fraConfig)[1].SetVisible(false);
        (*lblPrimaryLoop)[2].Caption("Minimum Chiller Flow");
        csuDesignLCHWT->SetVisible(true);
        csuMaxLCHWT->SetVisible(true);
    } else if (IsBoilerPlant(type)) {
        (*fraConfig)[1].Move(195, 435, width);
        (*fraConfig)[1].SetVisible(true);
        (*fraConfig)[0].SetVisible(false);
        (*lblPrimaryLoop)[2].Caption("Minimum Boiler Flow");
        // The hot water flow applies to hot water boilers only; for other boiler plants the box
        // and its label are hidden.
        csuHotWaterFlowRate->SetVisible(type == PlantType::HotWaterBoiler);
        lblHotWaterFlowRate->SetVisible(type == PlantType::HotWaterBoiler);
        if (type == PlantType::HotWaterBoiler) {
            csuFullLoadCap->SetBackColor(vbButtonFace);
            csuHotWaterFlowRate->SetBackColor(vbButtonFace);
        }
    }
    // Kept apart from the branches above so that a plant type matching neither of them also has
    // the chilled water temperatures hidden.
    if (type != PlantType::ChillerPlant) {
        csuDesignLCHWT->SetVisible(false);
        csuMaxLCHWT->SetVisible(false);
    }
    InitConfigurationTab(type);
}

// Carries the configuration over to the schedule. The unit count is stored first because
// PlantControlClick uses it to find the last unit. The rebuild is skipped when neither count nor
// control differs from the configured pair, which leaves the schedule rows as they are.
void frmPlant::LeaveConfigurationPage() {
    cboSharedTwr->SetEnabled((*optTowerConfig)[1].Value());
    items::PlantData& d = plant_->Data();
    d.SetUnitCount(static_cast<std::int16_t>(NumChillers()));
    if (configuredUnits_ != d.UnitCount() || configuredControl_ != SelectedPlantControl()) {
        // The names must be settled before InitSchedGrid, which copies them into column 0.
        PlantControlClick();
        InitSchedGrid(false);
        // Updated only after InitSchedGrid, which compares the old value with the new count to
        // find added rows. Going from 2 to 4 units, it zeroes rows 2 and 3; set earlier, this
        // would make the rows look old and leave their cells empty.
        configuredUnits_ = d.UnitCount();
        configuredControl_ = SelectedPlantControl();
        ConfigureDistributionTab(false, true, true);
    }
    // Outside the condition, since the tower arrangement can change while count and control stay
    // the same.
    TowerConfig2gridSched();
}

// ---------------------------------------------------------------- equipment lists

void frmPlant::ReadEquipmentList(
    std::vector<PlantEquipmentEntry>& list, const char* createNew, int indexTable,
    const char* procedure, const std::function<void(db::Recordset&, PlantEquipmentEntry&)>& row) {
    // Each list starts with the same two fixed entries as the combo boxes. Rows are appended by
    // the callback, not here, so a callback that omits its push_back would leave the list at these
    // two. If reading fails, the error is reported and the list keeps what it has so far.
    list = {{0, "<none>"}, {-1, createNew}};
    try {
        auto d = db::OpenDatabase(s_.paths.g_szIndexDb);
        auto rs = d->OpenRecordset(
            "SELECT * FROM " + qzt::GetIndexTableName(s_, indexTable) + " ORDER BY szName ASC",
            db::dbOpenSnapshot);
        while (!rs->Eof()) {
            PlantEquipmentEntry e;
            e.index = static_cast<std::int16_t>(rs->Get("nIndex").AsLong());
            e.name = rs->Get("szName").AsText();
            row(*rs, e);
            rs->MoveNext();
        }
        rs->Close();
        d->Close();
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        qzt::ShowErrorReport(s_.host, err, "", "", "", std::string("frmPlant.") + procedure);
    }
}

void frmPlant::LoadChillers() {
    ReadEquipmentList(chillers_, "<create new chiller>", 14, "LoadChillers",
                      [this](db::Recordset& rs, PlantEquipmentEntry& e) {
                          const db::Value t = rs.Get("nChillerType");
                          // A null type is converted as code 0. The type matters later: it decides
                          // whether a row may hold a tower and whether the plant needs a steam
                          // source.
                          e.type = KindFromStored<ChillerType>(t.IsNull() ? 0 : t.AsLong());
                          e.a = Single(rs, "fFLCapacity");
                          e.b = Single(rs, "fCoolerGPM");
                          e.c = Single(rs, "fCondGPM");
                          chillers_.push_back(e);
                      });
    // The grid's drop-down takes its names from chillers_, so it has to be refreshed after each
    // reload.
    SetScheduleChoices();
}

void frmPlant::LoadCoolingTowers() {
    // Stays in force until the method returns, so that selecting entries while the box is being
    // filled is not handled as a choice by the user.
    app::EventsSuppressed quiet(s_.input, true);
    const long shared = plant_->Data().SharedTowerIndex();
    ResetChoices(*cboSharedTwr, "<none>", "<create new clg tower>");
    if (shared == 0) cboSharedTwr->ListIndex(0);
    ReadEquipmentList(towers_, "<create new clg tower>", 15, "LoadCoolingTowers",
                      [&](db::Recordset& rs, PlantEquipmentEntry& e) {
                          e.a = Single(rs, "fCondPumpFlow");
                          towers_.push_back(e);
                          cboSharedTwr->AddItem(e.name);
                          cboSharedTwr->SetItemData(cboSharedTwr->NewIndex(), e.index);
                          // The stored tower is selected as its row is added. If the stored index
                          // is neither 0 nor in the table, nothing is selected here, and
                          // ShowSharedTowerFlow then shows 0.
                          if (e.index == shared) cboSharedTwr->ListIndex(cboSharedTwr->NewIndex());
                      });
    SetScheduleChoices();
}

void frmPlant::LoadBoilers() {
    app::EventsSuppressed quiet(s_.input, true);
    const long steam = plant_->Data().SteamSourceIndex();
    ResetChoices(*cboSharedBoiler, "Remote Steam", "<create new boiler>");
    if (steam == 0) cboSharedBoiler->ListIndex(0);
    ResetChoices(*cboBoiler, "<none>", "<create new boiler>");
    ReadEquipmentList(boilers_, "<create new boiler>", 16, "LoadBoilers",
                      [&](db::Recordset& rs, PlantEquipmentEntry& e) {
                          e.a = Single(rs, "fBoilerOutput");
                          e.b = Single(rs, "fHotWaterGPM");
                          boilers_.push_back(e);
                          // One pass over the table fills both boxes, so they offer the same
                          // boilers in the same order. Only the steam source is selected from the
                          // plant's data here; cboBoiler is left without a selection.
                          for (ComboBox* c : {cboSharedBoiler, cboBoiler}) {
                              c->AddItem(e.name);
                              c->SetItemData(c->NewIndex(), e.index);
                          }
                          if (e.index == steam)
                              cboSharedBoiler->ListIndex(cboSharedBoiler->NewIndex());
                      });
}

// ---------------------------------------------------------------- schedule grid

bool frmPlant::SharedTower() const { return (*optTowerConfig)[1].Value(); }

// The grid reports a negative row when it has no current one. The last valid row, noted by the
// OnRowColChange handler, then stands in.
long frmPlant::SchedRow() const {
    const long r = gridSched->AbsoluteRow();
    return r < 0 ? lastSchedRow_ : r;
}

// Turns the text of a grid cell into an equipment index. Names are compared first, ignoring case
// and outer blanks, and the first match wins, so the create entry gives -1. Text that matches no
// name but is a number is taken as the index itself, "7" giving 7 without a check that it exists.
// Anything else gives 0, the same as no equipment.
long frmPlant::ChoiceIndex(const std::vector<PlantEquipmentEntry>& list,
                           const std::string& text) const {
    const std::string key = UCase(Trim(text));
    for (const auto& e : list)
        if (UCase(Trim(e.name)) == key) return e.index;
    if (TryParseNumber(text)) return static_cast<long>(ParseNumber(text));
    return 0;
}

void frmPlant::LayoutScheduleGrid() {
    const std::string lf = "\n\r";
    // Units 24 for capacity and 14 for flow must be the ones the read handler converts with, or
    // the headings would disagree with the numbers beneath them.
    const std::string cap = "(" + s_.input.UnitCnv().UnitCaption(24) + ")";
    const std::string flow = "(" + s_.input.UnitCnv().UnitCaption(14) + ")";
    gridSched->ClearColumns();
    auto add = [&](const std::string& caption, int width, bool locked, int align) {
        GridColumn& c = gridSched->AddColumn(caption, width);
        c.Locked = locked;
        c.Alignment = align;
        c.FetchStyle = true;
    };
    // The order of these calls fixes the column numbers used throughout: sched_, the totals, the
    // drop-downs and the event handlers address columns 0 to 6 directly. The locked columns hold
    // values that follow from the unit or the chosen equipment.
    add("Sequence", 825, true, 0);
    add("Chiller Name", 2890, false, 0);
    add("Full Load" + lf + "Capacity" + lf + cap, 880, true, 2);
    add("Cooler" + lf + "Flow Rate" + lf + flow, 880, true, 2);
    add("Condenser" + lf + "Flow Rate" + lf + flow, 880, true, 2);
    add("Cooling Tower Name", 2890, false, 0);
    add("Tower" + lf + "Flow Rate" + lf + flow, 880, true, 2);
    // Room for three lines, the most a caption uses: two of text and one for the unit.
    gridSched->HeaderHeight(3 * 225);
    gridSched->ColumnsChanged();
    for (bool& m : missing_) m = false;
}

// Resizes the schedule to the count in the box. With reset, every row is reloaded from the plant's
// data; without it, existing rows keep their equipment and only their names are refreshed.
void frmPlant::InitSchedGrid(bool reset) {
    Guarded("InitSchedGrid", [&] {
        const items::PlantData& d = plant_->Data();
        const int n = NumChillers();
        bool moved = false;
        // Moves off a row that is about to disappear. With row 4 current and 5 units reduced to 3,
        // the grid goes to row 0 before shrinking and to row 2, the new last one, after the
        // rebind.
        if (gridSched->AbsoluteRow() > n - 1 && n < schedCounts_.g_nGridRows) {
            Try([this] { gridSched->SetRow(0); });
            moved = true;
        }
        schedCounts_ = {n, 7};
        gridSched->ApproxCount(n);
        if (n > 0) {
            // Resizing keeps the cells of remaining rows; added rows start with seven empty cells.
            // With a count of 0 the old rows stay in sched_, but the totals ignore them because
            // they are also bounded by schedCounts_.
            sched_.resize(n, std::vector<std::optional<std::string>>(7));
            for (int r = 0; r < n; ++r) sched_[r][0] = d.UnitName(r + 1);
            if (reset) {
                for (int r = 0; r < n; ++r) {
                    const auto& c = chillers_[GetChillerListPos(d.EquipmentIndex(r + 1))];
                    // Cells hold the index and unconverted figures as text. Names and display
                    // units are produced only when the grid reads a cell.
                    sched_[r][1] = CStr(d.EquipmentIndex(r + 1));
                    sched_[r][2] = CStr(c.a);
                    sched_[r][3] = CStr(c.b);
                    sched_[r][4] = CStr(c.c);
                    // An air-cooled chiller holds no tower, whatever a file says.
                    const long tower = IsAirCooledChiller(c.type) ? 0 : d.TowerIndex(r + 1);
                    sched_[r][5] = CStr(tower);
                    sched_[r][6] = CStr(towers_[GetTowerListPos(tower)].a);
                }
            }
            if (ready_ && configuredUnits_ < n) {
                // Rows beyond the configured count are new and start without equipment. A negative
                // configured count means no row is old, so zeroing starts at row 0.
                for (int r = configuredUnits_ < 0 ? 0 : configuredUnits_; r < n; ++r) {
                    sched_[r][0] = d.UnitName(r + 1);
                    for (int c = 1; c <= 6; ++c) sched_[r][c] = "0";
                }
            }
            if (ready_ && configuredUnits_ == n &&
                UCase(Trim(sched_[n - 1][0].value_or(""))) != UCase(Trim(d.UnitName(n))))
                sched_[n - 1][0] = d.UnitName(n);
        }
        RefreshTotals();
        gridSched->ReBind();
        if (moved) Try([&] { gridSched->SetRow(n - 1); });
    });
}

void frmPlant::SetScheduleChoices() {
    // The equipment lists can be loaded before the grid is laid out; without this test, columns 1
    // and 5 would be addressed before they exist.
    if (gridSched->ColumnCount() < 7) return;
    auto names = [](const std::vector<PlantEquipmentEntry>& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e.name);
        return out;
    };
    gridSched->Column(1).ValueItems = names(chillers_);
    // With one tower shared by all chillers the column names it and offers nothing.
    gridSched->Column(5).ValueItems =
        towerColumnShared_ ? std::vector<std::string>{} : names(towers_);
    gridSched->ColumnsChanged();
}

// Adds up capacity, cooler, condenser and tower flow from columns 2, 3, 4 and 6. Rows are bounded
// by both the schedule count and the size of sched_, since the two can differ.
void frmPlant::RefreshTotals() {
    Guarded("RefreshTotals", [this] {
        double sum[4] = {};
        const int cols[4] = {2, 3, 4, 6};
        for (int r = 0; r < schedCounts_.g_nGridRows && r < static_cast<int>(sched_.size()); ++r)
            for (int k = 0; k < 4; ++k) sum[k] += Cell(sched_, r, cols[k]);
        csuTotalFLC->Value(sum[0]);
        csuTotalCoolerGPM->Value(sum[1]);
        csuTotalCondGPM->Value(sum[2]);
        // Only with a tower per chiller is the tower total the sum of the rows. With a shared
        // tower the rows hold 0 and the box shows that tower's flow, which this sum would
        // overwrite.
        if ((*optTowerConfig)[0].Value()) csuTotalTwrGPM->Value(sum[3]);
    });
    ShowSteamSource();
}

// One steam absorption chiller in the schedule is enough to show the steam source and its label;
// with none, both are hidden.
void frmPlant::ShowSteamSource() {
    bool steam = false;
    for (int r = 0; r < schedCounts_.g_nGridRows && r < static_cast<int>(sched_.size()); ++r)
        if (IsSteamAbsorptionChiller(
                chillers_[GetChillerListPos(static_cast<long>(Cell(sched_, r, 1)))].type))
            steam = true;
    for (const char* name : {"lblSharedBoiler", "cboSharedBoiler"})
        Try([&] { Find(name)->SetVisible(steam); });
}

// Copies the chiller's figures into the row and refreshes the totals. The row must exist, and its
// column 1 must already hold the new chiller, because ShowSteamSource reads the schedule and not
// the argument.
void frmPlant::ApplyChillerChoice(long row, long chiller) {
    const auto& e = chillers_[GetChillerListPos(chiller)];
    sched_[row][2] = CStr(e.a);
    sched_[row][3] = CStr(e.b);
    sched_[row][4] = CStr(e.c);
    // An air-cooled chiller uses no tower, so one chosen earlier for this row is removed together
    // with its flow.
    if (IsAirCooledChiller(e.type)) {
        sched_[row][5] = "0";
        ApplyTowerChoice(row, 0);
    }
    ShowSteamSource();
    float s2 = 0, s3 = 0, s4 = 0;
    for (std::size_t r = 0; r < sched_.size(); ++r) {
        s2 += Cell(sched_, r, 2);
        s3 += Cell(sched_, r, 3);
        s4 += Cell(sched_, r, 4);
    }
    csuTotalFLC->Value(s2);
    csuTotalCoolerGPM->Value(s3);
    csuTotalCondGPM->Value(s4);
}

// Sets only the flow in column 6 and the total; the caller stores the tower's index in column 5.
void frmPlant::ApplyTowerChoice(long row, long tower) {
    sched_[row][6] = CStr(towers_[GetTowerListPos(tower)].a);
    float s6 = 0;
    for (std::size_t r = 0; r < sched_.size(); ++r) s6 += Cell(sched_, r, 6);
    csuTotalTwrGPM->Value(s6);
}

void frmPlant::ShowSharedTowerFlow() {
    const int i = cboSharedTwr->ListIndex();
    const long code = i < 0 ? 0 : cboSharedTwr->ItemData(i);
    // No selection, the empty entry and the create entry all have codes of 0 or less and show a
    // flow of 0.
    csuTotalTwrGPM->Value(code > 0 ? towers_[GetTowerListPos(code)].a : 0.0f);
}

// Brings the tower column into line with the selected arrangement. Row towers are cleared only
// when the arrangement really changes, so leaving the configuration page again with the same
// option keeps the choices made in the grid.
void frmPlant::TowerConfig2gridSched() {
    Guarded("TowerConfig2gridSched", [this] {
        // Read before either branch overwrites the flag; otherwise a change could not be detected.
        const bool wasShared = towerColumnShared_;
        bool resetRows = false;
        if (!SharedTower()) {
            plant_->Data().SetSharedTowerIndex(0);
            {
                // Limited to this block: the selection is reset by the program, so it should not
                // run the click handling of the shared tower box.
                app::EventsSuppressed quiet(s_.input, true);
                if (cboSharedTwr->ListCount() > 0) cboSharedTwr->ListIndex(0);
            }
            cboSharedTwr->SetEnabled(false);
            cboSharedTwr->SetBackColor(vbButtonFace);
            towerColumnShared_ = false;
            gridSched->Column(5).Locked = false;
            if (wasShared) {
                csuTotalTwrGPM->Value(0);
                resetRows = true;
            }
        } else {
            towerColumnShared_ = true;
            cboSharedTwr->SetEnabled(true);
            cboSharedTwr->SetBackColor(vbWhite);
            gridSched->Column(5).Locked = true;
            ShowSharedTowerFlow();
            if (!wasShared) resetRows = true;
        }
        if (resetRows)
            for (auto& row : sched_) row[5] = row[6] = "0";
        // Must follow the update of towerColumnShared_, which decides whether column 5 offers
        // towers or nothing.
        SetScheduleChoices();
        gridSched->ReBind();
    });
}

// Takes over a finished edit in the chiller or tower column. The text becomes an index, the grid's
// own pending edit is cancelled, and the result is written straight to sched_ along with the
// figures that depend on it.
void frmPlant::SchedAfterColEdit(int column) {
    Guarded("gridSched_AfterColEdit", [&] {
        if (column != 1 && column != 5) return;
        const long row = SchedRow();
        if (row < 0 || row >= static_cast<long>(sched_.size())) return;
        // Fetched before CancelUpdate, which discards the edit and with it the text just entered.
        const std::string text = gridSched->ColumnText(column);
        if (column == 1) {
            const long chiller = ChoiceIndex(chillers_, text);
            if (chiller == -1) {
                // The create entry is never stored: the row keeps its present chiller, which is
                // also remembered here while the child editor is opened for a new one.
                previousChiller_ = static_cast<long>(Cell(sched_, row, 1));
                Try([this] { gridSched->CancelUpdate(); });
                OpenChild("Chil", 0);
                return;
            }
            Try([this] { gridSched->CancelUpdate(); });
            sched_[row][1] = CStr(chiller);
            ApplyChillerChoice(row, chiller);
            bool none = false;
            for (std::size_t r = 0; r < sched_.size(); ++r) none = none || Cell(sched_, r, 1) == 0;
            // The missing-chiller marking is lifted only when every row has a chiller. Until then,
            // rows still at 0 stay red.
            if (!none) missing_[1] = false;
        } else {
            const long tower = ChoiceIndex(towers_, text);
            if (tower == -1) {
                sharedTowerEdit_ = false;
                previousTower_ = static_cast<long>(Cell(sched_, row, 5));
                Try([this] { gridSched->CancelUpdate(); });
                OpenChild("ClgT", 0);
                return;
            }
            Try([this] { gridSched->CancelUpdate(); });
            sched_[row][5] = CStr(tower);
            ApplyTowerChoice(row, tower);
            bool none = false;
            for (std::size_t r = 0; r < sched_.size(); ++r) {
                const auto& c = chillers_[GetChillerListPos(static_cast<long>(Cell(sched_, r, 1)))];
                // Rows with an air-cooled chiller are not counted as lacking a tower, so they do
                // not hold the marking in place.
                if (!IsAirCooledChiller(c.type) && Cell(sched_, r, 5) == 0) none = true;
            }
            if (!none) missing_[5] = false;
        }
        gridSched->RefreshGrid();
    });
}

void frmPlant::SharedTowerClick() {
    Try([this] {
        EquipmentChoice(*cboSharedTwr, sharedTowerEdit_, true, "ClgT", [this](long code) {
            ShowSharedTowerFlow();
            previousTower_ = code;
        });
    });
}

void frmPlant::SharedBoilerClick() {
    Try([this] {
        EquipmentChoice(*cboSharedBoiler, steamSourceEdit_, true, "Boil",
                        [this](long code) { currentBoiler_ = code; });
    });
}

void frmPlant::MakeEquipSame() {
    Guarded("cmdMakeEquipSame_Click", [this] {
        // The row the user chose is copied to every row; with none chosen there is
        // nothing to copy (a click before any row was picked does nothing).
        const long src = gridSched->AbsoluteRow();
        if (src < 0 || src >= static_cast<long>(sched_.size())) return;
        const auto source = sched_[src];
        float s2 = 0, s3 = 0, s4 = 0, s6 = 0;
        for (int r = 0; r < schedCounts_.g_nGridRows && r < static_cast<int>(sched_.size()); ++r) {
            // Starts at column 1 so that each row keeps its own unit name. With row 0 as the
            // source, CH-2 takes over the equipment of CH-1 but remains CH-2.
            for (int c = 1; c <= 6; ++c) sched_[r][c] = source[c];
            s2 += Cell(sched_, r, 2);
            s3 += Cell(sched_, r, 3);
            s4 += Cell(sched_, r, 4);
            s6 += Cell(sched_, r, 6);
        }
        gridSched->ReBind();
        csuTotalFLC->Value(s2);
        csuTotalCoolerGPM->Value(s3);
        csuTotalCondGPM->Value(s4);
        if ((*optTowerConfig)[0].Value()) csuTotalTwrGPM->Value(s6);
    });
}

void frmPlant::ShowSchedulePage() {
    ShowEstMaxLoad(*csuSchedEstMaxLoad);
    for (csPintora* p : {csuTotalFLC, csuTotalCoolerGPM, csuTotalCondGPM, csuTotalTwrGPM})
        p->SetBackColor(vbButtonFace);
    gridSched->RefreshGrid();
}

// The grid stores no rows itself. It asks for cells and bookmarks through these events and hands
// edits back the same way, with sched_ and schedCounts_ as the only source.
void frmPlant::WireScheduleEvents() {
    gridSched->OnClassicRead.Connect([this](const Bookmark& bm, int col, std::string& value) {
        Guarded("gridSched_ClassicRead", [&] {
            auto cell = app::GetGridCell(schedCounts_, bm, static_cast<std::int16_t>(col), sched_);
            const UnitConverter& cnv = s_.input.UnitCnv();
            switch (col) {
                case 1:
                    value = chillers_[GetChillerListPos(
                                          static_cast<long>(ParseNumber(cell.value_or("0"))))]
                                .name;
                    break;
                case 5:
                    // With a shared tower every row shows this fixed text, whatever index its cell
                    // holds.
                    value = towerColumnShared_ ? "<Shared>"
                                               : towers_[GetTowerListPos(static_cast<long>(
                                                             ParseNumber(cell.value_or("0"))))]
                                                     .name;
                    break;
                case 2:
                case 3:
                case 4:
                case 6: {
                    const double v = ParseNumber(cell.value_or("0"));
                    // Converted for display only, so sched_ and the sums made from it do not
                    // depend on the display units. A figure of 12.34 after conversion shows as
                    // 12.3, and 0 as 0.0.
                    value = Format(cnv.ToDisplay(v, col == 2 ? 24 : 14), "####0.0");
                    break;
                }
                default:
                    value = cell.value_or("");
            }
        });
    });
    gridSched->OnClassicWrite.Connect([this](Bookmark& bm, int col, const std::string& value) {
        std::string stored = value;
        // The reverse of the read handler: the grid delivers a name, while the cell must hold the
        // index.
        if (col == 1) stored = CStr(ChoiceIndex(chillers_, value));
        if (col == 5) stored = CStr(ChoiceIndex(towers_, value));
        // An emptied bookmark reports back to the grid that the value was not stored.
        if (!app::SetGridCell(schedCounts_, bm, static_cast<std::int16_t>(col), stored, sched_))
            bm.reset();
    });
    gridSched->OnUnboundGetRelativeBookmark.Connect(
        [this](const Bookmark& start, long offset, Bookmark& out, long& approx) {
            out = app::BookmarkAtOffset(schedCounts_, start, offset);
            // The row estimate is written only when the offset leads to an existing row; past
            // either end the bookmark stays empty.
            if (out) approx = app::RowFromBookmark(schedCounts_, out, 0);
        });
    gridSched->OnRowColChange.Connect([this](const Bookmark&, int) {
        // Negative rows are not recorded, so SchedRow can still name the last real row after the
        // grid has lost its current one.
        if (gridSched->AbsoluteRow() >= 0) lastSchedRow_ = gridSched->AbsoluteRow();
    });
    gridSched->OnAfterColEdit.Connect([this](int col) { SchedAfterColEdit(col); });
    gridSched->OnFetchCellStyle.Connect(
        [this](int, int, const Bookmark& bm, int col, CellStyle& st) {
            Guarded("gridSched_FetchCellStyle", [&] {
                const long row = app::RowFromBookmark(schedCounts_, bm, 0);
                // Marking missing equipment takes precedence over the normal colours, and the
                // return below keeps them from overwriting it. A cell of 0 turns red, a filled one
                // gets the window colours. Rows with an air-cooled chiller fall through to the
                // normal colours.
                if (missing_[col] && (col == 1 || col == 5) && row >= 0 &&
                    row < static_cast<long>(sched_.size())) {
                    const auto& c =
                        chillers_[GetChillerListPos(static_cast<long>(Cell(sched_, row, 1)))];
                    if (!IsAirCooledChiller(c.type)) {
                        const bool empty = Cell(sched_, row, col) == 0;
                        st.BackColor = empty ? RGB(255, 0, 0) : vbWindowBackground;
                        st.ForeColor = empty ? RGB(0, 0, 0) : vbWindowText;
                        return;
                    }
                }
                // Follows the column's present state, so the tower column turns grey as soon as
                // TowerConfig2gridSched locks it for a shared tower.
                if (gridSched->Column(col).Locked) {
                    st.BackColor = RGB(192, 192, 192);
                    st.ForeColor = RGB(0, 0, 0);
                } else {
                    st.BackColor = vbWindowBackground;
                    st.ForeColor = vbWindowText;
                }
            });
        });
    cboSharedTwr->OnClick.Connect([this] { SharedTowerClick(); });
    cboSharedBoiler->OnClick.Connect([this] { SharedBoilerClick(); });
    cmdMakeEquipSame->OnClick.Connect([this] { MakeEquipSame(); });
}

}  // namespace m44::editors
