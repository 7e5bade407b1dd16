// Loading the items of a run once each.
#include "engines/sim_control/RunItems.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/runtime/Error.h"

namespace m44::simcontrol {

RunItems::RunItems(std::shared_ptr<db::Database> database) : db_(std::move(database)) {}

RunItems::~RunItems() = default;

namespace {
// The digest the load of `item` took, as bytes.
std::array<unsigned char, 32> Bytes(const items::InputDataObject& item) {
    std::array<unsigned char, 32> out{};
    const std::string_view d = item.LoadedDigest();
    std::copy_n(d.begin(), std::min(d.size(), out.size()), out.begin());
    return out;
}
}  // namespace

template <class T>
std::shared_ptr<T> RunItems::Fresh(const std::string& file, std::int16_t index,
                                   std::uint64_t* generation, bool digest) {
    // Taken before the load: a change after it is one the loaded item did not see. The load
    // digests the record it reads, for the keys of the results made from it.
    const std::uint64_t before =
        digest ? items::KeptInputs::Process().Generation(file, index).generation : 0;
    auto item = std::make_shared<T>();
    item->SetDatabase(db_);
    item->SetDataFile(file);
    if (digest) item->DigestLoads();
    try {
        if (!item->Load(index)) return nullptr;
    } catch (const RuntimeError&) {
        return nullptr;
    }
    // A space's digest is kept with the space (Loaded); the other items' here.
    if (generation)
        *generation = before;
    else if (digest)
        digests_.insert_or_assign(std::make_pair(file, index), LoadedRecord{Bytes(*item), before});
    return item;
}

template <class T>
std::shared_ptr<const T> RunItems::Get(Held<T>& held, const std::string& file, std::int16_t index,
                                       bool digest) {
    auto key = std::make_pair(file, index);
    if (auto it = held.find(key); it != held.end()) return it->second;
    auto item = Fresh<T>(file, index, nullptr, digest);
    if (item) held.emplace(std::move(key), item);
    return item;
}

std::shared_ptr<const items::SpaceData> RunItems::Space(const std::string& file, std::int16_t i) {
    auto key = std::make_pair(file, i);
    if (auto it = spaces_.find(key); it != spaces_.end()) return it->second.space;
    std::uint64_t generation = 0;
    std::shared_ptr<const items::SpaceData> space = Fresh<items::SpaceData>(file, i, &generation);
    if (space) spaces_.emplace(std::move(key), LoadedSpace{space, generation});
    return space;
}

RunItems::LoadedSpace RunItems::Loaded(const std::string& file, std::int16_t i) const {
    const auto it = spaces_.find(std::make_pair(file, i));
    return it == spaces_.end() ? LoadedSpace{} : it->second;
}

const RunItems::LoadedRecord* RunItems::Digest(const std::string& file, std::int16_t i) const {
    const auto it = digests_.find(std::make_pair(file, i));
    return it == digests_.end() ? nullptr : &it->second;
}
std::shared_ptr<const items::WallData> RunItems::Wall(const std::string& file, std::int16_t i) {
    return Get(walls_, file, i);
}
std::shared_ptr<const items::RoofData> RunItems::Roof(const std::string& file, std::int16_t i) {
    return Get(roofs_, file, i);
}
std::shared_ptr<const items::WindowData> RunItems::Window(const std::string& file, std::int16_t i) {
    return Get(windows_, file, i);
}
std::shared_ptr<const items::DoorData> RunItems::Door(const std::string& file, std::int16_t i) {
    return Get(doors_, file, i);
}
std::shared_ptr<const items::ShadeData> RunItems::Shade(const std::string& file, std::int16_t i) {
    return Get(shades_, file, i);
}
std::shared_ptr<const items::ScheduleData> RunItems::Schedule(const std::string& file,
                                                              std::int16_t i) {
    return Get(schedules_, file, i);
}

std::shared_ptr<const items::ChillerData> RunItems::Chiller(const std::string& file,
                                                            std::int16_t i) {
    return Get(chillers_, file, i, false);
}
std::shared_ptr<const items::BoilerData> RunItems::Boiler(const std::string& file, std::int16_t i) {
    return Get(boilers_, file, i, false);
}
std::shared_ptr<const items::TowerData> RunItems::Tower(const std::string& file, std::int16_t i) {
    return Get(towers_, file, i, false);
}

}  // namespace m44::simcontrol
