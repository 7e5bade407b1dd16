// Help pages found beside the help file, by topic, and what the caller is told.
#include "platform/win/Help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/runtime/testing/TempDir.h"

namespace m44::win {
namespace {

using m44::testing::ReadBytes;
using m44::testing::TempDir;
using m44::testing::WriteBytes;

class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mkdir((dir_.File("Code")).c_str(), 0700);
        mkdir((dir_.File("Code/qzt42")).c_str(), 0700);
        WriteBytes(dir_.File("Code/qzt42/10146.HTML"), "topic");
        WriteBytes(dir_.File("Code/qzt42/60000.htm"), "topic");
        WriteBytes(dir_.File("Code/qzt42/Index.html"), "contents");
        WriteBytes(dir_.File("Code/KVZ21.html"), "single page");
    }
    TempDir dir_;
};

TEST_F(HelpTest, PagesByCommandAndContext) {
    const std::string qzt = dir_.File("Code/QZT42.HLP");
    const std::string kvz = dir_.File("Code/KVZ21.HLP");
    const std::string none = dir_.File("Code/NOHELP.HLP");
    struct Case {
        std::string file;
        unsigned command;
        unsigned long data;
        std::optional<std::string> page;
    };
    const Case cases[] = {
        {qzt, HELP_CONTEXT, 10146, dir_.File("Code/qzt42/10146.HTML")},
        {qzt, HELP_CONTEXTPOPUP, 60000, dir_.File("Code/qzt42/60000.htm")},
        {qzt, HELP_CONTEXT, 75000, dir_.File("Code/qzt42/Index.html")},  // no page: contents
        {qzt, HELP_FINDER, 0, dir_.File("Code/qzt42/Index.html")},
        {qzt, HELP_CONTENTS, 10146, dir_.File("Code/qzt42/Index.html")},
        {kvz, HELP_CONTEXT, 10146, dir_.File("Code/KVZ21.html")},
        {kvz, HELP_FINDER, 0, dir_.File("Code/KVZ21.html")},
        {none, HELP_CONTEXT, 1, std::nullopt},
        {"", HELP_FINDER, 0, std::nullopt},
        {qzt, HELP_QUIT, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindHelpPage(c.file, c.command, c.data), c.page)
            << c.file << " " << c.command << " " << c.data;
    }
}

TEST_F(HelpTest, WhatTheCallerIsTold) {
    std::vector<std::string> opened;
    auto recorder = [&](const std::string& p) {
        opened.push_back(p);
        return true;
    };
    EXPECT_EQ(WinHelp(dir_.File("Code/QZT42.HLP"), HELP_CONTEXT, 10146, recorder),
              HelpStatus::Shown);
    EXPECT_EQ(opened, std::vector<std::string>{dir_.File("Code/qzt42/10146.HTML")});
    EXPECT_EQ(WinHelp(dir_.File("Code/NOHELP.HLP"), HELP_CONTEXT, 1, recorder),
              HelpStatus::NotAvailable);
    EXPECT_EQ(WinHelp(dir_.File("Code/QZT42.HLP"), HELP_QUIT, 0, recorder), HelpStatus::Shown);
    EXPECT_EQ(opened.size(), 1u);  // neither of those opened anything
    EXPECT_EQ(WinHelp(dir_.File("Code/QZT42.HLP"), HELP_FINDER, 0,
                      [](const std::string&) { return false; }),
              HelpStatus::OpenFailed);
}

}  // namespace
}  // namespace m44::win
