// Shared services of the plant and building calculators.
#include "engines/plant_building/CalcSupport.h"

#include "platform/items/airsystem/AirSystemData.h"

namespace m44::calc {

// Gives the calculators their common steps: naming an item kind's files, getting an air system
// from the caller or from disk, deciding which coils a plant serves, and stopping on request.
// SourcedAirSystem asks the caller's source first and falls back on LoadAirSystem, which builds
// the file prefix with KindPrefix. The calculators call YieldAndCheck between steps, as a stop
// request takes effect only there.
std::string KindPrefix(const std::string& prefix, char kind) {
    if (prefix.empty()) Raise(errInvalidProcCall, "The file prefix of the run is empty.");
    std::string p = prefix;
    // With kind A, both "RUNP" and "RUN" become "RUNA". A lower-case kind letter is replaced too.
    const char last = p.back();
    if (last == 'A' || last == 'P' || last == 'B' || last == 'a' || last == 'p' || last == 'b')
        p.back() = kind;
    else
        p.push_back(kind);
    return p;
}

std::shared_ptr<items::AirSystemData> LoadAirSystem(const std::shared_ptr<db::Database>& db,
                                                    const std::string& workPath,
                                                    const std::string& prefix, int index,
                                                    long mask) {
    auto sys = std::make_shared<items::AirSystemData>();
    sys->SetWorkFolder(workPath);
    sys->SetFilePrefix(KindPrefix(prefix, 'A'));
    sys->SetLoadParts(mask);
    sys->SetDatabase(db);
    if (!sys->Load(static_cast<std::int16_t>(index)))
        Raise(0, "Unable to load air system " + std::to_string(index) + ".");
    return sys;
}

std::shared_ptr<const items::AirSystemData> SourcedAirSystem(
    const AirSystemSource& source, const std::shared_ptr<db::Database>& db,
    const std::string& workPath, const std::string& prefix, int index, long mask) {
    // Two cases fall through to loading: no source was set, or the source does not hold this
    // index.
    if (source)
        if (auto held = source(index)) return held;
    return LoadAirSystem(db, workPath, prefix, index, mask);
}

bool PlantServesSource(PlantService service, CoolingSource source, bool generic) {
    if (generic && source == CoolingSource::Any) return true;
    return service == PlantService::ChilledWater && source == CoolingSource::ChilledWater;
}

bool PlantServesSource(PlantService service, HeatSource source, bool generic) {
    if (generic && source == HeatSource::Any) return true;
    switch (service) {
        case PlantService::HotWater:
            return source == HeatSource::HotWater;
        case PlantService::Steam:
            return source == HeatSource::Steam;
        // A chilled-water plant ends here: it serves no heating coil by medium.
        default:
            return false;
    }
}

std::vector<int> ServedLoadOutputs(const items::AirSystemData& sys, PlantService service,
                                   bool generic) {
    // The output list names a plant coil's load by its source (x2 chilled or hot water, x3
    // steam) and an unspecified coil's by the plain id (x1).
    std::vector<int> ids;
    if (service == PlantService::ChilledWater) {
        ids = {2, 12, 22};
        if (generic) ids.insert(ids.end(), {1, 11, 21});
    } else if (service == PlantService::HotWater) {
        ids = {32, 42, 52, 62};
        if (generic) ids.insert(ids.end(), {31, 41, 51, 61});
    } else if (service == PlantService::Steam) {
        // 73 has no plain counterpart in the generic list below, so a generic steam plant adds
        // only four ids.
        ids = {33, 43, 53, 63, 73};
        if (generic) ids.insert(ids.end(), {31, 41, 51, 61});
    }
    std::vector<int> kept;
    // Position 0 means the system does not list that output, so the result may be shorter than the
    // candidates, or empty.
    for (int id : ids)
        if (sys.General().OutputPosition(id) != 0) kept.push_back(id);
    return kept;
}

void RunProgress::YieldAndCheck() const {
    // The hook runs before the test so that a StopCalculations arriving during it is seen at once;
    // stop_ refers to the run's own flag, not a copy.
    if (hook_) hook_();
    if (stop_) Raise(0, "Calculations cancelled.");
}

}  // namespace m44::calc
