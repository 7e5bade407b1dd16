// The key of what a simulation of an air system, a plant or a building reads, as the project
// stores it: stored with the simulation's results, so that results kept for inputs that are
// no longer the project's (an item file edited, put back from a backup or copied in from
// another project outside the program) are simulated again instead of shown as current.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/items/KeptInputs.h"
#include "platform/items/LinkTables.h"
#include "platform/items/airsystem/DesignResultFile.h"

namespace m44::db {
class Database;
}

namespace m44::items {

class AirSystemData;
class PlantObject;
class BuildingObject;
struct CategoryInfo;

// The key: a BLAKE2b digest (32 bytes) of the canonical stored records a simulation reads.
inline constexpr std::size_t kSimulationInputsKeyBytes = 32;
using SimulationInputsKey = std::array<unsigned char, kSimulationInputsKeyBytes>;
// The key as the results' block holds it (the bytes of the key).
std::string SimulationKeyBytes(const SimulationInputsKey& key);
// The name of that block, stored beside the results of an air system, a plant or a building
// whenever they are saved. Results of an earlier version have none.
inline constexpr const char* kSimulationKeyBlob = "SimInputsKey";
// The block of `key` (the key's bytes, or none): no key is stored as a block of its length
// that no digest gives, so that results saved without one never keep the key of results
// before them.
std::string SimulationKeyBlock(const std::string& key);
// The key a stored block holds: empty for a block of any other length, or of no key.
std::string SimulationKeyOfBlock(const std::string& block);

// What the simulations read, as the project stores it: the files of the items a design reads
// (the design of a system is the start of its simulation), the simulation weather item's file
// (with the hourly file beside it, SimHourlyFileBeside), the equipment and rate files, and
// the folders and prefixes of the air systems' and plants' own files (whose stored keys the
// plants and buildings that use them read).
struct SimulationInputFiles {
    DesignInputFiles design;
    std::string simWeather;
    std::string chiller, tower, boiler, electricRate, fuelRate;
    std::string systemFolder, systemPrefix, plantFolder, plantPrefix, buildingFolder,
        buildingPrefix;
};

// The one list of the files the simulations read, from a record of a run's files (any record
// with the calculators' common names: a run's own record, or the program's paths put into
// one); `itemPrefix` is the item files' prefix without the letter of their kind.
template <class Record>
SimulationInputFiles SimulationInputFilesOf(const Record& c, const std::string& itemPrefix) {
    return {DesignInputFilesOf(c), c.SimWeatherFileName(), c.ChillerFileName(),  c.TowerFileName(),
            c.BoilerFileName(),    c.ElecRateFileName(),   c.FuelRateFileName(), c.WorkPath(),
            itemPrefix + 'A',      c.WorkPath(),           itemPrefix + 'P',     c.WorkPath(),
            itemPrefix + 'B'};
}

// The stored records the simulations read, each item file read with one attach for as many
// items as a caller judges at once (an open judges every simulated item), and the keys they
// give: the one rule by which a simulation stores its key and the open and the run judge it.
//
// The key of an air system's simulation covers the key of its design's inputs
// (DesignInputRecords: the system's record without what a run sets, its zones' spaces and
// every schedule, wall, roof, window, door and shade they refer to, the design weather), the
// system's record with the fields only a simulation reads, the cooling tower and boiler it
// names, and the simulation weather: the item's record and the hourly file's bytes. The key of
// a plant's covers its record without what a run sets in it, the chillers, towers and boilers
// it names, the keys stored with the results of the air systems it serves (their results are
// what it reads of them; a system whose own key does not hold is simulated again, and its
// plants with it) and the simulation weather. The key of a building's covers its record
// without what a run sets (its plants, systems, miscellaneous energy and meters), the keys
// stored with its plants' and systems' results, the rates of its meters and the schedules
// they and its miscellaneous energy name, and the simulation weather.
class SimulationInputRecords {
  public:
    SimulationInputRecords(std::shared_ptr<db::Database> index, SimulationInputFiles files);
    ~SimulationInputRecords();
    SimulationInputRecords(const SimulationInputRecords&) = delete;
    SimulationInputRecords& operator=(const SimulationInputRecords&) = delete;

    // The records the designs read, which the keys of the systems' simulations hold the key
    // of: a caller judging designs too reads them once for both.
    DesignInputRecords& Design() { return design_; }
    // Reads what the simulations of `systems` read and was not read yet. Raises when an item
    // file cannot be read.
    void Read(const std::vector<const AirSystemData*>& systems);
    // The file of item `index` of `category` (an air system, a plant, a building), as the
    // item store names it when it writes the item.
    std::string ItemFileOf(int category, int index) const { return StoredFileOf(category, index); }
    // What the kept keys of air system `index` read: its design key's records, and with
    // `simulation` its simulation key's too; none while a key is not kept.
    std::optional<std::vector<KeptInputs::Depends>> KeptKeyDepends(int index, bool simulation);
    // The key of what a simulation of `system` reads. Raises when an item file cannot be read.
    SimulationInputsKey KeyOf(const AirSystemData& system);
    // The same, given the design key of `system` as it stands (Design().KeyOf, made for the
    // same object with nothing saved since): a caller that judged the design too makes it
    // once.
    SimulationInputsKey KeyOf(const AirSystemData& system, const DesignInputsKey& design);
    SimulationInputsKey KeyOf(const PlantObject& plant);
    SimulationInputsKey KeyOf(const BuildingObject& building);
    // Whether the stored simulation results of `system` (its key loaded with it), or of the
    // plant or the building in its own file, are those of its inputs as the project stores
    // them now: the key stored with them is the key of what its simulation reads. The one
    // judgment of the open and of the run. False too where an input cannot be read (a
    // damaged item file proves no results its own: the run reports it); any other failure
    // raises.
    bool ResultsHold(const AirSystemData& system);
    bool ResultsHold(const AirSystemData& system, const DesignInputsKey& design);
    bool ResultsHold(const PlantObject& plant);
    bool ResultsHold(const BuildingObject& building);
    // A test's seam: runs at the start of each judgment of ResultsHold, where an input that
    // cannot be read raises.
    void SetJudgeHook(std::function<void()> hook) { judgeHook_ = std::move(hook); }
    // The key stored with the simulation results of item `index` of `category` (an air
    // system, a plant, a building) in its own file as it stands now, read every time (a run
    // stores keys as it goes: a save through the item store has it read again); empty when
    // there is none. Raises when the file cannot be read.
    std::string StoredKey(int category, int index);

  private:
    struct Pieces;
    const KeptRecord& Record(const CategoryInfo& cat, const std::string& file, int index);
    void Fetch(const CategoryInfo& cat, const std::string& file, const std::set<int>& indexes);
    void AddRecord(Pieces& key, char kind, const CategoryInfo& cat, const std::string& file,
                   int index);
    void AddWeather(Pieces& key);
    // The pieces of what an item reads through its links `links`: the stored keys of the air
    // systems and plants, the records of the other items (and of the schedules the rates
    // name).
    void AddReferred(Pieces& key, const std::vector<LinkRows>& links);
    const std::string& FileOf(int category) const;
    // The file of item `index` of `category` (an air system, a plant, a building).
    std::string StoredFileOf(int category, int index) const;
    // The key kept for item `index` (of `kind`) made from `basis` and what it read, or the
    // one `make` makes, kept with what it read.
    SimulationInputsKey KeptOr(char kind, int index, std::string basis,
                               const std::function<SimulationInputsKey()>& make);

    std::shared_ptr<db::Database> index_;
    SimulationInputFiles files_;
    DesignInputRecords design_;
    std::map<std::pair<std::string, int>, KeptRecordPtr> read_;  // by file and index
    std::vector<KeptInputs::Depends>* depends_ = nullptr;        // what the key being made read
    std::function<void()> judgeHook_;
};

}  // namespace m44::items
