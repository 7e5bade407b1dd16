// The registry of windows holds every window the program's sources declare: each form class
// (a class whose bases lead to the forms class, other than a base that several windows
// share) and each form made of the plain forms class by its name. A window added to the
// sources and not to the registry fails here, so that no rule over every window passes it by.
#include "app/testing/WindowRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/Categories.h"
#include "app/editors/Editors.h"
#include "app/setup/InstallationStep.h"
#include "app/testing/MainFixture.h"
#include "install/Installer.h"
#include "platform/forms/Form.h"
#include "platform/forms/testing/FormDriver.h"
#include "tools/config_repair/Setmend.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;

// The text of a source file without its comments (a comment may name a class as an example).
std::string CodeOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text.str(), comments, " ");
}

struct DeclaredWindows {
    std::set<std::string> classes;  // form classes no other form class derives from
    std::set<std::string> named;    // forms of the plain class, by name
};

// What the sources of the program and its tools declare, outside their tests.
DeclaredWindows Declared(const fs::path& root) {
    static const std::regex declaration(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)");
    static const std::regex base(R"((?:public|protected|private)?\s*(?:[\w]+::)*(\w+)\s*$)");
    static const std::regex plainForm(
        R"(\bmake_unique<(?:forms::)?Form>\(\s*[^,()]+(?:\(\))?\s*,\s*"(\w+)\")");
    std::map<std::string, std::set<std::string>> bases;
    DeclaredWindows out;
    for (const char* top : {"app", "controls", "drawing", "platform", "project_services",
                            "project_services_v1", "tools"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp"))
                continue;
            bool test = false;
            for (const auto& part : p.lexically_relative(root))
                test = test || part == "tests" || part == "testing";
            if (test) continue;
            const std::string code = CodeOf(p);
            for (std::sregex_iterator m(code.begin(), code.end(), declaration), end; m != end;
                 ++m) {
                std::stringstream list((*m)[2].str());
                for (std::string b; std::getline(list, b, ',');) {
                    b = b.substr(0, b.find('<'));
                    std::smatch name;
                    if (std::regex_search(b, name, base)) bases[(*m)[1]].insert(name[1]);
                }
            }
            for (std::sregex_iterator m(code.begin(), code.end(), plainForm), end; m != end; ++m)
                out.named.insert((*m)[1]);
        }
    }
    std::set<std::string> forms{"Form"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [cls, its] : bases)
            if (!forms.count(cls))
                for (const std::string& b : its)
                    if (forms.count(b)) {
                        forms.insert(cls);
                        grew = true;
                        break;
                    }
    }
    std::set<std::string> shared{"Form"};
    for (const auto& [cls, its] : bases)
        if (forms.count(cls))
            for (const std::string& b : its) shared.insert(b);
    for (const std::string& f : forms)
        if (!shared.count(f)) out.classes.insert(f);
    return out;
}

class WindowRegistryTest : public MainWindowTest {};

TEST_F(WindowRegistryTest, HoldsEveryFormTheSourcesDeclare) {
    Start();
    const DeclaredWindows declared = Declared(M44_SOURCE_DIR);
    // The scan finds what it must: the main window, an editor, a tool's window, a form a
    // holder makes by name.
    for (const char* known : {"frmMain", "frmSpace", "frmWall", "ppgGrid", "VerChk"})
        EXPECT_TRUE(declared.classes.count(known)) << known << " not found among the sources";
    EXPECT_TRUE(declared.named.count("frmPopup"));
    EXPECT_FALSE(declared.classes.count("ItemEditorFrame")) << "a base the editors share";

    WindowRegistry registry(*state, Main(), ui->Host(), base);
    std::set<std::string> made, names;
    for (const auto& [name, make, category, show] : registry.Windows()) {
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        std::shared_ptr<forms::Form> f = make();
        ASSERT_NE(f, nullptr) << name;
        made.insert(FormClassName(*f));
    }
    for (const std::string& cls : declared.classes)
        EXPECT_TRUE(made.count(cls)) << "the form class " << cls << " is not in the registry";
    for (const std::string& form : declared.named)
        EXPECT_TRUE(made.count(form)) << "the form " << form << " is not in the registry";
    // Nothing the registry makes is unknown to the scan (a registry entry the scan cannot
    // see would leave the scan blind to that kind of declaration).
    for (const std::string& m : made)
        EXPECT_TRUE(declared.classes.count(m) || declared.named.count(m)) << m;
}

// An editor the registry names by its category is the window that category's row opens, and
// every category whose row opens an editor is named so.
TEST_F(WindowRegistryTest, NamesTheEditorEachCategoryRowOpens) {
    // The installation's own data the weather editor lists its cities from.
    qzt::EnsureInstallation(root, qzt::DefaultInstallationSources());
    Start();
    editors::RegisterEditors(*state);
    Boxes().AcceptUnscripted(true);
    WindowRegistry registry(*state, Main(), ui->Host(), base);
    std::map<int, std::string> named;
    for (const auto& w : registry.Windows())
        if (w.category) named[w.category] = FormClassName(*w.make());
    // An editor the row shows modally (the weather's) is seen in its modal loop.
    std::string modal;
    for (const auto& [category, cls] : named)
        ui->OnModal(cls, [&modal, cls = cls](forms::testing::FormDriver& dlg) {
            modal = cls;
            dlg.Click("cmdCancel");
        });
    for (int category = kFirstCategory; category <= kLastCategory; ++category) {
        const CategoryRow& row = *FindCategory(category);
        if (!*row.newKey) continue;
        forms::testing::FormDriver d = Driver();
        modal.clear();
        d.ClickNode("TreeView1", row.prefix);
        d.ClickItem("ListView1", row.newKey);
        d.DblClickItem("ListView1", row.newKey);
        forms::Form* f = ui->Host().ActiveForm();
        const bool opened = f && f != &Main() && f->IsLoaded();
        EXPECT_EQ(opened ? FormClassName(*f) : modal, named[category]) << row.prefix;
        if (opened && f->Find("cmdCancel")) forms::testing::FormDriver(*f).Click("cmdCancel");
    }
}

// The configuration repair window, shown as the registry shows it where its default
// database was never delivered, refuses with a message and shows nothing; shown again once
// the database is there, it opens and lists what it found.
TEST_F(WindowRegistryTest, TheConfigurationRepairWindowWithoutItsDatabaseRefusesWithAMessage) {
    Start();
    ASSERT_FALSE(fs::exists(base + "/program/M44deflt.mdb"));
    WindowRegistry registry(*state, Main(), ui->Host(), base);
    const WindowRegistry::Window* repair = nullptr;
    for (const auto& w : registry.Windows())
        if (w.name == "Form1 (configuration repair)") repair = &w;
    ASSERT_NE(repair, nullptr);
    auto show = [&](forms::Form& f) { repair->show ? repair->show(f) : f.Show(); };
    {
        std::shared_ptr<forms::Form> f = repair->make();
        Boxes().Expect("Fatal Error");
        show(*f);
        EXPECT_TRUE(Boxes().AllShown()) << "no message said why the window did not open";
        EXPECT_FALSE(f->Visible()) << "the window opened without its database";
    }
    fs::create_directories(base + "/program");
    tools::setmend::BuildDefaultDatabase(install::DefaultDataDir(), base + "/program/M44deflt.mdb");
    std::shared_ptr<forms::Form> f = repair->make();
    Boxes().AcceptUnscripted(true);
    const std::size_t boxes = Boxes().History().size();
    show(*f);
    EXPECT_TRUE(f->Visible());
    for (std::size_t i = boxes; i < Boxes().History().size(); ++i)
        EXPECT_EQ(Boxes().History()[i].prompt.find("Fatal"), std::string::npos)
            << Boxes().History()[i].prompt;
    EXPECT_NE(static_cast<tools::setmend::Form1&>(*f).Label1.Caption(), "Working...");
    f->Unload();
}

}  // namespace
}  // namespace m44::qzt::testing
