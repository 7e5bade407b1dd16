// What an item editor shows when the item layer cannot save (a full disk): the save made to
// fail through the item's fault hook, and the boxes that follow checked to the letter.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/items/InputDataObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScriptedMessageBox.h"

namespace m44::qzt::testing {

// Every save of `item` (and of the copies made from it) fails before its commit with
// error 61, "Disk full".
inline void FailSaves(items::InputDataObject& item) {
    item.SetSaveFaultHook([](items::SaveStage) { Raise(errDiskFull, "Disk full", "test"); });
}

// The error event's box of a failed item save: the editor's `context`, then the item
// layer's error 61 and where it arose.
inline std::string SaveErrorReport(const std::string& context, const std::string& library,
                                   const std::string& module) {
    return "The following error condition occurred:\r\n" + context +
           "\r\n\r\nError Details: \r\nNumber: 61\r\nDescription: Disk full\r\n\r\n"
           "Error Source Details:\r\nLibrary: " +
           library + "\r\nModule: " + module + "\r\nMethod: Save()";
}

struct WholeBox {
    std::string prompt, title;
    int buttons;
};

// Runs `click` (the editor's OK) and checks that it shows exactly `want`, in order: each
// box's whole text, title and buttons.
inline void ExpectWholeBoxes(m44::testing::ScriptedMessageBox& boxes,
                             const std::vector<WholeBox>& want,
                             const std::function<void()>& click) {
    const std::size_t before = boxes.History().size();
    for (const WholeBox& b : want) boxes.Expect(b.prompt);
    click();
    boxes.VerifyAllShown();
    const auto& shown = boxes.History();
    ASSERT_EQ(shown.size() - before, want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].prompt);
        EXPECT_EQ(shown[before + i].prompt, want[i].prompt);
        EXPECT_EQ(shown[before + i].title, want[i].title);
        EXPECT_EQ(shown[before + i].buttons, want[i].buttons);
    }
}

}  // namespace m44::qzt::testing
