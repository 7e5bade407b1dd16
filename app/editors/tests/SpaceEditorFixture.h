// The space editor's tests: a started main window over a fresh installation with the
// ventilation database, the editors of this library registered, child editors replaced by
// recording doubles, and sample walls, windows, doors, shades and schedules in the project.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/editors/Editors.h"
#include "app/editors/space/frmSpace.h"
#include "app/testing/MainFixture.h"

namespace m44::editors::testing {

// Stands in for a child editor: records how it was opened and completes nothing itself;
// the test calls the opener's callback as the real editor would when it closes.
class ChildEditorDouble : public qzt::IItemEditor {
  public:
    void SetParentForm(forms::Form* opener) override { parent = opener; }
    void Edit(long index, std::unique_ptr<items::InputDataObject>) override {
        opened.push_back(index);
    }
    forms::Form* parent = nullptr;
    std::vector<long> opened;
};

class SpaceEditorTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override;
    // Registers this library's editors and the child doubles in the current run.
    void Register();
    // Opens the space editor from the main window's list: "SpaceNew" or "Spac<index>".
    frmSpace& OpenFromList(const std::string& key);
    frmSpace& Editor() const;
    forms::testing::FormDriver Ed() const { return forms::testing::FormDriver(Editor()); }
    // Writes an item into the project through its data object; returns its index.
    std::int16_t AddItem(int category, const std::string& name,
                         const std::function<void(items::InputDataObject&)>& fill = {});
    std::int16_t AddSchedule(const std::string& name, std::int16_t type);
    std::int16_t AddWindow(const std::string& name, float width, float height);  // ft
    std::int16_t AddDoor(const std::string& name, float area);                   // ft2
    // The stored space `index`, read fresh.
    std::unique_ptr<items::SpaceData> Stored(std::int16_t index);
    // The bytes of a file ("" when missing).
    static std::string Bytes(const std::string& path);

    SpaceEditorSlot* slot = nullptr;
    std::map<std::string, std::shared_ptr<ChildEditorDouble>> children;
};

}  // namespace m44::editors::testing
