// A model form shown as a Qt main window, its controls' views and its menu bar.
#include "platform/forms/qt/QtFormWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <string_view>

#include "platform/forms/Menu.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/GuardedApplication.h"

namespace m44::forms::qt {

QtFormWindow::QtFormWindow(Form& form) : form_(form), client_(new QWidget(this)) {
    setCentralWidget(client_);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(ToQt(form.Name()));
    // Lets outside tools (the desktop window test, accessibility) tell the windows apart.
    setWindowRole(ToQt(form.Name()));
    // Containers come before their contents; declaration order is kept otherwise.
    std::vector<Control*> pending(form.Controls().begin(), form.Controls().end());
    while (!pending.empty()) {
        std::vector<Control*> later;
        for (Control* c : pending) {
            if (c->Container() && c->Container() != &form && !views_.count(c->Container()) &&
                std::find(pending.begin(), pending.end(), c->Container()) != pending.end())
                later.push_back(c);
            else
                AddView(*c);
        }
        if (later.size() == pending.size()) {
            for (Control* c : later) AddView(*c);
            break;
        }
        pending = std::move(later);
    }
    StackDeclared();
    formChanged_ = form.Changed.Connect([this](Control&) {
        windowDirty_ = true;
        ScheduleFlush();
    });
    added_ = form.ControlAdded.Connect([this](Control& c) { AddView(c); });
    removed_ = form.ControlRemoved.Connect([this](Control& c) { RemoveView(c); });
    // A repaint the code asks for is done now: what changed is on screen even when the
    // window closes before the event loop would have painted it.
    refresh_ = form.RefreshRequested.Connect([this](Control&) {
        FlushNow();
        repaint();
    });
    RebuildMenus();
    SyncWindow();
}

namespace {
// Whether `outer`, a kind drawn round other controls (a frame, a picture, a panel, a tab
// control), covers all of `inner` and more. Other kinds keep the declared order: a focus
// trap hidden behind a button stays behind it.
bool Encloses(const Control& outer, const Control& inner) {
    if (!outer.IsContainer() && std::string_view(outer.TypeName()) != "TabStrip") return false;
    const int ol = outer.Left(), ot = outer.Top(), il = inner.Left(), it = inner.Top();
    const int orr = ol + outer.Width(), ob = ot + outer.Height();
    const int ir = il + inner.Width(), ib = it + inner.Height();
    if (ol > il || ot > it || orr < ir || ob < ib) return false;
    return ol != il || ot != it || orr != ir || ob != ib;
}
}  // namespace

void QtFormWindow::StackDeclared() {
    // Siblings: the controls of one container (and one page of a tabbed one), in the order
    // they are declared.
    std::map<std::pair<const Control*, int>, std::vector<const Control*>> siblings;
    for (const Control* c : form_.Controls())
        if (ControlView* v = ViewOf(c); v && v->widget())
            siblings[{c->Container(), c->ContainerTab()}].push_back(c);
    for (auto& [where, order] : siblings) {
        // The classic runtime draws a control declared earlier above one declared later (a
        // full-size panel declared last lies beneath the buttons declared before it), where Qt
        // puts a later-made sibling on top. A control that encloses a sibling without holding
        // it (a frame drawn round lists and buttons declared on the form, a tab control under
        // a frame laid over its pages) lies beneath that sibling whatever the order: drawn
        // over, it would take every click meant for what it encloses. Equal places keep the
        // declared order (panels of one place, one shown at a time).
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t i = 0; i < order.size() && !moved; ++i)
                for (std::size_t j = order.size(); j-- > i + 1;)
                    if (Encloses(*order[i], *order[j])) {
                        const Control* outer = order[i];
                        order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
                        order.insert(order.begin() + static_cast<std::ptrdiff_t>(j), outer);
                        moved = true;
                        break;
                    }
        }
        // Raised from the bottom up: the first of `order` ends on top.
        for (auto it = order.rbegin(); it != order.rend(); ++it) ViewOf(*it)->widget()->raise();
    }
}

QtFormWindow::~QtFormWindow() {
    form_.Changed.Disconnect(formChanged_);
    form_.ControlAdded.Disconnect(added_);
    form_.ControlRemoved.Disconnect(removed_);
    form_.RefreshRequested.Disconnect(refresh_);
    for (auto& [c, id] : changedConnections_) const_cast<Control*>(c)->Changed.Disconnect(id);
    dirty_.clear();
    views_.clear();
}

ControlView* QtFormWindow::ViewOf(const Control* c) const {
    auto it = views_.find(c);
    return it == views_.end() ? nullptr : it->second.get();
}

void QtFormWindow::AddView(Control& c) {
    if (views_.count(&c) || changedConnections_.count(&c)) return;
    if (dynamic_cast<Menu*>(&c)) {
        changedConnections_[&c] = c.Changed.Connect([this](Control&) { MarkMenusDirty(); });
        menuStructureDirty_ = true;
        MarkMenusDirty();
        return;
    }
    QWidget* parent = client_;
    if (ControlView* cv = ViewOf(c.Container()); cv && cv->childParent())
        parent = cv->childParent();
    auto view = MakeView(c, parent, *this);
    ControlView* raw = view.get();
    if (view) views_[&c] = std::move(view);
    changedConnections_[&c] = c.Changed.Connect([this, raw, &c](Control&) {
        if (raw) MarkDirty(raw);
        // Controls inside a container follow its visibility, also those in a frame inside
        // it (a tab page's frames), which see no change of their own when the page shows.
        MarkInsideDirty(&c);
    });
}

void QtFormWindow::RemoveView(Control& c) {
    auto conn = changedConnections_.find(&c);
    if (conn != changedConnections_.end()) {
        c.Changed.Disconnect(conn->second);
        changedConnections_.erase(conn);
    }
    auto it = views_.find(&c);
    if (it != views_.end()) {
        dirty_.erase(it->second.get());
        views_.erase(it);
    }
    if (dynamic_cast<Menu*>(&c)) {
        menuStructureDirty_ = true;
        MarkMenusDirty();
    }
}

void QtFormWindow::MarkInsideDirty(const Control* container) {
    for (auto& [other, v] : views_) {
        if (other->Container() != container) continue;
        MarkDirty(v.get());
        if (other->IsContainer()) MarkInsideDirty(other);
    }
}

void QtFormWindow::MarkDirty(ControlView* view) {
    dirty_.insert(view);
    ScheduleFlush();
}

void QtFormWindow::MarkMenusDirty() {
    menusDirty_ = true;
    ScheduleFlush();
}

void QtFormWindow::ScheduleFlush() {
    if (flushScheduled_) return;
    flushScheduled_ = true;
    QTimer::singleShot(0, this, [this] { FlushNow(); });
}

void QtFormWindow::FlushNow() {
    flushScheduled_ = false;
    if (windowDirty_) SyncWindow();
    if (menusDirty_) RebuildMenus();
    auto batch = std::move(dirty_);
    dirty_.clear();
    for (ControlView* v : batch) v->Sync();
}

void QtFormWindow::SyncWindow() {
    windowDirty_ = false;
    syncingWindow_ = true;
    setWindowTitle(ToQt(form_.Caption()));
    if (!form_.Icon().empty()) setWindowIcon(LoadIcon(form_.Icon()));
    const int menuHeight = menuBar()->isHidden() ? 0 : menuBar()->sizeHint().height();
    const QSize clientSize(Px(form_.ScaleWidth()), Px(form_.ScaleHeight()));
    if (client_->size() != clientSize) {
        client_->setMinimumSize(form_.BorderStyle() == 2 ? QSize(0, 0) : clientSize);
        resize(clientSize.width(), clientSize.height() + menuHeight);
    }
    if (form_.BorderStyle() != 2)
        setFixedSize(clientSize.width(), clientSize.height() + menuHeight);
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, ToQColor(form_.BackColor()));
    client_->setPalette(pal);
    client_->setAutoFillBackground(true);
    syncingWindow_ = false;
}

void QtFormWindow::FillMenu(QMenu* qmenu, Menu& menu, bool clickOnTrigger) {
    for (Menu* item : menu.Items()) {
        QAction* a = nullptr;
        if (item->IsSeparator()) {
            a = qmenu->addSeparator();
        } else if (!item->Items().empty()) {
            QMenu* sub = qmenu->addMenu(ToQt(item->Caption()));
            FillMenu(sub, *item, clickOnTrigger);
            a = sub->menuAction();
        } else {
            a = qmenu->addAction(ToQt(item->Caption()));
            if (!item->Shortcut().empty()) a->setShortcut(QKeySequence(ToQt(item->Shortcut())));
            if (clickOnTrigger)
                ConnectGuarded(a, &QAction::triggered, this, [item] { item->UserClick(); });
        }
        // Hidden items are kept (hidden) so that a menu brought up to date as it opens can
        // show them again.
        a->setData(QVariant::fromValue<void*>(item));
        SyncAction(a, *item);
    }
}

void QtFormWindow::SyncAction(QAction* a, const Menu& item) {
    a->setVisible(item.Visible());
    if (item.IsSeparator()) return;
    a->setText(ToQt(item.Caption()));
    a->setEnabled(item.Enabled());
    if (item.Items().empty()) {
        a->setCheckable(item.Checked());
        a->setChecked(item.Checked());
    }
}

void QtFormWindow::SyncMenu(QMenu* qmenu) {
    for (QAction* a : qmenu->actions()) {
        auto* item = static_cast<Menu*>(a->data().value<void*>());
        if (!item) continue;
        SyncAction(a, *item);
        if (a->menu()) SyncMenu(a->menu());
    }
}

void QtFormWindow::RebuildMenus() {
    menusDirty_ = false;
    QMenuBar* bar = menuBar();
    // A change of captions or availability is made in place: a menu bar rebuilt would close
    // the menu the user has open (Alt+P, then the item's letter, would go to the window).
    if (menusBuilt_ && !menuStructureDirty_) {
        bool any = false;
        for (QAction* a : bar->actions()) {
            auto* top = static_cast<Menu*>(a->data().value<void*>());
            if (!top) continue;
            a->setVisible(top->Visible());
            a->setText(ToQt(top->Caption()));
            a->setEnabled(top->Enabled());
            any = any || top->Visible();
            if (a->menu()) SyncMenu(a->menu());
        }
        bar->setVisible(any);
        return;
    }
    // New or removed menus: built anew, once no menu of the bar is open.
    if (QApplication::activePopupWidget() && bar->activeAction()) {
        menusDirty_ = true;
        QTimer::singleShot(50, this, [this] {
            if (menusDirty_) ScheduleFlush();
        });
        return;
    }
    menuStructureDirty_ = false;
    menusBuilt_ = true;
    bar->clear();
    bool any = false;
    for (Menu* top : form_.TopMenus()) {
        any = any || top->Visible();
        QAction* a = nullptr;
        if (top->Items().empty()) {
            a = bar->addAction(ToQt(top->Caption()));
            ConnectGuarded(a, &QAction::triggered, this, [top] { top->UserClick(); });
        } else {
            QMenu* m = bar->addMenu(ToQt(top->Caption()));
            FillMenu(m, *top);
            // A menu's Click comes as it opens, and sets which of its items are available.
            ConnectGuarded(m, &QMenu::aboutToShow, this, [this, top, m] {
                top->UserClick();
                if (!menuStructureDirty_) SyncMenu(m);
            });
            a = m->menuAction();
        }
        a->setData(QVariant::fromValue<void*>(top));
        a->setVisible(top->Visible());
        a->setEnabled(top->Enabled());
    }
    bar->setVisible(any);
}

void QtFormWindow::FocusControl(Control* c) {
    if (!c) return;
    // The focus is shown whichever way it came (Tab goes through the model, never through
    // Qt's own focus chain, and the style marks the focus only after a keyboard move).
    if (window()) window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
    if (ControlView* v = ViewOf(c); v && v->FocusWidget() && !v->FocusWidget()->hasFocus()) {
        v->FocusWidget()->setFocus(Qt::OtherFocusReason);
        // What the model selected as the focus came (the whole text, by Tab) shows now that
        // the widget has the keys: the next key types over it.
        v->Sync();
    }
}

void QtFormWindow::closeEvent(QCloseEvent* e) {
    // The close box unloads through QueryUnload and Unload, which may refuse. A window
    // without a control box (the splash) has no close box: the window manager's close
    // request (Alt+F4) is refused.
    if (form_.IsLoaded() && form_.Visible()) {
        e->ignore();
        if (!form_.ControlBox()) return;
        Guarded([this] { form_.UserClose(); })();
        return;
    }
    e->accept();
}

void QtFormWindow::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    // Where the user (or the window manager) put the window is the form's place, which the
    // program keeps for the next start; a maximised window keeps its normal place.
    // The window manager's placement of a window shown where it likes comes before Qt
    // counts the window visible, and may be the only move the window ever sees: it is
    // taken too, or the next start would leave the window to the manager again.
    if (syncingWindow_ || windowState() != Qt::WindowNoState) return;
    // The window's own place, inside the window manager's frame: the place the view puts
    // a window at when it shows it (before the frame is known).
    const QPoint at = geometry().topLeft();
    if (at.x() * kTwipsPerPixel == form_.Left() && at.y() * kTwipsPerPixel == form_.Top()) return;
    Guarded([this, at] { form_.Move(at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel); })();
}

void QtFormWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || syncingWindow_ || !isVisible()) return;
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    if (state != form_.WindowState()) Guarded([this, state] { form_.SetWindowState(state); })();
}

void QtFormWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (syncingWindow_ || !isVisible()) return;
    Guarded([this] {
        form_.UserResize(client_->width() * kTwipsPerPixel, client_->height() * kTwipsPerPixel);
    })();
}

}  // namespace m44::forms::qt
