// Load aggregation: a space times its multiplier into its zone, a zone into the system, and
// the zone diversity of the system's and the zones' hourly loads.
#include "engines/design_load/space_loads/SpaceWork.h"

namespace m44::designload {

namespace {

#define M44DL_ADD_I16(N)
#define M44DL_ADD_MON(N)
#define M44DL_ADD_F32(N) dst.N = Sng(static_cast<double>(dst.N) + k * src.N);
#define M44DL_ADD(K, N) M44DL_ADD_##K(N)

void AddScaled(CoolingLoadsRecord& dst, const CoolingLoadsRecord& src, double k) {
    M44DL_COOLING_LOADS_FIELDS(M44DL_ADD)
}
void AddScaled(HeatingLoadsRecord& dst, const HeatingLoadsRecord& src, double k) {
    M44DL_HEATING_LOADS_FIELDS(M44DL_ADD)
}
void AddScaled(LoadDetailsRecord& dst, const LoadDetailsRecord& src, double k) {
    M44DL_LOAD_DETAILS_FIELDS(M44DL_ADD)
}

#undef M44DL_ADD
#undef M44DL_ADD_F32
#undef M44DL_ADD_MON
#undef M44DL_ADD_I16

}  // namespace

void CDesignLoad::AddSpaceToZone(float floorArea, float weight, std::int16_t multiplier) {
    Guard("AddSpaceToZone()", [&] {
        SpaceWork& W = *m_work;
        const double k = multiplier;
        AddScaled(W.zoneDetails, W.spaceDetails, k);
        for (std::size_t c = 0; c < 288; ++c) {
            AddScaled(W.zoneClg[c], W.spaceClg[c], k);
            W.zoneClg[c].Month = W.spaceClg[c].Month;
            W.zoneClg[c].Hour = W.spaceClg[c].Hour;
            PlenumLoadsRecord& z = W.zonePlenum[c];
            const PlenumLoadsRecord& s = W.spacePlenum[c];
            z.LightPlenumLoad = Sng(z.LightPlenumLoad + k * s.LightPlenumLoad * W.zoneDiversity);
            z.RoofPlenumLoad = Sng(z.RoofPlenumLoad + k * s.RoofPlenumLoad);
            z.WallPlenumLoad = Sng(z.WallPlenumLoad + k * s.WallPlenumLoad);
        }
        AddScaled(W.zoneHtg, W.spaceHtg, k);
        W.zoneFloorArea = Sng(W.zoneFloorArea + k * floorArea);
        W.zoneUA = Sng(W.zoneUA + k * W.spaceUA);
        W.zoneWeightArea += k * floorArea * weight;
        W.zoneWeightFloor += k * floorArea;
    });
}

void CDesignLoad::AddZoneToSystem() {
    Guard("AddZoneToSystem()", [&] {
        SpaceWork& W = *m_work;
        AddScaled(W.sysDetails, W.zoneDetails, 1.0);
        for (int m = 1; m <= 12; ++m) {
            for (int h = 0; h < 24; ++h) {
                const std::size_t c = MH(m, h);
                AddScaled(m_run.SysClgLoads[c], W.zoneClg[c], 1.0);
                m_run.SysClgLoads[c].Month = static_cast<std::int16_t>(m);
                m_run.SysClgLoads[c].Hour = static_cast<std::int16_t>(h);
                SystemClgLoadsRecord& s = m_run.SysClgComponents[c];
                s.PlenumLiteSens =
                    Sng(s.PlenumLiteSens + static_cast<double>(W.zonePlenum[c].LightPlenumLoad));
                s.PlenumRoofSens =
                    Sng(s.PlenumRoofSens + static_cast<double>(W.zonePlenum[c].RoofPlenumLoad));
                s.PlenumWallSens =
                    Sng(s.PlenumWallSens + static_cast<double>(W.zonePlenum[c].WallPlenumLoad));
            }
        }
        AddScaled(m_run.SysHtgLoads, W.zoneHtg, 1.0);
        W.sysFloorArea = Sng(W.sysFloorArea + static_cast<double>(W.zoneFloorArea));
    });
}

void CDesignLoad::SetZoneDiversity(CoolingTable& sys) {
    Guard("SetZoneDiversity()", [&] {
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int z = 1; z <= zones; ++z) {
            const float d = m_AirSystem->Zone(z).DiversityPercent();
            if (!(d < 0.995f)) continue;
            const float less = Sng(1.0 - static_cast<double>(d));
            CCDLZone& zone = *m_DLZones.Item(z);
            for (int m = 1; m <= 12; ++m) {
                for (int h = 0; h < 24; ++h) {
                    CoolingLoadsRecord& s = sys[MH(m, h)];
                    const CoolingLoadsRecord& zr =
                        zone.CoolingLoads(m, static_cast<std::int16_t>(h))->Struct();
                    auto lower = [&](float& member, float zoneValue) {
                        member = Sng(member - static_cast<double>(
                                                  Sng(static_cast<double>(less) * zoneValue)));
                    };
                    lower(s.OverLiteClgSens, zr.OverLiteClgSens);
                    lower(s.OverLiteWatts, zr.OverLiteWatts);
                    lower(s.PeopleClgLat, zr.PeopleClgLat);
                    lower(s.PeopleClgSens, zr.PeopleClgSens);
                    lower(s.TotPeople, zr.TotPeople);
                    lower(s.TaskLiteClgSens, zr.TaskLiteClgSens);
                    lower(s.TaskLiteWatts, zr.TaskLiteWatts);
                }
            }
        }
        const items::SafetyFactorsData& sf = m_AirSystem->SafetyFactors();
        for (CoolingLoadsRecord& c : sys) {
            const float S =
                Sng(static_cast<double>(c.SolarClgSens) + c.WallClgSens + c.RoofClgSens +
                    c.GlassClgSens + c.SkyClgSens + c.DoorClgSens + c.FloorClgSens + c.PartClgSens +
                    c.CeilClgSens + c.OverLiteClgSens + c.TaskLiteClgSens + c.ElecClgSens +
                    c.PeopleClgSens + c.InfilClgSens + c.MiscClgSens);
            c.SafeClgSens = Sng(static_cast<double>(sf.CoolingSensiblePercent()) * S);
            c.TotClgSens = Sng(static_cast<double>(S) + c.SafeClgSens);
            const float L = Sng(static_cast<double>(c.InfilClgLat) + c.PeopleClgLat + c.MiscClgLat);
            c.SafeClgLat = Sng(static_cast<double>(sf.CoolingLatentPercent()) * L);
            c.TotClgLat = Sng(static_cast<double>(L) + c.SafeClgLat);
        }
    });
}

void CDesignLoad::AdjustZoneSensForDiversity() {
    Trap(
        [&] {
            const int zones = m_AirSystem->General().NumberOfZones();
            for (int z = 1; z <= zones; ++z) {
                if (!(m_AirSystem->Zone(z).DiversityPercent() < 0.995f)) continue;
                CCDLZone& dl = *m_DLZones.Item(z);
                CCHLZone& hl = *m_HLZones.Item(z);
                for (int m = 1; m <= 12; ++m)
                    for (std::int16_t h = 0; h < 24; ++h) {
                        const float d = m_AirSystem->Zone(z).DiversityPercent();
                        const CoolingLoadsRecord& c = dl.CoolingLoads(m, h)->Struct();
                        const float sum = Sng(static_cast<double>(c.OverLiteClgSens) +
                                              c.TaskLiteClgSens + c.PeopleClgSens);
                        const float less = Sng(1.0 - static_cast<double>(d));
                        auto hour = hl.HLZoneClg(m, h);
                        hour->SetSensLoad(
                            Sng(hour->SensLoad() -
                                static_cast<double>(Sng(static_cast<double>(less) * sum))));
                    }
            }
        },
        [&](const ErrObject& e) { ProcError(e, "AdjustZoneSensForDiversity()"); });
}

}  // namespace m44::designload
