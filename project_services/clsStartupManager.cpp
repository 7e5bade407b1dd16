// The start-up sequence: designation, command line, operating system, folders, brand.
#include "project_services/clsStartupManager.h"

#include <filesystem>

#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileInfo.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinPath.h"
#include "project_services/modFiles.h"

namespace m44::ps {

namespace {

struct BrandRow {
    const char* keyword;
    long number;
    const char* logo;
};
constexpr BrandRow kBrands[] = {
    {"TARVEK", TARVEK, "LOGO-T.WMF"}, {"VESKO", VESKO, "LOGO-V.BMP"},
    {"ORNEVA", ORNEVA, "LOGO-O.BMP"}, {"KULLAR", KULLAR, "LOGO-K.BMP"},
    {"EXPORT", Export, "LOGO-T.WMF"},
};

// The installation root as configured, resolved, for comparing with a found root.
std::string Canonical(const std::string& p) {
    std::error_code ec;
    auto c = std::filesystem::weakly_canonical(p, ec);
    return ec ? p : c.string();
}

}  // namespace

std::string clsStartupManager::CompanyLogo() const { return AddBackslash(rootPath_) + logoFile_; }
std::string clsStartupManager::ConfigDb() const { return AddBackslash(rootPath_) + "M44xycfg.mdb"; }
std::string clsStartupManager::ProjectTemplateFile() const {
    return AddBackslash(vovizePath_) + "Project.ro";
}
std::string clsStartupManager::ProjectDb() const {
    return AddBackslash(vovizePath_) + catalogFile_;
}
std::string clsStartupManager::CatalogTemplateFile() const {
    return AddBackslash(vovizePath_) + "Prjxy.ro";
}
std::string clsStartupManager::CatalogDefaultFile() const {
    return AddBackslash(vovizePath_) + "Prjxy.def";
}

bool clsStartupManager::FolderExists(const std::string& path) const {
    std::string t = Trim(path);
    return !t.empty() && !Dir1(RemoveBackslash(t), kAttrDirectory).empty();
}

eProjectReturnCode clsStartupManager::RunStartup(const std::string& pdsg,
                                                 const std::string& appPath,
                                                 const std::string& commandLine) {
    if (!SetPdsg(pdsg)) return RETURN_ERROR;
    if (!ParseCommandLine(commandLine)) return RETURN_ERROR;
    GetOSVersion();
    if (!SetPaths(appPath)) return RETURN_ERROR;
    if (!SetBrandAndLogo("")) return RETURN_ERROR;
    if (!GetM44ConfigData()) return RETURN_ERROR;
    eProjectReturnCode r = SetM44UserID("");
    if (r != RETURN_OK) return r;
    if (!OtherFilesInPlace()) return RETURN_ERROR;
    if (!CheckCatalogVersion()) return RETURN_ERROR;
    return RETURN_OK;
}

bool clsStartupManager::SetPdsg(const std::string& pdsg) {
    if (pdsg.empty()) {
        st_.host->MsgBox("Invalid program designation(Pdsg) - not specified.  " + Bracket(pdsg), 16,
                         "Application Startup");
        return false;
    }
    pdsg_ = pdsg;
    return true;
}

bool clsStartupManager::ParseCommandLine(const std::string& commandLine) {
    std::string rest = commandLine;
    while (!rest.empty()) {
        if (rest[0] != '/') {
            rest.erase(0, 1);
            continue;
        }
        char letter = rest.size() > 1 ? rest[1] : '\0';
        rest.erase(0, std::min<size_t>(3, rest.size()));
        std::string value;
        if (!rest.empty() && rest[0] == '[') {
            rest.erase(0, 1);
            auto end = rest.find(']');
            value = rest.substr(0, end);
            rest.erase(0, end == std::string::npos ? rest.size() : end);
        } else {
            auto end = rest.find_first_of(" ]");
            value = rest.substr(0, end);
            rest.erase(0, end == std::string::npos ? rest.size() : end);
        }
        if (!value.empty() && value[0] == '[') value.erase(0, 1);
        if (value.empty()) continue;
        switch (letter >= 'a' && letter <= 'z' ? letter - 32 : letter) {
            case 'B':
                if (!SetBrandAndLogo(value)) return false;
                break;
            case 'U':
                netUserId_ = value;
                break;
            case 'P':
                if (!SetPaths(value)) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

bool clsStartupManager::GetOSVersion() {
    win::OSVersion v = win::GetOSVersion();
    osPlatform_ = static_cast<int>(v.platformId);
    osMajor_ = v.major;
    osMinor_ = v.minor;
    return true;
}

bool clsStartupManager::SetPaths(const std::string& appPath) {
    if (pathsSet_) return true;
    pathsSet_ = true;
    std::string msg;
    const std::string expectedTail = LCase("../M44-k/" + pdsg_ + "/Code");
    auto fail = [&](const std::string& text) {
        ShowErrorMessage(st_, text.empty() ? SupportContactText() : text, 16,
                         "Application Startup");
        return false;
    };
    if (Trim(appPath).empty())
        return fail("Invalid Application Path.  Application path is missing." + NewLines(1) +
                    SupportContactText());
    std::string path = RemoveBackslash(appPath);
    if (!TextEquals(Dir1(path, kAttrDirectory), "Code"))
        return fail("Invalid Application Path.  Path does not exist.  " + Bracket(appPath) +
                    NewLines(2) + SupportContactText());
    appPath_ = path;
    std::string parent = GetParentFolder(path);
    if (parent.empty()) return fail("");
    if (!SameText(GetLastPathComponent(parent), pdsg_))
        return fail("Invalid Application Path.  Application must exist in folder " + NewLines(1) +
                    Bracket(expectedTail) + NewLines(2) + SupportContactText());
    std::string root = RemoveBackslash(GetParentFolder(parent));
    rootPath_ = root;
    // The family folder is "M44-K", or the folder the installation was given ($M44K_ROOT).
    bool rootOk = SameText(GetLastPathComponent(root), "M44-k") ||
                  Canonical(win::ResolveNoCase(root)) == Canonical(win::InstallRoot());
    if (root.empty() || !rootOk)
        return fail("Invalid Application Path.  Application path must consist of " + NewLines(1) +
                    Bracket(expectedTail) + NewLines(2) + SupportContactText());
    // Case-sensitive file systems: the shared folders are found whatever their letter case.
    vovizePath_ = win::ResolveNoCase(AddBackslash(root) + "Vovize");
    if (!FolderExists(vovizePath_))
        return fail("A required project folder was not found." + NewLines(1) +
                    Bracket(vovizePath_) + NewLines(2) + SupportContactText());
    tempPath_ = win::ResolveNoCase(AddBackslash(root) + "Temp");
    if (!FolderExists(tempPath_))
        return fail("A required project folder was not found." + NewLines(1) + Bracket(tempPath_) +
                    NewLines(2) + SupportContactText());
    return true;
}

bool clsStartupManager::SetBrandAndLogo(const std::string& brand) {
    if (brandSettled_) return true;
    brandSettled_ = true;
    st_.gbExport = false;
    if (!brand.empty()) {
        std::string u = UCase(brand);
        const BrandRow* found = nullptr;
        for (const auto& b : kBrands)
            if (u == b.keyword) found = &b;
        if (!found) {
            st_.host->MsgBox("The Brand specified on the command line is not a valid brand.  " +
                                 NewLines(1) +
                                 "Please check the property settings for this application.",
                             16, "Application Startup");
            return false;
        }
        brand_ = found->number;
        if (u == "EXPORT") st_.gbExport = true;
    }
    logoFile_.clear();
    for (const auto& b : kBrands)
        if (b.number == brand_) {
            logoFile_ = b.logo;
            break;
        }
    return true;
}

}  // namespace m44::ps
