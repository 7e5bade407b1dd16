// The translator applied to forms: captions, tool tips, tags, tabs, tool buttons,
// column headers, panels, combo-box lists, fonts and the unit-entry controls' messages.
#include <cctype>
#include <string_view>

#include "app/input/InputServices.h"
#include "app/input/Resource.h"
#include "app/input/UnitServices.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::app {

namespace {
constexpr const char* kComboTitle = "Program Resources";

std::string IndexText(const forms::Control& c) {
    return c.InArray() ? std::to_string(c.Index()) : std::string();
}

bool IsType(const forms::Control& c, std::string_view type) { return type == c.TypeName(); }

// Kinds that carry a caption and a font of their own.
bool HasCaptionAndFont(const forms::Control& c) {
    static constexpr std::string_view kinds[] = {
        "Label", "Frame", "CommandButton", "CheckBox", "OptionButton", "TabbedDialog", "Panel3D"};
    for (auto k : kinds)
        if (k == c.TypeName()) return true;
    return false;
}

char Letter(const std::string& s, std::size_t pos) {
    return pos < s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos])))
                          : '\0';
}

template <class F>
void Ignore(F&& f) {
    try {
        f();
    } catch (const RuntimeError&) {
        // A property the control does not have, or cannot take, is skipped.
    }
}
}  // namespace

std::string CResource::Translate(const std::string& form, const std::string& object,
                                 const std::string& index, const std::string& property) {
    std::string t = GetPropertyText(form, object, property, index, false);
    return t.empty() ? std::string(kMissingTranslation) : t;
}

bool CResource::LoadResStrings(forms::Form& form) {
    if (OpenResources() == 0) return false;
    const std::string fn = form.Name();
    CurrentForm(fn);
    if (!form.Caption().empty()) form.SetCaption(Translate(fn, fn, "", "CAPTION"));

    for (forms::Control* c : form.Controls()) {
        const std::string name = c->Name();
        const std::string idx = IndexText(*c);
        Ignore([&] {
            if (IsType(*c, "Menu")) {
                if (!c->Caption().empty()) c->SetCaption(Translate(fn, name, idx, "CAPTION"));
            } else if (auto* strip = dynamic_cast<forms::TabStrip*>(c)) {
                for (int i = 1; i <= strip->TabCount(); ++i) {
                    forms::Tab& tab = strip->TabAt(i);
                    const std::string obj = name + ".Tabs.Tab" + std::to_string(i);
                    if (!tab.Caption.empty()) tab.Caption = Translate(fn, obj, "", "CAPTION");
                    if (!tab.ToolTipText.empty())
                        tab.ToolTipText = Translate(fn, obj, "", "OBJECT.TOOLTIPTEXT");
                }
                c->Refresh();
            } else if (auto* combo = dynamic_cast<forms::ComboBox*>(c)) {
                const int position = combo->ListIndex();
                Ignore([&] {
                    if (!combo->Text().empty()) combo->Text(Translate(fn, name, idx, "TEXT"));
                });
                if (!combo->ToolTipText().empty())
                    combo->SetToolTipText(Translate(fn, name, idx, "TOOLTIPTEXT"));
                LoadComboBox(*combo, 0, 32768);
                Ignore([&] { combo->ListIndex(position); });
            } else if (auto* bar = dynamic_cast<forms::Toolbar*>(c)) {
                for (int i = 1; i <= bar->ButtonCount(); ++i) {
                    forms::ToolButton& b = bar->Button(i);
                    if (b.ToolTipText.empty()) continue;
                    const std::string obj = name + ".Buttons.Button" + std::to_string(i);
                    b.ToolTipText = Translate(fn, obj, "", "Object.ToolTipText");
                    b.Tag = b.ToolTipText;
                }
                bar->ButtonsChanged();
            } else if (auto* lv = dynamic_cast<forms::ListView*>(c)) {
                // A column is named in the key by its Key.
                for (int i = 1; i <= static_cast<int>(lv->Columns().size()); ++i) {
                    forms::ColumnHeader& col = lv->Column(i);
                    if (col.Text.empty()) continue;
                    col.Text = Translate(fn, name + "." + col.Key, std::to_string(i), "TEXT");
                }
                c->Refresh();
            } else if (auto* sb = dynamic_cast<forms::StatusBar*>(c)) {
                for (int i = 1; i <= sb->PanelCount(); ++i) {
                    forms::StatusPanel& p = sb->Panel(i);
                    const std::string obj = name + ".Panels.Panel" + std::to_string(i);
                    if (!p.ToolTipText.empty())
                        p.ToolTipText = Translate(fn, obj, "", "Object.ToolTipText");
                    if (!p.Text.empty()) p.Text = Translate(fn, obj, "", "TEXT");
                }
                sb->PanelsChanged();
            } else {
                if (!c->Caption().empty()) c->SetCaption(Translate(fn, name, idx, "CAPTION"));
                if (!c->ToolTipText().empty())
                    c->SetToolTipText(Translate(fn, name, idx, "TOOLTIPTEXT"));
                if (!c->Tag().empty()) c->SetTag(Translate(fn, name, idx, "TAG"));
            }
        });
    }
    ChangeFonts(form);
    LoadUnitToolTipText(form);
    return true;
}

void CResource::ChangeFonts(forms::Form& form) {
    if (fontName_.empty()) return;
    if (form.Font().Name == fontName_) return;
    const bool splash = form.Name() == "frmSplash";
    Ignore([&] {
        form.SetFontName(fontName_);
        if (!splash) {
            form.SetFontSize(fontSize_);
            form.SetFontBold(false);
        }
    });
    for (forms::Control* c : form.Controls()) {
        Ignore([&] {
            if (auto* strip = dynamic_cast<forms::TabStrip*>(c)) {
                if (strip->TabCount() < 1) return;
            } else if (splash || !HasCaptionAndFont(*c)) {
                return;
            }
            c->SetFontName(fontName_);
            c->SetFontSize(fontSize_);
            c->SetFontBold(false);
        });
    }
}

std::string CResource::BuildEntry(const std::string& format, const std::string& text,
                                  const std::string& value, std::int32_t unit) const {
    auto shown = [&] {
        const UnitConverter& cnv = s_.UnitCnv();
        return Trim(CStr(cnv.ToDisplay(ParseNumber(value), unit)));
    };
    auto caption = [&] {
        const UnitConverter& cnv = s_.UnitCnv();
        return cnv.UnitCaptionOf(unit, cnv.UnitSystem());
    };
    switch (Letter(format, 0)) {
        case 'T':
            if (Letter(format, 5) == 'V') return text + " " + shown() + " " + caption();
            return text;
        case 'V':
            if (Letter(format, 6) == 'T') return shown() + " " + caption() + " " + text;
            return shown() + " " + caption();
        default:
            return text.empty() ? shown() : text;
    }
}

bool CResource::LoadComboBox(forms::ComboBox& combo, long lMin, long lMax) {
    if (!DatabaseAnswers() && OpenResources() == 0) {
        s_.Host().MsgBox(lastError_, vbCritical | vbOKOnly, kComboTitle);
        return false;
    }
    const std::string fn = combo.Parent() ? combo.Parent()->Name() : currentForm_;
    const std::string name = combo.Name();
    try {
        const std::string format = GetPropertyText(fn, name, "DROPDOWNFORMAT", "0", false);
        std::int32_t unit = 0;
        combo.Clear();
        for (long n = lMin; n <= lMax; ++n) {
            const std::string idx = std::to_string(n);
            const std::string text = GetPropertyText(fn, name, "DROPDOWNTEXT", idx, false);
            const std::string value = GetPropertyValue(fn, name, unit, "DROPDOWNVALUE", idx, false);
            if (text.empty() && (value.empty() || ParseNumber(value) == 0)) break;
            if (text == kDisabledMarker || value == kDisabledMarker) continue;
            combo.AddItem(BuildEntry(format, text, value, unit));
            combo.SetItemData(combo.NewIndex(), n);
        }
        return true;
    } catch (const RuntimeError& e) {
        s_.Host().MsgBox(e.Description(), vbCritical | vbOKOnly, kComboTitle);
        return false;
    }
}

void CResource::ApplyUnitControlTexts(forms::Form& form, const std::array<std::string, 6>& texts) {
    for (forms::Control* c : form.Controls()) {
        IUnitEntryControl* u = AsUnitEntryControl(*c, "csPintora");
        if (!u) u = AsUnitEntryControl(*c, "csValspin");
        if (u) u->SetTranslationStrings(texts);  // a refusal ends the handing out
    }
}

void CResource::LoadUnitToolTipText(forms::Form& form) {
    static constexpr std::pair<const char*, bool> slots[6] = {
        {"lblMax", true},        {"lblMin", true},       {"lblNoLimits", false},
        {"lblValTooHigh", true}, {"lblValTooLow", true}, {"lblInvalidInput", false}};
    std::array<std::string, 6> texts;
    for (forms::Control* c : form.Controls()) {
        if (!IsType(*c, "Label") || c->Caption().empty()) continue;
        for (int i = 0; i < 6; ++i) {
            if (c->Name() == slots[i].first && texts[i].empty())
                texts[i] = c->Caption() + (slots[i].second ? " " : "");
        }
    }
    auto complete = [](const std::array<std::string, 6>& t) {
        for (const auto& s : t)
            if (s.empty()) return false;
        return true;
    };
    Ignore([&] {
        if (complete(texts)) {
            ApplyUnitControlTexts(form, texts);
            unitTexts_ = texts;
        } else if (complete(unitTexts_)) {
            ApplyUnitControlTexts(form, unitTexts_);
        }
    });
}

bool CResource::LoadAllForms() {
    auto fail = [&](const std::string& description) {
        s_.Host().MsgBox("Error in clsResource.LoadAllForms Function; " + description,
                         vbCritical | vbOKOnly, s_.Host().App().Title);
        return false;
    };
    if (!DatabaseAnswers() && OpenResources() == 0) return fail(lastError_);
    try {
        std::vector<forms::Form*> loaded;
        for (forms::Form* f : s_.Host().Forms())
            if (f && f->IsLoaded()) loaded.push_back(f);
        for (forms::Form* f : loaded) LoadResStrings(*f);
        return true;
    } catch (const RuntimeError& e) {
        return fail(e.Description());
    }
}

}  // namespace m44::app
