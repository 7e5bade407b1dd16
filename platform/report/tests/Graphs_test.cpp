// Tests of the graph controls' models: settings kept and read back under both names,
// counts that grow without losing data, checked indexes, and the run's picture slot.
#include "platform/report/Graphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/report/ReportDocument.h"
#include "platform/report/TextDump.h"
#include "platform/runtime/Error.h"

namespace m44::report {
namespace {

TEST(Pego, NumberedSettingsReadBackUnderNumberAndName) {
    Pego g("repGraph");
    struct Case {
        int id;
        void (Pego::*set)(double);
        double (Pego::*get)() const;
    };
    const Case cases[] = {
        {92, &Pego::SetLabelStep, &Pego::AppearanceCount},
        {40, &Pego::SetPointWindow, &Pego::AppearanceCountC},
        {91, &Pego::SetPointGroups, &Pego::AppearanceCountB},
        {264, &Pego::SetLimitValue, &Pego::AppearanceLimit},
        {47, &Pego::SetPlotStyle, &Pego::AppearanceCodeA},
        {21, &Pego::SetLegendPlace, &Pego::AppearanceCodeD},
        {88, &Pego::SetModeB, &Pego::AppearanceCodeE},
        {49, &Pego::SetModeC, &Pego::AppearanceCodeB},
        {224, &Pego::SetModeD, &Pego::AppearanceCodeC},
        {217, &Pego::SetPointValueLabels, &Pego::AppearanceFlagA},
        {54, &Pego::SetYScaleOnRight, &Pego::AppearanceFlagB},
        {243, &Pego::SetShowLegend, &Pego::AppearanceFlagC},
        {3, &Pego::SetYGridLines, &Pego::AppearanceFlagD},
        {220, &Pego::SetGroupDividers, &Pego::AppearanceFlagE},
        {84, &Pego::SetPlotFrame, &Pego::AppearanceFlagF},
        {230, &Pego::SetYHeadroom, &Pego::AppearanceFactorA},
        {218, &Pego::SetValueLabelSize, &Pego::AppearanceFactorB},
        {219, &Pego::SetFrameWidth, &Pego::AppearanceFactorC},
    };
    double v = 1.5;
    for (const auto& c : cases) {
        (g.*c.set)(v);
        EXPECT_DOUBLE_EQ((g.*c.get)(), v) << c.id;
        EXPECT_DOUBLE_EQ(g.Property(c.id), v) << c.id;
        v += 1;
    }
    g.SetStepByIndex(1, 48);
    EXPECT_DOUBLE_EQ(g.SeriesAppearanceCode(1), 48);
    EXPECT_DOUBLE_EQ(g.Property(142, 1), 48);
    EXPECT_DOUBLE_EQ(g.Property(142, 0), 0);
    g.SetProperty(188, 2, 2);
    EXPECT_DOUBLE_EQ(g.SeriesAppearanceFlag(2), 2);
    g.SetAppearanceValueB(g.AppearanceValueA() / 2);
    EXPECT_DOUBLE_EQ(g.Property(95), 0);
}

TEST(Pego, RaisingTheCountsKeepsWhatIsFilled) {
    Pego g("repGraph");
    g.SetSeriesCount(1);
    g.SetPointCount(12);
    g.SetSeriesName(0, "Cooling");
    g.SetValue(0, 11, 42.5f);
    g.SetPointName(3, "Apr");
    g.SetSeriesCount(g.SeriesCount() + 1);
    g.SetSeriesName(1, "Heating");
    EXPECT_EQ(g.SeriesName(0), "Cooling");
    EXPECT_FLOAT_EQ(g.Value(0, 11), 42.5f);
    EXPECT_FLOAT_EQ(g.Value(1, 11), 0.0f);
    EXPECT_EQ(g.PointName(3), "Apr");
    EXPECT_THROW(g.SetValue(2, 0, 1), RuntimeError);
    EXPECT_THROW(g.SetValue(0, 12, 1), RuntimeError);
    EXPECT_THROW(g.SetSeriesCount(-1), RuntimeError);
    EXPECT_THROW(g.PointName(-1), RuntimeError);
}

TEST(Pego, SettingsCarryOverToTheNextGraph) {
    Pego g("repGraph");
    g.SetCommand(20);
    g.SetLabelStep(24);
    g.SetGraphTitle("first");
    g.SetCommand(17);
    g.SetCommand(0);
    EXPECT_DOUBLE_EQ(g.LabelStep(), 24);
    EXPECT_EQ(g.GraphTitle(), "first");
    EXPECT_EQ(g.CommandLog(), (std::vector<int>{20, 17, 0}));
}

TEST(GraphControl, CopyToClipboardFillsTheRunsSlotNotTheDesktop) {
    PictureClipboard slot;
    Pego g("repGraph");
    EXPECT_THROW(g.CopyToClipboard(16510, 10160), RuntimeError) << "no slot given";
    g.SetClipboard(&slot);
    g.SetSeriesCount(1);
    g.SetPointCount(2);
    g.SetValue(0, 0, 1);
    g.SetValue(0, 1, -999999);
    g.SetGraphTitle("Data for July");
    g.CopyToClipboard(16510, 10160);
    ASSERT_TRUE(slot.HasPicture());
    StdPicture pic = slot.GetData(3);
    EXPECT_EQ(slot.GetData(2), nullptr) << "only the metafile format";
    EXPECT_NEAR(pic->WidthIn(), 6.5, 1e-12);
    EXPECT_NEAR(pic->HeightIn(), 4.0, 1e-12);
    // The picture is a frozen copy: later settings do not change it.
    g.SetGraphTitle("changed");
    EXPECT_EQ(std::get<LineGraphData>(pic->Content()).title, "Data for July");
    EXPECT_THROW(g.CopyToClipboard(0, 100), RuntimeError);
    slot.Clear();
    EXPECT_FALSE(slot.HasPicture());
    EXPECT_EQ(DumpGraph(*pic),
              "Pego \"Data for July\" \"\"\n"
              "x \"\" y \"\" scale mode 0 0..0 missing -999999 back &HFFFFFF\n"
              "points 2: '' ''\n"
              "series 0 \"\" &HFF0000 style 0: 1 -999999\n");
}

TEST(Pesgo, SubsetsAnnotationsAndUnsetPoints) {
    PictureClipboard slot;
    Pesgo g("repSciGraph");
    g.SetClipboard(&slot);
    g.SetSubsetCount(1);
    g.SetPointCount(3);
    g.SetSubsetCount(g.SubsetCount() + 1);
    EXPECT_EQ(g.SubsetCount(), 2);
    g.SetXValue(1, 0, 70);
    g.SetYValue(1, 0, 0.01);
    g.SetXValue(1, 1, 80);
    g.SetYValue(1, 1, 0.012);
    g.SetSubsetColor(1, 0x80FF);
    g.SetRightAxisSubsetCount(1);
    g.SetYScaleMin(-0.03);
    g.SetAnnotationType(0, 128);
    g.SetAnnotationX(0, 70);
    g.SetAnnotationY(0, g.YScaleMin() + 0.01);
    g.SetAnnotationText(0, "1");
    EXPECT_DOUBLE_EQ(g.AnnotationY(0), -0.02);
    EXPECT_EQ(g.AnnotationText(5), "");
    g.SetTitleLine(0, "Location: Denver||");
    EXPECT_THROW(g.SetTitleLine(3, "x"), RuntimeError);
    g.SetOption(180, 0, -1);
    EXPECT_DOUBLE_EQ(g.Option(180, 0), -1);
    g.CopyToClipboard(22860, 15240);
    std::string dump = DumpGraph(*slot.GetData());
    EXPECT_NE(dump.find("subset 1 &H0080FF style 0: (70,0.01) (80,0.012)\n"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("annotation 0 type 128 at (70,-0.02) \"1\""), std::string::npos) << dump;
}

TEST(Pesgo, StartingANewChartLeavesNothingOfTheOneBefore) {
    Pesgo g("repSciGraph");
    g.SetPointCount(2);
    g.SetSubsetCount(2);
    g.SetXValue(1, 0, 70);
    g.SetAnnotationType(7, 128);
    g.SetAnnotationText(7, "8");
    g.SetTitleLine(2, "Data for: July||");
    g.SetGraphTitle("first");
    g.SetCommand(20);
    g.SetCommand(17);
    g.SetCommand(0);
    EXPECT_EQ(g.SubsetCount(), 0);
    EXPECT_EQ(g.PointCount(), 0);
    EXPECT_TRUE(g.Data().annotations.empty()) << "no marker of the chart before";
    EXPECT_EQ(g.TitleLine(2), "");
    EXPECT_EQ(g.GraphTitle(), "");
    EXPECT_EQ(g.CommandLog(), (std::vector<int>{20, 17, 0}));
}

TEST(Pepco, SlicesAndColours) {
    Pepco g("Pepco1");
    g.SetSeriesCount(1);
    g.SetSliceCount(2);
    g.SetSliceValue(0, 0, 25);
    g.SetSliceValue(0, 1, 75);
    g.SetSliceLabel(1, "Heating");
    g.SetSliceColor(9, 0x00FF00);
    g.SetSettingA(1);
    EXPECT_DOUBLE_EQ(g.SliceValue(0, 1), 75);
    EXPECT_EQ(g.SliceColor(9), 0x00FF00);
    EXPECT_THROW(g.SetSliceColor(10, 0), RuntimeError);
    EXPECT_THROW(g.SetSliceValue(0, 2, 1), RuntimeError);
    EXPECT_DOUBLE_EQ(g.SettingA(), 1);
}

TEST(LineKinds, StylesHaveOneDrawingEach) {
    EXPECT_EQ(LineKindOf(0), LineKind::Solid);
    EXPECT_EQ(LineKindOf(2), LineKind::Dot);
    EXPECT_EQ(LineKindOf(9), LineKind::Thick);
}

// Value axes on round steps, worked by hand: the step is the round number (1, 2 or 5 times
// a power of ten) nearest a fifth of the range, the ends the multiples of it around the
// data. The first two are the scales of an hourly coil-load graph that read 17798.9 and
// 13349.1 before.
TEST(AxisScales, AutomaticScalesEndOnRoundTicks) {
    struct Case {
        double lo, hi;
        double min, max, step;
        int intervals, decimals;
    } cases[] = {
        {0, 17798.9, 0, 20000, 5000, 4, 0},   // 3559.8 -> 5000
        {0, 13349.1, 0, 14000, 2000, 7, 0},   // 2669.8 -> 2000
        {-3.2, 47.5, -10, 50, 10, 6, 0},      // 10.14 -> 10
        {0.12, 0.93, 0, 1, 0.2, 5, 1},        // 0.162 -> 0.2
        {5, 5, 5, 5.5, 0.1, 5, 1},            // one value: a tenth above it
        {0, 0, 0, 1, 0.2, 5, 1},              // zero: up to 1
        {-40, -40, -44, -40, 1, 4, 0},        // one negative value: a tenth below it
        {100, -50, -50, 100, 50, 3, 0},       // the ends swapped
        {71.3, 71.9, 71.3, 71.9, 0.1, 6, 1},  // 0.12 -> 0.1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " to " + std::to_string(c.hi));
        const AxisScale s = NiceScale(c.lo, c.hi);
        EXPECT_NEAR(s.min, c.min, 1e-9);
        EXPECT_NEAR(s.max, c.max, 1e-9);
        EXPECT_NEAR(s.firstTick, c.min, 1e-9);
        EXPECT_NEAR(s.step, c.step, 1e-12);
        EXPECT_EQ(s.intervals, c.intervals);
        EXPECT_EQ(s.decimals, c.decimals);
    }
    EXPECT_FALSE(std::signbit(NiceScale(-0.0, 3).min)) << "no tick labelled -0";
}

// A range the report fixes keeps its ends; its ticks fall on multiples of the round step.
TEST(AxisScales, FixedRangesKeepTheirEndsWithRoundTicks) {
    struct Case {
        double min, max;
        double firstTick, step;
        int intervals;
    } cases[] = {
        {0, 100, 0, 20, 5},
        {-7.5, 93, 0, 20, 4},       // 20.1 -> 20; ticks 0 to 80
        {20, 120, 20, 20, 5},       // a psychrometric dry-bulb scale
        {0.03, 0.028, 0.03, 1, 1},  // inverted: left as given
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max));
        const AxisScale s = NiceTicksWithin(c.min, c.max);
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.max, c.max);
        if (c.max <= c.min) continue;
        EXPECT_NEAR(s.firstTick, c.firstTick, 1e-9);
        EXPECT_NEAR(s.step, c.step, 1e-12);
        EXPECT_EQ(s.intervals, c.intervals);
    }
}

}  // namespace
}  // namespace m44::report
