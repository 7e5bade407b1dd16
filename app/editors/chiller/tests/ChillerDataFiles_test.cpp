// The installed chiller type defaults and templates: values against the published ratings
// and curves worked by hand, and every type and template taken through the editor and saved.
#include "app/editors/chiller/ChillerDataFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/editors/chiller/frmChillerTemplate.h"
#include "app/editors/chiller/tests/ChillerEditorFixture.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/forms/Containers.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/testing/TempDir.h"

#ifndef M44_ITEMS_DATA_DIR
#error "the tests need the items' source tables"
#endif

namespace m44::editors::testing {
namespace {

const std::string kTable = M44_ITEMS_DATA_DIR "/chiller_types.csv";

// 1 ton = 12 000 Btu/h; 1 kW = 3600 / 1.05505585262 Btu(IT)/h (NIST SP 811).
constexpr double kBtuhPerKw = 3600.0 / 1.05505585262;

double Quad(double a, double b, double c, double x) { return a + b * x + c * x * x; }
double Biquad(const double k[6], double x, double y) {
    return k[0] + k[1] * x + k[2] * x * x + k[3] * y + k[4] * y * y + k[5] * x * y;
}
double Celsius(double f) { return (f - 32) / 1.8; }

std::vector<ChillerRecord> ReadAllDefaults(const std::string& path) {
    std::vector<ChillerRecord> out;
    for (std::int16_t t = 1; t <= 12; ++t) out.push_back(ReadChillerDefaults(path, t));
    return out;
}

TEST(ChillerDataFiles, InstalledValuesAreThePublishedRatings) {
    m44::testing::TempDir dir;
    WriteChillerDataFiles(kTable, dir.Str(), "QZT42");
    EXPECT_EQ(std::filesystem::file_size(dir.File("QZT42CHD.RO")), 12u * 1604u);
    EXPECT_EQ(std::filesystem::file_size(dir.File("QZT42CT.RO")), 4u * 150u);
    const auto d = ReadAllDefaults(dir.File("QZT42CHD.RO"));
    for (std::int16_t t = 1; t <= 12; ++t) {
        const ChillerRecord& r = d[static_cast<std::size_t>(t - 1)];
        EXPECT_EQ(r.ChillerType, t);
        // AHRI 550/590 and 560 rating: 44 °F leaving chilled water, 85 °F entering condenser
        // water, 95 °F outdoor air; 2.4 gpm/ton chilled water.
        EXPECT_FLOAT_EQ(r.FullLoadLchwt, 44);
        EXPECT_FLOAT_EQ(r.FullLoadCondenserTemp, t >= 10 ? 95 : 85) << t;
        EXPECT_FLOAT_EQ(r.CoolerFlowRate, 2.4f * r.FullLoadCapacity) << t;
        EXPECT_EQ(r.DataSource, 0) << "user data the editor lets the user change";
        EXPECT_EQ(r.InputUnits, 0);
        EXPECT_EQ(r.MapRows, 6);
        EXPECT_EQ(r.MapColumns, 5);
        EXPECT_EQ(r.MapLoadPoint[1], 100);
        EXPECT_EQ(r.MapLoadPoint[4], 25);
        // Every map passes through the rating: 85 °F (95 °F) row, 100 % column.
        EXPECT_NEAR(r.PerformanceMap[1][1], r.FullLoadInput, 1e-5 * r.FullLoadInput) << t;
        EXPECT_NEAR(r.CapacityMap[1][1], r.FullLoadCapacity, 1e-4) << t;
    }
    // ASHRAE 90.1 (Appendix J set names, Path A): centrifugal 150-300 tons 0.61 kW/ton,
    // positive displacement 150-300 tons 0.66, 75-150 tons 0.72, below 75 tons 0.75.
    EXPECT_FLOAT_EQ(d[0].FullLoadInput, 0.61f);
    EXPECT_FLOAT_EQ(d[1].FullLoadInput, 0.66f);
    EXPECT_FLOAT_EQ(d[2].FullLoadInput, 0.72f);
    EXPECT_FLOAT_EQ(d[3].FullLoadInput, 0.75f);
    EXPECT_FLOAT_EQ(d[3].CondenserFlowRate, 3.0f * 60);  // AHRI 3.0 gpm/ton, 60 tons
    // Air-cooled below 150 tons: 10.1 EER = 12 000 Btu/h / 10.1 Btu/W·h per ton.
    EXPECT_NEAR(d[9].FullLoadInput, 12000.0 / 10.1 / 1000.0, 1e-6);
    EXPECT_NEAR(d[9].FullLoadInput, 1.188119, 1e-6);
    EXPECT_FLOAT_EQ(d[9].CondenserFlowRate, 0);
    // Absorption (90.1 Table 6.8.1C): single effect COP 0.70 in lb/h of steam per ton at the
    // steam's 946.2 Btu/lb, double effect 1.00 at 869.2 Btu/lb, direct-fired 1.00 in MBH/ton.
    EXPECT_NEAR(d[5].FullLoadInput, 12000.0 / 0.70 / 946.2, 1e-4);
    EXPECT_NEAR(d[5].FullLoadInput, 18.1176, 1e-4);
    EXPECT_NEAR(d[6].FullLoadInput, 12000.0 / 869.2, 1e-4);
    EXPECT_NEAR(d[7].FullLoadInput, 12.0, 1e-6);
    EXPECT_EQ(d[7].FuelType, 4);
    // The engine chiller: a 0.61 kW/ton compressor driven at 30 %.
    EXPECT_NEAR(d[8].FullLoadInput, 0.61 * kBtuhPerKw / 1000 / 0.30, 1e-4);
    EXPECT_FLOAT_EQ(d[8].EngineEfficiency, 30);

    // Type 1's 75 % column at 85 °F: the DOE-2.1E centrifugal part-load curve over 0.75.
    EXPECT_NEAR(d[0].PerformanceMap[1][2], 0.61 * Quad(0.222903, 0.313387, 0.463710, 0.75) / 0.75,
                1e-5);
    EXPECT_FLOAT_EQ(d[0].CapacityMap[1][2], 187.5f);  // 75 % of 250 tons
    // Type 1's 90 °F row by its correction model: 1 + 0.0115254 x 5 over the 85 °F value.
    EXPECT_NEAR(d[0].PerformanceMap[0][1], 0.61 * (1 + 0.0115254 * 5), 1e-5);

    // Type 5 (no correction model): the 90.1 Appendix J set C curves, typed again here.
    const double capC[6] = {0.838336827661414,    0.0570243306500352,    -0.00211723969941489,
                            0.000793071320484025, -0.000175208253309579, 2.04308942679377e-05};
    const double eirC[6] = {0.836879864734167,    -0.032382666476482,   0.00156845331314318,
                            -0.00280632916310911, 0.000544330227337539, -0.000406520528637203};
    const double x = Celsius(44);
    const ChillerRecord& scroll = d[4];
    EXPECT_FLOAT_EQ(scroll.MapCondenserTemp[0], 90);
    EXPECT_FLOAT_EQ(scroll.MapCondenserTemp[5], 65);
    EXPECT_NEAR(scroll.CapacityMap[0][0],
                40 * Biquad(capC, x, Celsius(90)) / Biquad(capC, x, Celsius(85)), 1e-4);
    const double plr = Quad(0.243730007489302, 0.165971741402115, 0.586099219608582, 0.25) /
                       Quad(0.243730007489302, 0.165971741402115, 0.586099219608582, 1.0);
    EXPECT_NEAR(scroll.PerformanceMap[5][4],
                0.75 * Biquad(eirC, x, Celsius(65)) / Biquad(eirC, x, Celsius(85)) * plr / 0.25,
                1e-5);

    // The templates: type 2's 50 % point from the Appendix J set E part-load curve.
    const ChillerTemplateRecord t2 = ReadChillerTemplate(dir.File("QZT42CT.RO"), 2);
    EXPECT_EQ(t2.ChillerType, 2);
    EXPECT_EQ(t2.NumPoints, 4);
    EXPECT_FLOAT_EQ(t2.FLKWperTon, 0.66f);
    EXPECT_FLOAT_EQ(t2.ECWT[2], 85);
    EXPECT_NEAR(t2.PLPower[2],
                0.66 * Quad(0.246643709273782, 0.184575915610184, 0.566463161216033, 0.5) /
                    Quad(0.246643709273782, 0.184575915610184, 0.566463161216033, 1.0) / 0.5,
                1e-6);
}

TEST(ChillerDataFiles, DamagedTableIsRefusedAndWritesNothing) {
    m44::testing::TempDir dir;
    const std::string bad = dir.File("chiller_types.csv");
    {
        std::ifstream in(kTable);
        std::ofstream out(bad);
        std::string line;
        for (int n = 0; std::getline(in, line); ++n) {
            if (n == 2) line.replace(line.find("0.66"), 4, "zero");
            out << line << "\n";
        }
    }
    try {
        WriteChillerDataFiles(bad, dir.Str(), "QZT42");
        FAIL() << "a damaged table was read";
    } catch (const RuntimeError& e) {
        EXPECT_NE(std::string(e.what()).find("Efficiency"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("QZT42CHD.RO")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("QZT42CT.RO")));
}

class InstalledChillerData : public ChillerEditorTest {
  protected:
    void Install() {
        WriteChillerDataFiles(
            kTable,
            std::filesystem::path(state->paths.g_szChillerDefaultsLib).parent_path().string(),
            "QZT42");
    }
    static void ExpectSameChiller(const items::ChillerData& c, const ChillerRecord& r,
                                  const std::string& what) {
        EXPECT_EQ(ToStored(c.ChillerType()), r.ChillerType) << what;
        EXPECT_EQ(ToStored(c.DataSource()), r.DataSource) << what;
        EXPECT_FLOAT_EQ(c.FullLoadLchwt(), r.FullLoadLchwt) << what;
        EXPECT_FLOAT_EQ(c.FullLoadCondenserTemp(), r.FullLoadCondenserTemp) << what;
        EXPECT_FLOAT_EQ(c.FullLoadCapacity(), r.FullLoadCapacity) << what;
        EXPECT_FLOAT_EQ(c.FullLoadInput(), r.FullLoadInput) << what;
        EXPECT_EQ(ToStored(c.InputUnits()), r.InputUnits) << what;
        EXPECT_EQ(ToStored(c.FuelType()), r.FuelType) << what;
        EXPECT_FLOAT_EQ(c.EngineEfficiency(), r.EngineEfficiency) << what;
        EXPECT_FLOAT_EQ(c.ElectricInput(), r.ElectricInput) << what;
        EXPECT_FLOAT_EQ(c.SteamHeatContent(), r.SteamHeatContent) << what;
        EXPECT_FLOAT_EQ(c.MinimumCondenserSetpoint(), r.MinimumCondenserSetpoint) << what;
        EXPECT_FLOAT_EQ(c.MinimumLoad(), r.MinimumLoad) << what;
        EXPECT_FLOAT_EQ(c.CoolerFlowRate(), r.CoolerFlowRate) << what;
        EXPECT_FLOAT_EQ(c.CondenserFlowRate(), r.CondenserFlowRate) << what;
        EXPECT_EQ(c.MapRows(), r.MapRows) << what;
        EXPECT_EQ(c.MapColumns(), r.MapColumns) << what;
        for (int col = 1; col <= r.MapColumns; ++col)
            EXPECT_EQ(c.MapLoadPoint(col), r.MapLoadPoint[col - 1]) << what;
        for (int row = 1; row <= r.MapRows; ++row) {
            EXPECT_FLOAT_EQ(c.MapCondenserTemp(row), r.MapCondenserTemp[row - 1]) << what;
            for (int col = 1; col <= r.MapColumns; ++col) {
                EXPECT_FLOAT_EQ(c.CapacityMap(row, col), r.CapacityMap[row - 1][col - 1])
                    << what << " capacity " << row << "," << col;
                EXPECT_FLOAT_EQ(c.PerformanceMap(row, col), r.PerformanceMap[row - 1][col - 1])
                    << what << " input " << row << "," << col;
            }
        }
    }
};

TEST_F(InstalledChillerData, NewChillerOpensOnTypeOneAndEachTypeIsSavedByOk) {
    Start();
    Install();
    const auto defaults = ReadAllDefaults(state->paths.g_szChillerDefaultsLib);
    const std::vector<std::string> names = {"Water-Cooled Centrifugal",
                                            "Water-Cooled Rotary Screw",
                                            "Water-Cooled Packaged Screw",
                                            "Water-Cooled Packaged Reciprocating",
                                            "Water-Cooled Packaged Scroll",
                                            "Water-Cooled Single-Effect Steam Absorption",
                                            "Water-Cooled Double-Effect Steam Absorption",
                                            "Water-Cooled Direct-Fired Absorption",
                                            "Water-Cooled Engine Chiller",
                                            "Air-Cooled Packaged Screw",
                                            "Air-Cooled Packaged Reciprocating",
                                            "Air-Cooled Packaged Scroll"};
    for (std::int16_t t = 1; t <= 12; ++t) {
        const std::string what = "type " + std::to_string(t);
        Open("ChillerNew");
        frmChiller& ed = Editor();
        ASSERT_TRUE(ed.IsLoaded()) << what;
        FormDriver e = Ed();
        EXPECT_EQ(e.Text("cboChillerTypes"), names[0]) << "a new chiller is type 1";
        e.EnterText("txtChillerName", "Default " + std::to_string(t));
        // Type 1 is saved as it opens; the others are chosen and their tabs looked at.
        if (t != 1) {
            e.Select("cboChillerTypes", names[static_cast<std::size_t>(t - 1)]);
            e.SelectTab("SSTab1", 1);
            e.SelectTab("SSTab1", 2);
        }
        e.Click("cmdOk");
        ASSERT_FALSE(ed.IsLoaded()) << what << " was refused by OK";
        const auto c = Stored(ed.DataObject()->Index());
        // The run takes what OK took: no value of the chiller, its map's cells among them,
        // lies outside its row of the editors' table.
        for (const items::PlantLimitBreach& b :
             items::PlantLimitBreaches({.chiller = c.get()}, items::PlantLimitPart::Chiller))
            ADD_FAILURE() << what << ": " << b.limit->label << " " << b.value;
        EXPECT_EQ(c->Name(), "Default " + std::to_string(t));
        ExpectSameChiller(*c, defaults[static_cast<std::size_t>(t - 1)], what);
    }
}

TEST_F(InstalledChillerData, EachTemplateGivesAChillerSavedByOk) {
    Start();
    Install();
    const std::vector<std::string> names = {"Water-Cooled Centrifugal", "Water-Cooled Rotary Screw",
                                            "Water-Cooled Packaged Screw",
                                            "Water-Cooled Packaged Reciprocating"};
    const float published[4] = {0.61f, 0.66f, 0.72f, 0.75f};
    // Stored before the list is first shown, so that it lists them all.
    std::int16_t indexes[4];
    for (int n = 0; n < 4; ++n) indexes[n] = Store("Tmpl" + std::to_string(n + 1), Centrifugal());
    for (std::int16_t n = 1; n <= 4; ++n) {
        const std::string what = "template " + std::to_string(n);
        const std::int16_t index = indexes[n - 1];
        Open("Chil" + std::to_string(index));
        frmChiller& ed = Editor();
        FormDriver e = Ed();
        int shown = 0;
        ui->OnModal("frmChillerTemplate", [&](FormDriver& d) {
            ++shown;
            d.Select("cboChillerTemplate", names[static_cast<std::size_t>(n - 1)]);
            d.Click("cmdOK");
            EXPECT_TRUE(dynamic_cast<frmChillerTemplate&>(d.form()).Ok()) << what;
        });
        e.Click("cmdChillerTemplate");
        EXPECT_EQ(shown, 1) << what;
        EXPECT_EQ(e.Caption("lblDataSource"), "Template Data") << what;
        e.Click("cmdOk");
        ASSERT_FALSE(ed.IsLoaded()) << what << " was refused by OK";
        // The saved chiller is the template generated from the installed record.
        ChillerRecord expected;
        std::int16_t status = 0;
        ASSERT_TRUE(MakeChillerTemplate(ui->Host(), expected,
                                        ReadChillerTemplate(state->paths.g_szChillerTemplateLib, n),
                                        status));
        const auto c = Stored(index);
        ExpectSameChiller(*c, expected, what);
        EXPECT_NEAR(c->PerformanceMap(2, 2), published[n - 1], 1e-5) << what << " at its rating";
    }
}

// The full-load input as the user sees it offered: the box of the chiller's energy source, the
// limits its status bar shows on focus (the number after "Min: " and "Max: ") and one step of
// the box's format (0.001 per ton, 0.1 in total).
struct OfferedInput {
    int row = -1;
    double min = 0, max = 0, step = 0;
};
OfferedInput FocusFullLoadInput(frmChiller& ed, FormDriver& e) {
    OfferedInput o;
    e.SelectTab("SSTab1", 1);
    for (int row = 5; row <= 8 && o.row < 0; ++row)
        if (e.Visible("uncInputControl", row)) o.row = row;
    if (o.row < 0) return o;
    e.Focus("uncInputControl", o.row);
    const auto number = [&](int panel, const std::string& head) {
        const std::string t = ed.StatusBar1->PanelDisplayText(panel);
        EXPECT_EQ(t.rfind(head, 0), 0u) << t;
        return std::stod(t.substr(head.size()));
    };
    o.min = number(2, "Min: ");
    o.max = number(3, "Max: ");
    o.step = (*ed.cboPowerUnits)[o.row].ListIndex() == 0 ? 0.001 : 0.1;
    return o;
}

// A full-load input typed at either limit its box offers, or a step inside it, leaves a
// chiller OK saves and the run takes (no value of it, the map's cells among them, outside
// its row of the table); a step outside either is refused and nothing is saved. Every type's
// installed defaults, per ton and in total, and every template, in inch-pound and SI units.
// (Typed at the offered 5 kW/ton, a map whose part loads need more per ton than the full load
// was scaled past the map's own 5 kW/ton and refused by OK.)
TEST_F(InstalledChillerData, AFullLoadInputTypedAtItsOfferedLimitsLeavesAChillerOkSaves) {
    Start();
    Install();
    const std::vector<std::string> templates = {
        "Water-Cooled Centrifugal", "Water-Cooled Rotary Screw", "Water-Cooled Packaged Screw",
        "Water-Cooled Packaged Reciprocating"};
    int saved = 0, refused = 0, named = 0, switched = 0;
    for (int si = 0; si <= 1; ++si) {
        state->input.UnitCaption().UnitType(si);
        // type t (1..12) with its power-units entry u, or template n (13..16) as it comes.
        for (int t = 1; t <= 16; ++t)
            for (int u = 0; u <= (t <= 12 ? 1 : 0); ++u) {
                // Inside: both limits and a step within each; outside: a step past each.
                for (int c = 0; c < 6; ++c) {
                    const std::string what = std::string(si ? "SI" : "IP") +
                                             (t <= 12 ? " type " : " template ") +
                                             std::to_string(t <= 12 ? t : t - 12) + " units " +
                                             std::to_string(u) + " case " + std::to_string(c);
                    Open("ChillerNew");
                    frmChiller& ed = Editor();
                    FormDriver e = Ed();
                    e.EnterText("txtChillerName", "Limit " + std::to_string(++named));
                    if (t <= 12) {
                        e.SelectIndex("cboChillerTypes", t - 1);
                    } else {
                        ui->OnModal("frmChillerTemplate", [&](FormDriver& d) {
                            d.Select("cboChillerTemplate",
                                     templates[static_cast<std::size_t>(t - 13)]);
                            d.Click("cmdOK");
                        });
                        e.Click("cmdChillerTemplate");
                        ASSERT_EQ(e.Caption("lblDataSource"), "Template Data") << what;
                    }
                    e.SelectTab("SSTab1", 1);
                    OfferedInput o = FocusFullLoadInput(ed, e);
                    ASSERT_GE(o.row, 5) << what;
                    if (u == 1) {
                        e.SelectIndex("cboPowerUnits", 1, o.row);
                        o = FocusFullLoadInput(ed, e);
                    }
                    ASSERT_GT(o.max, o.min) << what;
                    const double values[6] = {o.max,          o.max - o.step, o.min,
                                              o.min + o.step, o.max + o.step, o.min - o.step};
                    const bool inside = c < 4;
                    const std::string typed = Format(values[c], o.step < 0.01 ? "0.000" : "0.0");
                    const auto cells = [&] {
                        std::vector<double> v;
                        for (int r = 0; r < ed.gridPerf->ApproxCount(); ++r)
                            for (int k = 1; k < ed.gridPerf->ColumnCount(); ++k)
                                v.push_back(std::stod("0" + e.GridCell("gridPerf", r, k)));
                        return v;
                    };
                    e.SelectTab("SSTab1", 2);
                    const std::vector<double> before = cells();
                    e.SelectTab("SSTab1", 1);
                    e.EnterText("uncInputControl", typed, o.row);
                    e.SelectTab("SSTab1", 2);
                    // The map follows the full-load input whole: every cell scaled alike (to
                    // the shown decimals), none held at its column's limit.
                    const std::vector<double> after = cells();
                    // The scale, read where the rounding of the shown cells matters least.
                    const std::size_t top = static_cast<std::size_t>(
                        std::max_element(before.begin(), before.end()) - before.begin());
                    const double ratio =
                        before.empty() || !(before[top] > 0) ? 0.0 : after[top] / before[top];
                    if (inside && ratio > 0)
                        for (std::size_t n = 0; n < before.size(); ++n)
                            if (before[n] > 0.05)
                                // Every cell read as shown, half a step of the format
                                // either way, the scale's two among them.
                                EXPECT_NEAR(after[n], before[n] * ratio,
                                            0.5 * o.step * (ratio + 1) *
                                                (1 + before[n] / before[top]) * 1.01)
                                    << what << " " << typed << " cell " << n;
                    if (!inside) Boxes().Expect("Invalid input data exists in red areas.");
                    e.Click("cmdOk");
                    if (!inside) {
                        ASSERT_TRUE(ed.IsLoaded()) << what << " " << typed << " was saved";
                        EXPECT_EQ((*ed.uncInputControl)[o.row].BackColor(), forms::vbRed)
                            << what << " " << typed;
                        e.Click("cmdCancel");
                        ++refused;
                        continue;
                    }
                    ASSERT_FALSE(ed.IsLoaded()) << what << " " << typed << " was refused by OK";
                    state->input.UnitCaption().UnitType(0);
                    const auto stored = Stored(ed.DataObject()->Index());
                    state->input.UnitCaption().UnitType(si);
                    for (const items::PlantLimitBreach& b : items::PlantLimitBreaches(
                             {.chiller = stored.get()}, items::PlantLimitPart::Chiller))
                        ADD_FAILURE() << what << " " << typed << ": " << b.limit->label << " "
                                      << b.value << " row " << b.row << " column " << b.column;
                    ++saved;
                    if (u != 1) continue;
                    // A total the editor took is one per ton too: opened again and switched
                    // back to per ton, the chiller is still one OK saves. (The total box
                    // offered its own wide row, to 94,550 kW on a 250-ton chiller, a per-ton
                    // input past its 5 kW/ton.)
                    const std::int16_t index = ed.DataObject()->Index();
                    Open("Chil" + std::to_string(index));
                    frmChiller& again = Editor();
                    FormDriver a = Ed();
                    a.SelectTab("SSTab1", 1);
                    a.SelectIndex("cboPowerUnits", 0, o.row);
                    a.Click("cmdOk");
                    ASSERT_FALSE(again.IsLoaded())
                        << what << " " << typed << " was refused by OK per ton";
                    ++switched;
                }
            }
    }
    state->input.UnitCaption().UnitType(0);
    EXPECT_EQ(saved, 2 * (12 * 2 + 4) * 4);
    EXPECT_EQ(refused, 2 * (12 * 2 + 4) * 2);
    EXPECT_EQ(switched, 2 * 12 * 4);
}

// A total full-load input stays as the capacity moves: the capacity box offers only what keeps
// it (and its map over the rescaled capacity map) within the per-ton rows. The default 250-ton
// electric chiller at its offered 894.7 kW (3.579 kW/ton) cannot shrink below 250 tons; typed
// at the offered minimum it saves, and switched back to per ton it saves again; a step below
// is refused. (The capacity box offered 3 tons: at 50 tons the chiller took 17.9 kW/ton.)
TEST_F(InstalledChillerData, ACapacityTypedUnderATotalInputKeepsItWithinItsPerTonRows) {
    Start();
    Install();
    for (int below = 0; below <= 1; ++below) {
        const std::string what = below ? "a step below" : "at the offered minimum";
        Open("ChillerNew");
        frmChiller& ed = Editor();
        FormDriver e = Ed();
        e.EnterText("txtChillerName", "Capacity " + std::to_string(below));
        OfferedInput o = FocusFullLoadInput(ed, e);
        ASSERT_GE(o.row, 5);
        e.SelectIndex("cboPowerUnits", 1, o.row);
        o = FocusFullLoadInput(ed, e);
        e.EnterText("uncInputControl", Format(o.max, "0.0"), o.row);
        e.Focus("uncInputControl", 4);
        const std::string t = ed.StatusBar1->PanelDisplayText(2);
        ASSERT_EQ(t.rfind("Min: ", 0), 0u) << t;
        const double least = std::stod(t.substr(5));
        EXPECT_NEAR(least, 250.0, 0.05) << t;
        e.EnterText("uncInputControl", Format(least - 0.1 * below, "0.0"), 4);
        e.Focus("uncInputControl", o.row);
        if (below) Boxes().Expect("Invalid input data exists in red areas.");
        e.Click("cmdOk");
        if (below) {
            ASSERT_TRUE(ed.IsLoaded()) << what << " was saved";
            EXPECT_EQ((*ed.uncInputControl)[4].BackColor(), forms::vbRed) << what;
            e.Click("cmdCancel");
            continue;
        }
        ASSERT_FALSE(ed.IsLoaded()) << what << " was refused by OK";
        Open("Chil" + std::to_string(ed.DataObject()->Index()));
        frmChiller& again = Editor();
        FormDriver a = Ed();
        a.SelectTab("SSTab1", 1);
        a.SelectIndex("cboPowerUnits", 0, o.row);
        a.Click("cmdOk");
        EXPECT_FALSE(again.IsLoaded()) << what << " was refused by OK per ton";
    }
}

}  // namespace
}  // namespace m44::editors::testing
