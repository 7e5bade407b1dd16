// The plant design calculator's run: served systems' design results in, the plant's design
// loads and design-day profile out.
#include "engines/plant_building/CPltDesignLoad.h"

#include "engines/plant_building/CalcSupport.h"
#include "platform/db/Engine.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/HeatingUnits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::calc {

// Sizes one plant from the design results of the air systems it serves. Calculate lists the filled
// system slots, loads each system and has SystemDesign reduce it to the coil loads this plant's
// service covers. DesignPlantLoads combines them, and the result goes into the plant's loads and
// load profile. The writing starts only after the design weather is at hand and the last cancel
// check has passed, so a run that fails or is cancelled before then leaves the plant untouched.
CPltDesignLoad::CPltDesignLoad() = default;
CPltDesignLoad::~CPltDesignLoad() = default;

namespace {

// One served system's design results for the coils a plant of `service` serves, MBH.
ServedSystemDesign SystemDesign(const items::AirSystemData& sys, PlantService service, bool generic,
                                int multiplier) {
    ServedSystemDesign d;
    d.multiplier = multiplier;
    d.floorArea = sys.SizingData().FloorArea();
    const auto& e = sys.EquipmentLoads();
    const SystemType type = sys.General().SystemType();
    if (service == PlantService::ChilledWater) {
        // The central coil counts only when present, when the system type has no zone equipment,
        // and when its source is one this plant serves; the precool coil is judged by its own
        // source whatever the type.
        const bool central = sys.CoolingCoil().Present() && !HasZoneEquipment(type) &&
                             PlantServesSource(service, sys.CoolingCoil().Source(), generic);
        const bool precool = sys.PrecoolCoil().Present() &&
                             PlantServesSource(service, sys.PrecoolCoil().PrecoolSource(), generic);
        // Terminal cooling profiles are recorded only for chilled-water (or unspecified)
        // terminal coils.
        for (int k = 1; k <= 288; ++k) {
            // The 288 values are 12 months of 24 hours, numbered from 1 in the equipment loads and
            // from 0 in the profile.
            double v = e.TerminalCoolingHourlyLoad(k);
            if (central) v += e.CentralCoolingHourlyLoad(k);
            if (precool) v += e.PrecoolHourlyLoad(k);
            d.coolingProfile[static_cast<std::size_t>(k - 1)] = v;
        }
        // A chilled-water plant takes no heating load, so the heating tests below are for the
        // other services.
        return d;
    }
    const HeatSource heat = HasZoneEquipment(type) ? sys.ZoneComponents().TerminalHeatSource()
                                                   : sys.HeatingCoil().Source();
    // The central load also depends on the heating unit running, not just on its source.
    if (!HasZoneEquipment(type) && items::CentralHeatingUnitRuns(sys) &&
        PlantServesSource(service, heat, generic))
        d.heatingLoad += e.CentralHeatingLoad();
    // Each heating coil is tested by its own source, so one system can be split between plants:
    // with steam preheat and hot-water terminals, a hot-water plant takes the terminal load alone.
    if (PlantServesSource(service, sys.PreheatCoil().PreheatSource(), generic))
        d.heatingLoad += e.PreheatLoad();
    if (PlantServesSource(service, sys.ZoneComponents().TerminalHeatSource(), generic))
        d.heatingLoad += e.TerminalHeatingLoad();
    if (PlantServesSource(service, sys.ZoneComponents().ZoneUnitHeatSource(), generic))
        d.heatingLoad += e.ZoneHeatingUnitLoad();
    // The humidifier has no source to compare; its load goes to any steam plant serving the
    // system.
    if (service == PlantService::Steam && sys.Humidifier().Present())
        d.heatingLoad += e.HumidifierLoad();
    return d;
}

}  // namespace

bool CPltDesignLoad::Calculate() {
    // A Raise anywhere in this body, the cancel included, ends in Run, which reports it through
    // OnError and returns false.
    return Run("QZT42PSD", "CPltDesignLoad", [&](const RunProgress& progress) {
        if (!m_Plant) Raise(errObjectVariableNotSet, "No plant to design.");
        if (!m_Common) Raise(errObjectVariableNotSet, "The plant design has no common data.");
        items::PlantObject& plant = *m_Plant;
        const PlantType type = plant.General().PlantType();
        const PlantService service = ServiceOfPlantType(type);
        if (service == PlantService::None)
            Raise(errInvalidPropertyValue,
                  "Plant '" + plant.Name() + "' has an unknown plant type.");
        const bool generic = IsGenericPlant(type);
        // The plant's own open database is preferred; the index database named in the common data
        // is opened only when it has none.
        auto db = plant.Database() ? plant.Database() : db::OpenDatabase(m_Common->IndexDBName());

        progress.Send(pcName, plant.Name());
        progress.Send(pcClass, std::to_string(ToStored(type)));
        const auto& served = plant.Systems();
        // Slots may have gaps, and this list closes them up. Its order is also the order of
        // `systems` and of r.systemLoad.
        std::vector<std::pair<int, int>> entries;  // index, multiplier
        for (int i = 1; i <= items::PlantSystems::kMaxSystems; ++i)
            if (served.SystemIndex(i) > 0)
                entries.emplace_back(served.SystemIndex(i), served.Multiplier(i));
        if (entries.empty()) Raise(0, "Plant '" + plant.Name() + "' serves no air system.");
        progress.Send(pcTask, "1");
        progress.Send(pcItemCount, std::to_string(entries.size()));
        progress.Send(pcItemIndex, "0");

        std::vector<ServedSystemDesign> systems;
        systems.reserve(entries.size());
        for (const auto& [index, mult] : entries) {
            // Checked before each system, so a cancel takes effect without loading the next one.
            progress.YieldAndCheck();
            auto sys = SourcedAirSystem(m_systems, db, m_Common->WorkPath(), m_Common->FilePrefix(),
                                        index, items::aspEditor);
            // An unsized system ends the whole run, since a sum without it would make the plant
            // too small.
            if (!sys->General().IsSized())
                Raise(0, "Air system '" + sys->Name() + "' has no design results.");
            systems.push_back(SystemDesign(*sys, service, generic, mult));
            progress.Send(pcNextItem);
        }
        const PlantDesignResult r =
            DesignPlantLoads(service, systems, plant.Data().PipeHeatFactor());

        // The false asks for design weather only. A missing source and a source that returns null
        // both lead to loading it here.
        std::shared_ptr<const items::WeatherData> held = m_weather ? m_weather(false) : nullptr;
        if (!held) {
            auto loaded = std::make_shared<items::WeatherData>();
            loaded->SetDatabase(db);
            loaded->SetDesignDataFileName(m_Common->DesWthFileName());
            if (!loaded->Load(items::WeatherData::kDesign))
                Raise(0, "Unable to load design weather data.");
            held = std::move(loaded);
        }
        const items::WeatherData& weather = *held;
        // The last point at which a cancel can end the run; everything after it writes into the
        // plant.
        progress.YieldAndCheck();

        // Cooling loads as the reports label them, in tons; heating loads in MBH.
        const double unit = service == PlantService::ChilledWater ? 1.0 / kMBHPerTon : 1.0;
        auto& loads = plant.Loads();
        loads.SetMaxLoad(static_cast<float>(r.maxLoad * unit));
        loads.SetPeakMonth(r.peakMonth);
        loads.SetPeakHour(static_cast<std::int16_t>(r.peakHour));
        loads.SetFloorArea(static_cast<float>(r.floorArea));
        // Clears every slot first, so a slot that no longer holds a system does not keep the load
        // of an earlier design.
        for (int i = 1; i <= items::PlantSystems::kMaxSystems; ++i) loads.SetSystemLoad(0.0f, i);
        // Walks r.systemLoad with the same test and order that filled `entries`: with systems in
        // slots 1 and 4, slot 4 takes element 1. Changing one loop without the other would give
        // loads to the wrong systems.
        std::size_t next = 0;
        for (int i = 1; i <= items::PlantSystems::kMaxSystems; ++i)
            if (served.SystemIndex(i) > 0)
                loads.SetSystemLoad(static_cast<float>(r.systemLoad[next++] * unit), i);
        auto& profile = plant.LoadProfile();
        for (int m = 1; m <= 12; ++m)
            for (int h = 0; h < 24; ++h) {
                // The weather numbers its hours 1 to 24, the profile 0 to 23.
                profile.SetOutdoorTemp(m, h, weather.DesignDryBulb(m, h + 1));
                // July (7) at hour 14 reads element 6 x 24 + 14 = 158.
                profile.SetLoad(m, h,
                                static_cast<float>(
                                    r.profile[static_cast<std::size_t>((m - 1) * 24 + h)] * unit));
            }
        return true;
    });
}

}  // namespace m44::calc
