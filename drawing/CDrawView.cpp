// The exported class of the drawing manager library: a thin front over the service.
#include "drawing/CDrawView.h"

#include <chrono>
#include <thread>

#include "drawing/DrawService.h"
#include "drawing/System.h"
#include "drawing/WindowSearch.h"

namespace m44::drawing {

struct CDrawView::Impl {
    DrawService service;
    std::string windowError;
};

CDrawView::CDrawView() : impl_(std::make_unique<Impl>()) {}
CDrawView::~CDrawView() = default;

bool CDrawView::ViewDrawing(std::string& cmd) { return impl_->service.ViewDrawing(cmd); }
bool CDrawView::PrintDrawing(std::string& cmd) { return impl_->service.PrintDrawing(cmd); }
bool CDrawView::SaveDrawingAs(std::string& cmd) { return impl_->service.SaveDrawingAs(cmd); }

long CDrawView::FindChildHwnd(long lParentHwnd, short nSearchType, const std::string& sSearchText) {
    bool ok = true;
    const long id = FindChildWindow(lParentHwnd, nSearchType, sSearchText, ok);
    impl_->windowError =
        ok ? "" : std::to_string(DrawCode(10015)) + " - Error finding child window handle";
    return id;
}

long CDrawView::FindChildHwnd2(long lParentHwnd, const std::string& sCaption,
                               const std::string& sClassName) {
    bool ok = true;
    const long id = FindChildWindow2(lParentHwnd, sCaption, sClassName, ok);
    impl_->windowError =
        ok ? "" : std::to_string(DrawCode(10015)) + " - Error finding child window handle";
    return id;
}

long CDrawView::FindDrawingWindowHandle(std::string& sAppWindow, std::string& sDrawingWindow) {
    long start = SecondsSinceMidnight();
    const long limit = 60;
    bool ok = true;
    const long main = FindChildWindow(0, 1, sAppWindow, ok);
    long found = 0;
    // Four stages, each polled every 100 ms; the 60 seconds count for all of them.
    auto stage = [&](auto search) -> bool {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!ok || drawing::TimeExpired(start, limit, SecondsSinceMidnight())) return false;
            found = search();
            if (found != 0) return true;
        }
    };
    long area = 0, document = 0, inner = 0;
    const bool done =
        ok && stage([&] { return area = FindChildWindow(main, 2, "MDIClient", ok); }) &&
        stage([&] { return document = FindChildWindow(area, 1, sDrawingWindow, ok); }) &&
        stage([&] { return inner = FindChildWindow(document, 0, "", ok); }) &&
        stage([&] { return FindChildWindow(inner, 0, "", ok); });
    impl_->windowError =
        ok ? "" : std::to_string(DrawCode(10015)) + " - Couldn't automate dxf print";
    return done ? found : 0;
}

bool CDrawView::TimeExpired(long& lStartTime, long& lTimeLimit) {
    return drawing::TimeExpired(lStartTime, lTimeLimit, SecondsSinceMidnight());
}

std::string CDrawView::LastError() const { return impl_->windowError; }

}  // namespace m44::drawing
