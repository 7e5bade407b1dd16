// Ventilation airflow: the space outdoor-air requirements, the multiple-spaces correction of
// ASHRAE Standard 62-2001 for the design and minimum airflows, the raise of the zones to their
// ventilation airflow, and the raise of a supply airflow below the ventilation airflow.
#include "engines/design_load/sizing/SizingWork.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {

float CDesignLoad::fnVentilationSpec(std::int16_t firstZone, std::int16_t lastZone,
                                     float& sumSpaceReq, VentilationDesignCondition& governing,
                                     std::array<float, 2>& spaceSums, VentCases& cases,
                                     ZoneList& zoneCFM) {
    return GuardValue<float>("fnVentilationSpec()", [&] {
        items::AirSystemData& as = *m_AirSystem;
        std::vector<std::string> names(2);  // by space number; entry 0 unused
        VentSpaceRequirements(firstZone, lastZone, sumSpaceReq, spaceSums, names);
        governing = VentilationDesignCondition::TerminalsFullOpen;
        cases.ReqdOA = {sumSpaceReq, sumSpaceReq};

        const SystemType type = as.General().SystemType();
        if (type == SystemType::FourPipeInduction) {
            InductionPrimaryAirflow(firstZone, lastZone, sumSpaceReq);
            StopIfFailed(m_bError);
            governing = VentilationDesignCondition::TerminalsFullOpen;
            spaceSums = {sumSpaceReq, sumSpaceReq};
            cases.ReqdOA = {sumSpaceReq, sumSpaceReq};
        }

        const auto method = as.Ventilation().SizingMethod();
        if (CorrectsForMultipleSpaces(method))
            governing = CorrectForMultipleSpaces(firstZone, lastZone,
                                                 method == VentilationSizingMethod::MultipleSpaces,
                                                 sumSpaceReq, spaceSums, cases, names);

        const float systemVent = RaiseZonesToVentilation(firstZone, lastZone, zoneCFM);
        return SngGreaterOf(cases.ReqdOA[static_cast<std::size_t>(DesignCaseIndex(governing))],
                            systemVent);
    });
}

// Each space's outdoor-air requirement, its minimum airflow and its airflow raised to the
// requirement; the sums of the supply and minimum airflows, and the sum of the requirements
// (sumSpaceReq). Spaces the space phase held are not read again; any other is loaded.
void CDesignLoad::VentSpaceRequirements(std::int16_t firstZone, std::int16_t lastZone,
                                        float& sumSpaceReq, std::array<float, 2>& spaceSums,
                                        std::vector<std::string>& names) {
    items::AirSystemData& as = *m_AirSystem;
    items::SpaceData space;
    space.SetDatabase(as.Database() ? as.Database() : m_indexDb);
    space.SetDataFile(m_obCommon->SpaceFileName());
    spaceSums = {0.0f, 0.0f};
    sumSpaceReq = 0.0f;
    for (std::int16_t z = firstZone; z <= lastZone; ++z) {
        const items::ZoneData& zd = as.Zone(z);
        double zoneSupply = 0.0;
        for (std::int16_t j = 1; j <= zd.SpaceCount(); ++j) {
            const std::int16_t n = fnSpaceRefNum(z, j);
            StopIfFailed(m_bError);
            zoneSupply += static_cast<double>(zd.SpaceMultiplier(j)) * SpaceRec(m_run, n).AirFlow;
        }
        float zoneReq = 0.0f;
        for (std::int16_t j = 1; j <= zd.SpaceCount(); ++j) {
            const std::int16_t n = fnSpaceRefNum(z, j);
            StopIfFailed(m_bError);
            const double m = zd.SpaceMultiplier(j);
            SpaceVentInputs in;
            if (n >= 1 && static_cast<std::size_t>(n) <= m_run.SpaceVent.size() &&
                m_run.SpaceVent[static_cast<std::size_t>(n - 1)].Held) {
                in = m_run.SpaceVent[static_cast<std::size_t>(n - 1)];
            } else {
                if (!space.Load(zd.SpaceIndex(j))) RaiseDL(dleSpace);
                in = {true,
                      space.Name(),
                      space.FloorArea(),
                      space.People().OccupancyUnits(),
                      space.People().Occupancy(),
                      space.OARate1(),
                      space.OARate2(),
                      space.OARate1Units(),
                      space.OARate2Units()};
            }
            SpaceDesignRecord& r = SpaceRec(m_run, n);
            r.VentCFM = r.VentCFMSqft = r.VentCFMPerson = r.VentPct = 0.0;
            if (names.size() <= static_cast<std::size_t>(n))
                names.resize(static_cast<std::size_t>(n) + 1);
            names[static_cast<std::size_t>(n)] = in.Name;
            const auto add = [&r](double rate, OaRequirementSpec units) {
                switch (units) {
                    case OaRequirementSpec::Airflow:
                        r.VentCFM += rate;
                        break;
                    case OaRequirementSpec::AirflowPerFloorArea:
                        r.VentCFMSqft += rate;
                        break;
                    case OaRequirementSpec::AirflowPerPerson:
                        r.VentCFMPerson += rate;
                        break;
                    case OaRequirementSpec::FractionOfSupply:
                        r.VentPct += rate;
                        break;
                    default:
                        break;
                }
            };
            add(in.OARate1, in.OARate1Units);
            add(in.OARate2, in.OARate2Units);
            float people = 0.0f;
            if (in.OccupancyUnits == OccupancySpec::People)
                people = in.Occupancy;
            else if (in.OccupancyUnits == OccupancySpec::FloorAreaPerPerson && in.Occupancy >= 0.1f)
                people = Sng(static_cast<double>(in.FloorArea) / in.Occupancy);
            r.MaxOccupancy = people;
            if (zd.MinAirflowSpec() != MinAirflowSpec::Airflow) {
                if (n > static_cast<long>(m_SpaceVolumes.size())) Raise(errSubscript);
                r.MinAirflow = fnMinimumCFM(
                    zd.TerminalType(), zd.MinAirflowSpec(), zd.MinAirflowValue(), r.FloorArea,
                    r.MaxOccupancy, r.AirFlow, m_SpaceVolumes[static_cast<std::size_t>(n - 1)]);
                StopIfFailed(m_bError);
            } else {
                // The zone minimum shared by supply airflow; a zone of no supply is a
                // division by zero, reported here.
                r.MinAirflow =
                    Sng(Div(static_cast<double>(zd.MinAirflowValue()) * r.AirFlow, zoneSupply));
            }
            r.VentAirflow = Sng(r.FloorArea * r.VentCFMSqft + r.VentCFM +
                                r.MaxOccupancy * r.VentCFMPerson + r.AirFlow * r.VentPct);
            r.AirFlow = SngGreaterOf(r.AirFlow, r.VentAirflow);
            r.MinAirflow = SngGreaterOf(r.MinAirflow, r.VentAirflow);
            spaceSums[0] = AddTo(spaceSums[0], m * r.AirFlow);
            spaceSums[1] = AddTo(spaceSums[1], m * r.MinAirflow);
            zoneReq = AddTo(zoneReq, m * r.VentAirflow);
        }
        sumSpaceReq = AddTo(sumSpaceReq, zoneReq);
    }
}

// Induction: the primary airflow of every space is its ventilation airflow, and a zone's
// primary airflow covers at least its exhaust; sumSpaceReq becomes the sum of the ventilation
// airflows.
void CDesignLoad::InductionPrimaryAirflow(std::int16_t firstZone, std::int16_t lastZone,
                                          float& sumSpaceReq) {
    items::AirSystemData& as = *m_AirSystem;
    sumSpaceReq = 0.0f;
    for (std::int16_t z = firstZone; z <= lastZone; ++z) {
        const items::ZoneData& zd = as.Zone(z);
        float primary = 0.0f;
        for (std::int16_t j = 1; j <= zd.SpaceCount(); ++j) {
            SpaceDesignRecord& r = SpaceRec(m_run, fnSpaceRefNum(z, j));
            r.AirFlow = r.VentAirflow;
            r.MinAirflow = r.VentAirflow;
            primary = AddTo(primary, static_cast<double>(zd.SpaceMultiplier(j)) * r.AirFlow);
        }
        const float ratio =
            primary < zd.ExhaustAirflow() ? Sng(Div(zd.ExhaustAirflow(), primary)) : 1.0f;
        for (std::int16_t j = 1; j <= zd.SpaceCount(); ++j) {
            SpaceDesignRecord& r = SpaceRec(m_run, fnSpaceRefNum(z, j));
            r.AirFlow = Sng(static_cast<double>(r.AirFlow) * ratio);
            r.MinAirflow = Sng(static_cast<double>(r.MinAirflow) * ratio);
            r.VentAirflow = Sng(static_cast<double>(r.VentAirflow) * ratio);
            sumSpaceReq =
                AddTo(sumSpaceReq, static_cast<double>(zd.SpaceMultiplier(j)) * r.VentAirflow);
        }
    }
}

// The multiple-spaces correction for the design airflows and, when `minimumToo` and the type
// varies its airflow, the minimum airflows; each space keeps the ventilation airflow and
// outdoor-air fraction of the case that needs more outdoor air, which is returned.
VentilationDesignCondition CDesignLoad::CorrectForMultipleSpaces(
    std::int16_t firstZone, std::int16_t lastZone, bool minimumToo, float sumSpaceReq,
    const std::array<float, 2>& spaceSums, VentCases& cases,
    const std::vector<std::string>& names) {
    items::AirSystemData& as = *m_AirSystem;
    const SystemType type = as.General().SystemType();
    const std::int16_t first = fnSpaceRefNum(firstZone, 1);
    const std::int16_t last = fnSpaceRefNum(lastZone, as.Zone(lastZone).SpaceCount());
    StopIfFailed(m_bError);
    if (last < first) Raise(errSubscript);
    NumberedList<float> Vs(first, last), corr0(first, last), z0(first, last), corr1(first, last),
        z1(first, last);
    for (int n = first; n <= last; ++n) Vs(n) = SpaceRec(m_run, n).AirFlow;
    if (spaceSums[0] > 1.0f)
        SizeASHRAEStd62(firstZone, lastZone, spaceSums[0], sumSpaceReq, Vs, corr0, z0,
                        cases.ReqdOA[0], names, cases.X[0], cases.Y[0], cases.Z[0],
                        cases.Critical[0]);
    StopIfFailed(m_bError);
    const bool minimumCase =
        minimumToo && (type == SystemType::FourPipeInduction || IsVariableVolume(type) ||
                       type == SystemType::ConvectiveCoolingHeating);
    if (minimumCase) {
        for (int n = first; n <= last; ++n) Vs(n) = SpaceRec(m_run, n).MinAirflow;
        if (spaceSums[1] > 1.0f)
            SizeASHRAEStd62(firstZone, lastZone, spaceSums[1], sumSpaceReq, Vs, corr1, z1,
                            cases.ReqdOA[1], names, cases.X[1], cases.Y[1], cases.Z[1],
                            cases.Critical[1]);
        StopIfFailed(m_bError);
    } else {
        cases.ReqdOA[1] = 0.0f;
    }
    const VentilationDesignCondition governing =
        cases.ReqdOA[1] > cases.ReqdOA[0] ? VentilationDesignCondition::TerminalsAtMinimum
                                          : VentilationDesignCondition::TerminalsFullOpen;
    const bool atMinimum = governing == VentilationDesignCondition::TerminalsAtMinimum;
    for (int n = first; n <= last; ++n) {
        SpaceDesignRecord& r = SpaceRec(m_run, n);
        r.VentAirflow = atMinimum ? corr1(n) : corr0(n);
        r.ZFraction = atMinimum ? z1(n) : z0(n);
    }
    return governing;
}

// Each zone raised to its ventilation airflow (or its exhaust); returns the system's sum.
float CDesignLoad::RaiseZonesToVentilation(std::int16_t firstZone, std::int16_t lastZone,
                                           ZoneList& zoneCFM) {
    items::AirSystemData& as = *m_AirSystem;
    float systemVent = 0.0f;
    for (std::int16_t z = firstZone; z <= lastZone; ++z) {
        const items::ZoneData& zd = as.Zone(z);
        float zoneVent = 0.0f;
        for (std::int16_t j = 1; j <= zd.SpaceCount(); ++j)
            zoneVent = AddTo(zoneVent, static_cast<double>(zd.SpaceMultiplier(j)) *
                                           SpaceRec(m_run, fnSpaceRefNum(z, j)).VentAirflow);
        zoneVent = SngGreaterOf(zoneVent, zd.ExhaustAirflow());
        zoneCFM(z) = SngGreaterOf(zoneCFM(z), zoneVent);
        systemVent = AddTo(systemVent, zoneVent);
    }
    StopIfFailed(m_bError);
    return systemVent;
}

void CDesignLoad::CheckVentCFM(float ventCFM, float& systemCFM, float& tClg, float& tHtg,
                               const ZoneList& zoneCFM, ZoneList& termFanCFM, float& ratio) {
    Guard("CheckVentCFM()", [&] {
        ratio = 1.0f;
        if (systemCFM >= ventCFM) return;
        if (systemCFM > 0.0f) ratio = Sng(Div(ventCFM, systemCFM));
        systemCFM = ventCFM;
        items::AirSystemData& as = *m_AirSystem;
        const int zones = as.General().NumberOfZones();
        if (as.CoolingCoil().Present()) {
            if (SizesAirflow(as.CoolingCoil().DesignValueSpec())) {
                tClg = fnMaxClgSupplyTemp();
                StopIfFailed(m_bError);
                for (int i = 1; i <= zones; ++i)
                    LowerToZoneNeed(tClg, Btuh(as.ZoneSizing(i).MaxCoolingLoad()), zoneCFM(i),
                                    as.Zone(i).OccCoolingSetpoint());
            }
        } else if (SizesAirflow(as.HeatingCoil().DesignValueSpec())) {
            tHtg = Sng(as.Zone(1).OccHeatingSetpoint() + 1.0);
            for (int i = 1; i <= zones; ++i) {
                // As for cooling, a zone of 0.1 cfm or less sets no requirement.
                if (!(zoneCFM(i) > 0.1f)) continue;
                const float t = fnTempFromLoad(-Btuh(as.ZoneSizing(i).MaxHeatingLoad()), zoneCFM(i),
                                               as.Zone(i).OccHeatingSetpoint());
                StopIfFailed(m_bError);
                tHtg = SngGreaterOf(tHtg, t);
            }
        }
        for (int i = 1; i <= zones; ++i)
            if (as.Zone(i).TerminalType() == SupplyTerminal::SeriesFanPoweredBox)
                termFanCFM(i) = zoneCFM(i);
    });
}

// The reheat coil carries the tempering of the minimum airflow from the cooling supply
// temperature to the heating setpoint (and the heating load when there is no heating unit); a
// heating unit carries the heating load (and the tempering when it follows the room thermostat
// and there is no reheat coil).
void CDesignLoad::SizeHeatingCoils(float tClg, const ZoneList& zoneMin, ZoneList& reheat,
                                   ZoneList& heatingUnit) {
    Guard("SizeHeatingCoils()", [&] {
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int i = 1; i <= zones; ++i) {
            const items::ZoneData& zd = m_AirSystem->Zone(i);
            float tempering = fnLoadFromCFM(zoneMin(i), zd.OccHeatingSetpoint(), tClg);
            StopIfFailed(m_bError);
            tempering = SngGreaterOf(tempering, 0.0f);
            const float heating = Btuh(m_AirSystem->ZoneSizing(i).MaxHeatingLoad());
            const ZoneHeatingUnit unit = zd.HeatingUnitType();
            const float both = Sng(static_cast<double>(tempering) + heating);
            if (zd.HasReheatCoil()) {
                reheat(i) = unit != ZoneHeatingUnit::None ? tempering : both;
                heatingUnit(i) = unit != ZoneHeatingUnit::None ? heating : 0.0f;
            } else {
                reheat(i) = 0.0f;
                heatingUnit(i) = IsOATControlledUnit(unit)          ? heating
                                 : IsThermostatControlledUnit(unit) ? both
                                                                    : 0.0f;
            }
        }
    });
}

}  // namespace m44::designload
