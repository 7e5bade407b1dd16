// The rotation dialog and the rotation of the selected spaces' exposures.
#include "app/bulk/frmRotate.h"

#include <memory>

#include "app/core/AppState.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Orbasc.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UiHost.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"

namespace m44::bulk {

using namespace forms;

std::int16_t RotateExposure(std::int16_t exposure, int steps) {
    const int n = exposure + steps;
    return static_cast<std::int16_t>(n <= 16 ? n : n - 16);
}

frmRotate::frmRotate(qzt::AppState& s) : Form(s.host, "frmRotate"), s_(s) {
    Caption("Rotate Space(s)");
    BorderStyle(3);
    ClientSize(6000, 2775);
    StartUpPosition(2);
    needle_ = &Add<Orbasc>("Orbasc1", 120, 120, 1575, 1575);
    Add<Label>("Label2", 1920, 240, 3960, 495)
        .Caption("Use the arrow keys or the mouse to move the compass needle.");
    label1_ = &Add<Label>("Label1", 1920, 960, 3960, 495);
    label1_->FontBold(true);
    // The sunken separator: a shadow line over a highlight line.
    Add<Label>("Line1", 120, 1920, 5760, 15).BackColor(vbButtonShadow);
    Add<Label>("Line2", 120, 1935, 5760, 15).BackColor(vbWhite);
    auto& ok = Add<CommandButton>("cmdOK", 1560, 2160, 1335, 375);
    ok.Caption("OK");
    auto& cancel = Add<CommandButton>("cmdCancel", 3000, 2160, 1335, 375);
    cancel.Caption("Cancel").Cancel(true);
    auto& help = Add<CommandButton>("cmdHelp", 4440, 2160, 1335, 375);
    help.Caption("&Help");
    ok.OnClick.Connect([this] { OkClick(); });
    cancel.OnClick.Connect([this] { Unload(); });
    help.OnClick.Connect([this] { qzt::ShowHelp(s_, 50910); });
    OnActivate.Connect([this] { Activate(); });
}

void frmRotate::Activate() {
    indexes_.clear();
    listTexts_.clear();
    std::string names;
    if (list_)
        for (const auto& item : list_->Items()) {
            if (!item->Selected()) continue;
            const std::string rest = item->Key().size() > 4 ? item->Key().substr(4) : "";
            if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) continue;
            indexes_.push_back(static_cast<std::int16_t>(std::stol(rest)));
            listTexts_.push_back(Trim(item->Text()));
            names += (names.empty() ? "\"" : ", \"") + listTexts_.back() + "\"";
        }
    Caption("Rotate data in " + names);
    label1_->Caption("Rotating " + std::to_string(indexes_.size()) + " Spaces.");
}

void frmRotate::OkClick() {
    std::string message;
    {
        MousePointerScope wait(s_.host.Screen());
        message = RotateSelectedSpaces();
    }
    s_.host.MsgBox(message, vbOKOnly, qzt::kAppTitle);
    Unload();
}

std::string frmRotate::RotateSelectedSpaces() {
    const int steps = needle_->Value();
    if (steps == 0) return "Rotation angle is zero: no action taken.";
    std::string message;
    long walls = 0, roofs = 0;
    auto database = db::OpenDatabase(s_.paths.g_szIndexDb);
    items::SpaceData space;
    space.SetDatabase(database);
    space.SetDataFile(s_.paths.g_szSpaceFile);
    for (size_t k = 0; k < indexes_.size(); ++k) {
        const std::int16_t index = indexes_[k];
        // A space that cannot be read has no name of its own: the list's text names it.
        const std::string listed = k < listTexts_.size() ? listTexts_[k] : std::to_string(index);
        // Each space stands alone: one that fails is named and the others go on.
        ErrObject err;
        Trap(
            [&] {
                if (!space.Load(index)) {
                    // Not loaded: nothing of it is changed or saved.
                    message += "Error loading space " + listed + "\r\n";
                    return true;
                }
                auto work = space.Clone();
                long w = 0, r = 0;
                for (const auto& used : work->UsedWalls()) {
                    auto& e = work->WallExposure(used.number);
                    e.SetExposure(RotateExposure(e.Exposure(), steps));
                    ++w;
                }
                for (const auto& used : work->UsedRoofs()) {
                    auto& e = work->RoofExposure(used.number);
                    if (IsCompassExposure(e.Exposure())) {
                        e.SetExposure(RotateExposure(e.Exposure(), steps));
                        ++r;
                    }
                }
                if (w + r == 0) return true;
                auto copy = work->Clone();
                if (copy->Save()) {
                    walls += w;
                    roofs += r;
                } else {
                    message += "Error saving space " + Trim(work->Name()) + "\r\n";
                }
                return true;
            },
            [&](const ErrObject& e) {
                message += "Error saving space " + listed + "\r\n";
                err = e;
                return false;
            });
    }
    if (database->IsOpen()) database->Close();
    message += "Rotation performed on " + std::to_string(walls) + " wall exposures\r\nand " +
               std::to_string(roofs) + " roof exposures.";
    if (walls > 0 || roofs > 0) s_.PDS().AppDirty(true);
    return message;
}

}  // namespace m44::bulk
