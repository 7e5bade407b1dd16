// On-demand regression dump of the air-system engine for refactorings that must not move a
// single bit: every system type (and, for the central systems, every terminal type) through
// design days and seasonal weeks, every hourly output written in hexfloat, plus year totals.
// Run it before and after a change and compare the two files byte for byte.
//
//   air_sim_dump <file>           hourly dump of every case
//   air_sim_dump --year <file>    year totals of every system type and of the VAV benchmark
#include <cstdio>
#include <string>
#include <vector>

#include "bench/air_sim/VavYear.h"
#include "engines/air_sim/tests/SimTestSystem.h"

namespace {

using namespace m44;
using testing_airsim::BuildSystem;
using testing_airsim::HourOfYear;
using testing_airsim::SyntheticHour;

constexpr int kZones = 3;

// One case: a system type, the terminal its zones use, and which optional features are on.
struct Case {
    int type;
    SimSupplyTerminal_Types term;
    bool cycled;  // supply fans cycled with the load
    int options;  // 0 plain, 1 and 2 two different sets of coils, controls and zone units
};

// Every value of the hour: the engine's outputs, its carried state and each zone's state.
struct Values {
    std::vector<double> v;
    void Collect(CSimEngine& e) {
        v.clear();
        const SimSeo& o = e.Outputs();
        const SimSeoCO2& c = e.CO2Outputs();
#define M44_DUMP_SEO(Name) v.push_back(o.Name);
        M44_SEO_OUTPUTS(M44_DUMP_SEO)
#undef M44_DUMP_SEO
#define M44_DUMP_CO2(Name) v.push_back(c.Name);
        M44_SEO_CO2_OUTPUTS(M44_DUMP_CO2)
#undef M44_DUMP_CO2
        v.push_back(e.InitTNeutral());
        v.push_back(e.InitTPlenum());
        for (long i = 1; i <= e.Curr().Count(); ++i) {
            const CCurrentZoneState& z = e.Curr()(i);
            for (float f : {z.Qz(),
                            z.ER(),
                            z.TZone(),
                            z.VZone(),
                            z.QReheat(),
                            z.QSpace(),
                            static_cast<float>(z.OpMode()),
                            z.CoolCoilSens(),
                            z.CoolCoilTot(),
                            z.CoolCoilDBIn(),
                            z.CoolCoilWBIn(),
                            z.CoolCoilDBOut(),
                            z.CoolCoilWBOut(),
                            z.HeatCoilTot(),
                            z.HeatCoilDBIn(),
                            z.HeatCoilDBOut(),
                            z.ZoneRH(),
                            z.InfilCFM(),
                            z.CO2Generation(),
                            z.CO2Level(),
                            z.CoolCoilCO2Level(),
                            z.HeatCoilCO2Level(),
                            z.VPrimary()})
                v.push_back(f);
        }
    }
};

void Configure(CSimEngine& e, const Case& k) {
    BuildSystem(e, k.type, kZones);
    for (int i = 1; i <= kZones; ++i) {
        CSimEngineInput& s = e.Sei()(i);
        s.TermType(k.term);
        s.TstatRange(1.5f + 0.5f * static_cast<float>(i));
        s.ExhaustCFM(i == 1 ? 80.0f : 0.0f);
        s.ExhaustFankW(i == 1 ? 0.15f : 0.0f);
    }
    e.ASCoolSysFanCycled(k.cycled);
    e.ASHeatSysFanCycled(k.cycled);
    if (k.options == 1) {
        e.ASSupplyFan().Configuration(FanConfiguration::DrawThrough);
        e.ASCoolSysSupAirReset(SupplyAirTempControl::ResetGreatestZoneDemand);
        e.ASHeatSysSupAirReset(SupplyAirTempControl::ResetOutdoorAirSchedule);
        e.ASHeatSysOAMinTemp(10.0f);
        e.ASHeatSysOAMaxTemp(60.0f);
        e.ASEconomizerType(EconomizerControl::IntegratedEnthalpy);
        e.ASVentReclaimType(VentilationReclaim::SensibleLatent);
        e.ASVentReclaimThermEff(0.6f);
        e.ASVentReclaimDevPower(0.4f);
        e.ASPreheatCoilUsed(true);
        e.ASPreheatCoilSetpoint(45.0f);
        e.ASPrecoolCoilUsed(true);
        e.ASPrecoolCoilDownstream(true);
        e.ASPrecoolCoilSetpoint(65.0f);
        e.ASDehumidUsed(true);
        e.ASDehumidSetpoint(0.55f);
        e.ASHumidityUsed(true);
        e.ASHumiditySetpoint(0.35f);
        e.ASSupplyDuctLeakRate(4.0f);
        e.ASSupplyDuctHeatGain(3.0f);
        e.ASVentType(VentilationControl::CO2Sensor);
        e.ASVentCommonSys(true);
        for (int i = 1; i <= kZones; ++i) {
            CSimEngineInput& s = e.Sei()(i);
            s.HeatUnitType(ZoneHeatingUnit::FanCoilTstatControl);
            s.SpaceHtCapy(8000.0f);
        }
    } else if (k.options == 2) {
        e.ASCoolSysSupAirReset(SupplyAirTempControl::ResetOutdoorAirSchedule);
        e.ASHeatSysSupAirReset(SupplyAirTempControl::ResetGreatestZoneDemand);
        e.ASEconomizerType(EconomizerControl::NonIntegratedDryBulb);
        e.ASVentReclaimType(VentilationReclaim::Sensible);
        e.ASVentReclaimThermEff(0.7f);
        e.ASPreheatCoilUsed(true);
        e.ASPreheatCoilDownstream(true);
        e.ASPreheatCoilSetpoint(50.0f);
        e.ASPrecoolCoilUsed(true);
        e.ASPrecoolCoilSetpoint(70.0f);
        e.ASVentType(VentilationControl::Proportional);
        e.ASVentDampersOn(true);
        e.ASSupplyDuctLeakRate(2.0f);
        e.ASSupplyDuctHeatGain(5.0f);
        // Fans smaller than the zones' sum and a large VVT bypass: the airflow limits act.
        e.ASCoolSysBypassFlowRate(90.0f);
        e.ASSupplyFan1CFM(0.7f * e.ASSupplyFan1CFM());
        e.ASSupplyFan2CFM(0.7f * e.ASSupplyFan2CFM());
        for (int i = 1; i <= kZones; ++i) {
            CSimEngineInput& s = e.Sei()(i);
            s.HeatUnitType(i == 2 ? ZoneHeatingUnit::BaseboardOATControl
                                  : ZoneHeatingUnit::FanCoilOATControl);
            s.SpaceHtCapy(5000.0f);
            s.MinFlow(s.MinFlow() * 0.8f);
        }
    }
}

// The inputs of one hour for a case: the synthetic climate, zones of unlike loads (the last
// one an interior zone that needs heat while the others cool) and changing availabilities.
struct Inputs {
    SimBoolArray spaceHt{1, kZones}, reheat{1, kZones};
    float sens = 0;
};

SyntheticHour Drive(CSimEngine& e, const Case& k, int hour, Inputs& in) {
    const SyntheticHour s = HourOfYear(hour);
    const float factor[kZones] = {1.3f, 0.7f, -0.3f};
    in.sens = 0;
    for (int i = 1; i <= kZones; ++i) {
        CCurrentZoneState& c = e.Curr()(i);
        const float q = s.zoneLoad * factor[i - 1] + (i == 3 ? -2500.0f : 0.0f);
        c.Qz(q);
        c.InfilCFM(20.0f * static_cast<float>(i));
        c.CO2Generation(s.occupied ? 0.0006f * static_cast<float>(i) : 0.0f);
        in.sens += q;
        in.reheat(i) = (hour + i) % 7 == 0 ? SimFalse : SimTrue;
        in.spaceHt(i) = k.options == 0 ? SimFalse : ((hour + i) % 5 == 0 ? SimFalse : SimTrue);
    }
    e.ASClgCoilAvail(k.options == 2 ? s.tamb > 45.0f : true);
    e.ASHtgCoilAvail(k.options == 2 ? s.tamb < 75.0f : true);
    e.ASPrecoolCoilAvail(k.options != 0 && s.tamb > 60.0f);
    e.ASPreheatCoilAvail(k.options != 0 && s.tamb < 50.0f);
    e.ASVentReclaimAvail(k.options != 0);
    return s;
}

// Runs `hours` consecutive hours from `first`; writes each hour when `out` is given, adds every
// value to `totals` when given. Returns the number of failed hours.
long Run(CSimEngine& e, const Case& k, int first, int hours, std::int32_t dayType, FILE* out,
         std::vector<double>* totals) {
    Inputs in;
    Values vals;
    long failed = 0;
    for (int h = first; h < first + hours; ++h) {
        const SyntheticHour s = Drive(e, k, h % 8760, in);
        const float sched = (h % 24) < 6 ? 0.0f : ((h % 24) < 12 ? 0.6f : 1.0f);
        const bool ok =
            e.Calculate(dayType, s.occupied, s.tamb, s.wamb, s.occupied ? 21.0f : 0.0f, in.sens,
                        s.latent * kZones, 25.0f, in.spaceHt, in.reheat, s.plenum, sched);
        vals.Collect(e);
        if (out) {
            std::fprintf(out, "h %d %d", h, ok ? 1 : 0);
            for (double d : vals.v) std::fprintf(out, " %a", d);
            std::fputc('\n', out);
        }
        if (totals) {
            if (totals->size() < vals.v.size()) totals->resize(vals.v.size(), 0.0);
            for (std::size_t i = 0; i < vals.v.size(); ++i) (*totals)[i] += vals.v[i];
        }
        if (ok)
            e.ResetInitialConditions();
        else
            ++failed;
    }
    return failed;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int type = 1; type <= 17; ++type)
        for (int options = 0; options <= 2; ++options)
            for (bool cycled : {false, true})
                cases.push_back({type, testing_airsim::TerminalFor(type), cycled, options});
    // The central systems whose terminal layer is Terminals: every terminal type with them.
    for (int type : {1, 2, 3, 4, 5, 7, 8, 9, 10})
        for (SupplyTerminal t : KindMembers<SupplyTerminal>::members)
            for (int options = 0; options <= 1 && t != SupplyTerminal::VVT; ++options)
                for (bool cycled : {false, true}) cases.push_back({type, t, cycled, options});
    return cases;
}

// Errors reported by the engine are part of its behaviour: they are written with the hours.
struct ErrorTrace {
    FILE* out = nullptr;
    long count = 0;
    void Attach(CSimEngine& e) {
        e.OnError.Connect([this](const ErrorEventArgs& a) {
            ++count;
            if (out)
                std::fprintf(out, "error %ld %s %s\n", a.Number, a.Method.c_str(),
                             a.Description.c_str());
        });
    }
};

void HourlyDump(FILE* out) {
    for (const Case& k : Cases()) {
        std::fprintf(out, "case type %d term %d cycled %d options %d\n", k.type,
                     static_cast<int>(k.term), k.cycled ? 1 : 0, k.options);
        // Cooling design day twice (the second from the state the first left), then the
        // heating design day from a steady heating start.
        {
            CSimEngine e;
            ErrorTrace trace{out};
            trace.Attach(e);
            Configure(e, k);
            const int july21 = 201 * 24;
            Run(e, k, july21, 24, DesignCooling, out, nullptr);
            Run(e, k, july21, 24, DesignCooling, out, nullptr);
            Inputs in;
            Drive(e, k, 20 * 24, in);
            e.SetInitialConditionsHtg();
            Run(e, k, 20 * 24, 24, DesignHeating, out, nullptr);
        }
        // Three ordinary days in each season, continuing from hour to hour.
        {
            CSimEngine e;
            ErrorTrace trace{out};
            trace.Attach(e);
            Configure(e, k);
            for (int day : {15, 105, 196, 288})
                Run(e, k, day * 24, 72, DesignCooling, out, nullptr);
        }
    }
}

void PrintTotals(FILE* out, const char* label, long failed, long errors,
                 const std::vector<double>& totals) {
    std::fprintf(out, "%s failed %ld errors %ld", label, failed, errors);
    for (double d : totals) std::fprintf(out, " %a", d);
    std::fputc('\n', out);
}

void YearTotals(FILE* out) {
    for (int type = 1; type <= 17; ++type)
        for (int options = 0; options <= 2; ++options)
            for (bool cycled : {false, true}) {
                const Case k{type, testing_airsim::TerminalFor(type), cycled, options};
                CSimEngine e;
                ErrorTrace trace;
                trace.Attach(e);
                Configure(e, k);
                std::vector<double> totals;
                const long failed = Run(e, k, 0, 8760, DesignCooling, nullptr, &totals);
                const std::string label = "year type " + std::to_string(type) + " options " +
                                          std::to_string(options) + " cycled " +
                                          std::to_string(cycled ? 1 : 0);
                PrintTotals(out, label.c_str(), failed, trace.count, totals);
            }
    // The benchmark's year, driven as the benchmark drives it.
    const std::vector<vav_year::Hour> year = vav_year::MakeYear();
    CSimEngine e;
    ErrorTrace trace;
    trace.Attach(e);
    vav_year::BuildVAV(e);
    SimBoolArray reheat(1, vav_year::kZones), unitHeat(1, vav_year::kZones);
    for (int z = 1; z <= vav_year::kZones; ++z) {
        reheat(z) = SimTrue;
        unitHeat(z) = SimFalse;
    }
    long failed = 0;
    Values vals;
    std::vector<double> totals;
    for (const vav_year::Hour& y : year) {
        e.ASClgCoilAvail(true);
        e.ASHtgCoilAvail(true);
        float sens = 0;
        for (int z = 0; z < vav_year::kZones; ++z) {
            CCurrentZoneState& c = e.Curr()(z + 1);
            c.Qz(y.qz[z]);
            c.InfilCFM(40);
            c.CO2Generation(y.occupied ? 0.003f : 0.0f);
            sens += y.qz[z];
        }
        const bool ok = e.Calculate(DesignCooling, y.occupied, y.tamb, y.wamb, 80, sens, y.latent,
                                    0, unitHeat, reheat, y.plenum, 1.0f);
        vals.Collect(e);
        if (totals.size() < vals.v.size()) totals.resize(vals.v.size(), 0.0);
        for (std::size_t i = 0; i < vals.v.size(); ++i) totals[i] += vals.v[i];
        if (ok)
            e.ResetInitialConditions();
        else
            ++failed;
    }
    PrintTotals(out, "year VAV benchmark", failed, trace.count, totals);
}

}  // namespace

int main(int argc, char** argv) {
    const bool year = argc == 3 && std::string(argv[1]) == "--year";
    if (!(argc == 2 || year)) {
        std::fprintf(stderr, "usage: air_sim_dump [--year] <file>\n");
        return 2;
    }
    FILE* out = std::fopen(argv[argc - 1], "w");
    if (!out) {
        std::perror(argv[argc - 1]);
        return 1;
    }
    if (year)
        YearTotals(out);
    else
        HourlyDump(out);
    return std::fclose(out) == 0 ? 0 : 1;
}
