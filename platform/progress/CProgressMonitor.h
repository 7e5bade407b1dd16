// The sender side of the progress protocol: command codes "%A".."%M" written to a progress
// sink, and the yield hook through which a long calculation lets its caller's events run.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/runtime/Event.h"

namespace m44 {

// The thirteen progress commands; the code of command i is "%" and the letter 65 + i.
enum ProgressCommand : long {
    pcCaption = 0,
    pcKind = 1,
    pcType = 2,
    pcClass = 3,
    pcName = 4,
    pcTask = 5,
    pcObjectCount = 6,
    pcItemCount = 7,
    pcObjectIndex = 8,
    pcItemIndex = 9,
    pcNextObject = 10,
    pcNextItem = 11,
    pcClose = 12,
};

// What receives the commands (the progress window's text box in the program, a recorder in
// tests). Replaces the window handle of the classic protocol: no sink means nothing is sent.
class IProgressSink {
  public:
    // Receives one whole message (code and payload); returns non-zero when it took it.
    virtual long SetText(const std::string& message) = 0;

  protected:
    ~IProgressSink() = default;
};

// Called where a calculation lets pending window events run; a cancel button's handler may
// call the calculator's StopCalculations from inside it.
using YieldHook = std::function<void()>;

class CProgressMonitor {
  public:
    CProgressMonitor();

    // Declared as every class of the protocol declares it; nothing here raises it.
    ErrorSignal OnError;

    // The code of command nCmd; "" for an index outside 0..12.
    std::string GetCommandString(long nCmd) const;
    // Sends the code of `command` followed by sText to the sink. Without a sink nothing is
    // sent and the result is 0 (False); otherwise the sink's result.
    long SendCommand(IProgressSink* sink, long command, const std::string& sText = {}) const;

  private:
    std::array<std::string, 13> codes_;
};

}  // namespace m44
