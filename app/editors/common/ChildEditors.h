// How an editor opens the element and schedule editors of the items it refers to, and the
// done-callbacks through which those editors report back to an opener that offers them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Form.h"
namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

// What the wall, roof, window, door, shade and schedule editors call on their opener when
// they close. An empty name means the child was cancelled (its index is then 0); `index`
// is the saved item's index, a new item's new index. Every opener offers schedules; an
// opener that offers none of the envelope elements leaves their reports unanswered.
class IChildEditorCallbacks {
  public:
    virtual ~IChildEditorCallbacks() = default;
    virtual void ScheduleDone(const std::string& name, bool cancel) = 0;
    virtual void WindowDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    virtual void ShadeDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    virtual void WallDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    virtual void DoorDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    virtual void RoofDone(const std::string& /*name*/, std::int16_t /*index*/) {}
};

// What the chiller, cooling-tower and boiler editors call on the plant editor and the
// equipment data editor when they close. An empty name means cancelled (index 0); `index`
// is the saved item's index, which an opener prefers to looking the name up (a name shared
// with another item after a refused save would otherwise pick that item).
class IPlantChildCallbacks {
  public:
    virtual ~IPlantChildCallbacks() = default;
    virtual void ChillerDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    virtual void TowerDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    virtual void BoilerDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    virtual void WCVPACClgTowerDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    virtual void WSHPClgTowerDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    virtual void WSHPAuxBoilerDone(const std::string& /*name*/, std::int16_t /*index*/) {}
    // The equipment data editor's view (31 water-cooled packaged units, 32 water-loop heat
    // pumps); 0 for the plant editor. The tower editor picks its callback by it.
    virtual int ActiveDataView() const { return 0; }
    // The equipment data editor shows its child editors modally.
    virtual bool OpensChildrenModally() const { return false; }
    // The coil temperature difference of the hot-water loop a new boiler is made for, °F;
    // 0 when the opener has no such loop.
    virtual float HotWaterCoilDeltaT() const { return 0.0f; }
};

// The callbacks of `opener` when it offers them. Inline: the plant-equipment editors' own
// library sits below app_editors.
inline IPlantChildCallbacks* PlantCallbacksOf(forms::Form* opener) {
    return dynamic_cast<IPlantChildCallbacks*>(opener);
}

// The callbacks of `opener` when it offers them (a child editor asks this of its parent).
IChildEditorCallbacks* CallbacksOf(forms::Form* opener);

// Opens the editor registered under `prefix` ("Wall", "Roof", "Wind", "Door", "Shad",
// "Sche") with `opener` as its parent, on item `index` (0 or less: a new item). Without a
// registered editor the user is told that it is not available; false then.
bool OpenChildEditor(qzt::AppState& s, const std::string& prefix, forms::Form& opener, long index);

}  // namespace m44::editors
