// The plain grid as a read-only table widget: fixed rows and columns shown as header-coloured
// cells, alignment and sizes from the model, the top row kept in view.
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

#include "platform/forms/Grid.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"

namespace m44::forms::qt {
namespace {

class PlainGridView : public ControlView {
  public:
    PlainGridView(Control& c, QWidget* p, QtFormWindow& win)
        : ControlView(c, win), w_(new QTableWidget(p)) {
        SetWidget(w_);
        w_->horizontalHeader()->setVisible(false);
        w_->verticalHeader()->setVisible(false);
        w_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    void SyncContent() override {
        Grid& g = model();
        w_->setRowCount(g.Rows());
        w_->setColumnCount(g.Cols());
        const QBrush fixed = w_->palette().button();
        // Edges at their twip positions, rounded there, so that sizes of no whole number of
        // pixels do not add up their rounding; the style's minimum section (a line of the
        // font) must not stretch a row beyond the form's height.
        w_->verticalHeader()->setMinimumSectionSize(1);
        w_->horizontalHeader()->setMinimumSectionSize(1);
        long edge = 0;
        for (int c = 0; c < g.Cols(); ++c) {
            const long next = edge + std::max(g.ColWidth(c), 0);
            w_->setColumnWidth(c, static_cast<int>(next / kTwipsPerPixel - edge / kTwipsPerPixel));
            edge = next;
        }
        edge = 0;
        for (int r = 0; r < g.Rows(); ++r) {
            const long next = edge + std::max(g.RowHeight(r), 0);
            w_->setRowHeight(r, static_cast<int>(next / kTwipsPerPixel - edge / kTwipsPerPixel));
            edge = next;
            for (int c = 0; c < g.Cols(); ++c) {
                QTableWidgetItem* it = w_->item(r, c);
                if (!it) {
                    it = new QTableWidgetItem;
                    w_->setItem(r, c, it);
                }
                it->setText(ToQt(g.TextMatrix(r, c)));
                const int a = g.ColAlignment(c);
                it->setTextAlignment((a == flexAlignRight    ? Qt::AlignRight
                                      : a == flexAlignCenter ? Qt::AlignHCenter
                                                             : Qt::AlignLeft) |
                                     Qt::AlignVCenter);
                if (r < g.FixedRows() || c < g.FixedCols()) it->setBackground(fixed);
            }
        }
        if (g.TopRow() < g.Rows())
            w_->scrollToItem(w_->item(g.TopRow(), 0), QAbstractItemView::PositionAtTop);
    }

  private:
    Grid& model() const { return static_cast<Grid&>(control()); }
    QTableWidget* w_;
};

}  // namespace

void RegisterPlainGridView() { RegisterViewOf<PlainGridView>("Grid"); }

}  // namespace m44::forms::qt
