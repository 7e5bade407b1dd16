// The plant simulation controller: a year of a plant's chillers, towers, boilers, pumps or
// remote source against the hourly coil loads of the air systems it serves.
#pragma once

#include <memory>
#include <string>

#include "engines/plant_building/CalcSupport.h"
#include "engines/plant_building/SimCommonValues.h"
#include "platform/progress/CProgressMonitor.h"
#include "platform/runtime/Event.h"

namespace m44::items {
class PlantObject;
}

namespace m44::calc {

// Use per plant: CommonData().Populate(...), SetProgressHwnd, SetPlant, Calculate, then
// Plant() carries the hourly outputs and unmet-load statistics. Writes only into the plant it
// was given; the caller saves. Progress kind "PLANTSIMULATION".
// OnError carries library "QZT42PSC", class "cPltSimController".
class cPltSimController : public CalculatorRun {
  public:
    cPltSimController();
    ~cPltSimController();
    cPltSimController(const cPltSimController&) = delete;
    cPltSimController& operator=(const cPltSimController&) = delete;

    // The controller's own common data; the caller fills it with Populate.
    PltSimCommonData& CommonData() { return m_Common; }
    const PltSimCommonData& CommonData() const { return m_Common; }
    // The loaded plant (with its output list set) to simulate; the same object afterwards.
    std::shared_ptr<items::PlantObject> Plant() const { return m_Plant; }
    void SetPlant(std::shared_ptr<items::PlantObject> obPlant) { m_Plant = std::move(obPlant); }
    // True when the simulation ended without error; on a failure or a cancel OnError has been
    // raised and the plant is as it was given.
    bool Calculate();
    // The run's weather (its simulation hours) when the caller holds it; else it is loaded.
    void SetWeatherSource(WeatherSource source) { m_weather = std::move(source); }

  private:
    WeatherSource m_weather;
    PltSimCommonData m_Common;
    std::shared_ptr<items::PlantObject> m_Plant;
};

}  // namespace m44::calc
