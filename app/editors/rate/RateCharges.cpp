// The utility-rate editor's charge tables and demand clauses: the fourteen-row energy and
// demand tables built when their tab is entered and removed when it is left, and the rules of
// the ratchet, trailing-window, power-factor, minimum-demand and demand-multiplier clauses.
#include <array>
#include <cmath>

#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/editors/common/Usable.h"
#include "app/editors/rate/ChargeRows.h"
#include "app/editors/rate/frmUtilityRate.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/ShowError.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/items/RateData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;
using items::RateData;

namespace {
// Both tables use this step: a loaded row's top is the running top plus 380, and a dropped row
// gives the 380 back.
constexpr int kRowStep = 380;  // twips between two charge rows
// These unit codes go to the clause boxes through DeclareClauses; a code of 0 there leaves a box
// without a unit.
constexpr int kUnitKw = 29, kUnitPercent = 61;

// Copies the captions with their item data, because the season and period codes are read back from
// the item data when a table is stored. The selection is not copied, so the caller must pick an
// entry afterwards. Clearing first means a second copy does not double the list.
void CopyList(const ComboBox& from, ComboBox& to) {
    to.Clear();
    for (int i = 0; i < from.ListCount(); ++i) {
        to.AddItem(from.List(i));
        // NewIndex tells where AddItem put the entry, so the code stays with its caption whatever
        // the position.
        to.SetItemData(to.NewIndex(), from.ItemData(i));
    }
}

// An empty list is left alone; a list of five entries ends on index 4. This is the default for the
// season and period of a row that is not in use.
void SelectLast(ComboBox& c) {
    if (c.ListCount() > 0) c.ListIndex(c.ListCount() - 1);
}

// What one energy row shows, moved as a whole when a row above it is removed.
struct EnergyRowValues {
    // These are list positions, not stored codes, and -1 means nothing is picked. They can be
    // moved between rows because the rows' lists are copies of row 0's.
    int step = 0, season = -1, period = -1, units = 0;
    double blockSize = rate::kOpenBlock, price = 0;
    // Filled for a fuel rate, whose block units are a label; an electric rate uses the units
    // position instead.
    std::string unitsCaption;
    bool priceUsable = true;
};

// The demand counterpart has no step type and no price lock to carry. As in the energy row, the
// default values are what RemoveChargeRow writes into the row taken out of use.
struct DemandRowValues {
    int season = -1, period = -1;
    double blockSize = rate::kOpenBlock, price = 0;
    std::string unitsCaption, clause = "1";
};

}  // namespace

// Creates the headings and row 0 of both tables, then connects the handlers. Row 0 is the pattern
// for the rest: AddEnergyRow and AddDemandRow load the later rows, copy their lists from it and
// place them below it. The handlers find their row from the control's Index, so the same code
// serves whichever row was clicked.
void frmUtilityRate::DeclareCharges() {
    Frame& energy = (*fraRates)[1];
    lblEnergyChargeType = &Add<Label>("lblEnergyChargeType", 555, 240, 2400, 255).In(energy);
    lblEnergyChargeType->Caption("Type of Energy Charge:");
    optChgType = &AddArray<OptionButton>("optChgType");
    optChgType->Add(0, 3075, 225, 1455, 255).Caption("Standard").In(energy);
    optChgType->Add(1, 4650, 225, 1455, 255).Caption("Compound").In(energy);
    Add<Label>("lblDemClsID", 6360, 225, 2400, 255)
        .Caption("Demand Clause ID:")
        .In(energy)
        .SetVisible(false);
    txtECDCID = &Add<TextBox>("txtECDCID", 8865, 225, 1140, 315).In(energy);
    txtECDCID->Locked(true);
    txtECDCID->SetVisible(false);
    // The clause id is chosen with the up-down only; both stay hidden, as the load leaves them.
    udECCDID = &Add<UpDown>("udECCDID", 10005, 225, 255, 315).In(energy);
    udECCDID->Min(1).Max(2).SetVisible(false);
    udECCDID->OnChange.Connect(
        [this] { txtECDCID->Text(std::to_string(static_cast<int>(udECCDID->Value()))); });
    // One label array heads both tables: 0 to 5 are the energy columns and 6 to 11 the demand
    // columns, so the second loop adds at 6 + i.
    lblHeadings = &AddArray<Label>("lblHeadings");
    struct Heading {
        int left, width;
        const char* caption;
    };
    const Heading energyHeads[] = {{1110, 1575, "Step Type"},   {2760, 1575, "Season"},
                                   {4500, 1575, "Period"},      {6240, 1215, "Block Size"},
                                   {7560, 1575, "Block Units"}, {9240, 1395, "$ / kwh"}};
    for (int i = 0; i < 6; ++i)
        lblHeadings->Add(i, energyHeads[i].left, 720, energyHeads[i].width, 345)
            .Caption(energyHeads[i].caption)
            .Alignment(2)
            .In(energy);
    chkEnabled = &AddArray<CheckBox>("chkEnabled");
    chkEnabled->Add(0, 600, 1080, 210, 195).In(energy);
    cboStepType = &AddArray<ComboBox>("cboStepType");
    cboStepType->Add(0, 1110, 1080, 1575, 330).Style(2).In(energy);
    cboRSeason = &AddArray<ComboBox>("cboRSeason");
    cboRSeason->Add(0, 2760, 1080, 1575, 330).Style(2).In(energy);
    cboRPeriod = &AddArray<ComboBox>("cboRPeriod");
    cboRPeriod->Add(0, 4500, 1080, 1575, 330).Style(2).In(energy);
    csuBlockSize = &AddArray<csPintora>("csuBlockSize");
    csPintora& bs = csuBlockSize->Add(0, 6240, 1080, 1215, 345);
    bs.In(energy);
    bs.Format("######0");
    // LoadEnergyRows tests the first stored block against this lower limit. The demand block box
    // further down is given no minimum here.
    bs.Min(1);
    bs.Max(rate::kOpenBlock);
    cboBlockUnits = &AddArray<ComboBox>("cboBlockUnits");
    cboBlockUnits->Add(0, 7560, 1080, 1575, 330).Style(2).In(energy);
    // The label stands in for the units list when the rate is not electric. LoadEnergyRows moves
    // it to the list's top and shows one of the two.
    lblECBlockUnits = &AddArray<Label>("lblECBlockUnits");
    lblECBlockUnits->Add(0, 7560, 1590, 1575, 345).Caption("Block Units for Fuel").In(energy);
    csuPrice = &AddArray<csPintora>("csuPrice");
    csPintora& pr = csuPrice->Add(0, 9240, 1080, 1395, 345);
    pr.In(energy);
    pr.Format("###0.00000");
    pr.Max(9999);
    // Row 0 starts as the offered row: its tick box can be used, but its fields stay locked until
    // AddEnergyRow opens them.
    for (Control* c :
         std::initializer_list<Control*>{&(*cboStepType)[0], &(*cboRSeason)[0], &(*cboRPeriod)[0],
                                         &bs, &(*cboBlockUnits)[0], &pr})
        Usable(*c, false);

    Frame& demand = (*fraRates)[2];
    const Heading demandHeads[] = {{765, 1575, "Season"},      {2475, 1575, "Period"},
                                   {4185, 1125, "Block Size"}, {5445, 1125, "Block Units"},
                                   {6705, 1425, "Price"},      {8310, 1965, "Demand Clause ID"}};
    for (int i = 0; i < 6; ++i)
        lblHeadings->Add(6 + i, demandHeads[i].left, 360, demandHeads[i].width, 345)
            .Caption(demandHeads[i].caption)
            .Alignment(2)
            .In(demand);
    chkDCEnabled = &AddArray<CheckBox>("chkDCEnabled");
    chkDCEnabled->Add(0, 420, 720, 210, 195).In(demand);
    cboDCSeason = &AddArray<ComboBox>("cboDCSeason");
    cboDCSeason->Add(0, 765, 720, 1575, 330).Style(2).In(demand);
    cboDCPeriod = &AddArray<ComboBox>("cboDCPeriod");
    cboDCPeriod->Add(0, 2475, 720, 1575, 330).Style(2).In(demand);
    csuDCBlockSize = &AddArray<csPintora>("csuDCBlockSize");
    csPintora& dbs = csuDCBlockSize->Add(0, 4185, 720, 1200, 345);
    dbs.In(demand);
    dbs.Format("######0");
    dbs.Max(rate::kOpenBlock);
    lblDCBlockUnits = &AddArray<Label>("lblDCBlockUnits");
    lblDCBlockUnits->Add(0, 5445, 720, 1125, 345).Alignment(2).In(demand).SetEnabled(false);
    csuDCPrice = &AddArray<csPintora>("csuDCPrice");
    csPintora& dpr = csuDCPrice->Add(0, 6720, 720, 1500, 345);
    dpr.In(demand);
    dpr.Format("###0.00000");
    dpr.Max(9999);
    txtDCID = &AddArray<TextBox>("txtDCID");
    txtDCID->Add(0, 8310, 720, 1750, 345).Text("1").In(demand);
    udDCID = &AddArray<UpDown>("udDCID");
    udDCID->Add(0, 10060, 720, 255, 345).In(demand).SetVisible(false);
    for (Control* c : std::initializer_list<Control*>{&(*cboDCSeason)[0], &(*cboDCPeriod)[0], &dbs,
                                                      &dpr, &(*txtDCID)[0]})
        Usable(*c, false);
    // The clause-id column is hidden; the table moves right to stay centred.
    (*lblHeadings)[11].SetVisible(false);
    (*txtDCID)[0].SetVisible(false);
    const Label& h10 = (*lblHeadings)[10];
    const Label& h11 = (*lblHeadings)[11];
    // Half the width freed by the hidden column, gap included. Heading 10 ends at 6705 + 1425 =
    // 8130 and heading 11 starts at 8310 with width 1965, so (180 + 1965) / 2 = 1072.5, which
    // nearbyint takes to 1072 under the default rounding to even.
    const int shift = static_cast<int>(
        std::nearbyint((h11.Left() - (h10.Left() + h10.Width()) + h11.Width()) / 2.0));
    for (int i = 6; i <= 10; ++i) (*lblHeadings)[i].SetLeft((*lblHeadings)[i].Left() + shift);
    // Row 0 must be moved as well as the headings, since AddDemandRow gives a loaded row a top and
    // a visibility but no left position of its own.
    for (Control* c :
         std::initializer_list<Control*>{&(*chkDCEnabled)[0], &(*cboDCSeason)[0],
                                         &(*cboDCPeriod)[0], &dbs, &(*lblDCBlockUnits)[0], &dpr})
        c->SetLeft(c->Left() + shift);

    chkEnabled->OnEach([this](CheckBox& c) {
        c.OnClick.Connect([this, &c] {
            // The row routines tick and untick these boxes themselves. Without this test such a
            // change could come back here as a user's click and add or remove a second row.
            if (rowUpdate_ || rowRemoval_) return;
            const int i = c.Index();
            Try([&] {
                // Rows below nEnergy_ are in use, so unticking one removes it. Otherwise the click
                // is on the offered row, whose index equals nEnergy_, and that row is taken into
                // use.
                if (i < nEnergy_ && c.Value() == 0) {
                    RemoveEnergyRow(i);
                } else {
                    AddEnergyRow(i);
                    // The count is raised here and not in AddEnergyRow, because LoadEnergyRows
                    // calls AddEnergyRow for rows that nEnergy_ already counts.
                    ++nEnergy_;
                }
            });
        });
    });
    cboStepType->OnEach([this](ComboBox& c) {
        c.OnClick.Connect([this, &c] { StepTypeRule(c.Index()); });
        c.OnGotFocus.Connect([this] { Try([this] { StatusBar1->SetPanelText(1, Res(675)); }); });
    });
    for (auto* arr : {cboRSeason, cboRPeriod, cboDCSeason, cboDCPeriod})
        arr->OnEach([this](ComboBox& c) {
            // Loading paints a season or period red when its flag marks it bad. A pick by the user
            // takes the red away, while selections made by the program leave the colour alone.
            c.OnClick.Connect([this, &c] {
                if (!rowUpdate_ && !tabLoading_) c.SetBackColor(vbWhite);
            });
        });
    optChgType->OnEach(
        [this](OptionButton& o) { o.OnClick.Connect([this, &o] { ChargeTypeClick(o.Index()); }); });
    // Same rule as for the energy rows, with nDemand_ as the count. The two tables share the flags
    // rowUpdate_ and rowRemoval_.
    chkDCEnabled->OnEach([this](CheckBox& c) {
        c.OnClick.Connect([this, &c] {
            if (rowUpdate_ || rowRemoval_) return;
            const int i = c.Index();
            if (i < nDemand_ && c.Value() == 0) {
                RemoveDemandRow(i);
            } else {
                AddDemandRow(i);
                ++nDemand_;
            }
        });
    });
}

// Takes a row into use and, while the table has room, loads the offered row below it. Row 0's
// lists must be filled beforehand because the new row copies them. The caller looks after
// nEnergy_. A RuntimeError is shown to the user and not passed on.
void frmUtilityRate::AddEnergyRow(int row) {
    // Held up for the whole routine so that the ticks and selections below are not taken for user
    // input by the tick-box, step-type and colour handlers.
    rowUpdate_ = true;
    try {
        (*chkEnabled)[row].Value(1);
        Usable((*cboRSeason)[row], true);
        Usable((*cboRPeriod)[row], true);
        Usable((*csuBlockSize)[row], true);
        Usable((*csuPrice)[row], true);
        // Under a standard charge the user picks the block units and the step type is locked;
        // under a compound charge it is the reverse, as StepTypeRule derives the units from the
        // step. A fuel rate opens neither.
        if (Electric()) {
            const bool standard = rate_->EnergyChargeType() == EnergyChargeType::Standard;
            Usable((*cboStepType)[row], !standard);
            Usable((*cboBlockUnits)[row], standard);
        }
        // Indexes run from 0 to 13, so row 12 may still bring in row 13 but row 13 offers nothing
        // further. The Exists test covers a row whose successor is already loaded, which must not
        // be loaded twice.
        if (row <= 12 && !chkEnabled->Exists(row + 1)) {
            const int next = row + 1;
            // The running top belongs to the lowest loaded row. From row 0 at 1080 the first
            // loaded row lands at 1460 and the next at 1840.
            energyRowTop_ += kRowStep;
            auto place = [&](Control& c) {
                c.SetTop(energyRowTop_);
                c.SetVisible(true);
            };
            place(chkEnabled->Load(next));
            (*chkEnabled)[next].Value(0);
            ComboBox& step = cboStepType->Load(next);
            ComboBox& season = cboRSeason->Load(next);
            ComboBox& period = cboRPeriod->Load(next);
            csPintora& size = csuBlockSize->Load(next);
            for (Control* c : std::initializer_list<Control*>{&step, &season, &period, &size}) {
                place(*c);
                Usable(*c, false);
            }
            // A loaded row gets either the units list or the units label, depending on the kind of
            // rate. Code that reaches for one of them on a later row has to allow for its absence.
            if (Electric()) {
                ComboBox& units = cboBlockUnits->Load(next);
                place(units);
                Usable(units, false);
                CopyList((*cboBlockUnits)[0], units);
                if (units.ListCount() > 0) units.ListIndex(0);
            } else {
                Label& units = lblECBlockUnits->Load(next);
                place(units);
                Usable(units, false);
                units.Caption((*lblECBlockUnits)[0].Caption());
            }
            csPintora& price = csuPrice->Load(next);
            place(price);
            Usable(price, false);
            for (csPintora* p : {&size, &price}) p->RefreshUnits();
            // The offered row shows an open-ended block at price 0, so ticking it gives a usable
            // row before anything is typed.
            size.Value(rate::kOpenBlock);
            price.Value(0);
            // Lists are copied before a selection is made, and the step list and the others are
            // tested for entries because row 0's may be empty.
            CopyList((*cboStepType)[0], step);
            if (step.ListCount() > 0) step.ListIndex(0);
            CopyList((*cboRSeason)[0], season);
            SelectLast(season);
            CopyList((*cboRPeriod)[0], period);
            SelectLast(period);
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, Res(638), vbExclamation, "Utility Rate Error");
    }
    // Reached after a failure too, since the catch does not rethrow. Left up, the flag would make
    // the table ignore the user's clicks.
    rowUpdate_ = false;
}

// Turns a row back into the offered one: unticked, locked and holding the default values.
// RemoveEnergyRow calls it with rowUpdate_ up; without the flag, unticking the box could start
// another removal and the step selection could run StepTypeRule.
void frmUtilityRate::ClearEnergyRow(int row) {
    (*chkEnabled)[row].Value(0);
    for (Control* c : std::initializer_list<Control*>{&(*cboStepType)[row], &(*cboRSeason)[row],
                                                      &(*cboRPeriod)[row], &(*csuBlockSize)[row],
                                                      &(*csuPrice)[row]})
        Usable(*c, false);
    // The units list is touched for an electric rate and the label otherwise, since a loaded row
    // has just one of them.
    if (Electric()) {
        Usable((*cboBlockUnits)[row], false);
        if ((*cboBlockUnits)[row].ListCount() > 0)
            app::SelectKind((*cboBlockUnits)[row], EnergyBlockUnits::EnergyUnits);
    } else if (lblECBlockUnits->Exists(row)) {
        Usable((*lblECBlockUnits)[row], false);
    }
    if ((*cboStepType)[row].ListCount() > 0)
        app::SelectKind((*cboStepType)[row], EnergyStepType::EnergyStep);
    SelectLast((*cboRSeason)[row]);
    SelectLast((*cboRPeriod)[row]);
    (*csuBlockSize)[row].Value(rate::kOpenBlock);
    (*csuPrice)[row].Value(0);
}

// Reads the table into a vector, lets RemoveChargeRow shift it, then writes the result back to the
// controls. With rows 0 to 3 in use and row 4 offered, removing row 1 moves 2 and 3 up to 1 and 2,
// unloads the controls of row 4, makes row 3 the offered row and leaves nEnergy_ at 3.
void frmUtilityRate::RemoveEnergyRow(int row) {
    rowUpdate_ = rowRemoval_ = true;
    try {
        // The count includes the offered row, if there is one. RemoveChargeRow needs it in the
        // vector to report whether its controls have to go.
        const int existing = chkEnabled->Count();
        std::vector<EnergyRowValues> rows;
        for (int i = 0; i < existing; ++i) {
            EnergyRowValues v;
            v.step = (*cboStepType)[i].ListIndex();
            v.season = (*cboRSeason)[i].ListIndex();
            v.period = (*cboRPeriod)[i].ListIndex();
            v.blockSize = (*csuBlockSize)[i].Value();
            v.price = (*csuPrice)[i].Value();
            // The lock on the price is saved with the row because a demand step's price is locked
            // under a compound charge.
            v.priceUsable = (*csuPrice)[i].Enabled();
            if (Electric())
                v.units = (*cboBlockUnits)[i].ListIndex();
            else if (lblECBlockUnits->Exists(i))
                v.unitsCaption = (*lblECBlockUnits)[i].Caption();
            rows.push_back(v);
        }
        // Index 13 is row 14 in the rate, which numbers its rows from 1. The step type is reset in
        // the rate at once, as UnloadEC later writes step types for the rows in use and this one
        // no longer is.
        if (row == rate::kMaxChargeRows - 1)
            rate_->SetEnergyStepType(EnergyStepType::EnergyStep, rate::kMaxChargeRows);
        // A copy is counted down. nEnergy_ keeps the old count, which is also the index of the
        // offered row to unload, and takes the new count after the controls have been rewritten.
        int n = nEnergy_;
        const rate::RowRemoval r =
            rate::RemoveChargeRow(rows, n, row, EnergyRowValues{}, rate::kMaxChargeRows);
        if (r.offeredRowDropped) {
            const int gone = nEnergy_;
            // The row has either the units list or the units label, so the two unloads are tried
            // separately and the one that does not apply cannot hold up the rest.
            for (auto* arr : {cboBlockUnits}) Try([&] { arr->Unload(gone); });
            Try([&] { lblECBlockUnits->Unload(gone); });
            chkEnabled->Unload(gone);
            cboStepType->Unload(gone);
            cboRSeason->Unload(gone);
            cboRPeriod->Unload(gone);
            csuBlockSize->Unload(gone);
            csuPrice->Unload(gone);
            // The next row loaded must land where the dropped one stood, so the running top steps
            // back with it.
            energyRowTop_ -= kRowStep;
        }
        const bool compound = rate_->EnergyChargeType() == EnergyChargeType::Compound;
        // Rows above the removed one did not change and are skipped. Removing the last row in use
        // makes row equal to n, and the loop does not run.
        for (int j = row; j < n; ++j) {
            const EnergyRowValues& v = rows[static_cast<std::size_t>(j)];
            (*chkEnabled)[j].Value(1);
            (*cboStepType)[j].ListIndex(v.step);
            (*cboRSeason)[j].ListIndex(v.season);
            (*cboRPeriod)[j].ListIndex(v.period);
            (*csuBlockSize)[j].Value(v.blockSize);
            // The units and the price can be written after the step type without being
            // overwritten, because rowUpdate_ keeps StepTypeRule out.
            if (Electric())
                (*cboBlockUnits)[j].ListIndex(v.units);
            else if (lblECBlockUnits->Exists(j))
                (*lblECBlockUnits)[j].Caption(v.unitsCaption);
            (*csuPrice)[j].Value(v.price);
            // For the same reason StepTypeRule does not set the lock, so it has to be carried over
            // from the row the values came from.
            if (compound) Usable((*csuPrice)[j], v.priceUsable);
        }
        // After the shift, n is the index of the row that was last in use; it becomes the offered
        // row. In a full table this is index 13, and nothing was unloaded below it.
        ClearEnergyRow(n);
        nEnergy_ = n;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, Res(642), vbExclamation, "Utility Rate Error");
    }
    rowUpdate_ = rowRemoval_ = false;
}

// Derives the units and the price lock from the step type of an electric rate. An energy step
// takes energy units and a price; any other result, including nothing picked, takes energy per
// demand with the price at 0 and locked. Program updates and fuel rates pass through unchanged.
void frmUtilityRate::StepTypeRule(int row) {
    if (rowUpdate_ || !Electric()) return;
    Try([&] {
        ComboBox& step = (*cboStepType)[row];
        // The entry's kind, not its caption or place, decides.
        if (app::PickedKind<EnergyStepType>(step) == EnergyStepType::EnergyStep) {
            app::SelectKind((*cboBlockUnits)[row], EnergyBlockUnits::EnergyUnits);
            Usable((*csuPrice)[row], true);
        } else {
            app::SelectKind((*cboBlockUnits)[row], EnergyBlockUnits::EnergyPerDemand);
            (*csuPrice)[row].Value(0);
            Usable((*csuPrice)[row], false);
        }
    });
}

// Changes between standard (index 0) and compound (index 1). Clicks that come from loading the
// tab, or before a rate is present, are ignored; otherwise filling the form would rewrite the
// rows.
void frmUtilityRate::ChargeTypeClick(int index) {
    if (tabLoading_ || !rate_) return;
    // The rows' step types, block units and prices of the type left are kept for the way
    // back (a step type put back resets its row's units and price: those go back after it).
    const bool wasCompound = rate_->EnergyChargeType() == EnergyChargeType::Compound;
    // The controls are listed as the step types, then the block units, then the prices, in keeping
    // with the order described above.
    std::vector<Control*> rows;
    cboStepType->ForEach([&](ComboBox& c) { rows.push_back(&c); });
    cboBlockUnits->ForEach([&](ComboBox& c) { rows.push_back(&c); });
    csuPrice->ForEach([&](controls::csPintora& c) { rows.push_back(&c); });
    // The old mode comes from the rate and not from the buttons, which already show the new
    // choice. ChargeTypeSwitch is handed over as a callback, and it is there that the rate takes
    // the new type.
    modes_.Switch(wasCompound ? kModeCompound : kModeStandard,
                  index == 1 ? kModeCompound : kModeStandard, rows,
                  [&] { ChargeTypeSwitch(index); });
}

// Sets the new type in the rate first, since AddEnergyRow reads it there for rows taken into use
// later. Then it goes through the loaded rows, the offered one included, and sets their step
// types, units and locks.
void frmUtilityRate::ChargeTypeSwitch(int index) {
    rate_->SetEnergyChargeType(index == 1 ? EnergyChargeType::Compound
                                          : EnergyChargeType::Standard);
    cboStepType->ForEach([&](ComboBox& step) {
        const int j = step.Index();
        Try([&] {
            if (index == 1) {
                // The offered row stays locked; AddEnergyRow opens its fields when it is ticked.
                if (j < nEnergy_) Usable(step, true);
                // Rows after the first have no units list under a fuel rate, so its presence is
                // tested first.
                if (cboBlockUnits->Exists(j)) {
                    Usable((*cboBlockUnits)[j], false);
                    app::SelectKind((*cboBlockUnits)[j], EnergyBlockUnits::EnergyUnits);
                }
            } else {
                // A standard charge has energy steps alone, so the step is put back to that before
                // it is locked. A demand step left behind would stay out of the user's reach.
                if (step.ListCount() > 0) app::SelectKind(step, EnergyStepType::EnergyStep);
                Usable(step, false);
                if (cboBlockUnits->Exists(j)) {
                    app::SelectKind((*cboBlockUnits)[j], EnergyBlockUnits::EnergyUnits);
                    if (j < nEnergy_) Usable((*cboBlockUnits)[j], true);
                }
            }
        });
    });
}

// Fills the energy table from the rate. nEnergy_ must already hold the number of rows in use,
// because it is not counted here as LoadDemandRows does. Row 0's captions, lists and units come
// first, since the rows added later copy them.
void frmUtilityRate::LoadEnergyRows() {
    RateData& r = *rate_;
    txtECDCID->Text(std::to_string(r.EnergyClauseID()));
    const bool electric = Electric();
    SSTab1->TabCaption(1, Res(electric ? 755 : 756));
    lblEnergyChargeType->SetVisible(electric);
    (*optChgType)[0].SetVisible(electric);
    (*optChgType)[1].SetVisible(electric);
    (*optChgType)[electric && r.EnergyChargeType() == EnergyChargeType::Compound ? 1 : 0].Value(
        true);
    // A fuel rate has no charge-type buttons on view, so the type is forced in the rate too.
    // Otherwise a stored compound type would still steer RemoveEnergyRow.
    if (!electric) r.SetEnergyChargeType(m44::EnergyChargeType::Standard);
    // A first block never given a size (a new rate holds 0, below the box's minimum of 1)
    // starts open-ended, as every row added below it and the first demand block do.
    const double firstBlock = r.EnergyBlockSize(1);
    (*csuBlockSize)[0].Value(firstBlock >= 1 ? firstBlock : rate::kOpenBlock);
    ComboBox& step0 = (*cboStepType)[0];
    // The list is rebuilt on each load because its two captions differ between electric and fuel
    // rates; the kinds behind them are the same.
    step0.Clear();
    app::AddKindEntry(step0, Res(electric ? 757 : 759), EnergyStepType::EnergyStep);
    app::AddKindEntry(step0, Res(electric ? 758 : 760), EnergyStepType::DemandStep);
    if (electric) {
        (*lblECBlockUnits)[0].SetVisible(false);
        (*cboBlockUnits)[0].SetVisible(true);
        if ((*cboBlockUnits)[0].ListCount() > 0)
            app::SelectKind((*cboBlockUnits)[0], EnergyBlockUnits::EnergyUnits);
    } else {
        (*lblECBlockUnits)[0].SetTop((*cboBlockUnits)[0].Top());
        (*lblECBlockUnits)[0].SetVisible(true);
        (*cboBlockUnits)[0].SetVisible(false);
    }
    Try([&] { app::SelectKind(step0, r.EnergyStepType(1)); });
    (*lblECBlockUnits)[0].Caption(Trim(txtEnergyUnits->Text()));
    // Selects by caption and takes the first match. Without a match the selection stays as it was,
    // which for a freshly loaded row is the last entry.
    auto entryNamed = [](ComboBox& c, const std::string& name) {
        for (int i = 0; i < c.ListCount(); ++i)
            if (c.List(i) == name) {
                c.ListIndex(i);
                return;
            }
    };
    // Adding row i also loads row i + 1, so the next pass finds its controls in place. With three
    // rows in use the table ends with controls 0 to 3, the last of them unticked.
    for (int i = 0; i < nEnergy_; ++i) {
        AddEnergyRow(i);
        const int row = i + 1;
        (*csuBlockSize)[i].Value(r.EnergyBlockSize(row));
        // The step type goes in before the units and the price. AddEnergyRow has lowered
        // rowUpdate_ again, so a change of step can run StepTypeRule, which sets both of them; the
        // stored values must come last.
        Try([&] { app::SelectKind((*cboStepType)[i], r.EnergyStepType(row)); });
        if (electric)
            Try([&] { app::SelectKind((*cboBlockUnits)[i], r.EnergyBlockUnits(row)); });
        else
            (*lblECBlockUnits)[i].Caption(Trim(txtEnergyUnits->Text()));
        ComboBox& season = (*cboRSeason)[i];
        // A season flagged bad is shown red with nothing picked. If the user leaves it so,
        // UnloadEC skips it and the rate keeps the code it holds.
        if (eSeasonBad_[i]) {
            season.SetBackColor(vbRed);
            season.ListIndex(-1);
        } else {
            const int s = r.EnergySeason(row);
            // The test guards the index into seasonNames_; a code it rejects leaves the default
            // selection in place.
            if (IsSeasonCode(s)) entryNamed(season, seasonNames_[s]);
        }
        ComboBox& period = (*cboRPeriod)[i];
        if (ePeriodBad_[i]) {
            period.SetBackColor(vbRed);
            period.ListIndex(-1);
        } else {
            const int p = r.EnergyPeriod(row);
            if (IsPeriodCode(p)) entryNamed(period, periodNames_[p]);
        }
        (*csuPrice)[i].Value(r.EnergyPrice(row));
        // AddEnergyRow opened the price for any row, so the lock is set again at the end from the
        // step type shown. This applies to fuel rates as well, where StepTypeRule does nothing.
        Usable((*csuPrice)[i],
               app::PickedKind<EnergyStepType>((*cboStepType)[i]) == EnergyStepType::EnergyStep);
    }
    rowUpdate_ = false;
}

// Stores the table in the rate and, when asked, unloads the rows below the first. nEnergy_ is left
// as it is, so LoadEnergyRows can build the same number of rows again. Row i of the table is row i
// + 1 of the rate.
void frmUtilityRate::UnloadEC(bool removeRows) {
    RateData& r = *rate_;
    // The marks of all fourteen rows are taken off before those in use are set again. Without
    // this, a rate that went from five rows to three would keep rows 4 and 5 marked.
    for (int row = 1; row <= rate::kMaxChargeRows; ++row) r.SetEnergyChargeUsed(false, row);
    for (int i = 0; i < nEnergy_; ++i) {
        const int row = i + 1;
        Try([&] { r.SetEnergyChargeUsed(true, row); });
        Try([&] {
            // Nothing picked stores the code a row never given a step holds.
            r.SetEnergyStepType(app::PickedKind<EnergyStepType>((*cboStepType)[i])
                                    .value_or(KindFromStored<EnergyStepType>(0)),
                                row);
        });
        // The item data carries the code to store, not the list position. With nothing picked
        // there is no item data to read, and the rate keeps its present code.
        Try([&] {
            ComboBox& c = (*cboRSeason)[i];
            if (c.ListIndex() >= 0)
                r.SetEnergySeason(static_cast<std::int16_t>(c.ItemData(c.ListIndex())), row);
        });
        Try([&] {
            ComboBox& c = (*cboRPeriod)[i];
            if (c.ListIndex() >= 0)
                r.SetEnergyPeriod(static_cast<std::int16_t>(c.ItemData(c.ListIndex())), row);
        });
        Try([&] { r.SetEnergyBlockSize((*csuBlockSize)[i].Value(), row); });
        Try([&] { r.SetEnergyPrice((*csuPrice)[i].Value(), row); });
        if (Electric())
            Try([&] {
                r.SetEnergyBlockUnits(app::PickedKind<EnergyBlockUnits>((*cboBlockUnits)[i])
                                          .value_or(KindFromStored<EnergyBlockUnits>(0)),
                                      row);
            });
    }
    // Without removal the values are stored and the table stays on the screen.
    if (!removeRows) return;
    try {
        // Goes from the highest index down to 1. Element 0 was created by DeclareCharges and must
        // remain, as later rows are loaded and copied from it.
        for (int i = chkEnabled->UBound(); i >= 1; --i) {
            if (cboBlockUnits->Exists(i)) cboBlockUnits->Unload(i);
            if (lblECBlockUnits->Exists(i)) lblECBlockUnits->Unload(i);
            chkEnabled->Unload(i);
            cboStepType->Unload(i);
            cboRSeason->Unload(i);
            cboRPeriod->Unload(i);
            csuBlockSize->Unload(i);
            csuPrice->Unload(i);
        }
        // Back to row 0's top, so that the next row loaded lands one step below it and not below
        // the rows just removed.
        energyRowTop_ = (*cboStepType)[0].Top();
    } catch (const RuntimeError& e) {
        s_.host.MsgBox(Res(764), vbCritical);
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, Res(765), vbCritical, Res(Electric() ? 767 : 768));
    }
}

// Works as AddEnergyRow does, without the step and charge-type rules. The caller counts the row,
// and a RuntimeError is shown and not passed on.
void frmUtilityRate::AddDemandRow(int row) {
    rowUpdate_ = true;
    try {
        (*chkDCEnabled)[row].Value(1);
        // The units label is not among these: it shows the rate's unit and stays greyed even when
        // the row is in use.
        for (Control* c : std::initializer_list<Control*>{
                 &(*cboDCSeason)[row], &(*cboDCPeriod)[row], &(*csuDCBlockSize)[row],
                 &(*csuDCPrice)[row], &(*txtDCID)[row]})
            Usable(*c, true);
        // The last index is 13, so row 13 offers no further row, and a successor already loaded is
        // not loaded again.
        if (row <= 12 && !chkDCEnabled->Exists(row + 1)) {
            const int next = row + 1;
            demandRowTop_ += kRowStep;
            auto place = [&](Control& c, bool visible) {
                c.SetTop(demandRowTop_);
                c.SetVisible(visible);
            };
            CheckBox& chk = chkDCEnabled->Load(next);
            place(chk, true);
            chk.Value(0);
            ComboBox& season = cboDCSeason->Load(next);
            ComboBox& period = cboDCPeriod->Load(next);
            csPintora& size = csuDCBlockSize->Load(next);
            Label& units = lblDCBlockUnits->Load(next);
            csPintora& price = csuDCPrice->Load(next);
            for (Control* c :
                 std::initializer_list<Control*>{&season, &period, &size, &units, &price}) {
                place(*c, true);
                Usable(*c, false);
            }
            // The clause id is positioned with its row but kept hidden like row 0's. It still
            // needs a value, because UnloadDC stores it.
            TextBox& id = txtDCID->Load(next);
            place(id, false);
            id.SetEnabled(false);
            id.Text("1");
            CopyList((*cboDCSeason)[0], season);
            SelectLast(season);
            CopyList((*cboDCPeriod)[0], period);
            SelectLast(period);
            for (csPintora* p : {&size, &price}) p->RefreshUnits();
            size.Value(rate::kOpenBlock);
            price.Value(0);
            // An electric rate prices demand in its demand unit; a fuel rate has the energy unit
            // in the same column.
            units.Caption(Electric() ? Trim(cboDemandUnits->Text()) : Trim(txtEnergyUnits->Text()));
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, Res(637), vbExclamation, "Utility Rate Error");
    }
    rowUpdate_ = false;
}

// Same method as RemoveEnergyRow. In a full table, removing index 5 moves 6 to 13 up one place and
// clears 13; nothing is unloaded, because no offered row stood below it.
void frmUtilityRate::RemoveDemandRow(int row) {
    rowUpdate_ = rowRemoval_ = true;
    try {
        const int existing = chkDCEnabled->Count();
        std::vector<DemandRowValues> rows;
        for (int i = 0; i < existing; ++i) {
            DemandRowValues v;
            v.season = (*cboDCSeason)[i].ListIndex();
            v.period = (*cboDCPeriod)[i].ListIndex();
            v.blockSize = (*csuDCBlockSize)[i].Value();
            v.price = (*csuDCPrice)[i].Value();
            v.unitsCaption = (*lblDCBlockUnits)[i].Caption();
            v.clause = (*txtDCID)[i].Text();
            rows.push_back(v);
        }
        // The old count is still needed below as the index of the offered row's controls, so the
        // removal works on a copy.
        int n = nDemand_;
        const rate::RowRemoval r =
            rate::RemoveChargeRow(rows, n, row, DemandRowValues{}, rate::kMaxChargeRows);
        if (r.offeredRowDropped) {
            const int gone = nDemand_;
            chkDCEnabled->Unload(gone);
            cboDCSeason->Unload(gone);
            cboDCPeriod->Unload(gone);
            csuDCBlockSize->Unload(gone);
            lblDCBlockUnits->Unload(gone);
            csuDCPrice->Unload(gone);
            txtDCID->Unload(gone);
            demandRowTop_ -= kRowStep;
        }
        // rowUpdate_ is up while the values are written back, so the ticks do not start another
        // removal and a red season or period is not painted white.
        for (int j = row; j < n; ++j) {
            const DemandRowValues& v = rows[static_cast<std::size_t>(j)];
            (*chkDCEnabled)[j].Value(1);
            (*cboDCSeason)[j].ListIndex(v.season);
            (*cboDCPeriod)[j].ListIndex(v.period);
            (*csuDCBlockSize)[j].Value(v.blockSize);
            (*lblDCBlockUnits)[j].Caption(v.unitsCaption);
            (*csuDCPrice)[j].Value(v.price);
            (*txtDCID)[j].Text(v.clause);
        }
        // The row taken out of use: a row put back into use later names clause 1.
        (*chkDCEnabled)[n].Value(0);
        for (Control* c : std::initializer_list<Control*>{&(*cboDCSeason)[n], &(*cboDCPeriod)[n],
                                                          &(*csuDCBlockSize)[n], &(*csuDCPrice)[n],
                                                          &(*txtDCID)[n], &(*lblDCBlockUnits)[n]})
            Usable(*c, false);
        SelectLast((*cboDCSeason)[n]);
        SelectLast((*cboDCPeriod)[n]);
        (*csuDCBlockSize)[n].Value(rate::kOpenBlock);
        (*csuDCPrice)[n].Value(0);
        (*lblDCBlockUnits)[n].Caption(Electric() ? Trim(cboDemandUnits->Text())
                                                 : Trim(txtEnergyUnits->Text()));
        (*txtDCID)[n].Text("1");
        // Set last, so a failure before this point leaves the count as it was.
        nDemand_ = n;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, Res(641), vbExclamation, "Utility Rate Error");
    }
    rowUpdate_ = rowRemoval_ = false;
}

// Counts the rows in use from the rate, sets row 0 to the offered row's defaults and then fills
// the rows in use. With none in use, row 0 stays as the offered row.
void frmUtilityRate::LoadDemandRows() {
    RateData& r = *rate_;
    // The count stops at the first unused row. With rows 1, 2 and 4 marked in the rate it is 2.
    nDemand_ = 0;
    while (nDemand_ < rate::kMaxChargeRows && r.DemandChargeUsed(nDemand_ + 1)) ++nDemand_;
    const std::string units =
        Electric() ? Trim(cboDemandUnits->Text()) : Trim(txtEnergyUnits->Text());
    (*csuDCBlockSize)[0].Value(rate::kOpenBlock);
    (*csuDCPrice)[0].Value(0);
    (*txtDCID)[0].Text("1");
    SelectLast((*cboDCSeason)[0]);
    SelectLast((*cboDCPeriod)[0]);
    (*lblDCBlockUnits)[0].Caption(units);
    auto entryNamed = [](ComboBox& c, const std::string& name) {
        for (int i = 0; i < c.ListCount(); ++i)
            if (c.List(i) == name) {
                c.ListIndex(i);
                return;
            }
    };
    for (int k = 0; k < nDemand_; ++k) {
        AddDemandRow(k);
        // AddDemandRow has just lowered the flag. It goes up again so that clearing the selection
        // below cannot reach the handler that turns a red box white.
        rowUpdate_ = true;
        const int row = k + 1;
        ComboBox& season = (*cboDCSeason)[k];
        // Shown red with nothing picked, so that UnloadDC passes over it unless the user chooses a
        // season.
        if (dSeasonBad_[k]) {
            season.SetBackColor(vbRed);
            season.ListIndex(-1);
        } else {
            const int s = r.DemandSeason(row);
            if (IsSeasonCode(s)) entryNamed(season, seasonNames_[s]);
        }
        ComboBox& period = (*cboDCPeriod)[k];
        if (dPeriodBad_[k]) {
            period.SetBackColor(vbRed);
            period.ListIndex(-1);
        } else {
            const int p = r.DemandPeriod(row);
            if (IsPeriodCode(p)) entryNamed(period, periodNames_[p]);
        }
        (*csuDCBlockSize)[k].Value(r.DemandBlockSize(row));
        (*lblDCBlockUnits)[k].Caption(units);
        (*csuDCPrice)[k].Value(r.DemandPrice(row));
        (*txtDCID)[k].Text(std::to_string(r.DemandClauseID(row)));
    }
    rowUpdate_ = false;
}

// The demand counterpart of UnloadEC: the marks come off all rows first, the rows in use are
// stored, and the controls above index 0 go if asked. nDemand_ is not changed here; LoadDemandRows
// counts it afresh from the marks.
void frmUtilityRate::UnloadDC(bool removeRows) {
    RateData& r = *rate_;
    for (int row = 1; row <= rate::kMaxChargeRows; ++row) r.SetDemandChargeUsed(false, row);
    for (int k = 0; k < nDemand_; ++k) {
        const int row = k + 1;
        Try([&] { r.SetDemandChargeUsed(true, row); });
        Try([&] {
            ComboBox& c = (*cboDCSeason)[k];
            if (c.ListIndex() >= 0)
                r.SetDemandSeason(static_cast<std::int16_t>(c.ItemData(c.ListIndex())), row);
        });
        Try([&] {
            ComboBox& c = (*cboDCPeriod)[k];
            if (c.ListIndex() >= 0)
                r.SetDemandPeriod(static_cast<std::int16_t>(c.ItemData(c.ListIndex())), row);
        });
        Try([&] { r.SetDemandBlockSize((*csuDCBlockSize)[k].Value(), row); });
        Try([&] { r.SetDemandPrice((*csuDCPrice)[k].Value(), row); });
        // The id is held as text, so it is parsed and rounded to a whole number before it is
        // stored.
        Try([&] { r.SetDemandClauseID(RoundInt(ParseNumber((*txtDCID)[k].Text())), row); });
    }
    if (!removeRows) return;
    try {
        // Row 0 stays as the pattern for later rows, and the running top goes back to it
        // afterwards.
        for (int i = chkDCEnabled->UBound(); i >= 1; --i) {
            chkDCEnabled->Unload(i);
            cboDCSeason->Unload(i);
            cboDCPeriod->Unload(i);
            csuDCBlockSize->Unload(i);
            lblDCBlockUnits->Unload(i);
            csuDCPrice->Unload(i);
            txtDCID->Unload(i);
        }
        demandRowTop_ = (*cboDCSeason)[0].Top();
    } catch (const RuntimeError&) {
        s_.host.MsgBox(Res(766), vbCritical);
    }
}

// Builds the same set of rule fields twice, once per clause. The arrays are indexed 0 and 1, while
// the rate numbers its clauses 1 and 2. The month lists are filled by LoadDemandClauses.
void frmUtilityRate::DeclareClauses() {
    Frame& tab = (*fraRates)[3];
    fraDemand1 = &AddArray<Frame>("fraDemand1");
    chkRachetClause = &AddArray<CheckBox>("chkRachetClause");
    uncRachMult = &AddArray<csPintora>("uncRachMult");
    cboPeakStart = &AddArray<ComboBox>("cboPeakStart");
    cboPeakStop = &AddArray<ComboBox>("cboPeakStop");
    cboAppliesStart = &AddArray<ComboBox>("cboAppliesStart");
    cboAppliesStop = &AddArray<ComboBox>("cboAppliesStop");
    chkTWClause = &AddArray<CheckBox>("chkTWClause");
    csuTWMult = &AddArray<csPintora>("csuTWMult");
    csuTWCWindow = &AddArray<csPintora>("csuTWCWindow");
    chkPowFactMult = &AddArray<CheckBox>("chkPowFactMult");
    csuPFMMult = &AddArray<csPintora>("csuPFMMult");
    chkMinDemand = &AddArray<CheckBox>("chkMinDemand");
    csuMDCMin = &AddArray<csPintora>("csuMDCMin");
    lblMinDemand = &AddArray<Label>("lblMinDemand");
    chkDemandMultClause = &AddArray<CheckBox>("chkDemandMultClause");
    csuPMCMult = &AddArray<csPintora>("csuPMCMult");
    cboPMCSeason = &AddArray<ComboBox>("cboPMCSeason");
    cboPMCPeriod = &AddArray<ComboBox>("cboPMCPeriod");
    // Placing a box in its frame hands back its text-box face; the box itself is set up here.
    auto box = [](TextBox& placed, const char* tag, const char* format, double min, double max,
                  int unit) {
        // The cast down holds because the controls handed to this helper all come from csPintora
        // arrays. A plain text box passed here would be undefined behaviour.
        auto& p = static_cast<csPintora&>(placed);
        p.SetTag(tag);
        p.Format(format);
        p.Min(min);
        p.Max(max);
        if (unit > 0) p.UnitCode(unit);
    };
    // Each rule's frame and label is an array element per clause, so that the two clauses'
    // controls never share a name.
    auto& fraRachet1 = AddArray<Frame>("fraRachet1");
    auto& fraTrailWin1 = AddArray<Frame>("fraTrailWin1");
    auto& fraPowFact1 = AddArray<Frame>("fraPowFact1");
    auto& fraMinDemand1 = AddArray<Frame>("fraMinDemand1");
    auto& fraDemandMult1 = AddArray<Frame>("fraDemandMult1");
    auto& lblRachMult = AddArray<Label>("lblRachMult");
    std::array<ControlArray<Label>*, 4> lblMonth = {
        &AddArray<Label>("lblPeakStart"), &AddArray<Label>("lblPeakStop"),
        &AddArray<Label>("lblAppliesStart"), &AddArray<Label>("lblAppliesStop")};
    auto& lblTW = AddArray<Label>("lblTW");
    auto& lblTWWindow = AddArray<Label>("lblTWWindow");
    auto& lblTWCWindow = AddArray<Label>("lblTWCWindow");
    auto& lblPMCMult = AddArray<Label>("lblPMCMult");
    auto& lblPMCSeason = AddArray<Label>("lblPMCSeason");
    auto& lblPMCPeriod = AddArray<Label>("lblPMCPeriod");
    for (int i = 0; i < 2; ++i) {
        Frame& f = fraDemand1->Add(i, 120, 120, 10440, 5160).In(tab);
        f.Caption(i == 0 ? "Demand Clause 1" : "Demand Clause 2");
        if (i == 1) f.SetVisible(false);  // the second clause is kept but never shown
        Frame& rach = fraRachet1.Add(i, 120, 300, 5040, 2280).In(f);
        rach.Caption("      Ratchet Clause");
        chkRachetClause->Add(i, 165, 15, 180, 195).In(rach);
        lblRachMult.Add(i, 240, 390, 1800, 255).Caption("Multiplier").In(rach);
        box(uncRachMult->Add(i, 2280, 360, 1200, 315).In(rach), "Ratchet multiplier", "##0", 0, 100,
            kUnitPercent);
        const char* monthLabels[] = {"Peaking Period Start", "Peaking Period Stop", "Applies Start",
                                     "Applies Stop"};
        ControlArray<ComboBox>* monthLists[] = {cboPeakStart, cboPeakStop, cboAppliesStart,
                                                cboAppliesStop};
        // The four month lists stand 360 twips apart, at 780, 1140, 1500 and 1860, with their
        // labels 30 lower. The two lists for the months the clause applies carry a tag; the
        // peaking ones have an empty one.
        for (int k = 0; k < 4; ++k) {
            lblMonth[static_cast<std::size_t>(k)]
                ->Add(i, 240, 810 + 360 * k, 1980, 255)
                .Caption(monthLabels[k])
                .In(rach);
            ComboBox& c = monthLists[k]->Add(i, 2280, 780 + 360 * k, 1200, 315).Style(2).In(rach);
            c.SetTag(k == 2   ? "First month rachet clause applies"
                     : k == 3 ? "Last month rachet clause applies"
                              : "");
        }
        Frame& tw = fraTrailWin1.Add(i, 5280, 300, 5040, 1140).In(f);
        tw.Caption("      Trailing Window");
        chkTWClause->Add(i, 165, 15, 180, 195).In(tw);
        lblTW.Add(i, 240, 300, 1800, 255).Caption("Multiplier").In(tw);
        box(csuTWMult->Add(i, 2280, 270, 1200, 315).In(tw), "Trailing window multiplier", "##0", 0,
            100, kUnitPercent);
        lblTWWindow.Add(i, 240, 690, 1800, 255).Caption("Window").In(tw);
        // The window runs from 1 to 11 months and has no unit code, hence the 0. ClauseClick goes
        // back to the upper limit when the rule is unticked.
        box(csuTWCWindow->Add(i, 2280, 660, 1200, 315).In(tw), "Trailing window", "#0", 1, 11, 0);
        lblTWCWindow.Add(i, 3600, 690, 1200, 255).Caption("Months").In(tw);
        Frame& pf = fraPowFact1.Add(i, 5280, 1560, 5040, 720).In(f);
        chkPowFactMult->Add(i, 240, 300, 1980, 255).Caption("Power Factor").In(pf);
        // This multiplier may go up to 200 percent, where the other three percentages stop at 100.
        box(csuPFMMult->Add(i, 2280, 270, 1200, 315).In(pf), "Power factor multiplier", "##0", 0,
            200, kUnitPercent);
        Frame& md = fraMinDemand1.Add(i, 5280, 2400, 5040, 720).In(f);
        chkMinDemand->Add(i, 240, 300, 1980, 255).Caption("Minimum Demand").In(md);
        box(csuMDCMin->Add(i, 2280, 270, 1200, 315).In(md), "Minimum demand", "######0", 0, 9999999,
            kUnitKw);
        lblMinDemand->Add(i, 3600, 300, 1200, 255).Caption("kW").In(md);
        Frame& dm = fraDemandMult1.Add(i, 120, 2700, 5040, 1560).In(f);
        dm.Caption("      Demand Multiplier");
        chkDemandMultClause->Add(i, 165, 15, 180, 195).In(dm);
        lblPMCMult.Add(i, 240, 390, 1800, 255).Caption("Multiplier").In(dm);
        box(csuPMCMult->Add(i, 2280, 360, 1200, 315).In(dm), "Demand multiplier", "##0", 0, 100,
            kUnitPercent);
        lblPMCSeason.Add(i, 240, 780, 1800, 255).Caption("Season").In(dm);
        cboPMCSeason->Add(i, 2280, 750, 2400, 315).Style(2).In(dm);
        lblPMCPeriod.Add(i, 240, 1170, 1800, 255).Caption("Period").In(dm);
        cboPMCPeriod->Add(i, 2280, 1140, 2400, 315).Style(2).In(dm);
    }
    // The position in this list is the rule number that ClauseClick switches on and builds its
    // mode from: 0 ratchet, 1 trailing window, 2 power factor, 3 minimum demand, 4 demand
    // multiplier. Reordering it means changing that switch and the calls in LoadDemandClauses.
    const ControlArray<CheckBox>* rules[] = {chkRachetClause, chkTWClause, chkPowFactMult,
                                             chkMinDemand, chkDemandMultClause};
    for (int rule = 0; rule < 5; ++rule)
        const_cast<ControlArray<CheckBox>*>(rules[rule])->OnEach([this, rule](CheckBox& c) {
            c.OnClick.Connect([this, rule, &c] { ClauseClick(rule, c.Index()); });
        });
    for (auto* arr : {cboPMCSeason, cboPMCPeriod})
        arr->OnEach([this](ComboBox& c) {
            c.OnClick.Connect([this, &c] {
                if (!tabLoading_ && !rowUpdate_) c.SetBackColor(vbWhite);
            });
        });
}

// Opens or locks the fields of one rule in clause i according to its tick box, and gives an
// unticked rule its neutral values. It serves the user's clicks and is also called directly by
// LoadDemandClauses. The mode number is different for each pair of rule and clause: rule 3 in the
// second clause gives kModeClause + 7.
void frmUtilityRate::ClauseClick(int rule, int i) {
    // A rule unticked by the user keeps its fields' values for the tick that brings it back.
    const int mode = kModeClause + 2 * rule + i;
    auto setAll = [&](std::initializer_list<Control*> fields, bool on) {
        // The values are kept before anything changes, because the cases below overwrite them with
        // defaults once this helper returns. While the tab is loading nothing is kept or restored,
        // as the fields do not yet hold the user's values.
        if (!on && !tabLoading_) modes_.Keep(mode, std::vector<Control*>(fields));
        for (Control* c : fields) Try([&] { Usable(*c, on); });
        if (on && !tabLoading_) modes_.Restore(mode);
    };
    switch (rule) {
        case 0: {
            const bool on = (*chkRachetClause)[i].Value() == 1;
            setAll({&(*uncRachMult)[i], &(*cboPeakStart)[i], &(*cboPeakStop)[i],
                    &(*cboAppliesStart)[i], &(*cboAppliesStop)[i]},
                   on);
            // Unticked, the ratchet shows 100 percent and the full year: index 0 is the first
            // month and index 11 the twelfth.
            if (!on) {
                Try([&] { (*uncRachMult)[i].Value(100); });
                for (auto* arr : {cboPeakStart, cboAppliesStart})
                    Try([&] { (*arr)[i].ListIndex(0); });
                for (auto* arr : {cboPeakStop, cboAppliesStop})
                    Try([&] { (*arr)[i].ListIndex(11); });
            }
            break;
        }
        case 1: {
            const bool on = (*chkTWClause)[i].Value() == 1;
            setAll({&(*csuTWMult)[i], &(*csuTWCWindow)[i]}, on);
            if (!on) {
                Try([&] { (*csuTWMult)[i].Value(100); });
                Try([&] { (*csuTWCWindow)[i].Value(11); });
            }
            break;
        }
        case 2: {
            const bool on = (*chkPowFactMult)[i].Value() == 1;
            setAll({&(*csuPFMMult)[i]}, on);
            if (!on) Try([&] { (*csuPFMMult)[i].Value(100); });
            break;
        }
        case 3: {
            const bool on = (*chkMinDemand)[i].Value() == 1;
            setAll({&(*csuMDCMin)[i]}, on);
            // The minimum demand is a quantity and not a percentage, so its neutral value is 0
            // where the multipliers have 100.
            if (!on) Try([&] { (*csuMDCMin)[i].Value(0); });
            break;
        }
        // Takes rule 4, the demand multiplier.
        default: {
            const bool on = (*chkDemandMultClause)[i].Value() == 1;
            setAll({&(*csuPMCMult)[i], &(*cboPMCSeason)[i], &(*cboPMCPeriod)[i]}, on);
            if (!on) {
                Try([&] { (*csuPMCMult)[i].Value(100); });
                Try([&] { SelectLast((*cboPMCSeason)[i]); });
                Try([&] { SelectLast((*cboPMCPeriod)[i]); });
            }
            break;
        }
    }
    // Whichever rule was clicked, the ratchet and trailing-window tick boxes of this clause end
    // enabled, so ticking one does not shut out the other.
    Try([&] { (*chkRachetClause)[i].SetEnabled(true); });
    Try([&] { (*chkTWClause)[i].SetEnabled(true); });
}

// Shows both clauses, the hidden second one too. For a rule it sets the tick, calls ClauseClick
// for the locks and then writes stored values, since an unticked rule is given defaults by that
// call. It does not raise tabLoading_ itself; with the flag down ClauseClick would also keep and
// restore values.
void frmUtilityRate::LoadDemandClauses() {
    RateData& r = *rate_;
    // The month lists must be filled before the first ClauseClick, which selects index 0 or 11 in
    // them.
    for (auto* arr : {cboPeakStart, cboPeakStop, cboAppliesStart, cboAppliesStop})
        arr->ForEach([&](ComboBox& c) {
            c.Clear();
            for (int m = 0; m < 12; ++m) c.AddItem(s_.g_szMonthAbbr[m]);
        });
    // Months are numbered from 1 and list positions from 0, so March, 3, is index 2. A stored 0
    // gives -1, nothing picked, and StoreClause turns that back into 0.
    auto month = [](ComboBox& c, int m) { Try([&] { c.ListIndex(m - 1); }); };
    auto named = [](ComboBox& c, const std::string& name) {
        for (int k = 0; k < c.ListCount(); ++k)
            if (c.List(k) == name) {
                c.ListIndex(k);
                return;
            }
    };
    for (int c = 1; c <= 2; ++c) {
        const int i = c - 1;
        (*chkRachetClause)[i].Value(r.RatchetClause(c) ? 1 : 0);
        ClauseClick(0, i);
        (*uncRachMult)[i].Value(r.RatchetMultiplier(c));
        // These follow ClauseClick(0, i), which sets an unticked ratchet to the full year; the
        // stored months then replace that.
        month((*cboAppliesStart)[i], r.AppliesMonthStart(c));
        month((*cboAppliesStop)[i], r.AppliesMonthStop(c));
        month((*cboPeakStart)[i], r.PeakingMonthStart(c));
        month((*cboPeakStop)[i], r.PeakingMonthStop(c));
        (*csuPFMMult)[i].Value(r.PowerFactorMultiplier(c));
        // Season and period are selected before ClauseClick(4, i), so with the rule unticked they
        // end on the last entry of their lists and not on the stored one.
        const int s = r.MultiplierSeason(c), p = r.MultiplierPeriod(c);
        if (IsSeasonCode(s)) named((*cboPMCSeason)[i], seasonNames_[s]);
        if (IsPeriodCode(p)) named((*cboPMCPeriod)[i], periodNames_[p]);
        (*chkDemandMultClause)[i].Value(r.DemandMultiplierClause(c) ? 1 : 0);
        if (!r.DemandMultiplierClause(c)) {
            (*cboPMCSeason)[i].SetBackColor(vbButtonFace);
            (*cboPMCPeriod)[i].SetBackColor(vbButtonFace);
        }
        ClauseClick(4, i);
        (*chkTWClause)[i].Value(r.TrailingWindowClause(c) ? 1 : 0);
        ClauseClick(1, i);
        (*csuTWMult)[i].Value(r.WindowMultiplier(c));
        (*csuTWCWindow)[i].Value(r.WindowMonths(c));
        (*chkMinDemand)[i].Value(r.MinimumDemandClause(c) ? 1 : 0);
        ClauseClick(3, i);
        (*csuMDCMin)[i].Value(r.MinimumDemand(c));
        // For an electric rate ClauseClick comes after the stored power-factor multiplier was put
        // in, so an unticked rule shows 100. For a fuel rate the rule is hidden and its handler is
        // not called from here.
        if (Electric()) {
            (*chkPowFactMult)[i].Value(r.PowerFactorClause(c) ? 1 : 0);
            ClauseClick(2, i);
        } else {
            (*chkPowFactMult)[i].SetVisible(false);
            (*csuPFMMult)[i].SetVisible(false);
        }
        (*csuPMCMult)[i].Value(r.DemandMultiplier(c));
    }
}

// Writes clause i of the form to clause i + 1 of the rate, ticked rules or not, so an unticked
// rule stores what its locked fields show.
void frmUtilityRate::StoreClause(int i) {
    RateData& r = *rate_;
    const int c = i + 1;
    r.SetRatchetClause((*chkRachetClause)[i].Value() == 1, c);
    // The ratchet, window and demand multipliers and the window's months are stored as whole
    // numbers; the power factor and the minimum demand are stored as float.
    r.SetRatchetMultiplier(RoundInt((*uncRachMult)[i].Value()), c);
    // List positions become month numbers: index 0 is month 1, and nothing picked, -1, is stored
    // as 0.
    r.SetPeakingMonthStart(static_cast<std::int16_t>((*cboPeakStart)[i].ListIndex() + 1), c);
    r.SetPeakingMonthStop(static_cast<std::int16_t>((*cboPeakStop)[i].ListIndex() + 1), c);
    r.SetAppliesMonthStart(static_cast<std::int16_t>((*cboAppliesStart)[i].ListIndex() + 1), c);
    r.SetAppliesMonthStop(static_cast<std::int16_t>((*cboAppliesStop)[i].ListIndex() + 1), c);
    r.SetTrailingWindowClause((*chkTWClause)[i].Value() == 1, c);
    r.SetWindowMultiplier(RoundInt((*csuTWMult)[i].Value()), c);
    r.SetWindowMonths(RoundInt((*csuTWCWindow)[i].Value()), c);
    r.SetPowerFactorClause((*chkPowFactMult)[i].Value() == 1, c);
    r.SetPowerFactorMultiplier(static_cast<float>((*csuPFMMult)[i].Value()), c);
    r.SetMinimumDemandClause((*chkMinDemand)[i].Value() == 1, c);
    r.SetMinimumDemand(static_cast<float>((*csuMDCMin)[i].Value()), c);
    r.SetDemandMultiplierClause((*chkDemandMultClause)[i].Value() == 1, c);
    r.SetDemandMultiplier(RoundInt((*csuPMCMult)[i].Value()), c);
    ComboBox& s = (*cboPMCSeason)[i];
    ComboBox& p = (*cboPMCPeriod)[i];
    // With nothing picked the rate keeps its present code, as in the two charge tables.
    if (s.ListIndex() >= 0)
        r.SetMultiplierSeason(static_cast<std::int16_t>(s.ItemData(s.ListIndex())), c);
    if (p.ListIndex() >= 0)
        r.SetMultiplierPeriod(static_cast<std::int16_t>(p.ItemData(p.ListIndex())), c);
}

}  // namespace m44::editors
