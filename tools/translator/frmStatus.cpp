// Layout of the progress window: a small tool window centred on the screen, twips.
#include "tools/translator/frmStatus.h"

#include "platform/forms/Forms.h"

namespace m44::translator {

frmStatus::frmStatus(forms::UiHost& host) {
    form_ = std::make_unique<forms::Form>(host, "frmStatus");
    auto& f = *form_;
    f.SetCaption("Retrieve Data From Previous Version");
    f.StartUpPosition(2);
    f.BorderStyle(4).ControlBox(false);  // fixed tool window, no buttons in the title bar
    f.Width(7470).Height(2550);
    f.ClientSize(7470, 2550);
    constexpr int kCentre = 2;
    title_ = &f.Add<forms::Label>("lblTitle", 120, 120, 7110, 285).Alignment(kCentre);
    source_ = &f.Add<forms::Label>("lblSourcePath", 120, 465, 7110, 285).Alignment(kCentre);
    title2_ = &f.Add<forms::Label>("lblTitle2", 120, 810, 7110, 285).Alignment(kCentre);
    dest_ = &f.Add<forms::Label>("lblDestPath", 120, 1155, 7110, 285)
                 .Alignment(kCentre)
                 .AutoSize(true)
                 .WordWrap(true);
    bar_ = &f.Add<forms::ProgressBar>("pbProgBar", 120, 1800, 7110, 255);
    for (forms::Control* c :
         {static_cast<forms::Control*>(title_), static_cast<forms::Control*>(source_),
          static_cast<forms::Control*>(title2_), static_cast<forms::Control*>(dest_),
          static_cast<forms::Control*>(bar_)})
        c->SetVisible(false);
    f.Move((host.Screen().Width() - f.Width()) / 2, (host.Screen().Height() - f.Height()) / 2);
}

frmStatus::~frmStatus() {
    if (form_ && form_->IsLoaded()) form_->Unload();
}

}  // namespace m44::translator
