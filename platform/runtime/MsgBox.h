// The message-box and input-box service. Code never shows a box itself: it asks the
// service it was given, so tests can script the answers and the desktop shows real boxes.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace m44 {

// Button sets, icons, default buttons and options, with the classic flag values.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbDefaultButton4 = 768,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
    vbMsgBoxHelpButton = 16384,
};

// The answers a box returns.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

inline constexpr int kMsgBoxButtonsMask = 0x0F;
inline constexpr int kMsgBoxIconMask = 0xF0;
inline constexpr int kMsgBoxDefaultMask = 0xF00;

class IMessageBoxService {
  public:
    virtual ~IMessageBoxService() = default;

    // Shows `prompt` with the buttons, icon and default button that `buttons` encodes;
    // returns the answer. An empty title means the application's title.
    virtual MsgBoxResult MsgBox(const std::string& prompt, int buttons = vbOKOnly,
                                const std::string& title = {}) = 0;

    // Asks for a line of text. Returns nullopt when the user cancels (the classic
    // InputBox returns an empty string then; callers that cannot tell apart may use
    // value_or("")).
    virtual std::optional<std::string> InputBox(const std::string& prompt,
                                                const std::string& title = {},
                                                const std::string& defaultText = {}) = 0;
};

}  // namespace m44
