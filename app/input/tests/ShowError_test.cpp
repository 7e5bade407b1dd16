// The common error message and file-name-safe names.
#include "app/input/ShowError.h"

#include <gtest/gtest.h>

#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

namespace m44::app {
namespace {

TEST(ShowError, MessageLayout) {
    struct Case {
        const char* prompt;
        long number;
        const char* description;
        const char* suffix;
        const char* message;  // nullptr: no box
    };
    const Case cases[] = {
        {"Cannot open the file.", 53, "File not found", "",
         "Cannot open the file.\r\n\r\nError 53 - File not found"},
        {"", 53, "File not found", "", "Error 53 - File not found"},
        {"Saving failed.", 0, "", "", "Saving failed."},
        {"Saving failed.", 0, "", " Try again.", "Saving failed. Try again."},
        {"", 61, "Disk full", "(x)", "Error 61 - Disk full(x)"},
        {"", 0, "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        forms::testing::FormTestHost ui;
        ui.Host().App().Title = "QZT42";
        ErrObject err;
        err.Number = c.number;
        err.Description = c.description;
        ui.Host().Screen().SetMousePointer(forms::vbHourglass);
        if (c.message) ui.Boxes().Expect(c.message);
        ShowError(ui.Host(), err, c.prompt, vbExclamation, c.number ? "Save Project" : "",
                  c.suffix);
        EXPECT_EQ(ui.Host().Screen().MousePointer(), forms::vbDefault);
        if (c.message) {
            ASSERT_EQ(ui.Boxes().History().size(), 1u);
            EXPECT_EQ(ui.Boxes().History()[0].prompt, c.message);
            EXPECT_EQ(ui.Boxes().History()[0].buttons, vbExclamation);
            EXPECT_EQ(ui.Boxes().History()[0].title, c.number ? "Save Project" : "QZT42");
            EXPECT_EQ(err.Number, 0);
        } else {
            EXPECT_TRUE(ui.Boxes().History().empty());
        }
    }
}

TEST(ShowError, NoBoxLeavesThePendingErrorAlone) {
    forms::testing::FormTestHost ui;
    ErrObject err;
    ShowError(ui.Host(), err, "", vbOKOnly, "t");
    EXPECT_TRUE(ui.Boxes().History().empty());
}

TEST(RemoveInvalidChars, ReplacesFileNameHazards) {
    forms::testing::FormTestHost ui;
    const std::pair<const char*, const char*> cases[] = {
        {"  A/B: C|D  ", "A~B~ C~D"},
        {"Office 1", "Office 1"},
        {"a\\b'c\"d", "a~b~c~d"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(RemoveInvalidChars(ui.Host(), in), out) << in;
}

}  // namespace
}  // namespace m44::app
