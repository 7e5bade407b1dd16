// Plugs the plant reports into the report driver: the builders of the plant input data, design
// and simulation requests.
#pragma once

namespace m44::qzt {

struct ReportDriverServices;

// Fills the "PlantInput", "PlantDesign" and "PlantSimulation" entries of the builder table.
void RegisterPlantReports(ReportDriverServices& services);

}  // namespace m44::qzt
