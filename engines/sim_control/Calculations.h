// What simulation control asks of the calculations it runs and of the progress window that
// runs them: one narrow interface per calculation kind, so the run can use the real
// calculators in the program and recorders in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engines/plant_building/CalcSupport.h"
#include "platform/progress/CProgressMonitor.h"
#include "platform/runtime/Event.h"

namespace m44::items {
class AirSystemData;
class PlantObject;
class BuildingObject;
}  // namespace m44::items
namespace m44::designload {
class CDLCommonData;
}

namespace m44::simcontrol {

class CSCCommonData;
class RunItems;

// A calculation object of the progress protocol: its run-time class name (which the progress
// window compares), Calculate, the stop request, its error event and its progress target.
class ICalculation {
  public:
    virtual ~ICalculation() = default;
    virtual std::string ClassName() const = 0;
    // True when the run ended without error.
    virtual bool Calculate() = 0;
    virtual void StopCalculations() = 0;
    virtual ErrorSignal& OnError() = 0;
    virtual void SetProgressHwnd(IProgressSink* sink) = 0;
    virtual void SetYieldHook(YieldHook hook) = 0;
};

// The design-load calculation of an air system ("CDesignLoad").
class AirDesignCalc : public ICalculation {
  public:
    virtual void SetAirSystem(std::shared_ptr<items::AirSystemData> system) = 0;
    virtual void Setup(std::shared_ptr<designload::CDLCommonData> common) = 0;
    // The run's weather, loaded once for every calculator.
    virtual void SetWeatherSource(calc::WeatherSource) {}
    // The run's spaces and library items, loaded once for the checks and every calculator.
    virtual void SetRunItems(std::shared_ptr<RunItems>) {}
    // Writes the design-load result file; False when it could not be written.
    virtual bool Save() = 0;
};

// The annual simulation of an air system ("CAirSysAnnual").
class AirSimCalc : public ICalculation {
  public:
    // The run's weather, loaded once for every calculator.
    virtual void SetWeatherSource(calc::WeatherSource) {}
    // The run's spaces and library items, loaded once for the checks and every calculator.
    virtual void SetRunItems(std::shared_ptr<RunItems>) {}
    virtual void SetAirSystem(std::shared_ptr<items::AirSystemData> system) = 0;
    virtual std::shared_ptr<items::AirSystemData> AirSystem() const = 0;
    virtual CSCCommonData& GetCommonData() = 0;
};

// The five values the plant design takes of a run's record.
struct PltDesignCommonData {
    std::string DesWthFileName, IndexDBName, ErrorDBName, WorkPath, FilePrefix;
};

// The plant design ("CPltDesignLoad").
class PlantDesignCalc : public ICalculation {
  public:
    // The run's weather, loaded once for every calculator.
    virtual void SetWeatherSource(calc::WeatherSource) {}
    // The air systems the run holds as stored, so the calculator need not load them again.
    virtual void SetAirSystemSource(calc::AirSystemSource) {}
    virtual void SetPlant(std::shared_ptr<items::PlantObject> plant) = 0;
    virtual std::shared_ptr<items::PlantObject> Plant() const = 0;
    virtual void Setup(const PltDesignCommonData& common) = 0;
};

// The plant simulation ("cPltSimController"); its common data is populated with the
// twenty-three values of the run's record.
class PlantSimCalc : public ICalculation {
  public:
    // The air systems the run holds as stored, so the calculator need not load them again.
    virtual void SetAirSystemSource(calc::AirSystemSource) {}
    // The run's weather, so that a chiller plant need not read the hourly file again.
    virtual void SetWeatherSource(calc::WeatherSource) {}
    virtual void PopulateCommon(const CSCCommonData& values) = 0;
    virtual void SetPlant(std::shared_ptr<items::PlantObject> plant) = 0;
    virtual std::shared_ptr<items::PlantObject> Plant() const = 0;
};

// The building simulation ("cBldSimController").
class BldgSimCalc : public ICalculation {
  public:
    // The plants the run holds as stored, so the calculator need not load them again.
    virtual void SetPlantSource(calc::PlantSource) {}
    // The air systems the run holds as stored, so the calculator need not load them again.
    virtual void SetAirSystemSource(calc::AirSystemSource) {}
    virtual void PopulateCommon(const CSCCommonData& values) = 0;
    virtual void SetBuilding(std::shared_ptr<items::BuildingObject> building) = 0;
    virtual std::shared_ptr<items::BuildingObject> Building() const = 0;
};

// Makes each calculator at its first use in a run; an empty maker means the calculator is
// not available, which ends a run that needs it through the error exit.
struct CalculatorMakers {
    std::function<std::unique_ptr<AirDesignCalc>()> designLoad;
    std::function<std::unique_ptr<AirSimCalc>()> airSim;
    std::function<std::unique_ptr<PlantDesignCalc>()> plantDesign;
    std::function<std::unique_ptr<PlantSimCalc>()> plantSim;
    std::function<std::unique_ptr<BldgSimCalc>()> bldgSim;
};

// The makers of the real calculators.
CalculatorMakers RealCalculators();

// The progress window as the run uses it (the window itself lives above the engines).
class IProgressWindow {
  public:
    virtual ~IProgressWindow() = default;
    // The hidden text box that receives the progress commands.
    virtual IProgressSink* ProgressTarget() = 0;
    // Lets pending window events run (repaints, the Cancel button).
    virtual YieldHook DoEventsHook() = 0;
    // Runs the object's calculation while the window shows progress: its result, or none for
    // an object of no known class.
    virtual std::optional<bool> Calculate(ICalculation& object) = 0;
    virtual void SetReConfigure(bool doIt) = 0;
    virtual bool Cancelled() const = 0;
    virtual long ErrorNumber() const = 0;
    virtual std::string ErrorDescription() const = 0;
    // Closes the window; a later use loads a fresh one.
    virtual void Unload() = 0;
};

}  // namespace m44::simcontrol
