// Message boxes of a program that runs without a display (an installer or package
// script): each box goes to standard error as a line, and is answered without a user.
#pragma once

#include <ostream>
#include <string>

#include "platform/runtime/MsgBox.h"

namespace m44::tools {

// Writes every box to `out` as "<title>: <prompt>" and answers as a script would: OK for
// OK alone and OK/Cancel, Cancel for Retry/Cancel (nobody can put things right), No for
// Yes/No questions (nothing is destroyed unasked), Abort for Abort/Retry/Ignore. Input
// boxes are cancelled.
class ConsoleMessageBox : public IMessageBoxService {
  public:
    ConsoleMessageBox(std::ostream& out, std::string programTitle)
        : out_(out), title_(std::move(programTitle)) {}
    MsgBoxResult MsgBox(const std::string& prompt, int buttons = vbOKOnly,
                        const std::string& title = {}) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title = {},
                                        const std::string& defaultText = {}) override;
    int Count() const { return count_; }

  private:
    std::ostream& out_;
    std::string title_;
    int count_ = 0;
};

// True when a window can be shown: a display server is named in the environment.
bool HasDisplay();

}  // namespace m44::tools
