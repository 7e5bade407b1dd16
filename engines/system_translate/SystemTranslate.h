// The one translation of an air system to and from the air-system simulation engine, shared by
// the design-day simulation and the annual simulation: zone inputs from the air-system item,
// the system configuration and fans, the hourly coil and zone-heating availabilities, the zone
// state exchange, the hour's outputs, zone-unit fan power and outdoor-air-controlled heating.
//
// Every routine raises the runtime's error on a failure (a part that fails, a zone beyond the
// engine's items or the record arrays, a code that does not fit); values already copied stay
// copied. Each calculator traps the error with its own names and routine text.
#pragma once

#include <cstdint>

#include "engines/air_sim/CSimEngine.h"
#include "engines/system_translate/SystemRecords.h"

namespace m44::items {
class AirSystemData;
}

namespace m44::systranslate {

// Records 1..n from each zone's zone data and zone sizing data (n = NumberOfZones; nothing
// when below 1). The sizing data keep loads and capacities in MBH; the records hold Btu/h.
void SetSeiDataTYPE(const items::AirSystemData& a, SeiArray& sei);

// The system configuration and the three fan models into the engine. Humidity set points,
// reclaim effectiveness and minimum ventilation are fractions in the item and the engine alike
// and go over unchanged; an absent economizer reaches the engine as type 0.
void TranslateSysToDLL(CSimEngine& e, const items::AirSystemData& a);

// The 31 zone inputs of zones 1..n into the engine's Sei items (HasReheatCoil is not sent).
void TranslateSEIToDLL(CSimEngine& e, int n, const SeiArray& sei);

// Zone states to the engine before an hour and back after it; the record type chooses the
// design-day or the annual form (Czs = CzsRecord or AnnualCzsRecord).
template <class Czs>
void TranslateCurrToDLL(CSimEngine& e, int n, const CzsArray<Czs>& czs);
template <class Czs>
void TranslateDLLToCurr(CSimEngine& e, int n, CzsArray<Czs>& czs);

// The hour's system outputs (Seo = SeoRecord with the CO2 levels, or AnnualSeoRecord).
template <class Seo>
void TranslateDLLToSeo(const CSimEngine& e, Seo& seo);

// Availability of the five central components in one hour. The cooling coil of an
// unoccupied hour also needs unoccupied cooling, except on the heating design condition.
struct CoilAvailability {
    bool cooling = false, heating = false, precool = false, preheat = false, reclaim = false;
};
CoilAvailability CentralCoilAvailability(const items::AirSystemData& a, int month, bool occupied,
                                         bool heatingDesign);
void SendCoilAvailability(CSimEngine& e, const CoilAvailability& c);

// Zones with a room-thermostat heating unit (types 3, 4) get the zone units' monthly
// availability, zones with a reheat coil the terminal heating's; other entries keep theirs.
void AssignZoneHtgCoilAvail(const items::AirSystemData& a, const SeiArray& sei, int n, int month,
                            SimBoolArray& spaceHtAvail, SimBoolArray& reheatAvail);

// Fan motor input power, kW, from the fan's performance (0 brake horsepower, 1 total static
// pressure in. wg at efficiency e, 2 motor kW) and airflow q (cfm); 0 for another code.
float fnFanMotorKW(FanPerformance spec, float value, float eff, float q);

// Heat of the zones' outdoor-air-controlled heating units in one hour (Btu/h) and the fan
// power of fan-coil units (kW), arrays indexed by zone 1..n. A unit delivers its capacity at
// or below the winter design temperature and nothing above its trip temperature, in
// proportion between. A fan coil's airflow follows from its capacity and the rise from the
// occupied heating set point to its supply temperature (the air it heats is zone air held at
// that set point); its fan heat counts toward its output. A fan coil whose supply
// temperature is not above that set point is a data error (error 5 saying so).
struct SkinHeatingInputs {
    float outdoorDB = 0;     // F
    float winterDesign = 0;  // F
    bool available = false;  // the zone units may run this month
    float rhoCp = 1.08f;     // Btu/h per cfm per F at the site
};
void CalcSkinHeating(const SeiArray& sei, int n, const SkinHeatingInputs& in,
                     CArray<float>& skinHeat, CArray<float>& skinFanKW, float& skinFanKWTotal);

}  // namespace m44::systranslate
