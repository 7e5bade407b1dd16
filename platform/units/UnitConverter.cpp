// The process-wide unit converter: moves values between stored inch-pound units and the
// display units of the chosen unit system, and gives unit captions, by unit code.
#include "platform/units/UnitConverter.h"

#include <cmath>

#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitTable.h"

namespace m44 {
namespace {

constexpr const char* kSource = "UnitConverter";

void CheckSystem(std::int32_t system) {
    if (system != kUnitSystemInchPound && system != kUnitSystemSI) {
        Raise(errInvalidProcCall, "Unknown unit system " + std::to_string(system), kSource);
    }
}

}  // namespace

UnitConverter::UnitConverter() {
    const auto builtIn = units::BuiltInUnits();
    conversions_.reserve(builtIn.size() + 32);
    Append(1.0, 0.0, "NO_CONV", "", "");
    for (const units::UnitDefinition& u : builtIn) {
        Append(u.factor, u.offset, u.name, u.ipCaption, u.siCaption);
    }
}

void UnitConverter::UnitSystem(std::int32_t system) {
    if (system != kUnitSystemInchPound && system != kUnitSystemSI) {
        Raise(errInvalidPropertyValue, {}, kSource);
    }
    unitSystem_ = system;
}

void UnitConverter::ConversionOption(std::int32_t option) {
    if (option != 0) Raise(errInvalidPropertyValue, {}, kSource);
    conversionOption_ = option;
}

double UnitConverter::UnitFactor(double value, std::int32_t code, std::int32_t system) const {
    const Conversion& c = Lookup(code);
    CheckSystem(system);
    if (system == kUnitSystemInchPound) return value;
    return CheckFinite((value - c.offset) * c.factor, code);
}

const std::string& UnitConverter::UnitCaptionOf(std::int32_t code, std::int32_t system) const {
    Lookup(code);
    CheckSystem(system);
    const Labels& l = labels_[static_cast<std::size_t>(code)];
    return system == kUnitSystemSI ? l.siCaption : l.ipCaption;
}

void UnitConverter::AddUnit(double factor, std::string_view ipCaption, std::string_view siCaption,
                            std::string_view name, std::int32_t& code) {
    if (!std::isfinite(factor) || !(factor > 0)) {
        Raise(errInvalidProcCall, "Invalid unit factor", kSource);
    }
    if (!name.empty()) {
        if (std::int32_t existing = FindUnit(name); existing != 0) {
            const Conversion& c = conversions_[static_cast<std::size_t>(existing)];
            const Labels& l = labels_[static_cast<std::size_t>(existing)];
            if (c.factor == factor && c.offset == 0 && l.ipCaption == ipCaption &&
                l.siCaption == siCaption) {
                code = existing;
                return;
            }
            Raise(errKeyAlreadyAssociated,
                  "Unit name " + std::string(name) + " is already registered as unit code " +
                      std::to_string(existing),
                  kSource);
        }
    }
    code = Append(factor, 0.0, name, ipCaption, siCaption);
}

std::int32_t UnitConverter::AddUnit(double factor, std::string_view ipCaption,
                                    std::string_view siCaption, std::string_view name) {
    std::int32_t code = 0;
    AddUnit(factor, ipCaption, siCaption, name, code);
    return code;
}

const std::string& UnitConverter::UnitName(std::int32_t code) const {
    Lookup(code);
    return labels_[static_cast<std::size_t>(code)].name;
}

std::int32_t UnitConverter::FindUnit(std::string_view name) const noexcept {
    if (name.empty()) return 0;
    for (std::size_t i = 1; i < labels_.size(); ++i) {
        if (TextEquals(labels_[i].name, name)) return static_cast<std::int32_t>(i);
    }
    return 0;
}

std::int32_t UnitConverter::Append(double factor, double offset, std::string_view name,
                                   std::string_view ipCaption, std::string_view siCaption) {
    conversions_.push_back({factor, offset});
    labels_.push_back({std::string(name), std::string(ipCaption), std::string(siCaption)});
    return static_cast<std::int32_t>(conversions_.size()) - 1;
}

void UnitConverter::RaiseUnknownCode(std::int32_t code) {
    Raise(errInvalidProcCall, "Unknown unit code " + std::to_string(code), kSource);
}

void UnitConverter::RaiseOverflow(std::int32_t code) {
    Raise(errOverflow, "Overflow converting a value of unit code " + std::to_string(code), kSource);
}

std::string QuantityText(const UnitConverter& units, double stored, std::int32_t code,
                         std::int32_t system, std::string_view ipFormat,
                         std::string_view siFormat) {
    const double shown = units.UnitFactor(stored, code, system);
    const std::string format(system == kUnitSystemSI ? siFormat : ipFormat);
    const std::string& caption = units.UnitCaptionOf(code, system);
    return caption.empty() ? Format(shown, format) : Format(shown, format) + " " + caption;
}

}  // namespace m44
