// Per-user program settings and registry values kept in INI files under the config home.
#include "platform/profile/SettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Strings.h"

namespace m44::profile {

namespace {

bool Fail(std::error_code* ec, std::errc e) {
    if (ec) *ec = std::make_error_code(e);
    return false;
}

// "HKEY_LOCAL_MACHINE\\SOFTWARE\\X\\" and "HKEY_LOCAL_MACHINE/SOFTWARE/X" name the same key.
std::string NormaliseKeyPath(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '/') c = '\\';
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

std::string_view RegistryValueKey(std::string_view valueName) {
    return valueName.empty() ? std::string_view("@") : valueName;
}

}  // namespace

bool IsValidSettingsAppName(std::string_view app) {
    if (app.empty() || app.size() > 200 || app.front() == '.' || app.front() == ' ') return false;
    for (char c : app)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return !TextEquals(app, "registry");
}

std::filesystem::path DefaultConfigHome() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg);
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    return std::filesystem::path(home ? home : "/tmp") / ".config";
}

std::string RegistryRootName(unsigned long rootHandle) {
    static constexpr std::string_view kRoots[] = {
        "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};
    if (rootHandle < 0x80000000ul || rootHandle > 0x80000006ul) return {};
    return std::string(kRoots[rootHandle - 0x80000000ul]);
}

SettingsStore::SettingsStore(std::filesystem::path configHome)
    : folder_((configHome.empty() ? DefaultConfigHome() : std::move(configHome)) /
              std::string(kSettingsFolderName)) {}

std::filesystem::path SettingsStore::FileFor(std::string_view app) const {
    if (!IsValidSettingsAppName(app)) return {};
    const std::string wanted = std::string(app) + ".ini";
    const auto exact = folder_ / wanted;
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec))
        if (TextEquals(it->path().filename().string(), wanted)) return it->path();
    return exact;
}

bool SettingsStore::EnsureFolder(std::error_code* ec) const {
    std::error_code e;
    std::filesystem::create_directories(folder_, e);
    if (ec) *ec = e;
    return !e;
}

std::string SettingsStore::GetSetting(std::string_view app, std::string_view section,
                                      std::string_view key, std::string_view defaultValue,
                                      std::error_code* ec) const {
    const auto file = FileFor(app);
    if (file.empty()) {
        Fail(ec, std::errc::invalid_argument);
        return std::string(defaultValue);
    }
    return GetPrivateProfileString(section, key, defaultValue, file, kNoSizeLimit, ec);
}

bool SettingsStore::SaveSetting(std::string_view app, std::string_view section,
                                std::string_view key, std::string_view value, std::error_code* ec) {
    const auto file = FileFor(app);
    if (file.empty()) return Fail(ec, std::errc::invalid_argument);
    if (!EnsureFolder(ec)) return false;
    return WritePrivateProfileString(section, key, value, file, ec);
}

bool SettingsStore::DeleteSetting(std::string_view app, std::string_view section,
                                  std::optional<std::string_view> key, std::error_code* ec) {
    const auto file = FileFor(app);
    if (file.empty()) return Fail(ec, std::errc::invalid_argument);
    return WritePrivateProfileString(section, key, std::nullopt, file, ec);
}

std::vector<ProfileEntry> SettingsStore::GetAllSettings(std::string_view app,
                                                        std::string_view section,
                                                        std::error_code* ec) const {
    const auto file = FileFor(app);
    if (file.empty()) {
        Fail(ec, std::errc::invalid_argument);
        return {};
    }
    return GetPrivateProfileSection(section, file, ec);
}

std::string SettingsStore::GetRegistryValue(std::string_view keyPath, std::string_view valueName,
                                            std::string_view defaultValue,
                                            std::error_code* ec) const {
    return GetPrivateProfileString(NormaliseKeyPath(keyPath), RegistryValueKey(valueName),
                                   defaultValue, RegistryFile(), kNoSizeLimit, ec);
}

bool SettingsStore::SetRegistryValue(std::string_view keyPath, std::string_view valueName,
                                     std::string_view value, std::error_code* ec) {
    if (!EnsureFolder(ec)) return false;
    return WritePrivateProfileString(NormaliseKeyPath(keyPath), RegistryValueKey(valueName), value,
                                     RegistryFile(), ec);
}

bool SettingsStore::DeleteRegistryValue(std::string_view keyPath, std::string_view valueName,
                                        std::error_code* ec) {
    return WritePrivateProfileString(NormaliseKeyPath(keyPath), RegistryValueKey(valueName),
                                     std::nullopt, RegistryFile(), ec);
}

}  // namespace m44::profile
