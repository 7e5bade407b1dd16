// The short names the sizing summaries show (see SizingNames.h).
#include "app/reports/sizing/SizingNames.h"

#include <array>

#include "app/reports/DesignText.h"
#include "platform/runtime/Error.h"

namespace m44::qzt {

namespace {

template <std::size_t N>
const std::string& Entry(const std::array<std::string, N>& table, int index, int first) {
    if (index < first || index >= first + static_cast<int>(N)) Raise(errSubscript);
    return table[static_cast<std::size_t>(index - first)];
}

}  // namespace

const std::string& EquipmentClassShortName(int equipmentClass) {
    static const std::array<std::string, 6> names = {"UNDEF",    "PKG ROOF", "PKG VERT",
                                                     "SPLT AHU", "CW AHU",   "TERM"};
    return Entry(names, equipmentClass, 1);
}

const std::string& SystemTypeShortName(int systemType) {
    static const std::array<std::string, 17> names = {
        "SZCAV",   "CAV/RH", "2DMZ",   "3DMZ",    "DDCAV", "TEMPER", "4PIND", "VAV",    "1FDDVAV",
        "2FDDVAV", "VVT",    "PKG-FC", "SPLT-FC", "WSHP",  "2P-FC",  "4P-FC", "CONVECT"};
    return Entry(names, systemType, 1);
}

std::string ZoneSizingName(int method) {
    static const std::array<std::string, 4> names = {
        "Peak zone sensible load", "Peak zone sensible load", "Peak zone sensible load",
        "Sum of space airflow rates"};
    return Entry(names, method, 1);
}

std::string SpaceSizingName(CSysReports& r, int method) {
    static const std::array<std::string, 4> names = {
        "", "Coincident space loads", "Individual peak space loads", "Individual peak space loads"};
    if (method == 1) return "Zone " + UnitText(r, 15);
    return Entry(names, method, 1);
}

const std::string& VentSizingName(int method) {
    static const std::array<std::string, 3> names = {
        "Sum of Space OA Airflows", "ASHRAE Std 62-2001", "ASHRAE Std 62-2001 (max only)"};
    return Entry(names, method, 0);
}

const std::string& VentConditionName(int condition) {
    static const std::array<std::string, 2> names = {"Terminal boxes full open",
                                                     "Terminal boxes at minimum flow"};
    return Entry(names, condition, 0);
}

}  // namespace m44::qzt
