// The real calculators behind simulation control's calculation interfaces.
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/plant_building/CPltDesignLoad.h"
#include "engines/plant_building/cBldSimController.h"
#include "engines/plant_building/cPltSimController.h"
#include "engines/sim_control/CSCCommonData.h"
#include "engines/sim_control/Calculations.h"

namespace m44::simcontrol {

namespace {

// The parts every adapter shares: name, run, stop, error event, progress target.
template <class Base, class T>
class Adapter : public Base {
  public:
    explicit Adapter(const char* name) : name_(name) {}
    std::string ClassName() const override { return name_; }
    bool Calculate() override { return obj_.Calculate(); }
    void StopCalculations() override { obj_.StopCalculations(); }
    ErrorSignal& OnError() override { return obj_.OnError; }
    void SetProgressHwnd(IProgressSink* sink) override { obj_.SetProgressHwnd(sink); }
    void SetYieldHook(YieldHook hook) override { obj_.SetYieldHook(std::move(hook)); }

  protected:
    T obj_;

  private:
    const char* name_;
};

class DesignLoadAdapter : public Adapter<AirDesignCalc, designload::CDesignLoad> {
  public:
    DesignLoadAdapter() : Adapter("CDesignLoad") {}
    void SetAirSystem(std::shared_ptr<items::AirSystemData> s) override {
        obj_.SetAirSystem(std::move(s));
    }
    void Setup(std::shared_ptr<designload::CDLCommonData> c) override { obj_.Setup(std::move(c)); }
    void SetWeatherSource(calc::WeatherSource s) override { obj_.SetWeatherSource(std::move(s)); }
    void SetRunItems(std::shared_ptr<RunItems> items) override {
        obj_.SetRunItems(std::move(items));
    }
    // The design-load result file, written whole or not at all; a failure is the
    // calculator's own OnError. Once written, nothing of the run reads the zones' results
    // again: they are let go before the system's own save. The run's working tables, which
    // the file does not hold, are let go before it is written (a 1,200-space system's are
    // some 3 MB, held beside the results and the key's reading otherwise).
    bool Save() override {
        obj_.ReleaseRunTables();
        const bool saved = obj_.Save();
        if (saved) obj_.ReleaseResults();
        return saved;
    }
};

class AnnualAdapter : public Adapter<AirSimCalc, annualsim::CAirSysAnnual> {
  public:
    AnnualAdapter() : Adapter("CAirSysAnnual") {}
    void SetWeatherSource(calc::WeatherSource s) override { obj_.SetWeatherSource(std::move(s)); }
    void SetRunItems(std::shared_ptr<RunItems> items) override {
        obj_.SetRunItems(std::move(items));
    }
    void SetAirSystem(std::shared_ptr<items::AirSystemData> s) override {
        obj_.SetAirSystem(std::move(s));
    }
    std::shared_ptr<items::AirSystemData> AirSystem() const override { return obj_.AirSystem(); }
    CSCCommonData& GetCommonData() override {
        if (!obj_.GetCommonData()) obj_.Setup(std::make_shared<CSCCommonData>());
        return *obj_.GetCommonData();
    }
};

template <class C>
void PopulateFrom(C& target, const CSCCommonData& c) {
    target.Populate(c.IndexDBName(), c.WeatherDBName(), c.ErrorDBName(), c.DesWthFileName(),
                    c.SpaceFileName(), c.ScheduleFileName(), c.ShadeFileName(), c.DoorFileName(),
                    c.WallFileName(), c.WindowFileName(), c.RoofFileName(), c.TowerFileName(),
                    c.BoilerFileName(), c.ChillerFileName(), c.FuelRateFileName(),
                    c.ElecRateFileName(), c.SimWeatherFileName(), c.WorkPath(), c.FilePrefix(),
                    c.DesLoadFilePrefix(), c.ForPeakHour(), c.Month(), c.Hour());
}

class PlantDesignAdapter : public Adapter<PlantDesignCalc, calc::CPltDesignLoad> {
  public:
    PlantDesignAdapter() : Adapter("CPltDesignLoad") {}
    void SetWeatherSource(calc::WeatherSource s) override { obj_.SetWeatherSource(std::move(s)); }
    void SetAirSystemSource(calc::AirSystemSource s) override {
        obj_.SetAirSystemSource(std::move(s));
    }
    void SetPlant(std::shared_ptr<items::PlantObject> p) override { obj_.SetPlant(std::move(p)); }
    std::shared_ptr<items::PlantObject> Plant() const override { return obj_.Plant(); }
    void Setup(const PltDesignCommonData& c) override {
        auto common = std::make_shared<calc::PltDesignCommonData>();
        common->SetDesWthFileName(c.DesWthFileName);
        common->SetIndexDBName(c.IndexDBName);
        common->SetErrorDBName(c.ErrorDBName);
        common->SetWorkPath(c.WorkPath);
        common->SetFilePrefix(c.FilePrefix);
        obj_.Setup(common);
    }
};

class PlantSimAdapter : public Adapter<PlantSimCalc, calc::cPltSimController> {
  public:
    PlantSimAdapter() : Adapter("cPltSimController") {}
    void SetAirSystemSource(calc::AirSystemSource s) override {
        obj_.SetAirSystemSource(std::move(s));
    }
    void SetWeatherSource(calc::WeatherSource s) override { obj_.SetWeatherSource(std::move(s)); }
    void PopulateCommon(const CSCCommonData& c) override { PopulateFrom(obj_.CommonData(), c); }
    void SetPlant(std::shared_ptr<items::PlantObject> p) override { obj_.SetPlant(std::move(p)); }
    std::shared_ptr<items::PlantObject> Plant() const override { return obj_.Plant(); }
};

class BldgSimAdapter : public Adapter<BldgSimCalc, calc::cBldSimController> {
  public:
    BldgSimAdapter() : Adapter("cBldSimController") {}
    void SetPlantSource(calc::PlantSource s) override { obj_.SetPlantSource(std::move(s)); }
    void SetAirSystemSource(calc::AirSystemSource s) override {
        obj_.SetAirSystemSource(std::move(s));
    }
    void PopulateCommon(const CSCCommonData& c) override { PopulateFrom(obj_.CommonData(), c); }
    void SetBuilding(std::shared_ptr<items::BuildingObject> b) override {
        obj_.SetBuilding(std::move(b));
    }
    std::shared_ptr<items::BuildingObject> Building() const override { return obj_.Building(); }
};

}  // namespace

CalculatorMakers RealCalculators() {
    CalculatorMakers m;
    m.designLoad = [] { return std::make_unique<DesignLoadAdapter>(); };
    m.airSim = [] { return std::make_unique<AnnualAdapter>(); };
    m.plantDesign = [] { return std::make_unique<PlantDesignAdapter>(); };
    m.plantSim = [] { return std::make_unique<PlantSimAdapter>(); };
    m.bldgSim = [] { return std::make_unique<BldgSimAdapter>(); };
    return m;
}

}  // namespace m44::simcontrol
