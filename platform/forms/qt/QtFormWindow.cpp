// A model form shown as a Qt main window, its controls' views and its menu bar.
#include "platform/forms/qt/QtFormWindow.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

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
    // The classic runtime draws a control declared earlier above one declared later (a
    // full-size panel declared last lies beneath the buttons declared before it); Qt stacks
    // a later-made sibling on top. Raising in reverse declaration order gives the first
    // declared control the top place among its siblings.
    const auto& order = form.Controls();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (ControlView* v = ViewOf(*it); v && v->widget()) v->widget()->raise();
    formChanged_ = form.Changed.Connect([this](Control&) {
        windowDirty_ = true;
        ScheduleFlush();
    });
    added_ = form.ControlAdded.Connect([this](Control& c) { AddView(c); });
    removed_ = form.ControlRemoved.Connect([this](Control& c) { RemoveView(c); });
    RebuildMenus();
    SyncWindow();
}

QtFormWindow::~QtFormWindow() {
    form_.Changed.Disconnect(formChanged_);
    form_.ControlAdded.Disconnect(added_);
    form_.ControlRemoved.Disconnect(removed_);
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
    if (dynamic_cast<Menu*>(&c)) MarkMenusDirty();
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
        if (!item->Visible()) continue;
        if (item->IsSeparator()) {
            qmenu->addSeparator();
            continue;
        }
        if (!item->Items().empty()) {
            QMenu* sub = qmenu->addMenu(ToQt(item->Caption()));
            sub->setEnabled(item->Enabled());
            FillMenu(sub, *item, clickOnTrigger);
            continue;
        }
        QAction* a = qmenu->addAction(ToQt(item->Caption()));
        a->setEnabled(item->Enabled());
        a->setCheckable(item->Checked());
        a->setChecked(item->Checked());
        if (!item->Shortcut().empty()) a->setShortcut(QKeySequence(ToQt(item->Shortcut())));
        a->setData(QVariant::fromValue<void*>(item));
        if (clickOnTrigger)
            ConnectGuarded(a, &QAction::triggered, this, [item] { item->UserClick(); });
    }
}

void QtFormWindow::RebuildMenus() {
    menusDirty_ = false;
    QMenuBar* bar = menuBar();
    bar->clear();
    bool any = false;
    for (Menu* top : form_.TopMenus()) {
        if (!top->Visible()) continue;
        any = true;
        if (top->Items().empty()) {
            QAction* a = bar->addAction(ToQt(top->Caption()));
            a->setEnabled(top->Enabled());
            ConnectGuarded(a, &QAction::triggered, this, [top] { top->UserClick(); });
            continue;
        }
        QMenu* m = bar->addMenu(ToQt(top->Caption()));
        m->setEnabled(top->Enabled());
        FillMenu(m, *top);
    }
    bar->setVisible(any);
}

void QtFormWindow::FocusControl(Control* c) {
    if (!c) return;
    if (ControlView* v = ViewOf(c); v && v->widget() && !v->widget()->hasFocus())
        v->widget()->setFocus(Qt::OtherFocusReason);
}

void QtFormWindow::closeEvent(QCloseEvent* e) {
    // The close box unloads through QueryUnload and Unload, which may refuse.
    if (form_.IsLoaded() && form_.Visible()) {
        e->ignore();
        Guarded([this] { form_.UserClose(); })();
        return;
    }
    e->accept();
}

void QtFormWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (syncingWindow_ || !isVisible()) return;
    Guarded([this] {
        form_.UserResize(client_->width() * kTwipsPerPixel, client_->height() * kTwipsPerPixel);
    })();
}

}  // namespace m44::forms::qt
