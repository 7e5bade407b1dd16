// A message-box service for tests: each expected box is scripted with its answer, in
// order; a box nobody expected fails the test and names its text, and so does a box, expected
// or not, titled with a procedure's name.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/MsgBox.h"

namespace m44::testing {

// Whether a box's title is a procedure's name as the sources write one ("Name()",
// "Class.Name", "Class.Name()") rather than what the user was doing.
bool NamesAProcedure(const std::string& title);

class ScriptedMessageBox : public IMessageBoxService {
  public:
    struct Shown {
        std::string prompt;
        int buttons = 0;
        std::string title;
    };

    // The next box must contain `textPart` in its prompt; it is answered `answer`.
    ScriptedMessageBox& Expect(std::string textPart, MsgBoxResult answer = vbOK);
    // The next input box must contain `textPart`; it returns `reply` (nullopt = Cancel).
    ScriptedMessageBox& ExpectInput(std::string textPart, std::optional<std::string> reply);

    MsgBoxResult MsgBox(const std::string& prompt, int buttons = vbOKOnly,
                        const std::string& title = {}) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title = {},
                                        const std::string& defaultText = {}) override;

    // With `on`, a box nobody scripted is recorded and answered with the safest choice
    // without failing the test (for tests that judge the boxes' texts themselves).
    ScriptedMessageBox& AcceptUnscripted(bool on) {
        acceptUnscripted_ = on;
        return *this;
    }
    // Every box shown so far, in order.
    const std::vector<Shown>& History() const { return history_; }
    // True when every scripted box was shown.
    bool AllShown() const { return script_.empty(); }
    // Fails the current test when scripted boxes were never shown.
    void VerifyAllShown() const;

    ~ScriptedMessageBox() override;

  private:
    struct Step {
        bool input = false;
        std::string textPart;
        MsgBoxResult answer = vbOK;
        std::optional<std::string> reply;
    };
    std::deque<Step> script_;
    std::vector<Shown> history_;
    bool acceptUnscripted_ = false;
};

}  // namespace m44::testing
