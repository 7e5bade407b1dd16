// Process, registry and system helpers: ShellAndWait over the platform's argument-vector
// start, registry keys over the settings store, the system version and TimeExpired.
#include "drawing/System.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/Process.h"
#include "platform/win/SystemInfo.h"

namespace m44::drawing {

namespace {
std::function<void()>& PumpSlot() {
    static std::function<void()> pump;
    return pump;
}
constexpr long kStatusOk = 0, kStatusNotFound = 2, kStatusDenied = 5, kStatusNoKey = 6,
               kStatusMoreData = 234;
constexpr std::size_t kValueBufferChars = 2048;
}  // namespace

void SetWaitPump(std::function<void()> pump) { PumpSlot() = std::move(pump); }
const std::function<void()>& WaitPump() { return PumpSlot(); }

long ShellAndWait(const std::vector<std::string>& argv, std::optional<int> /*style*/) {
    try {
        return win::RunAndWait(argv, WaitPump(), std::chrono::milliseconds(100));
    } catch (const RuntimeError& e) {
        return DrawCode(e.Number());
    }
}

// ---- registry ----

cRegistryFunctions::cRegistryFunctions(profile::SettingsStore store) : store_(std::move(store)) {}

bool cRegistryFunctions::KeyExists(const std::string& fullPath) const {
    const auto file = store_.Folder() / std::string(profile::kRegistryFileName);
    for (const std::string& section : profile::GetPrivateProfileSectionNames(file)) {
        if (TextEquals(section, fullPath)) return true;
        if (section.size() > fullPath.size() && section[fullPath.size()] == '\\' &&
            TextEquals(std::string_view(section).substr(0, fullPath.size()), fullPath))
            return true;
    }
    return false;
}

long cRegistryFunctions::OpenKey(unsigned long pRegKey, const std::string& pSubKey) {
    const std::string root = profile::RegistryRootName(pRegKey);
    if (root.empty()) return kStatusNoKey;
    const std::string path = pSubKey.empty() ? root : root + "\\" + pSubKey;
    if (!KeyExists(path)) return kStatusNotFound;
    current_ = path;
    return kStatusOk;
}

long cRegistryFunctions::CloseKey() {
    if (current_.empty()) return kStatusNoKey;
    current_.clear();
    return kStatusOk;
}

long cRegistryFunctions::DeleteKey(unsigned long pRegKey, const std::string& pSubKey) {
    const std::string root = profile::RegistryRootName(pRegKey);
    if (root.empty()) return kStatusNoKey;
    const std::string path = root + "\\" + pSubKey;
    if (!KeyExists(path)) return kStatusNotFound;
    std::error_code ec;
    return profile::DeletePrivateProfileSection(
               path, store_.Folder() / std::string(profile::kRegistryFileName), &ec)
               ? kStatusOk
               : kStatusDenied;
}

long cRegistryFunctions::QueryKey(const std::string& pSettingName, long& pDataType,
                                  std::string& pReturnValue) {
    if (current_.empty()) return kStatusNoKey;
    std::error_code ec;
    const std::string value = store_.GetRegistryValue(current_, pSettingName, {}, &ec);
    if (ec) return kStatusNotFound;
    if (value.size() > kValueBufferChars - 1) return kStatusMoreData;
    pDataType = 1;  // a string value
    pReturnValue = value;
    return kStatusOk;
}

long cRegistryFunctions::CreateKey(const std::string& pSubKey, const std::string& /*pClass*/) {
    if (current_.empty()) return kStatusNoKey;
    current_ += "\\" + pSubKey;
    return kStatusOk;
}

long cRegistryFunctions::SetValue(const std::string& pValueName, long /*pValueType*/,
                                  const std::optional<std::string>& pValue) {
    if (!pValue) return kStatusOk;
    if (current_.empty()) return kStatusNoKey;
    std::error_code ec;
    return store_.SetRegistryValue(current_, pValueName, *pValue, &ec) ? kStatusOk : kStatusDenied;
}

long cRegistryFunctions::CreateKeyPath(unsigned long root, const std::string& path) {
    if (OpenKey(root, path) == kStatusOk) return kStatusOk;
    const std::string rootName = profile::RegistryRootName(root);
    if (rootName.empty()) return kStatusNoKey;
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos) {
        // A key in the settings store exists once a value is written under it.
        current_ = rootName + "\\" + path;
        return kStatusOk;
    }
    const long status = CreateKeyPath(root, path.substr(0, slash));
    if (status != kStatusOk) return status;
    return CreateKey(path.substr(slash + 1), {});
}

bool cRegistryFunctions::OSSaveSetting(unsigned long p_Root, const std::string& p_Section,
                                       const std::string& p_Key, const std::string& p_Value) {
    bool ok =
        CreateKeyPath(p_Root, p_Section) == kStatusOk && SetValue(p_Key, 1, p_Value) == kStatusOk;
    CloseKey();
    return ok;
}

std::string cRegistryFunctions::OSGetSetting(unsigned long p_Root, const std::string& p_Section,
                                             const std::string& p_Key,
                                             const std::string& p_Default) {
    std::string value = p_Default;
    long type = 0;
    if (OpenKey(p_Root, p_Section) == kStatusOk) {
        std::string read;
        if (QueryKey(p_Key, type, read) == kStatusOk) value = read;
    }
    CloseKey();
    return value;
}

std::string cRegistryFunctions::ParseError(long pErrorNum) const {
    switch (pErrorNum) {
        case kStatusOk:
            return "The configuration registry database operation completed successfully.";
        case kStatusNotFound:
            return "The system cannot find the file specified.";
        case kStatusDenied:
            return "Access is denied.";
        case kStatusNoKey:
            return "The handle is invalid.";
        case kStatusMoreData:
            return "More data is available.";
        default:
            return "Unkown Error Number";
    }
}

// ---- system version ----

COpSysInfo::COpSysInfo() {
    const win::OSVersion v = win::GetOSVersion();
    Load(v.platformId, v.major, v.minor, v.build, v.csdVersion);
}

void COpSysInfo::Load(long platformId, long major, long minor, long build, const std::string& csd) {
    platformId_ = platformId;
    major_ = major;
    minor_ = minor;
    build_ = build;
    csd_ = csd.substr(0, csd.find('\0'));
    isWinNT_ = isWin2K_ = isWin95_ = isWin98_ = false;
    if (platformId == 1) {
        (minor < 10 ? isWin95_ : isWin98_) = true;
    } else if (platformId == 2) {
        isWinNT_ = true;
        isWin2K_ = major >= 5;
    }
}

long COpSysInfo::BuildNumber() const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(build_ & 0xFFFF));
}

std::string COpSysInfo::Platform() const {
    if (isWin95_) return "Windows 95";
    if (isWin98_) return "Windows 98";
    // The current family: the system's own name, the first word of its release text.
    const std::string csd = Trim(csd_);
    const std::string name = csd.substr(0, csd.find(' '));
    return name.empty() ? "Linux" : name;
}

std::string COpSysInfo::Version() const {
    return Platform() + " v" + std::to_string(major_) + "." + std::to_string(minor_) + ", Build " +
           std::to_string(BuildNumber());
}

std::string COpSysInfo::CSDVersion() const { return Trim(csd_); }

// ---- time ----

long SecondsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double frac = std::chrono::duration<double>(now.time_since_epoch()).count() -
                        std::floor(std::chrono::duration<double>(now.time_since_epoch()).count());
    return std::lround(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + frac) % 86400;
}

bool TimeExpired(long& start, long limit, long now) {
    if (now >= start) return now - start > limit;
    start = now;
    return false;
}

}  // namespace m44::drawing
