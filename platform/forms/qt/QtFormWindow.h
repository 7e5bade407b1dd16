// The Qt window of one model form: the client area holds each control's widget at its
// declared position (twips / 15), the menu bar mirrors the form's menus, and closing or
// resizing the window goes into the model's events.
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/forms/Form.h"

class QAction;
class QMenu;

namespace m44::forms {
class Menu;
}

namespace m44::forms::qt {

class ControlView;

class QtFormWindow : public QMainWindow {
  public:
    explicit QtFormWindow(Form& form);
    ~QtFormWindow() override;

    Form& form() const { return form_; }
    QWidget* client() const { return client_; }
    ControlView* ViewOf(const Control* c) const;
    // Schedules a view (or the menus, or the window) to be brought up to date.
    void MarkDirty(ControlView* view);
    // Marks every control inside `container`, at any depth.
    void MarkInsideDirty(const Control* container);
    void MarkMenusDirty();
    // Brings every pending view up to date now (before a screenshot, for instance).
    void FlushNow();
    // Gives the Qt focus to the control's widget, as the model decided.
    void FocusControl(Control* c);
    // Builds a Qt menu from a model menu (pop-ups use it too).
    // With `clickOnTrigger` false the caller reads the chosen action's item itself.
    void FillMenu(QMenu* qmenu, Menu& menu, bool clickOnTrigger = true);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void AddView(Control& c);
    // Stacks the controls' widgets as the form declares them (see the source).
    void StackDeclared();
    void RemoveView(Control& c);
    void SyncWindow();
    void RebuildMenus();
    void SyncAction(QAction* a, const Menu& item);
    void SyncMenu(QMenu* qmenu);
    void ScheduleFlush();
    Form& form_;
    QWidget* client_;
    std::map<const Control*, std::unique_ptr<ControlView>> views_;
    std::map<const Control*, std::size_t> changedConnections_;
    std::set<ControlView*> dirty_;
    bool menusDirty_ = false;
    bool menuStructureDirty_ = true;
    bool menusBuilt_ = false;
    bool windowDirty_ = true;
    bool flushScheduled_ = false;
    bool syncingWindow_ = false;
    std::size_t formChanged_ = 0, added_ = 0, removed_ = 0, refresh_ = 0;
};

}  // namespace m44::forms::qt
