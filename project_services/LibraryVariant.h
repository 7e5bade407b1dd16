// What sets the two generations of the project services apart: the library's name,
// version and file names, and the behaviours that differ, held in one record so that both
// libraries run the same workers.
#pragma once

#include <functional>
#include <string>

namespace m44::ps {

struct LibraryVariant {
    // Name in titles, in the settings section of the translator hand-over and of the
    // library's own registry keys.
    std::string name = "KVZ21";
    // The library's version; configuration databases name the oldest version that may use
    // them.
    long major = 2, minor = 1, revision = 39;
    // The library file the version record belongs to, and the help file beside it.
    std::string libraryFile = "KVZ21.DLL";
    std::string helpFile = "KVZ21.HLP";
    // Structure version the project database is brought up to; a newer one is left alone.
    std::string structureVersion = "1.3.0";
    // A database whose structure is newer than structureVersion (and has the Config table)
    // is current and left alone. The current library brings every other version to its own.
    bool keepsNewerStructure = false;
    // The initialisation makes the default project folder when it is missing.
    bool createDefaultProjectFolder = true;
    // The initialisation registers the server as the library's one server (gPDS).
    bool registersServer = true;
    // The project keeps its unit system ("UnitOfMeasure" in the project database and in
    // the descriptor's [Properties]).
    bool projectUnitOfMeasure = false;
    // The descriptor's flags: "True"/"False" (older) or "Y"/"N" (current) on writing.
    bool classicBooleanFlags = false;
    // The descriptor's section of a program's settings: "<designation> Config" (current)
    // or one "Config" section that all programs share (older).
    bool configSectionPerProgram = true;
    std::string ConfigSection(const std::string& pdsg) const {
        return configSectionPerProgram ? pdsg + " Config" : "Config";
    }
    // Run by the initialisation once the start-up checks passed, with the configuration
    // database, before the catalogue is read; False stops it with RETURN_ERROR after the
    // text it set (if any) is shown. The older library loads its unit conversions here.
    std::function<bool(const std::string& configDb, std::string& message)> afterStartup;
};

// The record of the current library; a state starts with it.
inline LibraryVariant CurrentLibraryVariant() { return {}; }

}  // namespace m44::ps
