// The texts of the air-system report name tables.
#include "app/reports/SysNameTables.h"

#include "app/reports/DesignText.h"
#include "platform/runtime/Error.h"

namespace m44::qzt {

const std::string& NameTable::operator()(int index) const {
    if (index < lower_ || index > Upper())
        Raise(errSubscript, "Name table index " + std::to_string(index) + " is outside " +
                                std::to_string(lower_) + " to " + std::to_string(Upper()));
    return texts_[static_cast<std::size_t>(index - lower_)];
}

void FillNameTables(SysNameTables& t, bool shortForms, const std::string& airflowPerAreaCaption) {
    if (shortForms) {
        t.EquipmentClassNames =
            NameTable(1, {"UNDEF", "PKG ROOF", "PKG VERT", "SPLT AHU", "CW AHU", "TERM"});
        t.SystemTypeNames = NameTable(
            1, {"SZCAV", "CAV/RH", "2DMZ", "3DMZ", "DDCAV", "TEMPER", "4PIND", "VAV", "1FDDVAV",
                "2FDDVAV", "VVT", "PKG-FC", "SPLT-FC", "WSHP", "2P-FC", "4P-FC", "CONVECT"});
    } else {
        t.EquipmentClassNames =
            NameTable(1, {"Undefined", "Packaged Rooftop Units", "Packaged Vertical Units",
                          "Split AHU", "Chilled Water AHU", "Terminal Units"});
        t.SystemTypeNames = NameTable(
            1, {"Single Zone CAV", "CAV with Terminal Reheat", "2-Deck Multizone",
                "3-Deck Multizone", "Dual Duct CAV", "Tempering Ventilation", "Four Pipe Induction",
                "VAV", "1-Fan Dual Duct VAV", "2-Fan Dual Duct VAV", "VVT", "Packaged DX Fan Coil",
                "Split DX Fan Coil", "Water Source Heat Pump", "2-Pipe Fan Coil", "4-Pipe Fan Coil",
                "Convective Cooling & Heating"});
    }
    {
        std::vector<std::string> months;
        for (int m = 0; m <= 12; ++m) months.push_back(DesignMonthName(m));
        t.MonthNames = NameTable(0, months);
    }
    t.WeekdayNames = NameTable(
        0, {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
    t.VentControlNames = NameTable(1, {"Proportional", "Constant Ventilation Airflow",
                                       "Scheduled control", "Demand Controlled Ventilation"});
    t.CoolingSourceNames =
        NameTable(0, {"Any", "Air-Cooled DX", "Water-Cooled DX", "Chilled Water"});
    t.SupplyTempControlNames = NameTable(
        0, {"Constant Temperature - Fan Cycled", "Constant Temperature - Fan On",
            "Cycled or Staged Compressor - Fan On", "Temperature Reset by Greatest Zone Demand",
            "Temperature Reset by Outdoor Air Schedule"});
    t.EconomizerNames =
        NameTable(0, {"None", "Integrated enthalpy control", "Integrated dry-bulb control",
                      "Non-integrated dry-bulb control"});
    t.FanConfigurationNames = NameTable(0, {"Blow-thru", "Draw-thru"});
    t.VentReclaimNames = NameTable(0, {"Not used", "Sensible Heat", "Sensible and Latent Heat"});
    t.CoilLocationNames = NameTable(0, {"Upstream of Mixing Point", "Downstream of Mixing Point"});
    t.HeatSourceNames =
        NameTable(0, {"Any", "Air Source Heat Pump", "Water Source Heat Pump",
                      "Electric Resistance", "Combustion - Natural Gas", "Combustion - Fuel Oil",
                      "Combustion - Propane", "Hot Water", "Steam"});
    t.HumidifierNames =
        NameTable(0, {"Self-Contained Steam - Electric", "Self-Contained Steam - Natural Gas",
                      "Self-Contained Steam - Propane", "Direct Steam Injection",
                      "Heated Pan - Steam HX", "Heated Pan - Hot Water HX"});
    t.FanTypeNames = NameTable(
        0,
        {"Not used", "Forward Curved", "Forward Curved with Dampers",
         "Forward Curved with Variable Frequency Drive", "Forward Curved with Variable Speed Drive",
         "Forward Curved with Inlet Guide Vanes", "Backward Inclined or Airfoil (BI/AF)",
         "BI/AF with Inlet Guide Vanes", "BI/AF with Variable Frequency Drive",
         "BI/AF with Variable Speed Drive", "Controlled Pitch Axial", "User defined"});
    t.TerminalTypeNames =
        NameTable(1, {"Diffuser", "Diffuser with RH", "VAV box", "VAV box with RH",
                      "SFPMBX with RH", "PFPMBX with RH", "VAV mixing box", "CAV mix box",
                      "CAV mix box w/RH", "4-Pipe Induction", "Fan Coil", "VVT"});
    t.ZoneHeatingUnitNames =
        NameTable(0, {"None", "Baseboard, OAT control", "Fan coil, OAT control",
                      "Baseboard, room T-stat control", "Fan coil, room T-stat control"});
    // Methods 1 to 3 size zones by their peak sensible load alike.
    const std::string peakZone = "Peak zone sensible load";
    t.ZoneSizingNames = NameTable(1, {peakZone, peakZone, peakZone, "Sum of space airflow rates"});
    const std::string individual = "Individual peak space loads";
    t.SpaceSizingNames = NameTable(
        1, {"Zone " + airflowPerAreaCaption, "Coincident space loads", individual, individual});
    t.VentSizingNames = NameTable(
        0, {"Sum of Space OA Airflows", "ASHRAE Std 62-2001", "ASHRAE Std 62-2001 (max only)"});
    t.VentConditionNames =
        NameTable(0, {"Terminal boxes full open", "Terminal boxes at minimum flow"});
}

}  // namespace m44::qzt
