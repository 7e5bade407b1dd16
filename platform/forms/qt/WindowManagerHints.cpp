// Openbox gives every dialog and normal window a minimise button, and a minimise entry in its
// window menu, whatever the program declares: it reads the Motif functions only for moving
// and resizing ("don't let the hints kill any buttons"). The only kinds of window it leaves
// without minimise and maximise are tool bars and menus. A message box is a dialog of its
// owner that must be answered: minimised, it would leave the owner blocked with nothing to
// answer on the screen. Under openbox the box is therefore declared a tool bar window first,
// and a dialog after it for any reader that skips the first; under any other manager the
// box keeps the dialog type Qt gives it, and the Motif hints Qt writes serve.
#include "platform/forms/qt/WindowManagerHints.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace m44::forms::qt {
namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto cookie =
        xcb_intern_atom(c, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The window property as raw bytes (at most 1 KiB), empty when it is not set.
std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type) {
    const auto cookie = xcb_get_property(c, 0, w, prop, type, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply) return {};
    const int length = xcb_get_property_value_length(reply.get());
    if (length <= 0) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<size_t>(length));
}

// The running window manager's name, as it announces itself on the root window (the
// window its _NET_SUPPORTING_WM_CHECK names carries _NET_WM_NAME).
std::string WindowManagerName(xcb_connection_t* c, xcb_window_t root) {
    const xcb_window_t wm =
        FirstWindowOf(Property(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW));
    if (wm == 0) return {};
    return Property(c, wm, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"));
}

}  // namespace

std::uint32_t FirstWindowOf(std::string_view property) {
    std::uint32_t window = 0;
    if (property.size() < sizeof window) return 0;
    std::memcpy(&window, property.data(), sizeof window);
    return window;
}

void OfferNoMinimise(QWidget& box) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
    if (!screen.rem) return;
    if (WindowManagerName(c, screen.data->root) != "Openbox") return;
    const auto id = static_cast<xcb_window_t>(box.winId());
    const xcb_atom_t types[] = {Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                Atom(c, "_NET_WM_WINDOW_TYPE_DIALOG")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                        32, 2, types);
    xcb_flush(c);
}

}  // namespace m44::forms::qt
