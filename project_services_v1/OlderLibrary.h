// The older library's generation record and the parts of its server that only it has,
// for the shared library and for the in-process tests.
#pragma once

#include <string>

#include "project_services/LibraryVariant.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services_v1/UnitConversions.h"

namespace m44::ps1 {

// The older library's record for a state. Its start-up step loads `units` from the
// configuration database through that state (both must outlive the servers made with it).
ps::LibraryVariant OlderLibraryVariant(UnitConversionTable& units, ps::LibraryState& st);

// Hands the saved current project to the earlier generation's translator program; the
// user chooses the target folder. Saves first (after asking) when the project is unsaved,
// changed or not registered for the calling program.
ps::eProjectReturnCode ExportToPreviousVersion(ps::clsProjectDataServer& pds,
                                               const std::string& translatorExePath);

// Takes the current project's lock of every installed program, stopping at the first the
// project refuses (the locks taken before stay held). Without a current project it fails
// through the error box.
bool LockProject(ps::clsProjectDataServer& pds);

}  // namespace m44::ps1
