// The library's version record and the installed programs.
#include "project_services/clsDLLInfo.h"

#include "platform/runtime/Strings.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VersionInfo.h"

namespace m44::ps {

namespace {
win::VersionInfo Record(const std::string& fileName) {
    return win::FindVersionInfo(fileName).value_or(win::VersionInfo{});
}
}  // namespace

void RegisterLibraryVersion(const LibraryVariant& variant) {
    if (win::FindVersionInfo(variant.libraryFile)) return;
    win::VersionInfo v;
    v.fileName = variant.libraryFile;
    v.major = variant.major;
    v.minor = variant.minor;
    v.revision = variant.revision;
    v.companyName = "M44-K";
    v.fileDescription = "Project services";
    v.productName = "M44-K";
    win::RegisterVersionInfo(v);
}

std::string clsDLLInfo::DLLPath() const { return win::ExecutableFolder(); }
std::string clsDLLInfo::FullVersion() const { return Record(fileName_).FullVersion(); }
long clsDLLInfo::MajorVersion() const { return Record(fileName_).major; }
long clsDLLInfo::MinorVersion() const { return Record(fileName_).minor; }
long clsDLLInfo::Revision() const { return Record(fileName_).revision; }
std::string clsDLLInfo::Comments() const { return Record(fileName_).comments; }
std::string clsDLLInfo::CompanyName() const { return Record(fileName_).companyName; }
std::string clsDLLInfo::FileDescription() const { return Record(fileName_).fileDescription; }
std::string clsDLLInfo::LegalCopyright() const { return Record(fileName_).legalCopyright; }
std::string clsDLLInfo::LegalTrademarks() const { return Record(fileName_).legalTrademarks; }
std::string clsDLLInfo::ProductName() const { return Record(fileName_).productName; }

void clsInstalledApps::DefaultProjectType(const std::string& v) { pdsg_ = Trim(v); }

eProjectReturnCode clsInstalledApps::GetInstalledApps(std::vector<std::vector<std::string>>& apps) {
    const auto& list = st_.gtInstalledApps;
    if (list.empty()) return RETURN_OK;
    apps.assign(4, std::vector<std::string>(list.size() + 1));
    for (size_t i = 0; i < list.size(); ++i) {
        apps[0][i + 1] = std::to_string(list[i].nDataStyle);
        apps[1][i + 1] = list[i].sName;
        apps[2][i + 1] = list[i].sPdsg;
        apps[3][i + 1] = list[i].sVersion;
    }
    return RETURN_OK;
}

eProjectReturnCode clsInstalledApps::SetSelectedApp(const std::string& pdsg) {
    for (const auto& a : st_.gtInstalledApps) {
        if (a.sPdsg == pdsg) {
            pdsg_ = a.sPdsg;
            selected_ = true;
            break;
        }
    }
    return selected_ ? RETURN_OK : RETURN_ERROR;
}

}  // namespace m44::ps
