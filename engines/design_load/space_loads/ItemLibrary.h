// The library items of one run (walls, roofs, windows, doors, shades, schedules): each is
// loaded from its data file once, on first use, over the run's one open index database, or
// taken from the items the caller's run holds.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/WindowData.h"

namespace m44::simcontrol {
class RunItems;
}

namespace m44::designload {

class CDLCommonData;

// A schedule with its design-day values by month and hour (percent, or the fan/thermostat
// code), looked up once.
struct DesignSchedule {
    std::shared_ptr<const items::ScheduleData> item;
    std::array<std::int16_t, 288> value{};  // by (month - 1) x 24 + hour
};

class ItemLibrary {
  public:
    // `held`: the caller's run items, asked first (none: every item is loaded here).
    ItemLibrary(std::shared_ptr<db::Database> database, const CDLCommonData& common,
                std::shared_ptr<simcontrol::RunItems> held = nullptr);
    ~ItemLibrary();

    // The item of that index, or null when it does not load (a failure is remembered).
    const items::WallData* Wall(std::int16_t index);
    const items::RoofData* Roof(std::int16_t index);
    const items::WindowData* Window(std::int16_t index);
    const items::DoorData* Door(std::int16_t index);
    const items::ShadeData* Shade(std::int16_t index);
    // A schedule whose design-day profile cannot be read raises the runtime's error.
    const DesignSchedule* Schedule(std::int16_t index);

    const std::shared_ptr<db::Database>& Database() const { return db_; }

  private:
    template <class T, class Held>
    const T* Get(std::map<std::int16_t, std::shared_ptr<const T>>& cache, std::int16_t index,
                 const std::string& file, Held held);

    std::shared_ptr<db::Database> db_;
    std::shared_ptr<simcontrol::RunItems> held_;
    std::string wallFile_, roofFile_, windowFile_, doorFile_, shadeFile_, scheduleFile_;
    std::map<std::int16_t, std::shared_ptr<const items::WallData>> walls_;
    std::map<std::int16_t, std::shared_ptr<const items::RoofData>> roofs_;
    std::map<std::int16_t, std::shared_ptr<const items::WindowData>> windows_;
    std::map<std::int16_t, std::shared_ptr<const items::DoorData>> doors_;
    std::map<std::int16_t, std::shared_ptr<const items::ShadeData>> shades_;
    std::map<std::int16_t, std::unique_ptr<DesignSchedule>> schedules_;
};

}  // namespace m44::designload
