// The installation step of the desktop program: family layout plus the program's data files.
#include "app/setup/InstallationStep.h"

#include <exception>
#include <filesystem>

#include "app/editors/chiller/ChillerDataFiles.h"
#include "app/input/InstallData.h"
#include "install/Installer.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/AssemblyLibraryFiles.h"
#include "platform/items/CityDatabase.h"
#include "platform/items/GlazingLibraryFiles.h"
#include "platform/items/MeasuredWeather.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"
#include "platform/runtime/Error.h"
#include "platform/win/WinPath.h"

namespace m44::qzt {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const std::string& folder, const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(win::ResolveNoCase(win::CombinePath(folder, name)), ec);
}

// The ventilation database of older installations lacks the outdoor-air requirements
// that the space editor copies from a usage.
bool VentilationHasRequirements(const std::string& folder) {
    try {
        auto d = db::OpenDatabase(win::ResolveNoCase(win::CombinePath(folder, "QZT42VNT.MDB")),
                                  false, true);
        auto rs = d->OpenRecordset(
            "SELECT OAReq1, OAReq1Units, OAReq2, OAReq2Units FROM SpaceUsage WHERE 0 = 1",
            db::dbOpenSnapshot);
        rs->Close();
        d->Close();
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void EnsureInstallationSteps(const std::string& root, const InstallationSources& sources) {
    // The layout is written last of all: a layout that failed half-way is made again at
    // the next start (every step of it keeps what is complete).
    const bool laidOut = IsFolder(ProgramFolder(root)) &&
                         IsFolder(win::ResolveNoCase(win::CombinePath(root, "Vovize"))) &&
                         IsFile(root, "LOGO-K.BMP");
    if (!laidOut)
        install::InstallSuite({root, sources.suiteData, false});
    else
        install::AddMissingDataSpecifications(
            win::ResolveNoCase(win::CombinePath(root, "M44xycfg.mdb")), sources.suiteData);

    const std::string program = ProgramFolder(root);
    if (!IsFile(program, "Resource.mdb") || !IsFile(program, "QZT42VNT.MDB") ||
        !VentilationHasRequirements(program))
        app::BuildInstallData(sources.inputData, program, "QZT42");
    if (!IsFile(program, items::AirSystemTypeDefaultsFile("QZT42A", 1)))
        items::BuildAirSystemTypeDefaults(
            (fs::path(sources.itemsData) / "airsystem_types.csv").string(), program, "QZT42A");
    if (!IsFile(program, "QZT42GLA.RO") || !IsFile(program, "QZT42GAP.RO") ||
        !IsFile(program, "QZT42FRA.RO") || !IsFile(program, "QZT42ISH.RO"))
        items::WriteGlazingLibraries(program, "QZT42");
    if (!IsFile(program, "QZT42CHD.RO") || !IsFile(program, "QZT42CT.RO"))
        editors::WriteChillerDataFiles((fs::path(sources.itemsData) / "chiller_types.csv").string(),
                                       program, "QZT42");
    if (!IsFile(program, "QZT42MLE.RO") || !IsFile(program, "QZT42MLM.RO"))
        items::WriteMaterialLibraries((fs::path(sources.itemsData) / "materials.csv").string(),
                                      program, "QZT42");
    if (!items::ProgramDataDatabaseComplete(
            (fs::path(program) / items::ProgramDataDatabaseName("QZT42")).string()))
        items::BuildProgramDataDatabase(
            (fs::path(program) / items::ProgramDataDatabaseName("QZT42")).string(),
            (fs::path(sources.itemsData) / "fluid_properties.csv").string());
    if (!IsFile(program, items::kCityDatabaseName))
        items::BuildCityDatabase(sources.itemsData, program);
    // Measured years come into an existing installation too, in place of the synthetic
    // ones it was given before; a user's own files are kept.
    items::InstallSampleWeather(sources.itemsData, sources.measuredWeather,
                                win::ResolveNoCase(win::CombinePath(root, "Weather")));
}

}  // namespace

void EnsureInstallation(const std::string& root, const InstallationSources& sources) {
    try {
        EnsureInstallationSteps(root, sources);
    } catch (const RuntimeError&) {
        throw;
    } catch (const std::exception& e) {
        // A file-system failure or a standard library's own refusal: one kind of error for
        // the program to report.
        Raise(errPathFileAccess, e.what(), "EnsureInstallation");
    }
}

std::string InstallationProblem(const std::string& root, const InstallationSources& sources) {
    if (const UnwritableFolder where = FindUnwritableFolder(root); !where.folder.empty())
        return UnwritableInstallationText(root, where);
    try {
        EnsureInstallation(root, sources);
    } catch (const RuntimeError& e) {
        return "The installation under " + root + " could not be made: " + e.Description();
    }
    // The folders the layout has just made.
    if (const UnwritableFolder where = FindUnwritableFolder(root); !where.folder.empty())
        return UnwritableInstallationText(root, where);
    return {};
}

}  // namespace m44::qzt
