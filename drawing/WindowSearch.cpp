// Window search over the X11 window tree with libX11: window names (WM_NAME) and classes
// (WM_CLASS) of a window's direct children, in the server's stacking order.
#include "drawing/WindowSearch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <vector>

#include "platform/runtime/Strings.h"

namespace m44::drawing {

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct Child {
    Window id;
    std::string name, cls;
};

// The direct children of `parent` (0 = the root) with their names and classes.
bool Children(long parent, std::vector<Child>& out) {
    DisplayPtr d(XOpenDisplay(nullptr));
    if (!d) return false;
    // A window that disappears while it is read is no failure of the search.
    XSetErrorHandler(IgnoreErrors);
    Window root = 0, parentOut = 0, *kids = nullptr;
    unsigned int n = 0;
    const Window start = parent == 0 ? DefaultRootWindow(d.get()) : static_cast<Window>(parent);
    if (!XQueryTree(d.get(), start, &root, &parentOut, &kids, &n)) return true;
    for (unsigned int i = 0; i < n; ++i) {
        Child c{kids[i], {}, {}};
        char* name = nullptr;
        if (XFetchName(d.get(), kids[i], &name) && name) {
            c.name = name;
            XFree(name);
        }
        XClassHint hint{};
        if (XGetClassHint(d.get(), kids[i], &hint)) {
            if (hint.res_class) c.cls = hint.res_class;
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
        }
        out.push_back(std::move(c));
    }
    if (kids) XFree(kids);
    return true;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           TextEquals(std::string_view(text).substr(0, prefix.size()), prefix);
}

}  // namespace

long FindChildWindow(long parent, short searchType, const std::string& text, bool& ok) {
    std::vector<Child> kids;
    ok = Children(parent, kids);
    if (!ok || kids.empty()) return 0;
    if (searchType != 1 && searchType != 2) return static_cast<long>(kids.front().id);
    for (const auto& c : kids)
        if (StartsWithNoCase(searchType == 1 ? c.name : c.cls, text))
            return static_cast<long>(c.id);
    return 0;
}

long FindChildWindow2(long parent, const std::string& caption, const std::string& className,
                      bool& ok) {
    std::vector<Child> kids;
    ok = Children(parent, kids);
    for (const auto& c : kids)
        if (StartsWithNoCase(c.name, caption) && StartsWithNoCase(c.cls, className))
            return static_cast<long>(c.id);
    return 0;
}

}  // namespace m44::drawing
