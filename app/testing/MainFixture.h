// A freshly installed root, a headless UI host with scripted message boxes, the run state
// of the main program, and a test editor that saves what it is given as the editors do.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "app/core/testing/ServicesFixture.h"
#include "app/main/Program.h"
#include "app/main/frmMain.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/InputDataObject.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {

// An item editor that saves at once: a new default item named by the test, or the given
// copy, then completes the editor protocol towards the main window.
class SavingEditor : public IItemEditor {
  public:
    SavingEditor(AppState& s, int category) : s_(s), category_(category) {}
    void SetParentForm(forms::Form* opener) override { opener_ = opener; }
    void SetFormType(int t) override { formType = t; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;

    std::string nextName = "Item";
    int formType = -1;
    int opened = 0;
    long lastIndex = -1;
    bool lastWasCopy = false;

  private:
    AppState& s_;
    int category_;
    forms::Form* opener_ = nullptr;
};

// A new item of `category` filled by `fill` (given as its item class T) and saved as the
// editors save one; its index.
template <class T = items::InputDataObject>
std::int16_t MakeSavedItem(AppState& state, int category,
                           const std::type_identity_t<std::function<void(T&)>>& fill) {
    auto o = MakeDataObject(state, category);
    EXPECT_TRUE(o->New());
    fill(dynamic_cast<T&>(*o));
    EXPECT_TRUE(qzt::SaveItem(*o, category));
    const auto index = o->Index();
    CloseObjectDatabase(*o);
    return index;
}

class MainWindowTest : public ServicesTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program entry and the splash's OK: the main window opens its project.
    void Start();
    // Ends this run (the main window unloads, answering no box) and makes a fresh run
    // state on the same installation, as a second start of the program does.
    void Restart();
    void MakeRun();
    frmMain& Main() const { return program->MainWindow(); }
    forms::testing::FormDriver Driver() const { return forms::testing::FormDriver(Main()); }
    // Keys of the list rows, in order.
    std::vector<std::string> ListKeys() const;
    std::vector<std::string> ColumnTexts() const;
    std::string Config(const std::string& key, const std::string& group = "QZT42") const;
    // Saves the open untitled project under `name` through Project > Save and its dialog,
    // answering the box that says it was saved.
    void SaveProjectAs(const std::string& name);
    // The entry of the recent-projects menu naming `name` (the test fails when none does).
    int RecentEntry(const std::string& name);

    // The translations the program's start lays out, built from the input data folder
    // `inputData`: the editors read their lists' texts by resource id from them. The
    // installation's own tables stay.
    void LayOutTranslations(const std::string& inputData);
    // A new item of `category` filled by `fill` (given as its item class T) and saved as the
    // editors save one; its index.
    template <class T = items::InputDataObject>
    std::int16_t MakeItem(int category, const std::type_identity_t<std::function<void(T&)>>& fill) {
        return MakeSavedItem<T>(*state, category, fill);
    }

    // A new item of `category` named `name`, filled further by `fill` and saved as the editors
    // save one; its index.
    std::int16_t MakeNamedItem(int category, const std::string& name,
                               const std::function<void(items::InputDataObject&)>& fill = {}) {
        SCOPED_TRACE(name);
        return MakeItem(category, [&](items::InputDataObject& o) {
            o.SetName(name);
            if (fill) fill(o);
        });
    }

    std::unique_ptr<Program> program;
    std::map<int, std::unique_ptr<SavingEditor>> editors;
};

}  // namespace m44::qzt::testing
