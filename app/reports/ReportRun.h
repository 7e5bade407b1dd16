// What every report class of a run (air systems, plants, buildings) holds and does alike: its frame
// (document, selection, options, unit captions, the simulation record), its sections with their
// page frame, the wait box that follows them, and the end of the run.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/ReportDocument.h"

namespace m44::db {
class Recordset;
}
namespace m44::app {
class clsUnitCaption;
}
namespace m44::report {
class Scrivane;
}
namespace m44::simcontrol {
class CSCCommonData;
}

namespace m44::qzt {

struct AppState;
class ReportOptions;
class frmReport;

class ReportRun {
  public:
    // `labelNames`: the page header names carry their labels (the air-system reports).
    ReportRun(AppState& s, frmReport& viewer, bool labelNames);
    virtual ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // ---- frame ----
    void SetDataObject(db::Recordset* data) { m_obData = data; }
    db::Recordset* DataObject() const { return m_obData; }
    report::ReportDocument* DocumentObject() { return m_obDoc.get(); }
    // Hands the document over (the driver shows it and answers its events from now on); the
    // class keeps none.
    std::unique_ptr<report::ReportDocument> TakeDocument();
    void SetLemvor(app::clsUnitCaption* units) { m_obUnitLabel = units; }
    app::clsUnitCaption* Lemvor() const { return m_obUnitLabel; }
    // Attaches the document to the viewer's window, with the viewer's graph renderer: graph
    // sections are written to their files before the viewer gets the document.
    bool Attach(report::Scrivane& window);
    void SetCommonData(simcontrol::CSCCommonData* record) { m_obCommonData = record; }
    simcontrol::CSCCommonData* CommonData() const { return m_obCommonData; }
    void SetReportOptions(ReportOptions* options) { m_obOptions = options; }
    ReportOptions* Options() { return m_obOptions; }
    AppState& State() { return s_; }
    // While set, a new section leaves the wait box's text alone.
    void SetNoPopupText(bool v) { m_bNoPopupText = v; }

    // ---- section helpers ----
    void SetDocumentDefaults();
    // The section's page frame; a class may guard it (the building reports show its error
    // and go on).
    virtual void CommonHdrFtr();

  protected:
    void Section(const std::string& file, const std::string& title);
    // Writes the page frame and ends the section; the run has written something.
    void EndSection();
    // The unit caption of a unit code, from the run's captions or the unit converter.
    std::string Caption(int unit) const;
    // The end of a run, the one for every report family: the selection back at its first
    // row, the document laid out (the wait box keeping its text meanwhile) and showing its
    // first section, the wait box closed. With `cancelWhenEmpty` a run that wrote no
    // section only closes the wait box, runs `whenEmpty` (what such a run says instead)
    // and tells the viewer it was cancelled; false then.
    bool FinishRun(bool cancelWhenEmpty, const std::function<void()>& whenEmpty = {});
    // The failure end of a run, the one for every report family: the wait box closed first,
    // then what the run says of its failure (`say`, a message box never shown over the wait
    // box), then the viewer told the run was cancelled (it opens on nothing).
    void FailRun(const std::function<void()>& say = {});
    // A failure the run goes on after (the rows after it are still written): what it says
    // waits until the wait box is closed, and the run's end, whichever it is, is a failed
    // one (the viewer opens on nothing).
    void FailAtEnd(std::function<void()> say);

    AppState& s_;
    frmReport& viewer_;
    std::unique_ptr<report::ReportDocument> m_obDoc;
    db::Recordset* m_obData = nullptr;
    app::clsUnitCaption* m_obUnitLabel = nullptr;
    simcontrol::CSCCommonData* m_obCommonData = nullptr;
    ReportOptions* m_obOptions = nullptr;
    // While set, a new section leaves the wait box's text alone.
    bool m_bNoPopupText = false;
    bool nothingWritten_ = true;

  private:
    // What the failures the run went on after say, in their order.
    std::vector<std::function<void()>> sayAtEnd_;
    bool failed_ = false;

    void Disconnect();

    bool labelNames_;
    std::size_t beginLink_ = 0;
    std::size_t endLink_ = 0;
    bool connected_ = false;
};

}  // namespace m44::qzt
