// The items one run reads, each loaded once and handed to whoever needs it: the run checks,
// the design-load calculator and the annual simulation all read the same spaces, library
// items and schedules, which cost far more to load than to use.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace m44::db {
class Database;
}
namespace m44::items {
class SpaceData;
class WallData;
class RoofData;
class WindowData;
class DoorData;
class ShadeData;
class ScheduleData;
class ChillerData;
class BoilerData;
class TowerData;
}  // namespace m44::items

namespace m44::simcontrol {

// Each item by data file and index, loaded over the run's index database on first use and
// kept unchanged (as stored) for the rest of the run. An item that does not load is not
// remembered and yields null: the caller then loads it itself, so that a failure is reported
// where and as it always was.
class RunItems {
  public:
    explicit RunItems(std::shared_ptr<db::Database> database);
    ~RunItems();
    RunItems(const RunItems&) = delete;
    RunItems& operator=(const RunItems&) = delete;

    std::shared_ptr<const items::SpaceData> Space(const std::string& file, std::int16_t index);
    // A space this run loaded already (none otherwise), with the generation of its record just
    // before the load (items::KeptInputs): what the space's links were read from. Its digest
    // of the record as stored is the space's LoadedDigest.
    struct LoadedSpace {
        std::shared_ptr<const items::SpaceData> space;
        std::uint64_t generation = 0;
    };
    LoadedSpace Loaded(const std::string& file, std::int16_t index) const;
    // The digest of the record of item `index` of `file` as this run's load read it
    // (InputDataObject::LoadedDigest), with the generation of the record just before that load;
    // none for an item the run did not load.
    struct LoadedRecord {
        std::array<unsigned char, 32> digest{};
        std::uint64_t generation = 0;
    };
    const LoadedRecord* Digest(const std::string& file, std::int16_t index) const;
    // The run's index database, which its loads read through.
    const std::shared_ptr<db::Database>& Database() const { return db_; }
    std::shared_ptr<const items::WallData> Wall(const std::string& file, std::int16_t index);
    std::shared_ptr<const items::RoofData> Roof(const std::string& file, std::int16_t index);
    std::shared_ptr<const items::WindowData> Window(const std::string& file, std::int16_t index);
    std::shared_ptr<const items::DoorData> Door(const std::string& file, std::int16_t index);
    std::shared_ptr<const items::ShadeData> Shade(const std::string& file, std::int16_t index);
    std::shared_ptr<const items::ScheduleData> Schedule(const std::string& file,
                                                        std::int16_t index);
    std::shared_ptr<const items::ChillerData> Chiller(const std::string& file, std::int16_t index);
    std::shared_ptr<const items::BoilerData> Boiler(const std::string& file, std::int16_t index);
    std::shared_ptr<const items::TowerData> Tower(const std::string& file, std::int16_t index);

  private:
    template <class T>
    using Held = std::map<std::pair<std::string, std::int16_t>, std::shared_ptr<const T>>;
    // A held item, or one loaded now; `digest` for the inputs of a design, whose key takes the
    // digests of their records (the plants' equipment is not one).
    template <class T>
    std::shared_ptr<const T> Get(Held<T>& held, const std::string& file, std::int16_t index,
                                 bool digest = true);
    // Item `index` of `file` loaded, or null when it does not load.
    // Item `index` of `file` loaded, with `digest` its record digested and its generation kept
    // (Digest); null when it does not load.
    template <class T>
    std::shared_ptr<T> Fresh(const std::string& file, std::int16_t index,
                             std::uint64_t* generation = nullptr, bool digest = true);

    std::shared_ptr<db::Database> db_;
    std::map<std::pair<std::string, std::int16_t>, LoadedSpace> spaces_;
    std::map<std::pair<std::string, std::int16_t>, LoadedRecord> digests_;
    Held<items::WallData> walls_;
    Held<items::RoofData> roofs_;
    Held<items::WindowData> windows_;
    Held<items::DoorData> doors_;
    Held<items::ShadeData> shades_;
    Held<items::ScheduleData> schedules_;
    Held<items::ChillerData> chillers_;
    Held<items::BoilerData> boilers_;
    Held<items::TowerData> towers_;
};

}  // namespace m44::simcontrol
