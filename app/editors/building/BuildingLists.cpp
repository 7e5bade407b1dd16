// The building editor's lists: plants and the systems they serve, hand-added systems,
// miscellaneous energy items with their schedules, and meters with their rates.
#include <algorithm>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/building/BuildingShared.h"
#include "app/editors/building/frmBuilding.h"
#include "app/editors/common/TabKeys.h"
#include "app/editors/common/Try.h"
#include "app/editors/common/Usable.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using building::Chosen;
using building::kMeterNumber;
using building::kUnitKw;
using controls::csPintora;
using items::BuildingObject;

namespace {
// Fills the form's lists and combo boxes from the project index and carries the user's choices
// back into the building's data. LoadAirSystems caches the coil flags by which SystemHasCoils
// decides whether a system may be added, removed or multiplied by hand. Systems with coils come
// from UpdateSystemList instead, which derives them from the ticked plants and keeps their unit
// sums in served_ for MultiplierChange to restore. Miscellaneous energy rows fill from the top
// without gaps. scheduleRow_ and rateMeter_ remember which row waits for the answer of a schedule
// or rate editor.
constexpr const char* kEnergyTypes[] = {"Electric", "Natural Gas",      "Fuel Oil",
                                        "Propane",  "Remote Hot Water", "Remote Steam"};
// Item data of the create-new entry. Being negative, it fails the test for a real schedule in
// OkClick and is not selected again by ReloadSchedCombos.
constexpr long kNewSchedule = -999;
// The highest count AddClick gives a row: 98 goes to 99, and the next attempt only shows the limit
// message.
constexpr int kMaxUnits = 99;
constexpr const char* kNotFound = "Air system not found!";

// The project index database, closed whatever happens.
struct IndexDb {
    std::shared_ptr<db::Database> d;
    explicit IndexDb(const std::string& path) : d(db::OpenDatabase(path)) {}
    // A failure to close is swallowed, because an exception leaving a destructor would end the
    // program. The pointer is tested first since it may be null.
    ~IndexDb() {
        try {
            if (d && d->IsOpen()) d->Close();
        } catch (const RuntimeError&) {
        }
    }
};
}  // namespace

// ---- plants and systems ----

void frmBuilding::LoadAirSystems() {
    try {
        // The list and the cache are emptied together and filled from the same records, so each
        // listed system has its coil flags for SystemHasCoils.
        List1->Clear();
        projectSystems_.clear();
        // Declared before the recordset, so that on an exception the recordset is released first
        // and the database closed after it.
        IndexDb db(s_.input.g_szIndexDb);
        auto rs =
            db.d->OpenRecordset("SELECT * FROM " + s_.input.IndexTableName(items::catAirSystem) +
                                    " ORDER BY szName ASC",
                                db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            SystemCoils c;
            c.index = static_cast<int>(rs->Get("nIndex").AsLong());
            c.name = rs->Get("szName").AsText();
            c.chilledWater = rs->Get("bCWCoilsExist").AsBool();
            c.hotWater = rs->Get("bHWCoilsExist").AsBool();
            c.steam = rs->Get("bSTMCoilsExist").AsBool();
            List1->AddItem(Trim(c.name));
            // NewIndex means the row just added, so this must directly follow AddItem. Later code
            // finds a system by this number and not by its position, which depends on the name
            // order.
            List1->SetItemData(List1->NewIndex(), c.index);
            projectSystems_.push_back(c);
        }
        rs->Close();
    } catch (const RuntimeError& e) {
        // The error is shown and goes no further, so FormLoad can carry on with the other lists.
        ShowUnexpected(e, "LoadAirSystems");
    }
}

void frmBuilding::LoadPlants() {
    try {
        // Must run before LoadControls, which ticks plants by finding their numbers in the item
        // data set here.
        lstPlants->Clear();
        IndexDb db(s_.input.g_szIndexDb);
        auto rs = db.d->OpenRecordset(
            "SELECT * FROM " + s_.input.IndexTableName(items::catPlant) + " ORDER BY szName ASC",
            db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            lstPlants->AddItem(Trim(rs->Get("szName").AsText()));
            lstPlants->SetItemData(lstPlants->NewIndex(), rs->Get("nIndex").AsLong());
        }
        rs->Close();
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "LoadPlants");
    }
}

// Keeps the order of the list, by name, which DeriveSystemList in turn keeps for the systems the
// plants serve.
std::vector<PlantEntry> frmBuilding::PlantEntries() const {
    std::vector<PlantEntry> out;
    for (int k = 0; k < lstPlants->ListCount(); ++k)
        out.push_back({static_cast<int>(lstPlants->ItemData(k)), lstPlants->Selected(k)});
    return out;
}

// A system missing from the cache counts as having no coils. The derivation then treats its row as
// hand-added and finds out through its own lookup that the index has no such system.
bool frmBuilding::SystemHasCoils(int index) const {
    for (const SystemCoils& c : projectSystems_)
        if (c.index == index && c.HasCoils()) return true;
    return false;
}

void frmBuilding::UpdateSystemList() {
    try {
        // Everything is read and derived before SystemList, served_ and selectedPlants_ are
        // touched, so a failure while reading leaves all three as they were.
        const std::vector<PlantEntry> entries = PlantEntries();
        // With the same ticks as last time the list stands, and no plant has to be loaded.
        if (!TickedPlantsChanged(entries, selectedPlants_)) return;
        std::vector<PlantServes> ticked;
        // One object serves for all the plants, so the type and the served systems are copied into
        // a PlantServes of their own before the next Load.
        auto obj = qzt::MakeDataObject(s_, items::catPlant);
        auto* plant = dynamic_cast<items::PlantObject*>(obj.get());
        for (const PlantEntry& e : entries) {
            if (!e.ticked || !plant) continue;
            PlantServes p;
            p.loaded = plant->Load(4, static_cast<std::int16_t>(e.plant));
            if (p.loaded) {
                p.plantType = plant->General().PlantType();
                const auto& sys = plant->Systems();
                for (int i = 1; i <= sys.Count(); ++i)
                    p.served.push_back({sys.SystemIndex(i), sys.Multiplier(i)});
            }
            // A plant that failed to load is passed on too, with loaded false, and
            // DeriveSystemList skips it.
            ticked.push_back(std::move(p));
        }
        // The plants' data has been copied by now, so their database can be closed before the
        // index is opened below.
        if (plant) Try([&] { qzt::CloseObjectDatabase(*plant); });
        std::vector<IncludedRow> current;
        // SystemList counts its rows from 1, while lstPlants and List1 count from 0.
        for (long k = 1; k <= SystemList->ListCount(); ++k)
            current.push_back({static_cast<int>(SystemList->ItemData(k)), SystemList->List(k),
                               SystemList->Multiplier(k)});
        IndexDb db(s_.input.g_szIndexDb);
        const std::string table = s_.input.IndexTableName(items::catAirSystem);
        // Reads the index afresh instead of the cache. It holds db by reference, so it can only be
        // used while db is in scope.
        const SystemLookup lookup = [&](int index) -> std::optional<SystemCoils> {
            auto rs = db.d->OpenRecordset("SELECT * FROM " + table + " WHERE nIndex = ?",
                                          db::dbOpenSnapshot, 0, {db::Value(index)});
            if (rs->Eof()) return std::nullopt;
            SystemCoils c{index, rs->Get("szName").AsText(), rs->Get("bCWCoilsExist").AsBool(),
                          rs->Get("bHWCoilsExist").AsBool(), rs->Get("bSTMCoilsExist").AsBool()};
            rs->Close();
            return c;
        };
        const Derivation d = DeriveSystemList(
            ticked, current, [this](int i) { return SystemHasCoils(i); }, lookup);
        if (!d.found) {
            // The list stays whole, and the next departure from the tab derives again.
            ErrObject none;
            // There is no runtime error behind this message, hence the empty error object.
            app::ShowError(s_.host, none, kNotFound, vbExclamation, "frmBuilding.UpdateSystemList");
            return;
        }
        SystemList->Clear();
        for (const IncludedRow& r : d.rows) {
            // The row is added with at least 1 unit and corrected below: 3 units are added as 3,
            // while 0 units are added as 1 and then set to 0.
            SystemList->AddItem(r.name, false, false, std::max(1, r.units));
            SystemList->SetItemData(SystemList->NewIndex(), r.system);
            // A plant may give no units: the row shows 0, for OK and the user to see.
            if (r.units < 1) SystemList->SetMultiplier(SystemList->NewIndex(), 0);
        }
        // Without any served system the earlier table stays in place.
        if (d.served) served_ = *d.served;
        // Remembered last: if rebuilding the list throws, the old ticks remain and the next call
        // derives again.
        selectedPlants_.clear();
        for (const PlantEntry& e : entries)
            if (e.ticked) selectedPlants_.push_back(e.plant);
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "UpdateSystemList");
    }
}

void frmBuilding::AddClick() {
    try {
        // One selected system with coils refuses the whole selection, and this is checked before
        // any row changes. The rows added below reach the building's data only when UpdateData
        // runs at OK.
        for (int k = 0; k < List1->ListCount(); ++k)
            if (List1->Selected(k) && SystemHasCoils(static_cast<int>(List1->ItemData(k)))) {
                s_.host.MsgBox(
                    "One or more of the systems you have selected cannot be directly added to "
                    "the Selected System list because the system(s) contain chilled water, hot "
                    "water or steam coils.  To add any system containing chilled water, hot water "
                    "or steam coils to the building, you must go to the Plants tab and select the "
                    "plants which serve the system.  When you do this the system will be added to "
                    "the Selected System list automatically.",
                    vbInformation, "Building Properties");
                return;
            }
        SystemList->PrepareAdd();
        bool first = true;
        for (int k = 0; k < List1->ListCount(); ++k) {
            if (!List1->Selected(k)) continue;
            const long sys = List1->ItemData(k);
            // 0 stands for "not listed yet", which works because the rows count from 1. The search
            // stops at the first match.
            long row = 0;
            for (long r = 1; r <= SystemList->ListCount() && row == 0; ++r)
                if (SystemList->ItemData(r) == sys) row = r;
            if (row != 0 && SystemList->Multiplier(row) >= kMaxUnits) {
                s_.host.MsgBox("Limit of 99 units reached for " + List1->List(k), vbInformation);
            } else if (row != 0) {
                // A system already listed gains one unit rather than a second row.
                Try([&] {
                    SystemList->SetMultiplier(row, SystemList->Multiplier(row) + 1);
                    SystemList->SetSelected(row, true);
                });
            } else {
                Try([&] {
                    SystemList->AddItem(List1->List(k), true, first);
                    SystemList->SetItemData(SystemList->NewIndex(), sys);
                });
            }
            // Cleared after the first selected system whatever became of it, so a later new row is
            // not passed as the first even when the first system only gained a unit.
            first = false;
            cmdRemove->SetEnabled(true);
        }
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "cmdAdd_Click");
    }
}

void frmBuilding::RemoveClick() {
    try {
        // As in AddClick, one selected system with coils refuses the whole removal before anything
        // changes.
        for (long r = 1; r <= SystemList->ListCount(); ++r)
            if (SystemList->Selected(r) &&
                SystemHasCoils(static_cast<int>(SystemList->ItemData(r)))) {
                s_.host.MsgBox(
                    "One or more of the systems you have selected cannot be directly removed from "
                    "the Selected System list because the system(s) contain chilled water, hot "
                    "water or steam coils.  To remove any system containing chilled water, hot "
                    "water or steam coils from the building, you must go to the Plants tab and "
                    "deselect the plants which serve the system.  When you do this the system "
                    "will be removed from the Selected System list automatically.",
                    vbInformation, "Building Properties");
                return;
            }
        SystemList->RemoveSelected();
        auto& d = bldg_->Data();
        const long rows = std::min<long>(SystemList->ListCount(), 250);
        // The remaining rows take new numbers, so all 250 slots are written again. With 5 rows of
        // which 2 go, slots 1 to 3 hold the rest and 4 to 250 become 0.
        for (long r = 1; r <= 250; ++r) {
            d.SetSystemIndex(r <= rows ? static_cast<std::int16_t>(SystemList->ItemData(r)) : 0,
                             static_cast<int>(r));
            d.SetSystemMultiplier(
                r <= rows ? static_cast<std::int16_t>(SystemList->Multiplier(r)) : 0,
                static_cast<int>(r));
        }
        // List1 enables the Add button only when clicked and only below 250 rows, so a removal
        // that makes room has to enable it here.
        if (rows > 0 && List1->SelCount() > 0) cmdAdd->SetEnabled(true);
        if (rows == 0) cmdRemove->SetEnabled(false);
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "cmdRemove_Click");
    }
}

void frmBuilding::MultiplierChange(long row, int changed) {
    // A change of 0 leaves nothing to check or store.
    if (changed == 0) return;
    try {
        // A single selected row with coils is enough to refuse the change for the whole selection.
        bool coils = false;
        for (long r = 1; r <= SystemList->ListCount(); ++r)
            if (SystemList->Selected(r) &&
                SystemHasCoils(static_cast<int>(SystemList->ItemData(r))))
                coils = true;
        if (coils) {
            s_.host.MsgBox(
                "The system multiplier cannot be changed. This system contain schilled water, hot "
                "water or steam coils.  When the plants serving this system are selected on the "
                "Plants tab, the system multiplier is set automatically and cannot be changed.",
                vbInformation, "Building");
            // Puts back the units the plants give. A system with sums of 2 chilled water and 3 hot
            // water units returns to 3. Before the first derivation served_ holds the multipliers
            // that FormLoad read.
            for (long r = 1; r <= SystemList->ListCount(); ++r)
                for (const ServedSystem& s : served_)
                    if (s.system.index == SystemList->ItemData(r)) {
                        SystemList->SetMultiplier(r, static_cast<int>(s.Units()));
                        break;
                    }
            return;
        }
        auto& d = bldg_->Data();
        // A row of -1 stands for all rows. Only the first 250 have a slot in the building's data.
        for (long r = 1; r <= std::min<long>(SystemList->ListCount(), 250); ++r)
            if (row == -1 || row == r)
                d.SetSystemMultiplier(static_cast<std::int16_t>(SystemList->Multiplier(r)),
                                      static_cast<int>(r));
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "SystemList_Change");
    }
}

// ---- miscellaneous energy ----

void frmBuilding::PrepareMiscRows() {
    for (int i = 0; i < kMiscRows; ++i) {
        ComboBox& t = (*cboMEType)[i];
        t.Clear();
        for (int k = 0; k < 6; ++k) {
            t.AddItem(kEnergyTypes[k]);
            // The item data is the stored energy type, counted from 1: Electric is 1 and Remote
            // Steam 6. LoadControls selects by it and UpdateData stores it.
            t.SetItemData(t.NewIndex(), k + 1);
        }
        t.ListIndex(0);
    }
    // The schedules come before ClearRow, which can select "none" only in a combo that has
    // entries.
    ReloadSchedCombos();
    removingRow_ = false;
    ClearRow(0);
    // Row 0 stays in view as the place to start. Each later row is hidden until AddRow on the row
    // above it shows it.
    for (int i = 1; i < kMiscRows; ++i) {
        ClearRow(i);
        for (Control* c : std::initializer_list<Control*>{&(*chkMEUsed)[i], &(*txtMEName)[i],
                                                          &(*cboMEType)[i], &(*csuMEMaxPower)[i],
                                                          &(*cboMESchedule)[i], &(*cmdEdit)[i]}) {
            c->SetEnabled(false);
            c->SetVisible(false);
        }
    }
    miscRows_ = 1;
}

void frmBuilding::ClearRow(int i) {
    // Leaves the row's check box alone, since its state differs between callers. The unit is set
    // before the value, so the 0 is entered in kW.
    for (Control* c : std::initializer_list<Control*>{&(*txtMEName)[i], &(*cboMEType)[i],
                                                      &(*csuMEMaxPower)[i], &(*cboMESchedule)[i]})
        Usable(*c, false, vbWindowBackground);
    (*cmdEdit)[i].SetEnabled(false);
    (*txtMEName)[i].Text("");
    (*cboMEType)[i].ListIndex(0);
    (*csuMEMaxPower)[i].UnitCode(kUnitKw);
    (*csuMEMaxPower)[i].Value(0);
    // Entry 0 is "none". The test covers a combo whose schedules could not be loaded.
    if ((*cboMESchedule)[i].ListCount() > 0) (*cboMESchedule)[i].ListIndex(0);
}

void frmBuilding::AddRow(int i) {
    try {
        // Rows count from 0, so ticking row 2 makes three rows in use.
        miscRows_ = i + 1;
        for (Control* c : std::initializer_list<Control*>{
                 &(*txtMEName)[i], &(*cboMEType)[i], &(*csuMEMaxPower)[i], &(*cboMESchedule)[i]})
            Usable(*c, true, vbWindowBackground);
        (*cmdEdit)[i].SetEnabled(true);
        // Offers the next row, which the last row does not have.
        if (i < kMiscRows - 1) {
            const int next = i + 1;
            for (Control* c : std::initializer_list<Control*>{
                     &(*txtMEName)[next], &(*cboMEType)[next], &(*csuMEMaxPower)[next],
                     &(*cboMESchedule)[next], &(*cmdEdit)[next]})
                c->SetVisible(true);
            // Disables the fields just shown, so that only the check box of the new row can be
            // used until it is ticked.
            ClearRow(next);
            if (miscRows_ < kMiscRows) {
                (*chkMEUsed)[next].SetVisible(true);
                (*chkMEUsed)[next].SetEnabled(true);
            }
        }
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "AddRow");
    }
}

void frmBuilding::RemoveRow(int i) {
    // While this is set the check boxes' click handler does nothing. Otherwise the values set
    // below could start AddRow or RemoveRow again in the middle of the move.
    removingRow_ = true;
    try {
        // After the decrement c is the last row in use, counted from 0. Removing row 0 of three
        // gives c = 2: row 1 moves to 0, row 2 to 1, and row 2 is cleared.
        const int c = --miscRows_;
        // A row above the last one is ticked again, because it now takes over the item below it.
        if (i != c) {
            (*chkMEUsed)[i].Value(1);
            // The type is copied before the unit because selecting a type sets a unit of its own,
            // and the unit before the value so that the number keeps its meaning.
            for (int r = i; r < c; ++r) {
                (*txtMEName)[r].Text((*txtMEName)[r + 1].Text());
                (*cboMEType)[r].ListIndex((*cboMEType)[r + 1].ListIndex());
                (*csuMEMaxPower)[r].UnitCode((*csuMEMaxPower)[r + 1].UnitCode());
                (*csuMEMaxPower)[r].Value((*csuMEMaxPower)[r + 1].Value());
                (*cboMESchedule)[r].ListIndex((*cboMESchedule)[r + 1].ListIndex());
            }
        }
        // The freed row becomes the empty one on offer, so the row offered below it until now is
        // hidden. If the freed row is the form's last, there is none below.
        ClearRow(c);
        if (c < kMiscRows - 1)
            for (Control* ctl : std::initializer_list<Control*>{
                     &(*chkMEUsed)[c + 1], &(*txtMEName)[c + 1], &(*cboMEType)[c + 1],
                     &(*csuMEMaxPower)[c + 1], &(*cboMESchedule)[c + 1], &(*cmdEdit)[c + 1]})
                ctl->SetVisible(false);
        (*chkMEUsed)[c].Value(0);
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "RemoveRow");
    }
    // Stands after the catch, so the check boxes work again even when the move failed.
    removingRow_ = false;
}

void frmBuilding::ReloadSchedCombos() {
    try {
        for (int i = 0; i < kMiscRows; ++i) {
            ComboBox& c = (*cboMESchedule)[i];
            // The choice is kept by schedule number, since its position can shift when schedules
            // are added or renamed.
            const bool had = c.ListIndex() >= 0;
            const long keep = had ? c.ItemData(c.ListIndex()) : -1;
            c.Clear();
            // The order matters: "none" is entry 0, create-new is entry 1 and real schedules start
            // at 2. EditSchedule and the combo's click handler test these positions.
            c.AddItem("none");
            c.SetItemData(c.NewIndex(), 0);
            c.AddItem("<create new schedule>");
            c.SetItemData(c.NewIndex(), kNewSchedule);
            app::LoadScheduleCombo(s_.input, c, 0);  // fractional schedules
            // "none" has item data 0 and is selected again, but the negative number of the
            // create-new entry is not.
            if (had && keep >= 0) app::SelectComboByItemData(s_.input, c, keep, true);
        }
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "ReloadSchedCombos");
    }
}

void frmBuilding::EditSchedule(int row) {
    // Remembered for ScheduleDone, which is not told the row.
    scheduleRow_ = row;
    const ComboBox& c = (*cboMESchedule)[row];
    // With "none", the create-new entry or nothing chosen, the editor gets 0 instead of a schedule
    // number.
    const long index = c.ListIndex() >= 2 ? c.ItemData(c.ListIndex()) : 0;
    OpenChildEditor(s_, "Sche", *this, index);
}

void frmBuilding::ScheduleDone(const std::string& name, bool cancel) {
    // Taken and reset at once, so a further call without an open edit finds -1 and does nothing.
    const int row = scheduleRow_;
    scheduleRow_ = -1;
    if (cancel || Trim(name).empty() || row < 0) return;
    try {
        // All rows are reloaded, not just the waiting one, because each of them lists the same
        // schedules.
        ReloadSchedCombos();
        ComboBox& c = (*cboMESchedule)[row];
        // Only the name comes back, so the entry is found by it, ignoring case and outer spaces.
        const std::string wanted = UCase(Trim(name));
        for (int k = 0; k < c.ListCount(); ++k)
            if (UCase(Trim(c.List(k))) == wanted) {
                c.ListIndex(k);
                return;
            }
        // The combo lists only fractional schedules, so a schedule of another type is not found.
        // The row falls back to "none", which OkClick refuses while the row is ticked.
        c.ListIndex(0);
        ErrObject none;
        app::ShowError(s_.host, none,
                       Trim(name) +
                           " has been change to a non fractional schedule type\r\n\r\nOnly "
                           "fractional schedules can be used on the Miscellaneous Energy tab",
                       vbInformation, "frmBuilding.ScheduleDone");
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "ScheduleDone");
    }
}

// ---- meters ----

void frmBuilding::LoadUtilityRateCombos() {
    try {
        for (int k = 0; k < kMeters; ++k) {
            ComboBox& c = (*cboUtilityRate)[k];
            c.Clear();
            c.AddItem("<none>");
            c.SetItemData(c.NewIndex(), 0);
            c.ListIndex(0);
            c.AddItem(k == 0 ? "<create new electric rate>" : "<create new fuel rate>");
            // RateComboClick recognises the create-new entry by -1. Whatever is stored is raised
            // to at least 0, so -1 never reaches the building.
            c.SetItemData(c.NewIndex(), -1);
            // Row 0 is the electric meter, and all other rows share the fuel rates. Real rates
            // start at entry 2.
            app::LoadItemCombo(s_.input, c, k == 0 ? items::catElectricRate : items::catFuelRate);
        }
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "LoadUtilityRateCombos");
    }
}

void frmBuilding::RateComboClick(int k) {
    Try([&] {
        ComboBox& c = (*cboUtilityRate)[k];
        // Red is the mark OkClick leaves on a missing electric rate, and a new choice clears it.
        if (c.BackColor() == vbRed) c.SetBackColor(vbWindowBackground);
        const long data = Chosen(c);
        if (c.ListIndex() >= 0 && data == -1) {
            // Returns before lastRate_ changes, so RateDone can put back the earlier rate if no
            // new one is made.
            OpenRateEditor(k, 0);
            return;
        }
        lastRate_[k] = data;
    });
}

void frmBuilding::OpenRateEditor(int meter, long index) {
    qzt::IItemEditor* ed = nullptr;
    auto it = s_.plugins.editors.find(meter == 0 ? "Elec" : "Fuel");
    // The registry holds functions that supply an editor, and such a function may also return
    // null.
    if (it != s_.plugins.editors.end()) ed = it->second();
    if (!ed) {
        s_.host.MsgBox("The utility rate editor is not available.", vbOKOnly);
        return;
    }
    // Set only once an editor is there, so a missing one leaves no meter waiting.
    rateMeter_ = meter;
    ed->SetFormType(meter == 0 ? 0 : 1);
    ed->SetParentForm(this);
    ed->Edit(index, nullptr);
}

void frmBuilding::RateDone(const std::string& name, std::int16_t index) {
    const int meter = rateMeter_;
    rateMeter_ = -1;
    if (meter < 0) return;
    auto& d = bldg_->Data();
    // An empty name means that no rate was saved.
    if (!name.empty()) {
        // Reloading the combos loses every choice, so all are first parked in the building's data.
        // The waiting meter may be on its create-new entry, whose -1 becomes 0 here.
        for (int k = 0; k < kMeters; ++k)
            Try([&] {
                d.SetMeterRate(
                    static_cast<std::int16_t>(std::max(0L, Chosen((*cboUtilityRate)[k]))),
                    kMeterNumber[k]);
            });
        // Must follow the loop, which has just written the old choice of this meter.
        Try([&] { d.SetMeterRate(index, kMeterNumber[meter]); });
        LoadUtilityRateCombos();
        // Selects the parked rates again. lastRate_ follows only when the rate is still in the
        // list.
        for (int k = 0; k < kMeters; ++k)
            Try([&] {
                if (app::SelectComboByItemData(s_.input, (*cboUtilityRate)[k],
                                               d.MeterRate(kMeterNumber[k]), true))
                    lastRate_[k] = d.MeterRate(kMeterNumber[k]);
            });
        return;
    }
    // Returns the combo from its create-new entry to the rate chosen before.
    Try([&] {
        app::SelectComboByItemData(s_.input, (*cboUtilityRate)[meter], lastRate_[meter], true);
    });
}

}  // namespace m44::editors
