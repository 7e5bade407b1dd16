// The shared translation of an air system to and from the air-system simulation engine.
#include "engines/system_translate/SystemTranslate.h"

#include <limits>

#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/CheckedMath.h"

namespace m44::systranslate {

namespace {

// Raise throws, so the cast below runs only on a value that fits: -32768 to 32767 pass unchanged,
// while 32768 ends in errOverflow instead of wrapping to a negative code.
std::int16_t Narrow16(std::int32_t v) {
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        Raise(errOverflow);
    return static_cast<std::int16_t>(v);
}

// The sizing data hold loads in MBH; the single-precision divisor is the classic constant.
float FromMBH(float v) { return static_cast<float>(static_cast<double>(v) / 0.001f); }

// A fan the system does not have (its box unticked) keeps the type of its template; sent
// as such it would draw power and warm the air it never moves. The engine knows an absent
// fan only by type 0.
void SendFan(CFanSimulation& f, const items::FanData& d) {
    f.Configuration(d.Configuration());
    f.Efficiency(d.Efficiency());
    f.FanType(d.Present() ? d.FanType() : FanType::NotUsed);
    // The part-load points are numbered from 1 on both sides, so the curve goes over point for
    // point without an index shift.
    for (int i = 1; i <= CFanSimulation::kPoints; ++i) f.KWValue(i, d.PartLoadPower(i));
    f.PerfUnits(d.PerformanceSpec());
    f.Value(d.Value());
}

}  // namespace

// The caller dimensions sei to cover 1..n beforehand; nothing is resized here. Every field of a
// record is assigned, so a reused array keeps no value from an earlier system. Run this before
// TranslateSEIToDLL, AssignZoneHtgCoilAvail and CalcSkinHeating, which all read these records.
void SetSeiDataTYPE(const items::AirSystemData& a, SeiArray& sei) {
    const int n = a.General().NumberOfZones();
    for (int i = 1; i <= n; ++i) {
        const items::ZoneData& z = a.Zone(i);
        const items::ZoneSizingData& s = a.ZoneSizing(i);
        SeiRecord& r = sei(i);
        r.TOccCool = z.OccCoolingSetpoint();
        r.TUnoccCool = z.UnoccCoolingSetpoint();
        r.TOccHeat = z.OccHeatingSetpoint();
        r.TUnoccHeat = z.UnoccHeatingSetpoint();
        r.TstatRange = z.ThrottlingRange();
        r.HeatUnitType = z.HeatingUnitType();
        r.HeatUnitTripTemp = z.HeatingUnitTripTemp();
        r.HeatUnitSupTemp = z.HeatingUnitSupplyTemp();
        r.HeatUnitFanSpec = z.HeatingUnitFanSpec();
        r.HeatUnitFanVal = z.HeatingUnitFanValue();
        r.HeatUnitFanEff = z.HeatingUnitFanEfficiency();
        // The terminal type alone passes through a 16-bit stored code, so a code too large for it
        // raises an overflow here, with the fields above already filled.
        r.TermType = KindFromStored<SupplyTerminal>(Narrow16(ToStored(z.TerminalType())));
        // Kept for AssignZoneHtgCoilAvail, which uses it to decide whether the zone has a reheat
        // entry to set.
        r.HasReheatCoil = z.HasReheatCoil();
        r.TermFanSpec = z.TerminalFanSpec();
        r.TermFanVal = z.TerminalFanValue();
        r.TermFanEff = z.TerminalFanEfficiency();
        r.TermSupTemp = z.TerminalSupplyTemp();
        r.ExhaustCFM = z.ExhaustAirflow();
        r.ExhaustFankW = z.ExhaustFanPower();
        r.Area = s.FloorArea();
        r.g0 = s.CoeffG0();
        r.g1 = s.CoeffG1();
        r.g2 = s.CoeffG2();
        r.p1 = s.CoeffP1();
        r.MaxCooling = FromMBH(s.MaxCoolingLoad());
        r.MaxHeating = FromMBH(s.MaxHeatingLoad());
        r.MaxPeople = s.MaxPeople();
        r.TermFanCFM = s.TerminalFanAirflow();
        r.ReheatCapy = FromMBH(s.ReheatCoilCapacity());
        r.SpaceHtCapy = FromMBH(s.HeatingUnitCapacity());
        // Must be set before the minimum flow below, which is worked out from r.MaxCFM.
        r.MaxCFM = s.SupplyAirflow();
        // The larger of the stated minimum and 1 % of the design airflow; a tie keeps the
        // stated minimum.
        const float onePercent = static_cast<float>(static_cast<double>(r.MaxCFM) * 0.01);
        const float stated = s.MinimumAirflow();
        // With a design airflow of 2000 cfm, 1 % is 20: a stated 15 becomes 20 and a stated 300
        // stays 300. With a design airflow of 0 the stated value stands.
        r.MinFlow = onePercent > stated ? onePercent : stated;
    }
}

// Covers only what stays fixed for the system. Zone inputs go over through TranslateSEIToDLL, and
// the availabilities that change with month and occupancy through SendCoilAvailability.
void TranslateSysToDLL(CSimEngine& e, const items::AirSystemData& a) {
    const auto& g = a.General();
    const auto& sz = a.SizingData();
    const auto& cc = a.CoolingCoil();
    const auto& hc = a.HeatingCoil();
    const auto& pc = a.PrecoolCoil();
    const auto& ph = a.PreheatCoil();
    const auto& ven = a.Ventilation();
    const auto& rec = a.VentReclaim();
    const auto& eco = a.Economizer();
    e.ASSystemType(g.SystemType());
    e.ASFloorArea(sz.FloorArea());
    e.ASNumZones(g.NumberOfZones());
    e.ASCoolingSupplyTemp(sz.CoolingSupplyTemp());
    e.ASHeatingSupplyTemp(sz.HeatingSupplyTemp());
    e.ASCoolingTermTemp(sz.TermCoolingSupplyTemp());
    e.ASSupplyFan1CFM(sz.SupplyAirflow());
    // The engine's second supply fan is the item's hot deck fan. This airflow and the fan model
    // sent to ASSupplyFan2 below describe the same fan and must stay paired.
    e.ASSupplyFan2CFM(sz.HotDeckAirflow());
    e.ASVentCFM(sz.VentilationAirflow());
    e.ASCoolSysBypassFlowRate(static_cast<float>(cc.BypassAirflow()));
    e.ASCoolSysCoilBypass(cc.BypassFactor());
    e.ASCoolSysFanCycled(cc.FanCycled());
    e.ASCoolSysOAMaxTemp(cc.ResetMaxOAT());
    e.ASCoolSysOAMinTemp(cc.ResetMinOAT());
    e.ASCoolSysResetTemp(cc.ResetSupplyTemp());
    e.ASCoolSysSupAirReset(cc.CapacityControl());
    // The coil's other settings are sent whether or not it is present; this flag carries its
    // presence separately.
    e.ASCoolSysUsed(cc.Present());
    e.ASChangeoverTime(static_cast<float>(cc.ChangeoverTime()));
    // Relative humidities, reclaim effectiveness and the ventilation minimum are fractions in
    // the item as in the engine.
    e.ASDehumidSetpoint(a.Dehumidifier().MaxRHSetpoint());
    e.ASDehumidUsed(a.Dehumidifier().Present());
    e.ASEconomizerLoCutoff(eco.LowerCutoff());
    // The item stores an absent economizer as type 0, which is also the engine's "none".
    e.ASEconomizerType(eco.ControlType());
    e.ASEconomizerUpCutoff(eco.UpperCutoff());
    e.ASHeatSysFanCycled(hc.FanCycled());
    e.ASHeatSysOAMaxTemp(hc.ResetMaxOAT());
    e.ASHeatSysOAMinTemp(hc.ResetMinOAT());
    e.ASHeatSysResetTemp(hc.ResetSupplyTemp());
    e.ASHeatSysSupAirReset(hc.CapacityControl());
    e.ASHeatSysUsed(hc.Present());
    e.ASHumiditySetpoint(a.Humidifier().MinRHSetpoint());
    e.ASHumidityUsed(a.Humidifier().Present());
    e.ASPrecoolCoilDownstream(pc.Position());
    e.ASPrecoolCoilBypass(pc.BypassFactor());
    e.ASPrecoolCoilSetpoint(pc.Setpoint());
    e.ASPrecoolCoilUsed(pc.Present());
    e.ASPreheatCoilDownstream(ph.Position());
    e.ASPreheatCoilSetpoint(ph.Setpoint());
    e.ASPreheatCoilUsed(ph.Present());
    SendFan(e.ASReturnFan(), a.ReturnFan());
    e.ASSupplyDuctHeatGain(static_cast<float>(a.SupplyDuct().HeatGainPercent()));
    e.ASSupplyDuctLeakRate(static_cast<float>(a.SupplyDuct().LeakagePercent()));
    SendFan(e.ASSupplyFan(), a.SupplyFan());
    SendFan(e.ASSupplyFan2(), a.HotDeckFan());
    e.ASVentType(ven.AirflowControl());
    e.ASVentCommonSys(ven.CommonVentSystem());
    e.ASVentDampersOn(ven.UnoccupiedDamperOpen());
    e.ASVentLeakRate(ven.DamperLeakRate());
    e.ASVentMinRate(ven.MinimumAirflow());
    e.ASMaxCO2(static_cast<float>(ven.MaxCO2Differential()));
    e.ASMinCO2(static_cast<float>(ven.MinCO2Differential()));
    e.ASOutdoorCO2(static_cast<float>(ven.OutdoorCO2Level()));
    e.ASVentReclaimDevPower(rec.InputPower());
    e.ASVentReclaimThermEff(rec.ThermalEfficiency());
    // The type is sent even for a device that is not present. Presence reaches the engine through
    // the reclaim flag of CentralCoilAvailability, which tests both.
    e.ASVentReclaimType(rec.ReclaimType());
}

// Writes into engine items that must already exist, since none are added here. A missing item
// raises an error and leaves the zones before it written.
void TranslateSEIToDLL(CSimEngine& e, int n, const SeiArray& sei) {
    for (int i = 1; i <= n; ++i) {
        const SeiRecord& r = sei(i);
        CSimEngineInput& s = e.Sei().Item(i);
        s.TOccCool(r.TOccCool);
        s.TUnoccCool(r.TUnoccCool);
        s.TOccHeat(r.TOccHeat);
        s.TUnoccHeat(r.TUnoccHeat);
        s.TstatRange(r.TstatRange);
        s.HeatUnitType(r.HeatUnitType);
        s.HeatUnitTripTemp(r.HeatUnitTripTemp);
        s.HeatUnitSupTemp(r.HeatUnitSupTemp);
        s.HeatUnitFanSpec(r.HeatUnitFanSpec);
        s.HeatUnitFanVal(r.HeatUnitFanVal);
        s.HeatUnitFanEff(r.HeatUnitFanEff);
        s.TermType(r.TermType);
        s.TermFanSpec(r.TermFanSpec);
        s.TermFanVal(r.TermFanVal);
        s.TermFanEff(r.TermFanEff);
        s.TermSupTemp(r.TermSupTemp);
        s.ExhaustCFM(r.ExhaustCFM);
        s.ExhaustFankW(r.ExhaustFankW);
        s.Area(r.Area);
        s.g0(r.g0);
        s.g1(r.g1);
        s.g2(r.g2);
        s.p1(r.p1);
        s.MaxCooling(r.MaxCooling);
        s.MaxHeating(r.MaxHeating);
        s.MaxPeople(r.MaxPeople);
        s.TermFanCFM(r.TermFanCFM);
        s.ReheatCapy(r.ReheatCapy);
        s.SpaceHtCapy(r.SpaceHtCapy);
        s.MaxCFM(r.MaxCFM);
        s.MinFlow(r.MinFlow);
    }
}

// The record type is deduced from the array, and the shared field list is also used by
// TranslateDLLToCurr. A field added to that list therefore travels both ways, and needs a member
// in the record and a property of the same name in the engine.
template <class Czs>
void TranslateCurrToDLL(CSimEngine& e, int n, const CzsArray<Czs>& czs) {
    for (int i = 1; i <= n; ++i) {
        const Czs& r = czs(i);
        CCurrentZoneState& c = e.Curr().Item(i);
// Expands to one setter call per listed field, for instance c.Qz(r.Qz).
#define M44_CZS_SEND(N) c.N(r.N);
        M44_CZS_COMMON_FIELDS(M44_CZS_SEND)
#undef M44_CZS_SEND
        if constexpr (Czs::kDesignForm) c.InfilCFM(r.InfilCFM);
        // Sent in both forms but not read back by TranslateDLLToCurr, so the caller's value
        // survives the hour even if the engine's copy changes.
        c.CO2Generation(r.CO2Generation);
    }
}

template <class Czs>
void TranslateDLLToCurr(CSimEngine& e, int n, CzsArray<Czs>& czs) {
    for (int i = 1; i <= n; ++i) {
        Czs& r = czs(i);
        const CCurrentZoneState& c = e.Curr().Item(i);
// The reverse of the send macro: r.TZone = c.TZone() and so on, overwriting the state that was
// sent for the hour.
#define M44_CZS_TAKE(N) r.N = c.N();
        M44_CZS_COMMON_FIELDS(M44_CZS_TAKE)
#undef M44_CZS_TAKE
        r.Unmet = c.Unmet();
        // Has to be if constexpr: the annual record has no such members, and an ordinary if would
        // still compile the branch and fail.
        if constexpr (Czs::kDesignForm) {
            r.CO2Level = c.CO2Level();
            r.CoolCoilCO2Level = c.CoolCoilCO2Level();
            r.HeatCoilCO2Level = c.HeatCoilCO2Level();
        }
    }
}

template <class Seo>
void TranslateDLLToSeo(const CSimEngine& e, Seo& seo) {
// Pastes the field name onto the engine's prefix, so TCoolIn is read from e.SeoTCoolIn(). A record
// member must match the engine's name exactly.
#define M44_SEO_TAKE(N) seo.N = e.Seo##N();
    M44_SEO_RECORD_FIELDS(M44_SEO_TAKE)
    if constexpr (Seo::kDesignForm) {
        M44_SEO_RECORD_CO2_FIELDS(M44_SEO_TAKE)
    }
#undef M44_SEO_TAKE
}

// The template bodies live in this source file, so other files can link only to the forms
// instantiated here. A new record type needs its own line for each routine it uses.
template void TranslateCurrToDLL<CzsRecord>(CSimEngine&, int, const CzsArray<CzsRecord>&);
template void TranslateCurrToDLL<AnnualCzsRecord>(CSimEngine&, int,
                                                  const CzsArray<AnnualCzsRecord>&);
template void TranslateDLLToCurr<CzsRecord>(CSimEngine&, int, CzsArray<CzsRecord>&);
template void TranslateDLLToCurr<AnnualCzsRecord>(CSimEngine&, int, CzsArray<AnnualCzsRecord>&);
template void TranslateDLLToSeo<SeoRecord>(const CSimEngine&, SeoRecord&);
template void TranslateDLLToSeo<AnnualSeoRecord>(const CSimEngine&, AnnualSeoRecord&);

CoilAvailability CentralCoilAvailability(const items::AirSystemData& a, int month, bool occupied,
                                         bool heatingDesign) {
    CoilAvailability c;
    const auto& cc = a.CoolingCoil();
    c.cooling = cc.Present() && cc.MonthAvailable(month);
    // For an unoccupied July hour, a present coil without unoccupied cooling is off, yet with
    // heatingDesign set it stays available. An occupied hour skips this test.
    if (!heatingDesign && !occupied) c.cooling = c.cooling && cc.UnoccupiedCoolingAvailable();
    c.heating = a.HeatingCoil().Present() && a.HeatingCoil().MonthAvailable(month);
    c.precool = a.PrecoolCoil().Present() && a.PrecoolCoil().MonthAvailable(month);
    c.preheat = a.PreheatCoil().Present() && a.PreheatCoil().MonthAvailable(month);
    const auto& r = a.VentReclaim();
    // Presence is tested as well as the type, because a device that is not present can still hold
    // a working type such as Sensible.
    c.reclaim =
        r.Present() && r.ReclaimType() != VentilationReclaim::Unused && r.MonthAvailable(month);
    return c;
}

// Overwrites all five flags on each call, so none is left over from an earlier hour.
void SendCoilAvailability(CSimEngine& e, const CoilAvailability& c) {
    e.ASClgCoilAvail(c.cooling);
    e.ASHtgCoilAvail(c.heating);
    e.ASPrecoolCoilAvail(c.precool);
    e.ASPreheatCoilAvail(c.preheat);
    e.ASVentReclaimAvail(c.reclaim);
}

// Entries of zones that fail a test are not written, so the caller must give both arrays their
// starting values. The two tests are independent: a zone with a thermostat unit and a reheat coil
// gets both entries.
void AssignZoneHtgCoilAvail(const items::AirSystemData& a, const SeiArray& sei, int n, int month,
                            SimBoolArray& spaceHtAvail, SimBoolArray& reheatAvail) {
    const auto& zc = a.ZoneComponents();
    for (int z = 1; z <= n; ++z) {
        const SeiRecord& r = sei(z);
        if (IsThermostatControlledUnit(r.HeatUnitType))
            spaceHtAvail(z) = zc.ZoneUnitAvailable(month) ? SimTrue : SimFalse;
        if (r.HasReheatCoil)
            reheatAvail(z) = zc.TerminalHeatingAvailable(month) ? SimTrue : SimFalse;
    }
}

// Which arguments count depends on spec: only the static pressure case uses eff and q.
float fnFanMotorKW(FanPerformance spec, float value, float eff, float q) {
    switch (spec) {
        // Brake horsepower is converted without the efficiency: 2 bhp gives 1.4914 kW whatever eff
        // is.
        case FanPerformance::BrakeHorsepower:
            return value * 0.7456999f;  // kW per brake horsepower
        case FanPerformance::StaticPressure: {
            // 0.7457 / 6356: kW per cfm per in. wg at 100 % efficiency.
            const double air = static_cast<double>(value) * q * 0.00011732f;
            // At 1 in. wg and 1000 cfm the air power is 0.11732 kW, so an efficiency of 0.5 gives
            // 0.23464 kW. An efficiency of zero or below is taken as 1 %, giving 11.732 kW and
            // avoiding a division by zero.
            return static_cast<float>(eff > 0.0f ? air / eff : air / 0.01);
        }
        case FanPerformance::MotorKW:
            return value;
        // A code outside the set yields no power and raises no error.
        default:
            return 0.0f;
    }
}

// Each zone reached has both its entries written, zeros included, so the arrays need no clearing
// between hours. If a zone raises an error, the zones before it keep their new values and the
// total covers only those.
void CalcSkinHeating(const SeiArray& sei, int n, const SkinHeatingInputs& in,
                     CArray<float>& skinHeat, CArray<float>& skinFanKW, float& skinFanKWTotal) {
    skinFanKWTotal = 0.0f;
    for (int z = 1; z <= n; ++z) {
        float heat = 0.0f, fanKW = 0.0f;
        float fanHeat = 0.0f;  // Btu/h; 0 unless this zone's fan coil runs its fan
        // When the units are unavailable the pointer stays null, both flags below become false and
        // no zone data are read, so a bad supply temperature goes unnoticed in that hour.
        const SeiRecord* r = in.available ? &sei(z) : nullptr;
        const bool baseboard = r && r->HeatUnitType == ZoneHeatingUnit::BaseboardOATControl;
        const bool fanCoil = r && r->HeatUnitType == ZoneHeatingUnit::FanCoilOATControl;
        // Only a unit under the outdoor air's control heats by the outdoor temperature: the
        // heat of any other zone is none, and is not worked out.
        if (baseboard || fanCoil) {
            const float t = r->HeatUnitTripTemp, c = r->SpaceHtCapy;
            float q;
            // The order of the tests protects the division: it is reached only with the outdoor
            // temperature above the design and not above the trip temperature, so the divisor is
            // positive. With trip 60, design 10, outdoor 35 and capacity 10000, q is 25 x 10000 /
            // 50 = 5000.
            if (in.outdoorDB > t)
                q = 0.0f;
            else if (in.outdoorDB <= in.winterDesign)
                q = c;
            else
                q = static_cast<float>(CheckedDiv(static_cast<double>(t - in.outdoorDB) * c,
                                                  static_cast<double>(t - in.winterDesign)));
            // Holds q between zero and the capacity. The lower limit comes last, so a negative
            // capacity gives no heat.
            q = q > c ? c : q;
            q = q < 0.0f ? 0.0f : q;
            // Under 1 % of capacity a fan coil heats like a baseboard, without its fan: at 59.96 F
            // in the same example, q is 8, below 100. Exactly 1 % already runs the fan.
            if (baseboard || static_cast<float>(0.01 * c) > q) {
                heat = q;
            } else {
                const double rise = static_cast<double>(r->HeatUnitSupTemp - r->TOccHeat);
                // Written as a negated comparison so that a NaN rise is rejected too, along with
                // zero and negative ones.
                if (!(rise > 0.0))
                    Raise(errInvalidProcCall,
                          "The supply temperature of a zone's fan-coil heating unit must be "
                          "above the zone's occupied heating set point.");
                // Uses the full capacity c and not the hour's q, so the airflow does not vary with
                // the outdoor temperature. A rise of 50 F at 1.08 gives 10000 / 54, about 185 cfm.
                const float cfm = static_cast<float>(CheckedDiv(c, rise * in.rhoCp));
                fanKW = fnFanMotorKW(r->HeatUnitFanSpec, r->HeatUnitFanVal, r->HeatUnitFanEff, cfm);
                // 3412.121 Btu/h per kW, so a 0.2 kW fan adds about 682.4 Btu/h.
                fanHeat = static_cast<float>(static_cast<double>(fanKW) * 3412.121);
                // The fan's heat is the least the running unit can give. The heat reported is the
                // rest: 5000 leaves about 4317.6, and a demand of 500 leaves 0.
                q = q > fanHeat ? q : fanHeat;
                heat = q - fanHeat > 0.0f ? q - fanHeat : 0.0f;
            }
            if (heat < 1.0f) heat = 0.0f;
            // Tests the fan's heat, not its power: anything below 1 Btu/h, about 0.0003 kW, counts
            // as off.
            if (fanHeat < 1.0f) fanKW = 0.0f;
        }
        // Stored after the cut-offs above, so the total adds up exactly the fan powers the caller
        // sees by zone.
        skinHeat(z) = heat;
        skinFanKW(z) = fanKW;
        skinFanKWTotal += fanKW;
    }
}

}  // namespace m44::systranslate
