// Loading the library items of a run once each.
#include "engines/design_load/space_loads/ItemLibrary.h"

#include "engines/design_load/CDLCommonData.h"
#include "engines/sim_control/RunItems.h"

namespace m44::designload {

ItemLibrary::ItemLibrary(std::shared_ptr<db::Database> database, const CDLCommonData& common,
                         std::shared_ptr<simcontrol::RunItems> held)
    : db_(std::move(database)),
      held_(std::move(held)),
      wallFile_(common.WallFileName()),
      roofFile_(common.RoofFileName()),
      windowFile_(common.WindowFileName()),
      doorFile_(common.DoorFileName()),
      shadeFile_(common.ShadeFileName()),
      scheduleFile_(common.ScheduleFileName()) {}

ItemLibrary::~ItemLibrary() = default;

template <class T, class Held>
const T* ItemLibrary::Get(std::map<std::int16_t, std::shared_ptr<const T>>& cache,
                          std::int16_t index, const std::string& file, Held held) {
    auto it = cache.find(index);
    if (it != cache.end()) return it->second.get();
    std::shared_ptr<const T> item = held_ ? ((*held_).*held)(file, index) : nullptr;
    if (!item) {
        auto own = std::make_shared<T>();
        own->SetDatabase(db_);
        own->SetDataFile(file);
        if (own->Load(index)) item = std::move(own);
    }
    return cache.emplace(index, std::move(item)).first->second.get();
}

using simcontrol::RunItems;
const items::WallData* ItemLibrary::Wall(std::int16_t i) {
    return Get(walls_, i, wallFile_, &RunItems::Wall);
}
const items::RoofData* ItemLibrary::Roof(std::int16_t i) {
    return Get(roofs_, i, roofFile_, &RunItems::Roof);
}
const items::WindowData* ItemLibrary::Window(std::int16_t i) {
    return Get(windows_, i, windowFile_, &RunItems::Window);
}
const items::DoorData* ItemLibrary::Door(std::int16_t i) {
    return Get(doors_, i, doorFile_, &RunItems::Door);
}
const items::ShadeData* ItemLibrary::Shade(std::int16_t i) {
    return Get(shades_, i, shadeFile_, &RunItems::Shade);
}

const DesignSchedule* ItemLibrary::Schedule(std::int16_t index) {
    auto it = schedules_.find(index);
    if (it != schedules_.end()) return it->second.get();
    auto s = std::make_unique<DesignSchedule>();
    if (held_) s->item = held_->Schedule(scheduleFile_, index);
    if (!s->item) {
        auto own = std::make_shared<items::ScheduleData>();
        own->SetDatabase(db_);
        own->SetDataFile(scheduleFile_);
        if (!own->Load(index)) {
            schedules_.emplace(index, nullptr);
            return nullptr;
        }
        s->item = std::move(own);
    }
    // Day type 0 is the design day; each month may have its own profile.
    for (int m = 1; m <= 12; ++m) {
        const std::int16_t profile = s->item->Assignment(m, 0);
        for (int h = 0; h < 24; ++h)
            s->value[static_cast<std::size_t>((m - 1) * 24 + h)] = s->item->HourlyValue(profile, h);
    }
    return schedules_.emplace(index, std::move(s)).first->second.get();
}

}  // namespace m44::designload
