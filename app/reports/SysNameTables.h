// The name tables of the air-system reports: display texts of an air system's enumeration
// codes and of month and weekday numbers, each with fixed bounds.
#pragma once

#include <string>
#include <vector>

namespace m44::qzt {

// A fixed array of texts from `Lower()` to `Upper()`; an index outside raises the runtime's
// subscript error (a code read from damaged data must not show another entry's text).
class NameTable {
  public:
    NameTable() = default;
    NameTable(int lower, std::vector<std::string> texts)
        : lower_(lower), texts_(std::move(texts)) {}
    const std::string& operator()(int index) const;
    int Lower() const { return lower_; }
    int Upper() const { return lower_ + static_cast<int>(texts_.size()) - 1; }

  private:
    int lower_ = 0;
    std::vector<std::string> texts_;
};

struct SysNameTables {
    NameTable EquipmentClassNames;     // 1..6, short or long form
    NameTable SystemTypeNames;         // 1..17, short or long form
    NameTable MonthNames;              // 0..12, 0 the heating design condition
    NameTable WeekdayNames;            // 0..6, 0 Sunday
    NameTable VentControlNames;        // 1..4
    NameTable CoolingSourceNames;      // 0..3
    NameTable SupplyTempControlNames;  // 0..4
    NameTable EconomizerNames;         // 0..3
    NameTable FanConfigurationNames;   // 0..1
    NameTable VentReclaimNames;        // 0..2
    NameTable CoilLocationNames;       // 0..1
    NameTable HeatSourceNames;         // 0..8
    NameTable HumidifierNames;         // 0..5
    NameTable FanTypeNames;            // 0..11
    NameTable TerminalTypeNames;       // 1..12
    NameTable ZoneHeatingUnitNames;    // 0..4
    NameTable ZoneSizingNames;         // 1..4
    NameTable SpaceSizingNames;        // 1..4
    NameTable VentSizingNames;         // 0..2
    NameTable VentConditionNames;      // 0..1
};

// Fills every table; `shortForms` picks the short equipment class and system type names (the
// design reports' narrow columns). `airflowPerAreaCaption` is the caption of the airflow per
// floor area unit in the unit system of the run ("CFM/ft²"), taken into the first space
// sizing method's name.
void FillNameTables(SysNameTables& t, bool shortForms, const std::string& airflowPerAreaCaption);

}  // namespace m44::qzt
