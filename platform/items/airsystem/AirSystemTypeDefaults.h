// The air-system type-default files of the installation: built from the readable source
// table data/airsystem_types.csv, read by AirSystemData::LoadTemplate.
#pragma once

#include <string>

#include "platform/items/airsystem/AirSystemTypes.h"
#include "platform/runtime/Csv.h"

namespace m44::items {

class AirSystemData;

// The name of the type-default file of `type` in the program folder: the file prefix, the
// type in two digits and ".ro" (QZT42A08.ro).
std::string AirSystemTypeDefaultsFile(const std::string& prefix, int type);

// Gives a new system the defaults of `type`: the rows of the source table for that type
// (columns SystemType, Part, Member, Index, Value; part "Zones" sets every zone) over the
// defaults of a new system. An unknown part or member, or a value out of range, raises.
void ApplyTypeDefaults(AirSystemData& system, const CsvRows& table, int type);

// A terminal-unit system's zones: each terminal heating unit's design point set to the one a
// unit of the system's terminal heat source starts at (TerminalHeatingDesignTemperature).
// Another class of system is left as it is. Every way of making a system ends with it.
void StartTerminalHeatingDesign(AirSystemData& system);

// Writes the type-default files of types 1..17 into `folder`. Raises on any failure.
void BuildAirSystemTypeDefaults(const std::string& csvPath, const std::string& folder,
                                const std::string& prefix);

}  // namespace m44::items
