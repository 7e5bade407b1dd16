// The progress window "Calculation In Progress": runs each calculation object of a simulation
// run, decodes the progress commands the object writes into its hidden text box, and offers
// Cancel.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engines/sim_control/CSimControl.h"
#include "platform/forms/Forms.h"

namespace m44::qzt {

class frmProgress : public forms::Form {
  public:
    explicit frmProgress(forms::UiHost& host);
    ~frmProgress() override;

    forms::Label& lblStep1;
    forms::Label& lblStep2;
    forms::Label& lblStep3;
    forms::Label& lblName;
    forms::Label& lblType;
    forms::Label& lblClass;
    forms::Label& Label1;
    forms::Label& lblCurrentNumber;
    forms::Label& lblNumber;
    forms::Label& lblSubObject;
    forms::ProgressBar& pbarObjects;
    forms::ProgressBar& pbarSubObject;
    forms::CommandButton& cmdCancel;
    // The hidden text box the calculations write their commands into.
    forms::TextBox& Text1;

    // Runs the object when its class is one of the five known ones: its result; none
    // otherwise (nothing runs).
    std::optional<bool> Calculate(simcontrol::ICalculation& objToCalculate);
    void SetReConfigure(bool bDoIt) { m_bReConfigure = bDoIt; }
    bool Cancelled() const { return m_bCancelled; }
    long ErrorNumber() const { return m_lErrorNumber; }
    const std::string& ErrorDescription() const { return m_sErrorDescription; }
    // The progress target handed to every calculation: writing a command sets Text1's text.
    IProgressSink& Text1Sink() { return m_sink; }

    // ---- read by tests
    long Kind() const { return m_nKind; }
    long ObjectCount() const { return m_nObjectCount; }
    long ItemCount() const { return m_nItemCount; }
    long ObjectIndex() const { return m_nObjectIndex; }
    long ItemIndex() const { return m_nItemIndex; }

  private:
    struct Sink : IProgressSink {
        frmProgress* form = nullptr;
        long SetText(const std::string& message) override;
    };
    void FormLoad();
    void Text1Change();
    void CancelClick();
    void OnCalcError(const ErrorEventArgs& e);
    void ShowTaskCaption(const std::string& sText);
    static std::string SystemTypeText(long nType);
    static std::string PlantTypeText(long nType);
    static std::string SystemClassText(long nClass);
    // A bar at index / count x 100, kept within 0..100; a count of 0 leaves it unchanged.
    static void SetBar(forms::ProgressBar& bar, long index, long count);

    std::unique_ptr<CProgressMonitor> m_obMonitor;
    long m_nKind = 0;
    long m_nObjectCount = 0;
    long m_nItemCount = 0;
    long m_nObjectIndex = 0;
    long m_nItemIndex = 0;
    simcontrol::ICalculation* m_objToCalculate = nullptr;
    bool m_bReConfigure = false;
    bool m_bCancelled = false;
    long m_lErrorNumber = 0;
    std::string m_sErrorDescription;
    bool m_bShown = false;
    Sink m_sink;
};

// The progress window as simulation control uses it: loaded at first use, unloaded at the
// run's end.
class ProgressWindow : public simcontrol::IProgressWindow {
  public:
    explicit ProgressWindow(forms::UiHost& host);
    ~ProgressWindow() override;
    frmProgress& Form() { return *form_; }
    IProgressSink* ProgressTarget() override;
    YieldHook DoEventsHook() override;
    std::optional<bool> Calculate(simcontrol::ICalculation& object) override;
    void SetReConfigure(bool doIt) override;
    bool Cancelled() const override { return form_->Cancelled(); }
    long ErrorNumber() const override { return form_->ErrorNumber(); }
    std::string ErrorDescription() const override { return form_->ErrorDescription(); }
    void Unload() override;

  private:
    forms::UiHost& host_;
    std::unique_ptr<frmProgress> form_;
};

// What the desktop program gives simulation control: this window, the host's message box
// and the real calculators. `created` (optional) sees each window made.
simcontrol::SimHost DesktopSimHost(forms::UiHost& host,
                                   std::function<void(ProgressWindow&)> created = {});

}  // namespace m44::qzt
