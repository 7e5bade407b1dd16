// A section opened in a document of the test's own, for the report tests that write into
// one without a report class.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/report/ReportDocument.h"

namespace m44::qzt::testing {

// Opens section "T.RTF" of `doc` in `folder`. A refused section is fatal to the caller:
// wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void OpenTestSection(report::ReportDocument& doc, const std::string& folder) {
    bool ok = false;
    doc.BeginSection("T.RTF", folder, "Title", "Project", "Company", "QZT", "4.2", 1, ok);
    ASSERT_TRUE(ok);
}

}  // namespace m44::qzt::testing
