// The annual space-load pass: every space of every zone through the hourly space-load engine
// for the warm-up and the year, summed into the annual arrays; the engine set-up of one space.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/sim_control/CSCCommonData.h"
#include "engines/sim_control/RunItems.h"
#include "engines/space_load/CSLBldgMaterial.h"
#include "engines/space_load/CSLDoor.h"
#include "engines/space_load/CSLElectric.h"
#include "engines/space_load/CSLFloor.h"
#include "engines/space_load/CSLInfil.h"
#include "engines/space_load/CSLLight.h"
#include "engines/space_load/CSLMisc.h"
#include "engines/space_load/CSLPartition.h"
#include "engines/space_load/CSLPeople.h"
#include "engines/space_load/CSLRoof.h"
#include "engines/space_load/CSLWall.h"
#include "engines/space_load/CSLWeather.h"
#include "engines/space_load/CSLWindow.h"
#include "engines/space_load/CSpaceLds.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/CheckedMath.h"

namespace m44::annualsim {

// The six schedules of a space's internal loads; a holder stays empty until a load needs it
// and is reused (reloaded) for later spaces. Each holder's values are resolved into its hours
// when a space is set up; `resolved` keeps the schedule they were resolved from, so that a
// schedule held again (the run's copy, shared by the spaces) is not resolved again, and keeps
// it alive, so that no other schedule can take its address.
struct CAirSysAnnual::SpaceSchedules {
    // These holders are filled by the set-up of a space and outlive it. A space without, say,
    // people leaves the people holder as the previous space left it, so a filled holder alone does
    // not show that the current space has that load.
    std::shared_ptr<const items::ScheduleData> equip, overhead, task, miscSens, miscLat, people;
    struct Resolved {
        std::shared_ptr<const items::ScheduleData> from;
        items::ScheduleHours hours;
    };
    // One resolved table per holder above, paired with it in ResolveSpaceSchedules. The hourly
    // step reads these tables and not the schedules themselves, so they must be brought up to date
    // after each set-up and before the first hour.
    Resolved equipHours, overheadHours, taskHours, miscSensHours, miscLatHours, peopleHours;
};

namespace {

// The hour's value of a schedule: its integer value (percent for fractional schedules).
float ScheduleValue(const items::ScheduleHours& s, int slot) {
    return static_cast<float>(s.Value(slot));
}

// Item `index` of `file` into `holder`: the run's copy when it holds it, else loaded here
// (over the index database `db` gives); one that cannot be loaded raises `message`.
template <class Item, class Held, class Db>
const Item& LookUp(std::shared_ptr<const Item>& holder, simcontrol::RunItems* run, Held held,
                   const Db& db, const std::string& file, std::int16_t index, const char* message) {
    // `held` is a pointer to the RunItems member that looks up this kind of item, which lets one
    // template serve schedules, walls, doors, windows, shades and roofs. A null `run` goes
    // straight to the load below.
    if (run) {
        if (auto item = (run->*held)(file, index)) {
            holder = std::move(item);
            return *holder;
        }
    }
    // A fresh object is made for each load instead of reloading the held one, because the old one
    // may still be shared with another owner. The holder is replaced after the load has succeeded,
    // so a failed load leaves its former item in place. The reference returned is good until the
    // next look-up into the same holder.
    auto own = std::make_shared<Item>();
    own->SetDatabase(db());
    own->SetDataFile(file);
    if (!own->Load(index)) RaiseZero(message);
    holder = std::move(own);
    return *holder;
}

// Copies the thermal data of a wall or roof assembly into the engine's material. It is a template
// because both kinds of item are read through the same accessors.
template <class Assembly>
void CopyConstruction(const Assembly& a, spaceload::CSLBldgMaterial& m) {
    m.SetAbsorptivity(a.Absorptivity());
    m.SetCTrans(a.CTrans());
    m.SetOutsideSurfaceResistance(a.OutsideSurfaceResistance());
    m.SetCoeffUBound(a.CoeffUBound());
    // The coefficients run from the assembly's own lower bound to its upper bound, both included,
    // and keep their index in the engine. The upper bound is handed over first, before any
    // coefficient.
    for (int i = a.CoeffLBound(); i <= a.CoeffUBound(); ++i) {
        m.SetBTrans(static_cast<std::int16_t>(i), a.BTrans(i));
        m.SetDTrans(static_cast<std::int16_t>(i), a.DTrans(i));
    }
}

// Copies what wall windows and skylights share. Exposure, quantity, U-value and width are left to
// the caller, so a new caller has to set them too.
void CopyWindow(const items::WindowData& w, spaceload::CSLWindow& e) {
    e.SetHeight(w.Height());
    e.SetInternalShadeType(w.InternalShadeType());
    e.SetOverallShadeCo(w.OverallShadeCoefficient());
}

}  // namespace

// Runs one space at a time through all hours: load the space, build a new engine for it, resolve
// its schedules, then for each hour set the schedule values, calculate, and add the result times
// the space multiplier to the annual arrays. The sums are added to what the arrays already hold;
// they are not cleared here. Errors and a stop request end the loops through m_bError and m_bStop.
void CAirSysAnnual::AnnualSpaceLoads() {
    SpaceSchedules sched;
    std::shared_ptr<const items::ScheduleData> thermostat;
    std::unique_ptr<items::SpaceData> space;
    try {
        const auto& g = m_AirSystem->General();
        // Reset before the early return, so a tempering ventilation system ends with a volume of
        // zero and no space loads added.
        m_zonesAirVolume = 0.0;
        if (g.SystemType() == SystemType::TemperingVentilation) return;
        const int zones = g.NumberOfZones();
        // Tested before any zone is read, since the zone number goes on to index the zone arrays.
        if (zones > kZones) Raise(errSubscript);
        // 32-bit: 100 zones of 50 spaces give 60000 items, beyond 16 bits.
        std::int32_t items = 0;
        // Twelve progress steps are counted for each space. Three zones of 4, 2 and 1 spaces give
        // 12 * 7 = 84 items.
        for (int z = 1; z <= zones; ++z) items += 12 * m_AirSystem->Zone(z).SpaceCount();
        // Adding 6 before the integer division by 12 rounds the hours per progress step to the
        // nearest whole number instead of down.
        const int step = (kLoopHours + 6) / 12;
        Send(pcTask, "1");
        Send(pcItemCount, std::to_string(items));
        Send(pcItemIndex, "0");
        // One object serves all the spaces that the run does not hold; each load overwrites the
        // one before, so nothing may keep a reference to it beyond its own turn of the loop.
        space = std::make_unique<items::SpaceData>();
        space->SetDatabase(m_AirSystem->Database());
        space->SetDataFile(m_obCommon->SpaceFileName());
        LookUp(
            thermostat, m_runItems.get(), &simcontrol::RunItems::Schedule,
            [this] { return OpenIndexDb(); }, m_obCommon->ScheduleFileName(),
            m_AirSystem->ZoneComponents().ThermostatSchedule(),
            "Unable to load thermostat schedule.");
        // Resolved once before the loops, as the same thermostat schedule decides occupancy for
        // all zones and spaces.
        items::ScheduleHours thermostatHours;
        thermostatHours.Resolve(*thermostat);
        for (int z = 1; z <= zones; ++z) {
            // The zone's slots in the zone arrays: checked once for all its hours.
            const std::size_t zoneSlot = ZSlot(z, 1);
            const items::ZoneData& zone = m_AirSystem->Zone(z);
            for (int i = 1; i <= zone.SpaceCount(); ++i) {
                // The run's copy when it holds the space, else this simulation's own load.
                const std::shared_ptr<const items::SpaceData> held =
                    m_runItems ? m_runItems->Space(m_obCommon->SpaceFileName(), zone.SpaceIndex(i))
                               : nullptr;
                // `held` keeps the run's copy alive for the whole turn of the loop, while objSpace
                // is just a reference to it or to the reused object.
                if (!held && !space->Load(zone.SpaceIndex(i)))
                    RaiseZero("Unable to load space data.");
                const items::SpaceData& objSpace = held ? *held : *space;
                // The multiplier stands for identical spaces: the space is calculated once, and
                // its volume and loads count m times. A floor of 500 with a 10 ceiling and a
                // multiplier of 3 adds 15000 to the volume.
                const double m = zone.SpaceMultiplier(i);
                m_zonesAirVolume += m * objSpace.FloorArea() * objSpace.AvgCeilingHeight();
                // Each space gets a new engine, so no walls, loads or results of the previous
                // space are carried over. The warm-up hours then start afresh for it.
                m_objSL = std::make_unique<spaceload::CSpaceLds>();
                // Connected before the set-up and the hours, so that errors the engine raises in
                // either are relayed to this object's own error handling.
                m_objSL->OnError.Connect([this](const ErrorEventArgs& e) { Relay(e); });
                m_objSL->SetTSpace(zone.OccCoolingSetpoint());
                InitializeSpaceObject(*m_objSL, objSpace, sched);
                // This leaves the space loop alone; the same flag is tested again after that loop
                // to leave the zone loop. The engine is then released at the end of the method.
                if (m_bError) break;
                if (!ResolveSpaceSchedules(sched)) break;
                for (int h = 1; h <= kLoopHours; ++h) {
                    const RunHour r = HourOfRun(h);
                    // Any value other than zero in the thermostat schedule counts as occupied.
                    const bool occupied = ScheduleValue(thermostatHours, r.slot) != 0;
                    // Built when the first hour of the first space needs it, then reused, because
                    // the weather of an hour does not depend on the space.
                    if (m_hourWeather.empty()) BuildHourWeather();
                    SetupHourlySchedules(r.slot, *m_objSL, sched);
                    m_objSL->CalculateOneHour(occupied,
                                              m_hourWeather[static_cast<std::size_t>(h - 1)]);
                    // Tested before the sums, so the results of an hour that ended in an error or
                    // a stop are not added.
                    if (m_bError || m_bStop) break;
                    // Warm-up hours are calculated but not summed. They run through the same
                    // engine object as the year that follows.
                    if (h > kWarmUp) {
                        // The calendar's hour of the year is 1..8760 by its making.
                        const auto y = static_cast<std::size_t>(r.c.hourOfYear - 1);
                        // The zone arrays hold one block of m_zoneStride values per hour, and
                        // zoneSlot is the zone's place in the first block. For hour 3 of the year
                        // y is 2, so the index is two strides past zoneSlot.
                        const std::size_t zy =
                            y * static_cast<std::size_t>(m_zoneStride) + zoneSlot;
                        // m is a double, so product and sum are formed in double precision and
                        // narrowed once when stored. With m = 3 and a space load of 1000, the
                        // array element grows by 3000.
                        const auto add = [m](float& to, float v) {
                            to = static_cast<float>(m * v + to);
                        };
                        add(m_sngZoneSensibleLoad[zy], m_objSL->SpaceSensibleLoad());
                        add(m_sngZoneCO2[zy], m_objSL->CO2Generation());
                        // The sensible load is summed twice, above for the zone and here for the
                        // whole system, so a change to one sum has to be made to the other.
                        add(m_sngSensibleLoad[y], m_objSL->SpaceSensibleLoad());
                        add(m_sngLatentLoad[y], m_objSL->SpaceLatentLoad());
                        add(m_sngLatentUA[y], m_objSL->TotLatUA());
                        add(m_sngPlenumLoad[y], m_objSL->PlenumLoad());
                        add(m_sngOccupants[y], m_objSL->TotPeople());
                        add(m_sngLightingKW[y], m_objSL->LightingkW());
                        add(m_sngEquipmentKW[y], m_objSL->ElectrickW());
                    }
                    // Warm-up hours count here as well, since the step was derived from the full
                    // loop length.
                    if (h % step == 0) {
                        Send(pcNextItem);
                        Yield();
                    }
                }
                m_objSL.reset();
                if (m_bError || m_bStop) break;
            }
            if (m_bError || m_bStop) break;
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "AnnualSpaceLoads()");
    }
    // Also reached after a break or a caught error, where the release inside the loop was passed
    // over.
    m_objSL.reset();
}

// Fills one weather record for each hour of the run, warm-up included. Hour h is kept at index h -
// 1, which is how the space loop reads it.
void CAirSysAnnual::BuildHourWeather() {
    std::vector<spaceload::CSLWeather> hours(static_cast<std::size_t>(kLoopHours));
    const items::WeatherData& x = *m_objWeather;
    const float ground = x.GroundReflectance();
    for (int h = 1; h <= kLoopHours; ++h) {
        const HourCalendar c = HourOfRun(h).c;
        // One look-up of the hour for all its values.
        const items::WeatherData::SimHourValues v = x.SimHour(c.day, c.hour);
        spaceload::CSLWeather& w = hours[static_cast<std::size_t>(h - 1)];
        w.SetDB(v.dryBulb);
        w.SetSH(v.humidityRatio);
        w.SetAltAngle(v.altitude);
        w.SetAziAngle(v.azimuth);
        w.SetGrdReflect(ground);
        w.SetIdn(v.directNormal);
        // The engine numbers exposures from 1, while the arrays of the weather look-up start at 0.
        for (std::int16_t e = 1; e <= spaceload::CSLWeather::kExposures; ++e) {
            const auto i = static_cast<std::size_t>(e - 1);
            w.SetIDiff(e, v.diffuse[i]);
            w.SetItot(e, v.total[i]);
            w.SetSBeamAbs(e, v.beamAbsorbed[i]);
            w.SetSBeamTrn(e, v.beamTransmitted[i]);
        }
    }
    // The member is set after all hours are filled. Were a look-up to throw, it would stay empty
    // and not be taken for a finished table.
    m_hourWeather = std::move(hours);
}

// Brings the resolved hours in line with the schedules that the set-up left in the holders.
// Returns false after reporting an error, and the caller then gives up the space.
bool CAirSysAnnual::ResolveSpaceSchedules(SpaceSchedules& s) {
    try {
        // The pairs hold pointers into `s`, so the loop writes to the caller's tables and not to
        // copies.
        for (auto [held, to] :
             {std::pair{&s.equip, &s.equipHours}, std::pair{&s.overhead, &s.overheadHours},
              std::pair{&s.task, &s.taskHours}, std::pair{&s.miscSens, &s.miscSensHours},
              std::pair{&s.miscLat, &s.miscLatHours}, std::pair{&s.people, &s.peopleHours}}) {
            // Skips an empty holder and a schedule already resolved. The test compares addresses,
            // so a schedule loaded anew for this space is resolved again even if its contents are
            // equal.
            if (!*held || *held == to->from) continue;
            // Cleared first and set again after the resolve has succeeded. If Resolve throws, the
            // table is not left marked as belonging to a schedule whose hours it may hold in part.
            to->from.reset();
            to->hours.Resolve(**held);
            to->from = *held;
        }
        return true;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        // An error of number 0 is passed on without its text.
        if (err.Number == 0) err.Description.clear();
        ProcError(err, "SetupHourlySchedules()");
    }
    return false;
}

// Gives each internal load of the space its schedule value for one hour. It must run before
// CalculateOneHour and relies on ResolveSpaceSchedules having run for this space.
void CAirSysAnnual::SetupHourlySchedules(int slot, spaceload::CSpaceLds& objSL,
                                         const SpaceSchedules& s) {
    try {
        // Needs no test for a schedule: the set-up adds electric equipment and loads its schedule
        // in the same branch, and a failed load ends the set-up with an error. The same holds for
        // lighting and people.
        for (auto& e : objSL.Electric()) e.SetSchedule(ScheduleValue(s.equipHours.hours, slot));
        for (auto& l : objSL.Light()) {
            // Types 1 and 2 are the numbers AddLighting gives to overhead and task lighting. A
            // further type needs a branch here, or the hour fails with the error below.
            if (l.LightingType() == 1)
                l.SetSchedule(ScheduleValue(s.overheadHours.hours, slot));
            else if (l.LightingType() == 2)
                l.SetSchedule(ScheduleValue(s.taskHours.hours, slot));
            else
                throw RuntimeError(0, " ", kClass);
        }
        for (auto& m : objSL.Misc()) {
            // A miscellaneous load may have just its sensible or just its latent part, so one of
            // the two schedules can be missing; its value is then zero.
            m.SetSensibleSchedule(s.miscSens ? ScheduleValue(s.miscSensHours.hours, slot) : 0.0f);
            m.SetLatentSchedule(s.miscLat ? ScheduleValue(s.miscLatHours.hours, slot) : 0.0f);
        }
        for (auto& p : objSL.People()) p.SetSchedule(ScheduleValue(s.peopleHours.hours, slot));
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        if (err.Number == 0) err.Description.clear();
        ProcError(err, "SetupHourlySchedules()");
    }
}

namespace {

// Where the items of a space's set-up come from: the run's copies, else the project's files
// over the index database (opened when first needed). The items stay held while the set-up
// runs.
struct SpaceItems {
    simcontrol::RunItems* run;
    // Held by reference, like indexDb below, so both must outlive this object.
    // InitializeSpaceObject keeps all of them in one scope.
    const simcontrol::CSCCommonData& c;
    const std::function<std::shared_ptr<db::Database>()>& indexDb;
    // Each holder keeps the last item looked up of its kind. The next look-up replaces it, so
    // values have to be copied into the engine before then; wall windows and skylights share the
    // window holder.
    std::shared_ptr<const items::WallData> wall;
    std::shared_ptr<const items::DoorData> door;
    std::shared_ptr<const items::WindowData> window;
    std::shared_ptr<const items::ShadeData> shade;
    std::shared_ptr<const items::RoofData> roof;
};
using simcontrol::RunItems;
using SchedulePtr = std::shared_ptr<const items::ScheduleData>;

// Walls with their doors, door glass, windows and window shades.
void AddWalls(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace,
              const items::ReturnPlenumData& plenum, SpaceItems& it) {
    for (const auto& used : objSpace.UsedWalls()) {
        const items::SpaceWallExposure& r = *used.row;
        // Written as a negated comparison so that an area that is not a number is skipped along
        // with zero and negative ones.
        if (!(r.GrossArea() > 0.0f)) continue;
        auto w = objSL.Wall().Add();
        if (!w) Raise(errInvalidProcCall);
        w->SetGrossArea(r.GrossArea());
        w->SetExposure(r.Exposure());
        // Wall heat goes to the plenum when the return air passes through it; otherwise the share
        // is zero, whatever percentage is stored. Roofs and overhead lighting follow the same
        // rule.
        w->SetAmtToPlenum(plenum.ReturnVia() ? plenum.WallHeatGainPercent() : 0);
        CopyConstruction(LookUp(it.wall, it.run, &RunItems::Wall, it.indexDb, it.c.WallFileName(),
                                r.WallType(), "Unable to load wall library"),
                         w->BldgMatl());
        if (r.DoorQuantity() > 0) {
            auto d = w->Door().Add();
            const items::DoorData& dd =
                LookUp(it.door, it.run, &RunItems::Door, it.indexDb, it.c.DoorFileName(),
                       r.DoorType(), "Unable to load door library");
            d->SetExposure(w->Exposure());
            d->SetGrossArea(dd.GrossArea());
            // One engine door stands for all equal doors of the wall, with their number as its
            // quantity.
            d->SetQuantity(r.DoorQuantity());
            d->SetSolidUvalue(dd.DoorUValue());
            if (dd.GlassArea() > 0.0f) {
                auto g = d->Window().Add();
                g->SetExposure(w->Exposure());
                // The library gives door glass as an area, so it is entered as a window of that
                // height and a width of 1. Glass of 6 becomes 6 by 1, which has the same area.
                g->SetHeight(dd.GlassArea());
                g->SetInternalShadeType(0);
                g->SetOverallShadeCo(dd.GlassShadeCoefficient());
                g->SetQuantity(1);
                g->SetUvalue(dd.GlassUValue());
                g->SetWidth(1.0f);
            }
        }
        // A wall row has two window columns, each with its own type, quantity and shade; a column
        // without windows is skipped.
        for (int col = 1; col <= 2; ++col) {
            if (!(r.WindowQuantity(col) > 0)) continue;
            auto win = w->Window().Add();
            const items::WindowData& wd =
                LookUp(it.window, it.run, &RunItems::Window, it.indexDb, it.c.WindowFileName(),
                       r.WindowType(col), "Unable to load window library");
            win->SetExposure(w->Exposure());
            CopyWindow(wd, *win);
            win->SetQuantity(r.WindowQuantity(col));
            win->SetUvalue(wd.OverallUValue());
            win->SetWidth(wd.Width());
            // A shade type of zero or less means no shade, and the window's shade dimensions are
            // then left untouched.
            if (r.ShadeType(col) > 0) {
                const items::ShadeData& sd =
                    LookUp(it.shade, it.run, &RunItems::Shade, it.indexDb, it.c.ShadeFileName(),
                           r.ShadeType(col), "Unable to load shade library");
                auto& x = win->Shade();
                x.SetLHFinExt(sd.LeftFinProjection());
                x.SetLHFinHeight(sd.LeftFinHeight());
                x.SetLHFinSep(sd.LeftFinSeparation());
                x.SetOvhgExt(sd.OverhangProjection());
                x.SetOvhgHeight(sd.OverhangHeight());
                x.SetOvhgLHExt(sd.OverhangExtensionLeft());
                x.SetOvhgRHExt(sd.OverhangExtensionRight());
                x.SetRevealDepth(sd.RevealDepth());
                x.SetRHFinExt(sd.RightFinProjection());
                x.SetRHFinHeight(sd.RightFinHeight());
                x.SetRHFinSep(sd.RightFinSeparation());
            }
        }
    }
}

// Roofs with their skylights.
void AddRoofs(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace,
              const items::ReturnPlenumData& plenum, SpaceItems& it) {
    for (const auto& used : objSpace.UsedRoofs()) {
        const items::SpaceRoofExposure& r = *used.row;
        if (!(r.GrossArea() > 0.0f)) continue;
        auto rf = objSL.Roof().Add();
        rf->SetGrossArea(r.GrossArea());
        rf->SetExposure(r.Exposure());
        rf->SetSlope(static_cast<float>(r.Slope()));
        rf->SetAmtToPlenum(plenum.ReturnVia() ? plenum.RoofHeatGainPercent() : 0);
        CopyConstruction(LookUp(it.roof, it.run, &RunItems::Roof, it.indexDb, it.c.RoofFileName(),
                                r.RoofType(), "Unable to load roof library"),
                         rf->BldgMatl());
        if (r.SkylightQuantity() > 0) {
            auto sky = rf->Window().Add();
            const items::WindowData& wd =
                LookUp(it.window, it.run, &RunItems::Window, it.indexDb, it.c.WindowFileName(),
                       r.SkylightType(), "Unable to load skylight library");
            // The skylight lies in the roof, so it takes over the roof's exposure and slope.
            sky->SetExposure(rf->Exposure());
            sky->SetSlope(static_cast<float>(r.Slope()));
            CopyWindow(wd, *sky);
            sky->SetQuantity(r.SkylightQuantity());
            sky->SetUvalue(wd.OverallUValue());
            sky->SetWidth(wd.Width());
        }
    }
}

// Electric equipment.
void AddEquipment(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace, SpaceItems& it,
                  SchedulePtr& equip) {
    const float area = objSpace.FloorArea();
    const items::SpaceEquipment& eq = objSpace.Equipment();
    if (eq.EquipmentWattage() > 0.0f) {
        auto e = objSL.Electric().Add();
        // The engine takes total watts. A wattage given per floor area is multiplied out: 1.5 over
        // an area of 2000 gives 3000 W.
        if (eq.EquipmentUnits() == PowerSpec::Watts)
            e->SetEquipWatts(eq.EquipmentWattage());
        else if (eq.EquipmentUnits() == PowerSpec::WattsPerFloorArea)
            e->SetEquipWatts(static_cast<float>(static_cast<double>(area) * eq.EquipmentWattage()));
        // Must stay in the same branch as the Add above, as the hourly step reads this schedule
        // whenever equipment exists.
        LookUp(equip, it.run, &RunItems::Schedule, it.indexDb, it.c.ScheduleFileName(),
               eq.EquipmentSchedule(), "Unable to load electric equipment schedule.");
    }
}

// The floor of a floor type 2 (over an unconditioned space), 3 (slab on grade) or 4
// (basement).
void AddFloor(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace,
              float soilConductivity) {
    // A null pointer means that the space has no floor to calculate, and the engine then gets
    // none.
    if (const items::SpaceFloor* used = objSpace.UsedFloor()) {
        const items::SpaceFloor& fl = *used;
        auto f = objSL.Floor().Add();
        f->SetFloorType(fl.FloorType());
        f->SetArea(fl.Area());
        if (fl.FloorType() == FloorType::AboveUnconditioned) {
            f->SetFloorUvalue(fl.FloorUValue());
            // Two pairs of temperatures describe the space below: its own highest and lowest, each
            // with the outdoor temperature at which it occurs.
            f->SetMaxAmb(fl.AmbientAtMaxTemp());
            f->SetMinAmb(fl.AmbientAtMinTemp());
            f->SetMaxTemp(fl.UnconditionedMaxTemp());
            f->SetMinTemp(fl.UnconditionedMinTemp());
        } else if (fl.FloorType() == FloorType::SlabOnGrade) {
            f->SetEdgeInsulRvalue(fl.EdgeInsulationR());
            f->SetFloorUvalue(fl.FloorUValue());
            f->SetPerimeter(fl.ExposedPerimeter());
            // Soil conductivity comes from the weather data and not from the space, and is used
            // for the two floor types in contact with the ground.
            f->SetSoilConductivity(soilConductivity);
        } else {
            f->SetFloorUvalue(fl.FloorUValue());
            f->SetInsulDepth(fl.WallInsulationDepth());
            f->SetPerimeter(fl.ExposedPerimeter());
            f->SetSoilConductivity(soilConductivity);
            f->SetWallDepth(fl.FloorDepth());
            f->SetWallInsulRvalue(fl.WallInsulationR());
            f->SetWallUvalue(fl.BasementWallUValue());
        }
    }
}

// Infiltration, from airflow, airflow per wall area or air changes.
void AddInfiltration(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace) {
    const float area = objSpace.FloorArea();
    const items::SpaceInfiltration& inf = objSpace.Infiltration();
    if (inf.TypicalValue() > 0.0f) {
        auto x = objSL.Infil().Add();
        if (inf.TypicalUnits() == InfiltrationSpec::Airflow) {
            x->SetCFM(inf.TypicalValue());
        } else if (inf.TypicalUnits() == InfiltrationSpec::AirflowPerWallArea) {
            const auto wallArea = static_cast<float>(objSpace.UsedWallGrossArea());
            // The wall area is the summed gross area of the used walls. A rate of 0.05 over 1200
            // of wall gives an airflow of 60.
            x->SetCFM(static_cast<float>(static_cast<double>(inf.TypicalValue()) * wallArea));
        } else if (inf.TypicalUnits() == InfiltrationSpec::AirChangesPerHour) {
            // Air changes per hour times the room volume is a flow per hour, and dividing by 60
            // makes it per minute. An area of 2000, a ceiling of 9 and 0.5 changes give 2000 * 0.5
            // * 9 / 60 = 150 CFM.
            x->SetCFM(static_cast<float>(static_cast<double>(area) * inf.TypicalValue() *
                                         objSpace.AvgCeilingHeight() / 60.0));
        }
        x->SetInfiltrationAtAllTimes(inf.AtAllTimes());
    }
}

// Lighting: overhead, then task.
void AddLighting(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace,
                 const items::ReturnPlenumData& plenum, SpaceItems& it, SchedulePtr& overhead,
                 SchedulePtr& task) {
    const float area = objSpace.FloorArea();
    const items::SpaceLighting& li = objSpace.Lighting();
    if (li.OverheadWattage() > 0.0f) {
        auto l = objSL.Light().Add();
        l->SetLightingType(1);
        l->SetFixtureType(li.FixtureType());
        // Overhead wattage includes the ballast multiplier in both units. At 1.5 W per area, 2000
        // of floor and a multiplier of 1.2, the maximum is 3600 W.
        if (li.OverheadUnits() == PowerSpec::Watts)
            l->SetMaxWattage(static_cast<float>(static_cast<double>(li.BallastMultiplier()) *
                                                li.OverheadWattage()));
        else if (li.OverheadUnits() == PowerSpec::WattsPerFloorArea)
            l->SetMaxWattage(static_cast<float>(static_cast<double>(area) * li.OverheadWattage() *
                                                li.BallastMultiplier()));
        l->SetPlenumUsed(plenum.ReturnVia());
        l->SetAmtToPlenum(plenum.ReturnVia() ? plenum.LightingHeatGainPercent() : 0);
        LookUp(overhead, it.run, &RunItems::Schedule, it.indexDb, it.c.ScheduleFileName(),
               li.OverheadSchedule(), "Unable to load overhead lighting schedule.");
    }
    if (li.TaskWattage() > 0.0f) {
        auto l = objSL.Light().Add();
        // Type 2 makes the hourly step use the task schedule. Task lighting has no ballast
        // multiplier.
        l->SetLightingType(2);
        l->SetFixtureType(3);
        if (li.TaskUnits() == PowerSpec::Watts)
            l->SetMaxWattage(li.TaskWattage());
        else if (li.TaskUnits() == PowerSpec::WattsPerFloorArea)
            l->SetMaxWattage(static_cast<float>(static_cast<double>(area) * li.TaskWattage()));
        l->SetPlenumUsed(plenum.ReturnVia());
        // Task lighting sends none of its heat to the plenum, even when the return air passes
        // through it.
        l->SetAmtToPlenum(0);
        LookUp(task, it.run, &RunItems::Schedule, it.indexDb, it.c.ScheduleFileName(),
               li.TaskSchedule(), "Unable to load task lighting schedule.");
    }
}

// Miscellaneous loads: a magnitude of 0.5 Btu/h or less is absent.
void AddMiscLoads(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace, SpaceItems& it,
                  SchedulePtr& miscSens, SchedulePtr& miscLat) {
    const items::SpaceEquipment& eq = objSpace.Equipment();
    // The magnitude decides whether a load is present, so negative loads count too. The signed
    // value is what goes to the engine.
    const float S = std::abs(eq.MiscSensible()), L = std::abs(eq.MiscLatent());
    // Both parts share one engine object. With a sensible load of 0.4 and a latent load of -300,
    // one object is added with the latent heat alone, and no sensible schedule is loaded.
    if (S > 0.5f || L > 0.5f) {
        auto m = objSL.Misc().Add();
        if (S > 0.5f) {
            m->SetMiscSensibleHeat(eq.MiscSensible());
            LookUp(miscSens, it.run, &RunItems::Schedule, it.indexDb, it.c.ScheduleFileName(),
                   eq.MiscSensibleSchedule(), "Unable to load miscellaneous sensible schedule.");
        }
        if (L > 0.5f) {
            m->SetMiscLatentHeat(eq.MiscLatent());
            LookUp(miscLat, it.run, &RunItems::Schedule, it.indexDb, it.c.ScheduleFileName(),
                   eq.MiscLatentSchedule(), "Unable to load miscellaneous latent schedule.");
        }
    }
}

// Partitions.
void AddPartitions(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace) {
    for (const auto& used : objSpace.UsedPartitions()) {
        const items::SpacePartition& pa = *used.row;
        // There is no area test here as there is for walls and roofs; each row that UsedPartitions
        // gives becomes a partition.
        auto p = objSL.Partition().Add();
        p->SetArea(pa.Area());
        p->SetUvalue(pa.UValue());
        p->SetMaxAmb(pa.AmbientAtMaxTemp());
        p->SetMaxTemp(pa.UnconditionedMaxTemp());
        p->SetMinAmb(pa.AmbientAtMinTemp());
        p->SetMinTemp(pa.UnconditionedMinTemp());
    }
}

// People.
void AddPeople(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace, SpaceItems& it,
               SchedulePtr& people) {
    const float area = objSpace.FloorArea();
    const items::SpacePeople& pe = objSpace.People();
    // The limit applies to the number as entered, whichever its unit. For floor area per person it
    // also keeps the divisor below away from zero.
    if (pe.Occupancy() >= 0.1f) {
        auto p = objSL.People().Add();
        // The engine takes a head count. A floor of 2000 at 100 per person gives 20 people.
        if (pe.OccupancyUnits() == OccupancySpec::People)
            p->SetMaxPeople(pe.Occupancy());
        else if (pe.OccupancyUnits() == OccupancySpec::FloorAreaPerPerson)
            p->SetMaxPeople(static_cast<float>(CheckedDiv(area, pe.Occupancy())));
        p->SetLatentHeat(pe.LatentPerPerson());
        p->SetSensibleHeat(pe.SensiblePerPerson());
        LookUp(people, it.run, &RunItems::Schedule, it.indexDb, it.c.ScheduleFileName(),
               pe.Schedule(), "Unable to load people schedule.");
    }
}

}  // namespace

// Fills a new engine with everything the space contains, one helper for each kind of load.
// Building items are held just for this call, while the schedules go into `s`, where the hourly
// steps need them later. An error is reported here and not thrown on, so the caller has to test
// m_bError before using the engine.
void CAirSysAnnual::InitializeSpaceObject(spaceload::CSpaceLds& objSL,
                                          const items::SpaceData& objSpace, SpaceSchedules& s) {
    std::shared_ptr<db::Database> db;
    // Opened only when an item is not held by the run.
    const std::function<std::shared_ptr<db::Database>()> indexDb = [&] {
        // Opened at most once per set-up as long as OpenIndexDb returns a database; later look-ups
        // share the same one.
        if (!db) db = OpenIndexDb();
        return db;
    };
    SpaceItems it{m_runItems.get(), *m_obCommon, indexDb, {}, {}, {}, {}, {}};
    try {
        const items::ReturnPlenumData& plenum = m_AirSystem->ReturnPlenum();
        // The building weight and the air factors are set on the engine before any surface or load
        // is added.
        objSL.SetBuildingWt(objSpace.BuildingWeight());
        objSL.SetRhoCp(m_sngRhoCp);
        objSL.SetRhoHfg(m_sngRhoHfg);
        AddWalls(objSL, objSpace, plenum, it);
        AddRoofs(objSL, objSpace, plenum, it);
        AddEquipment(objSL, objSpace, it, s.equip);
        AddFloor(objSL, objSpace, m_objWeather->SoilConductivity());
        AddInfiltration(objSL, objSpace);
        AddLighting(objSL, objSpace, plenum, it, s.overhead, s.task);
        AddMiscLoads(objSL, objSpace, it, s.miscSens, s.miscLat);
        AddPartitions(objSL, objSpace);
        AddPeople(objSL, objSpace, it, s.people);
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "InitializeSpaceObject()");
    }
    // Reached after success and after a caught error alike. The pointer is still null when the run
    // held all the items.
    if (db && db->IsOpen()) db->Close();
}

}  // namespace m44::annualsim
