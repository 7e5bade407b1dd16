// The fixed unit labels that editor forms carry by control name, with their captions in
// each unit system; these captions are fixed texts, not asked of the unit converter.
#include "platform/units/FixedUnitLabels.h"

namespace m44 {
namespace {

// lblDegR shows the Fahrenheit caption in inch-pound units, as the editors print it.
constexpr FixedUnitLabel kLabels[] = {
    {"lblInch", "in", "mm"},
    {"lblFt", "ft", "m"},
    {"lblLbPerCuFt", "lb/ft³", "kg/m³"},
    {"lblDegF", "°F", "°C"},
    {"lblDegR", "°F", "K"},
    {"lblBTULbF", "BTU/lb/F", "kJ/kg/K"},
    {"lblConductivity", "BTU/hr/ft/F", "W/m/K"},
    {"lblWpSqM", "W/ft²", "W/m²"},
    {"lblSqFt", "ft²", "m²"},
    {"lblBTUHrSqftF", "BTU/hr/ft²/F", "W/m²/K"},
    {"lblBtuPerHourPerson", "BTU/hr/person", "W/person"},
    {"lblHrSqftFPerBTU", "hr-ft²-F/BTU", "m²-K/W"},
    {"lblBTUPerHr", "BTU/hr", "W"},
    {"lblLbsPerSqFt", "lb/ft²", "kg/m²"},
    {"lblCFM", "CFM", "L/s"},
    {"lblCFMsqft", "CFM/ft²", "L/s/m²"},
    {"lblSqftPerson", "ft²/person", "m²/person"},
    {"lblInWg", "in. wg.", "Pa"},
    {"lblKWhlb", "kWh/lb", "kWh/kg"},
    {"lblBTUHrFt2", "BTU/hr/ft²", "W/m²"},
    {"lblMBH", "MBH", "kW"},
    {"lblCFMPerson", "CFM/person", "L/s/person"},
};

}  // namespace

std::span<const FixedUnitLabel> FixedUnitLabels() noexcept { return kLabels; }

const FixedUnitLabel* FindFixedUnitLabel(std::string_view controlName) noexcept {
    for (const FixedUnitLabel& l : kLabels) {
        if (l.controlName == controlName) return &l;
    }
    return nullptr;
}

}  // namespace m44
