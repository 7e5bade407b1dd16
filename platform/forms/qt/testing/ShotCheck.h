// What a saved picture of a form must show: every shown control that carries text or a border
// is drawn where the form puts it, so a window that paints nothing, or only its background,
// fails the screenshot tests rather than passing them on its size.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"

namespace m44::forms::qt::testing {

// True when the region holds more than one colour: something was drawn in it.
inline bool RegionInked(const QImage& shot, const QRect& region) {
    const QRect r = region.intersected(shot.rect());
    if (r.width() < 1 || r.height() < 1) return false;
    const QRgb first = shot.pixel(r.left(), r.top());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (shot.pixel(x, y) != first) return true;
    return false;
}

// A kind whose widget always draws a border or a face, whatever its text.
inline bool DrawsItsFrame(const Control& c) {
    static const char* const kinds[] = {
        "TextBox",  "ComboBox", "ListBox",      "CommandButton", "DataGrid",      "Grid",
        "ListView", "TreeView", "TabbedDialog", "TabStrip",      "NumberWithUnit"};
    for (const char* k : kinds)
        if (std::strcmp(c.TypeName(), k) == 0) return true;
    return false;
}

// The names of the shown controls that should be drawn (a caption of their own, or a kind that
// always draws its frame) but whose place in `shot` (the window grabbed whole) is one colour.
// `shot` must be the picture of `form`'s window as `SaveScreenshot` grabs it.
inline std::vector<std::string> UndrawnControls(UiHost& host, const Form& form,
                                                const QImage& shot) {
    std::vector<std::string> undrawn;
    auto* window = dynamic_cast<QtFormWindow*>(WindowOf(host, form));
    if (!window) return {"<the form has no window>"};
    for (const Control* c : form.Controls()) {
        if (!c->IsShown()) continue;
        bool captioned = false;
        for (char ch : c->Caption()) captioned |= ch != ' ';
        if (!captioned && !DrawsItsFrame(*c)) continue;
        // A label written in its own background colour is meant unseen (an unused row's value).
        if (!DrawsItsFrame(*c) && c->ForeColor() == c->BackColor()) continue;
        ControlView* view = window->ViewOf(c);
        QWidget* w = view ? view->widget() : nullptr;
        if (!w || !w->isVisible() || w->width() < 4 || w->height() < 4) continue;
        const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
        // A control the window cannot show (scrolled or clipped away) is no fault of the paint.
        if (!shot.rect().contains(place.center())) continue;
        if (!RegionInked(shot, place))
            undrawn.push_back(c->Index() < 0 ? c->Name()
                                             : c->Name() + "(" + std::to_string(c->Index()) + ")" +
                                                   " '" + c->Caption() + "'");
    }
    return undrawn;
}

// The whole picture is more than a background: at least `least` colours in it.
inline int ColourCount(const QImage& shot, int least) {
    std::set<QRgb> seen;
    for (int y = 0; y < shot.height() && static_cast<int>(seen.size()) < least; ++y)
        for (int x = 0; x < shot.width(); ++x) seen.insert(shot.pixel(x, y));
    return static_cast<int>(seen.size());
}

}  // namespace m44::forms::qt::testing
