// The short names the sizing summaries show for equipment classes, system types, sizing
// methods and ventilation design conditions. A code outside a table raises error 9.
#pragma once

#include <string>

namespace m44::qzt {

class CSysReports;

const std::string& EquipmentClassShortName(int equipmentClass);  // 1..6
const std::string& SystemTypeShortName(int systemType);          // 1..17
// Zone and space airflow sizing methods 1..4; the space text of method 1 names the airflow
// per floor area caption of the current unit system.
std::string ZoneSizingName(int method);
std::string SpaceSizingName(CSysReports& r, int method);
const std::string& VentSizingName(int method);        // 0..2
const std::string& VentConditionName(int condition);  // 0..1

}  // namespace m44::qzt
