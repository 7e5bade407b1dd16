// The design-day space-load phase: every space of every zone, element by element, then the
// space's totals, peak and results, the zone sums and the system sums.
#include "engines/design_load/space_loads/SpaceWork.h"
#include "engines/sim_control/RunItems.h"
#include "engines/space_load/DSAGlass.h"

namespace m44::designload {

void CDesignLoad::SpaceLoadController(const items::WeatherData& weather) {
    Guard("SpaceLoadController()", [&] {
        if (!m_AirSystem) Raise(errObjectVariableNotSet);
        items::AirSystemData& as = *m_AirSystem;
        ProgMon->SendCommand(m_progress, pcTask, "1");
        const std::int16_t zones = as.General().NumberOfZones();
        const std::int16_t n = fnSpaceRefNum(zones, as.Zone(zones).SpaceCount());
        StopIfFailed(m_bError);
        ProgMon->SendCommand(m_progress, pcItemCount, std::to_string(n));

        if (!m_work) m_work = std::make_unique<SpaceWork>();
        SpaceWork& W = *m_work;
        // One open index database and one load of each library item serve the whole run.
        m_library = std::make_unique<ItemLibrary>(m_indexDb, *m_obCommon, m_runItems);
        W.space.SetDatabase(as.Database() ? as.Database() : m_indexDb);
        W.space.SetDataFile(m_obCommon->SpaceFileName());
        m_glassDiffuse = spaceload::DSAGlassDiffuse();
        W.sysDetails = {};
        W.sysFloorArea = 0.0f;

        for (std::int16_t z = 1; z <= zones; ++z) {
            const items::ZoneData& zd = as.Zone(z);
            W.zoneClg.fill({});
            W.zonePlenum.fill({});
            W.zoneHtg = {};
            W.zoneDetails = {};
            m_sngZoneClgSetpt = zd.OccCoolingSetpoint();
            m_sngZoneHtgSetpt = zd.OccHeatingSetpoint();
            W.zoneDiversity = zd.DiversityPercent();
            W.zoneFloorArea = 0.0f;
            W.zoneWeightArea = 0.0;
            W.zoneWeightFloor = 0.0;
            W.zoneUA = 0.0f;
            m_ZoneVolumes.at(static_cast<std::size_t>(z - 1)) = 0.0f;

            for (std::int16_t i = 1; i <= zd.SpaceCount(); ++i) {
                Yield();
                if (m_bStop) return;
                ProgMon->SendCommand(m_progress, pcNextItem, "");
                // The run's copy when it holds the space, else the calculator's own load.
                const std::shared_ptr<const items::SpaceData> held =
                    m_runItems ? m_runItems->Space(m_obCommon->SpaceFileName(), zd.SpaceIndex(i))
                               : nullptr;
                if (!held && !W.space.Load(zd.SpaceIndex(i))) RaiseDL(dleSpace);
                const items::SpaceData& sp = held ? *held : W.space;

                W.spaceClg.fill({});
                W.spacePlenum.fill({});
                W.ClearRows();
                W.spaceHtg = {};
                W.spaceDetails = {};
                W.spaceUA = 0.0f;

                m_SpaceFloorArea.at(static_cast<std::size_t>(z - 1))
                    .at(static_cast<std::size_t>(i - 1)) = sp.FloorArea();
                const std::int16_t r = fnSpaceRefNum(z, i);
                StopIfFailed(m_bError);
                m_run.SpaceRecords.at(static_cast<std::size_t>(r - 1)).FloorArea = sp.FloorArea();
                m_run.SpaceVent.at(static_cast<std::size_t>(r - 1)) = {true,
                                                                       sp.Name(),
                                                                       sp.FloorArea(),
                                                                       sp.People().OccupancyUnits(),
                                                                       sp.People().Occupancy(),
                                                                       sp.OARate1(),
                                                                       sp.OARate2(),
                                                                       sp.OARate1Units(),
                                                                       sp.OARate2Units()};
                const std::int16_t multiplier = zd.SpaceMultiplier(i);
                m_SpaceVolumes.at(static_cast<std::size_t>(r - 1)) =
                    Sng(static_cast<double>(sp.AvgCeilingHeight()) * sp.FloorArea());
                m_ZoneVolumes[static_cast<std::size_t>(z - 1)] =
                    Sng(m_ZoneVolumes[static_cast<std::size_t>(z - 1)] +
                        static_cast<double>(multiplier) *
                            m_SpaceVolumes[static_cast<std::size_t>(r - 1)]);

                RoomTransferCoefficients tf;
                Guard("RoomTFs()", [&] { tf = spaceload::DesignDayRoomTFs(sp.BuildingWeight()); });
                StopIfFailed(m_bError);

                // Only a return through the ceiling plenum takes a share of the wall and roof
                // heat away from the zone, as in the annual loads (a ducted return has no
                // plenum air to warm).
                const auto& rp = as.ReturnPlenum();
                CalcWallObj(sp, rp.ReturnVia() ? rp.WallHeatGainPercent() : std::int16_t{0},
                            weather, tf);
                CalcRoofObj(sp, rp.ReturnVia() ? rp.RoofHeatGainPercent() : std::int16_t{0},
                            weather, tf);
                CalcPartitionObj(sp, weather, tf);
                CalcFloorObj(sp, weather, tf);
                CalcInfiltrationObj(sp, weather);
                CalcPeopleObj(sp, tf);
                CalcLightObj(sp, tf);
                CalcOtherLoadsObj(sp, tf);
                const items::SafetyFactorsData& sf = as.SafetyFactors();
                CalcHtgSafety(sf.HeatingPercent(), W.spaceHtg);
                CalgClgSafety(sf.CoolingSensiblePercent(), sf.CoolingLatentPercent(), W.spaceClg);
                CalcTotalLoad(W.spaceClg, W.spaceHtg);

                float peak = 0.0f, peakPeople = 0.0f;
                std::int16_t peakMonth = 1, peakHour = 0;
                FindSpaceMax(W.spaceClg, peak, peakPeople, peakMonth, peakHour);
                // The space's result name is its own name, as the ventilation sizing uses it.
                AssignSpaceProps(sp.WallExposureCount(), sp.RoofExposureCount(), sp.Name(), peak,
                                 peakMonth, peakHour, i, z);
                AddSpaceToZone(sp.FloorArea(), sp.BuildingWeight(), multiplier);
                StopIfFailed(m_bError);
            }
            // The zone's weight is its floor-area-weighted mean, so that the bands of one
            // space's weight apply to a zone of several spaces.
            const float weight =
                W.zoneWeightFloor > 0.0 ? Sng(W.zoneWeightArea / W.zoneWeightFloor) : 0.0f;
            SetHtExtCoeffs(z, weight, W.zoneFloorArea, W.zoneUA);
            AssignZoneProps(z);
            AddZoneToSystem();
            StopIfFailed(m_bError);
        }
        SetZoneDiversity(m_run.SysClgLoads);
        AssignSystemProps();
        m_sngSysMaxPeople = fnMaxPeople(m_run.SysClgLoads);
    });
    if (m_work) m_work->space.SetDatabase(nullptr);
}

}  // namespace m44::designload
