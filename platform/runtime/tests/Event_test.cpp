// Signal: order, by-reference results, disconnection while raising; scripted boxes.
#include "platform/runtime/Event.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/runtime/testing/ScriptedMessageBox.h"

namespace m44 {
namespace {

TEST(Signal, HandlersRunInOrderAndCanSetByReference) {
    Signal<int&> cancel;
    std::vector<int> order;
    cancel.Connect([&](int& c) {
        order.push_back(1);
        c = 1;
    });
    cancel.Connect([&](int& c) {
        order.push_back(2);
        c += 1;
    });
    int c = 0;
    cancel(c);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Signal, SelfDisconnectDuringRaise) {
    Signal<> s;
    int a = 0, b = 0;
    Signal<>::Connection ida = 0;
    ida = s.Connect([&] {
        ++a;
        s.Disconnect(ida);
    });
    s.Connect([&] { ++b; });
    s();
    s();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(Signal, ErrorEventCarriesItsSource) {
    ErrorSignal onError;
    ErrorEventArgs got;
    onError.Connect([&](const ErrorEventArgs& e) { got = e; });
    onError(ErrorEventArgs{3021, "No current record.", "KVZ21", "clsProject", "Load"});
    EXPECT_EQ(got.Number, 3021);
    EXPECT_EQ(got.Method, "Load");
}

TEST(ScriptedMessageBox, AnswersInOrder) {
    testing::ScriptedMessageBox box;
    box.Expect("Save changes", vbNo).Expect("in use", vbRetry);
    EXPECT_EQ(box.MsgBox("Save changes to project?", vbYesNoCancel), vbNo);
    EXPECT_EQ(box.MsgBox("Database currently in use.  Try Again?", vbRetryCancel), vbRetry);
    EXPECT_TRUE(box.AllShown());
}

TEST(ScriptedMessageBox, UnexpectedBoxFailsTheTestAndNamesIt) {
    EXPECT_NONFATAL_FAILURE(
        {
            testing::ScriptedMessageBox box;
            EXPECT_EQ(box.MsgBox("Delete everything?", vbYesNo), vbNo);
        },
        "Delete everything?");
    EXPECT_NONFATAL_FAILURE(
        {
            testing::ScriptedMessageBox box;
            box.Expect("never");
        },
        "never shown");
}

}  // namespace
}  // namespace m44
