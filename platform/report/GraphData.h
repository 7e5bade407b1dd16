// What a graph control holds: the line graph, the x-y chart and the pie chart as plain
// data, and the picture a control copies out (a frozen copy of that data with its size).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/report/ReportModel.h"

namespace m44::report {

// The numbered settings of a control, kept as set and read back. Booleans are kept as the
// classic True (-1) and False (0).
class NumberedSettings {
  public:
    void Set(int id, double value) { plain_[id] = value; }
    void Set(int id, int index, double value) { indexed_[{id, index}] = value; }
    double Get(int id, double defaultValue = 0) const;
    double Get(int id, int index, double defaultValue) const;
    bool Has(int id) const { return plain_.count(id) != 0; }
    bool Has(int id, int index) const { return indexed_.count({id, index}) != 0; }
    const std::map<int, double>& Plain() const { return plain_; }
    const std::map<std::pair<int, int>, double>& Indexed() const { return indexed_; }

  private:
    std::map<int, double> plain_;
    std::map<std::pair<int, int>, double> indexed_;
};

// The line (or stacked bar) graph.
struct LineGraphData {
    std::string title, subtitle, xAxisTitle, yAxisTitle;
    int seriesCount = 0;
    int pointCount = 0;
    std::vector<std::string> seriesNames;
    std::vector<BgrColor> seriesColors;
    std::vector<long> seriesLineStyles;
    std::vector<std::string> pointNames;
    std::vector<std::vector<float>> values;  // [series][point]
    double missingValue = -999999;
    BgrColor backColor = kWhite;
    long yScaleMode = 0;  // 3: both limits given
    double yScaleMin = 0, yScaleMax = 0;
    NumberedSettings settings;
};

struct Annotation {
    double x = 0, y = 0;  // x-axis and left y-axis units
    std::string text;
    long type = 0;  // 128 numbered point marker, 0 plain text
    long style = 0;
    long option = 0;
};

// The x-y chart with a right-hand y axis, annotations and numbered markers.
struct XYChartData {
    std::string title, subtitle, xAxisTitle, yAxisTitle, rightYAxisTitle;
    std::vector<std::string> titleLines;  // up to three lines of the title block
    int subsetCount = 0;
    int pointCount = 0;
    // [subset][point]; a point never set is left out of its line.
    std::vector<std::vector<double>> xValues, yValues;
    std::vector<std::vector<bool>> pointSet;
    std::vector<BgrColor> subsetColors;
    std::vector<long> subsetLineStyles;
    long xScaleMode = 0, yScaleMode = 0, rightYScaleMode = 0;
    double xScaleMin = 0, xScaleMax = 0, yScaleMin = 0, yScaleMax = 0;
    double rightYScaleMin = 0, rightYScaleMax = 0;
    int rightAxisSubsetCount = 0;  // the last n subsets use the right-hand axis
    BgrColor backColor = kWhite;
    std::map<int, Annotation> annotations;
    NumberedSettings settings;
};

// The pie chart.
struct PieChartData {
    std::string title, subtitle;
    int seriesCount = 0;
    std::vector<std::string> seriesNames;
    int sliceCount = 0;
    std::vector<std::vector<double>> sliceValues;  // [series][slice], percent
    std::vector<std::string> sliceLabels;
    std::map<int, BgrColor> sliceColors;  // by position 0 to 9
    BgrColor backColor = kWhite;
    NumberedSettings settings;
};

using GraphContent = std::variant<LineGraphData, XYChartData, PieChartData>;

// The picture a graph control copies out: what the graph showed, at a size.
class GraphPicture {
  public:
    GraphPicture(GraphContent content, int widthHmm, int heightHmm)
        : content_(std::move(content)), widthHmm_(widthHmm), heightHmm_(heightHmm) {}
    const GraphContent& Content() const { return content_; }
    int WidthHmm() const { return widthHmm_; }  // hundredths of a millimetre
    int HeightHmm() const { return heightHmm_; }
    double WidthIn() const { return widthHmm_ / 2540.0; }
    double HeightIn() const { return heightHmm_ / 2540.0; }

  private:
    GraphContent content_;
    int widthHmm_;
    int heightHmm_;
};

using StdPicture = std::shared_ptr<const GraphPicture>;

// The run's own picture slot, used instead of the desktop clipboard: a graph's
// CopyToClipboard fills it, the builder takes the picture and clears it. The user's
// clipboard is never touched.
class PictureClipboard {
  public:
    void SetPicture(StdPicture p) { picture_ = std::move(p); }
    // The picture in the metafile format (3), or null when the slot holds none.
    StdPicture GetData(int format = 3) const { return format == 3 ? picture_ : nullptr; }
    bool HasPicture() const { return picture_ != nullptr; }
    void Clear() { picture_.reset(); }

  private:
    StdPicture picture_;
};

// Renders a graph picture for a file: PNG bytes at `dpi` (the RTF writer), or SVG text.
class IPictureRenderer {
  public:
    virtual ~IPictureRenderer() = default;
    virtual std::string RenderPng(const GraphPicture& picture, int dpi) = 0;
    virtual std::string RenderSvg(const GraphPicture& picture) = 0;
};

// A stable text of the graph's data: titles, axes, scale, series and values.
std::string DumpGraph(const GraphPicture& picture);

}  // namespace m44::report
