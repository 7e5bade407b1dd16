// What the program needs of a unit-entry control: the input services find these controls
// by type name and reach them through this interface, so no control depends on app/.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/Error.h"

namespace m44 {
class UnitConverter;
}

namespace m44::controls {

// The unit-value entry control and the maker's numeric-entry and unit-label controls
// implement it; their type names begin with "csValspin", "csPintora" or "csLemvor".
class IUnitEntryControl {
  public:
    virtual ~IUnitEntryControl() = default;
    // Takes the converter the control converts and captions with, then redraws. The
    // converter stays the host's; the control only refers to it.
    virtual void SetUnitCnv(UnitConverter* converter) = 0;
    // Redraws value, unit list and caption in the converter's current unit system.
    virtual void RefreshUnits() = 0;
    // Unit code of the unit chosen in the control.
    virtual std::int32_t Units() const { return 0; }
    // Inch-pound and SI number patterns of the control's entry for a unit code.
    virtual std::string FormatString(std::int32_t /*unitCode*/) const { return {}; }
    virtual std::string FormatStringMetric(std::int32_t /*unitCode*/) const { return {}; }
    // Max prefix, min prefix, no-limits text, too-high prefix, too-low prefix, invalid text.
    // Controls that do not take these texts raise error 438.
    virtual void SetTranslationStrings(const std::array<std::string, 6>& /*texts*/) {
        Raise(438, "Object doesn't support this property or method");
    }
};

}  // namespace m44::controls
