// The frame, sections, wait box and end that the air-system, plant and building report runs
// share.
#include "app/reports/ReportRun.h"

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/ReportFrame.h"
#include "app/reports/frmReport.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Error.h"
#include "platform/units/UnitConverter.h"

namespace m44::qzt {

ReportRun::ReportRun(AppState& s, frmReport& viewer, bool labelNames)
    : s_(s),
      viewer_(viewer),
      m_obDoc(std::make_unique<report::ReportDocument>()),
      labelNames_(labelNames) {
    ConnectReportMargins(*m_obDoc);
    // The wait box tells which report is being written; none of its failures ends a run.
    beginLink_ = m_obDoc->OnBeginDocument.Connect([this] {
        if (m_bNoPopupText || !m_obDoc || !m_obDoc->CurrentSection()) return;
        ErrObject ignored;
        ResumeNext(ignored, [&] {
            auto& pop = s_.input.Popup();
            pop.Text("Please wait while the " + m_obDoc->CurrentSection()->Title() +
                     " report is being generated...");
            pop.lblText().SetCaption(pop.Text());
            pop.Window().Refresh();
        });
    });
    endLink_ = m_obDoc->OnEndDocument.Connect([this] {
        ErrObject ignored;
        ResumeNext(ignored, [&] {
            auto& pop = s_.input.Popup();
            pop.pbBar().Value(100);
            pop.Text("Done.");
            pop.lblText().SetCaption(pop.Text());
            pop.Window().Refresh();
        });
    });
    connected_ = true;
}

ReportRun::~ReportRun() { Disconnect(); }

void ReportRun::Disconnect() {
    // The handlers name this object: a document that outlives it must not call them.
    if (!connected_ || !m_obDoc) return;
    m_obDoc->OnBeginDocument.Disconnect(beginLink_);
    m_obDoc->OnEndDocument.Disconnect(endLink_);
    connected_ = false;
}

std::unique_ptr<report::ReportDocument> ReportRun::TakeDocument() {
    Disconnect();
    return std::move(m_obDoc);
}

bool ReportRun::Attach(report::Scrivane& window) {
    if (!m_obDoc->PictureRenderer() && viewer_.PictureRenderer())
        m_obDoc->SetPictureRenderer(viewer_.PictureRenderer());
    return m_obDoc->AttachWindow(window.hWnd(), &viewer_);
}

void ReportRun::SetDocumentDefaults() { SetReportDefaults(*m_obDoc); }

void ReportRun::CommonHdrFtr() { WritePageFrame(*m_obDoc, Now(), labelNames_); }

void ReportRun::Section(const std::string& file, const std::string& title) {
    BeginReportSection(*m_obDoc, s_, file, title);
}

void ReportRun::EndSection() {
    CommonHdrFtr();
    m_obDoc->EndSection(true, 0);
    nothingWritten_ = false;
}

std::string ReportRun::Caption(int unit) const {
    return m_obUnitLabel ? m_obUnitLabel->UnitCaption(unit) : s_.input.UnitCnv().UnitLabel(unit);
}

bool ReportRun::FinishRun(bool cancelWhenEmpty, const std::function<void()>& whenEmpty) {
    const bool empty = cancelWhenEmpty && nothingWritten_;
    if (empty || failed_) {
        FailRun(empty ? whenEmpty : std::function<void()>());
        return false;
    }
    if (m_obData) m_obData->MoveFirst();
    // Repaginating begins every section again: the wait box keeps its last text.
    m_bNoPopupText = true;
    m_obDoc->Repaginate(true);
    bool ok = false;
    m_obDoc->LoadSection(1, ok);
    m_obDoc->SetRedraw(true);
    m_bNoPopupText = false;
    s_.input.Popup().CloseUp(true);
    return true;
}

void ReportRun::FailRun(const std::function<void()>& say) {
    // The wait box is a courtesy: a failure to close it must not hide the run's own message.
    ErrObject ignored;
    ResumeNext(ignored, [&] { s_.input.Popup().CloseUp(true); });
    auto earlier = std::move(sayAtEnd_);
    sayAtEnd_.clear();
    for (const auto& f : earlier) f();
    if (say) say();
    viewer_.MarkCancelled();
}

void ReportRun::FailAtEnd(std::function<void()> say) {
    failed_ = true;
    if (say) sayAtEnd_.push_back(std::move(say));
}

}  // namespace m44::qzt
