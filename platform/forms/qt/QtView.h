// Shows the forms of a UI host as Qt windows: installs the Qt back end (windows, modal
// loops, pop-up menus, common dialogs, timers on the Qt event loop) and the real message
// boxes. Form code stays the same; only the program's start-up calls this.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/UiHost.h"

class QWidget;

namespace m44::forms::qt {

// Replaces the host's back end with the Qt one and its clipboard with the system's.
// A QApplication must exist.
void InstallQtView(UiHost& host);

// Registers the installed stand-ins of the classic fonts with Qt (InstallQtView does it).
void LoadClassicFonts();

// The message-box and input-box service shown as QMessageBox and QInputDialog; an empty
// title takes `defaultTitle()` (the application's title).
std::unique_ptr<IMessageBoxService> MakeQtMessageBoxService(
    std::function<std::string()> defaultTitle);

// The width (pixels) a box's client area needs for the window manager's title bar to show
// `title` whole: the title in the bold title-bar font, beside the window's icon and its
// buttons. Message and input boxes are never narrower.
int TitleBarWidth(const std::string& title);

// The window that shows a form, or nullptr when it has none (yet).
QWidget* WindowOf(UiHost& host, const Form& form);

// Where a window whose client area is asked at `client` is shown: its frame (the window
// manager's `frame` round the client) wholly inside the available room of one screen of
// `rooms`, the one that holds most of it (or, holding none, the nearest), moved no more
// than it must and cut to the room where it is larger. A restored place (the main window
// where the user left it, on a screen since gone or made smaller) comes back on a screen.
QRect OnScreen(const QRect& client, const QMargins& frame, const QList<QRect>& rooms);

// Brings a running program's window to the front as it was: a minimised window comes back
// to the state it had before (maximised stays maximised), a shown one keeps its state.
void BringForward(QWidget* window);

// Brings every window up to date and renders a form's window to a PNG file.
bool SaveScreenshot(UiHost& host, const Form& form, const std::string& pngPath);

}  // namespace m44::forms::qt
