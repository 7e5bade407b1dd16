// The texts of an air system's stored codes, from the report class's name tables; a code
// outside its table ends the run with a message that says where it was found.
#include "app/reports/CSysReports.h"
#include "app/reports/system_input/InputReport.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

std::string InputReport::Name(InputName table, long code, const char* member) const {
    const SysNameTables& t = rep_.NameTables();
    const NameTable* n = nullptr;
    switch (table) {
        case InputName::EquipmentClass:
            n = &t.EquipmentClassNames;
            break;
        case InputName::SystemType:
            n = &t.SystemTypeNames;
            break;
        case InputName::VentAirflowControl:
            n = &t.VentControlNames;
            break;
        case InputName::VentSizingMethod:
            n = &t.VentSizingNames;
            break;
        case InputName::EconomizerControl:
            n = &t.EconomizerNames;
            break;
        case InputName::ReclaimType:
            n = &t.VentReclaimNames;
            break;
        case InputName::CoilPosition:
            n = &t.CoilLocationNames;
            break;
        case InputName::CoolingSource:
            n = &t.CoolingSourceNames;
            break;
        case InputName::HeatSource:
            n = &t.HeatSourceNames;
            break;
        case InputName::CapacityControl:
            n = &t.SupplyTempControlNames;
            break;
        case InputName::HumidifierType:
            n = &t.HumidifierNames;
            break;
        case InputName::FanType:
            n = &t.FanTypeNames;
            break;
        case InputName::FanConfiguration:
            n = &t.FanConfigurationNames;
            break;
        case InputName::TerminalType:
            n = &t.TerminalTypeNames;
            break;
        case InputName::ZoneHeatingUnit:
            n = &t.ZoneHeatingUnitNames;
            break;
        case InputName::ZoneAirflowSizing:
            n = &t.ZoneSizingNames;
            break;
        case InputName::SpaceAirflowSizing:
            n = &t.SpaceSizingNames;
            break;
    }
    // The field ranges are wider than the tables: a code the report cannot name says which
    // system and member hold it rather than showing another entry's text.
    if (code < n->Lower() || code > n->Upper())
        Raise(errSubscript, SystemLabel() + ": " + member + " holds the code " +
                                std::to_string(code) + ", which has no name.");
    return (*n)(static_cast<int>(code));
}

}  // namespace m44::qzt
