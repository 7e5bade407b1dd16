// Unit conversion wrappers, number reading, unit labels and unit-control attachment.
#include "app/input/UnitServices.h"

#include <cstring>

#include "app/input/InputServices.h"
#include "platform/forms/Form.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/units/FixedUnitLabels.h"
#include "platform/units/UnitConverter.h"

namespace m44::app {

namespace {
constexpr std::string_view kUnitControlPrefixes[] = {"csValspin", "csPintora", "csLemvor"};
}  // namespace

float ToDisplayUnits(const InputServices& s, float value, std::int32_t unitCode) {
    return CSng(s.UnitCnv().ToDisplay(static_cast<double>(value), unitCode));
}

float ToStoredUnits(const InputServices& s, float value, std::int32_t unitCode) {
    return CSng(s.UnitCnv().ToStored(static_cast<double>(value), unitCode));
}

double ParseNumber(std::string_view text) { return m44::ParseNumber(text); }

bool LoadUnitConversions() { return true; }

IUnitEntryControl* AsUnitEntryControl(forms::Control& c, std::string_view prefix) {
    if (std::strncmp(c.TypeName(), prefix.data(), prefix.size()) != 0) return nullptr;
    return dynamic_cast<IUnitEntryControl*>(&c);
}

IUnitEntryControl* AsUnitEntryControl(forms::Control& c) {
    for (std::string_view p : kUnitControlPrefixes) {
        if (auto* u = AsUnitEntryControl(c, p)) return u;
    }
    return nullptr;
}

void AttachUnitConverter(InputServices& s, forms::Form& form) {
    UnitConverter& cnv = s.EnsureUnitCnv();
    for (forms::Control* c : form.Controls()) {
        if (auto* u = AsUnitEntryControl(*c)) u->SetUnitCnv(&cnv);
    }
    RefreshUnitControls(s, &form);
}

void RefreshFormUnitControls(forms::Form& form) {
    for (forms::Control* c : form.Controls()) {
        if (auto* u = AsUnitEntryControl(*c)) u->RefreshUnits();
    }
}

void RefreshUnitControls(InputServices& s, forms::Form* form) {
    auto refreshOne = [](forms::Form& f) {
        ErrObject err;
        // One control or form that cannot refresh must not stop the others.
        for (forms::Control* c : f.Controls()) {
            if (auto* u = AsUnitEntryControl(*c)) ResumeNext(err, [&] { u->RefreshUnits(); });
        }
        ResumeNext(err, [&] { f.Refresh(); });
    };
    if (form) {
        refreshOne(*form);
        return;
    }
    for (forms::Form* f : s.Host().Forms()) {
        if (f && f->IsLoaded()) refreshOne(*f);
    }
}

void clsUnitCaption::UnitType(std::int32_t value) {
    s_.UnitCnv().UnitSystem(value);
    unitType_ = value;
}

std::string clsUnitCaption::UnitCaption(std::int32_t unitCode) const {
    return s_.UnitCnv().UnitCaption(unitCode);
}

void clsUnitCaption::SetLabels(forms::Form& form) const {
    for (forms::Control* c : form.Controls()) {
        std::string_view type = c->TypeName();
        if (type != "Label" && type != "Panel3D") continue;
        if (const FixedUnitLabel* label = FindFixedUnitLabel(c->Name())) {
            c->SetCaption(std::string(label->Caption(unitType_)));
        }
    }
}

}  // namespace m44::app
