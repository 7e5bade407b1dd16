// Builds a Qt Charts chart from a graph picture and paints it: on a page (vector, for the
// screen, the printer and PDF), into a PNG for the rich-text files, or into SVG.
#pragma once

#include <QChart>
#include <QRectF>
#include <memory>
#include <string>

#include "platform/report/GraphData.h"

class QPainter;
class QGraphicsScene;

namespace m44::report::qt {

QColor ToQColor(BgrColor c);

// A chart in its own scene, laid out at `sizePx` (logical pixels of 1/96 in).
class ChartScene {
  public:
    ChartScene(const GraphPicture& picture, QSizeF sizePx);
    ~ChartScene();
    QChart* chart() const { return chart_; }
    // Paints the chart into `target` (painter coordinates).
    void Render(QPainter& painter, const QRectF& target);

  private:
    void Build(const GraphPicture& picture);
    void BuildLine(const LineGraphData& g);
    void BuildXY(const XYChartData& g);
    void BuildPie(const PieChartData& g);
    std::unique_ptr<QGraphicsScene> scene_;
    QChart* chart_ = nullptr;
    QSizeF size_;
};

// The logical size (1/96 in) of a picture.
QSizeF PictureSizePx(const GraphPicture& picture);
// Paints a picture at `target`, as vector drawing.
void PaintPicture(QPainter& painter, const GraphPicture& picture, const QRectF& target);
std::string RenderPng(const GraphPicture& picture, int dpi);
std::string RenderSvg(const GraphPicture& picture);

}  // namespace m44::report::qt
