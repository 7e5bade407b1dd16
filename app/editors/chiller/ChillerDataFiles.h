// The chiller data files of the installation: the type defaults (designation + "CHD.RO", one
// chiller record per type 1..12) and the template library (designation + "CT.RO", the
// templates of types 1..4), written from the readable type table
// platform/items/data/chiller_types.csv and the published curve sets of engines/plant_building.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/editors/chiller/ChillerRecord.h"
#include "app/editors/chiller/ChillerTemplate.h"

namespace m44::editors {

// One row of the type table: the rating (°F, tons), its published efficiency with the unit
// it is published in ("kW/ton", "EER" in Btu/W·h, or "COP"), and the values the table sets.
struct ChillerTypeRating {
    std::int16_t type = 0;
    std::string name;
    bool templateMap = true;  // "template": map by MakeChillerTemplate; "curves": from the set
    float lchwt = 0, condenser = 0, capacity = 0;
    double efficiency = 0;
    std::string efficiencyUnit;
    std::int16_t fuelType = 3;
    float engineEfficiency = 100;  // %
    float steamHeatContent = 0;    // Btu/lb
    float minCondenser = 0, minimumLoad = 0;
    float coolerGpmPerTon = 0, condenserGpmPerTon = 0;
};

// The rows of the table, types 1..12 in order; a damaged table raises naming file, line and
// column.
std::vector<ChillerTypeRating> ReadChillerTypeTable(const std::string& csvPath);

// The full-load input per ton in the chiller's stored unit: kW/ton (electric), lb/h of steam
// per ton (steam absorption) or MBH of fuel per ton (direct-fired, engine).
double FullLoadInputPerTon(const ChillerTypeRating& r);

// The type's template: its rating and four points (100, 75, 50 and 25 %) at the rating
// condenser temperature, each point's input per ton from the part-load curve of its type.
ChillerTemplateRecord TypeTemplate(const ChillerTypeRating& r);

// The type's defaults record: the template's generated map where the editor has a power
// correction model for the type, else a map of six condenser rows by the load points above
// evaluated from the type's published curve set. Editable user data (source 0), no name or
// notes. Raises when the map cannot be made.
ChillerRecord TypeDefaults(const ChillerTypeRating& r);

// Writes both files into `folder`; nothing is left half written.
void WriteChillerDataFiles(const std::string& csvPath, const std::string& folder,
                           const std::string& designation);

}  // namespace m44::editors
