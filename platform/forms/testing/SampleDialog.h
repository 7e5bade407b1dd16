// A small dialog declared from a control table, used by the tests of the runtime.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Forms.h"

namespace m44::forms::sample {

// A name/type/notes editor: OK copies the fields out, Cancel leaves them; the name must not
// be empty (red field and a message box).
class frmSample : public Form {
  public:
    std::string name = "Alpha";
    std::string kind;
    bool accepted = false;
    std::vector<std::string> log;

    explicit frmSample(UiHost& host) : Form(host, "frmSample") {
        Caption("Sample Properties").ClientSize(6000, 3000).BorderStyle(3);
        Add<Label>("lblName", 120, 150, 1200, 285).Caption("&Name:").TabIndex(0);
        Add<TextBox>("txtName", 1400, 120, 3000, 285).MaxLength(10).TabIndex(1);
        Add<Label>("lblKind", 120, 550, 1200, 285).Caption("&Type:").TabIndex(2);
        auto& cbo = Add<ComboBox>("cboKind", 1400, 520, 3000, 315).TabIndex(3);
        Add<CheckBox>("chkActive", 1400, 950, 3000, 285).Caption("&Active").TabIndex(4);
        Add<TextBox>("txtNotes", 1400, 1350, 3000, 800).MultiLine(true).ScrollBars(2).TabIndex(5);
        auto& ok = Add<CommandButton>("cmdOk", 4600, 120, 1200, 350).Caption("Ok").TabIndex(6);
        auto& cancel =
            Add<CommandButton>("cmdCancel", 4600, 600, 1200, 350).Caption("Cancel").TabIndex(7);
        ok.Default(true).ToolTipText("Accept changes.");
        cancel.Cancel(true);
        cancel.SetCausesValidation(false);  // leaving an invalid field by Cancel is allowed
        cbo.AddItem("(none)");
        cbo.AddItem("Office");
        cbo.AddItem("Retail");

        OnLoad.Connect([this] { log.push_back("Load"); });
        OnActivate.Connect([this] { Activate(); });
        ok.OnClick.Connect([this] { cmdOk_Click(); });
        cancel.OnClick.Connect([this] { Hide(); });
        auto& txt = Get<TextBox>("txtName");
        txt.OnValidate.Connect([this, &txt](bool& c) {
            log.push_back("Validate");
            txt.SetBackColor(txt.Text().empty() ? vbRed : vbWindowBackground);
            c = txt.Text().empty();
        });
        txt.OnLostFocus.Connect([this] { log.push_back("LostFocus"); });
        Get<CheckBox>("chkActive").OnGotFocus.Connect([this] { log.push_back("GotFocus"); });
    }

    template <class T>
    T& Get(const std::string& n) {
        return dynamic_cast<T&>(*Find(n));
    }

  private:
    void Activate() {
        log.push_back("Activate");
        Get<TextBox>("txtName").Text(name);
        Get<ComboBox>("cboKind").Text(kind.empty() ? "(none)" : kind);
    }
    void cmdOk_Click() {
        auto& txt = Get<TextBox>("txtName");
        if (txt.Text().empty()) {
            txt.SetBackColor(vbRed);
            Host().MsgBox(
                "Validation Error(s).  You must correct all data highlighted in red before "
                "exiting.",
                vbCritical);
            return;
        }
        name = txt.Text();
        kind = Get<ComboBox>("cboKind").Text();
        accepted = true;
        Hide();
    }
};

}  // namespace m44::forms::sample
