// The space assignment panel of the Zone Components tab: zone selector and names, the
// project's spaces, the zone's spaces with their multipliers, and the checks on OK.
#include "app/editors/air_system/ZoneTabs.h"

#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/main/AppState.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;
using items::ZoneData;

namespace {
constexpr int kSpaceCategory = 3;
constexpr int kMaxSpaces = ZoneData::kMaxSpaces;
constexpr std::size_t kMaxZoneName = 24;
constexpr Color kFrameGrey = MultiplierList::kFrameBack;

template <class F>
void Try(F&& f) {
    try {
        f();
    } catch (const RuntimeError&) {
    }
}
}  // namespace

ZoneTabs::ZoneTabs(frmSystem& form, qzt::AppState& s) : f_(form), s_(s) {
    Declare();
    Wire();
}

std::unique_ptr<IZoneTabs> MakeZoneTabs(frmSystem& form, qzt::AppState& s) {
    return std::make_unique<ZoneTabs>(form, s);
}

AirSystemData& ZoneTabs::Sys() const {
    if (!f_.DataObject()) Raise(errObjectVariableNotSet, "The editor holds no air system.");
    return *f_.DataObject();
}

int ZoneTabs::NumberOfZones() const { return Sys().General().NumberOfZones(); }

void ZoneTabs::Declare() {
    Control& panel = (*f_.Frame2)[13];
    f_.Add<Label>("lblAssignZone", 2500, 90, 450, 255).In(panel).Caption("&Zone");
    lblZone = &f_.AddArray<Label>("lblZone");
    lblZone->Add(3, 2950, 90, 500, 255).In(panel).Caption("1");
    f_.Add<Label>("lblAssignOf", 3400, 90, 200, 255).In(panel).Caption("of");
    cmbAssignZones = &f_.Add<ComboBox>("cmbAssignZones", 120, 360, 2800, 315, vbComboDropDown);
    cmbAssignZones->In(panel);
    cmdAssignZonePrev = &f_.Add<CommandButton>("cmdAssignZonePrev", 3000, 360, 1000, 315);
    cmdAssignZonePrev->In(panel).Caption("<<&Prev");
    cmdAssignZoneNext = &f_.Add<CommandButton>("cmdAssignZoneNext", 4080, 360, 1000, 315);
    cmdAssignZoneNext->In(panel).Caption("&Next>>");
    f_.Add<Label>("lblSpaces", 120, 780, 1800, 255).In(panel).Caption("&Spaces");
    lbSpaces = &f_.Add<ListBox>("lbSpaces", 120, 1020, 2000, 2820).In(panel);
    lbSpaces->MultiSelect(2);
    cmdAdd = &f_.Add<CommandButton>("cmdAdd", 2200, 1500, 1000, 375).In(panel);
    cmdAdd->Caption("&Add   >>>").Enabled(false);
    cmdRemove = &f_.Add<CommandButton>("cmdRemove", 2200, 2100, 1000, 375).In(panel);
    cmdRemove->Caption("&Remove      <<<").Enabled(false);
    ZoneList1 = &f_.Add<MultiplierList>("ZoneList1", 3280, 780, 1990, 3060).In(panel);
    ZoneList1->Caption("Space");
}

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

void ZoneTabs::LoadSystemTab(int tab) {
    if (tab != 2) return;
    app::EventsSuppressed quiet(s_.input);
    Try([&] { FillSpaceList(); });
    Try([&] {
        if (ZoneList1->ListCount() == 0) cmdRemove->SetEnabled(false);
    });
}

void ZoneTabs::FinishSystemTab(int tab) {
    if (tab != 2) return;
    // Zone names typed on the panel, and a changed number of zones, show in the selector.
    const int zone = m_nAssignZone;
    Try([&] { FillZoneNames(*cmbAssignZones, false); });
    Try([&] {
        if (!app::SelectComboByItemData(s_.input, *cmbAssignZones, zone, true) &&
            cmbAssignZones->ListCount() > 0)
            cmbAssignZones->ListIndex(cmbAssignZones->ListCount() - 1);
    });
}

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
        cmbAssignZones->ListIndex(-1);
        cmbAssignZones->ListIndex(0);
    }
    cmdAdd->SetEnabled(false);
    cmdRemove->SetEnabled(false);
}

void ZoneTabs::ZoneClick() {
    const long z = f_.GetSelectedItemData(*cmbAssignZones);
    if (z == -1 || z == m_nAssignZone) return;
    m_nAssignZone = static_cast<int>(z);
    cmdAssignZonePrev->SetEnabled(z != 1);
    cmdAssignZoneNext->SetEnabled(z != NumberOfZones());
    (*lblZone)[3].Caption(std::to_string(z));
    ShowZone(m_nAssignZone);
}

void ZoneTabs::ShowZone(int zone) {
    ZoneList1->Clear();
    ZoneData& zd = Sys().Zone(zone);
    // A slot whose space left the project has no entry; it is dropped and the slots after it
    // move up, so that entry k stays slot k for Add, Remove and the multiplier edits.
    if (spacesRead_) {
        bool dropped = false;
        for (int k = 1; k <= kMaxSpaces; ++k) {
            const long index = zd.SpaceIndex(k);
            if (index != 0 && !m_colSpaceNames.count(index)) {
                zd.SetSpaceIndex(0, k);
                zd.SetSpaceMultiplier(0, k);
                dropped = true;
            }
        }
        if (dropped) zd.CompactSpaces();
    }
    for (int k = 1; k <= kMaxSpaces; ++k) {
        const long index = zd.SpaceIndex(k);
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

void ZoneTabs::ZoneChange() {
    if (!s_.input.g_bEventsEnabled) return;
    if (cmbAssignZones->BackColor() == vbRed) cmbAssignZones->SetBackColor(vbWhite);
    ZoneData& zd = Sys().Zone(m_nAssignZone);
    const std::string text = cmbAssignZones->Text();
    if (text.size() <= kMaxZoneName) {
        zd.SetName(text);
        return;
    }
    const std::string kept = zd.Name();
    cmbAssignZones->Text(kept);
    cmbAssignZones->SetSelStart(static_cast<int>(kept.size()));
}

void ZoneTabs::ZoneDropDown() {
    cmbAssignZones->Clear();
    for (int i = 1; i <= NumberOfZones(); ++i) {
        cmbAssignZones->AddItem(Sys().Zone(i).Name());
        cmbAssignZones->SetItemData(cmbAssignZones->NewIndex(), i);
    }
    app::SelectComboByItemData(s_.input, *cmbAssignZones, m_nAssignZone, false);
}

void ZoneTabs::StepZone(int step) {
    if (cmbAssignZones->ListIndex() < 0) ZoneDropDown();
    const long z = f_.GetSelectedItemData(*cmbAssignZones);
    if (z != -1) app::SelectComboByItemData(s_.input, *cmbAssignZones, z + step, false);
    cmdRemove->SetEnabled(false);
    cmdAdd->SetEnabled(lbSpaces->SelCount() > 0 && ZoneList1->ListCount() < kMaxSpaces);
}

void ZoneTabs::SpacesClick() {
    if (lbSpaces->SelCount() == 0)
        cmdAdd->SetEnabled(false);
    else if (ZoneList1->ListCount() < kMaxSpaces)
        cmdAdd->SetEnabled(true);
}

void ZoneTabs::AddClick() {
    if (ZoneList1->FrameBackColor() == vbRed) ZoneList1->SetFrameBackColor(kFrameGrey);
    ZoneData& zd = Sys().Zone(m_nAssignZone);
    bool first = true;
    ZoneList1->PrepareAdd();
    for (int i = 0; i < lbSpaces->ListCount(); ++i) {
        if (!lbSpaces->Selected(i)) continue;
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
        zd.SetSpaceMultiplier(static_cast<std::int16_t>(ZoneList1->Multiplier(entry)),
                              static_cast<int>(entry));
        first = false;
        cmdRemove->SetEnabled(true);
    }
    zd.CompactSpaces();
}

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

bool ZoneTabs::ValidateSystemTab(int tab, long& invalidEntry) {
    if (tab != 2) return true;
    const int zones = NumberOfZones();
    auto select = [&](int zone) {
        app::SelectComboByItemData(s_.input, *cmbAssignZones, zone, true);
    };
    for (int z = 1; z <= zones; ++z) {
        if (!Sys().Zone(z).Name().empty()) continue;
        select(z);
        cmbAssignZones->SetBackColor(vbRed);
        invalidEntry = 13;
        return false;
    }
    for (int z = 1; z <= zones; ++z) {
        const ZoneData& zd = Sys().Zone(z);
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
        invalidEntry = 13;
        return false;
    }
    return true;
}

}  // namespace m44::editors
