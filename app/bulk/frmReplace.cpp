// The replace dialog: its field catalogue, how each field is offered for entry, when a run
// may start, and its life from the main window's command to its close.
#include "app/bulk/frmReplace.h"

#include "app/core/AppState.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"

namespace m44::bulk {

using namespace forms;

namespace {

// The background of entry boxes that are disabled; LoadFieldList paints them with it and
// FieldClick turns them white again.
constexpr Color kGrey = 0xC0C0C0;  // RGB 192, 192, 192

// Unit labels 1 to 16 by control name, with their design (inch-pound) captions; the unit-label
// object replaces the captions it knows for the user's unit system.
const char* const kLabelNames[16] = {"lblBTUHrSqftF", "lblBtuPerHourPerson",
                                     "lblBTUPerHr",   "lblCFM",
                                     "lblCFMsqft",    "lblHrSqftFPerBTU",
                                     "lblLbsPerSqFt", "lblSqftPerson",
                                     "lblWatts",      "lblWpSqM",
                                     "lblFt",         "lblBlank",
                                     "lblACH",        "lblDegF",
                                     "lblCFMPerson",  "lblPercent"};
// Runs parallel to kLabelNames: the caption of label k is entry k - 1. These texts only matter
// until FormLoad has the unit service set the labels; after that the label controls hold the
// captions to be used.
const char* const kLabelCaptions[16] = {"BTU/hr/ft²/F",
                                        "BTU/hr/person",
                                        "BTU/hr",
                                        "CFM",
                                        "CFM/ft²",
                                        "hr-ft²-F/BTU",
                                        "lb/ft²",
                                        "ft²/person",
                                        "W",
                                        "W/ft²",
                                        "ft",
                                        "",
                                        "ACH",
                                        "°F",
                                        "CFM/person",
                                        "%"};

// Same order as the tabs of Catalogue, since one tab number indexes both.
const char* const kTabCaptions[7] = {"General",          "Internals",    "Walls, Windows, Doors",
                                     "Roofs, Skylights", "Infiltration", "Floors",
                                     "Partitions"};

// A field of kind 1, entered as a number. The label number picks the unit shown beside the boxes;
// textLabel, when not 0, puts a unit into the field's name as well, with the suffix after it.
ReplaceField Num(const char* text, int label, std::int32_t code, int textLabel = 0,
                 const char* suffix = "") {
    return {text, textLabel, suffix, 1, label, code};
}
// A field of kind 2, picked from a list. Label 12 is the blank one, so FieldClick can show and
// hide a unit label for both kinds without a special case.
ReplaceField Choice(const char* text) { return {text, 0, "", 2, 12, 0}; }

// The position of a field in its tab is its identity: the field combo stores it as item data and
// FillChoices compares it with fixed numbers. Inserting or moving an entry means adapting those
// numbers too, for example 2 on tab 0, 16 on tab 1 and 9 on tab 4.
const std::array<std::vector<ReplaceField>, 7>& Catalogue() {
    // Built once, on the first call, and never changed, so references into it stay valid for the
    // rest of the program.
    static const std::array<std::vector<ReplaceField>, 7> table = {{
        {Num("Avg. Ceiling Height", 11, 19), Num("Building Weight", 7, 21), Choice("Space Usage"),
         Num("OA Requirement 1 ", 4, 13, 4), Num("OA Requirement 1 ", 15, 63, 15),
         Num("OA Requirement 1 ", 5, 15, 5), Num("OA Requirement 1 ", 16, 0, 16),
         Num("OA Requirement 2 ", 4, 13, 4), Num("OA Requirement 2 ", 15, 63, 15),
         Num("OA Requirement 2 ", 5, 15, 5), Num("OA Requirement 2 ", 16, 0, 16)},
        {Num("Overhead Lighting ", 10, 30, 10),
         Num("Overhead Lighting Total Watts", 9, 0),
         Num("Overhead Lighting Ballast Multiplier", 12, 0),
         Choice("Overhead Lighting Schedule"),
         Num("Task Lighting ", 10, 30, 10),
         Num("Task Lighting Total Watts", 9, 0),
         Choice("Task Lighting Schedule"),
         Num("Electric Equipment ", 10, 30, 10),
         Num("Electric Equipment Total Watts", 9, 0),
         Choice("Electric Equipment Schedule"),
         Num("Misc. Sensible Heat Gain", 3, 27),
         Choice("Misc. Sensible Schedule"),
         Num("Misc Latent Heat Gain", 3, 27),
         Choice("Misc. Latent Schedule"),
         Num("Occupancy (people)", 12, 0),
         Num("Occupancy (", 8, 1, 8, ")"),
         Choice("People Activity Level"),
         Num("People Sensible Heat Gain", 2, 27),
         Num("People Latent Heat Gain", 2, 27),
         Choice("People Schedule")},
        {Choice("Door Type"), Choice("External Shade Type"), Choice("Wall Type"),
         Choice("Window Type")},
        {Choice("Roof Type"), Choice("Skylight Type")},
        {Num("Design Cooling ", 4, 13, 4), Num("Design Cooling ", 5, 15, 5),
         Num("Design Cooling ACH", 13, 0), Num("Design Heating ", 4, 13, 4),
         Num("Design Heating ", 5, 15, 5), Num("Design Heating ACH", 13, 0),
         Num("Energy Analysis ", 4, 13, 4), Num("Energy Analysis ", 5, 15, 5),
         Num("Energy Analysis ACH", 13, 0), Choice("Calculate Infiltration Only When Fan Off")},
        // The two R-values convert as m2.K/W in SI (code 42), as their label and the space
        // editor do; the kilowatt form (43) would store them a thousand times off.
        {Num("Slab Floor Total U-value", 1, 44), Num("Slab Floor Edge Insulation R-value", 6, 42),
         Num("Basement Floor Total U-value", 1, 44),
         Num("Basement Floor Depth Below Grade", 11, 19), Num("Basement Wall U-value", 1, 44),
         Num("Basement Wall Insulation R-value", 6, 42),
         Num("Basement Wall Depth of Insulation", 11, 19),
         Num("Floor Above Uncond. Space total U-value", 1, 44),
         Num("Unconditioned Space Max. Temp.", 14, 38), Num("Ambient at Space Max Temp.", 14, 38),
         Num("Unconditioned Space Min. Temp.", 14, 38), Num("Ambient at Space Min. Temp.", 14, 38)},
        {Num("Partition U-value", 1, 44), Num("Unconditioned Space Max. Temp.", 14, 38),
         Num("Ambient at Space Max. Temp.", 14, 38), Num("Unconditioned Space Min. Temp.", 14, 38),
         Num("Ambient at Space Min. Temp.", 14, 38)},
    }};
    return table;
}

}  // namespace

const std::vector<ReplaceField>& ReplaceCatalogue(int tab) {
    // Raised as a subscript error before the cast, because a negative tab would otherwise turn
    // into a huge index.
    if (tab < 0 || tab > 6) Raise(errSubscript, "No such tab", "ReplaceCatalogue");
    return Catalogue()[static_cast<size_t>(tab)];
}

// ---- the schedule picker ----

frmReplace2::frmReplace2(qzt::AppState& s, std::int16_t& answer)
    : Form(s.host, "frmReplace2"), s_(s), answer_(answer) {
    // The picker reports through answer_: the item data of the chosen schedule, or 0 for none.
    // Only the two buttons write it, so after a close from the title bar it keeps the value it had
    // before.
    Caption("Add Schedule");
    BorderStyle(3);
    ClientSize(5400, 2640);
    StartUpPosition(2);
    lblMsg_ = &Add<Label>("lblMsg", 120, 120, 5160, 735);
    Add<Label>("lblExplain", 120, 900, 5160, 495)
        .Caption(
            "You may either choose a schedule from the list and press OK, or press Cancel and "
            "make no change to this space.");
    cmbSchedule_ = &Add<ComboBox>("cmbSchedule", 120, 1500, 5160, 315, vbComboDropDownList);
    cmdOK_ = &Add<CommandButton>("cmdOK", 1320, 2100, 1215, 375);
    cmdOK_->Caption("OK").Default(true);
    // Nothing is selected at first; the combo's click handler enables the button as soon as an
    // entry is chosen.
    cmdOK_->SetEnabled(false);
    auto& cancel = Add<CommandButton>("cmdCancel", 2760, 2100, 1215, 375);
    cancel.Caption("Cancel").Cancel(true);
    cmbSchedule_->OnClick.Connect([this] { cmdOK_->SetEnabled(cmbSchedule_->ListIndex() >= 0); });
    cmdOK_->OnClick.Connect([this] {
        const int i = cmbSchedule_->ListIndex();
        answer_ = i >= 0 ? static_cast<std::int16_t>(cmbSchedule_->ItemData(i)) : 0;
        Unload();
    });
    cancel.OnClick.Connect([this] {
        answer_ = 0;
        Unload();
    });
    OnActivate.Connect([this] { Activate(); });
    // Puts back the pointer that Activate saved, so that a caller in the middle of a longer run
    // gets its own pointer again.
    OnUnload.Connect([this](int&) { s_.host.Screen().SetMousePointer(pointer_); });
}

void frmReplace2::Msg(const std::string& text) { lblMsg_->Caption(text); }

// Runs its body once per dialog. A second pass would reload the combo, losing the choice, and
// would save the default pointer over the one to be restored.
void frmReplace2::Activate() {
    if (activated_) return;
    activated_ = true;
    app::LoadScheduleCombo(s_.input, *cmbSchedule_, 0);
    // The picker may open while the hourglass is showing, so the pointer is remembered and the
    // normal one shown while the user chooses.
    pointer_ = s_.host.Screen().MousePointer();
    s_.host.Screen().SetMousePointer(vbDefault);
}

// ---- the replace dialog ----

frmReplace::frmReplace(qzt::AppState& s) : Form(s.host, "frmReplace"), s_(s) {
    Caption("Replace");
    BorderStyle(3);
    ClientSize(9600, 4440);
    StartUpPosition(2);
    // The controls must exist before the form's events can run, as FormLoad and FormActivate use
    // them without checking.
    DeclareControls();
    OnLoad.Connect([this] { FormLoad(); });
    OnActivate.Connect([this] { FormActivate(); });
    OnUnload.Connect([this](int&) { FormUnload(); });
    // Stays on until the end of FormActivate, covering the loading of the field list and of the
    // validator.
    s_.host.Screen().SetMousePointer(vbHourglass);
}

// Defined here, where frmSpace is a complete type, because deleting the object held by validator_
// requires that.
frmReplace::~frmReplace() = default;

// Creates the controls once and wires their events. All tabs share one set of boxes, so changing
// the tab refills this set instead of showing another page.
void frmReplace::DeclareControls() {
    SSTab1 = &Add<TabbedDialog>("SSTab1", 120, 120, 9360, 3000, 7);
    SSTab1->TabsPerRow(7);
    for (int t = 0; t < 7; ++t) SSTab1->TabCaption(t, kTabCaptions[t]);
    // One frame serves every tab: it lies over the tab area, not on one page.
    Frame1 = &Add<Frame>("Frame1", 120 + 120, 120 + 420, 9120, 2460);
    Frame1->Caption(kTabCaptions[0]);
    Add<Label>("lblField", 120, 300, 1800, 255).In(*Frame1).Caption("Field:");
    cmbType = &Add<ComboBox>("cmbType", 1980, 240, 4920, 315, vbComboDropDownList).In(*Frame1);
    Add<Label>("lblOld", 120, 780, 6800, 255)
        .In(*Frame1)
        .Caption("Specific Value to Replace: (leave blank to replace all values)");
    txtOldValue = &Add<TextBox>("txtOldValue", 120, 1080, 3600, 315).In(*Frame1);
    // Lies exactly over the text box, as the new-value combo does over its own; FieldClick shows
    // one of each pair according to the kind of field.
    cmbOldValue =
        &Add<ComboBox>("cmbOldValue", 120, 1080, 3600, 315, vbComboDropDownList).In(*Frame1);
    Add<Label>("lblNew", 120, 1560, 6800, 255).In(*Frame1).Caption("Replace with Value:");
    txtNewValue = &Add<TextBox>("txtNewValue", 120, 1860, 3600, 315).In(*Frame1);
    cmbNewValue =
        &Add<ComboBox>("cmbNewValue", 120, 1860, 3600, 315, vbComboDropDownList).In(*Frame1);
    cmbOldValue->SetVisible(false);
    cmbNewValue->SetVisible(false);
    for (int k = 1; k <= 16; ++k) {
        auto& arr = AddArray<Label>(kLabelNames[k - 1]);
        for (int copy = 0; copy < 2; ++copy) {
            // Copy 0 sits beside the old value and copy 1 beside the new value, so each unit
            // exists twice.
            Label& l = arr.Add(copy, 3840, copy == 0 ? 1110 : 1890, 2000, 255).In(*Frame1);
            l.Caption(kLabelCaptions[k - 1]);
            l.SetVisible(false);
            // The first 16 entries belong to the old value and the next 16 to the new one. Label 3
            // is therefore found at 2 and at 18.
            lblUnits[static_cast<size_t>(k - 1 + 16 * copy)] = &l;
        }
    }
    ProgressBar1 = &Add<ProgressBar>("ProgressBar1", 120, 3240, 9360, 255);
    cmdOK = &Add<CommandButton>("cmdOK", 3840, 3900, 1215, 375);
    cmdOK->Caption("OK").Default(true);
    cmdCancel = &Add<CommandButton>("cmdCancel", 5280, 3900, 1215, 375);
    cmdCancel->Caption("Cancel").Cancel(true);
    cmdApply = &Add<CommandButton>("cmdApply", 6720, 3900, 1215, 375);
    cmdApply->Caption("Apply");
    cmdHelp = &Add<CommandButton>("cmdHelp", 8160, 3900, 1215, 375);
    cmdHelp->Caption("&Help");

    SSTab1->OnTabClick.Connect([this](int previous) {
        // The old field number belongs to the tab just left. With -1, FieldClick skips hiding its
        // labels, which LoadFieldList has already done for all of them.
        previousField_ = -1;
        previousTab_ = previous;
        LoadFieldList();
    });
    cmbType->OnClick.Connect([this] { FieldClick(); });
    // Number fields decide about the buttons here and choice fields in UpdateButtons. Only the new
    // value is tested, because a blank old value is allowed and means that all values are
    // replaced.
    txtNewValue->OnChange.Connect([this] {
        const bool ok = cmbType->ListIndex() >= 0 && NewValueNumeric();
        if (ok) txtNewValue->SetBackColor(vbWhite);
        cmdOK->SetEnabled(ok);
        cmdApply->SetEnabled(ok);
    });
    cmbNewValue->OnClick.Connect([this] { UpdateButtons(); });
    cmbNewValue->OnDropDown.Connect([this] { cmbNewValue->SetBackColor(vbWhite); });
    // Selects the whole text on entry, so that typing replaces the former value.
    for (TextBox* box : {txtOldValue, txtNewValue})
        box->OnGotFocus.Connect([box] {
            box->SetSelStart(0);
            box->SetSelLength(static_cast<int>(box->Text().size()));
        });
    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdApply->OnClick.Connect([this] { ApplyClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { qzt::ShowHelp(s_, 50900); });
}

// An empty list is ignored and the spaces set before stay in force.
void frmReplace::DataIndexes(const std::vector<std::int16_t>& indexes) {
    if (!indexes.empty()) indexes_ = indexes;
}

// The call returns at once because the form is modeless. It still keeps the user from its parent,
// which FormLoad disables until FormUnload.
void frmReplace::Edit(long, const void*) { Show(vbModeless, parentForm_); }

void frmReplace::FormLoad() {
    // The dialog shows its own boxes; the validator's would come twice.
    savedWarn_ = s_.input.TxtVal().Warn();
    s_.input.TxtVal().Warn(false);
    app::CenterForm(*this);
    if (parentForm_) parentForm_->SetEnabled(false);
    // Has to come before the first LoadFieldList, since EntryText builds the field names from the
    // captions set here.
    s_.input.UnitCaption().SetLabels(*this);
    cmdOK->SetEnabled(false);
    cmdApply->SetEnabled(false);
}

// The part of the start that needs a shown form, done on the first activation only. Later
// activations must not reset the field and values the user has entered.
void frmReplace::FormActivate() {
    if (activated_) return;
    activated_ = true;
    ErrObject err;
    // The names are only wanted for the title. If the index database cannot be read, the title
    // stays plain and the dialog opens all the same.
    ResumeNext(err, [&] {
        std::string names;
        auto d = db::OpenDatabase(s_.paths.g_szIndexDb, false, true);
        auto rs = d->OpenRecordset("SELECT nIndex, szName FROM Spaceindex", db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const auto index = static_cast<std::int16_t>(rs->Get("nIndex").AsLong());
            for (std::int16_t i : indexes_)
                if (i == index) {
                    // The names follow the order of the records, not of indexes_. For the spaces
                    // Lobby and Office the title ends in "Lobby", "Office", each in quotes.
                    names +=
                        (names.empty() ? "\"" : ", \"") + Trim(rs->Get("szName").AsText()) + "\"";
                    // Leaves the search at the first match, so an index given twice does not
                    // repeat the name.
                    break;
                }
        }
        rs->Close();
        d->Close();
        if (!names.empty()) Caption("Replace data in " + names);
    });
    ProgressBar1->Value(0);
    LoadFieldList();
    // The dialog keeps a space editor of its own, loaded through LoadForValidation, with itself as
    // parent; FormUnload cancels it again.
    validator_ = std::make_unique<editors::frmSpace>(s_);
    validator_->SetParentForm(this);
    validator_->LoadForValidation();
    s_.host.Screen().SetMousePointer(vbDefault);
}

// Undoes what FormLoad and FormActivate set up, whichever way the dialog is closed: the warning
// setting, the disabled parent and the loaded validator.
void frmReplace::FormUnload() {
    s_.input.TxtVal().Warn(savedWarn_);
    if (parentForm_) {
        // Enabled first, so that the parent can already take input when it is shown. Without this
        // step it would stay locked after the dialog has gone.
        parentForm_->SetEnabled(true);
        if (parentForm_->IsLoaded() && !parentForm_->Visible()) parentForm_->Show();
    }
    ErrObject err;  // closing goes on whatever the editor says
    // The validator is missing if the form is unloaded before its first activation, hence both
    // tests.
    if (validator_ && validator_->IsLoaded()) ResumeNext(err, [&] { validator_->CancelMe(); });
    // Posted and not called directly, so that the owner's callback runs after this unload handler
    // and not in the middle of it.
    if (OnClosed) s_.host.Post(OnClosed);
}

// Returns the shared boxes to an empty, disabled state and lists the fields of the current tab. It
// runs on the first activation and on every change of tab, so values entered for one tab never
// carry over to another.
void frmReplace::LoadFieldList() {
    for (TextBox* box : {txtOldValue, txtNewValue}) {
        box->Text("");
        box->SetEnabled(false);
        box->SetBackColor(kGrey);
    }
    for (ComboBox* combo : {cmbOldValue, cmbNewValue}) {
        combo->Clear();
        combo->SetEnabled(false);
        combo->SetBackColor(kGrey);
    }
    cmdOK->SetEnabled(false);
    cmdApply->SetEnabled(false);
    for (Label* l : lblUnits) l->SetVisible(false);
    cmbType->Clear();
    const int tab = SSTab1->Tab();
    const auto& fields = ReplaceCatalogue(tab);
    for (size_t f = 0; f < fields.size(); ++f) {
        cmbType->AddItem(EntryText(tab, static_cast<int>(f)));
        // Keeps the catalogue position with the entry, so FieldClick need not rely on the order in
        // which the combo shows its entries.
        cmbType->SetItemData(cmbType->NewIndex(), static_cast<long>(f));
    }
    Frame1->Caption(SSTab1->TabCaption(tab));
    // Selecting an entry raises the combo's click, as in Visual Basic, and so FieldClick enables
    // the boxes that fit the first field. It must come last, after everything has been reset.
    cmbType->ListIndex(0);
}

std::string frmReplace::EntryText(int tab, int field) const {
    const ReplaceField& f = ReplaceCatalogue(tab).at(static_cast<size_t>(field));
    std::string text = f.text;
    // Label numbers count from 1, hence the subtraction, and 0 adds no unit. With inch-pound
    // captions, "Occupancy (" with label 8 and the suffix ")" becomes "Occupancy (ft²/person)".
    if (f.textLabel > 0) text += lblUnits[static_cast<size_t>(f.textLabel - 1)]->Caption();
    return text + f.suffix;
}

bool frmReplace::NewValueNumeric() const { return IsNumeric(txtNewValue->Text()); }

// The rule for choice fields: a field and a new value must both be selected. The old value may
// stay empty.
void frmReplace::UpdateButtons() {
    const bool ok = cmbType->ListIndex() >= 0 && cmbNewValue->ListIndex() >= 0;
    cmdOK->SetEnabled(ok);
    cmdApply->SetEnabled(ok);
}

// Adapts the boxes to the field just chosen: unit labels first, then the text boxes or the combos,
// and finally the buttons.
void frmReplace::FieldClick() {
    const int pos = cmbType->ListIndex();
    if (pos < 0) return;
    MousePointerScope wait(s_.host.Screen());
    const int tab = SSTab1->Tab();
    const int field = static_cast<int>(cmbType->ItemData(pos));
    // The former labels are hidden before the new ones are shown. Two fields in a row may share a
    // unit, as the CFM entries for design cooling and design heating do, and the reverse order
    // would leave that unit invisible.
    if (previousField_ >= 0 && previousTab_ >= 0) {
        const int k = ReplaceCatalogue(previousTab_).at(static_cast<size_t>(previousField_)).label;
        lblUnits[static_cast<size_t>(k - 1)]->SetVisible(false);
        // The second copy lies 16 entries after the first: label 4 uses the entries 3 and 19.
        lblUnits[static_cast<size_t>(k + 15)]->SetVisible(false);
    }
    const ReplaceField& f = ReplaceCatalogue(tab).at(static_cast<size_t>(field));
    lblUnits[static_cast<size_t>(f.label - 1)]->SetVisible(true);
    lblUnits[static_cast<size_t>(f.label + 15)]->SetVisible(true);
    const bool number = f.kind == 1;
    // The texts are not cleared here, so a number typed for one field stays when the user moves to
    // another number field on the same tab.
    for (TextBox* box : {txtOldValue, txtNewValue}) {
        box->SetVisible(number);
        if (number) {
            box->SetEnabled(true);
            box->SetBackColor(vbWhite);
        }
    }
    for (ComboBox* combo : {cmbOldValue, cmbNewValue}) {
        combo->SetVisible(!number);
        if (!number) {
            combo->SetEnabled(true);
            combo->SetBackColor(vbWhite);
            // Each combo is refilled for every choice field, which also drops the selection made
            // for the former field.
            FillChoices(*combo, field);
        }
    }
    // Worked out afresh, because a number kept from the former field can already be valid while a
    // refilled combo has no selection yet.
    const bool ok = number ? NewValueNumeric() : cmbNewValue->ListIndex() >= 0;
    cmdOK->SetEnabled(ok);
    cmdApply->SetEnabled(ok);
    // Stored last, since the code above still needs the former field to find the labels to hide.
    previousField_ = field;
    previousTab_ = tab;
}

// Picks the source of the entries from the tab and the field's position in the catalogue. The item
// data of the entries are the values behind the texts. A choice field added without a branch here
// would get an empty list or that of another field.
void frmReplace::FillChoices(ComboBox& combo, int field) {
    combo.Clear();
    const int tab = SSTab1->Tab();
    auto item = [&](int category) { app::LoadItemCombo(s_.input, combo, category); };
    if (tab == 0 && field == 2) {
        // "<User-Defined>" (0) then the usages of the first ventilation standard.
        app::LoadSpaceUsages(s_.input, combo, 1);
    } else if (tab == 1 && field == 16) {
        app::LoadActivityLevels(combo, true);
    } else if (tab == 1) {
        // Apart from the activity level at position 16, every choice on this tab is a schedule.
        app::LoadScheduleCombo(s_.input, combo, 0);
    } else if (tab == 2) {
        // In catalogue order: door, external shade, wall and window. The array needs one entry for
        // each field of the tab, as it is indexed without a check.
        const int categories[] = {12, 13, 9, 11};
        item(categories[field]);
    } else if (tab == 3) {
        // Skylights use the same category, 11, as the windows on the tab before.
        item(field == 0 ? 10 : 11);
    } else if (tab == 4 && field == 9) {
        // The stored flag says whether infiltration occurs at all hours: "Yes" (only when
        // the fan is off) is 0.
        combo.AddItem("Yes");
        combo.SetItemData(combo.NewIndex(), 0);
        combo.AddItem("No");
        // The value of True in Visual Basic, so "No" stands for a flag that is set.
        combo.SetItemData(combo.NewIndex(), -1);
    }
}

// Runs the replacement and leaves the dialog open for the next one. The buttons are disabled
// first, so the same run cannot be started twice by a quick second click; a new value or another
// field enables them again.
void frmReplace::ApplyClick() {
    {
        MousePointerScope wait(s_.host.Screen());
        cmdOK->SetEnabled(false);
        cmdApply->SetEnabled(false);
        ApplyReplacement();
        ProgressBar1->Value(0);
    }
}

// Closes the dialog only if the run left errorFlag_ unset; otherwise the entries stay on screen
// and the user can correct them.
void frmReplace::OkClick() {
    bool close = false;
    {
        MousePointerScope wait(s_.host.Screen());
        ApplyReplacement();
        close = !errorFlag_;
    }
    // The unload waits until the inner block has ended, so the pointer is restored before
    // FormUnload runs.
    if (close) {
        s_.input.SetStatusText("Ready");
        Unload();
    }
}

// Only closes the dialog and takes nothing back, so replacements already made with Apply are not
// undone here.
void frmReplace::CancelClick() {
    s_.input.SetStatusText("Ready");
    Unload();
}

}  // namespace m44::bulk
