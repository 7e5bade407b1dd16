// Range checks of numeric text boxes, special ranges, failure actions and range hints.
#include "app/input/TxtVal.h"

#include <cmath>

#include "app/input/InputServices.h"
#include "app/input/RangeTag.h"
#include "app/input/UnitServices.h"
#include "platform/forms/Forms.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"

namespace m44::app {

namespace {
// Humidity ratio of the driest air the lowest wet bulb is taken for, lb/lb.
constexpr double kDriestHumidityRatio = 0.00001;
// Standard atmosphere at sea level, psia, when no weather gives the pressure.
constexpr double kSeaLevelPsia = 14.696;

// The status bar of the dialog that holds the control, when it has one: a dialog over
// the main window hides the main window's own bar.
forms::StatusBar* OwnStatusBar(const forms::Control& c) {
    const forms::Form* f = c.Parent();
    return f ? dynamic_cast<forms::StatusBar*>(f->Find("StatusBar1")) : nullptr;
}

std::string TrimmedText(const forms::Control& c) {
    if (auto* t = dynamic_cast<const forms::TextBox*>(&c)) return Trim(t->Text());
    if (auto* cb = dynamic_cast<const forms::ComboBox*>(&c)) return Trim(cb->Text());
    return Trim(c.Caption());
}
}  // namespace

void ApplyValidationSettings(clsTxtVal& v, bool messageBox, bool beep) {
    v.HighLight(true);
    v.Warn(messageBox);
    v.Beeps(beep);
}

void clsTxtVal::FailActions(forms::Control& c) {
    if (beeps_) s_.Host().Beep();
    if (highLight_) c.SetBackColor(forms::vbRed);
    if (warn_) s_.Host().MsgBox(msg_, vbCritical | vbOKOnly);
    if (rollBack_) s_.Host().MsgBox("Rollback not yet implemented", vbOKOnly);
    if (statusBarMessage_) {
        s_.SetStatusText(msg_);
        if (forms::StatusBar* own = OwnStatusBar(c)) s_.SetStatusText(msg_, own);
    }
    // Where the user looks: the box itself tells why it is red.
    c.SetToolTipText(msg_);
}

bool clsTxtVal::ValidateFixedRangeString(forms::Control& c, bool doActions) {
    bool ok = !TrimmedText(c).empty();
    if (doActions) {
        if (ok)
            c.SetBackColor(forms::vbWhite);
        else
            FailActions(c);
    }
    return ok;
}

void clsTxtVal::ParseTag(std::string_view tag, double& max, double& min,
                         std::int32_t unitCode) const {
    auto comma = tag.find(',');
    if (comma == std::string_view::npos) return;
    std::string_view rest = tag.substr(comma + 1);
    min = ParseNumber(tag.substr(0, comma));
    max = ParseNumber(RangePart(rest));
    if (s_.g_obUnitCaption ? s_.g_obUnitCaption->UnitType() != 1 : true) return;
    const double f = DecimalFactor(tag);
    for (double* b : {&min, &max}) {
        double d = ToDisplayUnits(s_, static_cast<float>(*b), unitCode);
        *b = TruncateFixed(d * f) / f;
    }
}

bool clsTxtVal::CheckValue(forms::TextBox& box, double max, double min) {
    // The check and the stored value read the text by the same rule: a text such as
    // "1,234.5" is refused here instead of passing and being stored as 1.234.
    std::optional<double> v = ReadTypedNumber(box.Text());
    bool ok = false;
    if (!v) {
        msg_ = "Numeric Input Required";
    } else if (*v < min) {
        msg_ = "Value too low (min. " + Format(min, "Fixed") + ")";
    } else if (*v > max) {
        msg_ = "Value too high (max. " + Format(max, "Fixed") + ")";
    } else {
        ok = true;
    }
    if (ok) {
        box.SetBackColor(forms::vbWhite);
    } else {
        FailActions(box);
    }
    return ok;
}

bool clsTxtVal::ValidateFixedRange(forms::TextBox& box, std::int32_t unitCode) {
    double max = 0, min = 0;
    ParseTag(box.Tag(), max, min, unitCode);
    const bool ok = CheckValue(box, max, min);
    ShowLimitsOn(box, ok, RangeHint(box.Tag(), max, min));
    return ok;
}

void clsTxtVal::ShowLimitsOn(forms::TextBox& box, bool ok, const std::string& hint) {
    // The limits stay on the box's tool tip, after the reason of a failure.
    box.SetToolTipText(ok ? hint : msg_ + ".  " + hint);
}

bool clsTxtVal::ValidateSpecialRange(forms::TextBox& box, forms::TextBox& related, int code,
                                     std::int32_t unitCode) {
    const bool boxEmpty = Trim(box.Text()).empty();
    if (!boxEmpty) box.SetBackColor(forms::vbWhite);
    if (boxEmpty || Trim(related.Text()).empty()) {
        FailActions(box);
        return false;
    }
    double max = 0, min = 0;
    ParseTagSpecial(box, related, code, unitCode, max, min);
    const bool ok = CheckValue(box, max, min);
    ShowLimitsOn(box, ok, RangeHint(box.Tag(), max, min));
    return ok;
}

double clsTxtVal::WetBulbDisplay(double dryBulbDisplay) const {
    const double p = s_.barometer ? s_.barometer() : kSeaLevelPsia;
    const float tF = ToStoredUnits(s_, static_cast<float>(dryBulbDisplay), kUnitTemperature);
    CPsychrometrics psy;
    const double wb = psy.WetBulb(p, tF, kDriestHumidityRatio);
    return ToDisplayUnits(s_, static_cast<float>(wb), kUnitTemperature);
}

void clsTxtVal::ParseTagSpecial(const forms::TextBox& box, const forms::TextBox& related, int code,
                                std::int32_t unitCode, double& max, double& min) {
    const std::string_view tag = box.Tag();
    const std::string_view range = RangePart(tag);
    if (code < 1 || code > 8) {
        s_.Host().MsgBox("Bad nCode", vbOKOnly);
        return;
    }
    const std::int32_t f = DecimalFactor(tag);
    auto R = [f](double x) { return RoundToFactor(x, f); };
    const bool si = s_.g_obUnitCaption && s_.g_obUnitCaption->UnitType() == 1;
    const double related_ = ParseNumber(related.Text());
    const auto comma = range.find(',');
    const double wholeRange = ParseNumber(range);
    const double afterComma =
        ParseNumber(comma == std::string_view::npos ? range : range.substr(comma + 1));
    const double beforeComma =
        comma == std::string_view::npos ? 0.0 : ParseNumber(range.substr(0, comma));
    auto display = [&](double v) {
        return static_cast<double>(ToDisplayUnits(s_, static_cast<float>(v), unitCode));
    };
    switch (code) {
        case 1:
            min = R(WetBulbDisplay(related_));
            max = related_ - (si ? 5.0 / 18.0 : 0.5);
            break;
        case 2:
        case 3:
            min = R(display(wholeRange));
            max = related_ - (si ? 100.0 / 18.0 : 10.0);
            break;
        case 4:
            min = R(WetBulbDisplay(related_));
            max = related_;
            break;
        case 5:
            min = related_;
            max = display(afterComma);
            break;
        case 6:
            min = R(display(beforeComma));
            max = related_;
            break;
        case 7:
            ParseTag(related.Tag(), max, min, kUnitAirflow);
            break;
        case 8:
            min = R(display(wholeRange));
            max = R(related_ - ToDisplayUnits(s_, 1.0f, kUnitTempDifference));
            break;
    }
    // A limit the hint would show rounded past itself (120 F is 48.89 C, shown 48.9, which
    // the check then refuses) is taken at the last shown value inside the range.
    const double fd = static_cast<double>(f);
    if (R(min) < min) min = std::ceil(min * fd - 1e-6) / fd;
    if (R(max) > max) max = std::floor(max * fd + 1e-6) / fd;
}

std::string clsTxtVal::RangeHint(std::string_view tag, double max, double min) const {
    std::string fmt = tag.find('/') == std::string_view::npos ? std::string("Fixed")
                                                              : std::string(FormatPart(tag));
    return "Maximum: " + Format(max, fmt) + ", " + "Minimum: " + Format(min, fmt);
}

std::string clsTxtVal::sGetValidRange(const forms::TextBox& box, std::int32_t unitCode) const {
    double max = 0, min = 0;
    ParseTag(box.Tag(), max, min, unitCode);
    return RangeHint(box.Tag(), max, min);
}

std::string clsTxtVal::sGetSpecialRange(const forms::TextBox& box, const forms::TextBox& related,
                                        int code, std::int32_t unitCode) {
    double max = 0, min = 0;
    ParseTagSpecial(box, related, code, unitCode, max, min);
    if (code == 7 && (box.Index() == 1 || box.Index() == 2)) {
        double area = 0, height = 0;
        if (!s_.spaceGeometry || !s_.spaceGeometry(area, height))
            Raise(errObjectVariableNotSet, "No space is being edited");
        if (area == 0 || (box.Index() == 2 && height == 0)) Raise(errDivByZero);
        max /= area;
        if (box.Index() == 2) max = max / height * 60.0;
    }
    return RangeHint(box.Tag(), max, min);
}

}  // namespace m44::app
