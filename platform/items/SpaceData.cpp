// Space items: the record with its parts, stored as one JSON document.
#include "platform/items/SpaceData.h"

#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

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

namespace {

// The link fields of a space's records: which schedule, wall, window, shade, door, roof and
// skylight each refers to (0 none), read from the fields or from the stored text.
struct LinkValues {
    std::array<long, 6> schedules{};  // people, overhead and task lighting, equipment, misc
                                      // sensible and latent
    struct Wall {
        long wall = 0, window[2] = {0, 0}, shade[2] = {0, 0}, door = 0;
    };
    struct Roof {
        long roof = 0, skylight = 0;
    };
    std::array<Wall, SpaceData::kWallRows> walls{};
    std::array<Roof, SpaceData::kRoofRows> roofs{};
};

// The rows a save writes to the link tables.
std::vector<LinkRows> RowsOf(const LinkValues& v) {
    LinkRows schedules{"Space_Schedule_Links", {v.schedules.begin(), v.schedules.end()}};
    LinkRows walls{"Space_Wall_Links", {}}, windows{"Space_Window_Links", {}},
        shades{"Space_Shade_Links", {}}, doors{"Space_Door_Links", {}},
        roofs{"Space_Roof_Links", {}};
    for (const LinkValues::Wall& w : v.walls) {
        walls.others.push_back(w.wall);
        for (int c = 0; c < 2; ++c) {
            windows.others.push_back(w.window[c]);
            shades.others.push_back(w.shade[c]);
        }
        doors.others.push_back(w.door);
    }
    for (const LinkValues::Roof& r : v.roofs) {
        roofs.others.push_back(r.roof);
        windows.others.push_back(r.skylight);
    }
    return {schedules, walls, windows, shades, doors, roofs};
}

// The fields of `full` named `names`, in that order, each as `full` describes it (its type,
// default and range): a record of this schema reads those members of a stored object as a
// record of `full` reads them and walks over the others. A schema of no names walks over
// every member.
class LinkSchema {
  public:
    LinkSchema(const Schema& full, std::initializer_list<const char*> names)
        : defs_(Pick(full, names)), schema_(full.Name(), defs_) {}
    LinkSchema(const LinkSchema&) = delete;
    LinkSchema& operator=(const LinkSchema&) = delete;
    const Schema& Get() const { return schema_; }

  private:
    static std::vector<FieldDef> Pick(const Schema& full, std::initializer_list<const char*> names) {
        std::vector<FieldDef> out;
        for (const char* n : names) out.push_back(full.Field(full.Find(n)));
        return out;
    }
    std::vector<FieldDef> defs_;
    Schema schema_;
};

long LinkOf(const Record& r, int f, int i = 1) { return static_cast<long>(r.Number(f, i)); }

}  // namespace

std::vector<LinkRows> SpaceData::Links() const {
    LinkValues v;
    v.schedules = {People().Schedule(),           Lighting().OverheadSchedule(),
                   Lighting().TaskSchedule(),     Equipment().EquipmentSchedule(),
                   Equipment().MiscSensibleSchedule(), Equipment().MiscLatentSchedule()};
    for (int r = 0; r < kWallRows; ++r) {
        const SpaceWallExposure& w = walls_[static_cast<std::size_t>(r)];
        LinkValues::Wall& to = v.walls[static_cast<std::size_t>(r)];
        to.wall = w.WallType();
        for (int c = 0; c < 2; ++c) {
            to.window[c] = w.WindowType(c + 1);
            to.shade[c] = w.ShadeType(c + 1);
        }
        to.door = w.DoorType();
    }
    for (int r = 0; r < kRoofRows; ++r) {
        const SpaceRoofExposure& x = roofs_[static_cast<std::size_t>(r)];
        v.roofs[static_cast<std::size_t>(r)] = {x.RoofType(), x.SkylightType()};
    }
    return RowsOf(v);
}

std::vector<LinkRows> SpaceData::ReferencesOfText(std::string_view text) {
    // The same document as Document() gives, of records that read the link fields alone.
    static const LinkSchema none(TheSchema(), {});
    static const LinkSchema people(SpacePeople::TheSchema(), {"Schedule"});
    static const LinkSchema lighting(SpaceLighting::TheSchema(),
                                     {"OverheadSchedule", "TaskSchedule"});
    static const LinkSchema equipment(
        SpaceEquipment::TheSchema(),
        {"EquipmentSchedule", "MiscSensibleSchedule", "MiscLatentSchedule"});
    static const LinkSchema wall(SpaceWallExposure::TheSchema(),
                                 {"WallType", "WindowType", "ShadeType", "DoorType"});
    static const LinkSchema roof(SpaceRoofExposure::TheSchema(), {"RoofType", "SkylightType"});
    Record top(none.Get()), ventilation(none.Get()), infiltration(none.Get()),
        floor(none.Get()), p(people.Get()), l(lighting.Get()), e(equipment.Get());
    std::vector<Record> walls(kWallRows, Record(wall.Get())), roofs(kRoofRows, Record(roof.Get())),
        partitions(kPartitions, Record(none.Get()));
    RecordDocument where{&top,
                         {{"Ventilation", &ventilation},
                          {"People", &p},
                          {"Lighting", &l},
                          {"Equipment", &e},
                          {"Infiltration", &infiltration},
                          {"Floor", &floor}},
                         {{"WallExposure", {}, true}, {"RoofExposure", {}, true}, {"Partition", {}, true}}};
    for (Record& r : walls) where.tables[0].rows.push_back(&r);
    for (Record& r : roofs) where.tables[1].rows.push_back(&r);
    for (Record& r : partitions) where.tables[2].rows.push_back(&r);
    if (!ReadRecordDocument(text, where)) {
        // Outside the common form, or refused by it: the whole record's way, and its error.
        SpaceData space;
        space.ReadRecordText(text);
        return space.References();
    }
    LinkValues v;
    v.schedules = {LinkOf(p, 0), LinkOf(l, 0), LinkOf(l, 1), LinkOf(e, 0), LinkOf(e, 1), LinkOf(e, 2)};
    for (int r = 0; r < kWallRows; ++r) {
        const Record& w = walls[static_cast<std::size_t>(r)];
        LinkValues::Wall& to = v.walls[static_cast<std::size_t>(r)];
        to.wall = LinkOf(w, 0);
        for (int c = 0; c < 2; ++c) {
            to.window[c] = LinkOf(w, 1, c + 1);
            to.shade[c] = LinkOf(w, 2, c + 1);
        }
        to.door = LinkOf(w, 3);
    }
    for (int r = 0; r < kRoofRows; ++r) {
        const Record& x = roofs[static_cast<std::size_t>(r)];
        v.roofs[static_cast<std::size_t>(r)] = {LinkOf(x, 0), LinkOf(x, 1)};
    }
    return RowsOf(v);
}

template class DocumentItem<SpaceData, false>;

}  // namespace m44::items
