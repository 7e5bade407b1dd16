// The building simulation controller: a year of a building's energy by component and meter,
// and its cost under the utility rates of its meters.
#pragma once

#include <memory>
#include <string>

#include "engines/plant_building/CalcSupport.h"
#include "engines/plant_building/SimCommonValues.h"
#include "platform/progress/CProgressMonitor.h"
#include "platform/runtime/Event.h"

namespace m44::items {
class BuildingObject;
}

namespace m44::calc {

class BuildingEnergy;

// Use per building: CommonData().Populate(...), SetProgressHwnd, SetBuilding, Calculate, then
// Building() carries BuildingResults and the hourly profile of each meter. Writes only into
// the building it was given; the caller saves. Progress kind "BUILDINGSIMULATION".
// OnError carries library "QZT42BSC", class "cBldSimController".
class cBldSimController : public CalculatorRun {
  public:
    cBldSimController();
    ~cBldSimController();
    cBldSimController(const cBldSimController&) = delete;
    cBldSimController& operator=(const cBldSimController&) = delete;

    // The controller's own common data; the caller fills it with Populate.
    BldSimCommonData& CommonData() { return m_Common; }
    const BldSimCommonData& CommonData() const { return m_Common; }
    // The loaded building to simulate; the same object afterwards.
    std::shared_ptr<items::BuildingObject> Building() const { return m_Building; }
    void SetBuilding(std::shared_ptr<items::BuildingObject> obBuilding) {
        m_Building = std::move(obBuilding);
    }
    // True when the simulation ended without error; on a failure or a cancel OnError has been
    // raised and the building is as it was given.
    bool Calculate();
    // The plants the caller holds as stored; the others are loaded.
    void SetPlantSource(PlantSource source) { m_plants = std::move(source); }

  private:
    PlantSource m_plants;
    BldSimCommonData m_Common;
    std::shared_ptr<items::BuildingObject> m_Building;
    std::unique_ptr<BuildingEnergy> m_Energy;  // the hourly arrays, kept for the next building
};

}  // namespace m44::calc
