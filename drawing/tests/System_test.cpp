// Tests of the process, registry, system-version and time helpers of the drawing manager.
#include "drawing/System.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/runtime/testing/TempDir.h"

namespace m44::drawing {
namespace {

TEST(DrawCodes, SignedDecimalsOfTheAutomationBase) {
    EXPECT_EQ(DrawCode(10001), -2147211503);
    EXPECT_EQ(DrawCode(10008), -2147211496);
    EXPECT_EQ(DrawCode(10017), -2147211487);
}

TEST(ShellAndWait, ExitCodesAndStartFailures) {
    int pumped = 0;
    SetWaitPump([&] { ++pumped; });
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(ShellAndWait({"/bin/sh", "-c", "sleep 0.25; exit 5"}, 9), 5);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
    EXPECT_GE(pumped, 1);
    EXPECT_EQ(ShellAndWait({"/bin/sh", "-c", "exit 0"}), 0);
    EXPECT_EQ(ShellAndWait({"/no/such/program"}), DrawCode(53));
    SetWaitPump({});
}

TEST(Registry, ValuesOverTheSettingsStore) {
    m44::testing::TempDir dir;
    cRegistryFunctions reg{profile::SettingsStore(dir.path())};
    EXPECT_EQ(reg.OSGetSetting(kHKeyLocalMachine, "SOFTWARE\\Nothing", "V", "dflt"), "dflt");
    EXPECT_TRUE(
        reg.OSSaveSetting(kHKeyLocalMachine, "SOFTWARE\\Maker\\Viewer", "Location", "0123456789"));
    EXPECT_EQ(reg.OSGetSetting(kHKeyLocalMachine, "SOFTWARE\\Maker\\Viewer", "Location", "dflt"),
              "0123456789");
    EXPECT_TRUE(reg.OSSaveSetting(kHKeyLocalMachine, "SOFTWARE\\Maker\\Viewer", "", "folder"));
    EXPECT_EQ(reg.OSGetSetting(kHKeyLocalMachine, "SOFTWARE\\Maker\\Viewer", "", "dflt"), "folder");
    EXPECT_TRUE(reg.OSSaveSetting(kHKeyLocalMachine, "SOFTWARE\\Maker\\Viewer", "Long",
                                  std::string(2048, 'x')));
    EXPECT_EQ(reg.OSGetSetting(kHKeyLocalMachine, "SOFTWARE\\Maker\\Viewer", "Long", "dflt"),
              "dflt");
    EXPECT_TRUE(reg.OSSaveSetting(kHKeyLocalMachine, "SOFTWARE\\Maker\\Viewer", "Edge",
                                  std::string(2047, 'x')));
    EXPECT_EQ(reg.OSGetSetting(kHKeyLocalMachine, "SOFTWARE\\Maker\\Viewer", "Edge", "dflt").size(),
              2047u);
    EXPECT_EQ(reg.OpenKey(kHKeyLocalMachine, "SOFTWARE\\Maker"), 0);  // a parent of a stored key
    EXPECT_EQ(reg.OpenKey(kHKeyLocalMachine, "SOFTWARE\\Other"), 2);
    EXPECT_EQ(reg.ParseError(0),
              "The configuration registry database operation completed successfully.");
    EXPECT_EQ(reg.ParseError(2), "The system cannot find the file specified.");
    EXPECT_EQ(reg.ParseError(35), "Unkown Error Number");
    EXPECT_EQ(reg.ParseError(1000), "Unkown Error Number");
}

TEST(OpSysInfo, FamiliesAndBuildNumber) {
    COpSysInfo info;
    info.Load(2, 5, 0, 2195, std::string("Service Pack 4\0junk", 19));
    EXPECT_TRUE(info.IsWin2K());
    EXPECT_EQ(info.CSDVersion(), "Service Pack 4");
    info.Load(2, 6, 1, 42, "Linux 6.1.0-18-amd64");
    EXPECT_EQ(info.Platform(), "Linux");
    EXPECT_EQ(info.Version(), "Linux v6.1, Build 42");
    info.Load(1, 4, 0, (4 << 24) | 950, "");
    EXPECT_TRUE(info.IsWin95());
    EXPECT_TRUE(info.IsWin9x());
    EXPECT_EQ(info.BuildNumber(), 950);
    EXPECT_EQ(info.Platform(), "Windows 95");
    info.Load(1, 4, 10, 0, "");
    EXPECT_TRUE(info.IsWin98());
}

TEST(TimeExpiredTest, LimitAndMidnight) {
    long start = 100;
    EXPECT_FALSE(TimeExpired(start, 60, 160));
    EXPECT_TRUE(TimeExpired(start, 60, 161));
    start = 86390;
    EXPECT_FALSE(TimeExpired(start, 60, 5));
    EXPECT_EQ(start, 5);
    const long now = SecondsSinceMidnight();
    EXPECT_GE(now, 0);
    EXPECT_LT(now, 86400);
}

}  // namespace
}  // namespace m44::drawing
