// The report options dialog: which reports of the run's kind to generate, captioned by their
// section titles, with their months, days, hours and graph lines, and "Print without preview".
#pragma once

#include <string>
#include <vector>

#include "app/reports/ReportOptions.h"
#include "platform/forms/Forms.h"

namespace m44::qzt {

class frmReportOptions : public forms::Form {
  public:
    frmReportOptions(forms::UiHost& host, ReportOptions& options);
    // 1 generate, 2 cancelled (also when the window is closed).
    int Result() const { return result_; }

    // The captions of the report check boxes of a kind, in index order (tables, then graphs
    // and text exports for the kinds that have them).
    static std::vector<std::string> TableTitles(int kind);
    static std::vector<std::string> GraphTitles(int kind);

  private:
    void Build();
    void Fill();
    // Copies the controls into the options; false (with the reason said) when a value is
    // refused, so the dialog stays open.
    bool Store();
    forms::CheckBox& Chk(const std::string& name, int index) const;
    forms::ComboBox& Cbo(const std::string& name, int index = -1) const;
    forms::TextBox& Txt(const std::string& name, int index = -1) const;
    // The simulation options of a system or plant simulation dialog.
    SimulationOptionsBase& Simulation() const;
    // Adds month (and day) pickers named `prefix` for index `index` at `top`, in the column
    // of choices beside the reports.
    void AddDate(const std::string& prefix, int index, int left, int top, bool withDay);
    // A caption of the right-hand column, left of the controls it names.
    void AddRightLabel(const std::string& name, int top, const std::string& caption,
                       int width = 2400);

    // The two columns, each a borderless frame of its own so that Tab goes down the reports,
    // then down the choices beside them, as the user reads them.
    forms::Frame* reports_ = nullptr;
    forms::Frame* choices_ = nullptr;
    ReportOptions& o_;
    int kind_;
    int result_ = 2;
};

// The dialog the program gives its report options: the form above, shown modally.
ReportOptionsDialog MakeReportOptionsDialog(forms::UiHost& host);

}  // namespace m44::qzt
