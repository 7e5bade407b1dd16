// The translation database: building it, lookups by key and id, and forms translated.
#include "app/input/Resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "app/input/InstallData.h"
#include "app/input/UnitServices.h"
#include "app/input/tests/TestServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::app {
namespace {

namespace fs = std::filesystem;
using testing::InputFixture;

// Builds the installation databases from the repository's tables plus extra rows into
// a private folder, removed when the object goes.
struct BuiltData {
    m44::testing::TempDir dir;
    BuiltData(const std::string& extraRows, const std::string& languages) {
        fs::create_directories(dir / "src");
        for (const char* n : {"Languages.csv", "Translations.csv", "SpaceUsage.csv"})
            fs::copy_file(fs::path(APP_INPUT_DATA_DIR) / n, dir / "src" / n);
        if (!languages.empty()) {
            std::ofstream(dir / "src" / "Languages.csv", std::ios::app) << languages;
            // The second language's text column; its rows stay empty.
            std::ofstream(dir / "src" / "Translations.csv")
                << "FormName,ObjectName,ObjIndex,PropertyName,Metric,ResourceID,Disabled,Unit,"
                   "English,German\n";
        }
        std::ofstream(dir / "src" / "Translations.csv", std::ios::app) << extraRows;
        BuildInstallData((dir / "src").string(), (dir / "prog").string());
    }
    std::string ProgramFolder() const { return (dir / "prog").string(); }
};

const char* kRows =
    "frmTower,frmTower,,CAPTION,False,1,False,,Cooling Tower\n"
    "frmTower,lblTemp,,CAPTION,False,2,False,,Water temperature\n"
    "frmTower,lblTemp,,CAPTION,True,3,False,,Water temperature (SI)\n"
    "frmTower,lblOnlySi,,CAPTION,True,4,False,,SI only\n"
    "frmTower,cmdGo,3,CAPTION,False,5,False,,Go three\n"
    "frmTower,cmdGo,4,CAPTION,False,6,False,,Go four\n"
    "frmTower,lblOld,,CAPTION,False,7,True,,Retired text\n"
    "frmTower,lblNull,,CAPTION,False,8,False,,\n"
    "frmTower,tbMain.Buttons.Button1,,Object.ToolTipText,False,9,False,,Save the tower\n"
    "frmTower,cboFan,0,DROPDOWNFORMAT,False,10,False,,TEXT\n"
    "frmTower,cboFan,0,DROPDOWNTEXT,False,11,False,,Single speed\n"
    "frmTower,cboFan,1,DROPDOWNTEXT,False,12,False,,Two speed\n"
    "frmTower,cboFan,2,DROPDOWNTEXT,False,13,True,,Retired speed\n"
    "frmTower,cboFan,3,DROPDOWNTEXT,False,14,False,,Variable speed\n"
    "frmTower,cboRange,0,DROPDOWNFORMAT,False,15,False,,VALUE\n"
    "frmTower,cboRange,0,DROPDOWNVALUE,False,16,False,38,100\n"
    "frmTower,cboRange,1,DROPDOWNVALUE,False,17,False,,32\n"
    "frmTower,cboBoth,0,DROPDOWNFORMAT,False,18,False,,text-value\n"
    "frmTower,cboBoth,0,DROPDOWNTEXT,False,19,False,,Range\n"
    "frmTower,cboBoth,0,DROPDOWNVALUE,False,20,False,40,10\n"
    "frmTower,tsMain.Tabs.Tab1,,CAPTION,False,21,False,,General\n"
    "frmTower,tsMain.Tabs.Tab1,,OBJECT.TOOLTIPTEXT,False,22,False,,General data\n"
    "frmTower,sbMain.Panels.Panel1,,TEXT,False,23,False,,Ready\n"
    "frmTower,lvItems.colName,1,TEXT,False,24,False,,Name\n"
    "frmTower,mnuFile,,CAPTION,False,25,False,,&File\n"
    ",,,LONG1,False,30,False,,The first part _\n"
    ",,,LONG2,False,31,False,,and the second._\n"
    ",,,LONG3,False,32,False,, The end.\n"
    ",,,LONG4,False,33,False,,Not read.\n";

// Building the databases waits on the disk; the tests that only read share one build.
const BuiltData& SharedData() {
    static BuiltData data(kRows, "");
    return data;
}

struct ResourceFixture : InputFixture {
    std::unique_ptr<BuiltData> own;
    explicit ResourceFixture(int system = 0) : InputFixture(system) {
        s.programFolder = SharedData().ProgramFolder();
    }
    ResourceFixture(int system, const std::string& extraRows, const std::string& languages)
        : InputFixture(system), own(std::make_unique<BuiltData>(extraRows, languages)) {
        s.programFolder = own->ProgramFolder();
    }
    ~ResourceFixture() { s.g_obResource.reset(); }
};

TEST(Resource, LookupByKeyFallsBackAsDesigned) {
    struct Case {
        int system;
        const char* object;
        const char* index;
        const char* want;
    };
    const Case cases[] = {
        {0, "lblTemp", "", "Water temperature"},
        {1, "lblTemp", "", "Water temperature (SI)"},  // the metric row in SI
        {1, "frmTower", "", "Cooling Tower"},          // no metric row: the other serves
        {0, "lblOnlySi", "", ""},                      // inch-pound never takes an SI row
        {0, "LBLTEMP", "", "Water temperature"},       // letter case is ignored
        {0, "cmdGo", "3", "Go three"},
        {0, "cmdGo", "4", "Go four"},
        {0, "lblOld", "", "XXDised"},
        {0, "lblNull", "", ""},
        {0, "lblMissing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " system " + std::to_string(c.system));
        ResourceFixture f(c.system);
        CResource& r = f.s.NewResource();
        ASSERT_GT(r.OpenResources(), 0);
        EXPECT_EQ(r.GetPropertyText("frmTower", c.object, "CAPTION", c.index, false), c.want);
    }
}

TEST(Resource, LookupByIdAndMissingIds) {
    ResourceFixture f(0);
    f.ui.Host().App().Title = "QZT42";
    CResource& r = f.s.NewResource();
    EXPECT_EQ(r.GetString(398), "4.0 F per 10% Load");
    EXPECT_EQ(r.GetString(7), "Retired text");  // disabled plays no part by id
    EXPECT_EQ(r.GetString(8), "");              // an empty text shows no box
    f.ui.Boxes().Expect(
        "Translation string with ResourceID: 99999 was not found in the Translations Table");
    EXPECT_EQ(r.GetString(99999), "?????");
    EXPECT_EQ(f.ui.Boxes().History().back().title, "QZT42");
}

// Every resource id the program's code asks for by number (Res(757), GetString(398), either
// side of a choice as in Res(electric ? 758 : 760)) has its text in the translations the
// installation is built from: the ids are read from the sources themselves.
TEST(Resource, EveryIdTheCodeAsksForHasItsText) {
    const fs::path sources = fs::path(APP_INPUT_DATA_DIR) / ".." / "..";
    const std::regex call(R"(\b(?:Res|GetString)\(([^;(){}]*)\))");
    const std::regex number(R"(\b([0-9]+)\b)");
    std::map<long, std::string> asked;  // id -> where first asked
    for (const auto& e : fs::recursive_directory_iterator(sources)) {
        const std::string path = e.path().generic_string();
        if (!e.is_regular_file() || path.find("/tests/") != std::string::npos) continue;
        if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
        std::ifstream in(e.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (std::sregex_iterator c(text.begin(), text.end(), call), end; c != end; ++c) {
            const std::string args = (*c)[1].str();
            for (std::sregex_iterator n(args.begin(), args.end(), number); n != end; ++n)
                asked.emplace(std::stol((*n)[1].str()), e.path().filename().string());
        }
    }
    EXPECT_GT(asked.size(), 50u) << "the calls were not found under " << sources;
    ResourceFixture f(0);
    CResource& r = f.s.NewResource();
    ASSERT_GT(r.OpenResources(), 0);
    f.ui.Boxes().AcceptUnscripted(true);
    for (const auto& [id, where] : asked) {
        const size_t boxes = f.ui.Boxes().History().size();
        const std::string text = r.GetString(id);
        EXPECT_TRUE(f.ui.Boxes().History().size() == boxes && !text.empty())
            << "resource " << id << " asked for in " << where << " has no text";
    }
}

TEST(Resource, LanguagesAndMissingDatabase) {
    {
        ResourceFixture f(0, kRows, "Deutsch,German,Arial,9.5,300\n");
        CResource& r = f.s.NewResource();
        r.Language("english");
        EXPECT_GT(r.OpenResources(), 0);
        EXPECT_EQ(r.FontName(), "MS Sans Serif");
        EXPECT_EQ(r.LangArray(1), "Deutsch");
        EXPECT_EQ(r.LangArray(2), "");
        EXPECT_THROW(r.LangArray(3), RuntimeError);
        r.Language("Deutsch");
        EXPECT_GT(r.OpenResources(), 0);
        EXPECT_EQ(r.FieldName(), "German");
        EXPECT_EQ(r.FontSize(), 10);  // 9.5 to the even neighbour
        r.Language("Klingon");
        f.ui.Boxes().Expect(
            "The following language is not a valid entry in the Languages table:Klingon");
        EXPECT_EQ(r.OpenResources(), 0);
    }
    {
        ResourceFixture f;
        CResource& r = f.s.NewResource();
        r.Language("True");
        EXPECT_GT(r.OpenResources(), 0);
        EXPECT_EQ(r.Language(), "English");
        EXPECT_FALSE(r.HasLangArray());  // a single language makes no list
    }
    forms::testing::FormTestHost ui;
    InputServices s(ui.Host());
    s.programFolder = "/nonexistent/m44";
    forms::Form form(ui.Host(), "frmTower");
    form.SetCaption("Designed");
    CResource& r = s.NewResource();
    ui.Boxes().Expect("");
    EXPECT_FALSE(r.LoadResStrings(form));
    EXPECT_EQ(form.Caption(), "Designed");
    EXPECT_EQ(ui.Boxes().History().back().title, "Program Resources");

    auto& combo = form.Add<forms::ComboBox>("cboFan", 0, 0, 10, 10);
    combo.AddItem("designed");
    ui.Boxes().Expect("").Expect("");
    EXPECT_FALSE(r.LoadComboBox(combo, 0, 10));
    EXPECT_EQ(ui.Boxes().History().back().title, "Program Resources");
    EXPECT_EQ(ui.Boxes().History().back().prompt, ui.Boxes().History()[0].prompt);
    EXPECT_EQ(combo.ListCount(), 1);
}

TEST(Resource, FormIsTranslatedAndListsRefilled) {
    ResourceFixture f(0);
    forms::Form form(f.ui.Host(), "frmTower");
    form.SetCaption("x");
    auto& lblTemp = form.Add<forms::Label>("lblTemp", 0, 0, 10, 10).Caption("design text");
    auto& lblEmpty = form.Add<forms::Label>("lblEmpty", 0, 0, 10, 10);
    auto& lblMissing = form.Add<forms::Label>("lblMissing", 0, 0, 10, 10).Caption("y");
    auto& go = form.AddArray<forms::CommandButton>("cmdGo");
    auto& go3 = go.Add(3, 0, 0, 10, 10).Caption("a");
    auto& tb = form.Add<forms::Toolbar>("tbMain", 0, 0, 10, 10);
    tb.AddButton("save").ToolTipText = "Save";
    auto& fan = form.Add<forms::ComboBox>("cboFan", 0, 0, 10, 10, forms::vbComboDropDownList);
    auto& empty = form.Add<forms::ComboBox>("cboNone", 0, 0, 10, 10, forms::vbComboDropDownList);
    empty.AddItem("designed entry");

    CResource& r = f.s.NewResource();
    ASSERT_TRUE(r.LoadResStrings(form));
    EXPECT_EQ(form.Caption(), "Cooling Tower");
    EXPECT_EQ(lblTemp.Caption(), "Water temperature");
    EXPECT_EQ(lblEmpty.Caption(), "");
    EXPECT_EQ(lblMissing.Caption(), "??????");
    EXPECT_EQ(go3.Caption(), "Go three");
    EXPECT_EQ(tb.Button(1).ToolTipText, "Save the tower");
    EXPECT_EQ(tb.Button(1).Tag, "Save the tower");
    ASSERT_EQ(fan.ListCount(), 3);  // the disabled entry 2 is left out
    EXPECT_EQ(fan.List(2), "Variable speed");
    EXPECT_EQ(fan.ItemData(0), 0);
    EXPECT_EQ(fan.ItemData(1), 1);
    EXPECT_EQ(fan.ItemData(2), 3);
    EXPECT_EQ(empty.ListCount(), 0);
    EXPECT_EQ(form.Font().Name, "MS Sans Serif");
}

TEST(Resource, ListValuesInDisplayUnits) {
    struct Case {
        int system;
        const char* combo;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {0, "cboRange", {"100 °F", "32 °F"}},
        {1, "cboRange", {"37.7777777777778 °C", "0 °C"}},  // the unit of the last value row
        {1, "cboBoth", {"Range 5.55555555555556 K"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        ResourceFixture f(c.system);
        forms::Form form(f.ui.Host(), "frmTower");
        auto& combo = form.Add<forms::ComboBox>(c.combo, 0, 0, 10, 10);
        CResource& r = f.s.NewResource();
        ASSERT_TRUE(r.LoadComboBox(combo, 0, 100));
        std::vector<std::string> got;
        for (int i = 0; i < combo.ListCount(); ++i) got.push_back(combo.List(i));
        EXPECT_EQ(got, c.entries);
    }
}

TEST(Resource, CollectionsMenusAndLongTexts) {
    ResourceFixture f(0);
    forms::Form form(f.ui.Host(), "frmTower");
    auto& ts = form.Add<forms::TabStrip>("tsMain", 0, 0, 10, 10);
    forms::Tab& tab = ts.AddTab("g", "tab design");
    tab.ToolTipText = "tip design";
    ts.AddTab("h", "");  // an empty caption is never looked up
    auto& sb = form.Add<forms::StatusBar>("sbMain", 0, 0, 10, 10);
    sb.AddPanel("p1", "design");
    sb.AddPanel("p2", "other design");
    auto& lv = form.Add<forms::ListView>("lvItems", 0, 0, 10, 10);
    lv.AddColumn("colName", "Name design");
    auto& mnu = form.Add<forms::Menu>("mnuFile", 0, 0, 0, 0).Caption("File design");
    mnu.SetToolTipText("menus keep their tool tip");
    CResource& r = f.s.NewResource();
    ASSERT_TRUE(r.LoadResStrings(form));
    EXPECT_EQ(ts.TabAt(1).Caption, "General");
    EXPECT_EQ(ts.TabAt(1).ToolTipText, "General data");
    EXPECT_EQ(ts.TabAt(2).Caption, "");
    EXPECT_EQ(sb.Panel(1).Text, "Ready");
    EXPECT_EQ(sb.Panel(2).Text, "??????");
    EXPECT_EQ(lv.Column(1).Text, "Name");
    EXPECT_EQ(mnu.Caption(), "&File");
    EXPECT_EQ(mnu.ToolTipText(), "menus keep their tool tip");
    EXPECT_EQ(r.CurrentForm(), "frmTower");

    std::int16_t id = 30;
    EXPECT_EQ(r.GetResString(id), "The first part and the second. The end.");
    EXPECT_EQ(id, 32);
}

TEST(Resource, FontsFollowTheLanguage) {
    for (const char* formName : {"frmTower", "frmSplash"}) {
        SCOPED_TRACE(formName);
        ResourceFixture f(0);
        forms::Form form(f.ui.Host(), formName);
        form.SetFontName("Arial");
        form.SetFontSize(12);
        auto& lbl = form.Add<forms::Label>("lblA", 0, 0, 10, 10).Caption("a");
        lbl.SetFontName("Courier");
        lbl.SetFontBold(true);
        auto& txt = form.Add<forms::TextBox>("txtA", 0, 0, 10, 10);
        txt.SetFontName("Courier");
        auto& ts = form.Add<forms::TabStrip>("tsA", 0, 0, 10, 10);
        ts.AddTab("a", "");
        ts.SetFontName("Courier");
        CResource& r = f.s.NewResource();
        ASSERT_GT(r.OpenResources(), 0);
        r.ChangeFonts(form);
        const bool splash = std::string(formName) == "frmSplash";
        EXPECT_EQ(form.Font().Name, "MS Sans Serif");
        EXPECT_EQ(form.Font().Size, splash ? 12 : 8);
        EXPECT_EQ(lbl.Font().Name, splash ? "Courier" : "MS Sans Serif");
        EXPECT_EQ(lbl.Font().Bold, splash);
        EXPECT_EQ(txt.Font().Name, "Courier");  // no caption: keeps its font
        EXPECT_EQ(ts.Font().Name, "MS Sans Serif");
    }
    // A form already in the language's font is left alone, controls included.
    ResourceFixture f(0);
    forms::Form form(f.ui.Host(), "frmTower");
    auto& lbl = form.Add<forms::Label>("lblA", 0, 0, 10, 10).Caption("a");
    lbl.SetFontName("Courier");
    CResource& r = f.s.NewResource();
    ASSERT_GT(r.OpenResources(), 0);
    r.ChangeFonts(form);
    EXPECT_EQ(lbl.Font().Name, "Courier");
}

// A stand-in unit-entry control that keeps the six texts it is given.
class FakeSpin : public forms::ControlT<FakeSpin>, public IUnitEntryControl {
  public:
    FakeSpin(std::string name, std::string type)
        : ControlT(std::move(name)), type_(std::move(type)) {}
    const char* TypeName() const override { return type_.c_str(); }
    void SetUnitCnv(UnitConverter*) override {}
    void RefreshUnits() override {}
    void SetTranslationStrings(const std::array<std::string, 6>& t) override { texts = t; }
    std::array<std::string, 6> texts;

  private:
    std::string type_;
};

TEST(Resource, UnitControlMessagesFromLabelsAndRemembered) {
    ResourceFixture f(0);
    CResource& r = f.s.NewResource();
    forms::Form first(f.ui.Host(), "frmA");
    const char* names[] = {"lblMax",        "lblMin",       "lblNoLimits",
                           "lblValTooHigh", "lblValTooLow", "lblInvalidInput"};
    for (const char* n : names)
        first.Add<forms::Label>(n, 0, 0, 1, 1).Caption(std::string(n).substr(3));
    auto& spin = first.Add<FakeSpin>("vs1", 0, 0, 1, 1, "csValspin");
    auto& lemvor = first.Add<FakeSpin>("lv1", 0, 0, 1, 1, "csLemvor");
    r.LoadUnitToolTipText(first);
    const std::array<std::string, 6> want = {"Max ",        "Min ",       "NoLimits",
                                             "ValTooHigh ", "ValTooLow ", "InvalidInput"};
    EXPECT_EQ(spin.texts, want);
    EXPECT_EQ(lemvor.texts[0], "");  // the unit-label control takes no messages

    // A form without the labels gets the texts remembered from the last one.
    forms::Form second(f.ui.Host(), "frmB");
    auto& pintora = second.Add<FakeSpin>("np1", 0, 0, 1, 1, "csPintora");
    r.LoadUnitToolTipText(second);
    EXPECT_EQ(pintora.texts, want);

    // A fresh translator remembers nothing: the controls keep their own messages.
    CResource& fresh = f.s.NewResource();
    forms::Form third(f.ui.Host(), "frmC");
    auto& other = third.Add<FakeSpin>("vs2", 0, 0, 1, 1, "csValspin");
    fresh.LoadUnitToolTipText(third);
    EXPECT_EQ(other.texts[0], "");
}

TEST(Resource, AllLoadedFormsAreTranslated) {
    ResourceFixture f(0);
    forms::Form a(f.ui.Host(), "frmTower");
    a.SetCaption("design");
    a.Load();
    forms::Form b(f.ui.Host(), "frmTower");
    b.SetCaption("not loaded");
    CResource& r = f.s.NewResource();
    EXPECT_TRUE(r.LoadAllForms());
    EXPECT_EQ(a.Caption(), "Cooling Tower");
    EXPECT_EQ(b.Caption(), "not loaded");
}

}  // namespace
}  // namespace m44::app
