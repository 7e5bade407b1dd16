// Field value display, range hints, control status panels and dialog placement.
#include "app/input/FieldDisplay.h"

#include <cmath>

#include "app/input/InputServices.h"
#include "app/input/RangeTag.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::app {

namespace {
// Classic system metrics of the scroll bars, pixels.
constexpr int kScrollBarPx = 16;
constexpr long errNoSuchProperty = 438;

std::int32_t RoundTwips(double v) { return CLng(v); }

// Sets the control's text; a kind without a text property raises 438.
void SetText(forms::Control& c, const std::string& text) {
    if (auto* t = dynamic_cast<forms::TextBox*>(&c)) {
        t->Text(text);
    } else if (auto* cb = dynamic_cast<forms::ComboBox*>(&c)) {
        cb->Text(text);
    } else {
        Raise(errNoSuchProperty, "Object doesn't support this property or method");
    }
}
}  // namespace

std::int32_t HScrollBarHeight(forms::UiHost& host) {
    return RoundTwips(kScrollBarPx * static_cast<double>(host.Screen().TwipsPerPixelY()));
}

std::int32_t VScrollBarWidth(forms::UiHost& host) {
    return RoundTwips(kScrollBarPx * static_cast<double>(host.Screen().TwipsPerPixelX()));
}

void SelectAllText(forms::TextBox& box) {
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
}

namespace {
// A range hint goes where it was asked, to the status bar of the box's own dialog when it
// has one (the main window's lies behind the dialog), and to the box's tool tip unless the
// box is red, whose tool tip tells why.
void ShowRangeHint(InputServices& s, forms::TextBox& box, const std::string& hint,
                   forms::StatusBar* bar) {
    s.SetStatusText(hint, bar);
    const forms::Form* f = box.Parent();
    auto* own = f ? dynamic_cast<forms::StatusBar*>(f->Find("StatusBar1")) : nullptr;
    if (!bar && own) s.SetStatusText(hint, own);
    if (box.BackColor() != forms::vbRed) box.SetToolTipText(hint);
}
}  // namespace

void ShowValidRange(InputServices& s, forms::TextBox& box, std::int32_t unitCode,
                    forms::StatusBar* bar) {
    ShowRangeHint(s, box, s.TxtVal().sGetValidRange(box, unitCode), bar);
    SelectAllText(box);
}

void ShowSpecialRange(InputServices& s, forms::TextBox& box, forms::TextBox& related, int code,
                      std::int32_t unitCode, forms::StatusBar* bar) {
    ShowRangeHint(s, box, s.TxtVal().sGetSpecialRange(box, related, code, unitCode), bar);
    SelectAllText(box);
}

std::string GetTagFormat(const forms::Control& c) {
    const std::string& tag = c.Tag();
    auto slash = tag.rfind('/');
    if (slash == std::string::npos) Raise(errInvalidProcCall);
    return tag.substr(slash + 1);
}

void ShowValue(InputServices& s, forms::Control& c, float value, std::int32_t unitCode) {
    EventsSuppressed quiet(s);
    if (unitCode != 0) {
        try {
            value = ToDisplayUnits(s, value, unitCode);
        } catch (const RuntimeError&) {
            // The stored value is shown rather than nothing.
        }
    }
    std::string fmt;
    try {
        fmt = GetTagFormat(c);
    } catch (const RuntimeError&) {
        fmt.clear();
    }
    const std::string text = Format(value, fmt);
    try {
        SetText(c, text);
    } catch (const RuntimeError& e) {
        if (e.Number() != errNoSuchProperty) return;
        c.SetCaption(text);
    }
}

bool ShowTypedValue(InputServices& s, forms::TextBox& box) {
    const std::optional<double> v = TypedValue(box);
    if (!v) return false;
    const std::string typed = Trim(box.Text());
    ShowValue(s, box, static_cast<float>(*v), 0);
    // A pattern of "#" alone writes zero as nothing: the number typed stays in sight for the
    // range check to mark, rather than a red box emptied of what the user typed.
    if (Trim(box.Text()).empty()) {
        EventsSuppressed quiet(s);
        SetText(box, typed);
    }
    return true;
}

std::optional<double> TypedValue(const forms::TextBox& box) { return ReadTypedNumber(box.Text()); }

void MarkTypedText(forms::TextBox& box) {
    static const std::string kMark = "Numeric Input Required";
    if (box.Locked() || !box.Enabled()) return;
    const bool malformed = !Trim(box.Text()).empty() && !TypedValue(box);
    if (malformed) {
        box.SetBackColor(forms::vbRed);
        box.SetToolTipText(kMark);
    } else if (box.ToolTipText() == kMark) {
        // The mark of a text that was no number; a range failure stays until it is checked.
        box.SetBackColor(forms::vbWhite);
        box.SetToolTipText("");
    }
}

void ShowControlStatus(InputServices& s, forms::Form& form, double minimum, double maximum) {
    try {
        auto* bar = dynamic_cast<forms::StatusBar*>(form.Find("StatusBar1"));
        if (!bar) return;
        for (int i = 1; i <= 3; ++i) bar->SetPanelText(i, "");
        forms::Control* c = form.ActiveControl();
        std::string tagText, minText, maxText;
        const bool limits = minimum != 0 || maximum != 0;
        IUnitEntryControl* pintora = c ? AsUnitEntryControl(*c, "csPintora") : nullptr;
        IUnitEntryControl* valspin = c ? AsUnitEntryControl(*c, "csValspin") : nullptr;
        if (IUnitEntryControl* u = pintora ? pintora : valspin) {
            const UnitConverter& cnv = s.UnitCnv();
            const std::int32_t code = u->Units();
            const std::string caption = code < 1 ? std::string() : cnv.UnitCaption(code);
            std::string fmt = u->FormatString(code);
            if (cnv.UnitSystem() == 1 && !u->FormatStringMetric(code).empty())
                fmt = u->FormatStringMetric(code);
            tagText = c->Tag();
            if (limits) {
                minText = "Min: " + Format(cnv.ToDisplay(minimum, code), fmt) + " " + caption;
                maxText = "Max: " + Format(cnv.ToDisplay(maximum, code), fmt) + " " + caption;
            }
        } else if (c) {
            tagText = Trim(c->Tag());
            if (limits) {
                minText = "Min: " + CStr(minimum);
                maxText = "Max: " + CStr(maximum);
            }
            // A box without a length limit (a number box, whose limits are its values) has
            // no "Max. Characters: 0" to show.
            if (auto* t = dynamic_cast<forms::TextBox*>(c); t && t->MaxLength() > 0)
                maxText = "Max. Characters: " + std::to_string(t->MaxLength());
        }
        bar->SetPanelText(1, tagText);
        bar->SetPanelText(2, minText);
        bar->SetPanelText(3, maxText);
    } catch (const RuntimeError&) {
        // A form without the panels shows nothing.
    }
}

void PositionAtListView(forms::Form& form, const ListViewPlacement& w) {
    forms::UiHost& host = form.Host();
    const double tppY = host.Screen().TwipsPerPixelY();
    long top = RoundTwips(
        w.listHeight + (w.treeTop + w.mainTop + w.captionHeightPx * tppY + w.menuHeightPx * tppY) -
        form.Height());
    long left =
        RoundTwips(static_cast<double>(w.listWidth) + (w.listLeft + w.mainLeft) - form.Width());
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    const long below = host.Screen().Height() - top - form.Height();
    if (below < 0) top += below;
    const long beyond = host.Screen().Width() - left - form.Width();
    if (beyond < 0) left += beyond;
    form.Move(static_cast<int>(left), static_cast<int>(top));
}

void CenterForm(forms::Form& form) {
    forms::UiHost& host = form.Host();
    const int left = RoundTwips(host.Screen().Width() - form.Width()) / 2;
    const int top = RoundTwips(host.Screen().Height() - form.Height()) / 2;
    form.Move(left, top);
}

}  // namespace m44::app
