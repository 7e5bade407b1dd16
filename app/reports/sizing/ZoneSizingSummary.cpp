// The zone sizing summary of one air system (see SizingSummaries.h).
#include "app/reports/sizing/SizingBody.h"
#include "app/reports/sizing/SizingSummaries.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::qzt {

namespace sizing {

namespace {

// ---- Zone sizing summary ----

// The heading rows of the zone summary's grids: shaded, bold, the first column left and
// boxed at its sides, the others right with a right edge; a top edge over the first row.
void StyleHeadingRows(ReportGrid& g, int headingRows) {
    for (int r = 1; r <= headingRows; ++r) {
        g.Rows().Item(r).SetIsHeader(true);
        for (auto* cell : g.Rows().Item(r).Cells()) cell->Borders().SetLineStyle(0);
    }
    g.Rows().SetHeight(kRowHeight);
    const int columns = g.Columns().Count();
    for (int r = 1; r <= headingRows; ++r) {
        auto& first = g.Cell(r, 1);
        first.SetAlignment(report::kAlignLeft);
        first.SetBold(true);
        first.SetVerticalAlignment(1);
        first.SetShadeColor(kHeadingShade);
        first.Borders().Item(1).SetLineStyle(-1);
        first.Borders().Item(3).SetLineStyle(-1);
        for (int c = 2; c <= columns; ++c) {
            auto& cell = g.Cell(r, c);
            cell.SetAlignment(report::kAlignRight);
            cell.SetVerticalAlignment(1);
            cell.SetBold(true);
            cell.SetShadeColor(kHeadingShade);
            cell.Borders().Item(3).SetLineStyle(-1);
        }
    }
    for (auto* cell : g.Rows().Item(1).Cells()) cell->Borders().Item(2).SetLineStyle(-1);
}

// The body rows: the first column left, the others right.
void AlignBodyRows(ReportGrid& g, int firstRow) {
    const int rows = g.Rows().Count();
    for (int r = firstRow; r <= rows; ++r) {
        g.Cell(r, 1).SetAlignment(report::kAlignLeft);
        g.Cell(r, 1).SetVerticalAlignment(1);
        const int cells = g.Rows().Item(r).Cells().Count();
        for (int c = 2; c <= cells; ++c) {
            g.Cell(r, c).SetAlignment(report::kAlignRight);
            g.Cell(r, c).SetVerticalAlignment(1);
        }
    }
}

void SetHeadings(ReportGrid& g, const std::vector<std::vector<std::string>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.Cell(static_cast<int>(r) + 1, static_cast<int>(c) + 1).SetText(rows[r][c]);
}

void SetWidths(ReportGrid& g, const std::vector<double>& widths) {
    for (std::size_t c = 0; c < widths.size(); ++c)
        g.Columns().Item(static_cast<int>(c) + 1).SetWidth(widths[c]);
}

void CommitGrid(ReportDocument& d, std::unique_ptr<ReportGrid>& g) {
    g->SetLeftIndent(0.12);
    g->Commit();
    g.reset();
    d.AddBlankLines(1);
}

// Airflow per floor area of stored values; a zone or space without floor area shows "-".
std::string PerArea(Body& b, float airflow, float area) {
    if (area == 0.0f) return std::string(kNoValue);
    return b.V(airflow / area, 15, "####0.00");
}

void ZoneSizingData(Body& b, Steps& step) {
    auto& d = b.d;
    const auto& g = b.sys.General();
    step([&] { d.SetTab(1, 180, true); });
    step([&] { d.AddBlankLines(1); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Zone Sizing Data"); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    std::unique_ptr<ReportGrid> grid;
    int zones = 0;
    step([&] {
        zones = g.NumberOfZones();
        grid = d.AddGrid(zones + 4, 8);
    });
    if (!grid) return;
    step([&] {
        SetWidths(*grid, {2.25, 0.7, 0.7, 0.7, 0.9, 0.7, 0.7, 0.7});
        StyleHeadingRows(*grid, 4);
    });
    step([&] {
        SetHeadings(*grid, {{" ", "Maximum", "Design", "Minimum", "Time", "Maximum", "Zone", " "},
                            {" ", "Cooling", "Air", "Air", "of", "Heating", "Floor", " "},
                            {" ", "Sensible", "Flow", "Flow", "Peak", "Load", "Area", "Zone"},
                            {"Zone Name", InParens(b.U(28)), InParens(b.U(13)), InParens(b.U(13)),
                             "Load", InParens(b.U(28)), InParens(b.U(1)), b.U(15)}});
    });
    step([&] { AlignBodyRows(*grid, 5); });
    for (int z = 1; z <= zones; ++z) {
        const int row = z + 4;
        auto cell = [&](int c, auto&& text) { step([&] { grid->Cell(row, c).SetText(text()); }); };
        cell(1, [&] { return b.sys.Zone(z).Name(); });
        cell(2, [&] { return b.V(b.sys.ZoneSizing(z).MaxCoolingLoad(), 28, "######0.0"); });
        cell(3, [&] { return b.V(b.sys.ZoneSizing(z).SupplyAirflow(), 13, "#######0"); });
        cell(4, [&] { return b.V(b.sys.ZoneSizing(z).MinimumAirflow(), 13, "#######0"); });
        cell(5, [&] {
            auto& t = b.Terminal(z);
            return DesignTimeText(static_cast<int>(t.CoolingMonth()), t.CoolingHour());
        });
        cell(6, [&] { return b.V(b.sys.ZoneSizing(z).MaxHeatingLoad(), 28, "######0.0"); });
        cell(7, [&] { return b.V(b.sys.ZoneSizing(z).FloorArea(), 1, "######0.0"); });
        cell(8, [&] {
            const auto& zs = b.sys.ZoneSizing(z);
            return PerArea(b, zs.SupplyAirflow(), zs.FloorArea());
        });
    }
    step([&] { CommitGrid(d, grid); });
}

void ZoneTerminalSizingData(Body& b, Steps& step) {
    auto& d = b.d;
    const int zones = b.sys.General().NumberOfZones();
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Zone Terminal Sizing Data"); });
    int sizes = 0;
    step([&] {
        for (int z = 1; z <= zones; ++z) {
            const auto& zs = b.sys.ZoneSizing(z);
            sizes += (zs.ReheatCoilCapacity() != 0.0f) + (zs.HeatingUnitCapacity() != 0.0f) +
                     (zs.TerminalFanAirflow() != 0.0f);
        }
    });
    if (sizes == 0) {
        step([&] {
            d.AddParagraph("No Zone Terminal Sizing Data required for this system.", Missing, 9.0,
                           kRed, 0, Missing, report::kAlignCentre, kDesignFlags, -1);
        });
        step([&] { d.AddBlankLines(1); });
        step([&] { d.SetBlockFlags(kBlockLast, true); });
        return;
    }
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    std::unique_ptr<ReportGrid> grid;
    step([&] { grid = d.AddGrid(zones + 5, 6); });
    if (!grid) return;
    step([&] {
        SetWidths(*grid, {2.25, 0.7, 0.7, 0.7, 0.9, 0.7});
        StyleHeadingRows(*grid, 5);
    });
    step([&] {
        const std::string dt =
            "@ " + b.V(b.sys.SizingData().HotWaterDeltaT(), 40, "#0.0") + " " + b.U(40);
        SetHeadings(*grid, {{" ", " ", "Reheat", "Zone", "Zone", " "},
                            {" ", "Reheat", "Coil", "Htg", "Htg", "Mixing"},
                            {" ", "Coil", "Water", "Coil", "Water", "Box Fan"},
                            {" ", "Load", b.U(14), "Load", b.U(14), "Airflow"},
                            {"Zone Name", InParens(b.U(28)), dt, InParens(b.U(28)), dt,
                             InParens(b.U(13))}});
    });
    step([&] { AlignBodyRows(*grid, 6); });
    for (int z = 1; z <= zones; ++z) {
        const int row = z + 5;
        auto cell = [&](int c, auto&& text) { step([&] { grid->Cell(row, c).SetText(text()); }); };
        cell(1, [&] { return b.sys.Zone(z).Name(); });
        cell(2, [&] { return b.V(b.sys.ZoneSizing(z).ReheatCoilCapacity(), 28, "#####0.0"); });
        cell(3, [&] {
            return DisplayOrMarker(b.in, b.Terminal(z).HeatingGPM(), 14, "###0.00", kNoValue);
        });
        cell(4, [&] { return b.V(b.sys.ZoneSizing(z).HeatingUnitCapacity(), 28, "######0.0"); });
        cell(5, [&] {
            return DisplayOrMarker(b.in, b.Terminal(z).SpaceHtgGPM(), 14, "###0.00", kNoValue);
        });
        cell(6, [&] { return b.V(b.sys.ZoneSizing(z).TerminalFanAirflow(), 13, "######0"); });
    }
    step([&] { CommitGrid(d, grid); });
}

// "DB / WB" or "Ent / Lvg" of a terminal coil; a coil the unit does not have (stored -1)
// shows "-".
std::string CoilPair(Body& b, float first, float second) {
    if (IsNotGiven(first) || IsNotGiven(second)) return std::string(kNoValue);
    return b.V(first, 38, "##0.0") + " / " + b.V(second, 38, "##0.0");
}

void TerminalUnitCooling(Body& b, Steps& step, bool noUnitData) {
    auto& d = b.d;
    const int zones = b.sys.General().NumberOfZones();
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Terminal Unit Sizing Data - Cooling"); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    std::unique_ptr<ReportGrid> grid;
    step([&] { grid = d.AddGrid(zones + 4, 7); });
    if (!grid) return;
    step([&] {
        SetWidths(*grid, {2.25, 0.7, 0.7, 0.7, 0.7, 0.7, 0.9});
        StyleHeadingRows(*grid, 4);
    });
    step([&] {
        const std::string dt =
            "@ " + b.V(b.sys.SizingData().ChilledWaterDeltaT(), 40, "#0.0") + " " + b.U(40);
        SetHeadings(*grid, {{" ", "Total", "Sens", "Coil", "Coil", "Water", "Time"},
                            {" ", "Coil", "Coil", "Entering", "Leaving", "Flow", "of"},
                            {" ", "Load", "Load", "DB / WB", "DB / WB", dt, "Peak"},
                            {"Zone Name", InParens(b.U(28)), InParens(b.U(28)), InParens(b.U(38)),
                             InParens(b.U(38)), InParens(b.U(14)), "Load"}});
    });
    step([&] { AlignBodyRows(*grid, 5); });
    for (int z = 1; z <= zones; ++z) {
        const int row = z + 4;
        auto cell = [&](int c, auto&& text) { step([&] { grid->Cell(row, c).SetText(text()); }); };
        cell(1, [&] { return b.sys.Zone(z).Name(); });
        cell(2, [&] { return b.V(b.Terminal(z).CoolingCoilTot(), 28, "#######0.0"); });
        cell(3, [&] { return b.V(b.Terminal(z).CoolingCoilSens(), 28, "#######0.0"); });
        cell(4, [&] {
            if (noUnitData) return std::string(kNoValue);
            auto& t = b.Terminal(z);
            return CoilPair(b, t.CoolingCoilEntDB(), t.CoolingCoilEntWB());
        });
        cell(5, [&] {
            if (noUnitData) return std::string(kNoValue);
            auto& t = b.Terminal(z);
            return CoilPair(b, t.CoolingCoilLvgDB(), t.CoolingCoilLvgWB());
        });
        cell(6, [&] {
            return DisplayOrMarker(b.in, b.Terminal(z).CoolingCoilGPM(), 14, "####0.00", kNoValue);
        });
        cell(7, [&] {
            auto& t = b.Terminal(z);
            return DesignTimeText(static_cast<int>(t.CoolingCoilMonth()), t.CoolingCoilHour());
        });
    }
    step([&] { CommitGrid(d, grid); });
}

void TerminalUnitHeating(Body& b, Steps& step, bool noUnitData) {
    auto& d = b.d;
    const int zones = b.sys.General().NumberOfZones();
    const bool ip = b.InchPound();
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Terminal Unit Sizing Data - Heating, Fan, Ventilation"); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    report::ReportTable t;
    t.SetDocument(d);
    step([&] {
        const char* groups[] = {" ", "HEATING COIL SIZING DATA", "FAN SIZING DATA", "VENT"};
        const double widths[] = {2.25, 2.1, 2.1, 0.7};
        for (int k = 0; k < 4; ++k) {
            auto& c = t.AddCell();
            c.SetAlignment(k == 0 ? report::kAlignLeft : report::kAlignCentre);
            c.SetBold(true);
            c.SetBoxed(1);
            c.SetShadeColor(kHeadingShade);
            c.SetHeight(0.125);
        }
        const int first = t.CellCount() - 3;
        for (int k = 0; k < 4; ++k) {
            auto& c = t.Cell(first + k);
            if (k == 0) c.SetIndent(0.12);
            c.SetWidth(widths[k]);
            c.SetText(groups[k]);
        }
        t.Cell(first).SetStartsRow(true);
        t.MarkCell(t.Cell(first));
    });
    // One row of eight cells; `heading` rows are shaded and bold with side edges.
    auto row = [&](const std::vector<std::string>& texts, bool heading, bool lastHeading) {
        for (int j = 1; j <= 8; ++j) {
            auto& c = t.AddCell();
            c.SetStartsRow(j == 1);
            c.SetIndent(j == 1 ? 0.12 : 0.0);
            c.SetWidth(j == 1 ? 2.25 : 0.7);
            c.SetHeight(heading ? 0.125 : kRowHeight);
            c.SetAlignment(j == 1 ? report::kAlignLeft : report::kAlignRight);
            c.SetBoxed(1);
            if (heading) {
                c.SetShadeColor(kHeadingShade);
                c.SetBold(true);
                c.Borders().SetLineStyle(0);
                c.Borders().Item(1).SetLineStyle(-1);
                c.Borders().Item(3).SetLineStyle(j == 8 ? -1 : 0);
                c.Borders().Item(4).SetLineStyle(lastHeading ? -1 : 0);
            }
        }
        const int n = t.CellCount();
        for (int j = 0; j < 8; ++j) t.Cell(n - 7 + j).SetText(texts[static_cast<std::size_t>(j)]);
        if (heading) t.MarkCell(t.Cell(n));
    };
    step([&] {
        const std::string dt =
            "@" + b.V(b.sys.SizingData().HotWaterDeltaT(), 40, "#0.0") + " " + b.U(40);
        row({" ", " ", "Coil", "Water", " ", " ", " ", " "}, true, false);
        row({" ", "Coil", "Ent/Lvg", "Flow", "Design", "Fan", "Fan", "Design"}, true, false);
        // Brake horsepower has no SI unit: SI shows the shaft power in kW beside the
        // motor's kW, each headed by what it is.
        row({" ", "Load", "DB", dt, "Airflow", ip ? "Motor" : "Shaft", "Motor", "Airflow"}, true,
            false);
        row({"Zone Name", InParens(b.U(28)), InParens(b.U(38)), InParens(b.U(14)),
             InParens(b.U(13)), InParens(ip ? b.U(54) : b.U(29)), InParens(b.U(29)),
             InParens(b.U(13))},
            true, true);
    });
    for (int z = 1; z <= zones; ++z) {
        // The row's cells stand even when a value cannot be read; that cell stays empty.
        std::vector<std::string> texts(8);
        auto cell = [&](int c, auto&& text) { step([&] { texts[c - 1] = text(); }); };
        cell(1, [&] { return b.sys.Zone(z).Name(); });
        cell(2, [&] { return b.V(b.Terminal(z).HeatingCoilTot(), 28, "#######0.0"); });
        cell(3, [&] {
            if (noUnitData) return std::string(kNoValue);
            auto& ts = b.Terminal(z);
            return CoilPair(b, ts.HeatingCoilEntDB(), ts.HeatingCoilLvgDB());
        });
        cell(4, [&] {
            return DisplayOrMarker(b.in, b.Terminal(z).HeatingGPM(), 14, "###0.00", kNoValue);
        });
        cell(5, [&] {
            if (noUnitData) return std::string(kNoValue);
            return b.V(b.sys.ZoneSizing(z).SupplyAirflow(), 13, "#######0");
        });
        cell(6, [&] {
            if (noUnitData) return std::string(kNoValue);
            const float bhp = b.Terminal(z).FanMotorBHP();
            if (ip) return b.V(bhp, 54, "###0.000");
            return Format(bhp * kKilowattsPerHorsepower, "###0.000");
        });
        cell(7, [&] {
            if (noUnitData) return std::string(kNoValue);
            return b.V(b.Terminal(z).FanMotorKW(), 29, "###0.000");
        });
        cell(8, [&] { return b.V(b.sys.ZoneSizing(z).TerminalFanAirflow(), 13, "#######0"); });
        step([&] { row(texts, false, false); });
    }
    step([&] { t.WriteTo(d); });
    step([&] { d.AddBlankLines(1); });
}

// The project's space names by item index: one read-only query for the whole report. A
// database that cannot be read leaves the map empty.
std::map<int, std::string> SpaceNames(Body& b, Steps& step) {
    std::map<int, std::string> names;
    step([&] {
        const auto& database = b.sys.Database();
        if (!database) Raise(errObjectVariableNotSet);
        auto rs = database->OpenRecordset("SELECT nIndex, szName FROM SpaceIndex",
                                          db::dbOpenSnapshot, db::dbReadOnly);
        for (; !rs->Eof(); rs->MoveNext())
            names[rs->Get("nIndex").AsLong()] = rs->Get("szName").AsText();
    });
    return names;
}

void SpaceLoadsAndAirflows(Body& b, Steps& step) {
    auto& d = b.d;
    const int zones = b.sys.General().NumberOfZones();
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Space Loads and Airflows"); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    // The results hold one entry per assigned space, slots 1..SpaceCount, as the calculator
    // made them; slots past the count belong to nobody.
    auto slots = [&](int z) {
        return std::clamp<int>(b.sys.Zone(z).SpaceCount(), 0, items::ZoneData::kMaxSpaces);
    };
    int listed = 0;
    step([&] {
        for (int z = 1; z <= zones; ++z)
            for (int k = 1; k <= slots(z); ++k)
                if (b.sys.Zone(z).SpaceIndex(k) > 0) ++listed;
    });
    // A system without spaces asks the project nothing.
    const std::map<int, std::string> names =
        listed > 0 ? SpaceNames(b, step) : std::map<int, std::string>();
    std::unique_ptr<ReportGrid> grid;
    step([&] { grid = d.AddGrid(zones + listed + 3, 8); });
    if (!grid) return;
    step([&] {
        SetWidths(*grid, {2.25, 0.4, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7});
        StyleHeadingRows(*grid, 3);
    });
    step([&] {
        SetHeadings(*grid, {{" ", " ", "Cooling", "Time", "Air", "Heating", "Floor", " "},
                            {"Zone Name /", "", "Sensible", "of", "Flow", "Load", "Area", "Space"},
                            {"     Space Name", "Mult.", InParens(b.U(28)), "Load",
                             InParens(b.U(13)), InParens(b.U(28)), InParens(b.U(1)), b.U(15)}});
    });
    int j = 1;
    for (int z = 1; z <= zones; ++z) {
        const int zoneRow = j + 3;
        step([&] {
            auto& c = grid->Cell(zoneRow, 1);
            c.SetBold(true);
            c.SetEmphasis(true);
            c.SetTextColor(kZoneNamePurple);
            c.SetText(b.sys.Zone(z).Name());
            c.SetAlignment(report::kAlignLeft);
            c.SetVerticalAlignment(1);
        });
        int count = 0;
        step([&] { count = slots(z); });
        for (int k = 1; k <= count; ++k) {
            bool listedSlot = false;
            step([&] { listedSlot = b.sys.Zone(z).SpaceIndex(k) > 0; });
            if (!listedSlot) continue;
            ++j;
            const int row = j + 3;
            if (row > grid->Rows().Count()) break;
            step([&] {
                grid->Cell(row, 1).SetAlignment(report::kAlignLeft);
                grid->Cell(row, 1).SetVerticalAlignment(1);
                for (int c = 2; c <= 8; ++c) {
                    grid->Cell(row, c).SetAlignment(report::kAlignRight);
                    grid->Cell(row, c).SetVerticalAlignment(1);
                }
            });
            auto cell = [&](int c, auto&& text) {
                step([&] { grid->Cell(row, c).SetText(text()); });
            };
            cell(1, [&] {
                // A space the index no longer lists keeps the name its results carry.
                const auto it = names.find(b.sys.Zone(z).SpaceIndex(k));
                return "     " + (it != names.end() ? it->second : Trim(b.Space(z, k).Name()));
            });
            cell(2, [&] { return std::to_string(b.sys.Zone(z).SpaceMultiplier(k)); });
            cell(3, [&] { return b.V(b.Space(z, k).ClgSensible(), 28, "#####0.0"); });
            cell(4, [&] {
                auto& sp = b.Space(z, k);
                if (sp.DesignMonth() == -1) return std::string(kNotApplicable);
                return DesignTimeText(static_cast<int>(sp.DesignMonth()), sp.DesignHour());
            });
            cell(5, [&] { return b.V(b.Space(z, k).AirFlow(), 13, "######0"); });
            cell(6, [&] { return b.V(b.Space(z, k).HeatingLoad(), 28, "######0.0"); });
            cell(7, [&] { return b.V(b.Space(z, k).FloorArea(), 1, "######0.0"); });
            cell(8, [&] {
                auto& sp = b.Space(z, k);
                return PerArea(b, sp.AirFlow(), sp.FloorArea());
            });
        }
        ++j;
    }
    step([&] { CommitGrid(d, grid); });
}

}  // namespace

}  // namespace sizing

using namespace sizing;

void MakeZoneSizingSummary(CSysReports& r) {
    Body b(r);
    StepTrap trap(r.State().host, vbOKOnly + vbMsgBoxHelpButton);
    Steps step{&trap};
    step([&] { b.d.SetFlowMode(1); });
    items::WeatherData w;
    if (!step.Test([&] { return LoadDesignWeather(b, w); })) {
        step([&] { WriteWeatherNotLoaded(b.d); });
        trap.Tell();
        return;
    }
    step([&] { b.d.SetFlowMode(1); });
    WriteSystemInformation(b, w, step, true);
    ZoneSizingData(b, step);
    const auto& g = b.sys.General();
    if (step.Test([&] { return IsMixedAirCentralSystem(g.SystemType()); }))
        ZoneTerminalSizingData(b, step);
    if (step.Test([&] {
            return g.EquipmentClass() == EquipmentClass::TerminalUnits ||
                   g.SystemType() == SystemType::FourPipeInduction;
        })) {
        // Four-pipe induction and convective units have no unit coil air states or fan.
        const bool noUnitData = g.SystemType() == SystemType::FourPipeInduction ||
                                g.SystemType() == SystemType::ConvectiveCoolingHeating;
        TerminalUnitCooling(b, step, noUnitData);
        TerminalUnitHeating(b, step, noUnitData);
    }
    SpaceLoadsAndAirflows(b, step);
    trap.Tell();
}

}  // namespace m44::qzt
