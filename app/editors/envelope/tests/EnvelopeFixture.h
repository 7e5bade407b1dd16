// The element and schedule editors' tests: a started main window over a fresh installation
// with every editor of the library registered, opened as the user opens them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/editors/Editors.h"
#include "app/editors/envelope/ElementEditor.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/InputDataObject.h"

namespace m44::editors::testing {

class EnvelopeTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override;
    // Opens the editor of `prefix` from the main window's list: "DoorNew" or "Door<index>".
    void OpenFromList(const std::string& prefix, const std::string& key);
    // The editor of the last opening of `prefix`.
    template <class F>
    F& Editor(const std::string& prefix) const {
        auto* slot = dynamic_cast<ElementEditorSlot<F>*>(state->plugins.editors.at(prefix)());
        if (!slot || !slot->Current()) throw std::runtime_error("no " + prefix + " editor opened");
        return *slot->Current();
    }
    template <class F>
    forms::testing::FormDriver Ed(const std::string& prefix) const {
        return forms::testing::FormDriver(Editor<F>(prefix));
    }
    // Writes an item into the project through its data object; returns its index.
    std::int16_t AddItem(int category, const std::string& name,
                         const std::function<void(items::InputDataObject&)>& fill = {});
    // The stored item `index` of `category`, read fresh.
    template <class D>
    std::unique_ptr<D> Stored(int category, std::int16_t index) {
        std::unique_ptr<D> item(dynamic_cast<D*>(LoadStored(category, index).release()));
        if (!item) throw std::runtime_error("not stored");
        return item;
    }
    // The text of the main window's first status panel.
    std::string StatusText() const;
    static std::string Bytes(const std::string& path);

  private:
    std::unique_ptr<items::InputDataObject> LoadStored(int category, std::int16_t index);
};

}  // namespace m44::editors::testing
