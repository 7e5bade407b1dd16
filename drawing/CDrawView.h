// Public interface of the drawing manager library: view, print or save drawings named in
// a command string, with DXF drawings rewritten as a change-configuration file says.
#pragma once

#include <memory>
#include <string>

#if defined(DRAFTON_BUILDING)
#define DRAFTON_API __attribute__((visibility("default")))
#else
#define DRAFTON_API
#endif

namespace m44::drawing {

// What a DXF rewrite does with the listed layers (and, for SHOW and HIDE, with the others).
enum LayerAction : short { laSHOW = 1, laHIDE = 2, laKEEP = 3, laDELETE = 4 };

// The command string is a comma-separated list of file names: DXF or PDF drawings (the
// first is the input, the last of the others the output), a ZIP holding one drawing, and
// a change-configuration file (.cfg or .ini). The three operations never throw: they
// return false and append "[<code> - <text>]" to the command string on failure.
class DRAFTON_API CDrawView {
  public:
    CDrawView();
    ~CDrawView();  // removes files handed to a viewer that returned before reading them
    CDrawView(const CDrawView&) = delete;
    CDrawView& operator=(const CDrawView&) = delete;

    bool ViewDrawing(std::string& p_sCommandString);
    bool PrintDrawing(std::string& p_sCommandString);
    bool SaveDrawingAs(std::string& p_sCommandString);

    // Window search on the X display: children of `lParentHwnd` (0 = the root window).
    // Type 1 matches the start of the window name, type 2 of the class, other types give
    // the first child. 0 when nothing matches; without a display 0, with LastError set.
    long FindChildHwnd(long lParentHwnd, short nSearchType, const std::string& sSearchText);
    long FindChildHwnd2(long lParentHwnd, const std::string& sCaption,
                        const std::string& sClassName);
    long FindDrawingWindowHandle(std::string& sAppWindow, std::string& sDrawingWindow);
    // True when more than lTimeLimit seconds passed since lStartTime (seconds since
    // midnight); after midnight lStartTime becomes now.
    bool TimeExpired(long& lStartTime, long& lTimeLimit);

    // The text of the window search's last failure; empty after a success.
    std::string LastError() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace m44::drawing
