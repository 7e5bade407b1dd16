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
    // The installation's configured brand (Config.nBrand, which must be set) replaces the
    // command line's after start-up has chosen the logo from the latter (older); or the
    // column is not read and the command line's brand stays (current).
    bool brandFromConfig = false;
    // The initialisation makes the default project folder when it is missing.
    bool createDefaultProjectFolder = true;
    // The initialisation registers the server as the library's one server (gPDS).
    bool registersServer = true;
    // The project keeps its unit system ("UnitOfMeasure" in the project database and in
    // the descriptor's [Properties]). A descriptor's value that is no number fails the
    // properties read; a missing or empty one is English.
    bool projectUnitOfMeasure = false;
    // The descriptor's flags: written "-1"/"0" and read tolerantly (a text that is neither
    // a number nor "True"/"False" is False) (current); or written "True"/"False" and read
    // with the classic conversion, a flag that does not convert (an empty value, "yes")
    // failing the whole file-section read (older).
    bool classicBooleanFlags = false;
    // The descriptor's section of a program's settings: "<designation> Config" (current)
    // or one "Config" section that all programs share (older).
    bool configSectionPerProgram = true;
    // The descriptor's "Master Archive Version" and the project-level file sections
    // ("XXXYY File NN"): written at every save (current) or only when a project is saved
    // into a new folder (older; an ordinary save leaves what is there).
    bool archiveKeysAtEverySave = true;
    // A descriptor without programs (no or an empty [Application Data] section): an empty
    // program list (current) or a failed read with the error box (older).
    bool emptyProgramListFails = false;
    // The tag index of a save: the program's rows rewritten after the files are saved,
    // a failure reported but the save going on (current); or rows inserted or updated by
    // their identity (none removed), the tag table linked into the project database, run
    // before the files are saved, its failure failing the save (older).
    bool tagIndexKeepsRows = false;
    // The texts of a project deletion: the program named "<name> v<version>", a message
    // only when the folder stays (current); or the program's name in apostrophes, a closing message
    // for every deletion ("All ... data has been deleted from project [..].", "Project [..] has
    // been deleted.") (older). Either way the error box is titled "Delete Project".
    bool olderDeleteMessages = false;
    // A retrieval from an archive: its contents dialog lists a program as "<name> v<d>.<d>"
    // (the designation's last two characters), the retrieval is refused before the work
    // folder is touched when the archive holds no data of this program, and it ends with
    // "<name> v<version> data has been successfully retrieved." (current); or the dialog
    // lists names alone, no such check, and "'<name>' data in file [<archive>] has been
    // successfully retrieved." (older).
    bool olderRetrieveMessages = false;
    // A save registers a program without data files in the project's JobUsage rows as
    // well (older), or only a program that keeps data files (current).
    bool registersWithoutDataFiles = false;
    // The catalogue lookups of a registration and of a project's row (IsAppDataRegistered,
    // GetDataFromJobTable) open the catalogue shared (current) or exclusively (older, so
    // they fail while another program holds it open).
    bool exclusiveCatalogueLookups = false;
    // SetProjConfigValue without a project database path: the current project's database
    // (current), or the box "Project database file was not specified." (older).
    bool projectSettingNeedsDatabase = false;
    // DoesProjectExist shows an error box when the lookup cannot run (current) or answers
    // silently (older: only its name dialog asks).
    bool silentProjectLookup = false;
    // Save-as asks in one dialog for the name and the folder (current), or in the name
    // dialog for a project name and then in the folder dialog (older).
    bool saveAsNameThenFolder = false;
    // The texts of the project database's structure check and upgrade: the current
    // library's, each step under its own title (current); or "Project.mdb ..." texts, an upgrade
    // that fails being told twice (older).
    bool olderStructureMessages = false;
    // The one line of the project list's credits box (Backspace with Shift, Ctrl and Alt
    // held while the list has the focus); no box when empty.
    std::string creditsText;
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
