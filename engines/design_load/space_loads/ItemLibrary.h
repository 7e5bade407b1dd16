// The library items of one run (walls, roofs, windows, doors, shades, schedules): each is
// loaded from its data file once, on first use, over the run's one open index database.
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

namespace m44::designload {

class CDLCommonData;

// A schedule with its design-day values by month and hour (percent, or the fan/thermostat
// code), looked up once.
struct DesignSchedule {
    std::unique_ptr<items::ScheduleData> item;
    std::array<std::int16_t, 288> value{};  // by (month - 1) x 24 + hour
};

class ItemLibrary {
  public:
    ItemLibrary(std::shared_ptr<db::Database> database, const CDLCommonData& common);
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
    template <class T>
    const T* Get(std::map<std::int16_t, std::unique_ptr<T>>& cache, std::int16_t index,
                 const std::string& file);

    std::shared_ptr<db::Database> db_;
    std::string wallFile_, roofFile_, windowFile_, doorFile_, shadeFile_, scheduleFile_;
    std::map<std::int16_t, std::unique_ptr<items::WallData>> walls_;
    std::map<std::int16_t, std::unique_ptr<items::RoofData>> roofs_;
    std::map<std::int16_t, std::unique_ptr<items::WindowData>> windows_;
    std::map<std::int16_t, std::unique_ptr<items::DoorData>> doors_;
    std::map<std::int16_t, std::unique_ptr<items::ShadeData>> shades_;
    std::map<std::int16_t, std::unique_ptr<DesignSchedule>> schedules_;
};

}  // namespace m44::designload
