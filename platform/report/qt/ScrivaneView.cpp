// The Qt view of the Scrivane control: the pages of the shown section, one under the
// other, at the editor's zoom, scrolled to its current page.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtView.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/Scrivane.h"
#include "platform/report/qt/PageLayout.h"
#include "platform/report/qt/ReportOutput.h"

namespace m44::report::qt {

namespace {

constexpr int kGapPx = 12;  // grey space around the pages

class PagesWidget : public QWidget {
  public:
    explicit PagesWidget(EditorWindow& editor) : editor_(editor) {}

    const PageLayout* Layout() const {
        auto* backend = dynamic_cast<QtEditorBackend*>(editor_.Backend());
        if (!backend || !editor_.Shown()) return nullptr;
        return &backend->Layout(*editor_.Shown());
    }
    double Scale() const { return logicalDpiX() / kLayoutDpi * editor_.Zoom() / 100.0; }
    QSizeF PageSizePx() const {
        const PageLayout* l = Layout();
        if (!l) return {};
        return {l->Page().PaperWidth() * kLayoutDpi * Scale(),
                l->Page().PaperHeight() * kLayoutDpi * Scale()};
    }
    // Top of page `index` in the widget.
    int PageTop(int index) const {
        return kGapPx + index * (static_cast<int>(PageSizePx().height()) + kGapPx);
    }
    void Relayout() {
        const PageLayout* l = Layout();
        QSizeF page = PageSizePx();
        int pages = l ? l->PageCount() : 0;
        setFixedSize(static_cast<int>(page.width()) + 2 * kGapPx, PageTop(pages));
        update();
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter painter(this);
        painter.fillRect(e->rect(), QColor(128, 128, 128));
        const PageLayout* l = Layout();
        if (!l) return;
        int h = static_cast<int>(PageSizePx().height());
        for (int i = 0; i < l->PageCount(); ++i) {
            QRect r(kGapPx, PageTop(i), static_cast<int>(PageSizePx().width()), h);
            if (!r.intersects(e->rect())) continue;
            painter.save();
            painter.translate(r.topLeft());
            painter.setClipRect(QRect(QPoint(0, 0), r.size()));
            l->PaintPage(painter, i, Scale());
            painter.restore();
        }
    }

  private:
    EditorWindow& editor_;
};

class ScrivaneView : public forms::qt::ControlView {
  public:
    ScrivaneView(forms::Control& c, QWidget* parent, forms::qt::QtFormWindow& w)
        : ControlView(c, w),
          area_(new QScrollArea(parent)),
          pages_(new PagesWidget(static_cast<Scrivane&>(c).Editor())) {
        area_->setWidget(pages_);
        area_->setAlignment(Qt::AlignHCenter);
        area_->setBackgroundRole(QPalette::Dark);
        SetWidget(area_);
    }

  protected:
    void SyncContent() override {
        auto& editor = static_cast<Scrivane&>(control()).Editor();
        pages_->Relayout();
        if (editor.CurrentPage() > 0)
            area_->verticalScrollBar()->setValue(pages_->PageTop(editor.CurrentPage() - 1) -
                                                 kGapPx);
    }

  private:
    QScrollArea* area_;
    PagesWidget* pages_;
};

}  // namespace

void EnsureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "m44-reports";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

int ScrivaneScrollPosition(forms::UiHost& host, forms::Form& form) {
    QWidget* window = forms::qt::WindowOf(host, form);
    auto* area = window ? window->findChild<QScrollArea*>() : nullptr;
    return area ? area->verticalScrollBar()->value() : -1;
}

void RegisterReportViews() { forms::qt::RegisterViewOf<ScrivaneView>("Scrivane"); }

}  // namespace m44::report::qt
