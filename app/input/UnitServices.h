// The unit boundary of the main program: conversion wrappers between stored inch-pound
// values and display units, number reading, the unit-label object and the attachment of
// the process's unit converter to the unit-entry controls of a form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/unitvalue/UnitEntryControl.h"

namespace m44 {
class UnitConverter;
namespace forms {
class Control;
class Form;
}  // namespace forms
}  // namespace m44

namespace m44::app {

class InputServices;

// Unit codes the input services use themselves.
inline constexpr std::int32_t kUnitNone = 0;
inline constexpr std::int32_t kUnitArea = 1;
inline constexpr std::int32_t kUnitAirflow = 13;
inline constexpr std::int32_t kUnitTemperature = 38;
inline constexpr std::int32_t kUnitTempDifference = 40;

// ---- Module4 ----
// A stored value shown in the current unit system, through 64-bit and back to 32-bit.
// Errors of the converter (none yet, unknown code, overflow) reach the caller.
float ToDisplayUnits(const InputServices& s, float value, std::int32_t unitCode);
// A typed value converted back to stored inch-pound units.
float ToStoredUnits(const InputServices& s, float value, std::int32_t unitCode);
// Every number the user types is read here: "." the decimal point, "," between thousands
// (as the number formats write them); unreadable text reads 0. The validity check uses
// the same rule (ReadTypedNumber), so a text that passes is stored as the user meant it.
double ParseNumber(std::string_view text);
// Start-up hook; nothing needs loading.
bool LoadUnitConversions();

// ---- the unit-entry controls ----
// The interface lives with the controls; the procedures below find them through it.
using IUnitEntryControl = controls::IUnitEntryControl;

// The control as a unit-entry control, or null when its type name is none of the three.
IUnitEntryControl* AsUnitEntryControl(forms::Control& c);
// The control as a unit-entry control whose type name begins with `prefix`, or null.
IUnitEntryControl* AsUnitEntryControl(forms::Control& c, std::string_view prefix);

// ---- ModUnitControls ----
// Creates the converter when missing, gives it to every unit-entry control of the form and
// refreshes them. Errors are not trapped.
void AttachUnitConverter(InputServices& s, forms::Form& form);
// Refreshes the unit-entry controls of `form` (of every loaded form when null) and
// repaints; every error is ignored, step by step.
void RefreshUnitControls(InputServices& s, forms::Form* form);
void RefreshFormUnitControls(forms::Form& form);

// ---- clsUnitCaption ----
class clsUnitCaption {
  public:
    explicit clsUnitCaption(InputServices& s) : s_(s) {}

    std::int32_t UnitType() const { return unitType_; }
    // Sets the converter's unit system and then keeps the value, so the two never
    // disagree (a value the converter refuses is not kept either).
    void UnitType(std::int32_t value);
    // Caption of the unit in the current system, from the converter.
    std::string UnitCaption(std::int32_t unitCode) const;
    // Sets the fixed unit captions of the labels and 3-D panels of `form` by their names.
    void SetLabels(forms::Form& form) const;

  private:
    InputServices& s_;
    std::int32_t unitType_ = 0;
};

}  // namespace m44::app
