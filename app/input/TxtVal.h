// The text validator: checks numeric text boxes against the range of their tag (or a
// range that takes one bound from a related box), marks failures and builds range hints.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace m44::forms {
class Control;
class TextBox;
}  // namespace m44::forms

namespace m44::app {

class InputServices;

// What an editor's OK shows when any field failed its check.
inline constexpr const char* kValidationErrorsText =
    "Validation Error(s).  You must correct all data highlighted in red before exiting.";

class clsTxtVal {
  public:
    explicit clsTxtVal(InputServices& s) : s_(s) {}

    bool StatusBarMessage() const { return statusBarMessage_; }
    void StatusBarMessage(bool v) { statusBarMessage_ = v; }
    bool Beeps() const { return beeps_; }
    void Beeps(bool v) { beeps_ = v; }
    // Colour a failed box red (a passing box turns white whatever this says).
    bool HighLight() const { return highLight_; }
    void HighLight(bool v) { highLight_ = v; }
    // Stored only; the checks do not use them.
    void Max(double v) { max_ = v; }
    void Min(double v) { min_ = v; }
    const std::string& Msg() const { return msg_; }
    void Msg(std::string v) { msg_ = std::move(v); }
    bool RollBack() const { return rollBack_; }
    void RollBack(bool v) { rollBack_ = v; }
    // Show each failure in a message box.
    bool Warn() const { return warn_; }
    void Warn(bool v) { warn_ = v; }

    // True when the trimmed text of the control is not empty; with `doActions` a pass
    // colours it white and a failure runs the failure actions.
    bool ValidateFixedRangeString(forms::Control& c, bool doActions);
    // Checks the box against the range of its own tag, in display units. The box's tool
    // tip then shows the limits, after the reason of a failure.
    bool ValidateFixedRange(forms::TextBox& box, std::int32_t unitCode);
    // Checks the box against a range that takes a bound from `related` (codes 1..8).
    bool ValidateSpecialRange(forms::TextBox& box, forms::TextBox& related, int code,
                              std::int32_t unitCode);

    // Bounds of a range tag in display units; a tag without "," leaves them unchanged.
    void ParseTag(std::string_view tag, double& max, double& min, std::int32_t unitCode) const;
    // Bounds of a special range; an unknown code shows "Bad nCode" and leaves them.
    void ParseTagSpecial(const forms::TextBox& box, const forms::TextBox& related, int code,
                         std::int32_t unitCode, double& max, double& min);

    // "Maximum: <max>, Minimum: <min>" in the tag's format ("Fixed" without one).
    std::string sGetValidRange(const forms::TextBox& box, std::int32_t unitCode) const;
    std::string sGetSpecialRange(const forms::TextBox& box, const forms::TextBox& related, int code,
                                 std::int32_t unitCode);

  private:
    bool CheckValue(forms::TextBox& box, double max, double min);
    void FailActions(forms::Control& c);
    void ShowLimitsOn(forms::TextBox& box, bool ok, const std::string& hint);
    double WetBulbDisplay(double dryBulbDisplay) const;
    std::string RangeHint(std::string_view tag, double max, double min) const;

    InputServices& s_;
    bool statusBarMessage_ = true;
    bool beeps_ = true;
    bool highLight_ = true;
    double max_ = 0;
    double min_ = 0;
    std::string msg_ = "Invalid Input";
    bool rollBack_ = false;
    bool warn_ = false;
};

// The validation options the program settings carry: red highlighting is always on;
// "ValidationMessageBox" and "ValidationBeep" switch the message box and the beep.
void ApplyValidationSettings(clsTxtVal& v, bool messageBox, bool beep);

}  // namespace m44::app
