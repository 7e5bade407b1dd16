// The three graph controls of the report viewer: Pego (line and stacked bar graphs),
// Pesgo (x-y chart with a right-hand axis and annotations) and Pepco (pie chart). They
// keep what the builders set, copy a picture of it to the run's picture slot, and leave
// the drawing to the renderer (Qt Charts).
//
// Numbered settings, named in the builders by number or by name (both reach one value):
//
// | number | name             | also named           | drawing                                |
// |--------|------------------|----------------------|----------------------------------------|
// | 3      | YGridLines       | AppearanceFlagD      | horizontal grid lines, drawn until set |
// |        |                  |                      | False                                  |
// | 21     | LegendPlace      | AppearanceCodeD      | 0, 1 legend below the plot, 2 to its   |
// |        |                  |                      | right, 3 above it                      |
// | 40     | PointWindow      | AppearanceCountC     | kept                                   |
// | 47     | PlotStyle        | AppearanceCodeA      | 1 stacked bars, 16 lines with markers,  |
// |        |                  |                      | anything else plain lines              |
// | 49     | ModeC            | AppearanceCodeB      | kept                                   |
// | 54     | YScaleOnRight    | AppearanceFlagB      | True: the y scale on the right         |
// | 84     | PlotFrame        | AppearanceFlagF      | True: a frame round the plot area      |
// | 88     | ModeB            | AppearanceCodeE      | kept                                   |
// | 91     | PointGroups      | AppearanceCountB     | the points fall in n equal groups      |
// | 92     | LabelStep        | AppearanceCount      | every n-th point name is shown         |
// | 94, 95 | -                | AppearanceValueA, B  | kept (94 reads back 0 until set)       |
// | 142(i) | StepByIndex(i)   | SeriesAppearanceCode | kept                                   |
// | 188(i) | -                | SeriesAppearanceFlag | kept                                   |
// | 217    | PointValueLabels | AppearanceFlagA      | True: each value written at its point  |
// | 218    | ValueLabelSize   | AppearanceFactorB    | text size of those values, times the   |
// |        |                  |                      | usual; 0 the usual                     |
// | 219    | FrameWidth       | AppearanceFactorC    | width of the plot frame (84), times the|
// |        |                  |                      | usual; 0 the usual                     |
// | 220    | GroupDividers    | AppearanceFlagE      | True: a line between point groups (91) |
// | 224    | ModeD            | AppearanceCodeC      | kept                                   |
// | 230    | YHeadroom        | AppearanceFactorA    | above 1: a line graph's automatic scale|
// |        |                  |                      | (mode not 3) reaches this multiple of  |
// |        |                  |                      | its top value                          |
// | 243    | ShowLegend       | AppearanceFlagC      | the legend, shown until set False      |
// | 264    | LimitValue       | AppearanceLimit      | kept                                   |
//
// The builders' own values of these settings give the plain look: legend below, grid lines,
// no value labels, no frame or dividers; their factors size what stays off (the value
// labels, the frame) or lift scales they fix themselves, so whatever carries over from one
// graph to the next changes nothing either.
//
// Pepco's setting 1 (`ExplodedSlices`): True draws the slices apart from the centre; the
// builders set it False. Its settings 2 to 5 (`SettingA` to `SettingD`) are kept.
//
// Command codes 0, 2, 3, 17 and 20 are accepted and kept. On Pego and Pepco none clears a
// setting, so what a graph does not set again carries over from the graph before it; on
// Pesgo 20 starts a new chart: its subsets, points, annotations and titles are cleared, so
// no marker of the chart before it stays on the next one.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/UserControl.h"
#include "platform/report/GraphData.h"

namespace m44::report {

// Series line styles: 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot; other codes
// (the builders' 9) a thick solid line.
enum class LineKind { Solid, Dash, Dot, DashDot, DashDotDot, Thick };
LineKind LineKindOf(long style);
// The colour of series `index` until its builder sets one (slices too).
BgrColor DefaultSeriesColor(int index);

// A value axis on round steps: ticks 1, 2 or 5 times a power of ten apart, so that a scale
// reads 0, 5000, 10000 rather than 4449.7, 8899.5.
struct AxisScale {
    double min = 0;  // the axis' ends
    double max = 1;
    double firstTick = 0;  // the first tick at or after `min`
    double step = 1;       // between two ticks
    int intervals = 1;     // steps from the first tick to the last one within the ends
    int decimals = 0;      // the digits after the point a tick label needs
};
// The round number nearest `x` (> 0) among 1, 2, 5 and 10 times its power of ten.
double NiceNumber(double x);
// The scale of about `ticks` ticks whose round steps cover `lo`..`hi` (a single value gets
// room away from zero: a tenth of it, or 1 for zero); lo > hi are swapped.
AxisScale NiceScale(double lo, double hi, int ticks = 6);
// A fixed range keeps its ends: the round step for about `ticks` ticks, and the first tick
// at or after `min` on a multiple of it (a range that is empty or inverted: `min`, `max`
// and the unit step as given).
AxisScale NiceTicksWithin(double min, double max, int ticks = 6);

// Base of the three controls: the picture slot and the command log.
class GraphControl : public forms::UserControl {
  public:
    using UserControl::UserControl;
    void SetClipboard(PictureClipboard* clipboard) { clipboard_ = clipboard; }
    PictureClipboard* Clipboard() const { return clipboard_; }
    int Command() const { return command_; }
    void SetCommand(int code);
    const std::vector<int>& CommandLog() const { return commands_; }
    // Puts a picture of the graph in the run's picture slot; width and height in
    // hundredths of a millimetre.
    void CopyToClipboard(int widthHmm, int heightHmm);
    // A picture of the graph as it stands.
    StdPicture Snapshot(int widthHmm, int heightHmm) const;

  protected:
    virtual GraphContent Content() const = 0;
    // Called for each command code before it is kept.
    virtual void OnCommand(int) {}

  private:
    PictureClipboard* clipboard_ = nullptr;
    int command_ = 0;
    std::vector<int> commands_;
};

#define M44_GRAPH_SETTING(Name, Id)                        \
    double Name() const { return data_.settings.Get(Id); } \
    void Set##Name(double v) { data_.settings.Set(Id, v); }
#define M44_GRAPH_INDEXED_SETTING(Name, Id)                           \
    double Name(int i) const { return data_.settings.Get(Id, i, 0); } \
    void Set##Name(int i, double v) { data_.settings.Set(Id, i, v); }

class Pego : public forms::ControlT<Pego, GraphControl> {
  public:
    using ControlT::ControlT;
    const char* TypeName() const override { return "Pego"; }

    const std::string& GraphTitle() const { return data_.title; }
    void SetGraphTitle(std::string v) { data_.title = std::move(v); }
    const std::string& GraphSubtitle() const { return data_.subtitle; }
    void SetGraphSubtitle(std::string v) { data_.subtitle = std::move(v); }
    const std::string& XAxisTitle() const { return data_.xAxisTitle; }
    void SetXAxisTitle(std::string v) { data_.xAxisTitle = std::move(v); }
    const std::string& YAxisTitle() const { return data_.yAxisTitle; }
    void SetYAxisTitle(std::string v) { data_.yAxisTitle = std::move(v); }

    // Raising the counts keeps what the series and points already hold.
    int SeriesCount() const { return data_.seriesCount; }
    void SetSeriesCount(int n);
    int PointCount() const { return data_.pointCount; }
    void SetPointCount(int n);

    std::string SeriesName(int s) const;
    void SetSeriesName(int s, std::string v);
    BgrColor SeriesColor(int s) const;
    void SetSeriesColor(int s, BgrColor v);
    long SeriesLineStyle(int s) const;
    void SetSeriesLineStyle(int s, long v);
    std::string PointName(int p) const;
    void SetPointName(int p, std::string v);
    float Value(int s, int p) const;
    void SetValue(int s, int p, float v);

    double MissingValue() const { return data_.missingValue; }
    void SetMissingValue(double v) { data_.missingValue = v; }
    BgrColor BackColor() const { return data_.backColor; }
    void SetBackColor(BgrColor v) { data_.backColor = v; }
    long YScaleMode() const { return data_.yScaleMode; }
    void SetYScaleMode(long v) { data_.yScaleMode = v; }
    double YScaleMin() const { return data_.yScaleMin; }
    void SetYScaleMin(double v) { data_.yScaleMin = v; }
    double YScaleMax() const { return data_.yScaleMax; }
    void SetYScaleMax(double v) { data_.yScaleMax = v; }

    // Settings by number, as the builders address them.
    double Property(int id) const { return data_.settings.Get(id); }
    void SetProperty(int id, double v) { data_.settings.Set(id, v); }
    double Property(int id, int index) const { return data_.settings.Get(id, index, 0); }
    void SetProperty(int id, int index, double v) { data_.settings.Set(id, index, v); }

    M44_GRAPH_SETTING(PlotStyle, 47)
    M44_GRAPH_SETTING(LabelStep, 92)
    M44_GRAPH_INDEXED_SETTING(StepByIndex, 142)
    M44_GRAPH_SETTING(PointWindow, 40)
    M44_GRAPH_SETTING(PointGroups, 91)
    M44_GRAPH_SETTING(LimitValue, 264)
    M44_GRAPH_SETTING(LegendPlace, 21)
    M44_GRAPH_SETTING(ModeB, 88)
    M44_GRAPH_SETTING(ModeC, 49)
    M44_GRAPH_SETTING(ModeD, 224)
    M44_GRAPH_SETTING(PointValueLabels, 217)
    M44_GRAPH_SETTING(YScaleOnRight, 54)
    M44_GRAPH_SETTING(ShowLegend, 243)
    M44_GRAPH_SETTING(YGridLines, 3)
    M44_GRAPH_SETTING(GroupDividers, 220)
    M44_GRAPH_SETTING(PlotFrame, 84)
    M44_GRAPH_SETTING(YHeadroom, 230)
    M44_GRAPH_SETTING(ValueLabelSize, 218)
    M44_GRAPH_SETTING(FrameWidth, 219)
    M44_GRAPH_SETTING(AppearanceFlagA, 217)
    M44_GRAPH_SETTING(AppearanceFlagB, 54)
    M44_GRAPH_SETTING(AppearanceFlagC, 243)
    M44_GRAPH_SETTING(AppearanceFlagD, 3)
    M44_GRAPH_SETTING(AppearanceFlagE, 220)
    M44_GRAPH_SETTING(AppearanceFlagF, 84)
    M44_GRAPH_SETTING(AppearanceFactorA, 230)
    M44_GRAPH_SETTING(AppearanceFactorB, 218)
    M44_GRAPH_SETTING(AppearanceFactorC, 219)
    M44_GRAPH_SETTING(AppearanceCodeA, 47)
    M44_GRAPH_SETTING(AppearanceCodeB, 49)
    M44_GRAPH_SETTING(AppearanceCodeC, 224)
    M44_GRAPH_SETTING(AppearanceCodeD, 21)
    M44_GRAPH_SETTING(AppearanceCodeE, 88)
    M44_GRAPH_SETTING(AppearanceLimit, 264)
    M44_GRAPH_SETTING(AppearanceCount, 92)
    M44_GRAPH_SETTING(AppearanceCountB, 91)
    M44_GRAPH_SETTING(AppearanceCountC, 40)
    M44_GRAPH_SETTING(AppearanceValueA, 94)
    M44_GRAPH_SETTING(AppearanceValueB, 95)
    M44_GRAPH_INDEXED_SETTING(SeriesAppearanceCode, 142)
    M44_GRAPH_INDEXED_SETTING(SeriesAppearanceFlag, 188)

    const LineGraphData& Data() const { return data_; }

  protected:
    GraphContent Content() const override { return data_; }

  private:
    void CheckSeries(int s) const;
    void CheckPoint(int p) const;
    LineGraphData data_;
};

class Pesgo : public forms::ControlT<Pesgo, GraphControl> {
  public:
    using ControlT::ControlT;
    const char* TypeName() const override { return "Pesgo"; }

    const std::string& GraphTitle() const { return data_.title; }
    void SetGraphTitle(std::string v) { data_.title = std::move(v); }
    const std::string& GraphSubtitle() const { return data_.subtitle; }
    void SetGraphSubtitle(std::string v) { data_.subtitle = std::move(v); }
    // Lines 0 to 2 of the title block; "||" ends a line and is not shown.
    std::string TitleLine(int i) const;
    void SetTitleLine(int i, std::string v);
    const std::string& XAxisTitle() const { return data_.xAxisTitle; }
    void SetXAxisTitle(std::string v) { data_.xAxisTitle = std::move(v); }
    const std::string& YAxisTitle() const { return data_.yAxisTitle; }
    void SetYAxisTitle(std::string v) { data_.yAxisTitle = std::move(v); }
    const std::string& RightYAxisTitle() const { return data_.rightYAxisTitle; }
    void SetRightYAxisTitle(std::string v) { data_.rightYAxisTitle = std::move(v); }

    int SubsetCount() const { return data_.subsetCount; }
    void SetSubsetCount(int n);
    int PointCount() const { return data_.pointCount; }
    void SetPointCount(int n);
    double XValue(int s, int p) const;
    void SetXValue(int s, int p, double v);
    double YValue(int s, int p) const;
    void SetYValue(int s, int p, double v);
    BgrColor SubsetColor(int s) const;
    void SetSubsetColor(int s, BgrColor v);
    long SubsetLineStyle(int s) const;
    void SetSubsetLineStyle(int s, long v);

    long XScaleMode() const { return data_.xScaleMode; }
    void SetXScaleMode(long v) { data_.xScaleMode = v; }
    long YScaleMode() const { return data_.yScaleMode; }
    void SetYScaleMode(long v) { data_.yScaleMode = v; }
    long RightYScaleMode() const { return data_.rightYScaleMode; }
    void SetRightYScaleMode(long v) { data_.rightYScaleMode = v; }
    double XScaleMin() const { return data_.xScaleMin; }
    void SetXScaleMin(double v) { data_.xScaleMin = v; }
    double XScaleMax() const { return data_.xScaleMax; }
    void SetXScaleMax(double v) { data_.xScaleMax = v; }
    double YScaleMin() const { return data_.yScaleMin; }
    void SetYScaleMin(double v) { data_.yScaleMin = v; }
    double YScaleMax() const { return data_.yScaleMax; }
    void SetYScaleMax(double v) { data_.yScaleMax = v; }
    double RightYScaleMin() const { return data_.rightYScaleMin; }
    void SetRightYScaleMin(double v) { data_.rightYScaleMin = v; }
    double RightYScaleMax() const { return data_.rightYScaleMax; }
    void SetRightYScaleMax(double v) { data_.rightYScaleMax = v; }
    int RightAxisSubsetCount() const { return data_.rightAxisSubsetCount; }
    void SetRightAxisSubsetCount(int n);
    BgrColor BackColor() const { return data_.backColor; }
    void SetBackColor(BgrColor v) { data_.backColor = v; }

    double AnnotationX(int i) const { return Ann(i).x; }
    void SetAnnotationX(int i, double v) { AnnRef(i).x = v; }
    double AnnotationY(int i) const { return Ann(i).y; }
    void SetAnnotationY(int i, double v) { AnnRef(i).y = v; }
    std::string AnnotationText(int i) const { return Ann(i).text; }
    void SetAnnotationText(int i, std::string v) { AnnRef(i).text = std::move(v); }
    long AnnotationType(int i) const { return Ann(i).type; }
    void SetAnnotationType(int i, long v) { AnnRef(i).type = v; }
    long AnnotationStyle(int i) const { return Ann(i).style; }
    void SetAnnotationStyle(int i, long v) { AnnRef(i).style = v; }
    long AnnotationOption(int i) const { return Ann(i).option; }
    void SetAnnotationOption(int i, long v) { AnnRef(i).option = v; }

    // The look-only options, by number (Option3, Option180(0), ...).
    double Option(int id) const { return data_.settings.Get(id); }
    void SetOption(int id, double v) { data_.settings.Set(id, v); }
    double Option(int id, int index) const { return data_.settings.Get(id, index, 0); }
    void SetOption(int id, int index, double v) { data_.settings.Set(id, index, v); }

    const XYChartData& Data() const { return data_; }

  protected:
    GraphContent Content() const override { return data_; }
    void OnCommand(int code) override;

  private:
    void CheckPoint(int s, int p) const;
    void CheckSubset(int s) const;
    Annotation Ann(int i) const;
    Annotation& AnnRef(int i);
    XYChartData data_;
};

class Pepco : public forms::ControlT<Pepco, GraphControl> {
  public:
    using ControlT::ControlT;
    const char* TypeName() const override { return "Pepco"; }

    const std::string& GraphTitle() const { return data_.title; }
    void SetGraphTitle(std::string v) { data_.title = std::move(v); }
    const std::string& GraphSubtitle() const { return data_.subtitle; }
    void SetGraphSubtitle(std::string v) { data_.subtitle = std::move(v); }
    int SeriesCount() const { return data_.seriesCount; }
    void SetSeriesCount(int n);
    std::string SeriesName(int s) const;
    void SetSeriesName(int s, std::string v);
    int SliceCount() const { return data_.sliceCount; }
    void SetSliceCount(int n);
    double SliceValue(int s, int k) const;
    void SetSliceValue(int s, int k, double percent);
    std::string SliceLabel(int k) const;
    void SetSliceLabel(int k, std::string v);
    BgrColor SliceColor(int position) const;
    void SetSliceColor(int position, BgrColor v);
    BgrColor BackColor() const { return data_.backColor; }
    void SetBackColor(BgrColor v) { data_.backColor = v; }

    M44_GRAPH_SETTING(ExplodedSlices, 1)
    M44_GRAPH_SETTING(SettingA, 2)
    M44_GRAPH_SETTING(SettingB, 3)
    M44_GRAPH_SETTING(SettingC, 4)
    M44_GRAPH_SETTING(SettingD, 5)

    const PieChartData& Data() const { return data_; }

  protected:
    GraphContent Content() const override { return data_; }

  private:
    void CheckSeries(int s) const;
    void CheckSlice(int k) const;
    PieChartData data_;
};

#undef M44_GRAPH_SETTING
#undef M44_GRAPH_INDEXED_SETTING

}  // namespace m44::report
