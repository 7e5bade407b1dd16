// The process-wide unit converter: moves values between stored inch-pound units and the
// display units of the chosen unit system, and gives unit captions, by unit code.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace m44 {

// Unit systems as the callers pass them.
enum UnitSystemCode : std::int32_t {
    kUnitSystemInchPound = 0,
    kUnitSystemSI = 1,
};

// Unit codes are 32-bit integers: 0 is a value without unit (never converted), 1 .. 62 are
// the built-in quantities of unit_codes.csv (1 area, 13 airflow, 38 temperature,
// 40 temperature difference, ...), and AddUnit hands out the codes after them.
//
// A code the converter does not know is an error (errInvalidProcCall) in every member, in
// both unit systems, so that a wrong code shows up at once instead of as a wrong number.
// ToDisplay and ToStored are table lookups: no allocation, no string work.
class UnitConverter {
  public:
    UnitConverter();

    // 0 inch-pound, 1 SI. Any other value is refused (errInvalidPropertyValue): callers
    // disagree about what such a value would mean.
    std::int32_t UnitSystem() const noexcept { return unitSystem_; }
    void UnitSystem(std::int32_t system);

    // How values are converted. Option 0, the only one, converts with the full precision
    // of the defining factors; any other value is refused (errInvalidPropertyValue).
    std::int32_t ConversionOption() const noexcept { return conversionOption_; }
    void ConversionOption(std::int32_t option);

    // Number of unit codes known; they run from 1 to this number.
    std::int32_t UnitCount() const noexcept {
        return static_cast<std::int32_t>(conversions_.size()) - 1;
    }

    // `value` (stored, inch-pound) expressed in the given system, whatever the current one.
    double UnitFactor(double value, std::int32_t code, std::int32_t system) const;

    // Caption of the unit in the given system (0 or 1); code 0 has the empty caption.
    const std::string& UnitCaptionOf(std::int32_t code, std::int32_t system) const;
    const std::string& CaptionOf(std::int32_t code, std::int32_t system) const {
        return UnitCaptionOf(code, system);
    }

    // Stored value to the current system; unchanged in inch-pound and for code 0.
    double ToDisplay(double value, std::int32_t code) const {
        const Conversion& c = Lookup(code);
        if (unitSystem_ == kUnitSystemInchPound) return value;
        return CheckFinite((value - c.offset) * c.factor, code);
    }

    // Value of the current system back to stored inch-pound; the inverse of ToDisplay.
    double ToStored(double value, std::int32_t code) const {
        const Conversion& c = Lookup(code);
        if (unitSystem_ == kUnitSystemInchPound) return value;
        return CheckFinite(value / c.factor + c.offset, code);
    }

    // Caption of the unit in the current system.
    const std::string& UnitCaption(std::int32_t code) const {
        return UnitCaptionOf(code, unitSystem_);
    }
    const std::string& UnitLabel(std::int32_t code) const { return UnitCaption(code); }

    // Registers a derived unit (SI value = stored value * factor) and returns its code in
    // `code`. A non-empty name registered again with the same factor and captions gives
    // the code it already has, so forms may register their units on every load; the same
    // name with another definition is refused (errKeyAlreadyAssociated). Names compare
    // without regard to case. The factor must be finite and positive (errInvalidProcCall).
    void AddUnit(double factor, std::string_view ipCaption, std::string_view siCaption,
                 std::string_view name, std::int32_t& code);
    std::int32_t AddUnit(double factor, std::string_view ipCaption, std::string_view siCaption,
                         std::string_view name);

    // Conversion name of a code ("SQFT_TO_SQM"; "NO_CONV" for 0; as given to AddUnit).
    const std::string& UnitName(std::int32_t code) const;
    // Code registered under a name (any case), or 0 when there is none.
    std::int32_t FindUnit(std::string_view name) const noexcept;

  private:
    struct Conversion {
        double factor;
        double offset;
    };
    struct Labels {
        std::string name;
        std::string ipCaption;
        std::string siCaption;
    };

    const Conversion& Lookup(std::int32_t code) const {
        if (code < 0 || static_cast<std::size_t>(code) >= conversions_.size()) {
            RaiseUnknownCode(code);
        }
        return conversions_[static_cast<std::size_t>(code)];
    }
    double CheckFinite(double result, std::int32_t code) const {
        // Finite inputs overflow only at the edge of the double range; NaN fails this too.
        if (!(result - result == 0)) RaiseOverflow(code);
        return result;
    }
    [[noreturn]] static void RaiseUnknownCode(std::int32_t code);
    [[noreturn]] static void RaiseOverflow(std::int32_t code);
    std::int32_t Append(double factor, double offset, std::string_view name,
                        std::string_view ipCaption, std::string_view siCaption);

    // Indexed by unit code; element 0 is the unitless code.
    std::vector<Conversion> conversions_;
    // Same index; a deque keeps caption references valid while units are added.
    std::deque<Labels> labels_;
    std::int32_t unitSystem_ = kUnitSystemInchPound;
    std::int32_t conversionOption_ = 0;
};

// A stored (inch-pound) quantity as a message states it to the user: the value in `system`,
// formatted with that system's format, a space and the unit's caption ("300.0 GPM",
// "18.93 L/s"). Every text that names a quantity for the user is made here, so that it
// speaks the project's units.
std::string QuantityText(const UnitConverter& units, double stored, std::int32_t code,
                         std::int32_t system, std::string_view ipFormat, std::string_view siFormat);

}  // namespace m44
