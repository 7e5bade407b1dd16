// The common error message and the file-name-safe item name.
#include "app/input/ShowError.h"

#include "platform/forms/UiHost.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"

namespace m44::app {

void ShowError(forms::UiHost& host, ErrObject& pending, const std::string& prompt, int buttons,
               const std::string& title, const std::string& suffix) {
    // Read before anything else can clear the pending error.
    const std::string errorText = pending.Number != 0 ? "Error " + std::to_string(pending.Number) +
                                                            " - " + pending.Description
                                                      : std::string();
    try {
        host.Screen().SetMousePointer(forms::vbDefault);
    } catch (const RuntimeError&) {
        // The error box matters more than the pointer; a screen without one still shows it.
    }
    std::string message;
    if (!prompt.empty() && !errorText.empty())
        message = prompt + "\r\n\r\n" + errorText;
    else if (!errorText.empty())
        message = errorText;
    else
        message = prompt;
    message += suffix;
    if (message.empty()) return;
    try {
        host.MsgBox(message, buttons, title.empty() ? host.App().Title : title);
    } catch (const RuntimeError&) {
        // The error box itself must never raise.
    }
    pending.Clear();
}

std::string RemoveInvalidChars(forms::UiHost& host, const std::string& text) {
    try {
        std::string s = Trim(text);
        for (char bad : {'\'', '/', '\\', ':', '|', '"'}) {
            for (char& ch : s)
                if (ch == bad) ch = '~';
        }
        return s;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ShowError(host, err, "", vbExclamation, "RemoveInvalidChars");
        return {};
    }
}

}  // namespace m44::app
