// Headless tests of the report viewer: navigation buttons at the ends of a document, zoom
// steps, keys passed to the editor, printing (and a failed print), Save As (to another
// folder, cancelled, failing), file-name parts, the Cancel flag and the life cycle.
#include "app/reports/frmReport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/forms/testing/FormTestHost.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

using forms::testing::FormDriver;
using forms::testing::FormTestHost;
using m44::testing::TempDir;

struct Owner : IReportObject {
    report::ReportDocument* doc = nullptr;
    report::ReportDocument* DocumentObject() override { return doc; }
};

class ReportViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        services.tempPath = [this] { return temp; };
        services.openHelpPage = [this](const std::string& page) {
            helpPages.push_back(page);
            return true;
        };
        services.editorBackend = &backend;
        services.pictureRenderer = std::make_shared<report::testing::TestRenderer>();
        viewer = std::make_unique<frmReport>(t.Host(), services);
        viewer->Load();
        owner.doc = &doc;
        ASSERT_TRUE(doc.AttachWindow(viewer->Scrivane1.hWnd(), viewer.get()));
        viewer->SetDocument(&doc);
        doc.OnAfterLoad.Connect([this](const std::string&) { viewer->UpdateNavButtons(owner); });
    }
    void AddSections(int n) {
        for (int i = 1; i <= n; ++i) {
            bool ok = false;
            doc.BeginSection("S" + std::to_string(i) + ".RTF", dir.path().string(),
                             "Section " + std::to_string(i), "P", "C", "QZT", "4.2", 1, ok);
            doc.AddParagraph("Body of section " + std::to_string(i));
            doc.EndSection(true, 0);
        }
    }
    bool Enabled(const std::string& key) { return viewer->Toolbar1.Button(key).Enabled; }
    FormTestHost t;
    TempDir dir;
    std::string temp;
    std::vector<std::string> helpPages;
    report::testing::RecordingEditorBackend backend;
    ReportViewerServices services;
    report::ReportDocument doc;
    Owner owner;
    std::unique_ptr<frmReport> viewer;
};

TEST_F(ReportViewerTest, LoadSetsTheStartingState) {
    EXPECT_EQ(viewer->Caption(), "Reports Viewer");
    EXPECT_TRUE(viewer->KeyPreview());
    EXPECT_EQ(viewer->Font().Name, "Times New Roman");
    EXPECT_EQ(viewer->HelpContextID(), 10355);
    EXPECT_FALSE(Enabled("cmdNext"));
    EXPECT_FALSE(Enabled("cmdPrev"));
    EXPECT_FALSE(viewer->mnuFile_Exit.Enabled()) << "Exit waits for the first activation";
    EXPECT_EQ(viewer->ZoomPercent(), 100);
    EXPECT_FALSE(viewer->IsShown());
    EXPECT_EQ(viewer->Toolbar1.Button("cmdSaveAs").ToolTipText, "Save Report As...");
    EXPECT_EQ(viewer->Toolbar1.Button(6).Key, "cmdZoomOut");
    EXPECT_EQ(viewer->mnuFile_Print.Shortcut(), "Ctrl+P");
}

TEST_F(ReportViewerTest, NavigationButtonsFollowTheShownSection) {
    struct Case {
        int sections, load;
        bool prev, next;
    };
    const Case cases[] = {
        {1, 1, false, false}, {3, 1, false, true}, {3, 2, true, true}, {3, 3, true, false}};
    for (const auto& c : cases) {
        doc.Reset();
        AddSections(c.sections);
        bool ok = false;
        doc.LoadSection(c.load, ok);
        EXPECT_EQ(Enabled("cmdPrev"), c.prev) << c.sections << "/" << c.load;
        EXPECT_EQ(Enabled("cmdNext"), c.next) << c.sections << "/" << c.load;
        EXPECT_FALSE(viewer->HoldsReportObject());
    }
    doc.Reset();
    viewer->Toolbar1.SetButtonEnabled("cmdNext", true);
    viewer->UpdateNavButtons(owner);
    EXPECT_FALSE(Enabled("cmdNext")) << "no sections: both off";
    EXPECT_FALSE(Enabled("cmdPrev"));
}

TEST_F(ReportViewerTest, NextAndPreviousLoadTheNeighbouringSection) {
    AddSections(3);
    bool ok = false;
    doc.LoadSection(1, ok);
    viewer->Show();
    FormDriver d(*viewer);
    d.ClickToolButton("Toolbar1", "cmdNext");
    EXPECT_EQ(doc.CurrentSection()->Index(), 2);
    EXPECT_EQ(viewer->Scrivane1.Editor().Shown(), doc.CurrentSection());
    EXPECT_TRUE(viewer->Scrivane1.Visible());
    d.ClickToolButton("Toolbar1", "cmdNext");
    EXPECT_EQ(doc.CurrentSection()->Index(), 3);
    EXPECT_FALSE(Enabled("cmdNext"));
    d.ClickToolButton("Toolbar1", "cmdPrev");
    EXPECT_EQ(doc.CurrentSection()->Index(), 2);
}

TEST_F(ReportViewerTest, ZoomStepsStopAt50And175) {
    AddSections(1);
    std::vector<int> in, out;
    for (int i = 0; i < 6; ++i) {
        viewer->Toolbar1.UserClickButton("cmdZoomIn");
        in.push_back(viewer->ZoomPercent());
    }
    EXPECT_EQ(in, (std::vector<int>{125, 150, 175, 175, 175, 175}));
    EXPECT_EQ(doc.Zoom(), 175);
    EXPECT_EQ(viewer->Scrivane1.Editor().Zoom(), 175);
    viewer->Unload();
    viewer->Load();
    viewer->SetDocument(&doc);
    for (int i = 0; i < 3; ++i) {
        viewer->Toolbar1.UserClickButton("cmdZoomOut");
        out.push_back(viewer->ZoomPercent());
    }
    EXPECT_EQ(out, (std::vector<int>{75, 50, 50}));
    EXPECT_GE(viewer->Scrivane1.Editor().Repaints(), 9);
}

TEST_F(ReportViewerTest, KeysGoToTheEditorAndOnlyHandledOnesAreConsumed) {
    AddSections(1);
    bool ok = false;
    doc.LoadSection(1, ok);
    backend.pages = 5;
    viewer->Show();
    FormDriver d(*viewer);
    auto& editor = viewer->Scrivane1.Editor();
    int reachedControl = 0;
    viewer->Scrivane1.OnKeyDown.Connect([&](int&, int) { ++reachedControl; });
    d.KeyCode("Scrivane1", 116);  // F5 repaginates
    EXPECT_EQ(editor.PageCount(), 5);
    d.KeyCode("Scrivane1", 34);  // Page Down
    EXPECT_EQ(editor.CurrentPage(), 2);
    d.KeyCode("Scrivane1", 35, forms::vbCtrlMask);  // Ctrl+End
    EXPECT_EQ(editor.CurrentPage(), 5);
    d.KeyCode("Scrivane1", 33, forms::vbShiftMask);  // Page Up with any modifier
    EXPECT_EQ(editor.CurrentPage(), 4);
    d.KeyCode("Scrivane1", 36, forms::vbCtrlMask | forms::vbShiftMask);  // Ctrl+Shift+Home
    EXPECT_EQ(editor.CurrentPage(), 1);
    d.KeyCode("Scrivane1", 65, forms::vbCtrlMask);  // Ctrl+A
    EXPECT_TRUE(editor.AllSelected());
    EXPECT_EQ(reachedControl, 0) << "handled keys are consumed";
    for (int key : {36, 35, 65}) d.KeyCode("Scrivane1", key);  // without Ctrl
    EXPECT_EQ(reachedControl, 3) << "Home, End and A without Ctrl reach the control";
    EXPECT_EQ(editor.CurrentPage(), 1);
}

TEST_F(ReportViewerTest, PrintingWithAndWithoutTheDialog) {
    AddSections(1);
    bool ok = false;
    doc.LoadSection(1, ok);
    viewer->Show();
    FormDriver d(*viewer);
    d.KeyCode("Scrivane1", 65, forms::vbCtrlMask);
    d.ClickToolButton("Toolbar1", "cmdPrint");
    EXPECT_FALSE(viewer->Scrivane1.Editor().AllSelected()) << "the selection is dropped first";
    d.ChooseMenu("mnuFile_Print");
    EXPECT_EQ(backend.prints, (std::vector<bool>{false, true}));
    d.ChooseMenu("mnuFile_PrintSetup");
    EXPECT_EQ(backend.setups, 1);
}

TEST_F(ReportViewerTest, AFailedPrintSaysSo) {
    AddSections(1);
    bool ok = false;
    doc.LoadSection(1, ok);
    backend.failPrint = true;
    t.Boxes().Expect("could not be printed", vbOK);
    viewer->Toolbar1.UserClickButton("cmdPrint");
    EXPECT_NE(t.Boxes().History().back().prompt.find("No printer is installed."),
              std::string::npos);
}

// Where no printer is installed, Print (button and menu) asks for a PDF file and writes the
// shown section there; a cancelled dialog writes nothing; Print Setup says how printing goes.
TEST_F(ReportViewerTest, WithoutAPrinterPrintWritesAPdfFile) {
    AddSections(2);
    bool ok = false;
    doc.LoadSection(2, ok);
    backend.hasPrinter = false;
    temp = (dir / "tmp").string();
    const std::string chosen = (dir / "Second.pdf").string();
    int asked = 0;
    t.Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind kind) {
        ++asked;
        EXPECT_EQ(kind, forms::CommonDialogKind::Save);
        EXPECT_EQ(c.Filter, "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*");
        EXPECT_EQ(c.DialogTitle, "Print to PDF File");
        EXPECT_EQ(c.FileName, "Section 2.pdf") << "the report's name, not its file's";
        EXPECT_NE(c.InitDir, temp) << "the installation's temporary folder is offered";
        EXPECT_EQ(c.DefaultExt, "pdf");
        c.FileName = chosen;
        return true;
    });
    viewer->Toolbar1.UserClickButton("cmdPrint");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(backend.files, std::vector<std::string>{chosen});
    EXPECT_TRUE(backend.prints.empty()) << "no printer is asked for";
    // The menu's Print, cancelled: nothing written.
    t.Backend().ExpectCommonDialog(
        [](forms::CommonDialog&, forms::CommonDialogKind) { return false; });
    viewer->mnuFile_Print.UserClick();
    EXPECT_EQ(backend.files.size(), 1u);
    EXPECT_TRUE(t.Boxes().History().empty()) << "a cancelled print says nothing";
    // Save As afterwards is not given the PDF extension, offers the report's name too and
    // starts where the report was printed.
    t.Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        EXPECT_EQ(c.DefaultExt, "");
        EXPECT_EQ(c.FileName, "Section 2.rtf");
        EXPECT_EQ(c.InitDir, dir.path().string());
        return false;
    });
    viewer->mnuFile_SaveAs.UserClick();
    t.Boxes().Expect("No printer is installed. Print writes the report to a PDF file instead.",
                     vbOK);
    viewer->mnuFile_PrintSetup.UserClick();
    EXPECT_EQ(backend.setups, 0);
    EXPECT_EQ(t.Boxes().History().size(), 1u);
}

// A report's file is offered under the report's name and item, without characters a file
// name cannot hold; a report without a title keeps its section file's name.
TEST_F(ReportViewerTest, AReportsFileIsNamedAfterTheReportAndItsItem) {
    const std::pair<const char*, const char*> cases[] = {
        {"Air System Sizing Summary for VAV-1", "Air System Sizing Summary - VAV-1"},
        {"Zone Sizing Summary for A/B: 2", "Zone Sizing Summary - A-B- 2"},
        {"Boiler Input Data", "Boiler Input Data"},
        {"", "A1SSS"}};
    for (const auto& [title, stem] : cases) {
        doc.Reset();
        bool ok = false;
        doc.BeginSection("A1SSS.RTF", dir.path().string(), title, "P", "C", "QZT", "4.2", 1, ok);
        doc.EndSection(true, 0);
        EXPECT_EQ(ReportFileStem(doc.Section(1)), stem) << title;
    }
}

TEST_F(ReportViewerTest, APdfThatCannotBeWrittenSaysSo) {
    AddSections(1);
    bool ok = false;
    doc.LoadSection(1, ok);
    backend.hasPrinter = false;
    const std::string target = (dir / "missing" / "Out.pdf").string();
    t.Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        c.FileName = target;
        return true;
    });
    t.Boxes().Expect("could not be printed to " + target, vbOK);
    viewer->Toolbar1.UserClickButton("cmdPrint");
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(ReportViewerTest, SaveAsWritesTheShownSectionElsewhereAndKeepsItsOwnFile) {
    AddSections(2);
    bool ok = false;
    doc.LoadSection(2, ok);
    std::filesystem::create_directories(dir / "S2" / "out");
    temp = (dir / "tmp").string();
    // The chosen folder holds the file's name: the folder is still the whole parent.
    std::string chosen = (dir / "S2" / "out" / "S2").string();
    t.Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind kind) {
        EXPECT_EQ(kind, forms::CommonDialogKind::Save);
        EXPECT_EQ(c.Filter, "Report Files (*.rtf)|*.rtf|All Files (*.*)|*.*");
        EXPECT_EQ(c.FilterIndex, 1);
        EXPECT_EQ(c.Flags, 0x280806);
        EXPECT_EQ(c.DialogTitle, "Save Report");
        EXPECT_EQ(c.FileName, "Section 2.rtf");
        EXPECT_NE(c.InitDir, temp);
        EXPECT_TRUE(c.CancelError);
        c.FileName = chosen;
        return true;
    });
    viewer->Toolbar1.UserClickButton("cmdSaveAs");
    EXPECT_TRUE(std::filesystem::exists(chosen)) << "no extension is added";
    EXPECT_EQ(m44::testing::ReadBytes(chosen), m44::testing::ReadBytes(dir / "S2.RTF"));
    EXPECT_EQ(doc.CurrentSection()->FileName(), "S2.RTF");
    EXPECT_EQ(doc.CurrentSection()->Folder(), dir.path().string());
}

TEST_F(ReportViewerTest, ACancelledSaveAsChangesNothing) {
    AddSections(1);
    bool ok = false;
    doc.LoadSection(1, ok);
    t.Backend().ExpectCommonDialog(
        [](forms::CommonDialog&, forms::CommonDialogKind) { return false; });
    viewer->mnuFile_SaveAs.UserClick();
    EXPECT_EQ(doc.CurrentSection()->FileName(), "S1.RTF");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ReportViewerTest, AFailingSaveAsSaysSoAndRestoresTheSection) {
    AddSections(1);
    bool ok = false;
    doc.LoadSection(1, ok);
    std::filesystem::path target = dir / "missing" / "Out.rtf";
    t.Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        c.FileName = target.string();
        return true;
    });
    t.Boxes().Expect("could not be saved as " + target.string(), vbOK);
    viewer->Toolbar1.UserClickButton("cmdSaveAs");
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(doc.CurrentSection()->FileName(), "S1.RTF");
    EXPECT_EQ(doc.CurrentSection()->Folder(), dir.path().string());
}

TEST(FileNamePart, PathsOfThisSystem) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"/home/user/reports/Plant.rtf", "Plant.rtf"},
        {"/home/user/reports/", "reports"},
        {"/Plant.rtf", "Plant.rtf"},
        {"Plant.rtf", "Plant.rtf"},
        {"/", "/"},
        {"", ""},
        {"a/b", "b"},
    };
    for (const auto& c : cases) {
        std::string path = c.in;
        EXPECT_EQ(frmReport::FileNamePart(path), c.out) << c.in;
        EXPECT_EQ(path, c.out) << "the argument is changed in place";
    }
}

TEST_F(ReportViewerTest, CancelFlagAndLifeCycle) {
    EXPECT_TRUE(viewer->CanBeShown());
    viewer->MarkCancelled();
    EXPECT_FALSE(viewer->CanBeShown());
    EXPECT_TRUE(viewer->bCancel());
    viewer->Unload();
    EXPECT_TRUE(viewer->bCancel()) << "the flag outlives an unload";
    EXPECT_EQ(viewer->GetDocument(), nullptr) << "unloading releases the document";
    viewer->ClearCancelled();
    EXPECT_TRUE(viewer->CanBeShown());
    viewer->SetCancel(true);
    viewer->Load();
    t.Host().Screen().SetMousePointer(forms::vbHourglass);
    // Showing activates the window: the flag clears and Exit becomes available.
    t.OnModal("frmReport", [&](FormDriver& d) {
        EXPECT_FALSE(viewer->bCancel());
        EXPECT_TRUE(viewer->mnuFile_Exit.Enabled());
        d.ChooseMenu("mnuFile_Exit");
    });
    viewer->Show(forms::vbModal);
    EXPECT_FALSE(viewer->IsLoaded());
    EXPECT_EQ(t.Host().Screen().MousePointer(), forms::vbDefault);
}

// Esc closes the shown viewer as Exit does, and goes no further than the window.
TEST_F(ReportViewerTest, EscClosesTheShownViewerAsExitDoes) {
    AddSections(1);
    bool ok = false;
    doc.LoadSection(1, ok);
    int reachedControl = 0;
    viewer->Scrivane1.OnKeyDown.Connect([&](int&, int) { ++reachedControl; });
    t.OnModal("frmReport", [&](FormDriver& d) {
        ASSERT_TRUE(viewer->mnuFile_Exit.Enabled());
        d.Focus("Scrivane1");
        d.Escape();
    });
    viewer->Show(forms::vbModal);
    EXPECT_FALSE(viewer->IsLoaded()) << "Esc left the viewer open";
    EXPECT_EQ(reachedControl, 0) << "the Esc that closed the window reached the document";
}

TEST_F(ReportViewerTest, HelpOpensTopic10355) {
    std::filesystem::create_directories(dir / "QZT42");
    std::ofstream(dir / "QZT42" / "10355.html") << "<html>Report viewer</html>";
    t.Host().App().HelpFile = (dir / "QZT42.HLP").string();
    viewer->mnuHelpHowTo.UserClick();
    ASSERT_EQ(helpPages.size(), 1u);
    EXPECT_NE(helpPages[0].find("10355.html"), std::string::npos);
}

TEST_F(ReportViewerTest, GraphControlsCopyToTheRunsSlot) {
    viewer->repGraph.SetSeriesCount(1);
    viewer->repGraph.SetPointCount(1);
    viewer->repGraph.CopyToClipboard(16510, 10160);
    EXPECT_TRUE(viewer->GraphClipboard().HasPicture());
    EXPECT_FALSE(t.Host().Clipboard().HasImage()) << "the desktop clipboard is left alone";
    EXPECT_FALSE(viewer->repGraph.Visible());
}

TEST(ReportViewerSlot, OneInstanceMadeOnFirstUse) {
    FormTestHost t;
    ReportViewerSlot slot(t.Host(), {});
    EXPECT_FALSE(slot.Exists());
    frmReport& a = slot.Get();
    EXPECT_EQ(&a, &slot.Get());
}

}  // namespace
}  // namespace m44::qzt
