// Loading the library items of a run once each.
#include "engines/design_load/space_loads/ItemLibrary.h"

#include "engines/design_load/CDLCommonData.h"

namespace m44::designload {

ItemLibrary::ItemLibrary(std::shared_ptr<db::Database> database, const CDLCommonData& common)
    : db_(std::move(database)),
      wallFile_(common.WallFileName()),
      roofFile_(common.RoofFileName()),
      windowFile_(common.WindowFileName()),
      doorFile_(common.DoorFileName()),
      shadeFile_(common.ShadeFileName()),
      scheduleFile_(common.ScheduleFileName()) {}

ItemLibrary::~ItemLibrary() = default;

template <class T>
const T* ItemLibrary::Get(std::map<std::int16_t, std::unique_ptr<T>>& cache, std::int16_t index,
                          const std::string& file) {
    auto it = cache.find(index);
    if (it != cache.end()) return it->second.get();
    auto item = std::make_unique<T>();
    item->SetDatabase(db_);
    item->SetDataFile(file);
    if (!item->Load(index)) item.reset();
    return cache.emplace(index, std::move(item)).first->second.get();
}

const items::WallData* ItemLibrary::Wall(std::int16_t i) { return Get(walls_, i, wallFile_); }
const items::RoofData* ItemLibrary::Roof(std::int16_t i) { return Get(roofs_, i, roofFile_); }
const items::WindowData* ItemLibrary::Window(std::int16_t i) {
    return Get(windows_, i, windowFile_);
}
const items::DoorData* ItemLibrary::Door(std::int16_t i) { return Get(doors_, i, doorFile_); }
const items::ShadeData* ItemLibrary::Shade(std::int16_t i) { return Get(shades_, i, shadeFile_); }

const DesignSchedule* ItemLibrary::Schedule(std::int16_t index) {
    auto it = schedules_.find(index);
    if (it != schedules_.end()) return it->second.get();
    auto s = std::make_unique<DesignSchedule>();
    s->item = std::make_unique<items::ScheduleData>();
    s->item->SetDatabase(db_);
    s->item->SetDataFile(scheduleFile_);
    if (!s->item->Load(index)) {
        schedules_.emplace(index, nullptr);
        return nullptr;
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
