// Space items: floor area, height and weight, internal loads, infiltration, floor,
// partitions and the wall and roof exposure rows.
#pragma once

#include <array>
#include <cstddef>

#include "platform/items/DocumentItem.h"
#include "platform/items/RecordItem.h"
#include "platform/items/RecordText.h"
#include "platform/items/SpaceParts.h"

namespace m44::items {

// Floor area ft2, average ceiling height ft, building weight lb/ft2.
#define M44_SPACE_FIELDS(X)                              \
    X(FloorArea, Single, 1, 1000.0, 1.0, 9000000.0, 1)   \
    X(AvgCeilingHeight, Single, 19, 10.0, 3.0, 120.0, 1) \
    X(BuildingWeight, Single, 21, 70.0, 30.0, 130.0, 1)

// The rows of one of a space's grids that are in use, in row order, each with its number
// (1-based). Fixed capacity: the load set-ups walk it without allocating.
template <class Row, std::size_t N>
class UsedRowSet {
  public:
    struct Entry {
        std::int16_t number;
        const Row* row;
    };
    void Add(std::int16_t number, const Row& row) { entries_[count_++] = Entry{number, &row}; }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

  private:
    std::array<Entry, N> entries_{};
    std::size_t count_ = 0;
};

// Its stored record is read without the check of its save (BeforeSave).
class SpaceData : public DocumentItem<SpaceData, false> {
    M44_RECORD_BODY(SpaceData, M44_SPACE_FIELDS)
    SpaceData() : DocumentItem(catSpace) {}

    static constexpr std::int16_t kWallRows = 8, kRoofRows = 4, kPartitions = 2;
    std::int16_t WallExposureCount() const { return kWallRows; }
    std::int16_t RoofExposureCount() const { return kRoofRows; }
    std::int16_t PartitionCount() const { return kPartitions; }
    // A row marked "not used" is no row. What it still holds from its use (area, types,
    // quantities greyed in the editor, or left by an import or a bulk tool) means nothing:
    // every reader of the envelope walks these sets, never the raw rows. A wall or roof row
    // is in use when its exposure is not 0, a partition when it has an area, the floor when
    // its type puts it over an unconditioned space or on the ground.
    UsedRowSet<SpaceWallExposure, kWallRows> UsedWalls() const;
    UsedRowSet<SpaceRoofExposure, kRoofRows> UsedRoofs() const;
    UsedRowSet<SpacePartition, kPartitions> UsedPartitions() const;
    // The floor when it is in use, else null.
    const SpaceFloor* UsedFloor() const;
    // The gross area of the wall rows in use (ft2): what infiltration per wall area is of.
    double UsedWallGrossArea() const;
    // Rows whose exposure is in use.
    std::int16_t UsedWallExposures() const;
    std::int16_t UsedRoofExposures() const;
    // The numbers of those rows (1..8 and 1..4), ascending: the rows a report lists.
    std::vector<std::int16_t> UsedWallRows() const;
    std::vector<std::int16_t> UsedRoofRows() const;

    // The space's outdoor-air requirements as the sizing reads them: the two requirements of
    // its ventilation with their kinds (1 airflow, 2 per area, 3 per person, 4 fraction of
    // supply, kept as a fraction).
    float OARate1() const { return ventilation_.OAReq1(); }
    OaRequirementSpec OARate1Units() const { return ventilation_.OAReq1Units(); }
    float OARate2() const { return ventilation_.OAReq2(); }
    OaRequirementSpec OARate2Units() const { return ventilation_.OAReq2Units(); }

    SpaceVentilation& Ventilation() { return ventilation_; }
    SpacePeople& People() { return people_; }
    SpaceLighting& Lighting() { return lighting_; }
    SpaceEquipment& Equipment() { return equipment_; }
    SpaceInfiltration& Infiltration() { return infiltration_; }
    SpaceFloor& Floor() { return floor_; }
    const SpaceVentilation& Ventilation() const { return ventilation_; }
    const SpacePeople& People() const { return people_; }
    const SpaceLighting& Lighting() const { return lighting_; }
    const SpaceEquipment& Equipment() const { return equipment_; }
    const SpaceInfiltration& Infiltration() const { return infiltration_; }
    const SpaceFloor& Floor() const { return floor_; }
    // Rows 1..8, 1..4 and 1..2; another row raises error 9.
    SpaceWallExposure& WallExposure(int row);
    const SpaceWallExposure& WallExposure(int row) const;
    SpaceRoofExposure& RoofExposure(int row);
    const SpaceRoofExposure& RoofExposure(int row) const;
    SpacePartition& Partition(int i);
    const SpacePartition& Partition(int i) const;

    // What References() gives of the space whose stored record is `text` (ItemStore's), read
    // by one walk over the text: its link members read as a load reads them, every other
    // member passed over by its brackets and quotes. A key of stored results, made from the
    // records' texts as stored, needs of each space only which items it refers to. A text in
    // another form (an escape, a part or a link given twice, a table of other than its rows,
    // a link that is no whole number in its range) is read whole, as ReadRecordText reads it,
    // and raises as that raises. The members passed over are not checked: a text a load would
    // refuse for them still gives its links, such a record never being a design's input.
    static std::vector<LinkRows> ReferencesOfText(std::string_view text);
    // Each link References() lists, given to `take` with `to`, the link table's name and the
    // item it names, without making the lists: a key of a design's inputs follows the links
    // of every space it covers.
    void EachLink(void (*take)(void* to, const char* table, long other), void* to) const;

  protected:
    void ResetFields() override;
    friend DocumentItem;
    // Every field of `from`: a fully read copy takes the item's place at once.
    void TakeFields(const SpaceData& from);
    // Where each record of the stored document sits: the one table its document, its text
    // and both its readers go by (the writers only read through it).
    RecordDocument Document() const;
    std::vector<db::Value> Summary() const override { return {FloorArea()}; }
    std::string DefaultName() const override { return "Default Space"; }
    void BeforeSave() override;
    std::vector<LinkRows> Links() const override;

  private:
    SpaceVentilation ventilation_;
    SpacePeople people_;
    SpaceLighting lighting_;
    SpaceEquipment equipment_;
    SpaceInfiltration infiltration_;
    SpaceFloor floor_;
    std::array<SpaceWallExposure, kWallRows> walls_;
    std::array<SpaceRoofExposure, kRoofRows> roofs_;
    std::array<SpacePartition, kPartitions> partitions_;
};

}  // namespace m44::items
