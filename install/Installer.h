// Lays out an installation of the suite under a root folder: the program folders, the
// shared folders, the configuration database and the templates, all built from the
// readable source tables kept beside this file.
#pragma once

#include <string>

namespace m44::install {

struct InstallOptions {
    std::string root;     // the family folder ("M44-K"); $M44K_ROOT or ~/M44-K by default
    std::string dataDir;  // the source tables (install/data)
    // Rebuild the configuration database even when one exists (its registered users go).
    bool replaceConfig = false;
};

// The folder of the source tables this build was made from.
std::string DefaultDataDir();

// Creates what is missing and replaces the read-only templates. Raises RuntimeError on a
// failure, naming the file.
void InstallSuite(const InstallOptions& options);

// Adds to an existing configuration database the data-file rows of the source tables that it
// lacks (matched by designation and file name, without regard to case), so that an earlier
// installation saves, archives and copies every file a project now holds; its own rows and
// registered users stay as they are. Returns the number of rows added (0 writes nothing).
int AddMissingDataSpecifications(const std::string& configFile, const std::string& dataDir);

// Builds one SQLite database from a schema file (tables, fields, indexes, rows from CSV).
void BuildDatabase(const std::string& schemaFile, const std::string& dataDir,
                   const std::string& destination);

}  // namespace m44::install
