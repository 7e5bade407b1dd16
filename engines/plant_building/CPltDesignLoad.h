// The plant design calculator: the design loads and design-day load profile of a chilled-water,
// hot-water or steam plant, from the design results of the air systems it serves.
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

// Use per plant: SetPlant, Setup, SetProgressHwnd, Calculate, then Plant() carries the design
// results (PlantLoads, PlantLoadProfile). Writes only into the plant it was given; the caller
// saves. Progress kind "PLANTLOADS".
// OnError carries library "QZT42PSD", class "CPltDesignLoad".
class CPltDesignLoad : public CalculatorRun {
  public:
    CPltDesignLoad();
    ~CPltDesignLoad();
    CPltDesignLoad(const CPltDesignLoad&) = delete;
    CPltDesignLoad& operator=(const CPltDesignLoad&) = delete;

    // The loaded plant (with its open index database) to size; the same object afterwards.
    std::shared_ptr<items::PlantObject> Plant() const { return m_Plant; }
    void SetPlant(std::shared_ptr<items::PlantObject> obPlant) { m_Plant = std::move(obPlant); }
    // The file names and folder of the run (a new object for each plant).
    void Setup(std::shared_ptr<PltDesignCommonData> obCommon) { m_Common = std::move(obCommon); }
    std::shared_ptr<PltDesignCommonData> CommonData() const { return m_Common; }
    // True when the design ended without error; on a failure or a cancel OnError has been
    // raised and the plant is as it was given.
    bool Calculate();
    // The caller's design weather; without it the design weather is loaded.
    void SetWeatherSource(WeatherSource source) { m_weather = std::move(source); }

  private:
    WeatherSource m_weather;
    std::shared_ptr<items::PlantObject> m_Plant;
    std::shared_ptr<PltDesignCommonData> m_Common;
};

}  // namespace m44::calc
