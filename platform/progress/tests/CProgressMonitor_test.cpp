// Progress commands: codes %A..%M, nothing sent without a sink.
#include "platform/progress/CProgressMonitor.h"

#include <gtest/gtest.h>

#include <vector>

namespace m44 {
namespace {

struct Recorder : IProgressSink {
    std::vector<std::string> sent;
    long SetText(const std::string& m) override {
        sent.push_back(m);
        return 1;
    }
};

TEST(CProgressMonitor, CommandCodes) {
    CProgressMonitor pm;
    EXPECT_EQ(pm.GetCommandString(0), "%A");
    EXPECT_EQ(pm.GetCommandString(pcNextItem), "%L");
    EXPECT_EQ(pm.GetCommandString(12), "%M");
    EXPECT_EQ(pm.GetCommandString(13), "");
    EXPECT_EQ(pm.GetCommandString(-1), "");
}

TEST(CProgressMonitor, SendsCodeAndPayloadOnlyWithASink) {
    CProgressMonitor pm;
    EXPECT_EQ(pm.SendCommand(nullptr, pcTask, "1"), 0);
    Recorder r;
    EXPECT_EQ(pm.SendCommand(&r, pcTask, "1"), 1);
    EXPECT_EQ(pm.SendCommand(&r, pcNextItem), 1);
    EXPECT_EQ(r.sent, (std::vector<std::string>{"%F1", "%L"}));
}

}  // namespace
}  // namespace m44
