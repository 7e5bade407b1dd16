// Widgets of the common controls: tree, list view, tool bar, status bar, tab strip and the
// tabbed dialog.
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <map>

#include "platform/forms/Bars.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/GuardedApplication.h"
#include "platform/forms/qt/QtFormWindow.h"

namespace m44::forms::qt {
namespace {

// A row names what it shows by address and serial. The rows are rebuilt only when the window
// next refreshes, so until then a row may stand for a node or item the model has dropped,
// whose address a new one may already have taken: the model answers whether the pair is one
// of its own, and a row whose pair is not shows nothing.
constexpr int kSerialRole = Qt::UserRole + 1;

template <class T>
void Tag(QTreeWidgetItem* row, T& shown) {
    row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(&shown));
    row->setData(0, kSerialRole, QVariant::fromValue<qulonglong>(shown.Serial()));
}

template <class T>
void Tag(QListWidgetItem* row, T& shown) {
    row->setData(Qt::UserRole, QVariant::fromValue<void*>(&shown));
    row->setData(kSerialRole, QVariant::fromValue<qulonglong>(shown.Serial()));
}

template <class T, class Model>
T* Shown(const Model& model, const QTreeWidgetItem* row) {
    if (!row) return nullptr;
    auto* p = static_cast<T*>(row->data(0, Qt::UserRole).value<void*>());
    return model.Holds(p, row->data(0, kSerialRole).toULongLong()) ? p : nullptr;
}

template <class T, class Model>
T* Shown(const Model& model, const QListWidgetItem* row) {
    if (!row) return nullptr;
    auto* p = static_cast<T*>(row->data(Qt::UserRole).value<void*>());
    return model.Holds(p, row->data(kSerialRole).toULongLong()) ? p : nullptr;
}

QIcon IconFrom(const ImageList* il, const ImageRef& ref) {
    if (!il || ref.Empty() || il->IndexOf(ref) == 0) return {};
    return LoadIcon(il->Find(ref)->Picture);
}

class TreeViewView : public ControlView {
  public:
    TreeViewView(Control& c, QWidget* p, QtFormWindow& win)
        : ControlView(c, win), w_(new FocusFramedView<QTreeWidget>(p)) {
        SetWidget(w_);
        UseClassicRows(w_);
        w_->setHeaderHidden(true);
        ConnectGuarded(w_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) {
            if (Node* n = NodeOf(it); n && !syncing()) model().UserClickNode(*n);
        });
        ConnectGuarded(w_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it, int) {
            if (Node* n = NodeOf(it); n && !syncing()) model().UserDblClickNode(*n);
        });
        auto toggle = [this](QTreeWidgetItem* it) {
            if (Node* n = NodeOf(it); n && !syncing() && n->Expanded() != it->isExpanded())
                model().UserToggleNode(*n);
        };
        // A node reached with the arrow keys is chosen as a clicked one is, as the classic
        // tree reports its NodeClick for the keyboard too.
        ConnectGuarded(w_, &QTreeWidget::currentItemChanged, this,
                       [this](QTreeWidgetItem* it, QTreeWidgetItem*) {
                           Node* n = NodeOf(it);
                           if (!n || syncing() || QGuiApplication::mouseButtons() != Qt::NoButton ||
                               n == model().SelectedItem())
                               return;
                           model().UserClickNode(*n);
                       });
        ConnectGuarded(w_, &QTreeWidget::itemExpanded, this, toggle);
        ConnectGuarded(w_, &QTreeWidget::itemCollapsed, this, toggle);
        AddMouseSource(w_->viewport());
        // The widget answers the model's hit test while it exists (it outlives neither the
        // view nor, through the guard, the lambda's use of it).
        QPointer<QTreeWidget> tree = w_;
        TreeView* owner = &model();
        model().SetViewHitTest([tree, owner](float x, float y) -> std::optional<Node*> {
            if (!tree || !tree->isVisible()) return std::nullopt;
            const QPoint p = tree->viewport()->mapFrom(
                tree,
                QPoint(static_cast<int>(x) / kTwipsPerPixel, static_cast<int>(y) / kTwipsPerPixel));
            QTreeWidgetItem* it = tree->viewport()->rect().contains(p) ? tree->itemAt(p) : nullptr;
            return Shown<Node>(*owner, it);
        });
    }
    void SyncContent() override {
        TreeView& m = model();
        w_->clear();
        items_.clear();
        for (Node* root : m.Roots()) Add(nullptr, *root);
        for (auto& [node, item] : items_) item->setExpanded(node->Expanded());
        if (Node* s = m.SelectedItem()) w_->setCurrentItem(items_[s]);
        w_->setRootIsDecorated(m.LineStyle() == 1 || m.Style() >= 6);
    }

  private:
    TreeView& model() const { return static_cast<TreeView&>(control()); }
    void Add(QTreeWidgetItem* parent, Node& n) {
        auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(w_);
        it->setText(0, ToQt(n.Text()));
        it->setIcon(0, IconFrom(model().ImageListRef(), n.Image()));
        QFont f = it->font(0);
        f.setBold(n.Bold());
        it->setFont(0, f);
        it->setForeground(0, ToQColor(n.ForeColor()));
        Tag(it, n);
        items_[&n] = it;
        for (Node* c : n.ChildNodes()) Add(it, *c);
        if (n.Children() == 0 && !n.Expanded())
            it->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    Node* NodeOf(QTreeWidgetItem* it) const { return Shown<Node>(model(), it); }
    QTreeWidget* w_;
    std::map<Node*, QTreeWidgetItem*> items_;
};

// Report view as a tree with columns; icon, small-icon and list views as a list widget.
class ListViewView : public ControlView {
  public:
    ListViewView(Control& c, QWidget* p, QtFormWindow& win)
        : ControlView(c, win),
          stack_(new QStackedWidget(p)),
          report_(new FocusFramedView<QTreeWidget>),
          list_(new FocusFramedView<QListWidget>) {
        SetWidget(stack_);
        stack_->addWidget(report_);
        stack_->addWidget(list_);
        report_->setRootIsDecorated(false);
        UseClassicRows(report_);
        UseClassicRows(list_);
        ConnectGuarded(report_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) {
            Click(Shown<ListItem>(model(), it), false);
        });
        ConnectGuarded(list_, &QListWidget::itemClicked, this,
                       [this](QListWidgetItem* it) { Click(Shown<ListItem>(model(), it), false); });
        // The arrow keys move the highlight: the highlighted row becomes the selected one,
        // so that Enter and the commands act on it, and in a list of one choice it is chosen
        // as a clicked one is (the common control reports its ItemClick for the keyboard too).
        ConnectGuarded(report_, &QTreeWidget::currentItemChanged, this,
                       [this](QTreeWidgetItem* it, QTreeWidgetItem*) {
                           KeyMoved(Shown<ListItem>(model(), it));
                       });
        ConnectGuarded(list_, &QListWidget::currentItemChanged, this,
                       [this](QListWidgetItem* it, QListWidgetItem*) {
                           KeyMoved(Shown<ListItem>(model(), it));
                       });
        report_->header()->setSectionsClickable(true);
        ConnectGuarded(report_->header(), &QHeaderView::sectionClicked, this, [this](int i) {
            if (!syncing()) model().UserClickColumn(i + 1);
        });
        AddMouseSource(report_->viewport());
        AddMouseSource(list_->viewport());
        // The keyboard focus lands on the inner list, not on the stack round it.
        report_->installEventFilter(this);
        list_->installEventFilter(this);
        QPointer<QStackedWidget> stack = stack_;
        QPointer<QTreeWidget> report = report_;
        QPointer<QListWidget> list = list_;
        ListView* owner = &model();
        model().SetViewHitTest([stack, report, list, owner](float x,
                                                            float y) -> std::optional<ListItem*> {
            if (!stack || !report || !list || !stack->isVisible()) return std::nullopt;
            const QPoint at(static_cast<int>(x) / kTwipsPerPixel,
                            static_cast<int>(y) / kTwipsPerPixel);
            if (stack->currentWidget() == report) {
                const QPoint v = report->viewport()->mapFrom(stack, at);
                return report->viewport()->rect().contains(v)
                           ? Shown<ListItem>(*owner, report->itemAt(v))
                           : nullptr;
            }
            const QPoint v = list->viewport()->mapFrom(stack, at);
            return list->viewport()->rect().contains(v) ? Shown<ListItem>(*owner, list->itemAt(v))
                                                        : nullptr;
        });
    }
    void SyncContent() override {
        ListView& m = model();
        const bool report = m.View() == lvwReport;
        UseRowSelection(report_, m.MultiSelect());
        UseRowSelection(list_, m.MultiSelect());
        stack_->setCurrentIndex(report ? 0 : 1);
        // The focus given to the list (by the form, or a click) goes to the list shown.
        stack_->setFocusProxy(report ? static_cast<QWidget*>(report_) : list_);
        if (report) {
            report_->clear();
            QStringList heads;
            for (const auto& col : m.Columns()) heads << ToQt(col.Text);
            report_->setColumnCount(std::max(1, static_cast<int>(heads.size())));
            report_->setHeaderLabels(heads);
            // A list without columns has no header (Qt would number its one column "1").
            report_->setHeaderHidden(m.HideColumnHeaders() || heads.isEmpty());
            for (int i = 0; i < m.ColumnCount(); ++i)
                report_->setColumnWidth(i, Px(m.Columns()[i].Width));
            for (const auto& item : m.Items()) {
                auto* it = new QTreeWidgetItem(report_);
                for (int c = 0; c < std::max(1, m.ColumnCount()); ++c) {
                    it->setText(c, ToQt(item->ColumnText(c)));
                    if (c < m.ColumnCount() && m.Columns()[c].Alignment == lvwColumnRight)
                        it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
                }
                it->setIcon(0, IconFrom(m.SmallIcons(), item->SmallIcon()));
                Tag(it, *item);
                it->setSelected(item->Selected());
                if (m.CheckBoxes())
                    it->setCheckState(0, item->Checked() ? Qt::Checked : Qt::Unchecked);
                if (item.get() == m.SelectedItem()) {
                    report_->selectionModel()->setCurrentIndex(report_->indexFromItem(it),
                                                               QItemSelectionModel::NoUpdate);
                    report_->scrollToItem(it);
                }
            }
        } else {
            list_->clear();
            list_->setViewMode(m.View() == lvwIcon ? QListView::IconMode : QListView::ListMode);
            list_->setFlow(m.View() == lvwList ? QListView::TopToBottom : QListView::LeftToRight);
            list_->setWrapping(m.View() != lvwList || true);
            for (const auto& item : m.Items()) {
                auto* it = new QListWidgetItem(ToQt(item->Text()), list_);
                it->setIcon(m.View() == lvwIcon ? IconFrom(m.Icons(), item->Icon())
                                                : IconFrom(m.SmallIcons(), item->SmallIcon()));
                Tag(it, *item);
                it->setSelected(item->Selected());
                if (item.get() == m.SelectedItem()) {
                    list_->selectionModel()->setCurrentIndex(list_->indexFromItem(it),
                                                             QItemSelectionModel::NoUpdate);
                    list_->scrollToItem(it);
                }
            }
        }
    }

  protected:
    // A double click opens the row under the pointer. The first click of the pair may have
    // refilled the widget's rows (the window refreshes the list on a click), so Qt's own
    // item double-click signal, which wants the same row object twice, would not come.
    bool FilterEvent(QObject* watched, QEvent* event) override {
        // Which highlight moves come from the keys: the list also moves it by itself (the
        // first row when it takes the focus), which raises no click.
        if (watched == report_ || watched == list_) {
            if (event->type() == QEvent::KeyPress) keyHeld_ = true;
            if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
                keyHeld_ = false;
        }
        // A click on a blank part of the list or Tab gives the list the keys: the form's
        // active control too, so that Enter goes to the list.
        if (event->type() == QEvent::FocusIn && (watched == report_ || watched == list_))
            return ControlView::FilterEvent(stack_, event);
        // Tab goes through the form's order, as from every control: the list's own chain of
        // widgets would pass over what the form holds after it.
        if (event->type() == QEvent::KeyPress && (watched == report_ || watched == list_)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return ControlView::FilterEvent(stack_, event);
            // Typed text searches the rows as every list searches (the model's search, with
            // its interval and rule): the list's own search never runs.
            if (const int a = TypedCharOf(static_cast<QKeyEvent*>(event));
                a && (a != ' ' || model().Searching())) {
                model().UserKey(a);
                Sync();
                return true;
            }
        }
        // The right button selects the row under it, as the common control does, before
        // the mouse-up handlers ask which row is selected (the pop-up menu describes it);
        // a row already among the selected keeps the selection as it is.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
            (watched == report_->viewport() || watched == list_->viewport()) && !syncing() &&
            model().IsUsable()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            ListItem* item = watched == report_->viewport()
                                 ? Shown<ListItem>(model(), report_->itemAt(at))
                                 : Shown<ListItem>(model(), list_->itemAt(at));
            if (item && !item->Selected()) model().SetSelectedItem(item);
        }
        if (event->type() != QEvent::MouseButtonDblClick ||
            (watched != report_->viewport() && watched != list_->viewport()))
            return ControlView::FilterEvent(watched, event);
        auto* me = static_cast<QMouseEvent*>(event);
        const bool handled = ControlView::FilterEvent(watched, event);
        if (me->button() != Qt::LeftButton) return handled;
        const QPoint at = me->position().toPoint();
        Click(watched == report_->viewport() ? Shown<ListItem>(model(), report_->itemAt(at))
                                             : Shown<ListItem>(model(), list_->itemAt(at)),
              true);
        return true;
    }

  private:
    ListView& model() const { return static_cast<ListView&>(control()); }
    // A highlight moved by a key (a click selects through its own event).
    void KeyMoved(ListItem* item) {
        if (syncing() || !item || QGuiApplication::mouseButtons() != Qt::NoButton) return;
        const int shift = HeldShift() & (vbShiftMask | vbCtrlMask);
        if (shift != 0) {
            // Shift or Ctrl with a key of the list's own extends or keeps the selection of a
            // list of several choices, in the model the commands read (the widget alone would
            // show rows selected that a report or a delete then passes by). A move the list
            // makes by itself with them held (Shift+Tab into it) selects nothing.
            if (keyHeld_ && model().MultiSelect()) model().UserKeyMove(*item, shift);
            return;
        }
        if (item == model().SelectedItem() && item->Selected()) return;
        // In a list of one choice the keys choose as a click does. The list's own move (its
        // first row as it takes the focus) only highlights; the keys in a list of several
        // choices select the row and anchor there, raising no click, as its commands act on
        // the rows selected.
        if (keyHeld_ && !model().MultiSelect())
            model().UserClickItem(*item);
        else if (keyHeld_)
            model().UserKeyMove(*item);
        else
            model().SetSelectedItem(item);
    }
    void Click(ListItem* item, bool dbl) {
        if (syncing() || !item) return;
        if (dbl)
            model().UserDblClickItem(*item);
        else
            model().UserClickItem(*item, HeldShift());
    }
    QStackedWidget* stack_;
    QTreeWidget* report_;
    QListWidget* list_;
    bool keyHeld_ = false;
};

class ToolbarView : public ControlView {
  public:
    ToolbarView(Control& c, QWidget* p, QtFormWindow& win)
        : ControlView(c, win), w_(new QToolBar(p)) {
        SetWidget(w_);
        w_->setMovable(false);
    }
    void SyncContent() override {
        Toolbar& m = static_cast<Toolbar&>(control());
        w_->clear();
        w_->setIconSize(QSize(m.ImageListRef() ? m.ImageListRef()->ImageWidth() : 16,
                              m.ImageListRef() ? m.ImageListRef()->ImageHeight() : 16));
        for (const ToolButton& b : m.Buttons()) {
            if (!b.Visible) continue;
            if (b.Style == tbrSeparator || b.Style == tbrPlaceholder) {
                w_->addSeparator();
                continue;
            }
            QAction* a = w_->addAction(IconFrom(m.ImageListRef(), b.Image), ToQt(b.Caption));
            a->setEnabled(b.Enabled);
            a->setCheckable(b.Style == tbrCheck || b.Style == tbrButtonGroup);
            a->setChecked(b.Value);
            if (m.ShowTips()) a->setToolTip(ToQt(b.ToolTipText));
            const std::string key = b.Key;
            ConnectGuarded(a, &QAction::triggered, this, [this, key, &m] {
                if (!syncing()) m.UserClickButton(key);
            });
        }
        w_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }

  private:
    QToolBar* w_;
};

class StatusBarView : public ControlView {
  public:
    StatusBarView(Control& c, QWidget* p, QtFormWindow& win)
        : ControlView(c, win), w_(new QStatusBar(p)) {
        SetWidget(w_);
        w_->setSizeGripEnabled(false);
    }
    void SyncContent() override {
        StatusBar& m = static_cast<StatusBar&>(control());
        for (QLabel* l : labels_) {
            w_->removeWidget(l);
            delete l;
        }
        labels_.clear();
        if (m.Style() == sbrSimple) {
            auto* l = new QLabel(ToQt(m.SimpleText()));
            w_->addWidget(l, 1);
            labels_.push_back(l);
            return;
        }
        for (int i = 1; i <= m.PanelCount(); ++i) {
            const StatusPanel& p = m.Panels()[i - 1];
            if (!p.Visible) continue;
            auto* l = new QLabel(ToQt(m.PanelDisplayText(i)));
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setMinimumWidth(Px(p.AutoSize == sbrSpring ? p.MinWidth : p.Width));
            l->setToolTip(ToQt(p.ToolTipText));
            w_->addWidget(l, p.AutoSize == sbrSpring ? 1 : 0);
            labels_.push_back(l);
        }
    }

  private:
    QStatusBar* w_;
    std::vector<QLabel*> labels_;
};

class TabStripView : public ControlView {
  public:
    TabStripView(Control& c, QWidget* p, QtFormWindow& win)
        : ControlView(c, win), w_(new FocusFramed<QTabBar>(p)) {
        SetWidget(w_);
        // The style marks no tab of a bare strip as focused: the strip frames itself.
        ConnectGuarded(w_, &QTabBar::tabBarClicked, this, [this](int i) {
            if (syncing() || i < 0) return;
            model().UserSelect(i + 1);
            Sync();
        });
    }
    void SyncContent() override {
        TabStrip& m = model();
        while (w_->count() > 0) w_->removeTab(0);
        for (const Tab& t : m.Tabs()) {
            int i = w_->addTab(ToQt(t.Caption));
            w_->setTabToolTip(i, ToQt(t.ToolTipText));
        }
        w_->setCurrentIndex(m.SelectedIndex() - 1);
    }

  private:
    TabStrip& model() const { return static_cast<TabStrip&>(control()); }
    QTabBar* w_;
};

// The tabbed dialog: a tab bar over a page area; the controls of every tab are children of
// the widget at the positions declared relative to the control, shown per the model.
class TabbedDialogView : public ControlView {
  public:
    TabbedDialogView(Control& c, QWidget* p, QtFormWindow& win)
        : ControlView(c, win), w_(new QFrame(p)), bar_(new QTabBar(w_)) {
        SetWidget(w_);
        w_->setFrameShape(QFrame::StyledPanel);
        bar_->setExpanding(false);
        // The focus of the control is its row of tabs, which marks it on the current tab;
        // Tab there goes through the form's order, as from every control.
        w_->setFocusProxy(bar_);
        bar_->installEventFilter(this);
        ConnectGuarded(bar_, &QTabBar::tabBarClicked, this, [this](int i) {
            if (syncing() || i < 0) return;
            model().UserSelect(i);
            Sync();
        });
    }
    void SyncContent() override {
        TabbedDialog& m = model();
        while (bar_->count() > 0) bar_->removeTab(0);
        for (int t = 0; t < m.Tabs(); ++t) {
            int i = bar_->addTab(QString(PlainCaption(m.TabCaption(t))));
            bar_->setTabEnabled(i, m.TabEnabled(t));
            bar_->setTabVisible(i, m.TabVisible(t));
        }
        bar_->setCurrentIndex(m.Tab());
        bar_->setGeometry(0, 0, w_->width(), bar_->sizeHint().height());
        bar_->raise();
    }

    bool FilterEvent(QObject* watched, QEvent* event) override {
        if (watched == bar_ && (event->type() == QEvent::FocusIn ||
                                (event->type() == QEvent::KeyPress &&
                                 (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab ||
                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab))))
            return ControlView::FilterEvent(w_, event);
        return ControlView::FilterEvent(watched, event);
    }

  private:
    static QString PlainCaption(const std::string& s) {
        QString q = ToQt(s);
        q.replace("&&", "\x01");
        q.remove('&');
        q.replace("\x01", "&");
        return q;
    }
    TabbedDialog& model() const { return static_cast<TabbedDialog&>(control()); }
    QFrame* w_;
    QTabBar* bar_;
};

}  // namespace

void RegisterCommonViews() {
    RegisterViewOf<TreeViewView>("TreeView");
    RegisterViewOf<ListViewView>("ListView");
    RegisterViewOf<ToolbarView>("Toolbar");
    RegisterViewOf<StatusBarView>("StatusBar");
    RegisterViewOf<TabStripView>("TabStrip");
    RegisterViewOf<TabbedDialogView>("TabbedDialog");
}

}  // namespace m44::forms::qt
