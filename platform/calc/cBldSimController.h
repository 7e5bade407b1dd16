// The building simulation controller: a year of a building's energy by component and meter,
// and its cost under the utility rates of its meters.
#pragma once

#include <memory>
#include <string>

#include "platform/calc/CalcSupport.h"
#include "platform/calc/SimCommonValues.h"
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
class cBldSimController {
  public:
    cBldSimController();
    ~cBldSimController();
    cBldSimController(const cBldSimController&) = delete;
    cBldSimController& operator=(const cBldSimController&) = delete;

    // Every failure and the cancel, library "QZT42BSC", class "cBldSimController".
    ErrorSignal OnError;

    // The controller's own common data; the caller fills it with Populate.
    BldSimCommonData& CommonData() { return m_Common; }
    const BldSimCommonData& CommonData() const { return m_Common; }
    // The loaded building to simulate; the same object afterwards.
    std::shared_ptr<items::BuildingObject> Building() const { return m_Building; }
    void SetBuilding(std::shared_ptr<items::BuildingObject> obBuilding) {
        m_Building = std::move(obBuilding);
    }
    // Where progress commands go; none sends nothing. The sink must outlive the run.
    void SetProgressHwnd(IProgressSink* sink) { m_hWndProgress = sink; }
    IProgressSink* ProgressHwnd() const { return m_hWndProgress; }
    // Called where the run lets pending window events run; StopCalculations may arrive then.
    void SetYieldHook(YieldHook hook) { m_yield = std::move(hook); }
    // True when the simulation ended without error; on a failure or a cancel OnError has been
    // raised and the building is as it was given.
    bool Calculate();
    // The air systems the caller holds as stored; the others are loaded.
    void SetAirSystemSource(AirSystemSource source) { m_systems = std::move(source); }
    // The plants the caller holds as stored; the others are loaded.
    void SetPlantSource(PlantSource source) { m_plants = std::move(source); }
    void StopCalculations() { m_bStop = true; }

  private:
    AirSystemSource m_systems;
    PlantSource m_plants;
    BldSimCommonData m_Common;
    std::shared_ptr<items::BuildingObject> m_Building;
    IProgressSink* m_hWndProgress = nullptr;
    YieldHook m_yield;
    bool m_bStop = false;
    CProgressMonitor m_ProgMon;
    std::unique_ptr<BuildingEnergy> m_Energy;  // the hourly arrays, kept for the next building
};

}  // namespace m44::calc
