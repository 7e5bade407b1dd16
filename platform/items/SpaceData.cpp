// Space items: the record with its parts, stored as one JSON document.
#include "platform/items/SpaceData.h"

#include <array>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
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

// The link fields of a space's stored text, found by one walk over it, for a text in the
// form the items write (compact or spaced, ASCII strings without escapes, each part and table
// once, each table of its whole rows, each link once and a whole number in its range): the
// values a load of the record reads, the other members passed over by their brackets and
// quotes alone. Any other text is left to the record's own reader (nothing found).
class LinkWalk {
  public:
    explicit LinkWalk(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    std::optional<LinkValues> Run() {
        LinkValues v;
        Space();
        if (!Take('{')) return std::nullopt;
        bool seen[kParts] = {};
        Space();
        if (!Take('}')) {
            while (true) {
                std::string_view key;
                if (!Key(key)) return std::nullopt;
                const int part = PartOf(key);
                if (part >= 0) {
                    if (seen[part]) return std::nullopt;
                    seen[part] = true;
                    if (!Part(part, v)) return std::nullopt;
                } else if (!Skip()) {
                    return std::nullopt;
                }
                Space();
                if (Take(',')) continue;
                if (!Take('}')) return std::nullopt;
                break;
            }
        }
        Space();
        if (p_ != end_) return std::nullopt;
        return v;
    }

  private:
    // The members that are parts and tables of the record (SpaceData::Document), by name.
    enum Part {
        kVentilation,
        kPeople,
        kLighting,
        kEquipment,
        kInfiltration,
        kFloor,
        kWalls,
        kRoofs,
        kPartitions,
        kParts
    };
    static int PartOf(std::string_view key) {
        static constexpr std::string_view names[kParts] = {
            "Ventilation", "People",       "Lighting",     "Equipment", "Infiltration",
            "Floor",       "WallExposure", "RoofExposure", "Partition"};
        for (int k = 0; k < kParts; ++k)
            if (names[k] == key) return k;
        return -1;
    }
    // A link member of a part or row: where its values go (one, or `count` of an array),
    // the field it is read as, and whether it was read.
    struct Slot {
        std::string_view name;
        long* to;
        const FieldDef* def;
        bool seen = false;
    };

    bool Part(int part, LinkValues& v) {
        // Each link's field found once a process.
        static const FieldDef &people = Def(SpacePeople::TheSchema(), "Schedule"),
                              &overhead = Def(SpaceLighting::TheSchema(), "OverheadSchedule"),
                              &task = Def(SpaceLighting::TheSchema(), "TaskSchedule"),
                              &equipment = Def(SpaceEquipment::TheSchema(), "EquipmentSchedule"),
                              &sensible = Def(SpaceEquipment::TheSchema(), "MiscSensibleSchedule"),
                              &latent = Def(SpaceEquipment::TheSchema(), "MiscLatentSchedule"),
                              &wall = Def(SpaceWallExposure::TheSchema(), "WallType"),
                              &window = Def(SpaceWallExposure::TheSchema(), "WindowType"),
                              &shade = Def(SpaceWallExposure::TheSchema(), "ShadeType"),
                              &door = Def(SpaceWallExposure::TheSchema(), "DoorType"),
                              &roof = Def(SpaceRoofExposure::TheSchema(), "RoofType"),
                              &skylight = Def(SpaceRoofExposure::TheSchema(), "SkylightType");
        switch (part) {
            case kPeople: {
                Slot slots[] = {At(people, &v.schedules[0])};
                return Object(slots);
            }
            case kLighting: {
                Slot slots[] = {At(overhead, &v.schedules[1]), At(task, &v.schedules[2])};
                return Object(slots);
            }
            case kEquipment: {
                Slot slots[] = {At(equipment, &v.schedules[3]), At(sensible, &v.schedules[4]),
                                At(latent, &v.schedules[5])};
                return Object(slots);
            }
            case kWalls:
                return Rows(SpaceData::kWallRows, [&](int r) {
                    LinkValues::Wall& w = v.walls[static_cast<std::size_t>(r)];
                    Slot slots[] = {At(wall, &w.wall), At(window, w.window), At(shade, w.shade),
                                    At(door, &w.door)};
                    return Object(slots);
                });
            case kRoofs:
                return Rows(SpaceData::kRoofRows, [&](int r) {
                    LinkValues::Roof& x = v.roofs[static_cast<std::size_t>(r)];
                    Slot slots[] = {At(roof, &x.roof), At(skylight, &x.skylight)};
                    return Object(slots);
                });
            case kPartitions:
                return Rows(SpaceData::kPartitions, [&](int) { return Object({}); });
            default:
                return Object({});  // a part without links: an object, as its reader takes
        }
    }

    static const FieldDef& Def(const Schema& schema, const char* name) {
        return schema.Field(schema.Find(name));
    }
    // The slot of field `d`, its values at their defaults until read.
    static Slot At(const FieldDef& d, long* to) {
        for (int i = 0; i < d.count; ++i) to[i] = static_cast<long>(d.defaultValue);
        return {d.name, to, &d};
    }

    // An object whose members named by `slots` are read into them, each once.
    bool Object(std::span<Slot> slots) {
        Space();
        if (!Take('{')) return false;
        Space();
        if (Take('}')) return true;
        while (true) {
            std::string_view key;
            if (!Key(key)) return false;
            Slot* slot = nullptr;
            for (Slot& s : slots)
                if (s.name == key) slot = &s;
            if (slot) {
                if (slot->seen || !Values(*slot)) return false;
                slot->seen = true;
            } else if (!Skip()) {
                return false;
            }
            Space();
            if (Take(',')) continue;
            return Take('}');
        }
    }

    // Exactly `count` rows, each read by `row`.
    template <class Row>
    bool Rows(int count, const Row& row) {
        Space();
        if (!Take('[')) return false;
        for (int r = 0; r < count; ++r) {
            if (!row(r)) return false;
            Space();
            if (!Take(r + 1 < count ? ',' : ']')) return false;
        }
        return true;
    }

    // The values of a link: one whole number, or an array of exactly its count.
    bool Values(Slot& s) {
        if (s.def->count == 1) return Whole(*s.def, s.to[0]);
        if (!Take('[')) return false;
        for (int i = 0; i < s.def->count; ++i) {
            Space();
            if (!Whole(*s.def, s.to[i])) return false;
            Space();
            if (!Take(i + 1 < s.def->count ? ',' : ']')) return false;
        }
        return true;
    }

    // 0 or a number of digits without a leading zero, within the field's range.
    bool Whole(const FieldDef& d, long& out) {
        const char* start = p_;
        long v = 0;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9' && p_ - start < 9) v = v * 10 + (*p_++ - '0');
        if (p_ == start || (*start == '0' && p_ - start > 1)) return false;
        if (p_ != end_ && ((*p_ >= '0' && *p_ <= '9') || *p_ == '.' || *p_ == 'e' || *p_ == 'E'))
            return false;
        if (static_cast<double>(v) < d.minValue || static_cast<double>(v) > d.maxValue)
            return false;
        out = v;
        return true;
    }

    // A member's name, without escapes, and its colon.
    bool Key(std::string_view& key) {
        Space();
        if (!Take('"')) return false;
        const char* name = p_;
        if (!StringRest()) return false;
        key = std::string_view(name, static_cast<std::size_t>(p_ - 1 - name));
        Space();
        if (!Take(':')) return false;
        Space();
        return true;
    }

    // The rest of a string after its opening quote, which holds no escape (the bytes between
    // its quotes are not otherwise looked at: a text they make no JSON is one no load takes,
    // and one of other than ASCII is read alike by the document's way).
    bool StringRest() {
        const auto n = static_cast<std::size_t>(end_ - p_);
        const char* close = static_cast<const char*>(std::memchr(p_, '"', n));
        if (!close || std::memchr(p_, '\\', static_cast<std::size_t>(close - p_))) return false;
        p_ = close + 1;
        return true;
    }

    // What each byte is to the walk: white space, a quote, an opening or closing bracket, a
    // comma or colon, or a byte of a number or literal (0).
    enum Class : unsigned char { kOther, kBlank, kQuote, kOpen, kClose, kPunct };
    static Class ClassOf(char c) {
        static const auto table = [] {
            std::array<Class, 256> t{};
            for (const char b : {' ', '\n', '\r', '\t'}) t[static_cast<unsigned char>(b)] = kBlank;
            t['"'] = kQuote;
            t['{'] = t['['] = kOpen;
            t['}'] = t[']'] = kClose;
            t[','] = t[':'] = kPunct;
            return t;
        }();
        return table[static_cast<unsigned char>(c)];
    }

    // A value passed over: an object or array to its matching bracket, a string to its
    // closing quote, a number or literal to the next delimiter.
    bool Skip() {
        Space();
        if (p_ == end_) return false;
        if (*p_ == '"') return ++p_, StringRest();
        if (ClassOf(*p_) != kOpen) {
            const char* start = p_;
            while (p_ != end_ && ClassOf(*p_) == kOther) ++p_;
            return p_ != start;
        }
        int depth = 0;
        while (p_ != end_) {
            switch (ClassOf(*p_++)) {
                case kQuote:
                    if (!StringRest()) return false;
                    break;
                case kOpen:
                    ++depth;
                    break;
                case kClose:
                    if (--depth == 0) return true;
                    break;
                default:
                    break;
            }
        }
        return false;
    }

    void Space() {
        while (p_ != end_ && ClassOf(*p_) == kBlank) ++p_;
    }
    bool Take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

namespace {
// The link fields of a space as loaded.
LinkValues ValuesOf(const SpaceData& s) {
    LinkValues v;
    v.schedules = {s.People().Schedule(),
                   s.Lighting().OverheadSchedule(),
                   s.Lighting().TaskSchedule(),
                   s.Equipment().EquipmentSchedule(),
                   s.Equipment().MiscSensibleSchedule(),
                   s.Equipment().MiscLatentSchedule()};
    for (int r = 0; r < SpaceData::kWallRows; ++r) {
        const SpaceWallExposure& w = s.WallExposure(r + 1);
        LinkValues::Wall& to = v.walls[static_cast<std::size_t>(r)];
        to.wall = w.WallType();
        for (int c = 0; c < 2; ++c) {
            to.window[c] = w.WindowType(c + 1);
            to.shade[c] = w.ShadeType(c + 1);
        }
        to.door = w.DoorType();
    }
    for (int r = 0; r < SpaceData::kRoofRows; ++r) {
        const SpaceRoofExposure& x = s.RoofExposure(r + 1);
        v.roofs[static_cast<std::size_t>(r)] = {x.RoofType(), x.SkylightType()};
    }
    return v;
}
}  // namespace

std::vector<LinkRows> SpaceData::Links() const { return RowsOf(ValuesOf(*this)); }

void SpaceData::EachLink(void (*take)(void* to, const char* table, long other), void* to) const {
    const LinkValues v = ValuesOf(*this);
    for (const long s : v.schedules) take(to, "Space_Schedule_Links", s);
    for (const LinkValues::Wall& w : v.walls) {
        take(to, "Space_Wall_Links", w.wall);
        for (int c = 0; c < 2; ++c) {
            take(to, "Space_Window_Links", w.window[c]);
            take(to, "Space_Shade_Links", w.shade[c]);
        }
        take(to, "Space_Door_Links", w.door);
    }
    for (const LinkValues::Roof& r : v.roofs) {
        take(to, "Space_Roof_Links", r.roof);
        take(to, "Space_Window_Links", r.skylight);
    }
}

std::vector<LinkRows> SpaceData::ReferencesOfText(std::string_view text) {
    if (const std::optional<LinkValues> v = LinkWalk(text).Run()) return RowsOf(*v);
    // Another form, or refused by its reader: the whole record's way, and its error.
    SpaceData space;
    space.ReadRecordText(text);
    return space.References();
}

template class DocumentItem<SpaceData, false>;

}  // namespace m44::items
