// Test support for simulation control: a project on disk (the shared sample project) with
// the installed run-error texts, fake report options, fake calculators and a recording
// progress window.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engines/design_load/testing/DesignLoadProject.h"
#include "engines/sim_control/CSimControl.h"
#include "engines/sim_control/testing/RunSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/testing/ScriptedMessageBox.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::simcontrol::testing {

// Report options whose choices a test sets: every kind at once, so one object serves as the
// options of any mode (a test picks the kind by the pointer type it hands over).
struct Choices {
    // `last` is the one limit that LastReportIndex returns for all option kinds. It must stay at
    // 15 or below while the month arrays are in use, because they hold 16 entries and are indexed
    // with the report number unchecked.
    std::int16_t last = 13;
    std::vector<int> tables, graphs;
    bool peak = true;
    // The month pairs are kept per report index and start at zero, so a report whose months a test
    // has not set answers 0. The hour is a single value shared by all reports.
    std::int16_t month[16] = {}, endMonth[16] = {}, hour = 15;
    // One period for the simulation and building options, by default 1 January to 1 January.
    // `endMonth1` is its end month; the `endMonth` array above serves the design options instead.
    std::int16_t startMonth = 1, startDay = 1, endMonth1 = 1, endDay = 1;
    // A plain membership search, so an empty list selects nothing. Default options therefore have
    // no table and no graph chosen, and a test has to add the report indexes it wants.
    bool Has(const std::vector<int>& v, int i) const {
        return std::find(v.begin(), v.end(), i) != v.end();
    }
};

// Declared without a body so that only the kinds specialised below can be used; asking for any
// other kind fails at compile time.
template <class Kind>
class FakeOptions;

template <>
class FakeOptions<SystemDesignReportOptions> : public SystemDesignReportOptions {
  public:
    Choices c;
    ErrorSignal err;
    std::int16_t LastReportIndex() const override { return c.last; }
    ErrorSignal& OnError() override { return err; }
    bool TableSelected(std::int16_t i) const override { return c.Has(c.tables, i); }
    bool GraphSelected(std::int16_t i) const override { return c.Has(c.graphs, i); }
    // The report index is ignored: `peak` and `hour` answer for all reports alike, while the
    // months below are looked up per report.
    bool ForPeakHour(std::int16_t) const override { return c.peak; }
    std::int16_t Month(std::int16_t i) const override { return c.month[i]; }
    std::int16_t EndMonth(std::int16_t i) const override { return c.endMonth[i]; }
    std::int16_t Hour(std::int16_t) const override { return c.hour; }
};

// The plant design options have no peak-hour or hour question, so `peak` and `hour` in the choices
// have no effect here.
template <>
class FakeOptions<PlantDesignReportOptions> : public PlantDesignReportOptions {
  public:
    Choices c;
    ErrorSignal err;
    std::int16_t LastReportIndex() const override { return c.last; }
    ErrorSignal& OnError() override { return err; }
    bool TableSelected(std::int16_t i) const override { return c.Has(c.tables, i); }
    bool GraphSelected(std::int16_t i) const override { return c.Has(c.graphs, i); }
    std::int16_t Month(std::int16_t i) const override { return c.month[i]; }
    std::int16_t EndMonth(std::int16_t i) const override { return c.endMonth[i]; }
};

// Common body for the system and plant simulation options. Both ask for a period per report, and
// the index is ignored so that all selected reports cover the same days.
template <class Base>
class FakeSimOptions : public Base {
  public:
    Choices c;
    ErrorSignal err;
    std::int16_t LastReportIndex() const override { return c.last; }
    ErrorSignal& OnError() override { return err; }
    bool TableSelected(std::int16_t i) const override { return c.Has(c.tables, i); }
    bool GraphSelected(std::int16_t i) const override { return c.Has(c.graphs, i); }
    std::int16_t StartMonth(std::int16_t) const override { return c.startMonth; }
    std::int16_t StartDay(std::int16_t) const override { return c.startDay; }
    std::int16_t EndMonth(std::int16_t) const override { return c.endMonth1; }
    std::int16_t EndDay(std::int16_t) const override { return c.endDay; }
};
template <>
class FakeOptions<SystemSimReportOptions> : public FakeSimOptions<SystemSimReportOptions> {};
template <>
class FakeOptions<PlantSimReportOptions> : public FakeSimOptions<PlantSimReportOptions> {};

// The building kind asks for its period without a report index and has a single selection
// question. That question reads `tables`, so anything put in `graphs` is not seen.
template <>
class FakeOptions<BuildingReportOptions> : public BuildingReportOptions {
  public:
    Choices c;
    ErrorSignal err;
    std::int16_t LastReportIndex() const override { return c.last; }
    ErrorSignal& OnError() override { return err; }
    bool ReportSelected(std::int16_t i) const override { return c.Has(c.tables, i); }
    std::int16_t StartMonth() const override { return c.startMonth; }
    std::int16_t StartDay() const override { return c.startDay; }
    std::int16_t EndMonth() const override { return c.endMonth1; }
    std::int16_t EndDay() const override { return c.endDay; }
};

// What every fake calculator shares: it counts its runs, sends `steps` next-item commands
// yielding after each, stops when asked, and fails when told to.
template <class Base>
class FakeCalc : public Base {
  public:
    explicit FakeCalc(std::string name) : name_(std::move(name)) {}
    std::string ClassName() const override { return name_; }
    // With the default two steps, an undisturbed run sends "%L" twice, calls onStep(1) and
    // onStep(2), then Produce, and returns true. A stop raised during the first yield or in
    // onStep(1) ends it after one "%L", with an error event and false.
    bool Calculate() override {
        // Counted before anything can go wrong, so cancelled and failed runs are included.
        ++*runs;
        for (int i = 0; i < steps; ++i) {
            // The sink and the yield hook are both optional; a calculator run without a window
            // simply skips them.
            if (sink_) sink_->SetText("%L");
            if (yield_) yield_();
            if (onStep) onStep(i + 1);
            // The flag is looked at after the yield and onStep, so a stop made in either takes
            // effect within the same step. With `steps` at 0 the loop is not entered and a stop
            // goes unnoticed.
            if (stop_) {
                // Cleared so that the next Calculate on the same object is not cancelled by an old
                // request.
                stop_ = false;
                // A cancellation is reported with error number 0 and a failure below with 99; the
                // number is what tells the two apart, as both return false.
                err_(ErrorEventArgs{0, "Calculations cancelled.", "LIB", name_, "Calculate()"});
                return false;
            }
        }
        // Tested only after all steps have run, so a run that is both stopped and set to fail
        // reports the cancellation.
        if (fail) {
            err_(ErrorEventArgs{99, "The calculation failed.", "LIB", name_, "Calculate()"});
            return false;
        }
        // Reached only by a run that was neither stopped nor failed, so results are written by
        // complete runs alone.
        Produce();
        return true;
    }
    // Only sets a flag. The run goes on until Calculate next checks it, which lets this be called
    // from inside a yield or onStep.
    void StopCalculations() override { stop_ = true; }
    ErrorSignal& OnError() override { return err_; }
    void SetProgressHwnd(IProgressSink* s) override { sink_ = s; }
    void SetYieldHook(YieldHook h) override { yield_ = std::move(h); }
    // Held through a shared pointer so that a test can copy the pointer before the run and still
    // read the count once the calculator has been destroyed.
    std::shared_ptr<int> runs = std::make_shared<int>(0);
    int steps = 2;
    bool fail = false;
    // Called after each step's yield (a test presses buttons there).
    std::function<void(int)> onStep;

  protected:
    // Hook for the results of a successful run. The plant and building fakes leave it empty, so
    // their runs change nothing in the objects they are given.
    virtual void Produce() {}

  private:
    std::string name_;
    // Not owned: the sink has to stay alive for as long as the calculator may run.
    IProgressSink* sink_ = nullptr;
    YieldHook yield_;
    bool stop_ = false;
    ErrorSignal err_;
};

// The design: marks chilled-water and hot-water coils and a sized supply airflow.
class FakeDesign : public FakeCalc<AirDesignCalc> {
  public:
    FakeDesign() : FakeCalc("CDesignLoad") {}
    void SetAirSystem(std::shared_ptr<items::AirSystemData> s) override { sys_ = std::move(s); }
    // Unlike the air simulation fake, this one copies the prefix out at setup, so the fixture has
    // it even if the run is later cancelled. The record must not be null when `prefixSeen` is set.
    void Setup(std::shared_ptr<designload::CDLCommonData> c) override {
        common = std::move(c);
        if (prefixSeen) *prefixSeen = common->FilePrefix();
    }
    // Stores nothing; a test sets `saveOk` to false to see how the controller handles a design
    // that ran but could not be saved.
    bool Save() override { return saveOk; }
    bool saveOk = true;
    std::shared_ptr<designload::CDLCommonData> common;
    // The controller frees its calculators when the run ends, so what a test checks afterwards
    // is copied out to the fixture.
    std::string* prefixSeen = nullptr;

  protected:
    // SetAirSystem must have been called first, as the pointer is used unchecked. The system is
    // shared, so these values are seen by whoever else holds it.
    void Produce() override {
        sys_->General().SetHasChilledWaterCoils(true);
        sys_->General().SetHasHotWaterCoils(true);
        // Written explicitly so that a steam flag left true on the system from before does not
        // survive the run.
        sys_->General().SetHasSteamCoils(false);
        sys_->SizingData().SetSpaceLoadsHour(9);
    }

  private:
    std::shared_ptr<items::AirSystemData> sys_;
};

class FakeAirSim : public FakeCalc<AirSimCalc> {
  public:
    FakeAirSim() : FakeCalc("CAirSysAnnual") {}
    void SetAirSystem(std::shared_ptr<items::AirSystemData> s) override { sys_ = std::move(s); }
    std::shared_ptr<items::AirSystemData> AirSystem() const override { return sys_; }
    // Hands out a reference, so the caller fills the calculator's own record in place; there is no
    // separate setup call to override.
    CSCCommonData& GetCommonData() override { return common; }
    CSCCommonData common;
    std::string* prefixSeen = nullptr;  // copied out at the run, as for the design

  protected:
    void Produce() override {
        // Read here because the record is filled through GetCommonData and no call marks its
        // completion. A cancelled or failed run therefore leaves the fixture's string as it was.
        if (prefixSeen) *prefixSeen = common.FilePrefix();
        sys_->UnmetLoads().SetEquipmentName("Fake cooling coil", 1);
    }

  private:
    std::shared_ptr<items::AirSystemData> sys_;
};

class FakePlantDesign : public FakeCalc<PlantDesignCalc> {
  public:
    FakePlantDesign() : FakeCalc("CPltDesignLoad") {}
    void SetPlant(std::shared_ptr<items::PlantObject> p) override { p_ = std::move(p); }
    std::shared_ptr<items::PlantObject> Plant() const override { return p_; }
    void Setup(const PltDesignCommonData& c) override { common = c; }
    PltDesignCommonData common;

  private:
    std::shared_ptr<items::PlantObject> p_;
};

class FakePlantSim : public FakeCalc<PlantSimCalc> {
  public:
    FakePlantSim() : FakeCalc("cPltSimController") {}
    // Copies from `c` into this calculator's own record, so a test can examine what was passed
    // without depending on the caller's record.
    void PopulateCommon(const CSCCommonData& c) override { c.CopyConstruct(&common); }
    void SetPlant(std::shared_ptr<items::PlantObject> p) override { p_ = std::move(p); }
    std::shared_ptr<items::PlantObject> Plant() const override { return p_; }
    void SetAirSystemSource(calc::AirSystemSource s) override { systems = std::move(s); }
    CSCCommonData common;
    calc::AirSystemSource systems;  // the run's held systems, as the calculator is given them

  private:
    std::shared_ptr<items::PlantObject> p_;
};

class FakeBldgSim : public FakeCalc<BldgSimCalc> {
  public:
    FakeBldgSim() : FakeCalc("cBldSimController") {}
    void PopulateCommon(const CSCCommonData& c) override { c.CopyConstruct(&common); }
    void SetBuilding(std::shared_ptr<items::BuildingObject> b) override { b_ = std::move(b); }
    std::shared_ptr<items::BuildingObject> Building() const override { return b_; }
    CSCCommonData common;

  private:
    std::shared_ptr<items::BuildingObject> b_;
};

// A progress window that runs the object and records every command it receives.
class RecordingWindow : public IProgressWindow, public IProgressSink {
  public:
    // Both lists belong to the creator of the window, so what was recorded is still there after
    // the window is destroyed.
    std::vector<std::string>* log;
    std::vector<std::string>* runs;
    explicit RecordingWindow(std::vector<std::string>* l, std::vector<std::string>* r)
        : log(l), runs(r) {}
    long SetText(const std::string& m) override {
        log->push_back(m);
        return 1;
    }
    IProgressSink* ProgressTarget() override { return this; }
    // Yielding does nothing here. Tests act in the middle of a run through a calculator's onStep,
    // which is called right after the yield.
    YieldHook DoEventsHook() override {
        return [] {};
    }
    std::optional<bool> Calculate(ICalculation& o) override {
        // Noted before the calculation starts, so the list gives the order in which runs were
        // begun, including those that then fail or are cancelled.
        runs->push_back(o.ClassName());
        last_ = &o;
        // `number_` and `description_` are handed over for the run's error and are what
        // ErrorNumber and ErrorDescription answer afterwards.
        return m44::testing::CalculateNoting(o, number_, description_);
    }
    void SetReConfigure(bool) override {}
    // The window itself never claims a cancellation; in these tests one comes from the
    // calculator's stop flag.
    bool Cancelled() const override { return false; }
    long ErrorNumber() const override { return number_; }
    std::string ErrorDescription() const override { return description_; }
    void Unload() override { ++*unloads; }
    std::shared_ptr<int> unloads = std::make_shared<int>(0);

  private:
    ICalculation* last_ = nullptr;
    long number_ = 0;
    std::string description_;
};

class SimFixture : public ::testing::Test {
  public:
    // Must stay declared before `prj`, which is built from its path: members are constructed in
    // declaration order and destroyed in reverse, so the project goes before its folder does.
    m44::testing::TempDir dir;
    designload::testing::DesignLoadProject prj{dir.path()};
    m44::testing::ScriptedMessageBox boxes;
    // `commands` gathers the texts sent to the progress windows and `calculated` the class names
    // of the calculators run. Both keep growing over all runs of one test unless the test clears
    // them.
    std::vector<std::string> commands, calculated;
    std::vector<ErrorEventArgs> events;
    // The calculators the run makes; each test may change them before the run.
    FakeDesign* design = nullptr;
    // These raw pointers do not own anything. They are null until the matching factory in Host is
    // called, point to the latest calculator made, and must not be followed after the controller
    // has freed it.
    FakeAirSim* airSim = nullptr;
    std::string designPrefixSeen, airSimPrefixSeen;  // the file prefixes the calculators were given
    FakePlantDesign* plantDesign = nullptr;
    FakePlantSim* plantSim = nullptr;
    FakeBldgSim* bldgSim = nullptr;
    // Called inside the factory before the calculator is handed over, which makes it the place to
    // set `steps`, `fail` or `onStep` for a calculator that does not exist before the run.
    std::function<void(FakeDesign&)> tuneDesign;
    std::function<void(FakeAirSim&)> tuneAirSim;
    std::function<void(FakePlantSim&)> tunePlantSim;

    std::string ErrorDb() const { return dir.File("RPTERR42.MDB"); }
    // The letter keeps the saved kinds apart: systems are saved under "QZT42A", plants under
    // "QZT42P" and buildings under "QZT42B".
    std::string Prefix(char letter) const { return std::string("QZT42") + letter; }

    void SetUp() override {
        // The installed run-error texts, from the installer's own table.
        m44::testing::WriteRunErrors(ErrorDb());
        items::EnsureLinkTables(*prj.Db());
        SimWeather("Philadelphia");
    }

    void SimWeather(const std::string& city) {
        db::ExecSql(*prj.Db(),
                    "CREATE TABLE IF NOT EXISTS SimWeatherIndex (nIndex INTEGER, szName TEXT, "
                    "szSimCityName TEXT)");
        // Emptied first so that the table ends with exactly one row, and a test can call this
        // again to change the city set by SetUp.
        db::ExecSql(*prj.Db(), "DELETE FROM SimWeatherIndex");
        // The city is bound as a parameter, so a name containing an apostrophe does not break the
        // statement.
        prj.Db()->Execute("INSERT INTO SimWeatherIndex VALUES (1, 'w', ?)", {db::Value(city)});
    }

    CSCCommonData Record() const {
        CSCCommonData c;
        auto dl = prj.Common();
        c.SetIndexDBName(dl->IndexDBName());
        c.SetErrorDBName(ErrorDb());
        c.SetWorkPath(dir.Str() + "/");
        c.SetFilePrefix("QZT42");
        c.SetSpaceFileName(dl->SpaceFileName());
        c.SetScheduleFileName(dl->ScheduleFileName());
        c.SetWindowFileName(dl->WindowFileName());
        c.SetDoorFileName(dl->DoorFileName());
        c.SetDesWthFileName(dl->DesWthFileName());
        // The rate, chiller and boiler files are only named here, inside the temporary folder;
        // this method does not write them.
        c.SetElecRateFileName(dir.File("QZT42ERT.DAT"));
        c.SetFuelRateFileName(dir.File("QZT42FRT.DAT"));
        c.SetChillerFileName(dir.File("QZT42CHL.DAT"));
        c.SetBoilerFileName(dir.File("QZT42BLR.DAT"));
        // Taken at the time of the call, so a test that wants SI sets `unitSystem` to 1 before
        // asking for the record.
        c.SetUnitSystem(unitSystem);
        return c;
    }
    // The record of a run by the real calculators: Record with the project's element and tower
    // files, the design-load prefix and the peak hour (July, 15:00); with `simWeather` also
    // the project's simulation weather file.
    CSCCommonData RealRecord(bool simWeather = false) const {
        CSCCommonData c = Record();
        c.SetShadeFileName(prj.Common()->ShadeFileName());
        c.SetWallFileName(prj.Common()->WallFileName());
        c.SetRoofFileName(prj.Common()->RoofFileName());
        c.SetTowerFileName(prj.TowerFile());
        if (simWeather) c.SetSimWeatherFileName(prj.SimWeatherFile());
        c.SetDesLoadFilePrefix("QZT42D");
        c.SetForPeakHour(true);
        c.SetMonth(7);
        c.SetHour(15);
        return c;
    }
    // The project's unit system the runs are made in (0 inch-pound, 1 SI).
    std::int32_t unitSystem = 0;

    // The factories capture `this` and the host points to `boxes`, so neither the host nor a
    // controller built on it may outlive the fixture.
    SimHost Host() {
        SimHost h;
        h.messages = &boxes;
        h.progressWindow = [this] {
            return std::unique_ptr<IProgressWindow>(new RecordingWindow(&commands, &calculated));
        };
        h.calculators.designLoad = [this] {
            auto c = std::make_unique<FakeDesign>();
            design = c.get();
            // Connected before the tuning call, so a tuning function can still replace it.
            c->prefixSeen = &designPrefixSeen;
            if (tuneDesign) tuneDesign(*c);
            return std::unique_ptr<AirDesignCalc>(std::move(c));
        };
        h.calculators.airSim = [this] {
            auto c = std::make_unique<FakeAirSim>();
            airSim = c.get();
            c->prefixSeen = &airSimPrefixSeen;
            if (tuneAirSim) tuneAirSim(*c);
            return std::unique_ptr<AirSimCalc>(std::move(c));
        };
        h.calculators.plantDesign = [this] {
            auto c = std::make_unique<FakePlantDesign>();
            plantDesign = c.get();
            return std::unique_ptr<PlantDesignCalc>(std::move(c));
        };
        h.calculators.plantSim = [this] {
            auto c = std::make_unique<FakePlantSim>();
            plantSim = c.get();
            if (tunePlantSim) tunePlantSim(*c);
            return std::unique_ptr<PlantSimCalc>(std::move(c));
        };
        h.calculators.bldgSim = [this] {
            auto c = std::make_unique<FakeBldgSim>();
            bldgSim = c.get();
            return std::unique_ptr<BldgSimCalc>(std::move(c));
        };
        return h;
    }

    std::unique_ptr<CSimControl> Controller() {
        auto sc = std::make_unique<CSimControl>(Host());
        // Events from all controllers of a test are added to the same list, in the order they are
        // raised.
        sc->OnError.Connect([this](const ErrorEventArgs& e) { events.push_back(e); });
        return sc;
    }

    static std::shared_ptr<CItemList> List(std::initializer_list<long> items) {
        auto l = std::make_shared<CItemList>();
        for (long i : items) l->Add(i);
        return l;
    }

    // An air system of the project saved under its own data file; its index.
    std::int16_t SaveSystem(items::AirSystemData& a) {
        a.SetWorkFolder(dir.Str());
        a.SetFilePrefix(Prefix('A'));
        a.SetDatabase(prj.Db());
        // The index goes in as 0 and is read back after Save, so the returned number is the one
        // saving gave. The caller's object carries it too, as it is passed by reference.
        a.SetIndex(0);
        // Throws instead of using ASSERT_TRUE, which needs a function returning void. The
        // exception still fails the test and stops it before a bad index is used.
        if (!a.Save()) throw std::runtime_error("system not saved");
        return a.Index();
    }
    std::int16_t SavePlant(items::PlantObject& p) {
        p.SetWorkFolder(dir.Str());
        p.SetFilePrefix(Prefix('P'));
        p.SetDatabase(prj.Db());
        p.SetIndex(0);
        if (!p.Save()) throw std::runtime_error("plant not saved");
        return p.Index();
    }
    // A chiller plant "P1" of one chiller and its tower serving `systems`; saved, its index.
    std::int16_t ChillerPlant(const std::vector<std::int16_t>& systems) {
        const auto tower = prj.Tower();
        const auto chiller = prj.Chiller(6);
        items::PlantObject plant;
        plant.SetName("P1");
        plant.General().SetPlantType(PlantType::ChillerPlant);
        plant.Data().SetUnitCount(1);
        plant.Data().SetEquipmentIndex(chiller, 1);
        plant.Data().SetTowerIndex(tower, 1);
        // An empty list gives a plant with a count of 0, and the loop below does not run.
        plant.Systems().SetCount(static_cast<std::int16_t>(systems.size()));
        // The plant's slots count from 1 and the vector from 0: for systems {4, 7}, system 4 goes
        // to slot 1 and system 7 to slot 2.
        for (std::size_t i = 0; i < systems.size(); ++i)
            plant.Systems().SetSystemIndex(systems[i], static_cast<std::int16_t>(i + 1));
        return SavePlant(plant);
    }
    std::int16_t SaveBuilding(items::BuildingObject& b) {
        b.SetWorkFolder(dir.Str());
        b.SetFilePrefix(Prefix('B'));
        b.SetDatabase(prj.Db());
        b.SetIndex(0);
        if (!b.Save()) throw std::runtime_error("building not saved");
        return b.Index();
    }

    // A sized-or-not VAV system of `zones` one-space zones on new offices; saved.
    std::int16_t Vav(int zones, const std::string& name = "VAV") {
        std::vector<std::int16_t> spaces;
        // The second argument cycles with the zone number: zones 1, 2, 3 and 4 get 5, 9, 13 and 1,
        // and zone 5 gets 5 again. The system name is part of the office name, so systems with
        // different names get distinct offices.
        for (int z = 1; z <= zones; ++z)
            spaces.push_back(prj.PerimeterOffice(name + " office " + std::to_string(z),
                                                 static_cast<std::int16_t>(1 + 4 * (z % 4))));
        // Zones are numbered from 1, hence the subtraction when looking up the space.
        auto a = prj.VavSystem(zones, [&](int z) { return spaces[static_cast<size_t>(z - 1)]; });
        a->SetName(name);
        // The packaged units' data a user enters: a new system's coils are air-cooled DX
        // and gas-fired.
        a->CoolingCoil().SetGrossCapacity(60.0f);
        a->CoolingCoil().SetCompressorPower(5.0f);
        a->HeatingCoil().SetHeatingCapacity(80.0f);
        return SaveSystem(*a);
    }

    // Stores with system `index`'s results the key of its inputs as they stand, as its
    // simulation would (its results themselves are left as they are): the results its row
    // may then call current are proved, as those of a run are.
    void StoreSimulationKey(long index) {
        // The key is worked out from this record, so files or a unit system changed after this
        // call are not reflected in the stored key.
        const CSCCommonData c = Record();
        std::string p = c.FilePrefix();
        p.pop_back();
        items::SimulationInputRecords inputs(prj.Db(), items::SimulationInputFilesOf(c, p));
        items::AirSystemData a;
        a.SetWorkFolder(dir.Str());
        a.SetFilePrefix(Prefix('A'));
        a.SetDatabase(prj.Db());
        // Has to come before Load, which it governs; all parts are asked for because the key is
        // then computed from the loaded system.
        a.SetLoadParts(items::aspAll);
        // A failed ASSERT leaves only this helper. The calling test continues unless it checks for
        // a fatal failure itself.
        ASSERT_TRUE(a.Load(static_cast<std::int16_t>(index)));
        a.Outputs();  // held, so that the key is saved with them
        a.SetSimulationInputsKey(items::SimulationKeyBytes(inputs.KeyOf(a)));
        ASSERT_TRUE(a.SaveResults());
    }

    // Field values of one index row.
    db::Value Field(const std::string& table, long index, const std::string& field) {
        // The table name is joined into the text because SQL cannot bind identifiers; the index is
        // bound. A row with this index is expected, as the field is read without testing whether
        // one was found.
        auto rs = prj.Db()->OpenRecordset("SELECT * FROM " + table + " WHERE nIndex = ?",
                                          db::dbOpenSnapshot, 0, {db::Value(index)});
        db::Value v = rs->Get(field);
        rs->Close();
        return v;
    }
    void SetFlags(const std::string& table, long index,
                  const std::vector<std::pair<std::string, bool>>& flags) {
        // One UPDATE per flag. An index that matches no row changes nothing and raises no error,
        // so a wrong index shows up only in what the test checks later.
        for (const auto& [f, v] : flags)
            prj.Db()->Execute("UPDATE " + table + " SET " + f + " = ? WHERE nIndex = ?",
                              {db::Value(v), db::Value(index)});
    }

    // The run errors as "number:kind:name:text" lines.
    static std::vector<std::string> Entries(CSimControl& sc) {
        std::vector<std::string> out;
        auto e = sc.GetSimError();
        // The error list counts from 1. Testing `e` in the condition makes a controller without a
        // list give an empty result, the same as one with no errors.
        for (long i = 1; e && i <= e->Count(); ++i) {
            auto x = e->Item(i);
            out.push_back(std::to_string(x->Number()) + ":" + x->ObjectType() + ":" +
                          x->ObjectName() + ":" + x->Description());
        }
        return out;
    }
    // The numbers alone, in the same order as Entries, for tests that should not depend on names
    // or message texts.
    static std::vector<int> Numbers(CSimControl& sc) {
        std::vector<int> out;
        auto e = sc.GetSimError();
        for (long i = 1; e && i <= e->Count(); ++i) out.push_back(e->Item(i)->Number());
        return out;
    }
};

}  // namespace m44::simcontrol::testing
