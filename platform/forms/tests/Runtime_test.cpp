// DoEvents and timers, Screen's pointer, Clipboard, control arrays loaded at run time,
// menus and pop-ups, common dialogs, file lists and property bags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::forms {
namespace {

using testing::FormDriver;
using testing::FormTestHost;

TEST(DoEvents, RunsPostedWorkAndDueTimersOnly) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& fast = f.Add<Timer>("tmrFast", 0, 0, 0, 0).Interval(55);
    auto& slow = f.Add<Timer>("tmrSlow", 0, 0, 0, 0).Interval(1000);
    int nFast = 0, nSlow = 0, posted = 0;
    fast.OnTimer.Connect([&] {
        if (++nFast == 2) fast.SetEnabled(false);  // a one-shot pair, as highlight timers do
    });
    slow.OnTimer.Connect([&] { ++nSlow; });
    t.Host().AdvanceClock(5000);
    t.Host().DoEvents();
    EXPECT_EQ(nFast + nSlow, 0) << "timers do not run before their form is loaded";
    f.Load();
    t.Host().Post([&] { ++posted; });
    struct {
        int advance;
        int fast;
        int slow;
    } steps[] = {{0, 0, 0}, {54, 0, 0}, {1, 1, 0}, {55, 2, 0}, {890, 2, 1}, {1000, 2, 2}};
    for (auto& s : steps) {
        t.Host().AdvanceClock(s.advance);
        t.Host().DoEvents();
        EXPECT_EQ(nFast, s.fast) << "after +" << s.advance;
        EXPECT_EQ(nSlow, s.slow) << "after +" << s.advance;
    }
    EXPECT_EQ(posted, 1);
    f.Unload();
    t.Host().AdvanceClock(5000);
    t.Host().DoEvents();
    EXPECT_EQ(nSlow, 2) << "an unloaded form's timers stop";
}

TEST(Lifetime, FormsMayOutliveTheirHost) {
    auto boxes = std::make_unique<m44::testing::ScriptedMessageBox>();
    auto host = std::make_unique<UiHost>(*boxes);
    auto f = std::make_unique<Form>(*host, "frmT");
    f->Add<Timer>("tmr", 0, 0, 0, 0).Interval(100);
    f->Load();
    host.reset();
    try {
        f->Find("tmr")->Host();
        ADD_FAILURE() << "a detached form still reached its host";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errObjectVariableNotSet);
    }
    f.reset();  // must not touch the destroyed host
}

TEST(Mouse, SplitterDragWithMouseEventsAndDrop) {
    // The classic splitter: an image grip dragged with the mouse moves a bar, the release
    // lays out the panes; a drop on the tree does the same.
    FormTestHost t;
    Form f(t.Host(), "frmT");
    f.ClientSize(9000, 6000);
    auto& tree = f.Add<TreeView>("tvw", 0, 0, 2000, 6000);
    auto& grip = f.Add<Image>("imgSplitter", 2000, 0, 96, 6000);
    grip.SetMousePointer(9);
    bool moving = false;
    float bar = 0;
    auto layout = [&](float x) {
        tree.SetWidth(static_cast<int>(x));
        grip.SetLeft(static_cast<int>(x));
    };
    grip.OnMouseDown.Connect([&](int, int, float, float) { moving = true; });
    grip.OnMouseMove.Connect([&](int, int, float x, float) {
        if (moving) bar = std::clamp(grip.Left() + x, 500.0f, 9000.0f - 500);
    });
    grip.OnMouseUp.Connect([&](int, int, float, float) {
        layout(bar);
        moving = false;
    });
    tree.OnDragDrop.Connect([&](Control& source, float x, float) {
        if (&source == &grip) layout(x);
    });
    f.Show();
    grip.UserMouseDown(vbLeftButton, 0, 48, 10);
    grip.UserMouseMove(vbLeftButton, 0, 1048, 10);
    grip.UserMouseUp(vbLeftButton, 0, 1048, 10);
    EXPECT_EQ(tree.Width(), 3048);
    grip.UserMouseDown(vbLeftButton, 0, 0, 10);
    grip.UserMouseMove(vbLeftButton, 0, -9000, 10);
    grip.UserMouseUp(vbLeftButton, 0, -9000, 10);
    EXPECT_EQ(tree.Width(), 500) << "the bar stops 500 twips from the edge";
    FormDriver d(f);
    d.DragDrop("imgSplitter", "tvw", 2500, 100);
    EXPECT_EQ(grip.Left(), 2500);
}

TEST(Help, F1TakesTheNearestContextId) {
    FormTestHost t;
    t.Host().App().HelpFile = "suite.hlp";
    Form f(t.Host(), "frmT");
    f.SetHelpContextID(10160);
    auto& fra = f.Add<Frame>("fra", 0, 0, 100, 100).HelpContextID(200);
    auto& inFrame = f.Add<TextBox>("a", 0, 0, 10, 10).In(fra);
    auto& own = f.Add<TextBox>("b", 0, 0, 10, 10).HelpContextID(300);
    auto& plain = f.Add<TextBox>("c", 0, 0, 10, 10);
    std::vector<long> asked;
    t.Host().HelpRequested.Connect([&](const std::string& file, long id) {
        EXPECT_EQ(file, "suite.hlp");
        asked.push_back(id);
    });
    f.Show();
    for (Control* c : {static_cast<Control*>(&own), static_cast<Control*>(&inFrame),
                       static_cast<Control*>(&plain)})
        c->UserKeyCode(vbKeyF1);
    EXPECT_EQ(asked, (std::vector<long>{300, 200, 10160}));
}

TEST(Screen, PointerScopeRestoresOnError) {
    FormTestHost t;
    auto& screen = t.Host().Screen();
    screen.SetMousePointer(vbArrow);
    try {
        MousePointerScope busy(screen);
        EXPECT_EQ(screen.MousePointer(), vbHourglass);
        Raise(errDivByZero);
    } catch (const RuntimeError&) {
        // The raise is the point of the test: the scope must restore the pointer on the way out.
    }
    EXPECT_EQ(screen.MousePointer(), vbArrow);
}

TEST(Clipboard, TextAndImageFiles) {
    FormTestHost t;
    auto& clip = t.Host().Clipboard();
    clip.SetText("abc");
    EXPECT_EQ(clip.GetText(), "abc");
    const auto dir = std::filesystem::path(::testing::TempDir()) / "forms_clip";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "a.png", std::ios::binary) << std::string("\x89PNG\r\n", 6); }
    clip.SetImageFile((dir / "a.png").string());
    EXPECT_TRUE(clip.HasImage());
    EXPECT_TRUE(clip.SaveImageFile((dir / "b.png").string()));
    EXPECT_EQ(std::filesystem::file_size(dir / "b.png"), 6u);
    try {
        clip.SetImageFile((dir / "missing.png").string());
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errFileNotFound);
    }
    clip.Clear();
    EXPECT_FALSE(clip.HasText());
    std::filesystem::remove_all(dir);
}

TEST(ControlArrays, LoadCopiesPropertiesAndWiresEvents) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& lbl = f.AddArray<Label>("Label1");
    lbl.Add(0, 120, 430, 1300, 285).Caption("Project Name:").ToolTipText("tip");
    lbl.Add(1, 120, 830, 1300, 285).Caption("Number:");
    std::vector<int> clicked;
    lbl.OnEach(
        [&](Label& l) { l.OnClick.Connect([&clicked, &l] { clicked.push_back(l.Index()); }); });
    auto& added = lbl.Load(5);
    EXPECT_EQ(added.Caption(), "Project Name:");
    EXPECT_EQ(added.ToolTipText(), "tip");
    EXPECT_FALSE(added.Visible()) << "a loaded element starts hidden";
    EXPECT_EQ(f.Find("label1", 5), &added);
    added.SetVisible(true);
    f.Show();
    FormDriver d(f);
    d.Click("Label1", 5);
    d.Click("Label1", 1);
    EXPECT_EQ(clicked, (std::vector<int>{5, 1}));
    struct {
        std::function<void()> act;
        long err;
    } bad[] = {{[&] { lbl.Load(1); }, errControlArrayElementExists},
               {[&] { lbl.Unload(0); }, errCantUnloadDesignControl},
               {[&] { lbl.At(7); }, errControlArrayElementMissing}};
    for (auto& b : bad) {
        try {
            b.act();
            ADD_FAILURE() << b.err;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), b.err);
        }
    }
    lbl.Unload(5);
    EXPECT_EQ(f.Find("Label1", 5), nullptr);
    EXPECT_EQ(lbl.UBound(), 1);
}

TEST(Menus, ChoicesAndPopups) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& file = f.Add<Menu>("mnuFile", 0, 0, 0, 0).Caption("&File");
    auto& save = f.Add<Menu>("mnuFileSave", 0, 0, 0, 0).Caption("&Save").In(file);
    auto& ctx = f.Add<Menu>("mnuContext", 0, 0, 0, 0).Caption("ctx").Visible(false);
    auto& copy = f.Add<Menu>("mnuCopy", 0, 0, 0, 0).Caption("&Copy").In(ctx);
    int saves = 0, copies = 0;
    save.OnClick.Connect([&] { ++saves; });
    copy.OnClick.Connect([&] { ++copies; });
    f.Show();
    FormDriver d(f);
    d.ChooseMenu("mnuFileSave");
    save.SetEnabled(false);
    EXPECT_FALSE(save.UserClick());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(f.TopMenus().size(), 2u);
    EXPECT_EQ(file.Items(), (std::vector<Menu*>{&save}));
    // Pop-up menus show hidden top menus; the scripted choice runs its Click.
    ctx.SetVisible(true);
    t.Backend().ExpectPopup("mnuCopy");
    f.PopupMenu(ctx);
    t.Backend().ExpectPopup("");
    f.PopupMenu(ctx);
    EXPECT_EQ(copies, 1);
}

TEST(Menus, RightClickShowsThePopupFromMouseUp) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& lst = f.Add<ListBox>("lstItems", 0, 0, 100, 100);
    auto& ctx = f.Add<Menu>("mnuContext", 0, 0, 0, 0).Caption("ctx").Visible(false);
    auto& del = f.Add<Menu>("mnuDelete", 0, 0, 0, 0).Caption("&Delete").In(ctx);
    int deletes = 0;
    del.OnClick.Connect([&] { ++deletes; });
    lst.OnMouseUp.Connect([&](int button, int, float, float) {
        if (button == vbRightButton) f.PopupMenu(ctx);
    });
    f.Show();
    FormDriver d(f);
    t.Backend().ExpectPopup("mnuDelete");
    d.RightClick("lstItems");
    EXPECT_EQ(deletes, 1);
}

TEST(GridStyles, FetchedLockRefusesTheCell) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& g = f.Add<DataGrid>("grd", 0, 0, 3000, 2000).DataMode(dbgUnboundSt);
    g.AddColumn("A").FetchStyle = true;
    g.ApproxCount(3);
    g.OnFetchCellStyle.Connect([&](int, int, const Bookmark& bm, int, CellStyle& s) {
        s.Locked = g.RowOfBookmark(bm) == 1;  // row 1 is not editable in this mode
    });
    f.Show();
    FormDriver d(f);
    EXPECT_TRUE(d.EditCell("grd", 0, 0, "a"));
    EXPECT_FALSE(d.EditCell("grd", 1, 0, "b"));
    EXPECT_TRUE(d.EditCell("grd", 2, 0, "c"));
    g.Update();
    EXPECT_EQ(g.StoredCell(1, 0), "");
    EXPECT_EQ(g.StoredCell(2, 0), "c");
}

TEST(UpDowns, StepWithinRangeOrWrapAndShowInBuddy) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& txt = f.Add<TextBox>("txtCount", 0, 0, 10, 10);
    auto& ud = f.Add<UpDown>("udCount", 0, 0, 10, 10).Min(1).Max(3).Buddy(txt);
    ud.Value(2);
    struct {
        bool wrap;
        bool up;
        int times;
        int expect;
    } cases[] = {
        {false, true, 5, 3}, {false, false, 5, 1}, {true, true, 3, 1}, {true, false, 1, 3}};
    for (auto& c : cases) {
        ud.Wrap(c.wrap);
        for (int i = 0; i < c.times; ++i) c.up ? ud.UserUp() : ud.UserDown();
        EXPECT_EQ(ud.Value(), c.expect);
        EXPECT_EQ(txt.Text(), std::to_string(c.expect));
    }
    EXPECT_THROW(ud.Value(4), RuntimeError);
}

// A thumb the user moves stays within its control's range: past an end it stops at that end,
// a move to where it already is raises nothing, and a disabled control refuses the move. The
// slider raises Scroll before each Change; the scroll bar raises Change alone.
TEST(RangeControls, UserMovesStopAtTheEndsAndRaiseOnlyOnAChange) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& sld = f.Add<Slider>("sld", 0, 0, 10, 10).Max(8).Min(2);
    auto& vsb = f.Add<ScrollBar>("vsb", 0, 0, 10, 10).Max(8).Min(2);
    std::vector<std::string> events;
    sld.OnScroll.Connect([&] { events.push_back("sld Scroll"); });
    sld.OnChange.Connect([&] { events.push_back("sld Change"); });
    vsb.OnChange.Connect([&] { events.push_back("vsb Change"); });
    struct Kind {
        const char* name;
        Control& control;
        std::function<bool(int)> move;
        std::function<int()> value;
        std::vector<std::string> onChange;
    };
    const Kind kinds[] = {
        {"slider",
         sld,
         [&](int v) { return sld.UserSlide(v); },
         [&] { return sld.Value(); },
         {"sld Scroll", "sld Change"}},
        {"scroll bar",
         vsb,
         [&](int v) { return vsb.UserScroll(v); },
         [&] { return vsb.Value(); },
         {"vsb Change"}},
    };
    const struct {
        int to, expect;
        bool changes;
    } moves[] = {{5, 5, true}, {20, 8, true}, {9, 8, false}, {-3, 2, true}, {2, 2, false}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        for (const auto& m : moves) {
            events.clear();
            EXPECT_TRUE(k.move(m.to)) << m.to;
            EXPECT_EQ(k.value(), m.expect) << m.to;
            EXPECT_EQ(events, m.changes ? k.onChange : std::vector<std::string>{}) << m.to;
        }
        k.control.SetEnabled(false);
        events.clear();
        EXPECT_FALSE(k.move(5));
        EXPECT_EQ(k.value(), 2);
        EXPECT_TRUE(events.empty());
    }
}

TEST(CommonDialogs, AnswersCancelErrorAndFolders) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& cdl = f.Add<CommonDialog>("cdlFile", 0, 0, 0, 0);
    cdl.Filter = "Projects (*.prj)|*.prj|All files (*.*)|*.*";
    EXPECT_EQ(cdl.FilterPairs().size(), 2u);
    EXPECT_EQ(cdl.FilterPairs()[1].second, "*.*");
    t.Backend().ExpectCommonDialog([](CommonDialog& c, CommonDialogKind k) {
        EXPECT_EQ(k, CommonDialogKind::Open);
        c.FileName = "/data/a/Job1.prj";
        return true;
    });
    cdl.ShowOpen();
    EXPECT_EQ(cdl.FileTitle, "Job1.prj");
    // Cancel: nothing raised without CancelError; error 32755 with it.
    for (bool cancelError : {false, true}) {
        cdl.CancelError = cancelError;
        t.Backend().ExpectCommonDialog([](CommonDialog&, CommonDialogKind) { return false; });
        try {
            cdl.ShowSave();
            EXPECT_FALSE(cancelError);
        } catch (const RuntimeError& e) {
            EXPECT_TRUE(cancelError);
            EXPECT_EQ(e.Number(), 32755);
        }
        EXPECT_EQ(cdl.FileName, "/data/a/Job1.prj");
    }
    t.Backend().ExpectFolder("/tmp");
    t.Backend().ExpectFolder(std::nullopt);
    EXPECT_EQ(BrowseForFolder(t.Host(), "Choose"), "/tmp");
    EXPECT_EQ(BrowseForFolder(t.Host(), "Choose"), std::nullopt);
}

// A Save dialog's default extension is added once, with one dot, to a file name without an
// extension of its own (".K4A" as the archive gives it, or "pdf").
TEST(CommonDialogs, TheDefaultExtensionIsAddedOnceToANameWithoutOne) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& cdl = f.Add<CommonDialog>("cdlFile", 0, 0, 0, 0);
    struct Case {
        const char* ext;
        const char* typed;
        const char* chosen;
    };
    for (const Case& c : {Case{".K4A", "/data/Archives/Office", "/data/Archives/Office.K4A"},
                          Case{"pdf", "/data/Office", "/data/Office.pdf"},
                          Case{".K4A", "/data/my.jobs/Office", "/data/my.jobs/Office.K4A"},
                          Case{".K4A", "/data/Office.zip", "/data/Office.zip"},
                          Case{"", "/data/Office", "/data/Office"}}) {
        SCOPED_TRACE(c.typed);
        cdl.DefaultExt = c.ext;
        const std::string typed = c.typed;
        t.Backend().ExpectCommonDialog([typed](CommonDialog& d, CommonDialogKind) {
            d.FileName = typed;
            return true;
        });
        cdl.ShowSave();
        EXPECT_EQ(cdl.FileName, c.chosen);
    }
}

TEST(FileLists, FolderAndFileListsFollowTheDisk) {
    FormTestHost t;
    const auto root = std::filesystem::path(::testing::TempDir()) / "forms_files";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Beta");
    std::filesystem::create_directories(root / "alpha");
    for (auto n : {"Job.PRJ", "notes.txt", "b.prj"}) std::ofstream(root / n) << "x";
    Form f(t.Host(), "frmT");
    auto& dir = f.Add<DirListBox>("dirFolder", 0, 0, 0, 0);
    auto& fil = f.Add<FileListBox>("filFiles", 0, 0, 0, 0);
    dir.OnChange.Connect([&] { fil.Path(dir.Path()); });
    dir.Path(root.string());
    EXPECT_EQ(dir.ListCount(), 2);
    EXPECT_EQ(std::filesystem::path(dir.List(0)).filename(), "alpha");
    EXPECT_EQ(dir.List(-1), root.string());
    EXPECT_EQ(dir.List(-2), root.parent_path().string());
    fil.Pattern("*.prj");
    EXPECT_EQ(fil.ListCount(), 2) << "patterns ignore case";
    EXPECT_EQ(fil.List(0), "b.prj");
    fil.Pattern("*.prj;*.txt");
    EXPECT_EQ(fil.ListCount(), 3);
    f.Show();
    FormDriver d(f);
    dir.UserOpen(1);
    EXPECT_EQ(fil.ListCount(), 0);
    try {
        dir.Path((root / "missing").string());
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errPathNotFound);
    }
    std::filesystem::remove_all(root);
    struct {
        const char* name;
        const char* pattern;
        bool match;
    } pats[] = {{"a.mdb", "*.MDB", true},     {"a.mdbx", "*.mdb", false},
                {"README", "*.*", true},      {"x1.dat", "x?.dat", true},
                {"x12.dat", "x?.dat", false}, {"p.zip", "*.mdb; *.zip", true}};
    for (auto& p : pats)
        EXPECT_EQ(MatchesPattern(p.name, p.pattern), p.match) << p.name << " " << p.pattern;
}

// A custom control: a numeric box with a unit label, saved through its property bag.
class NumberWithUnit : public ControlT<NumberWithUnit, UserControl> {
  public:
    using ControlT::ControlT;
    const char* TypeName() const override { return "NumberWithUnit"; }
    double value = 0;
    std::string unit = "ft";
    void SetValue(double v) {
        value = v;
        PropertyChanged("Value");
    }
    void ReadProperties(const PropertyBag& b) override {
        value = b.ReadDouble("Value", 0);
        unit = b.ReadProperty("Units", "ft");
    }
    void WriteProperties(PropertyBag& b) const override {
        b.WriteDouble("Value", value, 0);
        b.WriteProperty("Units", unit, "ft");
    }
};

TEST(UserControls, PropertyBagKeepsOnlyNonDefaultsAndRoundTrips) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& n = f.Add<NumberWithUnit>("uvPower", 0, 0, 2000, 300).TabIndex(3);
    std::vector<std::string> changed;
    n.OnPropertyChanged.Connect([&](const std::string& p) { changed.push_back(p); });
    EXPECT_TRUE(n.SaveProperties().Contents().empty());
    n.SetValue(12.5);
    n.unit = "m=\\x\ny";
    EXPECT_TRUE(n.PropertiesDirty());
    const std::string saved = n.SaveProperties().Serialize();
    EXPECT_FALSE(n.PropertiesDirty());
    auto& copy = f.Add<NumberWithUnit>("uvCopy", 0, 0, 0, 0);
    copy.LoadProperties(PropertyBag::Parse(saved));
    EXPECT_DOUBLE_EQ(copy.value, 12.5);
    EXPECT_EQ(copy.unit, "m=\\x\ny");
    EXPECT_EQ(changed, (std::vector<std::string>{"Value"}));
}

}  // namespace
}  // namespace m44::forms

namespace m44::forms {
namespace {

// A property page editing the first selected control, as design-time pages do.
class ppgUnits : public PropertyPage {
  public:
    explicit ppgUnits(UiHost& host) : PropertyPage(host, "ppgUnits") {
        auto& txt = Add<TextBox>("txtUnit", 120, 120, 2000, 285);
        txt.OnChange.Connect([this] { SetPageChanged(true); });
    }
    void SelectionChanged() override {
        auto* c = dynamic_cast<NumberWithUnit*>(SelectedControls.front());
        static_cast<TextBox*>(Find("txtUnit"))->Text(c->unit);
        SetPageChanged(false);
    }
    void ApplyChanges() override {
        auto* c = dynamic_cast<NumberWithUnit*>(SelectedControls.front());
        c->unit = static_cast<TextBox*>(Find("txtUnit"))->Text();
        c->PropertyChanged("Units");
    }
};

TEST(PropertyPages, ApplyOnlyWhenChanged) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& n = f.Add<NumberWithUnit>("uvPower", 0, 0, 2000, 300);
    ppgUnits page(t.Host());
    page.SelectedControls = {&n};
    page.SelectionChanged();
    EXPECT_FALSE(page.PageChanged()) << "filling the page is no edit";
    page.Apply();
    EXPECT_FALSE(n.PropertiesDirty());
    page.Show();
    FormDriver d(page);
    d.EnterText("txtUnit", "kW");
    EXPECT_TRUE(page.PageChanged());
    page.Apply();
    EXPECT_EQ(n.unit, "kW");
    EXPECT_TRUE(n.PropertiesDirty());
    EXPECT_FALSE(page.PageChanged());
}

}  // namespace
}  // namespace m44::forms
