// Settings store: per-user INI files under the config home, registry values, refused names.
#include "platform/profile/SettingsStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::profile {
namespace {

using testing::ReadBytes;
using testing::ScopedEnv;
using testing::TempDir;

TEST(SettingsStore, RoundTripUnderXdgConfigHome) {
    TempDir home;
    std::optional<SettingsStore> made;
    {
        ScopedEnv config("XDG_CONFIG_HOME", home.Str());
        made.emplace();  // takes the environment
    }
    SettingsStore& store = *made;

    EXPECT_EQ(store.Folder(), home.path() / "M44-K");
    ASSERT_TRUE(store.SaveSetting("QZT42", "Settings", "ShowSubVer", "1"));
    ASSERT_TRUE(store.SaveSetting("QZT42", "Settings", "Units", "Metric"));
    EXPECT_EQ(ReadBytes(home.path() / "M44-K" / "QZT42.ini"),
              "[Settings]\r\nShowSubVer=1\r\nUnits=Metric\r\n");
    EXPECT_EQ(store.GetSetting("QZT42", "Settings", "ShowSubVer", "0"), "1");
    EXPECT_EQ(store.GetSetting("qzt42", "settings", "showsubver", "0"), "1");
    EXPECT_EQ(store.GetSetting("QZT42", "Settings", "Missing", "dflt"), "dflt");
    EXPECT_EQ(store.GetSetting("OTHER", "Settings", "ShowSubVer", "dflt"), "dflt");
    EXPECT_EQ(store.GetAllSettings("QZT42", "Settings"),
              (std::vector<ProfileEntry>{{"ShowSubVer", "1"}, {"Units", "Metric"}}));
    EXPECT_TRUE(store.GetAllSettings("QZT42", "None").empty());
}

TEST(SettingsStore, TranslatorHandOverLeavesNothingBehind) {
    TempDir home;
    SettingsStore server(home.path());
    ASSERT_TRUE(server.SaveSetting("KVZ21", "Translator", "SourceFolder", "/data/old project"));
    ASSERT_TRUE(server.SaveSetting("KVZ21", "Translator", "TargetFolder", "/work/Office"));
    ASSERT_TRUE(server.SaveSetting("KVZ21", "Translator", "ResultCode", ""));

    // The translator is another process with its own store object on the same folder.
    SettingsStore translator(home.path());
    EXPECT_EQ(translator.GetSetting("KVZ21", "Translator", "SourceFolder"), "/data/old project");
    EXPECT_EQ(translator.GetSetting("KVZ21", "Translator", "TargetFolder"), "/work/Office");
    ASSERT_TRUE(translator.SaveSetting("KVZ21", "Translator", "ResultCode", "-1"));

    ASSERT_TRUE(server.DeleteSetting("KVZ21", "Translator", "SourceFolder"));
    ASSERT_TRUE(server.DeleteSetting("KVZ21", "Translator", "TargetFolder"));
    EXPECT_EQ(server.GetSetting("KVZ21", "Translator", "ResultCode"), "-1");
    ASSERT_TRUE(server.DeleteSetting("KVZ21", "Translator", "ResultCode"));
    EXPECT_TRUE(server.GetAllSettings("KVZ21", "Translator").empty());

    ASSERT_TRUE(server.SaveSetting("KVZ21", "Other", "k", "v"));
    ASSERT_TRUE(server.DeleteSetting("KVZ21", "Other"));
    std::error_code ec;
    EXPECT_EQ(server.GetSetting("KVZ21", "Other", "k", "gone", &ec), "gone");
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(SettingsStore, ProgramNamesThatCouldLeaveTheFolderAreRefused) {
    TempDir home;
    SettingsStore store(home.path() / "cfg");
    const std::string names[] = {"../escape",   "a/b",      "..",       ".",
                                 ".hidden",     "",         "C:\\x",    "dir\\x",
                                 "/etc/passwd", "registry", "REGISTRY", std::string("nul\0x", 5)};
    for (const auto& name : names) {
        std::error_code ec;
        EXPECT_FALSE(store.SaveSetting(name, "S", "k", "v", &ec)) << name;
        EXPECT_EQ(ec, std::errc::invalid_argument);
        EXPECT_EQ(store.GetSetting(name, "S", "k", "dflt"), "dflt");
        EXPECT_FALSE(store.DeleteSetting(name, "S"));
    }
    // Nothing at all was written, inside or outside the store.
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST(SettingsStore, RegistryValuesLiveInTheirOwnFile) {
    TempDir home;
    SettingsStore store(home.path());
    const std::string key =
        RegistryRootName(0x80000002ul) + "\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    EXPECT_EQ(store.GetRegistryValue(key, "PATH", "none"), "none");
    ASSERT_TRUE(store.SetRegistryValue(key, "PATH", "/usr/bin/sysinfo"));
    ASSERT_TRUE(store.SetRegistryValue(
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Adobe\\Acrobat Reader\\4.0\\InstallPath", "",
        "/opt/reader"));
    struct Case {
        std::string path;
        const char* name;
        const char* expected;
    } cases[] = {
        {key, "PATH", "/usr/bin/sysinfo"},
        {"hkey_local_machine\\software\\microsoft\\shared tools\\msinfo", "path",
         "/usr/bin/sysinfo"},
        {"HKEY_LOCAL_MACHINE/SOFTWARE/Microsoft/Shared Tools/MSINFO/", "PATH", "/usr/bin/sysinfo"},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Adobe\\Acrobat Reader\\4.0\\InstallPath", "",
         "/opt/reader"},
        {"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.GetRegistryValue(c.path, c.name, "dflt"), c.expected) << c.path;
    ASSERT_TRUE(store.DeleteRegistryValue(key, "PATH"));
    EXPECT_EQ(store.GetRegistryValue(key, "PATH", "dflt"), "dflt");
    EXPECT_TRUE(std::filesystem::exists(home.path() / "M44-K" / "registry.ini"));
    EXPECT_EQ(store.GetSetting("registry", "x", "y", "kept apart"), "kept apart");
}

TEST(SettingsStore, RegistryRootNamesCoverThePredefinedHandles) {
    struct Case {
        unsigned long handle;
        const char* name;
    } cases[] = {{0x80000000ul, "HKEY_CLASSES_ROOT"},
                 {0x80000001ul, "HKEY_CURRENT_USER"},
                 {0x80000002ul, "HKEY_LOCAL_MACHINE"},
                 {0x80000006ul, "HKEY_DYN_DATA"},
                 {0x80000007ul, ""},
                 {0x7FFFFFFFul, ""},
                 {0ul, ""}};
    for (const auto& c : cases) EXPECT_EQ(RegistryRootName(c.handle), c.name);
}

}  // namespace
}  // namespace m44::profile
