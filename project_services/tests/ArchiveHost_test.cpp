// The archive host window (zip, unzip with the rename name, error texts and titles) and
// the archive contents dialog on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/testing/TempDir.h"
#include "project_services/archive/frmArchive.h"
#include "project_services/archive/frmProject.h"

namespace m44::ps::testing {
namespace {

namespace fs = std::filesystem;

class ArchiveHost : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(dir + "/PROJECT.K4J") << "[Project]\r\n";
        std::ofstream(dir + "/QZT42SPC.DAT") << "spaces";
        host.Load();
    }
    void TearDown() override { host.Unload(); }
    m44::testing::TempDir temp;
    std::string dir = temp.Str();
    forms::testing::FormTestHost ui;
    LibraryState st{ui.Host()};
    frmArchive host{ui.Host(), st};
};

TEST_F(ArchiveHost, ErrorTextsAndTitles) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {{2, "Archive file is damaged (Unexpected EOF)"},
                 {45, "The program is currently busy unarchiving another file.\r\r"},
                 {1, "Unknown zip error 0x1"},
                 {255, "Unknown zip error 0xFF"}};
    for (const Case& c : cases) EXPECT_EQ(ZipErrorText(c.code), c.text) << c.code;
    EXPECT_EQ(HexCode(255), "FF");
}

TEST_F(ArchiveHost, UnzipRefusalsAndRename) {
    const std::string archive = dir + "/a.K4A";
    ASSERT_TRUE(host.ZipFiles(archive, "\"" + dir + "/PROJECT.K4J\" \"" + dir + "/QZT42SPC.DAT\" ",
                              false, true));
    // A blank pattern: nothing at all, no box.
    EXPECT_FALSE(host.UnzipFiles(archive, dir, "  ", true));
    // A missing archive: the prepared text, the name, and code 0 in the title.
    ui.Boxes().Expect("does not exist.", vbOK);
    EXPECT_FALSE(host.UnzipFiles(dir + "/none.K4A", dir, "\"QZT42*.*\"", true));
    // The rename name takes the single entry somewhere else; switched off, it is not used.
    const std::string out = dir + "/out";
    fs::create_directories(out);
    host.RenameFile(dir + "/copy.tmp");
    ASSERT_TRUE(host.UnzipFiles(archive, out, "PROJECT.K4J", true));
    EXPECT_TRUE(fs::exists(dir + "/copy.tmp"));
    EXPECT_FALSE(fs::exists(out + "/PROJECT.K4J"));
    host.RenameFile("");
    ASSERT_TRUE(host.UnzipFiles(archive, out, "PROJECT.K4J", true));
    EXPECT_TRUE(fs::exists(out + "/PROJECT.K4J"));
    // Captions: blank titles change nothing; an empty progress caption reads "Working...".
    host.Title("   ");
    EXPECT_EQ(host.Caption(), "M44/Quorlink Archive and Retrieve");
    host.ProgressCaption("");
    EXPECT_EQ(host.Find("fraProgress")->Caption(), "Working...");
}

TEST_F(ArchiveHost, ContentsDialogPagesAndItems) {
    frmProject dlg(ui.Host(), st);
    dlg.Load();
    dlg.AddApp("", "QZT42");
    dlg.AddApp("HVAC v4.2", "QZT42");
    dlg.ClearItems();
    dlg.AddItem("", "ignored");
    dlg.AddItem("Floors", "3");
    dlg.AddItem("Zones", "12");
    for (int page : {1, 3}) dlg.EnablePage(page, true);
    dlg.LoadProjectInfo();
    dlg.LoadProjectInfo();  // rebuilt, not doubled
    auto& tabs = dynamic_cast<forms::TabStrip&>(*dlg.Find("tabProject"));
    ASSERT_EQ(tabs.TabCount(), 2);
    EXPECT_EQ(tabs.TabAt(2).Caption, "&Item Data");
    EXPECT_EQ(dlg.CurrentTab(), 1);
    auto& apps = dynamic_cast<forms::ListBox&>(*dlg.Find("lstApps"));
    EXPECT_EQ(apps.ListCount(), 1) << "an empty line is not added";
    dlg.Show();
    forms::testing::FormDriver d(dlg);
    d.SelectTab("tabProject", 2);
    EXPECT_EQ(dlg.CurrentTab(), 3);
    EXPECT_EQ(d.ListContents("lstItems"), (std::vector<std::string>{"Floors", "Zones"}));
    d.SelectIndex("lstItems", 1);
    d.Click("lstItems");
    EXPECT_EQ(d.Text("txtValue"), "12");
    // Help without a help file says so instead of failing.
    ui.Boxes().Expect("Unable to display Help Contents.", vbOK);
    d.Click("cmdHelp");
    d.Click("cmdBrowse");
    EXPECT_EQ(dlg.Action(), frmProject::actBrowse);
    dlg.Unload();
}

}  // namespace
}  // namespace m44::ps::testing
