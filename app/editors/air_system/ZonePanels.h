// What the terminal and zone heating unit panels share: list entries, numbers written into
// range tags, and a write to the zone a panel shows (to every zone while the panel is the same
// for all).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/common/Try.h"
#include "platform/forms/Forms.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Format.h"

namespace m44::editors {

namespace zone_panels {

using Entry = std::pair<const char*, long>;

inline void AddEntries(forms::ComboBox& combo, std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) {
        combo.AddItem(e.first);
        combo.SetItemData(combo.NewIndex(), e.second);
    }
}

// The tags hold inch-pound numbers with a decimal point whatever the locale.
inline std::string DotNumber(double v, const char* format) {
    std::string t = Format(v, format);
    if (auto c = t.find(','); c != std::string::npos) t[c] = '.';
    return t;
}

}  // namespace zone_panels

template <class Set>
void ZoneTabs::WritePanelZone(int panel, Set&& set) {
    items::AirSystemData& a = Sys();
    const long zone = panel == 1 ? CurrentTerminalZone() : CurrentHeatingUnitZone();
    set(a.Zone(static_cast<int>(zone)));
    bool same = false;
    Try([&] { same = PanelSameForAll(panel); });
    if (!same) return;
    for (int i = 1; i <= a.General().NumberOfZones(); ++i) Try([&] { set(a.Zone(i)); });
}

}  // namespace m44::editors
