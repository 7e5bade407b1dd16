// The simulation reports of a building run, by their choice in the report options: what each
// section is called and whether it shows a cost total. A report that shows a total names the
// plants and units that fell short of their loads, whose unmet load is not in that total.
#pragma once

#include <cstddef>

namespace m44::qzt {

struct BuildingReportChoice {
    int choice;         // the report options' choice
    const char* file;   // the section's file code (per building: after "B<index>")
    const char* title;  // the section's title (per building: " - <name>" follows)
    bool landscape;
    bool summary;    // one section over all selected buildings
    bool costTotal;  // the section shows a cost total
    bool perMeter;   // the section is about one meter's energy (its name follows the title)
};

// Choice 14 writes a text file and makes no section.
inline constexpr BuildingReportChoice kBuildingReports[] = {
    {0, "BLDACS.RTF", "Annual Cost Summary", false, true, true, false},
    {1, "BLDAEES.RTF", "Annual Energy and Emissions Summary", false, true, true, false},
    {2, "ACS.RTF", "Annual Component Costs", false, false, true, false},
    {3, "AEC.RTF", "Annual Energy Costs", false, false, true, false},
    {4, "ACT.RTF", "Annual HVAC & Non-HVAC Cost Totals", false, false, true, false},
    {5, "EBSC.RTF", "Energy Budget by System Component", false, false, false, false},
    {6, "EBES.RTF", "Energy Budget by Energy Source", false, false, false, false},
    {7, "MCC.RTF", "Monthly Component Costs", false, false, true, false},
    {8, "MEC.RTF", "Monthly Energy Costs", false, false, true, false},
    {9, "MESC.RTF", "Monthly Energy Use by Component", true, false, false, false},
    {10, "MEET.RTF", "Monthly Energy Use by Energy Type", false, false, false, false},
    {11, "BD.RTF", "Billing Details", false, false, true, true},
    {12, "UP-T.RTF", "Hourly Use Profiles", false, false, false, true},
    {13, "UP-G.RTF", "Use Profiles", true, false, false, true},
};

// The entry of `choice` (0..13).
constexpr const BuildingReportChoice& BuildingReport(int choice) {
    for (const auto& r : kBuildingReports)
        if (r.choice == choice) return r;
    return kBuildingReports[0];
}

}  // namespace m44::qzt
