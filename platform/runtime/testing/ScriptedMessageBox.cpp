// Scripted message boxes for tests.
#include "platform/runtime/testing/ScriptedMessageBox.h"

#include <gtest/gtest.h>

#include <regex>

namespace m44::testing {

bool NamesAProcedure(const std::string& title) {
    static const std::regex procedure(R"re(\w+\(\)|[A-Za-z_]\w*\.[A-Za-z_]\w*(\(\))?)re");
    return title.ends_with("()") || std::regex_match(title, procedure);
}

namespace {
// Every box the tests see is judged by its title as the user reads it.
void JudgeTitle(const std::string& prompt, const std::string& title) {
    if (NamesAProcedure(title))
        ADD_FAILURE() << "A box is titled with a procedure's name, \"" << title << "\": \""
                      << prompt << "\"";
}
}  // namespace

ScriptedMessageBox& ScriptedMessageBox::Expect(std::string textPart, MsgBoxResult answer) {
    script_.push_back(Step{false, std::move(textPart), answer, std::nullopt});
    return *this;
}

ScriptedMessageBox& ScriptedMessageBox::ExpectInput(std::string textPart,
                                                    std::optional<std::string> reply) {
    script_.push_back(Step{true, std::move(textPart), vbOK, std::move(reply)});
    return *this;
}

MsgBoxResult ScriptedMessageBox::MsgBox(const std::string& prompt, int buttons,
                                        const std::string& title) {
    history_.push_back(Shown{prompt, buttons, title});
    JudgeTitle(prompt, title);
    if (script_.empty() || script_.front().input ||
        prompt.find(script_.front().textPart) == std::string::npos) {
        if (!acceptUnscripted_)
            ADD_FAILURE() << "Unexpected message box: \"" << prompt << "\" (title \"" << title
                          << "\")"
                          << (script_.empty() ? std::string()
                                              : "; expected one containing \"" +
                                                    script_.front().textPart + "\"");
        // Answer with the safest choice so that the code under test backs out.
        switch (buttons & kMsgBoxButtonsMask) {
            case vbOKCancel:
            case vbRetryCancel:
            case vbYesNoCancel:
                return vbCancel;
            case vbYesNo:
                return vbNo;
            case vbAbortRetryIgnore:
                return vbAbort;
            default:
                return vbOK;
        }
    }
    MsgBoxResult answer = script_.front().answer;
    script_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedMessageBox::InputBox(const std::string& prompt,
                                                        const std::string& title,
                                                        const std::string&) {
    history_.push_back(Shown{prompt, -1, title});
    JudgeTitle(prompt, title);
    if (script_.empty() || !script_.front().input ||
        prompt.find(script_.front().textPart) == std::string::npos) {
        ADD_FAILURE() << "Unexpected input box: \"" << prompt << "\"";
        return std::nullopt;
    }
    auto reply = script_.front().reply;
    script_.pop_front();
    return reply;
}

void ScriptedMessageBox::VerifyAllShown() const {
    for (const auto& s : script_)
        ADD_FAILURE() << "Scripted " << (s.input ? "input box" : "message box")
                      << " never shown: \"" << s.textPart << "\"";
}

ScriptedMessageBox::~ScriptedMessageBox() { VerifyAllShown(); }

}  // namespace m44::testing
