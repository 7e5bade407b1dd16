// The fixture of the element and schedule editors' tests.
#include "app/editors/envelope/tests/EnvelopeFixture.h"

#include <fstream>
#include <sstream>

#include "app/core/ItemObjects.h"
#include "platform/items/InputDataObject.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::editors::testing {

void EnvelopeTest::SetUp() {
    MainWindowTest::SetUp();
    RegisterEditors(*state);
}

void EnvelopeTest::OpenFromList(const std::string& prefix, const std::string& key) {
    auto d = Driver();
    d.ClickNode("TreeView1", prefix);
    d.ClickItem("ListView1", key);
    d.DblClickItem("ListView1", key);
}

std::int16_t EnvelopeTest::AddItem(int category, const std::string& name,
                                   const std::function<void(items::InputDataObject&)>& fill) {
    return MakeNamedItem(category, name, fill);
}

std::unique_ptr<items::InputDataObject> EnvelopeTest::LoadStored(int category, std::int16_t index) {
    auto obj = qzt::MakeDataObject(*state, category);
    const bool ok = obj->Load(index);
    qzt::CloseObjectDatabase(*obj);
    if (!ok) return nullptr;
    return obj;
}

std::string EnvelopeTest::StatusText() const { return Main().StatusBar1.Panel(1).Text; }

std::string EnvelopeTest::Bytes(const std::string& path) { return m44::testing::ReadBytes(path); }

}  // namespace m44::editors::testing
