// The drawing viewer service behind CDrawView: command-string parsing, ZIP input, the
// DXF rewrite step, viewer discovery through drafton.ini and the registry values, and
// the view, print and save operations with their error reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win/FileGuard.h"

namespace m44::drawing {

// The folder the library was loaded from (where drafton.ini lives); the environment
// variable DRAFTON_LIBRARY_FOLDER, or a test's override, takes its place.
std::string LibraryFolder();
void SetLibraryFolderOverride(std::string folder);

// folder + "/" + file, or folder + file when the folder already ends with "/".
std::string BuildPath(const std::string& folder, const std::string& file);

// The install step's part: drafton.ini into `libraryFolder` when it has none, and the
// registry values naming the folder of the desktop opener for both viewer kinds.
// Returns false when a file cannot be written.
bool InstallViewerSettings(const std::string& libraryFolder, const std::string& iniTemplate);

class DrawService {
  public:
    DrawService();
    ~DrawService();

    bool ViewDrawing(std::string& cmd);
    bool PrintDrawing(std::string& cmd);
    bool SaveDrawingAs(std::string& cmd);

    // State, visible to tests.
    std::string InputDrawing, ZipFile, OutputDrawing, ConfigFile, LastError, UnzipFolder,
        SettingsFile;
    bool HasInput = false, HasOutput = false, HasConfig = false, HasZip = false;

    void ResetState();
    void ParseCommand(const std::string& cmd);
    std::string GetFileType(const std::string& name);
    bool ValidateProperty(int which);
    bool FileExists(const std::string& name) const;
    bool CheckConfigFile();
    void ExtractZipInput();
    std::string UnzipFile(const std::string& zip, const std::string& folder);
    std::string ProcessDXF();
    bool LaunchViewer(const std::string& kind, const std::string& file, bool view);
    std::string ReadINIFile(const std::string& section, const std::string& key,
                            const std::string& def, const std::string& file);
    std::string SearchRegistry(unsigned long root, const std::string& keyPath,
                               const std::string& valueName, const std::string& def);

    struct Viewer {
        std::string folder, executable, section, keyPath;
    };
    Viewer FindPdfViewer();
    Viewer FindDxfViewer();

  private:
    // The operations' shared ending: remove what this call created, now or (for a viewer
    // that returns before reading its file) when the object is released.
    void RemoveCreatedFiles(bool deferred);
    std::string PrintDxf(const std::string& dxf);
    void PrintPdf(const std::string& pdf);
    std::vector<std::string> PrintCommand();

    // A file this operation made, with its stamp as the guard took it once it was made: the
    // proof that what is removed later is that file, unchanged.
    struct MadeFile {
        std::string path;
        std::optional<win::FileStamp> stamp;
    };
    // Notes `path` as made by this operation, with its stamp of now.
    void NoteMade(const std::string& path);
    std::vector<MadeFile> created_;          // files this operation made
    std::vector<MadeFile> removeAtRelease_;  // handed to a viewer still reading them
    bool viewerReturnsEarly_ = false;
};

}  // namespace m44::drawing
