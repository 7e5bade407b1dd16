// Choices made in the air-system editor as a user makes them, shared by its tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/editors/air_system/frmSystem.h"
#include "platform/forms/Lists.h"
#include "platform/forms/testing/FormDriver.h"

namespace m44::editors::testing {

// Selects the first equipment class that offers the system type `type`, then the type;
// false when no class offers it.
inline bool PickClassAndType(forms::testing::FormDriver& e, frmSystem& ed, long type) {
    for (int cls = 1; cls <= 6; ++cls) {
        e.SelectIndex("cmbEquipClass", cls - 1);
        for (int i = 0; i < ed.cmbSystemType->ListCount(); ++i)
            if (ed.cmbSystemType->ItemData(i) == type) {
                e.SelectIndex("cmbSystemType", i);
                return true;
            }
    }
    return false;
}

// Selects exactly the named spaces of the project's list, as Ctrl clicks do.
inline void PickSpaces(forms::testing::FormDriver& e, const std::vector<std::string>& names) {
    auto& lb = e.Get<forms::ListBox>("lbSpaces");
    for (int i = 0; i < lb.ListCount(); ++i) {
        const bool want = std::find(names.begin(), names.end(), lb.List(i)) != names.end();
        if (lb.Selected(i) != want) {
            ASSERT_TRUE(lb.UserSelect(i, forms::vbCtrlMask));
        }
    }
}

// On the zone assignment page: the zone named, exactly the named spaces picked and added.
inline void AssignZone(forms::testing::FormDriver& e, const std::string& zone,
                       const std::vector<std::string>& spaces) {
    e.EnterText("cmbAssignZones", zone);
    ASSERT_NO_FATAL_FAILURE(PickSpaces(e, spaces));
    e.Click("cmdAdd");
}

}  // namespace m44::editors::testing
