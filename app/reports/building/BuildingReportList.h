// The simulation reports of a building run, by their choice in the report options: what each
// section is called and what its figures are. Every report names the plants and units that
// fell short of their loads: the load they did not meet, and the energy and cost of meeting
// it, are in none of its figures.
#pragma once

#include <cstddef>

namespace m44::qzt {

struct BuildingReportChoice {
    int choice;         // the report options' choice
    const char* file;   // the section's file code (per building: after "B<index>")
    const char* title;  // the section's title (per building: " - <name>" follows)
    bool landscape;
    bool summary;  // one section over all selected buildings
    // What the section's figures are, as its short-unit notes say the unmet load is not in
    // them ("... is not in " & figures).
    const char* figures;
    bool perMeter;  // the section is about one meter's energy (its name follows the title)
};

inline constexpr const char* kCosts = "these costs";
inline constexpr const char* kEnergyAndEmissions = "this energy use and its emissions";
inline constexpr const char* kLoadsAndEnergy = "these coil loads and this energy use";
inline constexpr const char* kEnergy = "this energy use";

// Choice 14 writes a text file and makes no section.
inline constexpr BuildingReportChoice kBuildingReports[] = {
    {0, "BLDACS.RTF", "Annual Cost Summary", false, true, kCosts, false},
    {1, "BLDAEES.RTF", "Annual Energy and Emissions Summary", false, true, kEnergyAndEmissions,
     false},
    {2, "ACS.RTF", "Annual Component Costs", false, false, kCosts, false},
    {3, "AEC.RTF", "Annual Energy Costs", false, false, kCosts, false},
    {4, "ACT.RTF", "Annual HVAC & Non-HVAC Cost Totals", false, false, kCosts, false},
    {5, "EBSC.RTF", "Energy Budget by System Component", false, false, kLoadsAndEnergy, false},
    {6, "EBES.RTF", "Energy Budget by Energy Source", false, false, kLoadsAndEnergy, false},
    {7, "MCC.RTF", "Monthly Component Costs", false, false, kCosts, false},
    {8, "MEC.RTF", "Monthly Energy Costs", false, false, kCosts, false},
    {9, "MESC.RTF", "Monthly Energy Use by Component", true, false, kEnergy, false},
    {10, "MEET.RTF", "Monthly Energy Use by Energy Type", false, false, kEnergy, false},
    {11, "BD.RTF", "Billing Details", false, false, kCosts, true},
    {12, "UP-T.RTF", "Hourly Use Profiles", false, false, kEnergy, true},
    {13, "UP-G.RTF", "Use Profiles", true, false, kEnergy, true},
};

// The cost components of the building reports, in their rows' order, and the number of
// each in the building results.
inline constexpr const char* kCostComponents[9] = {"Air System Fans",
                                                   "Cooling",
                                                   "Heating",
                                                   "Pumps",
                                                   "Cooling Tower Fans",
                                                   "Lights",
                                                   "Electric Equipment",
                                                   "Misc. Electric",
                                                   "Misc. Fuel Use"};
inline constexpr int kCostComponentIndex[9] = {1, 2, 3, 4, 5, 7, 8, 9, 10};

// The entry of `choice` (0..13).
constexpr const BuildingReportChoice& BuildingReport(int choice) {
    for (const auto& r : kBuildingReports)
        if (r.choice == choice) return r;
    return kBuildingReports[0];
}

}  // namespace m44::qzt
