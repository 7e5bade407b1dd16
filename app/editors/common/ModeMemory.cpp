// Keeping the values of a mode's controls and putting them back.
#include "app/editors/common/ModeMemory.h"

#include "controls/unitvalue/csPintora.h"
#include "platform/forms/Forms.h"

namespace m44::editors {

using namespace forms;

// Takes snapshots of control values per mode and replays them through the controls' setters.
// Switch connects the two: it keeps the mode being left, lets the editor change over, then replays
// the mode arrived at. While a replay runs, restoring_ is above zero, and handlers fired by the
// setters can neither overwrite a snapshot nor start a nested keep and restore. Snapshots hold
// plain control pointers, so the controls must outlive them.
void ModeMemory::Keep(int mode, const std::vector<Control*>& controls) {
    if (restoring_ > 0) return;
    std::vector<Kept> values;
    for (Control* c : controls) {
        if (!c) continue;
        Kept k{c, 0, {}};
        if (auto* unit = dynamic_cast<controls::csPintora*>(c)) {
            k.number = unit->Value();
        } else if (auto* box = dynamic_cast<TextBox*>(c)) {
            k.text = box->Text();
        } else if (auto* check = dynamic_cast<CheckBox*>(c)) {
            k.number = check->Value();
        } else if (auto* option = dynamic_cast<OptionButton*>(c)) {
            if (!option->Value()) continue;  // the chosen option alone says the choice
            k.number = 1;
        } else if (auto* list = dynamic_cast<ComboBox*>(c)) {
            // Both are needed: row -1 means no row is chosen, and then only the text tells what
            // the box showed.
            k.number = list->ListIndex();
            k.text = list->Text();
        } else {
            continue;
        }
        values.push_back(std::move(k));
    }
    kept_[mode] = std::move(values);
}

void ModeMemory::Switch(int leaving, int arriving, const std::vector<Control*>& controls,
                        const std::function<void()>& apply) {
    // The change itself still runs here; only keeping and restoring are skipped.
    if (leaving == arriving || restoring_ > 0) {
        apply();
        return;
    }
    // Must come before apply, which may reset these very controls.
    Keep(leaving, controls);
    apply();
    Restore(arriving);
}

bool ModeMemory::Restore(int mode) {
    auto it = kept_.find(mode);
    if (it == kept_.end()) return false;
    // A copy, so the loop does not depend on kept_ while the controls' handlers run.
    const std::vector<Kept> values = it->second;
    ++restoring_;
    try {
        for (const Kept& k : values) {
            Control* c = k.control;
            if (auto* unit = dynamic_cast<controls::csPintora*>(c)) {
                unit->Value(k.number);
            } else if (auto* box = dynamic_cast<TextBox*>(c)) {
                box->Text(k.text);
            } else if (auto* check = dynamic_cast<CheckBox*>(c)) {
                check->Value(static_cast<int>(k.number));
            } else if (auto* option = dynamic_cast<OptionButton*>(c)) {
                option->Value(true);
            } else if (auto* list = dynamic_cast<ComboBox*>(c)) {
                const int row = static_cast<int>(k.number);
                // The list may have been refilled since: a kept row 4 in a list that now has 3
                // rows is skipped, leaving the current choice. Text goes back only for row -1, and
                // not into a list of style 2.
                if (row >= 0 && row < list->ListCount())
                    list->ListIndex(row);
                else if (row < 0 && list->Style() != 2)
                    list->Text(k.text);
            }
        }
    } catch (...) {
        // Without this step on the error path, the count would stay above zero and Keep would
        // ignore every later call.
        --restoring_;
        throw;
    }
    --restoring_;
    return true;
}

}  // namespace m44::editors
