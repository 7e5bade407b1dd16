// Which of an air system's heating units run: the unit that reheats the air a dehumidifier
// dried is one of them, ticked or not.
#pragma once

namespace m44::items {

class AirSystemData;

// The unit that reheats the air a dehumidifier dried is one of the system's heating units,
// with its coil's source and equipment data whether or not that coil is ticked (the editor's
// dehumidifier heat source is that coil's source, and its Central Heating Unit or Vent Heating
// Unit button that unit's capacity): on the ventilation side (terminal units, tempering
// ventilation) the preheat (vent heating) unit, else the central heating unit. So the reheat is
// held to that unit's capacity, billed as its fuel and carried to the plant of its water, as the
// coil's own heat is.
bool DehumidifierReheatsOnVentSide(const AirSystemData& sys);
// The central heating unit runs: its coil is ticked, or it reheats for the dehumidifier.
bool CentralHeatingUnitRuns(const AirSystemData& sys);
// The preheat (vent heating) unit runs: its coil is ticked, or it reheats for the dehumidifier.
bool PreheatUnitRuns(const AirSystemData& sys);

}  // namespace m44::items
