// What the plant and building calculators share: file prefixes of the item kinds, loading the
// served air systems, the progress and cancel conventions, and which coil loads a plant serves.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/plant_building/PlantDesign.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/progress/CProgressMonitor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"

namespace m44::db {
class Database;
}
namespace m44::items {
class AirSystemData;
class PlantObject;
class WeatherData;
}  // namespace m44::items

namespace m44::calc {

// The prefix of another item kind's files: the run's prefix ends in the letter of the kind it
// works on ("A", "P" or "B"), which is swapped for `kind`. An empty prefix is an error.
std::string KindPrefix(const std::string& prefix, char kind);

// Loads air system `index` with `mask`; an error naming the index when it cannot be read.
std::shared_ptr<items::AirSystemData> LoadAirSystem(const std::shared_ptr<db::Database>& db,
                                                    const std::string& workPath,
                                                    const std::string& prefix, int index,
                                                    long mask);

// The air systems a caller already holds exactly as stored, every part loaded (a run hands
// over the systems it has just simulated and saved), by index; null for one it does not hold.
using AirSystemSource = std::function<std::shared_ptr<const items::AirSystemData>(int index)>;
// The same for plants: those a caller holds exactly as stored, every part loaded.
using PlantSource = std::function<std::shared_ptr<const items::PlantObject>(int index)>;
// The run's weather as loaded once for every calculator: the design weather, and with
// `simulation` also the simulation weather and its hours; null when the caller has none (the
// calculator then loads its own and reports any failure).
using WeatherSource = std::function<std::shared_ptr<const items::WeatherData>(bool simulation)>;
// Air system `index` from `source` when it holds it, else loaded as LoadAirSystem does.
std::shared_ptr<const items::AirSystemData> SourcedAirSystem(
    const AirSystemSource& source, const std::shared_ptr<db::Database>& db,
    const std::string& workPath, const std::string& prefix, int index, long mask);

// Whether a coil of cooling or heat source `source` is served by a plant of `service`: a
// chilled-water plant serves chilled-water cooling coils, a hot-water or steam plant heating
// coils of its own medium; a generic plant also takes coils whose source is "any".
bool PlantServesSource(PlantService service, CoolingSource source, bool generic);
bool PlantServesSource(PlantService service, HeatSource source, bool generic);
// The output ids whose hourly coil loads (MBH) a plant of `service` takes from `sys`.
std::vector<int> ServedLoadOutputs(const items::AirSystemData& sys, PlantService service,
                                   bool generic);

// The progress and cancel conventions of one calculator run.
class RunProgress {
  public:
    RunProgress(IProgressSink* sink, const YieldHook& hook, const bool& stop,
                const CProgressMonitor& mon)
        : sink_(sink), hook_(hook), stop_(stop), mon_(mon) {}
    void Send(long cmd, const std::string& text = {}) const { mon_.SendCommand(sink_, cmd, text); }
    // Lets pending events run, then ends the run with "Calculations cancelled." (number 0)
    // when a stop was requested.
    void YieldAndCheck() const;

  private:
    IProgressSink* sink_;
    const YieldHook& hook_;
    const bool& stop_;
    const CProgressMonitor& mon_;
};

// What every plant and building calculator is given before its run, and the run's frame:
// a cleared stop request, the progress conventions, and every failure (the cancel too)
// raised as OnError under the calculator's library and class.
class CalculatorRun {
  public:
    ErrorSignal OnError;

    // Where progress commands go; none sends nothing. The sink must outlive the run.
    void SetProgressHwnd(IProgressSink* sink) { m_hWndProgress = sink; }
    IProgressSink* ProgressHwnd() const { return m_hWndProgress; }
    // Called where the run lets pending window events run; StopCalculations may arrive then.
    void SetYieldHook(YieldHook hook) { m_yield = std::move(hook); }
    // The air systems the caller holds as stored; the others are loaded.
    void SetAirSystemSource(AirSystemSource source) { m_systems = std::move(source); }
    void StopCalculations() { m_bStop = true; }

  protected:
    CalculatorRun() = default;
    ~CalculatorRun() = default;
    CalculatorRun(const CalculatorRun&) = delete;
    CalculatorRun& operator=(const CalculatorRun&) = delete;

    // Runs `body` with the run's progress; true when it ended without error.
    template <class Body>
    bool Run(const char* library, const char* className, Body&& body) {
        m_bStop = false;
        RunProgress progress(m_hWndProgress, m_yield, m_bStop, m_ProgMon);
        return Trap([&] { return body(progress); },
                    [&](const ErrObject& err) {
                        OnError(ErrorEventArgs{err.Number, err.Description, library, className,
                                               "Calculate()"});
                        return false;
                    });
    }

    AirSystemSource m_systems;
    IProgressSink* m_hWndProgress = nullptr;
    YieldHook m_yield;
    bool m_bStop = false;
    CProgressMonitor m_ProgMon;
};

}  // namespace m44::calc
