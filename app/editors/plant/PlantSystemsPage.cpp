// The plant editor's "Systems" page: the air systems a plant of its type can serve, and the
// served systems with their multipliers, kept in the plant's served-systems part.
#include "app/core/AppState.h"
#include "app/core/ProjectView.h"
#include "app/editors/plant/frmPlant.h"
#include "app/input/InputServices.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MultiplierList.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

namespace {

// Fills the list of candidate air systems from the project's index database, and moves systems
// between that list, the served list on the page and the plant object. LoadSysCollection also
// builds the index-to-name map that FillServedList needs, so the map must be loaded before the
// served list is filled. Adding and removing write index and multiplier slots of the plant object
// at once, but its count is set only by ClearServedSystems and LoadSystemListToObj. Rows of the
// served list and slots of the object both count from 1, up to this limit; a slot with index 0 is
// empty.
constexpr int kMaxSystems = 250;

// A null field counts as false, and any nonzero number as true.
bool Flag(db::Recordset& rs, const char* field) {
    const db::Value v = rs.Get(field);
    return !v.IsNull() && v.AsLong() != 0;
}

}  // namespace

// The candidate rule of a plant type: caption, and whether a row qualifies.
const char* frmPlant::CandidateCaption(PlantType type) {
    // The cases must stay in step with IsCandidate. A null caption means that the type has no
    // candidates: LoadSysCollection tests it before it looks at a row.
    switch (type) {
        case PlantType::GenericChilledWater:
            return "Air Systems with Chilled Water Coils + Undefined Air Systems";
        case PlantType::GenericHotWater:
            return "Air Systems with Hot Water Coils + Undefined Air Systems";
        case PlantType::GenericSteam:
            return "Air Systems with Steam Coils + Undefined Air Systems";
        case PlantType::ChillerPlant:
        case PlantType::RemoteChilledWater:
            return "Air Systems with Chilled Water Coils";
        case PlantType::HotWaterBoiler:
        case PlantType::RemoteHotWater:
            return "Air Systems with Hot Water Coils";
        case PlantType::SteamBoiler:
        case PlantType::RemoteSteam:
            return "Air Systems with Steam Coils";
        default:
            return nullptr;
    }
}

namespace {

bool IsCandidate(PlantType type, db::Recordset& rs) {
    const db::Value cls = rs.Get("nEquipClass");
    // Class 1 marks an undefined system. The generic plant types take it even when its coil flags
    // are all off; the other types go by the coil flag alone.
    const bool undefined = !cls.IsNull() && cls.AsLong() == 1;
    switch (type) {
        case PlantType::GenericChilledWater:
            return Flag(rs, "bCWCoilsExist") || undefined;
        case PlantType::GenericHotWater:
            return Flag(rs, "bHWCoilsExist") || undefined;
        case PlantType::GenericSteam:
            return Flag(rs, "bSTMCoilsExist") || undefined;
        case PlantType::ChillerPlant:
        case PlantType::RemoteChilledWater:
            return Flag(rs, "bCWCoilsExist");
        case PlantType::HotWaterBoiler:
        case PlantType::RemoteHotWater:
            return Flag(rs, "bHWCoilsExist");
        case PlantType::SteamBoiler:
        case PlantType::RemoteSteam:
            return Flag(rs, "bSTMCoilsExist");
        default:
            return false;
    }
}

}  // namespace

// Bit 1 of flags refills the candidate list and bit 2 rebuilds the name map, so 3 does both in one
// pass over the table. The map takes every system, candidate or not, since a served system must be
// found by name whatever its coils are now.
void frmPlant::LoadSysCollection(int flags) {
    Guarded("LoadSysCollection", [&] {
        if (flags & 1) List1->Clear();
        if (flags & 2) systemNames_.clear();
        auto d = db::OpenDatabase(s_.paths.g_szIndexDb);
        auto rs = d->OpenRecordset(
            "SELECT * FROM " + qzt::GetIndexTableName(s_, 4) + " ORDER BY szName ASC",
            db::dbOpenSnapshot);
        const PlantType type = ObjectType();
        const char* caption = CandidateCaption(type);
        // With no systems at all the title says so, whichever flags were passed.
        if (rs->Eof()) {
            lblTitle->Caption(kNoSystemsCaption);
        } else {
            bool first = true;
            while (!rs->Eof()) {
                const std::string name = Trim(rs->Get("szName").AsText());
                const long index = rs->Get("nIndex").AsLong();
                if ((flags & 1) && caption) {
                    if (IsCandidate(type, *rs)) {
                        List1->AddItem(name);
                        List1->SetItemData(List1->NewIndex(), index);
                    }
                    // The title is set on the first row read, not on the first that qualifies, so
                    // it names the rule even when the list stays empty.
                    if (first) lblTitle->Caption(caption);
                }
                // FillServedList builds the same "K" key, so index 12 is stored and looked up as
                // "K12"; change both together.
                if (flags & 2) systemNames_["K" + std::to_string(index)] = name;
                first = false;
                rs->MoveNext();
            }
        }
        rs->Close();
        d->Close();
    });
}

// Rows are appended without clearing the list, so it must be empty on entry. Skipped slots close
// up: if slots 1 to 3 hold 7, 0 and 9, the list shows 7 and 9 in rows 1 and 2, and
// LoadSystemListToObj later writes them to slots 1 and 2 and empties slot 3.
void frmPlant::FillServedList() {
    const items::PlantSystems& ps = plant_->Systems();
    for (int i = 1; i <= ps.Count() && i <= kMaxSystems; ++i) {
        const int index = ps.SystemIndex(i);
        if (index == 0) continue;
        auto it = systemNames_.find("K" + std::to_string(index));
        // A system deleted from the project is left out (and dropped at the next store).
        if (it == systemNames_.end()) continue;
        SystemList->AddItem(it->second, false, false, ps.Multiplier(i));
        SystemList->SetItemData(SystemList->NewIndex(), index);
    }
}

void frmPlant::ClearServedSystems() {
    items::PlantSystems& ps = plant_->Systems();
    // All slots are emptied, not just the counted ones, because AddSystems fills slots without
    // raising the count.
    for (int i = 1; i <= kMaxSystems; ++i) {
        ps.SetSystemIndex(0, i);
        ps.SetMultiplier(0, i);
    }
    ps.SetCount(0);
    SystemList->Clear();
}

// The served list is searched, not the plant object, so rows added earlier in the same AddSystems
// loop are found too.
bool frmPlant::Served(long system) const {
    for (int r = 1; r <= SystemList->ListCount(); ++r)
        if (SystemList->ItemData(r) == system) return true;
    return false;
}

void frmPlant::AddSystems() {
    Guarded("cmdAdd_Click", [this] {
        if (SystemList->ListBackColor() == vbRed) SystemList->SetListBackColor(vbWhite);
        if (SystemList->FrameBackColor() == vbRed)
            SystemList->SetFrameBackColor(RGB(192, 192, 192));
        SystemList->PrepareAdd();
        bool first = true;
        items::PlantSystems& ps = plant_->Systems();
        // The candidate list counts from 0, unlike the served list and the object's slots.
        for (int i = 0; i < List1->ListCount(); ++i) {
            if (!List1->Selected(i)) continue;
            // A plant serves a system once: a second row of it would count its loads twice
            // and the run refuses such a plant.
            if (Served(List1->ItemData(i))) continue;
            // Tested after the check for served systems, so selecting only systems already served
            // never brings up the message. Rows added before the limit was reached stay.
            if (SystemList->ListCount() >= kMaxSystems) {
                s_.host.MsgBox("Limit of 250 Air Systems assigned to a Plant has been reached.",
                               vbOKOnly, qzt::kAppTitle);
                cmdAdd->SetEnabled(false);
                return;
            }
            // An error on one system is dropped here, so the loop goes on to the other selected
            // ones instead of ending in the outer guard.
            try {
                SystemList->AddItem(List1->List(i), true, first);
                const int r = SystemList->NewIndex();
                SystemList->SetItemData(r, List1->ItemData(i));
                // The new row's number is also the slot number, which keeps list and object side
                // by side.
                ps.SetSystemIndex(static_cast<std::int16_t>(SystemList->ItemData(r)), r);
                ps.SetMultiplier(static_cast<std::int16_t>(SystemList->Multiplier(r)), r);
            } catch (const RuntimeError&) {
            }
            first = false;
            cmdRemove->SetEnabled(true);
        }
    });
}

void frmPlant::RemoveSystems() {
    Guarded("cmdRemove_Click", [this] {
        SystemList->RemoveSelected();
        items::PlantSystems& ps = plant_->Systems();
        const int n = SystemList->ListCount();
        // Rows below a removed one move up, so every slot is rewritten from the list. With 4, 8
        // and 9 served, removing 8 puts 9 in slot 2 and 0 in slot 3.
        for (int i = 1; i <= kMaxSystems; ++i) {
            const bool row = i <= n;
            ps.SetSystemIndex(row ? static_cast<std::int16_t>(SystemList->ItemData(i)) : 0, i);
            ps.SetMultiplier(row ? static_cast<std::int16_t>(SystemList->Multiplier(i)) : 0, i);
        }
        if (n == 0) cmdRemove->SetEnabled(false);
        bool any = false;
        for (int i = 0; i < List1->ListCount(); ++i) any = any || List1->Selected(i);
        if (n >= 1 && n <= kMaxSystems && any) cmdAdd->SetEnabled(true);
    });
}

// Makes the object match the list as it stands, including multipliers changed in the list since
// the rows were added, and brings the count up to date.
void frmPlant::LoadSystemListToObj() {
    Guarded("LoadSystemListToObj", [this] {
        items::PlantSystems& ps = plant_->Systems();
        const int n = SystemList->ListCount();
        for (int i = 1; i <= n && i <= kMaxSystems; ++i) {
            ps.SetSystemIndex(static_cast<std::int16_t>(SystemList->ItemData(i)), i);
            ps.SetMultiplier(static_cast<std::int16_t>(SystemList->Multiplier(i)), i);
        }
        ps.SetCount(static_cast<std::int16_t>(n));
        // Slots past the last row are zeroed so that no earlier system lingers there: with 3 rows,
        // slots 4 to 250 are emptied.
        for (int i = n + 1; i <= kMaxSystems; ++i) {
            ps.SetSystemIndex(0, i);
            ps.SetMultiplier(0, i);
        }
    });
}

}  // namespace m44::editors
