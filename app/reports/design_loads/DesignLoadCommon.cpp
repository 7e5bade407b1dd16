// The shared parts of the design load reports: step guard, display values, design time and
// the load table with its zone load rows.
#include "app/reports/design_loads/DesignLoadCommon.h"

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "app/reports/ReportOptions.h"
#include "engines/design_load/CDesignLoad.h"
#include "platform/forms/Bars.h"
#include "platform/forms/UiHost.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::designloads {

using designload::CCCoolingLoads;
using designload::CCHeatingLoads;
using designload::CCLoadDetails;

void ThrowMissing() { Raise(errObjectVariableNotSet); }

std::string CellText(StepTrap& trap, const std::function<std::string()>& form,
                     const std::string& failed) {
    std::string text = failed;
    trap.Step([&] { text = form(); });
    return text;
}

void Fail(StepTrap& trap, const std::string& description) {
    trap.Step([&] { Raise(errInvalidProcCall, description); });
}

StepTrap TableTrap(CSysReports& rep, std::string subject) {
    StepTrap trap(rep.State().host);
    trap.SetSubject(std::move(subject));
    return trap;
}

float Display(CSysReports& rep, float stored, int unitCode) {
    return app::ToDisplayUnits(rep.State().input, stored, unitCode);
}

void SetProgress(CSysReports& rep, long done, long total) {
    if (total <= 0) return;
    rep.State().input.Popup().pbBar().Value(static_cast<int>(100L * done / total));
}

void WriteTable(CSysReports& rep, report::ReportTable& t, StepTrap& guard) {
    guard.Step([&] {
        bool ok = false;
        t.WriteTo(*rep.DocumentObject(), ok);
        if (!ok) Fail(guard, "The table could not be written into the report.");
    });
}

DesignTime CheckedTime(long month, long hour, StepTrap& guard) {
    if (month < 1) return {0, hour};
    if (month > 12 || hour < 0 || hour > 23) {
        Fail(guard, "The design month " + std::to_string(month) + " and hour " +
                        std::to_string(hour) +
                        " name no design-day hour; no cooling data is shown.");
        return {0, 0};
    }
    return {month, hour};
}

namespace {

report::ReportTableCell& Styled(report::ReportTable& t, long index, bool startsRow, long align,
                                double width, bool heading) {
    auto& c = t.Cell(static_cast<int>(index));
    if (startsRow) {
        c.SetStartsRow(true);
        c.SetIndent(0.12);
    }
    c.SetAlignment(align);
    c.SetBoxed(1);
    c.SetHeight(kLoadRowHeight);
    c.SetWidth(width);
    if (heading) {
        c.SetShadeColor(kShade);
        c.SetBold(true);
    }
    return c;
}

double ValueWidth(int column) { return column == 4 || column == 7 ? 0.84 : 0.83; }

// A three-cell heading row at counter + 1..3: label cell, then the two group cells.
void GroupRow(report::ReportTable& t, StepTrap& g, long counter, long groupAlign,
              const std::string& label, const std::string& cooling, const std::string& heating,
              bool removeTop, bool removeBottom) {
    const std::string texts[3] = {label, cooling, heating};
    for (int k = 1; k <= 3; ++k)
        g.Step([&] {
            auto& c = Styled(t, counter + k, k == 1, k == 1 ? report::kAlignLeft : groupAlign,
                             k == 1 ? 2.0 : 2.5, true);
            if (removeTop) c.Borders().Item(2).SetLineStyle(0);
            if (removeBottom) c.Borders().Item(4).SetLineStyle(0);
            c.SetText(texts[k - 1]);
        });
}

void HeadRow(report::ReportTable& t, StepTrap& g, long counter, const std::string (&texts)[7],
             bool removeTop, bool removeBottom) {
    for (int k = 1; k <= 7; ++k)
        g.Step([&] {
            auto& c =
                Styled(t, counter + k, k == 1, k == 1 ? report::kAlignLeft : report::kAlignRight,
                       k == 1 ? 2.0 : ValueWidth(k), true);
            if (removeTop) c.Borders().Item(2).SetLineStyle(0);
            if (removeBottom) c.Borders().Item(4).SetLineStyle(0);
            c.SetText(texts[k - 1]);
        });
}

std::string Temp(CSysReports& rep, float stored) {
    return DisplayValue(rep, stored, 38, "##0.0") + " " + UnitText(rep, 38);
}

}  // namespace

void AddLoadTableFrame(CSysReports& rep, report::ReportTable& t, StepTrap& g, LoadTableKind kind,
                       int zone, const DesignTime& time) {
    // Title row.
    long counter = t.CellCount();
    g.Step([&] { t.AddCells(3); });
    const std::string title =
        kind == LoadTableKind::Zone
            ? CellText(
                  g, [&] { return Trim(rep.AirSystem().Zone(zone).Name()); }, " ")
            : std::string(" ");
    GroupRow(t, g, counter, report::kAlignCentre, title, "DESIGN COOLING", "DESIGN HEATING", false,
             false);
    g.Step([&] { t.Cell(static_cast<int>(counter + 2)).SetTextColor(kBlue); });
    g.Step([&] { t.Cell(static_cast<int>(counter + 3)).SetTextColor(kRed); });

    // Design condition, outdoor air and (zone, space) thermostat rows.
    counter = t.CellCount();
    const bool thermostat = kind != LoadTableKind::System;
    g.Step([&] { t.AddCells(thermostat ? 9 : 6); });
    const std::string condition =
        time.Cooling()
            ? CellText(g,
                       [&] {
                           return "COOLING DATA AT " + DesignTimeText(static_cast<int>(time.month),
                                                                      static_cast<int>(time.hour));
                       })
            : std::string("NO COOLING DATA");
    GroupRow(t, g, counter, report::kAlignLeft, " ", condition, "HEATING DATA AT DES HTG", false,
             true);
    counter += 3;
    auto& weather = *rep.DesignLoad();
    const std::string coolingOa =
        time.Cooling()
            ? CellText(g,
                       [&] {
                           auto& w = Need(weather.Weather());
                           return "COOLING OA DB / WB   " +
                                  Temp(rep,
                                       w.DB(time.month, static_cast<std::int16_t>(time.hour))) +
                                  " / " +
                                  Temp(rep, w.WB(time.month, static_cast<std::int16_t>(time.hour)));
                       })
            : std::string("NO COOLING OA DB / WB");
    const std::string heatingOa = CellText(g, [&] {
        auto& w = Need(weather.Weather());
        return "HEATING OA DB / WB   " + Temp(rep, w.WinterDB()) + " / " + Temp(rep, w.WinterWB());
    });
    GroupRow(t, g, counter, report::kAlignLeft, " ", coolingOa, heatingOa, true,
             kind == LoadTableKind::Space);
    if (thermostat) {
        counter += 3;
        GroupRow(
            t, g, counter, report::kAlignLeft, " ",
            CellText(g,
                     [&] {
                         return "OCCUPIED T-STAT " +
                                Temp(rep, static_cast<float>(
                                              rep.AirSystem().Zone(zone).OccCoolingSetpoint()));
                     }),
            CellText(g,
                     [&] {
                         return "OCCUPIED T-STAT " +
                                Temp(rep, static_cast<float>(
                                              rep.AirSystem().Zone(zone).OccHeatingSetpoint()));
                     }),
            true, false);
    }

    // Column heads.
    counter = t.CellCount();
    g.Step([&] { t.AddCells(14); });
    const std::string load = "(" +
                             CellText(
                                 g, [&] { return UnitText(rep, 27); }, "") +
                             ")";
    const bool edges = kind != LoadTableKind::Space;
    const std::string upper[7] = {" ", " ", "Sensible", "Latent", " ", "Sensible", "Latent"};
    HeadRow(t, g, counter, upper, false, edges);
    counter += 7;
    const std::string lower[7] = {kind == LoadTableKind::Space ? "SPACE LOADS" : "ZONE LOADS",
                                  "Details",
                                  load,
                                  load,
                                  "Details",
                                  load,
                                  load};
    HeadRow(t, g, counter, lower, edges, false);
}

void AddLoadRow(long& counter, report::ReportTable& t) {
    counter = t.CellCount();
    t.AddCells(7);
    for (int k = 1; k <= 7; ++k)
        Styled(t, counter + k, k == 1, k == 1 ? report::kAlignLeft : report::kAlignRight,
               k == 1 ? 2.0 : ValueWidth(k), false);
}

void EmphasiseRow(report::ReportTable& t, long counter) {
    for (int k = 1; k <= 7; ++k) {
        auto& c = t.Cell(static_cast<int>(counter + k));
        c.SetBold(true);
        c.SetTextColor(kBlue);
        c.SetShadeColor(kShade);
    }
}

namespace {

using CellForm = std::function<std::string()>;

struct ZoneRowForms {
    const char* label;
    CellForm cells[6];
};

}  // namespace

void AddZoneLoadRows(CSysReports& rep, report::ReportTable& t, StepTrap& g, const LoadSource& src) {
    const bool cooling = static_cast<bool>(src.cooling);
    auto load = [&rep](float v) { return DisplayValue(rep, v, 27, "#######0"); };
    auto areaText = [&rep](float converted) {
        return Format(converted, "######0") + " " + UnitText(rep, 1);
    };
    // Cell forms by kind; a cooling form without cooling data is the dash.
    auto area = [&](float (CCLoadDetails::*m)() const) -> CellForm {
        return [&, m] { return areaText(Display(rep, (src.details().*m)(), 1)); };
    };
    auto clg = [&](float (CCCoolingLoads::*m)() const) -> CellForm {
        if (!cooling) return [] { return std::string("-"); };
        return [&, m] { return load((src.cooling().*m)()); };
    };
    auto htg = [&](float (CCHeatingLoads::*m)() const) -> CellForm {
        return [&, m] { return load((src.heating().*m)()); };
    };
    auto power = [&](float (CCCoolingLoads::*m)() const) -> CellForm {
        if (!cooling) return [] { return std::string("-"); };
        return [&, m] { return Format((src.cooling().*m)(), "#######0") + " W"; };
    };
    const CellForm dash = [] { return std::string("-"); };
    const CellForm zero = [] { return Format(0.0, "#######0"); };
    const CellForm solarArea = [&] {
        const float sum = Display(rep, src.details().GlassArea(), 1) +
                          Display(rep, src.details().SkylightArea(), 1);
        return areaText(sum);
    };
    const CellForm people =
        cooling ? CellForm([&] { return Format(src.cooling().TotPeople(), "#######0"); }) : dash;
    const CellForm coolPercent = [&] {
        const auto& f = rep.AirSystem().SafetyFactors();
        return Format(static_cast<float>(f.CoolingSensiblePercent()) * 100.0f, "###0") + "% / " +
               Format(static_cast<float>(f.CoolingLatentPercent()) * 100.0f, "###0") + "%";
    };
    const CellForm heatPercent = [&] {
        return Format(static_cast<float>(rep.AirSystem().SafetyFactors().HeatingPercent()) * 100.0f,
                      "###0") +
               "%";
    };

    using C = CCCoolingLoads;
    using H = CCHeatingLoads;
    using D = CCLoadDetails;
    const ZoneRowForms rows[] = {
        {"Window & Skylight Solar Loads",
         {solarArea, clg(&C::SolarClgSens), dash, solarArea, dash, dash}},
        {"Wall Transmission",
         {area(&D::WallArea), clg(&C::WallClgSens), dash, area(&D::WallArea), htg(&H::WallHtgSens),
          dash}},
        {"Roof Transmission",
         {area(&D::RoofArea), clg(&C::RoofClgSens), dash, area(&D::RoofArea), htg(&H::RoofHtgSens),
          dash}},
        {"Window Transmission",
         {area(&D::GlassArea), clg(&C::GlassClgSens), dash, area(&D::GlassArea),
          htg(&H::GlassHtgSens), dash}},
        {"Skylight Transmission",
         {area(&D::SkylightArea), clg(&C::SkyClgSens), dash, area(&D::SkylightArea),
          htg(&H::SkyHtgSens), dash}},
        {"Door Loads",
         {area(&D::DoorArea), clg(&C::DoorClgSens), dash, area(&D::DoorArea), htg(&H::DoorHtgSens),
          dash}},
        {"Floor Transmission",
         {area(&D::SlabArea), clg(&C::FloorClgSens), dash, area(&D::SlabArea),
          htg(&H::FloorHtgSens), dash}},
        {"Partitions",
         {area(&D::PartitionArea), clg(&C::PartClgSens), dash, area(&D::PartitionArea),
          htg(&H::PartHtgSens), dash}},
        {"Ceiling",
         {area(&D::CeilingArea), clg(&C::CeilClgSens), dash, area(&D::CeilingArea),
          htg(&H::CeilHtgSens), dash}},
        {"Overhead Lighting",
         {power(&C::OverLiteWatts), clg(&C::OverLiteClgSens), dash, zero, zero, dash}},
        {"Task Lighting",
         {power(&C::TaskLiteWatts), clg(&C::TaskLiteClgSens), dash, zero, zero, dash}},
        {"Electric Equipment",
         {power(&C::ElecWatts), clg(&C::ElecClgSens), dash, zero, zero, dash}},
        {"People", {people, clg(&C::PeopleClgSens), clg(&C::PeopleClgLat), zero, zero, zero}},
        {"Infiltration",
         {dash, clg(&C::InfilClgSens), clg(&C::InfilClgLat), dash, htg(&H::InfilHtgSens),
          htg(&H::InfilHtgLat)}},
        {"Miscellaneous", {dash, clg(&C::MiscClgSens), clg(&C::MiscClgLat), dash, zero, zero}},
        {"Safety Factor",
         {coolPercent, clg(&C::SafeClgSens), clg(&C::SafeClgLat), heatPercent, htg(&H::SafeHtgSens),
          htg(&H::SafeHtgLat)}},
        {">> Total Zone Loads",
         {dash, clg(&C::TotClgSens), clg(&C::TotClgLat), dash, htg(&H::TotHtgSens),
          htg(&H::TotHtgLat)}},
    };
    for (const auto& row : rows) {
        long counter = 0;
        if (!g.Step([&] { AddLoadRow(counter, t); })) continue;
        const bool total = row.label[0] == '>';
        if (total) g.Step([&] { EmphasiseRow(t, counter); });
        g.Step([&] { t.Cell(static_cast<int>(counter + 1)).SetText(row.label); });
        for (int k = 0; k < 6; ++k) {
            const std::string text = CellText(g, row.cells[k]);
            g.Step([&] { t.Cell(static_cast<int>(counter + 2 + k)).SetText(text); });
        }
    }
}

}  // namespace m44::qzt::designloads
