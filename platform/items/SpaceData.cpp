// Space items: the record with its parts, stored as one JSON document.
#include "platform/items/SpaceData.h"

#include <nlohmann/json.hpp>

#include "platform/items/ItemDocument.h"
#include "platform/items/RecordJson.h"
#include "platform/items/RecordText.h"
#include "platform/runtime/Error.h"

namespace m44::items {

M44_RECORD_SCHEMA(SpaceData, M44_SPACE_FIELDS)

namespace {
template <class Arr>
auto& Row(Arr& rows, int row, const char* what) {
    if (row < 1 || row > static_cast<int>(rows.size()))
        Raise(errSubscript, {}, std::string("SpaceData.") + what);
    return rows[static_cast<size_t>(row - 1)];
}
}  // namespace

SpaceWallExposure& SpaceData::WallExposure(int row) { return Row(walls_, row, "WallExposure"); }
const SpaceWallExposure& SpaceData::WallExposure(int row) const {
    return Row(walls_, row, "WallExposure");
}
SpaceRoofExposure& SpaceData::RoofExposure(int row) { return Row(roofs_, row, "RoofExposure"); }
const SpaceRoofExposure& SpaceData::RoofExposure(int row) const {
    return Row(roofs_, row, "RoofExposure");
}
SpacePartition& SpaceData::Partition(int i) { return Row(partitions_, i, "Partition"); }
const SpacePartition& SpaceData::Partition(int i) const { return Row(partitions_, i, "Partition"); }

namespace {
bool InUse(const SpaceWallExposure& w) { return IsExposureInUse(w.Exposure()); }
bool InUse(const SpaceRoofExposure& r) { return IsExposureInUse(r.Exposure()); }
bool InUse(const SpacePartition& p) { return p.Area() > 0.0f; }
template <class Row, std::size_t N>
UsedRowSet<Row, N> UsedOf(const std::array<Row, N>& rows) {
    UsedRowSet<Row, N> set;
    for (std::size_t i = 0; i < N; ++i)
        if (InUse(rows[i])) set.Add(static_cast<std::int16_t>(i + 1), rows[i]);
    return set;
}
template <class Row, std::size_t N>
std::vector<std::int16_t> NumbersOf(const UsedRowSet<Row, N>& set) {
    std::vector<std::int16_t> rows;
    for (const auto& e : set) rows.push_back(e.number);
    return rows;
}
}  // namespace

UsedRowSet<SpaceWallExposure, SpaceData::kWallRows> SpaceData::UsedWalls() const {
    return UsedOf(walls_);
}
UsedRowSet<SpaceRoofExposure, SpaceData::kRoofRows> SpaceData::UsedRoofs() const {
    return UsedOf(roofs_);
}
UsedRowSet<SpacePartition, SpaceData::kPartitions> SpaceData::UsedPartitions() const {
    return UsedOf(partitions_);
}

const SpaceFloor* SpaceData::UsedFloor() const {
    return HasFloorLoad(floor_.FloorType()) && floor_.Area() > 0.0f ? &floor_ : nullptr;
}

double SpaceData::UsedWallGrossArea() const {
    double gross = 0.0;
    for (const auto& e : UsedWalls()) gross += e.row->GrossArea();
    return gross;
}

std::int16_t SpaceData::UsedWallExposures() const {
    return static_cast<std::int16_t>(UsedWalls().size());
}

std::int16_t SpaceData::UsedRoofExposures() const {
    return static_cast<std::int16_t>(UsedRoofs().size());
}

std::vector<std::int16_t> SpaceData::UsedWallRows() const { return NumbersOf(UsedWalls()); }

std::vector<std::int16_t> SpaceData::UsedRoofRows() const { return NumbersOf(UsedRoofs()); }

void SpaceData::ResetFields() {
    rec_.Reset();
    ventilation_.Rec().Reset();
    people_.Rec().Reset();
    lighting_.Rec().Reset();
    equipment_.Rec().Reset();
    infiltration_.Rec().Reset();
    floor_.Rec().Reset();
    for (auto& w : walls_) w.Rec().Reset();
    for (auto& r : roofs_) r.Rec().Reset();
    for (auto& p : partitions_) p.Rec().Reset();
}

RecordDocument SpaceData::Document() const {
    auto& s = const_cast<SpaceData&>(*this);
    RecordDocument where{
        &s.rec_,
        {{"Ventilation", &s.ventilation_.Rec()},
         {"People", &s.people_.Rec()},
         {"Lighting", &s.lighting_.Rec()},
         {"Equipment", &s.equipment_.Rec()},
         {"Infiltration", &s.infiltration_.Rec()},
         {"Floor", &s.floor_.Rec()}},
        {{"WallExposure", {}, true}, {"RoofExposure", {}, true}, {"Partition", {}, true}}};
    for (auto& r : s.walls_) where.tables[0].rows.push_back(&r.Rec());
    for (auto& r : s.roofs_) where.tables[1].rows.push_back(&r.Rec());
    for (auto& r : s.partitions_) where.tables[2].rows.push_back(&r.Rec());
    return where;
}

void SpaceData::TakeFields(const SpaceData& from) {
    rec_ = from.rec_;
    ventilation_ = from.ventilation_;
    people_ = from.people_;
    lighting_ = from.lighting_;
    equipment_ = from.equipment_;
    infiltration_ = from.infiltration_;
    floor_ = from.floor_;
    walls_ = from.walls_;
    roofs_ = from.roofs_;
    partitions_ = from.partitions_;
}

void SpaceData::BeforeSave() {
    // A floor over unconditioned space or on the ground cannot be larger than the space.
    if (HasFloorLoad(floor_.FloorType()) && floor_.Area() > FloorArea())
        Raise(errInvalidPropertyValue,
              "The floor area of the floor exceeds the floor area of the space.", "SpaceData");
}

std::vector<LinkRows> SpaceData::Links() const {
    LinkRows schedules{"Space_Schedule_Links",
                       {People().Schedule(), Lighting().OverheadSchedule(),
                        Lighting().TaskSchedule(), Equipment().EquipmentSchedule(),
                        Equipment().MiscSensibleSchedule(), Equipment().MiscLatentSchedule()}};
    LinkRows walls{"Space_Wall_Links", {}}, windows{"Space_Window_Links", {}},
        shades{"Space_Shade_Links", {}}, doors{"Space_Door_Links", {}},
        roofs{"Space_Roof_Links", {}};
    for (int r = 1; r <= WallExposureCount(); ++r) {
        const auto& w = WallExposure(r);
        walls.others.push_back(w.WallType());
        for (int c = 1; c <= 2; ++c) {
            windows.others.push_back(w.WindowType(c));
            shades.others.push_back(w.ShadeType(c));
        }
        doors.others.push_back(w.DoorType());
    }
    for (int r = 1; r <= RoofExposureCount(); ++r) {
        roofs.others.push_back(RoofExposure(r).RoofType());
        windows.others.push_back(RoofExposure(r).SkylightType());
    }
    return {schedules, walls, windows, shades, doors, roofs};
}

template class DocumentItem<SpaceData, false>;

}  // namespace m44::items
