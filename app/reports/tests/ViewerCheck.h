// The report viewer of a headless report run, as the report tests set it up and read it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/AppState.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/frmReport.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"

namespace m44::qzt::testing {

// A viewer without a screen: the recording editor, the test renderer, no temporary folder, and
// help pages that open.
inline void UseHeadlessViewer(ReportDriverServices& services,
                              report::testing::RecordingEditorBackend& backend) {
    services.viewer.editorBackend = &backend;
    services.viewer.pictureRenderer = std::make_shared<report::testing::TestRenderer>();
    services.viewer.tempPath = [] { return std::string(); };
    services.viewer.openHelpPage = [](const std::string&) { return true; };
}

// The run's report driver and the document its viewer shows.
struct ShownReport {
    CIDOReport* driver = nullptr;
    report::ReportDocument* doc = nullptr;
};

// What the viewer shows now; both null, with the test failed, when there is no driver or no
// document. With `withinPage`, a section printing beyond the right margin fails the test.
inline ShownReport ViewerShows(AppState& state, bool withinPage) {
    ShownReport r;
    r.driver = dynamic_cast<CIDOReport*>(state.reportDriver.get());
    if (r.driver == nullptr) {
        ADD_FAILURE() << "the run has no report driver";
        return {};
    }
    r.doc = r.driver->Viewer()->GetDocument();
    if (r.doc == nullptr) {
        ADD_FAILURE() << "the viewer shows no document";
        return {};
    }
    if (withinPage)
        for (int i = 1; i <= r.doc->Count(); ++i)
            for (const std::string& wide : report::testing::WiderThanPage(r.doc->Section(i)))
                ADD_FAILURE() << wide;
    return r;
}

// A shown section as the tests compare it: its title, its file name and its text.
inline std::string TitledDump(const report::ReportSection& s) {
    return s.Title() + "|" + s.FileName() + "\n" + report::DumpSection(s);
}

// The document's sections as TitledDump gives them, in order. With `keep` set, each section's
// file is copied into that folder, to be read after the run has deleted its own.
inline std::vector<std::string> ShownDumps(report::ReportDocument& doc,
                                           const std::filesystem::path& keep) {
    std::vector<std::string> dumps;
    for (int i = 1; i <= doc.Count(); ++i) {
        dumps.push_back(TitledDump(doc.Section(i)));
        if (!keep.empty())
            std::filesystem::copy_file(doc.Section(i).Path(), keep / doc.Section(i).FileName(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    return dumps;
}

// Works every opening of the viewer as a reader who looks and closes it: what it shows goes
// to `shown` (ShownDumps, copied into `keep` when that is set by then), `also` sees the
// driver, and the viewer unloads.
inline void RecordShownDumps(forms::testing::FormTestHost& ui, AppState& state,
                             std::vector<std::string>& shown, const std::filesystem::path& keep,
                             std::function<void(CIDOReport&)> also = {}) {
    ui.OnModal("frmReport", [&state, &shown, &keep, also](forms::testing::FormDriver& v) {
        const auto [driver, doc] = ViewerShows(state, true);
        ASSERT_NE(doc, nullptr);
        // The run deletes its section files; a copy is kept for LibreOffice.
        shown = ShownDumps(*doc, keep);
        if (also) also(*driver);
        v.form().Unload();
    });
}

}  // namespace m44::qzt::testing
