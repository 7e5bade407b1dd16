// The air-system report class: its frame (document, selection, options, unit captions), its
// section helpers, and the simulation report run with the monthly results.
#pragma once

#include <memory>
#include <string>

#include "platform/report/ReportDocument.h"

namespace m44::db {
class Recordset;
}
namespace m44::items {
class AirSystemData;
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
namespace m44::designload {
class CDesignLoad;
}

namespace m44::qzt {

struct AppState;
class ReportOptions;
class frmReport;
class CIDOReport;
struct DesignBodies;

class CSysReports {
  public:
    CSysReports(AppState& s, frmReport& viewer);
    ~CSysReports();

    // ---- frame ----
    void SetDataObject(db::Recordset* data) { m_obData = data; }
    db::Recordset* DataObject() const { return m_obData; }
    report::ReportDocument* DocumentObject() { return m_obDoc.get(); }
    // Hands the document over (the driver shows it); the class keeps none.
    std::unique_ptr<report::ReportDocument> TakeDocument();
    void SetLemvor(app::clsUnitCaption* units) { m_obUnitLabel = units; }
    bool Attach(report::Scrivane& window);
    void SetCommonData(simcontrol::CSCCommonData* record) { m_obCommonData = record; }
    void SetReportOptions(ReportOptions* options) { m_obOptions = options; }
    // The design bodies the design run calls; none: every design section says its report is
    // not available.
    void SetDesignBodies(const DesignBodies* bodies) { m_designBodies = bodies; }

    // ---- what the report bodies read ----
    AppState& State() { return s_; }
    frmReport& Viewer() { return viewer_; }
    ReportOptions* Options() { return m_obOptions; }
    app::clsUnitCaption* Lemvor() const { return m_obUnitLabel; }
    simcontrol::CSCCommonData* CommonData() const { return m_obCommonData; }
    // The design-load results of the loaded system (the design run makes one per run; tests
    // may hand in a calculated one).
    designload::CDesignLoad* DesignLoad() { return m_obDesignLoad.get(); }
    void SetDesignLoad(std::shared_ptr<designload::CDesignLoad> load) {
        m_obDesignLoad = std::move(load);
    }

    // ---- runs ----
    void MakeSystemSimulation();

    // ---- section helpers ----
    void SetDocumentDefaults();
    void CommonHdrFtr();

    // ---- monthly results ----
    void MakeMonthlyTable();
    // Writes the monthly text export into the project folder; false (said once) on failure.
    bool WriteMonthlyText();
    // The export's path for the loaded system.
    std::string MonthlyTextPath() const;

    items::AirSystemData& AirSystem();
    // The loaded system as the design-load calculator keeps it (shared, never copied).
    std::shared_ptr<items::AirSystemData> AirSystemPtr();

  private:
    void Section(const std::string& file, const std::string& title);
    void EndSection();
    std::string Caption(int unit) const;
    double Display(float v, int unit) const;

    AppState& s_;
    frmReport& viewer_;
    std::unique_ptr<report::ReportDocument> m_obDoc;
    db::Recordset* m_obData = nullptr;
    app::clsUnitCaption* m_obUnitLabel = nullptr;
    simcontrol::CSCCommonData* m_obCommonData = nullptr;
    ReportOptions* m_obOptions = nullptr;
    std::shared_ptr<items::AirSystemData> m_obAirSystem;
    std::shared_ptr<designload::CDesignLoad> m_obDesignLoad;
    const DesignBodies* m_designBodies = nullptr;
    bool nothingWritten_ = true;
};

// The "AirSystemSimulation" builder of the driver's table: prepares the class as the driver
// prepares every report class, runs it, and hands its document to the driver.
struct ReportBuildRequest;
bool BuildAirSystemSimulation(ReportBuildRequest& request);

// "RemoveInvalidChars": the trimmed text with ' / \ : | " replaced by "~".
std::string RemoveInvalidChars(const std::string& text);

}  // namespace m44::qzt
