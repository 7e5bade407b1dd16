// The space assignment panel of the Zone Components tab: zone selector and names, the
// project's spaces, the zone's spaces with their multipliers, and the checks on OK.
#include "app/editors/air_system/ZoneTabs.h"

#include <algorithm>

#include "app/core/AppState.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;
using items::ZoneData;

namespace {
// Passed to IndexTableName in FillSpaceList to pick the table that the project's spaces are read
// from.
constexpr int kSpaceCategory = 3;
// Slots in a zone and entries in ZoneList1 both count from 1 up to this limit, so one number
// bounds the loops over either of them.
constexpr int kMaxSpaces = ZoneData::kMaxSpaces;
// Compared with the length of the typed text in ZoneChange. The status text set in Wire spells out
// the same 24, so the two have to change together.
constexpr std::size_t kMaxZoneName = 24;
// The colour AddClick puts back after ValidateAssignments has painted the frame red for a zone
// without spaces.
constexpr Color kFrameGrey = MultiplierList::kFrameBack;

// The tags hold inch-pound numbers with a decimal point whatever the locale.
std::string TagNumber(double v) {
    // One decimal is written, so 55 gives "55.0", or "55,0" where the locale uses a comma. A comma
    // left in would read as the separator between the two limits, because SetZoneSetpointRanges
    // builds its tag as low, comma, high. The format has no thousands separator, so there is at
    // most one comma to replace.
    std::string t = Format(v, "##0.0");
    if (auto c = t.find(','); c != std::string::npos) t[c] = '.';
    return t;
}

}  // namespace

// The order matters. Declare creates the lblZone array that DeclareThermostat adds to, and the two
// Wire steps shown here go through control pointers that the Declare step before them has set.
ZoneTabs::ZoneTabs(frmSystem& form, qzt::AppState& s) : f_(form), s_(s) {
    Declare();
    Wire();
    DeclareThermostat();
    WireThermostat();
    DeclareTerminals();
    DeclareHeatingUnits();
    WireTerminals();
    WireHeatingUnits();
    DeclareSizing();
    WireSizing();
}

std::unique_ptr<IZoneTabs> MakeZoneTabs(frmSystem& form, qzt::AppState& s) {
    return std::make_unique<ZoneTabs>(form, s);
}

// Gives the form's own object, not a copy, so a write through it changes at once what the form
// holds. Without a system it raises, so code that can run before one is loaded tests DataObject
// first, as EntryChanged does.
AirSystemData& ZoneTabs::Sys() const {
    if (!f_.DataObject()) Raise(errObjectVariableNotSet, "The editor holds no air system.");
    return *f_.DataObject();
}

int ZoneTabs::NumberOfZones() const { return Sys().General().NumberOfZones(); }

// Builds the controls on Frame2 number 13, the same number under which EntryPasses checks this
// panel. The pointers kept here are what Wire and the handlers use later.
void ZoneTabs::Declare() {
    Control& panel = (*f_.Frame2)[13];
    f_.Add<Label>("lblAssignZone", 2500, 90, 450, 255).In(panel).Caption("&Zone");
    lblZone = &f_.AddArray<Label>("lblZone");
    // Index 3 belongs to this panel. Indexes 0 to 2 are the panel numbers that ZoneScrollChange
    // and AllZonesSameClick use for the thermostat, terminal and heating unit labels.
    lblZone->Add(3, 2950, 90, 400, 255).In(panel).Caption("1");
    f_.Add<Label>("lblAssignOf", 3400, 90, 200, 255).In(panel).Caption("of");
    // An editable combo, because it serves two purposes: picking an entry changes the zone shown
    // (ZoneClick), and typing renames that zone (ZoneChange).
    cmbAssignZones = &f_.Add<ComboBox>("cmbAssignZones", 120, 360, 2800, 315, vbComboDropDown);
    cmbAssignZones->In(panel);
    cmdAssignZonePrev = &f_.Add<CommandButton>("cmdAssignZonePrev", 3000, 360, 1050, 315);
    cmdAssignZonePrev->In(panel).Caption("<<&Prev");
    cmdAssignZoneNext = &f_.Add<CommandButton>("cmdAssignZoneNext", 4120, 360, 1050, 315);
    cmdAssignZoneNext->In(panel).Caption("&Next>>");
    f_.Add<Label>("lblSpaces", 120, 780, 1800, 255).In(panel).Caption("&Spaces");
    lbSpaces = &f_.Add<ListBox>("lbSpaces", 120, 1020, 1850, 2820).In(panel);
    // Several spaces can be selected at once, which is why AddClick walks the whole list and tests
    // Selected for each entry.
    lbSpaces->MultiSelect(2);
    cmdAdd = &f_.Add<CommandButton>("cmdAdd", 1985, 1500, 1290, 375).In(panel);
    cmdAdd->Caption("&Add   >>>").Enabled(false);
    cmdRemove = &f_.Add<CommandButton>("cmdRemove", 1985, 2100, 1290, 375).In(panel);
    cmdRemove->Caption("&Remove      <<<").Enabled(false);
    ZoneList1 = &f_.Add<MultiplierList>("ZoneList1", 3280, 780, 1990, 3060).In(panel);
    ZoneList1->Caption("Space");
}

// Connects the controls made by Declare to their handlers. ZoneChange tests g_bEventsEnabled and
// does nothing while a tab loads. ZoneClick has no such test, and FillSpaceList relies on that to
// get zone 1 shown during loading.
void ZoneTabs::Wire() {
    cmbAssignZones->OnClick.Connect([this] { Try([&] { ZoneClick(); }); });
    cmbAssignZones->OnChange.Connect([this] { Try([&] { ZoneChange(); }); });
    cmbAssignZones->OnDropDown.Connect([this] { Try([&] { ZoneDropDown(); }); });
    cmbAssignZones->OnGotFocus.Connect(
        [this] { s_.input.SetStatusText("Max input 24 characters"); });
    cmbAssignZones->OnLostFocus.Connect([this] { s_.input.SetStatusText("Ready"); });
    cmdAssignZonePrev->OnClick.Connect([this] { Try([&] { StepZone(-1); }); });
    cmdAssignZoneNext->OnClick.Connect([this] { Try([&] { StepZone(1); }); });
    lbSpaces->OnClick.Connect([this] { Try([&] { SpacesClick(); }); });
    lbSpaces->OnDblClick.Connect([this] {
        // A double click does not go through the button, so the button's enabled state has to be
        // tested here. Without the test a double click would add spaces while Add is greyed out.
        if (cmdAdd->Enabled()) Try([&] { AddClick(); });
    });
    cmdAdd->OnClick.Connect([this] { Try([&] { AddClick(); }); });
    cmdRemove->OnClick.Connect([this] { Try([&] { RemoveClick(); }); });
    ZoneList1->OnMultiplierChange.Connect(
        [this](long index, int changed) { Try([&] { MultiplierChange(index, changed); }); });
    ZoneList1->OnClick.Connect([this] { ListClick(); });
    ZoneList1->OnDblClick.Connect([this] {
        if (cmdRemove->Enabled()) Try([&] { RemoveClick(); });
    });
}

// Tab 2 fills the zone panels and tab 3 the sizing panel; other tabs are left alone. Events stay
// suppressed until the function returns, so handlers that test g_bEventsEnabled do not store
// values that are merely being displayed.
void ZoneTabs::LoadSystemTab(int tab) {
    if (tab == 3) {
        app::EventsSuppressed quiet(s_.input);
        LoadSizingTab();
        return;
    }
    if (tab != 2) return;
    app::EventsSuppressed quiet(s_.input);
    Try([&] { FillSpaceList(); });
    Try([&] {
        if (ZoneList1->ListCount() == 0) cmdRemove->SetEnabled(false);
    });
    LoadThermostatPanel();
    LoadTerminalPanels();
    LoadHeatingUnitPanel();
}

// Brings a tab in line with the data once other values may have changed: the sizing options and
// grid for tab 3, the zone names, selections and set point limits for tab 2.
void ZoneTabs::FinishSystemTab(int tab) {
    if (tab == 3) {
        if (s_.input.g_bEventsEnabled && !f_.Invalid()) {
            Try([&] { SetSizingAvailOptions(); });
            Try([&] { SetZoneSizingOptions(); });
        }
        Try([&] { LoadZoneSizingGrid(); });
        Try([&] { DefaultSystemSizing(); });
        Try([&] {
            using enum items::EditorLimitId;
            TagSuppliesBetweenZones(*txtSizingCoolTemp, SizingCoolingSupplyTemperature,
                                    *txtSizingHeatTemp, SizingHeatingSupplyTemperature);
        });
        return;
    }
    if (tab != 2) return;
    FinishTerminalPanels();
    // Zone names typed on the panel, and a changed number of zones, show in the selector.
    const int zone = m_nAssignZone;
    // FillZoneNames ends by selecting the first entry, and the Click that follows sets
    // m_nAssignZone to 1. That is why the zone was copied to a local before this step and is
    // selected again from the copy in the next one.
    Try([&] { FillZoneNames(*cmbAssignZones, false); });
    Try([&] {
        // When the zone shown before no longer exists, the last one is taken instead. With zone 5
        // shown and the system cut to 3 zones, no entry carries 5, so entry index 2, zone 3, is
        // selected.
        if (!app::SelectComboByItemData(s_.input, *cmbAssignZones, zone, true) &&
            cmbAssignZones->ListCount() > 0)
            cmbAssignZones->ListIndex(cmbAssignZones->ListCount() - 1);
    });
    Try([&] { SetZoneSetpointRanges(3); });
    // A per-zone panel lists the names as they now are and shows its zone again.
    for (int panel = 0; panel <= 2; ++panel)
        Try([&] {
            // This return leaves the lambda, not the loop, so a panel set the same for all zones
            // is skipped and the next panel still gets its turn.
            if (PanelSameForAll(panel)) return;
            // Read before the refill, because selecting the first entry in FillZoneNames moves
            // this scroll bar to zone 1 through ZoneNameClick.
            const int shown = (*f_.scrZones)[panel].Value();
            FillZoneNames((*cmbZoneName)[panel], false);
            app::SelectComboByItemData(s_.input, (*cmbZoneName)[panel], shown, false);
        });
}

// Each entry carries its zone number as item data, and handlers go by that number instead of the
// list position. The single "All Zones" entry carries 1, so picking it leads to zone 1, whose
// values then stand for every zone. The fill ends by selecting the first entry, which raises
// Click, so callers that need the zone shown must save it first.
void ZoneTabs::FillZoneNames(ComboBox& combo, bool allSame) {
    combo.Clear();
    if (allSame) {
        combo.AddItem("All Zones");
        combo.SetItemData(combo.NewIndex(), 1);
    } else {
        for (int i = 1; i <= NumberOfZones(); ++i) {
            combo.AddItem(Sys().Zone(i).Name());
            combo.SetItemData(combo.NewIndex(), i);
        }
    }
    if (combo.ListCount() > 0) combo.ListIndex(0);
}

// Reads the project's spaces into the list and into m_colSpaceNames, then fills the zone selector
// and shows zone 1. The names have to be read first, because showing a zone looks up each of its
// spaces there.
void ZoneTabs::FillSpaceList() {
    lbSpaces->Clear();
    m_colSpaceNames.clear();
    spacesRead_ = false;
    Try([&] {
        auto d = db::OpenDatabase(s_.input.g_szIndexDb);
        // The table name comes from the program's own category table, never from input.
        auto rs = d->OpenRecordset(
            "SELECT * FROM " + s_.input.IndexTableName(kSpaceCategory) + " ORDER BY szName ASC",
            db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const std::string name = Trim(rs->Get("szName").AsText());
            const long index = rs->Get("nIndex").AsLong();
            lbSpaces->AddItem(name);
            lbSpaces->SetItemData(lbSpaces->NewIndex(), index);
            m_colSpaceNames[index] = name;
        }
        rs->Close();
        d->Close();
        // Set as the last step, so a read that fails halfway leaves it false. ShowZone then keeps
        // slots whose space is not in the map, instead of clearing them on the strength of an
        // incomplete list.
        spacesRead_ = true;
    });
    cmbAssignZones->Clear();
    for (int i = 1; i <= NumberOfZones(); ++i) {
        cmbAssignZones->AddItem(Sys().Zone(i).Name());
        cmbAssignZones->SetItemData(cmbAssignZones->NewIndex(), i);
    }
    // Any zone other than 1, so that selecting the first entry loads zone 1.
    m_nAssignZone = 2;
    if (cmbAssignZones->ListCount() > 0) {
        // Clears the selection first, so that choosing entry 0 on the next line is a change and
        // raises Click. ZoneClick ignores the -1 that stands for no selection.
        cmbAssignZones->ListIndex(-1);
        cmbAssignZones->ListIndex(0);
    }
    cmdAdd->SetEnabled(false);
    cmdRemove->SetEnabled(false);
}

// Shows the zone picked. No selection gives -1 and is ignored, and so is the zone already shown,
// so selecting it again after a refill does not rebuild ZoneList1. Prev is off at zone 1 and Next
// at the last zone; StepZone counts on this and checks no bounds itself.
void ZoneTabs::ZoneClick() {
    const long z = f_.GetSelectedItemData(*cmbAssignZones);
    if (z == -1 || z == m_nAssignZone) return;
    m_nAssignZone = static_cast<int>(z);
    cmdAssignZonePrev->SetEnabled(z != 1);
    cmdAssignZoneNext->SetEnabled(z != NumberOfZones());
    (*lblZone)[3].Caption(std::to_string(z));
    ShowZone(m_nAssignZone);
}

// Fills ZoneList1 from the zone's slots. It can also write to the zone: slots whose space is gone
// are cleared on the way, so merely showing a zone may change its data.
void ZoneTabs::ShowZone(int zone) {
    ZoneList1->Clear();
    ZoneData& zd = Sys().Zone(zone);
    // Kept so that ZoneChange can put it back if the text typed turns out to be the name of
    // another zone.
    nameAsShown_ = zd.Name();
    // A slot whose space left the project has no entry; it is dropped and the slots after it
    // move up, so that entry k stays slot k for Add, Remove and the multiplier edits.
    if (spacesRead_) {
        bool dropped = false;
        for (int k = 1; k <= kMaxSpaces; ++k) {
            const long index = zd.SpaceIndex(k);
            if (index != 0 && !m_colSpaceNames.count(index)) {
                // With slots 12, 7, 9 and space 7 gone, slot 2 is cleared here and compacting
                // leaves 12, 9. Entry 2 of the list is then space 9 and slot 2 holds it too.
                // Without compacting, an edit of entry 2 would write to the empty slot.
                zd.SetSpaceIndex(0, k);
                zd.SetSpaceMultiplier(0, k);
                dropped = true;
            }
        }
        if (dropped) zd.CompactSpaces();
    }
    for (int k = 1; k <= kMaxSpaces; ++k) {
        const long index = zd.SpaceIndex(k);
        // Index 0 marks a free slot, which gets no entry.
        if (index == 0) continue;
        auto it = m_colSpaceNames.find(index);
        // Only when the project's spaces could not be read: the slot is kept and shown.
        const std::string text =
            it != m_colSpaceNames.end() ? it->second : "Space " + std::to_string(index);
        ZoneList1->AddItem(text, false, false, 0);
        const long entry = ZoneList1->NewIndex();
        ZoneList1->SetItemData(entry, index);
        Try([&] { ZoneList1->SetMultiplier(entry, zd.SpaceMultiplier(k)); });
    }
}

// Runs on each change of the text and writes the name straight to the zone, so there is no
// separate step that accepts it. An empty name is stored as well; ValidateAssignments refuses it
// on OK.
void ZoneTabs::ZoneChange() {
    if (!s_.input.g_bEventsEnabled) return;
    if (cmbAssignZones->BackColor() == vbRed) cmbAssignZones->SetBackColor(vbWhite);
    ZoneData& zd = Sys().Zone(m_nAssignZone);
    const std::string text = cmbAssignZones->Text();
    // The name of another zone of the system names that zone: the zone shown keeps its own
    // name, and the entry typed is taken as that zone picked (Enter, Tab, another control).
    // The entries show the names as they now are, so that the one typed is found.
    bool other = false;
    for (int i = 1; i <= NumberOfZones(); ++i)
        other = other || (i != m_nAssignZone && TextEquals(Trim(Sys().Zone(i).Name()), Trim(text)));
    if (other) {
        // Earlier keystrokes have already renamed this zone, so the name it had when shown is
        // restored. If zone 2 is "Office" and zone 1 is "Lab 1", typing "Lab 12" passes through
        // "Lab 1": at that key zone 2 is "Office" again, and at the next it becomes "Lab 12".
        zd.SetName(nameAsShown_);
        // The entries still hold the names from the last fill. Those whose number lies outside the
        // present zones are passed over, because there is no zone to take a name from.
        for (int k = 0; k < cmbAssignZones->ListCount(); ++k)
            if (const long z = cmbAssignZones->ItemData(k); z >= 1 && z <= NumberOfZones())
                cmbAssignZones->SetList(k, Sys().Zone(static_cast<int>(z)).Name());
        return;
    }
    if (text.size() <= kMaxZoneName) {
        zd.SetName(text);
        return;
    }
    // The text is too long, so the last name accepted is put back and the caret goes to its end.
    // Typing a 25th character thus leaves the first 24 in place.
    const std::string kept = zd.Name();
    cmbAssignZones->Text(kept);
    cmbAssignZones->SetSelStart(static_cast<int>(kept.size()));
}

// Refills the list so that names typed since the last fill show in it, then selects the zone on
// display again. m_nAssignZone stays as it is, so ZoneClick sees the same zone and does not
// rebuild the space list.
void ZoneTabs::ZoneDropDown() {
    cmbAssignZones->Clear();
    for (int i = 1; i <= NumberOfZones(); ++i) {
        cmbAssignZones->AddItem(Sys().Zone(i).Name());
        cmbAssignZones->SetItemData(cmbAssignZones->NewIndex(), i);
    }
    app::SelectComboByItemData(s_.input, *cmbAssignZones, m_nAssignZone, false);
}

void ZoneTabs::StepZone(int step) {
    // Typing in the combo can leave it with no entry selected. The refill selects the zone shown
    // again, so that there is a number to step from.
    if (cmbAssignZones->ListIndex() < 0) ZoneDropDown();
    const long z = f_.GetSelectedItemData(*cmbAssignZones);
    // Selecting the neighbour raises Click, and ZoneClick does the actual change of zone. From
    // zone 2 a step of -1 selects the entry whose data is 1.
    if (z != -1) app::SelectComboByItemData(s_.input, *cmbAssignZones, z + step, false);
    cmdRemove->SetEnabled(false);
    // The selection in lbSpaces survives a change of zone, so the same spaces can be added to one
    // zone after another. Whether Add is usable therefore depends on that selection and on the
    // room left in the zone now shown.
    cmdAdd->SetEnabled(lbSpaces->SelCount() > 0 && ZoneList1->ListCount() < kMaxSpaces);
}

// Looks at whether there is room at all, not whether the whole selection fits. With one slot free
// and three spaces selected Add is enabled, and AddClick stops at the limit with a message.
void ZoneTabs::SpacesClick() {
    if (lbSpaces->SelCount() == 0)
        cmdAdd->SetEnabled(false);
    else if (ZoneList1->ListCount() < kMaxSpaces)
        cmdAdd->SetEnabled(true);
}

// Entries of ZoneList1 count from 1, while those of lbSpaces count from 0. Mixing the two up would
// miss the last entry here.
bool ZoneTabs::InShownZone(long space) const {
    for (long k = 1; k <= ZoneList1->ListCount(); ++k)
        if (ZoneList1->ItemData(k) == space) return true;
    return false;
}

// Appends the selected spaces to ZoneList1 and writes each one to the slot with the same number as
// its entry. The list and the zone's slots must therefore agree before this runs, which ShowZone
// and RemoveClick see to.
void ZoneTabs::AddClick() {
    if (ZoneList1->FrameBackColor() == vbRed) ZoneList1->SetFrameBackColor(kFrameGrey);
    ZoneData& zd = Sys().Zone(m_nAssignZone);
    bool first = true;
    ZoneList1->PrepareAdd();
    for (int i = 0; i < lbSpaces->ListCount(); ++i) {
        if (!lbSpaces->Selected(i)) continue;
        // A zone holds a space once, as a plant serves a system once: a second slot of it
        // would count its loads twice, which is what its multiplier is for.
        if (InShownZone(lbSpaces->ItemData(i))) continue;
        // Tested after the check for a space already held, so selecting nothing but spaces the
        // zone has gives no message even when it is full. Spaces added before the limit was
        // reached stay.
        if (ZoneList1->ListCount() == kMaxSpaces) {
            s_.host.MsgBox(kZoneSpaceLimit, vbOKOnly);
            cmdAdd->SetEnabled(false);
            break;
        }
        ZoneList1->AddItem(lbSpaces->List(i), true, first);
        const long entry = ZoneList1->NewIndex();
        ZoneList1->SetItemData(entry, lbSpaces->ItemData(i));
        zd.SetSpaceIndex(static_cast<std::int16_t>(ZoneList1->ItemData(entry)),
                         static_cast<int>(entry));
        // The multiplier is read back from the list, so the zone stores the value the new entry
        // shows.
        zd.SetSpaceMultiplier(static_cast<std::int16_t>(ZoneList1->Multiplier(entry)),
                              static_cast<int>(entry));
        first = false;
        cmdRemove->SetEnabled(true);
    }
    zd.CompactSpaces();
}

// Entries may go from anywhere in the list, so all slots are written again from what is left. With
// spaces 12, 7, 9 and 7 removed, the list holds 12, 9; slots 1 and 2 take these and slot 3 gets 0
// for both index and multiplier.
void ZoneTabs::RemoveClick() {
    ZoneList1->RemoveSelected();
    ZoneData& zd = Sys().Zone(m_nAssignZone);
    const long n = ZoneList1->ListCount();
    for (int k = 1; k <= kMaxSpaces; ++k) {
        const bool listed = k <= n;
        zd.SetSpaceIndex(listed ? static_cast<std::int16_t>(ZoneList1->ItemData(k)) : 0, k);
        zd.SetSpaceMultiplier(listed ? static_cast<std::int16_t>(ZoneList1->Multiplier(k)) : 0, k);
    }
    zd.CompactSpaces();
    if (n == 0)
        cmdRemove->SetEnabled(false);
    else if (n <= kMaxSpaces && lbSpaces->SelCount() > 0)
        cmdAdd->SetEnabled(true);
}

// Stores multipliers edited in the list. An index of -1 stands for all entries and writes each
// one; any other index is an entry number and so also the slot number. The red background cleared
// here is the one ValidateAssignments sets for a multiplier of 0.
void ZoneTabs::MultiplierChange(long index, int changed) {
    if (changed == 0) return;
    if (ZoneList1->ListBackColor() == vbRed) ZoneList1->SetListBackColor(MultiplierList::kListBack);
    ZoneData& zd = Sys().Zone(m_nAssignZone);
    if (index == -1) {
        for (long k = 1; k <= ZoneList1->ListCount(); ++k)
            zd.SetSpaceMultiplier(static_cast<std::int16_t>(ZoneList1->Multiplier(k)),
                                  static_cast<int>(k));
    } else {
        zd.SetSpaceMultiplier(static_cast<std::int16_t>(ZoneList1->Multiplier(index)),
                              static_cast<int>(index));
    }
}

void ZoneTabs::ListClick() { cmdRemove->SetEnabled(ZoneList1->SelCount() != 0); }

// The numbers are the entry numbers that EntryPasses checks: 15 the common terminal data, 18 the
// heating units, 19 the system sizing.
void ZoneTabs::EntryFocused(int entry) {
    if (entry == 15) {
        Try([&] { CoolingCoilStateChange(); });
        Try([&] { HeatingCoilStateChange(); });
        Try([&] { SetTerminalTempTags(); });
    }
    if (entry == 18) Try([&] { SetZoneHeatingUnitFields(); });
    if (entry == 19) Try([&] { DefaultSystemSizing(); });
}

// Works in two stages. The switch updates which fields are available and runs during loading too;
// the part after the events test reacts to a user's change of the check box and may write to the
// zones.
void ZoneTabs::EntryChanged(int entry) {
    if (!f_.DataObject()) return;
    const bool on = (*f_.QZTChkBx1)[entry].Value() == 1;
    switch (entry) {
        case 14:
            Try([&] { SetThermoAvailOptions(); });
            break;
        case 15:
            Try([&] { CoolingCoilStateChange(); });
            Try([&] { HeatingCoilStateChange(); });
            break;
        case 16:
            if (on) {
                Try([&] { TerminalTypeClick(); });
                Try([&] { TerminalFanSpecClick(); });
            }
            break;
        case 18:
            Try([&] { SetZoneHeatSourceOptions(); });
            Try([&] { HeatingUnitFanSpecClick(); });
            Try([&] { HeatingUnitTypeClick(); });
            break;
        case 19:
            Try([&] { SetSizingAvailOptions(); });
            break;
        case 20:
            Try([&] { SetZoneSizingOptions(); });
            break;
        default:
            break;
    }
    if (!s_.input.g_bEventsEnabled) return;
    // Turns the entry number into the panel number used to index scrZones, cmbZoneName and
    // lblZone. Entries without a zone scroll bar of their own give -1 and stop here.
    const int panel = entry == 14 ? 0 : entry == 16 ? 1 : entry == 18 ? 2 : -1;
    if (panel < 0) return;
    if (on) {
        // The scroll bar is of use only while zones differ, the same rule AllZonesSameClick
        // applies when the check box changes.
        Try([&] { (*f_.scrZones)[panel].SetEnabled(!PanelSameForAll(panel)); });
    } else if (panel == 2) {
        // Switching the zone heating units off takes every zone's unit away.
        AirSystemData& a = Sys();
        for (int i = 1; i <= NumberOfZones(); ++i)
            Try([&] { a.Zone(i).SetHeatingUnitType(ZoneHeatingUnit::None); });
        Try([&] { app::SelectComboByItemData(s_.input, *cmbZoneHtgType, 0, true); });
    }
}

// Stores values that have no handler writing them here: the schedules of the zone panels and the
// airflow sizing method. Each half runs only if its tab's state is 128, so a tab in another state
// leaves the stored data alone.
void ZoneTabs::StoreExtras() {
    if (f_.TabState(2) == 128) {
        AirSystemData& a = Sys();
        const SystemType type = a.General().SystemType();
        Try([&] {
            a.ZoneComponents().SetTerminalHeatingSchedule(
                static_cast<std::int16_t>(ReheatCoilSchedule->Value()));
        });
        if (type == SystemType::FourPipeInduction) {
            Try([&] {
                a.ZoneComponents().SetTerminalCoolingSchedule(
                    static_cast<std::int16_t>(TerminalCoolSched->Value()));
            });
            // This writes the same member as ReheatCoilSchedule above, so the order decides: for
            // four-pipe induction the value of TerminalHeatSched is the one that stays.
            Try([&] {
                a.ZoneComponents().SetTerminalHeatingSchedule(
                    static_cast<std::int16_t>(TerminalHeatSched->Value()));
            });
        }
        // For systems with zone equipment, the schedules chosen on the terminal panel are stored
        // with the system's cooling and heating coils.
        if (HasZoneEquipment(type)) {
            Try([&] {
                a.CoolingCoil().SetAvailabilitySchedule(
                    static_cast<std::int16_t>(TermCoolingSched->Value()));
            });
            Try([&] {
                a.HeatingCoil().SetAvailabilitySchedule(
                    static_cast<std::int16_t>(TermHeatingSched->Value()));
            });
        }
        Try([&] {
            a.ZoneComponents().SetZoneUnitSchedule(
                static_cast<std::int16_t>(ZoneUnitHeatSchedule->Value()));
        });
    }
    if (f_.TabState(3) != 128) return;
    const long zone = f_.GetSelectedItemData(*cmbZoneAirflowSizingMethod);
    const long space = f_.GetSelectedItemData(*cmbSpaceAirflowSizingMethod);
    // Two lists make one stored code. Zone method 2 gives 4 whatever the space method is; zone
    // method 1 gives the space method itself, so 1 with 2 stores 2. Any other pair, such as a list
    // with no selection (-1), leaves 0 and the stored method is kept.
    long code = 0;
    if (zone == 2) code = 4;
    if (zone == 1 && space >= 1 && space <= 3) code = space;
    if (code != 0)
        Try([&] {
            Sys().SizingData().SetAirflowSizingMethod(KindFromStored<AirflowSizingMethod>(code));
        });
}

// Runs the check that belongs to an entry. Entries without a check, such as 17, pass.
bool ZoneTabs::EntryPasses(int entry) {
    switch (entry) {
        case 13:
            return ValidateAssignments();
        case 14:
            return ValidateThermostats();
        case 15:
            return ValidateCommonTerminal();
        case 16:
            return ValidateSupplyTerminals();
        case 18:
            return ValidateHeatingUnits();
        case 19:
            return SystemSizingPasses();
        case 20:
            return ZoneSizingPasses();
        default:
            return true;
    }
}

// Checks the names of all zones first, then their spaces, and stops at the first zone that fails.
// That zone is selected before anything is painted red, so the mark appears next to the data it
// concerns.
bool ZoneTabs::ValidateAssignments() {
    const int zones = NumberOfZones();
    auto select = [&](int zone) {
        app::SelectComboByItemData(s_.input, *cmbAssignZones, zone, true);
    };
    for (int z = 1; z <= zones; ++z) {
        if (!Sys().Zone(z).Name().empty()) continue;
        select(z);
        cmbAssignZones->SetBackColor(vbRed);
        return false;
    }
    for (int z = 1; z <= zones; ++z) {
        const ZoneData& zd = Sys().Zone(z);
        // A zone needs at least one space, and no space in it may have multiplier 0. No space at
        // all turns the frame red; spaces 12 and 7 with multipliers 2 and 0 turn the list
        // background red. Free slots are skipped, so their zero multiplier does not count.
        bool any = false, zero = false;
        for (int k = 1; k <= kMaxSpaces; ++k) {
            if (zd.SpaceIndex(k) == 0) continue;
            any = true;
            zero |= zd.SpaceMultiplier(k) == 0;
        }
        if (any && !zero) continue;
        select(z);
        if (!any)
            ZoneList1->SetFrameBackColor(vbRed);
        else
            ZoneList1->SetListBackColor(vbRed);
        return false;
    }
    return true;
}

}  // namespace m44::editors

// ---- the thermostat panel ----

namespace m44::editors {

// The zone the thermostat panel shows is the value of its scroll bar. If that cannot be read the
// result is 0, which is no zone number, since zones count from 1.
long ZoneTabs::CurrentThermostatZone() const {
    try {
        return (*f_.scrZones)[0].Value();
    } catch (const RuntimeError&) {
        return 0;
    }
}

void ZoneTabs::DeclareThermostat() {
    Control& panel = (*f_.Frame2)[14];
    Try([&] { (*f_.lblZones)[0].Move(4700, 90, 500, 255); });
    f_.Add<Label>("lblTstatZone", 3500, 90, 450, 255).In(panel).Caption("Zone");
    lblZone->Add(0, 3950, 90, 450, 255).In(panel).Caption("1");
    f_.Add<Label>("lblTstatOf", 4400, 90, 250, 255).In(panel).Caption("of");
    // The zone selectors and the check boxes below are arrays indexed by panel number: 0 here, 1
    // for the terminals, 2 for the heating units. The shared handlers take that number as their
    // argument.
    cmbZoneName = &f_.AddArray<ComboBox>("cmbZoneName");
    cmbZoneName->Add(0, 120, 420, 2600, 315).In(panel).Style(vbComboDropDownList);
    chkAllZonesSame = &f_.AddArray<CheckBox>("chkAllZonesSame");
    chkAllZonesSame->Add(0, 2850, 450, 2400, 255)
        .In(panel)
        .Caption("&All zone Tstats set the same");

    // The position of the current row. The lambdas below capture it by reference and read it when
    // called, so each row is finished before top is moved on; label text sits 30 lower to line up
    // with the boxes.
    int top = 840;
    auto label = [&](const char* name, int left, int width, const char* caption) {
        f_.Add<Label>(name, left, top + 30, width, 255).In(panel).Caption(caption);
    };
    auto box = [&](const char* name, int left, const char* tag) -> TextBox& {
        TextBox& b = f_.Add<TextBox>(name, left, top, 750, 285).In(panel);
        b.Tag(tag);
        return b;
    };
    // Unit labels of the unit-label arrays, filled in the unit system in force.
    auto unit = [&](const char* array, int index, int left) {
        // The array is looked up by name and created only if it is not there yet, so panels can
        // add their labels to one array under different indexes. Two panels must not use the same
        // index.
        auto* arr = dynamic_cast<ControlArray<Label>*>(f_.FindArray(array));
        if (!arr) arr = &f_.AddArray<Label>(array);
        arr->Add(index, left, top + 30, 500, 255).In(panel);
    };
    label("lblTstatCooling", 120, 2000, "&Cooling T-stat Setpoints");
    label("lblTstatCoolOcc", 2150, 400, "occ.");
    txtZoneOccCooling =
        &box("txtZoneOccCooling", 2550,
             items::EditorTag(items::EditorLimitId::OccupiedCoolingSetpoint).c_str());
    label("lblTstatCoolUnocc", 3400, 550, "unocc.");
    txtZoneUnoccCooling =
        &box("txtZoneUnoccCooling", 3950,
             items::EditorTag(items::EditorLimitId::UnoccupiedCoolingSetpoint).c_str());
    unit("lblDegF", 50, 4760);
    top += 345;
    label("lblTstatHeating", 120, 2000, "&Heating T-stat Setpoints");
    label("lblTstatHeatOcc", 2150, 400, "occ.");
    txtZoneOccHeating =
        &box("txtZoneOccHeating", 2550,
             items::EditorTag(items::EditorLimitId::OccupiedHeatingSetpoint).c_str());
    label("lblTstatHeatUnocc", 3400, 550, "unocc.");
    txtZoneUnoccHeating =
        &box("txtZoneUnoccHeating", 3950,
             items::EditorTag(items::EditorLimitId::UnoccupiedHeatingSetpoint).c_str());
    unit("lblDegF", 51, 4760);
    top += 345;
    label("lblTstatThrottling", 120, 2400, "T-stat &Throttling Range");
    txtZoneThrottling = &box("txtZoneThrottling", 2550,
                             items::EditorTag(items::EditorLimitId::ThrottlingRange).c_str());
    unit("lblDegR", 10, 3350);
    top += 345;
    label("lblTstatDiversity", 120, 2400, "&Diversity Factor");
    txtZoneDiversity = &box("txtZoneDiversity", 2550,
                            items::EditorTag(items::EditorLimitId::ZoneDiversity).c_str());
    label("lblTstatDiversityPct", 3350, 300, "%");
    top += 345;
    label("lblTstatExhaust", 120, 2400, "Direct Exhaust Air&flow");
    txtZoneExhaustAirflow =
        &box("txtZoneExhaustAirflow", 2550,
             items::EditorTag(items::EditorLimitId::ZoneExhaustAirflow).c_str());
    unit("lblCFM", 10, 3350);
    top += 345;
    label("lblTstatExhaustKW", 120, 2400, "Direct Exhaust Fan &kW");
    txtZoneExhaustKW = &box("txtZoneExhaustKW", 2550,
                            items::EditorTag(items::EditorLimitId::ZoneExhaustFanPower).c_str());
    label("lblTstatKW", 3350, 400, "kW");
    top += 420;
    label("lblTstatShared", 120, 1500, "Shared Data");
    top += 300;
    label("lblTstatSchedule", 120, 1800, "Thermostat Schedule");
    cboZoneTStatSched =
        &f_.Add<ComboBox>("cboZoneTStatSched", 2000, top, 2700, 315, vbComboDropDownList);
    cboZoneTStatSched->In(panel);
    cmdZoneThermostatSchedule =
        &f_.Add<CommandButton>("cmdZoneThermostatSchedule", 4760, top, 450, 315).In(panel);
    cmdZoneThermostatSchedule->Caption("...").ToolTipText("Thermostat &Schedule");
    top += 390;
    label("lblTstatUnoccCooling", 120, 1900, "&Unoccupied Cooling is");
    // The index carries the meaning: 0 is available, 1 is not. WireThermostat stores i == 0, and
    // LoadThermostatPanel picks the button by the same rule.
    optZoneUnoccCooling = &f_.AddArray<OptionButton>("optZoneUnoccCooling");
    optZoneUnoccCooling->Add(0, 2000, top, 1300, 255).In(panel).Caption("Available");
    optZoneUnoccCooling->Add(1, 3400, top, 1600, 255).In(panel).Caption("Not available");
}

void ZoneTabs::WireThermostat() {
    (*f_.scrZones)[0].OnChange.Connect([this] { Try([&] { ZoneScrollChange(0); }); });
    (*cmbZoneName)[0].OnClick.Connect([this] { Try([&] { ZoneNameClick(0); }); });
    (*chkAllZonesSame)[0].OnClick.Connect([this] { Try([&] { AllZonesSameClick(0); }); });

    // Each box writes the zone the panel shows, and every zone while the panel is shared.
    using Member = void (ZoneData::*)(const float&, int);
    // Describes one box: its unit code, the setter that stores it, and whether it is shown as a
    // percentage. The setter pointer is captured by value because the store function runs long
    // after this lambda has gone out of scope.
    auto bind = [&](TextBox* box, int unit, Member set, bool percent, TextBox* related = nullptr,
                    int code = 0) {
        NumericField fd = FixedUnitField(box, unit, percent, related, code);
        fd.store = [this, set](double v) {
            AirSystemData& a = Sys();
            // Looked up at the moment of storing, not when the box is bound, so the value goes to
            // the zone then on display.
            const int zone = static_cast<int>(CurrentThermostatZone());
            (a.Zone(zone).*set)(static_cast<float>(v), 1);
            // Zone 1 answers for all zones, because AllZonesSameClick sets the flag in every one
            // of them.
            if (!a.Zone(1).SameForAllZones()) return;
            for (int i = 1; i <= a.General().NumberOfZones(); ++i)
                (a.Zone(i).*set)(static_cast<float>(v), 1);
        };
        thermostatFields_.push_back(fd);
        return &thermostatFields_.back();
    };
    // bind returns pointers into this vector, and occCool and occHeat are used after more fields
    // have been added. The space reserved for eight keeps them valid; with a ninth field the
    // vector could move and both would dangle, so raise the number along with the fields.
    thermostatFields_.reserve(8);
    NumericField* occCool = bind(txtZoneOccCooling, 38, &ZoneData::SetOccCoolingSetpoint, false);
    bind(txtZoneUnoccCooling, 38, &ZoneData::SetUnoccCoolingSetpoint, false, txtZoneOccCooling, 5);
    NumericField* occHeat = bind(txtZoneOccHeating, 38, &ZoneData::SetOccHeatingSetpoint, false);
    bind(txtZoneUnoccHeating, 38, &ZoneData::SetUnoccHeatingSetpoint, false, txtZoneOccHeating, 6);
    bind(txtZoneThrottling, 40, &ZoneData::SetThrottlingRange, false);
    // The zone stores a fraction and the box shows a percentage: 0.85 appears as 85, because
    // LoadZoneThermostat multiplies by 100. The unit codes in this group have to match those
    // listed there.
    bind(txtZoneDiversity, 0, &ZoneData::SetDiversityPercent, true);
    bind(txtZoneExhaustAirflow, 13, &ZoneData::SetExhaustAirflow, false);
    bind(txtZoneExhaustKW, 0, &ZoneData::SetExhaustFanPower, false);
    // The upper limit for occupied heating depends on the occupied cooling set point, so leaving
    // that box works it out again. Flag 2 stands for that limit alone.
    occCool->afterLeave = [this] { SetZoneSetpointRanges(2); };
    // The terminal and heating-unit supply temperatures stay above the occupied heating
    // set point.
    occHeat->afterLeave = [this] {
        Try([&] { SetTerminalSupplyTempTag(); });
        Try([&] { SetHeatingSupplyTempTag(static_cast<int>(CurrentHeatingUnitZone())); });
    };
    // Comes after the two afterLeave hooks are set, so that each field is complete when it is
    // bound.
    for (const NumericField& fd : thermostatFields_) BindNumericField(s_.input, fd);

    cboZoneTStatSched->OnClick.Connect([this] { Try([&] { ThermostatScheduleClick(); }); });
    cboZoneTStatSched->OnDropDown.Connect([this] { cboZoneTStatSched->SetBackColor(vbWhite); });
    cboZoneTStatSched->OnLostFocus.Connect([this] { Try([&] { ThermostatScheduleLostFocus(); }); });
    cmdZoneThermostatSchedule->OnClick.Connect([this] {
        // The list takes the focus first, so that the editor's report refreshes it.
        Try([&] { f_.MoveFocus(cboZoneTStatSched); });
        // With nothing selected, or with the first entry, the schedule editor is opened with 0,
        // the number ThermostatScheduleClick passes for a new schedule.
        const long index =
            cboZoneTStatSched->ListIndex() >= 1 ? f_.GetSelectedItemData(*cboZoneTStatSched) : 0;
        OpenChildEditor(s_, "Sche", f_, index);
    });
    for (int i = 0; i <= 1; ++i)
        (*optZoneUnoccCooling)[i].OnClick.Connect([this, i] {
            if (!s_.input.g_bEventsEnabled) return;
            Try([&] { Sys().CoolingCoil().SetUnoccupiedCoolingAvailable(i == 0); });
        });
}

// Fills the panel in an order that matters: the choice of same or per zone first, then the
// schedule list, then zone 1 and its values, and at the end the limits, which are worked out from
// the values shown.
void ZoneTabs::LoadThermostatPanel() {
    Try([&] { SetThermoAvailOptions(); });
    Try([&] {
        const bool same = Sys().Zone(1).SameForAllZones();
        FillZoneNames((*cmbZoneName)[0], same);
        // Setting the box raises its Click, which runs in full (Part of loading).
        auto& chk = (*chkAllZonesSame)[0];
        // Setting a check box to the value it already has raises no Click, so in that case the
        // handler is called directly. Otherwise the panel would keep the state of the system shown
        // before.
        if (chk.Value() == (same ? 1 : 0))
            AllZonesSameClick(0);
        else
            chk.Value(same ? 1 : 0);
    });
    Try([&] {
        f_.FillScheduleLists(2);
        app::SelectComboByItemData(s_.input, *cboZoneTStatSched,
                                   Sys().ZoneComponents().ThermostatSchedule(), true);
    });
    Try([&] {
        auto& scr = (*f_.scrZones)[0];
        // The same holds for the scroll bar: if it already stands at 1, setting it to 1 raises no
        // Change and zone 1 would not be loaded.
        if (scr.Value() == 1)
            LoadZoneThermostat(1);
        else
            scr.Value(1);
    });
    Try([&] {
        (*optZoneUnoccCooling)[Sys().CoolingCoil().UnoccupiedCoolingAvailable() ? 0 : 1].Value(
            true);
    });
    Try([&] { SetZoneSetpointRanges(3); });
}

// Goes by the system type and equipment class selected on the form. Diversity and direct exhaust
// are open for central systems other than tempering ventilation, and closed for terminal units
// whatever the type. ValidateThermostats skips the boxes disabled here.
void ZoneTabs::SetThermoAvailOptions() {
    const SystemType type = KindFromStored<SystemType>(f_.GetSelectedItemData(*f_.cmbSystemType));
    bool on = IsCentralSystem(type) && type != SystemType::TemperingVentilation;
    if (KindFromStored<EquipmentClass>(f_.GetSelectedItemData(*f_.cmbEquipClass)) ==
        EquipmentClass::TerminalUnits)
        on = false;
    for (TextBox* b : {txtZoneDiversity, txtZoneExhaustAirflow, txtZoneExhaustKW})
        f_.SetControlEnabled(*b, on);
}

void ZoneTabs::LoadZoneThermostat(int zone) {
    app::EventsSuppressed quiet(s_.input);
    AirSystemData& a = Sys();
    Try([&] {
        if (a.Zone(1).SameForAllZones()) {
            // While all zones are the same, the list holds the one "All Zones" entry and there is
            // nothing to scroll through.
            if ((*cmbZoneName)[0].ListCount() > 0) (*cmbZoneName)[0].ListIndex(0);
            (*f_.scrZones)[0].SetEnabled(false);
        } else {
            app::SelectComboByItemData(s_.input, (*cmbZoneName)[0], zone, true);
            (*f_.scrZones)[0].SetEnabled(true);
        }
    });
    const ZoneData& z = a.Zone(zone);
    // Each row pairs a box with its value and the unit code ShowValue needs. The code must be the
    // one the box was bound with in WireThermostat, or a value would be shown in one unit and
    // stored as another.
    const std::pair<TextBox*, std::pair<float, int>> shown[] = {
        {txtZoneOccCooling, {z.OccCoolingSetpoint(), 38}},
        {txtZoneUnoccCooling, {z.UnoccCoolingSetpoint(), 38}},
        {txtZoneOccHeating, {z.OccHeatingSetpoint(), 38}},
        {txtZoneUnoccHeating, {z.UnoccHeatingSetpoint(), 38}},
        {txtZoneThrottling, {z.ThrottlingRange(), 40}},
        {txtZoneDiversity, {z.DiversityPercent() * 100.0f, 0}},
        {txtZoneExhaustAirflow, {z.ExhaustAirflow(), 13}},
        {txtZoneExhaustKW, {z.ExhaustFanPower(), 0}},
    };
    // Plain names, not a structured binding: the lambda captures them, which older clang
    // refuses.
    for (const auto& row : shown) {
        TextBox* const box = row.first;
        const std::pair<float, int>& vu = row.second;
        Try([&] { app::ShowValue(s_.input, *box, vu.first, vu.second); });
    }
    Try([&] {
        app::SelectComboByItemData(s_.input, *cboZoneTStatSched,
                                   a.ZoneComponents().ThermostatSchedule(), true);
    });
    // Has to follow the display of the values, because the heating limit is worked out from the
    // text in the occupied cooling box.
    Try([&] { SetZoneSetpointRanges(3); });
}

// The flags are bits: 1 sets the lower limit of occupied cooling, 2 the upper limit of occupied
// heating, and 3 does both.
void ZoneTabs::SetZoneSetpointRanges(int flags) {
    AirSystemData& a = Sys();
    if (flags & 1) {
        // The table's limits, the floor raised above a cooling supply temperature.
        using enum items::EditorLimitId;
        const items::EditorLimit& l = items::EditorLimitOf(OccupiedCoolingSetpoint);
        double low = l.min;
        // The design value is a temperature to compare with only under this specification. The
        // floor can rise but not fall: if the table's minimum were 50, the supply 55 and the
        // offset 2, the limit would be 57.0.
        if (a.CoolingCoil().DesignValueSpec() == CoilDesignValueSpec::SupplyTemperature)
            low =
                std::max(low, static_cast<double>(a.CoolingCoil().DesignValue()) +
                                  items::EditorBoundOffset(OccupiedCoolingSetpoint, "DesignValue"));
        txtZoneOccCooling->Tag(TagNumber(low) + "," + items::EditorTagBound(l.max) + "/" +
                               l.format);
    }
    if (flags & 2) {
        using enum items::EditorLimitId;
        // Takes the cooling set point from the box as typed and converts it from the units on
        // display, since tags hold inch-pound numbers. The limit therefore follows what is on
        // screen even if that has not been stored.
        double high =
            app::ToStoredUnits(
                s_.input, static_cast<float>(app::ParseNumber(txtZoneOccCooling->Text())), 38) +
            items::EditorBoundOffset(OccupiedHeatingSetpoint, "OccCoolingSetpoint");
        // The lower of the two bounds counts. If the cooling set point gave 74 and the heating
        // coil 93, the tag would get 74.0.
        high = std::min(high, static_cast<double>(a.HeatingCoil().DesignValue()) +
                                  items::EditorBoundOffset(OccupiedHeatingSetpoint, "DesignValue"));
        txtZoneOccHeating->Tag(items::EditorTagWith(OccupiedHeatingSetpoint, {}, TagNumber(high)));
    }
}

// Picking a name only moves the scroll bar; ZoneScrollChange then loads the zone and selects the
// name again. The exchange ends there, because setting the scroll bar to the value it has raises
// no further Change.
void ZoneTabs::ZoneNameClick(int panel) {
    auto& list = (*cmbZoneName)[panel];
    if (list.ListIndex() < 0) return;
    (*f_.scrZones)[panel].Value(static_cast<int>(list.ItemData(list.ListIndex())));
}

void ZoneTabs::ZoneScrollChange(int panel) {
    const int z = (*f_.scrZones)[panel].Value();
    Try([&] { app::SelectComboByItemData(s_.input, (*cmbZoneName)[panel], z, true); });
    Try([&] { (*lblZone)[panel].Caption(" " + std::to_string(z)); });
    if (panel == 0) LoadZoneThermostat(z);
    if (panel == 1) LoadSupplyTerminal(z);
    if (panel == 2) LoadZoneHeatingUnit(z);
}

// Sets the flag in every zone and, when it is switched on, copies the data of the zone shown to
// all of them. Switching it off copies nothing: the zones keep their equal values and can be
// edited apart from then on. A panel's list in here must name each value that is to be shared.
void ZoneTabs::AllZonesSameClick(int panel) {
    AirSystemData& a = Sys();
    const bool same = (*chkAllZonesSame)[panel].Value() == 1;
    const int n = a.General().NumberOfZones();
    for (int i = 1; i <= n; ++i)
        Try([&] {
            ZoneData& z = a.Zone(i);
            if (panel == 0) z.SetSameForAllZones(same);
            if (panel == 1) z.SetTerminalSameForAllZones(same);
            if (panel == 2) z.SetHeatingUnitSameForAllZones(same);
        });
    if (same && panel == 1) {
        // A copy, not a reference, because the loop also writes to the zone the values come from.
        const ZoneData from = a.Zone((*f_.scrZones)[panel].Value());
        for (int i = 1; i <= n; ++i)
            Try([&] {
                ZoneData& to = a.Zone(i);
                to.SetTerminalType(from.TerminalType());
                to.SetMinAirflowSpec(from.MinAirflowSpec());
                to.SetMinAirflowValue(from.MinAirflowValue());
                to.SetHasReheatCoil(from.HasReheatCoil());
                to.SetTerminalFanSpec(from.TerminalFanSpec());
                to.SetTerminalFanValue(from.TerminalFanValue());
                to.SetTerminalFanEfficiency(from.TerminalFanEfficiency());
                to.SetTerminalSupplyTemp(from.TerminalSupplyTemp());
            });
    }
    if (same && panel == 2) {
        const ZoneData from = a.Zone((*f_.scrZones)[panel].Value());
        for (int i = 1; i <= n; ++i)
            Try([&] {
                ZoneData& to = a.Zone(i);
                to.SetHeatingUnitType(from.HeatingUnitType());
                to.SetHeatingUnitTripTemp(from.HeatingUnitTripTemp());
                to.SetHeatingUnitSupplyTemp(from.HeatingUnitSupplyTemp());
                to.SetHeatingUnitFanSpec(from.HeatingUnitFanSpec());
                to.SetHeatingUnitFanValue(from.HeatingUnitFanValue());
                to.SetHeatingUnitFanEfficiency(from.HeatingUnitFanEfficiency());
            });
    }
    if (same && panel == 0) {
        const ZoneData from = a.Zone((*f_.scrZones)[panel].Value());
        for (int i = 1; i <= n; ++i)
            Try([&] {
                ZoneData& to = a.Zone(i);
                to.SetOccCoolingSetpoint(from.OccCoolingSetpoint());
                to.SetUnoccCoolingSetpoint(from.UnoccCoolingSetpoint());
                to.SetOccHeatingSetpoint(from.OccHeatingSetpoint());
                to.SetUnoccHeatingSetpoint(from.UnoccHeatingSetpoint());
                to.SetThrottlingRange(from.ThrottlingRange());
                to.SetDiversityPercent(from.DiversityPercent());
                to.SetExhaustAirflow(from.ExhaustAirflow());
                to.SetExhaustAirflowSpec(from.ExhaustAirflowSpec());
                to.SetExhaustFanPower(from.ExhaustFanPower());
            });
    }
    // Must follow the copying. The refill selects the first entry, which moves the scroll bar to
    // zone 1, and the copy reads its source zone from that scroll bar. With zone 3 shown, its
    // values go to all zones first and the panel then moves to zone 1.
    Try([&] { FillZoneNames((*cmbZoneName)[panel], same); });
    // Set after the refill, since ZoneScrollChange writes the zone number into the same label and
    // would replace "All".
    Try([&] {
        (*lblZone)[panel].Caption(same ? std::string("All")
                                       : std::to_string((*f_.scrZones)[panel].Value()));
    });
    Try([&] { (*f_.scrZones)[panel].SetEnabled(!same); });
}

void ZoneTabs::ThermostatScheduleClick() {
    if (!s_.input.g_bEventsEnabled) return;
    if (cboZoneTStatSched->ListIndex() < 0) return;
    const long data = f_.GetSelectedItemData(*cboZoneTStatSched);
    // A new schedule: the stored one stays until the schedule editor reports back.
    if (data < 0) {
        OpenChildEditor(s_, "Sche", f_, 0);
        return;
    }
    // There is one thermostat schedule for the whole system, so it is stored with the zone
    // components and not in a zone.
    Sys().ZoneComponents().SetThermostatSchedule(static_cast<std::int16_t>(data));
}

// Checks the stored schedule. Index 0 means none has been chosen yet; that is passed over here and
// refused on OK by ValidateThermostats. The schedule must be of type 1, and the message box
// appears only if Warn allows it, while the status text and the red list do not depend on it.
void ZoneTabs::ThermostatScheduleLostFocus() {
    const auto index = Sys().ZoneComponents().ThermostatSchedule();
    if (index == 0) return;
    if (app::GetScheduleType(s_.input, index, {}, true) == 1) {
        s_.input.SetStatusText("Ready");
        cboZoneTStatSched->SetBackColor(vbWhite);
        return;
    }
    s_.input.SetStatusText("Fan/Thermostat Schedule required");
    cboZoneTStatSched->SetBackColor(vbRed);
    if (s_.input.TxtVal().Warn()) s_.host.MsgBox("Fan/Thermostat Schedule required", vbOKOnly);
}

// Runs the check on the zone as shown, then on zones 1 to the given number, loading each in turn;
// with 3 zones the check runs four times. It stops at the first failure and leaves that zone on
// display with its marks.
bool ZoneTabs::ZonePanelPasses(int panel, int zones, const std::function<bool()>& check) {
    // The zone shown first, without reloading it: a value typed there that its member
    // refused (out of range, letters) is on screen only, and showing the zone again would
    // put the stored value back in its place and let OK save the rest without a word.
    if (!check()) return false;
    auto& scr = (*f_.scrZones)[panel];
    for (int z = 1; z <= zones; ++z) {
        // Moving the scroll bar loads the zone through ZoneScrollChange. If it already stands at z
        // there is no Change, so the zone is loaded directly.
        if (scr.Value() != z)
            scr.Value(z);
        else if (panel == 0)
            LoadZoneThermostat(z);
        else if (panel == 1)
            LoadSupplyTerminal(z);
        else
            LoadZoneHeatingUnit(z);
        if (!check()) return false;
    }
    return true;
}

// Checks the boxes zone by zone, just zone 1 when all are the same, and then the schedule once,
// because the zones share it.
bool ZoneTabs::ValidateThermostats() {
    AirSystemData& a = Sys();
    const int zones = a.Zone(1).SameForAllZones() ? 1 : a.General().NumberOfZones();
    const bool shown = ZonePanelPasses(0, zones, [&] {
        // The limits depend on the values of the zone now shown, so they are renewed before its
        // boxes are tested against them.
        SetZoneSetpointRanges(3);
        bool ok = true;
        for (const NumericField& fd : thermostatFields_) {
            if (!fd.box->Enabled()) continue;
            // Starts as false, so a check that raises counts as failed. The loop goes on after a
            // bad box, so that all enabled boxes of the zone are checked in one pass.
            bool good = false;
            Try([&] { good = ValidateNumericField(s_.input, fd); });
            ok = ok && good;
        }
        return ok;
    });
    if (!shown) return false;
    const long sched = f_.GetSelectedItemData(*cboZoneTStatSched);
    bool typed = false;
    Try([&] {
        // Zero or a negative number is no existing schedule, so the type is looked up only for a
        // positive one. It must be type 1, as in ThermostatScheduleLostFocus, but here the entry
        // selected in the list is tested, not the stored one.
        typed = sched > 0 &&
                app::GetScheduleType(s_.input, static_cast<std::int16_t>(sched), {}, false) == 1;
    });
    if (!typed) {
        cboZoneTStatSched->SetBackColor(vbRed);
        return false;
    }
    return true;
}

}  // namespace m44::editors
