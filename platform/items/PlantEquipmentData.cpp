// Chillers, cooling towers and boilers.
#include "platform/items/PlantEquipmentData.h"

#include <nlohmann/json.hpp>

namespace m44::items {

// Instantiates the schema and single-record IO macros for chillers, towers and boilers from the
// header's field lists, which is where a field is added or changed.
M44_RECORD_SCHEMA_STORED(ChillerData, M44_CHILLER_FIELDS, StoredRange::Kept)
M44_SINGLE_RECORD_IO_IMPL(ChillerData)
M44_RECORD_SCHEMA_STORED(TowerData, M44_TOWER_FIELDS, StoredRange::Kept)
M44_SINGLE_RECORD_IO_IMPL(TowerData)
M44_RECORD_SCHEMA_STORED(BoilerData, M44_BOILER_FIELDS, StoredRange::Kept)
M44_SINGLE_RECORD_IO_IMPL(BoilerData)

}  // namespace m44::items
