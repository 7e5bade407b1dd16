// Process, registry and system helpers of the drawing manager: starting a program and
// waiting for it, registry values kept by the settings store, the system's version and a
// seconds-since-midnight time-out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile/SettingsStore.h"

namespace m44::drawing {

// The drawing manager's error code n: 0x80040000 + n as a signed 32-bit number.
constexpr long DrawCode(long n) {
    return static_cast<long>(
        static_cast<std::int32_t>(0x80040000u + static_cast<std::uint32_t>(n)));
}

inline constexpr unsigned long kHKeyLocalMachine = 0x80000002;

// The wait pump called while a started program runs (the host's DoEvents); none by default.
void SetWaitPump(std::function<void()> pump);
const std::function<void()>& WaitPump();

// Starts `argv` and waits for it to end, letting the wait pump run every 100 ms. The
// window style is accepted for the callers' sake and has no meaning here. Returns the
// exit code; a start failure returns DrawCode(number of the failure), a negative number.
long ShellAndWait(const std::vector<std::string>& argv, std::optional<int> style = std::nullopt);

// Registry keys and values over the settings store's registry values. Results are the
// platform's status codes: 0 success, 2 not found, 5 refused, 6 no current key, 234 more
// data than the 2047-character buffer holds.
class cRegistryFunctions {
  public:
    explicit cRegistryFunctions(profile::SettingsStore store = profile::SettingsStore());

    long CloseKey();
    long DeleteKey(unsigned long pRegKey, const std::string& pSubKey);
    long OpenKey(unsigned long pRegKey, const std::string& pSubKey);
    bool OSSaveSetting(unsigned long p_Root, const std::string& p_Section, const std::string& p_Key,
                       const std::string& p_Value);
    std::string OSGetSetting(unsigned long p_Root, const std::string& p_Section,
                             const std::string& p_Key, const std::string& p_Default = {});
    long QueryKey(const std::string& pSettingName, long& pDataType, std::string& pReturnValue);
    long CreateKey(const std::string& pSubKey, const std::string& pClass);
    long SetValue(const std::string& pValueName, long pValueType,
                  const std::optional<std::string>& pValue);
    std::string ParseError(long pErrorNum) const;

    // The current key's full path ("HKEY_LOCAL_MACHINE\..."); empty when none.
    const std::string& CurrentKey() const { return current_; }

  private:
    long CreateKeyPath(unsigned long root, const std::string& path);
    bool KeyExists(const std::string& fullPath) const;

    profile::SettingsStore store_;
    std::string current_;
};

// The running system's version, in the shape of the Windows version record.
class COpSysInfo {
  public:
    COpSysInfo();
    long MajorVersion() const { return major_; }
    long MinorVersion() const { return minor_; }
    long BuildNumber() const;
    long PlatformID() const { return platformId_; }
    bool IsWin2K() const { return isWin2K_; }
    bool IsWinNT() const { return isWinNT_; }
    bool IsWin9x() const { return isWin95_ || isWin98_; }
    bool IsWin95() const { return isWin95_; }
    bool IsWin98() const { return isWin98_; }
    // The running system's name where the record names a Windows edition.
    std::string Platform() const;
    std::string Version() const;
    std::string CSDVersion() const;

    // Fills the object from a given record (tests, and the constructor).
    void Load(long platformId, long major, long minor, long build, const std::string& csd);

  private:
    long platformId_ = 0, major_ = 0, minor_ = 0, build_ = 0;
    std::string csd_;
    bool isWinNT_ = false, isWin2K_ = false, isWin95_ = false, isWin98_ = false;
};

// Seconds since midnight, rounded to whole seconds.
long SecondsSinceMidnight();
// True when more than `limit` seconds have passed since `start`; after midnight `start`
// becomes `now` and the answer is false.
bool TimeExpired(long& start, long limit, long now);

}  // namespace m44::drawing
