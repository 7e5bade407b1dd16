// Installation of the desktop program: a fresh root gets every data file; an older
// installation gains the missing ones and keeps what it has.
#include "app/main/Installation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

namespace fs = std::filesystem;

TEST(Installation, FreshRootGetsLayoutAndProgramData) {
    m44::testing::TempDir tmp;
    const std::string root = (tmp.path() / "M44-K").string();
    EnsureInstallation(root, DefaultInstallationSources());
    const fs::path program = ProgramFolder(root);
    for (const char* name : {"Resource.mdb", "QZT42VNT.MDB", "QZT42WTH.MDB", "QZT42INX.RO",
                             "QZT42A01.ro", "QZT42A17.ro"})
        EXPECT_TRUE(fs::is_regular_file(program / name)) << name;
    EXPECT_TRUE(fs::is_regular_file(fs::path(root) / "M44xycfg.mdb"));
    int samples = 0;
    for (const auto& e : fs::directory_iterator(fs::path(root) / "Weather"))
        samples += e.path().extension() == ".hw1";
    EXPECT_GT(samples, 0);
}

TEST(Installation, OlderInstallationGainsMissingFilesAndKeepsOthers) {
    m44::testing::TempDir tmp;
    const std::string root = (tmp.path() / "M44-K").string();
    EnsureInstallation(root, DefaultInstallationSources());
    const fs::path program = ProgramFolder(root);
    // The configuration database holds the user's registration: it must never be rebuilt.
    fs::remove(program / "Resource.mdb");
    const auto configTime = fs::last_write_time(fs::path(root) / "M44xycfg.mdb");
    const auto cityTime = fs::last_write_time(program / "QZT42WTH.MDB");

    EnsureInstallation(root, DefaultInstallationSources());
    EXPECT_TRUE(fs::is_regular_file(program / "Resource.mdb"));
    EXPECT_EQ(fs::last_write_time(fs::path(root) / "M44xycfg.mdb"), configTime);
    EXPECT_EQ(fs::last_write_time(program / "QZT42WTH.MDB"), cityTime);

    fs::remove(program / "QZT42WTH.MDB");
    EnsureInstallation(root, DefaultInstallationSources());
    EXPECT_TRUE(fs::is_regular_file(program / "QZT42WTH.MDB"));
}

TEST(Installation, MissingSourceTablesAreReported) {
    m44::testing::TempDir tmp;
    InstallationSources sources = DefaultInstallationSources();
    sources.itemsData = (tmp.path() / "no-such-folder").string();
    try {
        EnsureInstallation((tmp.path() / "M44-K").string(), sources);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Number(), 0);
    }
}

}  // namespace
}  // namespace m44::qzt
