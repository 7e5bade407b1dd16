// The table of hourly simulation outputs (the source of the OutFlags table): each output id's
// label, unit codes, building component and energy type, and the output lists built from it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/items/plant/PlantKinds.h"

namespace m44::items {

class AirSystemData;
class PlantObject;

// Building components (1 fans, 2 cooling, 3 heating, 4 pumps, 5 tower fans, 7 lights,
// 8 electric equipment, 9 miscellaneous electric, 10 miscellaneous fuel; 0 a load, no energy)
// and meter codes (1 electric, 3 natural gas, 4 fuel oil, 5 propane, 6 remote hot water,
// 7 remote steam, 8 remote chilled water; 0 none). Electric outputs are kW, fuel and remote
// energy outputs MBH, loads MBH, humidifier water lb/h.
struct OutputDefinition {
    int id;
    const char* label;
    int monthUnits;  // unit code of a monthly (summed) value
    int hourUnits;   // unit code of an hourly value
    int component;
    int energy;
};

// Every row, ascending by id.
std::span<const OutputDefinition> OutputTable();
// The row of `id`; null when the table has none.
const OutputDefinition* FindOutput(int id);

// The ids an air system keeps, from its configuration: the loads of its coils, and for each
// model, fan and energy source the one id that names it (25x electric, 26x gas, 27x oil,
// 28x propane). The auxiliary boiler of a closed water-source heat-pump loop is an item of
// the project library, so its fuel comes from the caller: `loopBoilerFuel` is its FuelType
// (3 electric, 4 natural gas, 5 fuel oil, 6 propane, 7 remote hot water); 0 when unknown,
// which lists no energy of the boiler's fuel. Ascending, no repeats.
std::vector<int> AirSystemOutputIds(const AirSystemData& sys, long loopBoilerFuel = 0);
// A system's annual coil loads, kBtu (the sum of its hourly MBH series): every coil counted
// once, by its kind (CoilOfLoadOutput), however many of the list's series report it. Of a
// coil's series the one of the lowest id is its load (the air side's: a heat pump's own series
// reports the same coil), whatever order a stored list holds them in.
struct AnnualCoilLoads {
    double cooling = 0.0, heating = 0.0;
};
AnnualCoilLoads SystemCoilLoads(const AirSystemData& sys);
// The output id that bills the fuel of a water-source heat-pump loop's auxiliary boiler of
// fuel type `fuelType` (258, 511, 512, 513, 501); 0 for a fuel no output names.
int LoopBoilerEnergyOutput(long fuelType);
// The ids a plant keeps, from its type and the fuels of its equipment (the boilers' fuel types
// and the chillers' as the caller resolves them: meter codes).
std::vector<int> PlantOutputIds(PlantType plantType, std::span<const int> fuelMeters);
// The plant output id of an energy (meter code) for chillers (2101..2106) or boilers
// (2401..2406); 0 when there is none.
int ChillerEnergyOutput(int meter);
int BoilerEnergyOutput(int meter);

}  // namespace m44::items
