// The Qt view of the list with multipliers: a frame (its colour is the frame mark) around
// a two-column table, the entry's text and its multiplier edited in place, and a row
// that sets one multiplier for every entry.
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "platform/forms/MultiplierList.h"
#include "platform/forms/qt/ControlView.h"

namespace m44::forms::qt {

namespace {

class MultiplierListView : public ControlView {
  public:
    MultiplierListView(Control& c, QWidget* parent, QtFormWindow& win)
        : ControlView(c, win), frame_(new FocusFramed<QFrame>(parent)) {
        SetWidget(frame_);
        frame_->setFrameShape(QFrame::Panel);
        frame_->setFrameShadow(QFrame::Sunken);
        frame_->setAutoFillBackground(true);
        auto* col = new QVBoxLayout(frame_);
        col->setContentsMargins(3, 3, 3, 3);
        col->setSpacing(3);
        table_ = new QTableWidget(0, 2, frame_);
        table_->setObjectName("entries");
        table_->verticalHeader()->hide();
        table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
        table_->horizontalHeader()->setStretchLastSection(false);
        table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        UseRowSelection(table_, true);
        table_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
        col->addWidget(table_, 1);
        auto* row = new QHBoxLayout;
        all_ = new QLineEdit(frame_);
        all_->setObjectName("allValue");
        all_->setValidator(new QIntValidator(1, 9999, all_));
        allButton_ = new QPushButton("Set &all", frame_);
        auto* allButton = allButton_;
        allButton->setObjectName("setAll");
        row->addWidget(all_, 1);
        row->addWidget(allButton);
        col->addLayout(row);
        AddMouseSource(table_->viewport());

        QObject::connect(table_, &QTableWidget::cellClicked, this, [this](int r, int) {
            if (syncing()) return;
            model().UserSelect(r + 1, HeldShift());
            Sync();
        });
        // The arrow keys select as a click with the same keys held, in the model the
        // commands read: an arrow selects its entry alone and anchors there, Shift+arrow the
        // entries from the anchor; Ctrl+arrow, or a move along the row, selects nothing.
        QObject::connect(table_, &QTableWidget::currentCellChanged, this,
                         [this](int r, int, int previous, int) {
                             if (syncing() || !keyHeld_ || r < 0 || r == previous ||
                                 QGuiApplication::mouseButtons() != Qt::NoButton)
                                 return;
                             const int shift = HeldShift() & (vbShiftMask | vbCtrlMask);
                             if (shift != vbCtrlMask) model().UserSelect(r + 1, shift);
                             Sync();
                         });
        QObject::connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
            // A double click on the multiplier opens its editor; on the text it is the
            // list's own DblClick.
            if (!syncing() && c == 0) model().UserDblClickItem(r + 1);
        });
        QObject::connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
            if (syncing() || it->column() != 1) return;
            model().UserEditMultiplier(it->row() + 1, FromQt(it->text()));
            Sync();  // a refused value shows the kept one again
        });
        QObject::connect(allButton, &QPushButton::clicked, this, [this] {
            if (syncing()) return;
            model().UserSetAllMultipliers(FromQt(all_->text()));
            Sync();
        });
        // Its three inputs take Tab through the window's order, each in turn.
        for (QWidget* part : Parts()) part->installEventFilter(this);
    }
    QWidget* FocusWidget() const override {
        return Parts()[static_cast<std::size_t>(model().TabPart())];
    }
    bool FilterEvent(QObject* watched, QEvent* event) override {
        // Which moves of the highlight come from the keys (a click moves it too).
        if (watched == table_) {
            if (event->type() == QEvent::KeyPress) keyHeld_ = true;
            if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
                keyHeld_ = false;
        }
        const auto parts = Parts();
        const auto it = std::find(parts.begin(), parts.end(), watched);
        if (it == parts.end() || syncing()) return ControlView::FilterEvent(watched, event);
        if (event->type() == QEvent::FocusIn) {
            // A click into one of them gives the list the focus, and Tab goes on from it.
            model().UserFocusPart(static_cast<int>(it - parts.begin()));
            return ControlView::FilterEvent(widget(), event);
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* ke = static_cast<QKeyEvent*>(event);
            const bool plain = !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (plain && (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab))
                return ControlView::FilterEvent(widget(), event);
        }
        return false;
    }

    void SyncContent() override {
        MultiplierList& m = model();
        QPalette fp = frame_->palette();
        fp.setColor(QPalette::Window, ToQColor(m.FrameBackColor()));
        frame_->setPalette(fp);
        QPalette tp = table_->palette();
        tp.setColor(QPalette::Base, ToQColor(m.ListBackColor()));
        table_->setPalette(tp);
        table_->setHorizontalHeaderLabels(
            {m.Caption().empty() ? QString("Name") : ToQt(m.Caption()), QString("Multiplier")});
        static_cast<QIntValidator*>(const_cast<QValidator*>(all_->validator()))
            ->setRange(m.MinMultiplier(), m.MaxMultiplier());
        const int n = static_cast<int>(m.ListCount());
        table_->setRowCount(n);
        table_->clearSelection();
        for (int r = 0; r < n; ++r) {
            auto* text = table_->item(r, 0);
            if (!text) {
                text = new QTableWidgetItem;
                text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                table_->setItem(r, 0, text);
            }
            text->setText(ToQt(m.List(r + 1)));
            auto* mult = table_->item(r, 1);
            if (!mult) {
                mult = new QTableWidgetItem;
                mult->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
                mult->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(r, 1, mult);
            }
            mult->setText(QString::number(m.Multiplier(r + 1)));
            if (m.Selected(r + 1)) {
                text->setSelected(true);
                mult->setSelected(true);
            }
        }
        frame_->setEnabled(m.Enabled());
    }

  private:
    MultiplierList& model() const { return static_cast<MultiplierList&>(control()); }
    QFrame* frame_;
    std::array<QWidget*, 3> Parts() const { return {table_, all_, allButton_}; }
    QTableWidget* table_ = nullptr;
    QLineEdit* all_ = nullptr;
    QPushButton* allButton_ = nullptr;
    bool keyHeld_ = false;
};

}  // namespace

void RegisterMultiplierListView() { RegisterViewOf<MultiplierListView>("MultiplierList"); }

}  // namespace m44::forms::qt
