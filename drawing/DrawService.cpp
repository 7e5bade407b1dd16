// The drawing viewer service: parses the caller's command string, unpacks a one-member
// ZIP, rewrites DXF drawings, finds and starts the viewer programs, prints through the
// print queue, and reports every failure as a bracketed text in the command string.
#include "drawing/DrawService.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "drawing/Dxf.h"
#include "drawing/System.h"
#include "platform/profile/AtomicFile.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileOps.h"
#include "platform/win/OwnFolder.h"
#include "platform/win/Process.h"
#include "platform/zip/ZipReader.h"

namespace fs = std::filesystem;

namespace m44::drawing {

namespace {

std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

[[noreturn]] void Throw(long number, const std::string& text) { throw RuntimeError(number, text); }

// "<folder>/" of a path: everything up to and including its last "/"; empty without one.
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool InClassRange(long number) { return number >= DrawCode(10000) && number <= DrawCode(10020); }

const std::string kNone = "<none>";

// Built-in viewer settings: keys of the suite's family naming the desktop opener.
const std::string kPdfRegSection = "SOFTWARE\\M44-K\\Drafton\\PDF Viewer";
const std::string kDxfRegSection = "SOFTWARE\\M44-K\\Drafton\\DXF Viewer";
const std::string kDxfRegKey = "Location";
const std::string kDefaultViewer = "xdg-open";

}  // namespace

std::string LibraryFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    if (const char* env = std::getenv("DRAFTON_LIBRARY_FOLDER"); env && *env) return env;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) && info.dli_fname)
        return fs::absolute(info.dli_fname).parent_path().string();
    return fs::current_path().string();
}

void SetLibraryFolderOverride(std::string folder) { FolderOverride() = std::move(folder); }

std::string BuildPath(const std::string& folder, const std::string& file) {
    if (!folder.empty() && folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

bool InstallViewerSettings(const std::string& libraryFolder, const std::string& iniTemplate) {
    std::error_code ec;
    const fs::path ini = fs::path(libraryFolder) / "drafton.ini";
    if (!fs::exists(ini, ec)) {
        std::string text;
        if (profile::ReadWholeFile(iniTemplate, text) || profile::WriteFileAtomically(ini, text))
            return false;
    }
    const std::string opener = win::FindProgram(kDefaultViewer);
    if (opener.empty()) return true;  // nothing to point at; an administrator names a viewer
    const std::string folder = fs::path(opener).parent_path().string();
    profile::SettingsStore store;
    return store.SetRegistryValue("HKEY_LOCAL_MACHINE\\" + kPdfRegSection, "", folder) &&
           store.SetRegistryValue("HKEY_LOCAL_MACHINE\\" + kDxfRegSection, kDxfRegKey, folder);
}

DrawService::DrawService() { ResetState(); }

namespace {
// Removes a file an operation made when it is still the file it made (a file it could not
// stamp, or one changed or replaced since, stays).
void RemoveMade(const std::string& path, const std::optional<win::FileStamp>& stamp) {
    if (stamp) (void)win::GuardedRemove(path, win::WriteProof::SameFile(*stamp));
}
}  // namespace

DrawService::~DrawService() {
    for (const auto& f : removeAtRelease_) RemoveMade(f.path, f.stamp);
}

void DrawService::NoteMade(const std::string& path) {
    created_.push_back({path, win::StampOfFile(path)});
}

void DrawService::ResetState() {
    InputDrawing.clear();
    ZipFile.clear();
    OutputDrawing.clear();
    ConfigFile.clear();
    UnzipFolder.clear();
    LastError.clear();
    HasInput = HasOutput = HasConfig = HasZip = false;
    SettingsFile = BuildPath(LibraryFolder(), "drafton.ini");
    created_.clear();
    viewerReturnsEarly_ = false;
}

// ---- settings and registry ----

std::string DrawService::ReadINIFile(const std::string& section, const std::string& key,
                                     const std::string& def, const std::string& file) {
    // A 255-character buffer given as 254: at most 253 characters come back.
    const std::string value = profile::GetPrivateProfileString(section, key, "", file, 254);
    return value.empty() ? def : value;
}

std::string DrawService::SearchRegistry(unsigned long root, const std::string& keyPath,
                                        const std::string& valueName, const std::string& def) {
    cRegistryFunctions reg;
    return reg.OSGetSetting(root, keyPath, valueName, def);
}

DrawService::Viewer DrawService::FindPdfViewer() {
    const long n = static_cast<long>(Val(ReadINIFile("COUNT", "PDFCount", "0", SettingsFile)));
    for (long i = 0; i <= n; ++i) {
        const std::string section = n == 0 ? "PDF" : "PDF" + std::to_string(i);
        const std::string keyPath =
            ReadINIFile(section, "RegSection", kPdfRegSection, SettingsFile);
        const std::string folder = SearchRegistry(kHKeyLocalMachine, keyPath, "", "");
        if (!folder.empty())
            return {folder, ReadINIFile(section, "PDFViewer", kDefaultViewer, SettingsFile),
                    section, keyPath};
    }
    LastError = "PDF viewer installation is required";
    Throw(DrawCode(10005), LastError);
}

DrawService::Viewer DrawService::FindDxfViewer() {
    const long n = static_cast<long>(Val(ReadINIFile("COUNT", "DXFCount", "0", SettingsFile)));
    for (long i = 0; i <= n; ++i) {
        const std::string section = n == 0 ? "DXF" : "DXF" + std::to_string(i);
        const std::string keyPath =
            ReadINIFile(section, "RegSection", kDxfRegSection, SettingsFile);
        const std::string valueName = ReadINIFile(section, "RegKey", kDxfRegKey, SettingsFile);
        const std::string folder = SearchRegistry(kHKeyLocalMachine, keyPath, valueName, "");
        // The executable always comes from [DXF], whichever section gave the folder.
        if (!folder.empty())
            return {folder, ReadINIFile("DXF", "DXFViewer", kDefaultViewer, SettingsFile), section,
                    keyPath};
    }
    LastError = "DXF viewer installation is required";
    Throw(DrawCode(10006), LastError);
}

// ---- parsing and checks ----

std::string DrawService::GetFileType(const std::string& name) {
    try {
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos) {
            LastError = "Unable To Obtain File Type for " + UCase(name);
            Throw(DrawCode(10003), LastError);
        }
        const std::string kind = UCase(name.substr(dot + 1));
        if (kind != "ZIP" && kind != "PDF" && kind != "DXF" && kind != "CFG" && kind != "INI") {
            LastError = "Invalid File Type for " + name;
            Throw(DrawCode(10002), LastError);
        }
        return kind;
    } catch (const RuntimeError& e) {
        LastError = e.Description() + " (clsDrawView.GetFileType)";
        Throw(e.Number(), LastError);
    }
}

void DrawService::ParseCommand(const std::string& cmd) {
    try {
        if (cmd.empty()) {
            LastError = "Invalid Command String Argument";
            Throw(DrawCode(10001), LastError);
        }
        for (const std::string& raw : Split(cmd, ",")) {
            const std::string item = Trim(raw);
            const std::string kind = GetFileType(item);
            if (kind == "INI" || kind == "CFG") {
                ConfigFile = item;
                HasConfig = true;
            } else if (kind == "ZIP") {
                ZipFile = item;
                HasZip = true;
            } else if (InputDrawing.empty()) {
                InputDrawing = item;
                HasInput = true;
            } else {
                OutputDrawing = item;
                HasOutput = true;
            }
        }
        if (HasConfig) {
            auto fill = [&](const char* key, std::string& field, bool& flag) {
                const std::string v = ReadINIFile("CONFIG", key, kNone, ConfigFile);
                if (v != kNone) {
                    field = v;
                    flag = true;
                }
            };
            if (!HasZip) fill("ZipIn", ZipFile, HasZip);
            if (!HasInput) fill("DxfIn", InputDrawing, HasInput);
            if (!HasOutput) fill("DxfOut", OutputDrawing, HasOutput);
        }
        if (HasZip) {
            if (HasInput) {
                UnzipFolder = FolderPart(InputDrawing);
            } else if (HasConfig) {
                const std::string v =
                    ReadINIFile("CONFIG", "DxfIn", BuildPath(LibraryFolder(), ""), ConfigFile);
                UnzipFolder = v == kNone ? std::string() : FolderPart(v);
            } else {
                LastError = "No path for unzipping to was supplied";
                Throw(DrawCode(10014), LastError);
            }
        }
    } catch (const RuntimeError& e) {
        LastError = e.Description() + " (clsDrawView.ParseCommand)";
        Throw(e.Number(), LastError);
    }
}

bool DrawService::FileExists(const std::string& name) const {
    if (name.empty()) return false;
    std::error_code ec;
    const fs::path p(name);
    // Plain files only; a name starting with "." is a hidden file here.
    return fs::is_regular_file(p, ec) && !p.filename().string().starts_with(".");
}

bool DrawService::CheckConfigFile() {
    try {
        if (ReadINIFile("CONFIG", "DxfIn", "", ConfigFile).empty()) return false;
        if (ReadINIFile("CONFIG", "DxfOut", "", ConfigFile).empty()) return false;
        std::string text;
        if (profile::ReadWholeFile(ConfigFile, text)) return false;
        return text.find("LAYER") != std::string::npos;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool DrawService::ValidateProperty(int which) {
    try {
        switch (which) {
            case 0:
                if (!FileExists(InputDrawing)) {
                    LastError = "File " + UCase(InputDrawing) + " Does Not Exist";
                    Throw(DrawCode(10007), LastError);
                }
                break;
            case 1:
                if (OutputDrawing.empty()) {
                    LastError = "Output File Name Not Specified";
                    Throw(DrawCode(10009), LastError);
                }
                break;
            case 2:
                if (!FileExists(ConfigFile) || !CheckConfigFile()) {
                    LastError = "Configuration File Is Invalid or Does Not Exist";
                    Throw(DrawCode(10010), LastError);
                }
                break;
            default:
                break;
        }
        return true;
    } catch (const RuntimeError& e) {
        LastError = e.Description() + " (clsDrawView.ValidateProperty)";
        return false;
    }
}

// ---- ZIP input ----

void DrawService::ExtractZipInput() {
    if (!HasZip) return;
    if (!FileExists(ZipFile)) {
        LastError = "Specified file " + ZipFile + " does not exist";
        Throw(DrawCode(10007), LastError);
    }
    std::error_code ec;
    if (UnzipFolder.empty() || !fs::is_directory(UnzipFolder, ec)) {
        LastError = "Folder " + UnzipFolder + " specified for unzipping to does not exist";
        Throw(DrawCode(10007), LastError);
    }
    UnzipFile(ZipFile, UnzipFolder);
}

std::string DrawService::UnzipFile(const std::string& zip, const std::string& folder) {
    try {
        std::vector<zip::ZipEntryInfo> entries;
        if (!zip::ListEntries(zip, entries).ok())
            Throw(errBadFileNameOrNumber, "File " + zip + " is no readable ZIP archive");
        if (entries.size() != 1) {
            LastError = "More than one item in file " + UCase(zip);
            Throw(DrawCode(10004), LastError);
        }
        const zip::ZipEntryInfo& e = entries.front();
        // One plain file at the archive's top: nothing that could land outside the folder.
        if (e.isDirectory || e.isSymlink || e.name.empty() ||
            e.name.find('/') != std::string::npos || e.name.find('\\') != std::string::npos ||
            e.name == ".." || e.name == ".")
            Throw(errBadFileNameOrNumber, "The member " + e.name + " of " + zip +
                                              " is refused: only one plain file "
                                              "without folders or links is unpacked");
        const std::string target = BuildPath(folder, e.name);
        const bool existed = fs::exists(target);
        if (!zip::UnzipFiles(zip, folder, "\"" + e.name + "\"").ok())
            Throw(errDeviceIO, "The member " + e.name + " of " + zip + " could not be unpacked");
        if (!existed) NoteMade(target);
        return e.name;
    } catch (const RuntimeError& e) {
        LastError = e.Description() + " (clsDrawView.UnzipFile)";
        Throw(e.Number(), LastError);
    }
}

// ---- DXF rewrite ----

std::string DrawService::ProcessDXF() {
    try {
        CDxf job;
        job.DxfConfigFile = ConfigFile;
        job.MakeNewDXF();
        const std::string out = job.DxfOutputFile;
        if (out.empty()) {
            LastError = "Error in processing DXF - please check configuration file";
            Throw(DrawCode(10011), LastError);
        }
        // The rewritten output is this call's file, unless it replaced the input drawing.
        std::error_code ec;
        if (!(fs::exists(job.DxfInputFile, ec) && fs::equivalent(job.DxfInputFile, out, ec)))
            NoteMade(out);
        return out;
    } catch (const RuntimeError& e) {
        LastError = e.Description() + " (clsDrawView.ProcessDXF)";
        Throw(e.Number(), LastError);
    }
}

// ---- viewers ----

bool DrawService::LaunchViewer(const std::string& kind, const std::string& file, bool view) {
    try {
        Viewer viewer;
        std::string argument;
        if (kind == "PDF") {
            viewer = FindPdfViewer();
            argument = file;
        } else if (kind == "DXF" || kind == "CFG" || kind == "INI") {
            viewer = FindDxfViewer();
            if (!ConfigFile.empty())
                argument = ValidateProperty(2) ? ProcessDXF() : std::string();
            else
                argument = file;
        } else {
            LastError = "Invalid File Type for " + file;
            Throw(DrawCode(10002), LastError);
        }
        // Viewer and file as an argument vector: no text of a name reaches a shell.
        std::vector<std::string> argv{BuildPath(viewer.folder, viewer.executable)};
        if (!view) argv.push_back("/p");
        if (!argument.empty()) argv.push_back(argument);
        const long code = ShellAndWait(argv, 3);
        if (code < 0) Throw(code, "The " + kind + " viewer " + argv[0] + " could not be started");
        if (code > 32)
            Throw(code, "The viewer " + argv[0] + " ended with exit code " + std::to_string(code));
        // The desktop opener hands the file on and returns before the viewer has read it.
        viewerReturnsEarly_ = fs::path(viewer.executable).filename() == "xdg-open";
        return true;
    } catch (const RuntimeError& e) {
        LastError = e.Description() + " (clsDrawView.LaunchViewer)";
        Throw(e.Number(), LastError);
    }
}

std::vector<std::string> DrawService::PrintCommand() {
    return {ReadINIFile("PRINT", "PrintQueue", "lp", SettingsFile)};
}

void DrawService::PrintPdf(const std::string& pdf) {
    std::vector<std::string> argv = PrintCommand();
    argv.push_back(pdf);
    const long code = ShellAndWait(argv, 0);
    if (code != 0) {
        LastError = "The print queue " + argv[0] + " refused " + pdf + " (status " +
                    std::to_string(code) + ")";
        Throw(DrawCode(10016), LastError);
    }
}

// Turns the drawing into PDF with the converter named in [DXF] and queues it. Returns a
// bracketed failure text, empty on success.
std::string DrawService::PrintDxf(const std::string& dxf) {
    // The temporary folder goes by the record of its making, never by its name: a folder the
    // converter (or anyone) put under that name meanwhile is not this print's and stays.
    std::optional<win::OwnTempFolder> temp;
    const auto removeTemp = [&] {
        if (temp) (void)win::RemoveOwnFolder(temp->path, win::WriteProof::MadeHere(temp->made));
    };
    try {
        const std::string converter = ReadINIFile("DXF", "DXFToPDF", "", SettingsFile);
        if (converter.empty())
            Throw(DrawCode(10017),
                  "No DXF to PDF converter is named in section [DXF], key DXFToPDF, of " +
                      SettingsFile);
        temp = win::MakeOwnTempFolder("drafton-");
        const std::string pdf = BuildPath(temp->path, fs::path(dxf).stem().string() + ".pdf");
        const long code = ShellAndWait({converter, "-o", pdf, dxf}, 0);
        if (code != 0 || !FileExists(pdf))
            Throw(DrawCode(10017), "The converter " + converter + " did not turn " + dxf +
                                       " into PDF (status " + std::to_string(code) + ")");
        PrintPdf(pdf);
        removeTemp();
        return {};
    } catch (const RuntimeError& e) {
        removeTemp();
        return "[" + std::to_string(e.Number()) + " - " + e.Description() +
               " (clsDrawView.PrintDxf)]";
    }
}

// ---- the operations ----

void DrawService::RemoveCreatedFiles(bool deferred) {
    for (const auto& f : created_) {
        if (deferred)
            removeAtRelease_.push_back(f);
        else
            RemoveMade(f.path, f.stamp);
    }
    created_.clear();
}

namespace {
// The kind and file an operation works on, as view and print choose them.
struct Target {
    std::string kind, file;
};

// Reads the command and unpacks its input; the configuration, when one is named, comes
// before the input drawing.
Target ReadTarget(DrawService& s, const std::string& cmd) {
    s.ParseCommand(cmd);
    s.ExtractZipInput();
    if (s.HasConfig) {
        if (!s.ValidateProperty(2)) Throw(DrawCode(10010), s.LastError);
        return {s.GetFileType(s.ConfigFile), s.ConfigFile};
    }
    if (s.HasInput) {
        if (!s.ValidateProperty(0)) Throw(DrawCode(10008), s.LastError);
        return {s.GetFileType(s.InputDrawing), s.InputDrawing};
    }
    Throw(DrawCode(10008), {});
}
}  // namespace

bool DrawService::ViewDrawing(std::string& cmd) {
    ResetState();
    try {
        const Target t = ReadTarget(*this, cmd);
        const bool result = LaunchViewer(t.kind, t.file, true);
        RemoveCreatedFiles(viewerReturnsEarly_);
        ResetState();
        return result;
    } catch (const RuntimeError& e) {
        std::string text;
        if (e.Number() == DrawCode(10008))
            text = LastError.empty() ? "An Input File or Configuration File Must Be Specified"
                                     : LastError;
        else
            text = InClassRange(e.Number()) ? LastError : e.Description();
        LastError = std::to_string(e.Number()) + " - " + text;
        cmd += "[" + LastError + "]";
        RemoveCreatedFiles(false);
        ResetState();
        return false;
    }
}

bool DrawService::PrintDrawing(std::string& cmd) {
    ResetState();
    std::string printText;
    try {
        const Target t = ReadTarget(*this, cmd);
        if (t.kind != "PDF") {
            const std::string dxf = HasConfig ? ProcessDXF() : t.file;
            printText = PrintDxf(dxf);
            if (!printText.empty()) Throw(DrawCode(10017), printText);
        } else {
            PrintPdf(t.file);
        }
        // The queue has its own copy once lp has returned: created files can go.
        RemoveCreatedFiles(false);
        ResetState();
        return true;
    } catch (const RuntimeError& e) {
        std::string text;
        if (e.Number() == DrawCode(10008))
            text = "An Input File or Configuration File Must Be Specified";
        else if (e.Number() == DrawCode(10016))
            text = "There was an error launching the PDF print queue";
        else if (e.Number() == DrawCode(10017))
            text = "There was an error launching the DXF viewer ";
        else
            text = InClassRange(e.Number()) ? LastError : e.Description();
        LastError = std::to_string(e.Number()) + " - " + text;
        cmd += "[" + LastError + "]" + printText;
        RemoveCreatedFiles(false);
        ResetState();
        return false;
    }
}

bool DrawService::SaveDrawingAs(std::string& cmd) {
    ResetState();
    try {
        ParseCommand(cmd);
        ExtractZipInput();
        if (HasConfig) {
            if (!ValidateProperty(2)) Throw(DrawCode(10010), LastError);
            const std::string out = ProcessDXF();
            // The saved drawing stays: it is the result, not a temporary file.
            std::erase_if(created_, [&](const MadeFile& f) { return f.path == out; });
        } else if (HasInput && HasOutput) {
            const bool inputOk = ValidateProperty(0);
            const bool outputOk = ValidateProperty(1);
            if (!(inputOk && outputOk)) Throw(DrawCode(10007), LastError);
            if (GetFileType(InputDrawing) != GetFileType(OutputDrawing)) {
                LastError = "Output File Name Has An Invalid File Type (clsDrawView.SaveDrawingAs)";
                Throw(DrawCode(10002), LastError);
            }
            win::CopyFile(InputDrawing, OutputDrawing, true);
            created_.clear();  // an extracted input stays where it was unpacked
        } else {
            LastError = "An Input File and Output File Must Be Specified";
            Throw(DrawCode(10008), LastError);
        }
        RemoveCreatedFiles(false);
        ResetState();
        return true;
    } catch (const RuntimeError& e) {
        const std::string text = InClassRange(e.Number()) ? LastError : e.Description();
        LastError = std::to_string(e.Number()) + " - " + text;
        cmd += "[" + LastError + "]";
        RemoveCreatedFiles(false);
        ResetState();
        return false;
    }
}

}  // namespace m44::drawing
