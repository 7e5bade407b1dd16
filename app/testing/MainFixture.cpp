// The fixture of the main window tests.
#include "app/testing/MainFixture.h"

#include <filesystem>

#include "app/core/Categories.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/input/InstallData.h"
#include "app/main/frmSplash.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/InputDataObject.h"

namespace m44::qzt::testing {

// Stands in for an editor session within one call: a given `object` is a copy to save under
// `nextName`, otherwise `index` 0 makes a new item of that name and another index loads a stored
// item, which keeps its name.
void SavingEditor::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    ++opened;
    lastWasCopy = object != nullptr;
    if (opener_) opener_->SetEnabled(false);
    // Whatever happens, the opener comes back enabled, as an editor's unload does.
    struct Reenable {
        // A failed ASSERT returns from Edit at once; this destructor enables the opener on those
        // paths too.
        forms::Form* f;
        ~Reenable() {
            if (f) f->SetEnabled(true);
        }
    } reenable{opener_};
    if (!object) {
        object = MakeDataObject(s_, category_);
        bool ok = index != 0 ? object->Load(static_cast<std::int16_t>(index)) : object->New();
        ASSERT_TRUE(ok) << "the editor could not load its item";
        if (index == 0) object->SetName(nextName);
    } else {
        object->SetName(nextName);
    }
    std::string why;
    // `why` collects the description of the last error raised during the save, for the failure
    // message below.
    object->OnError.Connect([&why](const ErrorEventArgs& e) { why = e.Description; });
    ASSERT_TRUE(SaveItem(*object, category_))
        << "the editor could not save " << nextName << ": " << why;
    lastIndex = object->Index();
    MarkItemSaved(s_);
    CloseObjectDatabase(*object);
    // Enabled here already, because the guard acts only at return and the refresh should find the
    // main window usable. Another opener gets no refresh.
    if (opener_) {
        opener_->SetEnabled(true);
        if (opener_ == s_.mainWindow) RefreshAfterEdit(s_, category_, object->Index());
    }
}

void MainWindowTest::SetUp() {
    PrepareInstallation();
    MakeRun();
}

// Each SavingEditor keeps a reference to the run state, so program and editors go before
// MakeState, and the new editors are registered before the new Program is built.
void MainWindowTest::MakeRun() {
    program.reset();
    editors.clear();
    MakeState();
    for (int c : {3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
        editors[c] = std::make_unique<SavingEditor>(*state, c);
        SavingEditor* ed = editors[c].get();
        // The factory hands out a plain pointer; `editors` keeps ownership, so a test can set
        // `nextName` beforehand and read `lastIndex` afterwards.
        state->plugins.editors[FindCategory(c)->prefix] = [ed] { return ed; };
    }
    program = std::make_unique<Program>(*state);
}

// `program` may still be null here when SetUp failed early, hence the checks before the main
// window is touched.
void MainWindowTest::TearDown() {
    if (program && state->mainForm && Main().IsLoaded()) {
        state->psState->host->Boxes();
        Main().SaveConfigData = false;
    }
    program.reset();
    ServicesTest::TearDown();
}

// Each ASSERT leaves this helper only, not the calling test. `catalogue` is set last, and Config()
// reads from it, so Config() needs a completed Start.
void MainWindowTest::Start() {
    ASSERT_TRUE(program->Main());
    ASSERT_NE(program->Splash(), nullptr);
    forms::testing::FormDriver splash(*program->Splash());
    EXPECT_EQ(splash.Caption("lblInitializing"), "Done");
    EXPECT_FALSE(Main().Enabled()) << "the main window waits behind the splash";
    splash.Click("cmdContinue");
    ASSERT_TRUE(Main().FirstActivationDone());
    EXPECT_TRUE(Main().Enabled());
    catalogue = state->PDS().ProjectDb();
}

// A main window that refuses to unload fails the test and keeps the old run. The new run is only
// prepared; the caller calls Start() again.
void MainWindowTest::Restart() {
    if (state->mainForm && Main().IsLoaded()) {
        ASSERT_TRUE(Main().Unload());
    }
    MakeRun();
}

std::vector<std::string> MainWindowTest::ListKeys() const {
    std::vector<std::string> keys;
    for (const auto& item : Main().ListView1.Items()) keys.push_back(item->Key());
    return keys;
}

std::vector<std::string> MainWindowTest::ColumnTexts() const {
    std::vector<std::string> texts;
    for (const auto& c : Main().ListView1.Columns()) texts.push_back(c.Text);
    return texts;
}

// Group and key match regardless of case, as both sides go through upper().
std::string MainWindowTest::Config(const std::string& key, const std::string& group) const {
    return Query(catalogue, "SELECT sValue FROM Config WHERE upper(sPdsg) = upper('" + group +
                                "') AND upper(sKey) = upper('" + key + "')");
}

// The dialog's handler and the expected box are set up first, because the menu command runs
// through both before it returns.
void MainWindowTest::SaveProjectAs(const std::string& name) {
    ui->OnModal("frmSaveProjectAs", [name](forms::testing::FormDriver& dlg) {
        dlg.EnterText("txtName", name);
        dlg.Click("cmdOk");
    });
    Boxes().Expect("Project '" + name + "' was successfully saved.", vbOK);
    Driver().ChooseMenu("mnuProjectSave");
}

// The tables are built in a folder of their own and only Resource.mdb is copied over, which leaves
// the other installed files alone.
void MainWindowTest::LayOutTranslations(const std::string& inputData) {
    const std::string built = base + "/input_data";
    app::BuildInstallData(inputData, built);
    std::filesystem::copy_file(built + "/Resource.mdb", root + "/QZT42/Code/Resource.mdb",
                               std::filesystem::copy_options::overwrite_existing);
}

// Looks at entries 0 to 3 and takes the first visible caption containing `name`, so "Office" would
// also match "Office 2". When none matches, the failure is not fatal and the caller goes on with
// 0.
int MainWindowTest::RecentEntry(const std::string& name) {
    forms::testing::FormDriver d = Driver();
    for (int i = 0; i < 4; ++i)
        if (d.Visible("mnuRecentProject", i) &&
            d.Caption("mnuRecentProject", i).find(name) != std::string::npos)
            return i;
    ADD_FAILURE() << name << " is not on the recent list";
    return 0;
}

}  // namespace m44::qzt::testing
