// Message boxes written to standard error for programs started without a display.
#include "tools/installer_common/ConsoleBoxes.h"

#include <cstdlib>

namespace m44::tools {

MsgBoxResult ConsoleMessageBox::MsgBox(const std::string& prompt, int buttons,
                                       const std::string& title) {
    ++count_;
    std::string text = prompt;
    // Boxes break lines with CR, CR LF or LF; one line per break on the console.
    std::string clean;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            clean += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            clean += text[i];
        }
    }
    out_ << (title.empty() ? title_ : title) << ": " << clean << std::endl;
    switch (buttons & kMsgBoxButtonsMask) {
        case vbOKCancel:
        case vbOKOnly:
            return vbOK;
        case vbRetryCancel:
            return vbCancel;
        case vbYesNo:
        case vbYesNoCancel:
            return (buttons & kMsgBoxButtonsMask) == vbYesNo ? vbNo : vbCancel;
        case vbAbortRetryIgnore:
            return vbAbort;
        default:
            return vbCancel;
    }
}

std::optional<std::string> ConsoleMessageBox::InputBox(const std::string& prompt,
                                                       const std::string& title,
                                                       const std::string&) {
    MsgBox(prompt + " (no answer without a display)", vbOKOnly, title);
    return std::nullopt;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace m44::tools
