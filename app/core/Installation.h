// Access to the desktop program's installation: where its source tables live, its program
// folder, and whether its user can write it. Laying it out is the installation step
// (app/setup/InstallationStep.h).
#pragma once

#include <string>

namespace m44::qzt {

// Where the readable source tables of the installation data live.
struct InstallationSources {
    std::string suiteData;  // folders, configuration database, templates
    std::string inputData;  // translations and ventilation standards
    std::string itemsData;  // city design weather, sample weather years, chiller types
    // The measured sample weather years as the build converted them (an empty or missing
    // folder: synthetic years only).
    std::string measuredWeather;
};

// The source tables of this build (the repository folders it was built from).
InstallationSources DefaultInstallationSources();

// The first folder of the installation that the program must write (the root, its
// catalogue, projects, work and archive folders) and cannot, with the reason; empty when
// all can be written. Tried by making and removing a file, so read-only mounts and access
// lists count as well as permission bits.
struct UnwritableFolder {
    std::string folder;
    std::string reason;
};
UnwritableFolder FindUnwritableFolder(const std::string& root);

// The message for an installation the program cannot write.
std::string UnwritableInstallationText(const std::string& root, const UnwritableFolder& where);

// The program folder of an installation: <root>/QZT42/Code, whatever its letter case.
std::string ProgramFolder(const std::string& root);

}  // namespace m44::qzt
