// What the user's mouse and keys reach in a window as the Qt view shows it: the controls a
// click at their centre does not reach, and a window of the view built over a form that the
// test drives headless (its message boxes and modal dialogs stay scripted).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"

class QWidget;

namespace m44::forms {
class UiHost;
}
namespace m44::forms::qt {
class QtFormWindow;
}

namespace m44::qzt::testing {

// The Qt window of `form` as the program would show it now, brought up to date; shown
// offscreen when `shown` (keys and focus then reach its widgets).
std::unique_ptr<forms::qt::QtFormWindow> ViewWindow(forms::Form& form, bool shown = false);

// The widget of a control in `window`, nullptr when its kind has none.
QWidget* WidgetOf(forms::qt::QtFormWindow& window, const forms::Control& c);

// Every control the user can use now (shown, enabled, of some size) that a click at its
// centre does not reach, as "name(index) lies under other(index)". A window not yet opened
// has not arranged its pages (`pagesArranged` false): a control under another page's is
// left out then.
std::vector<std::string> UnreachedControls(forms::Form& form, bool pagesArranged = true);

// "name" or "name(index)" of a control.
std::string NameOf(const forms::Control& c);

// Every list of one choice (a list box, a list view, a list box of check boxes) the user can
// use now with two entries or more, worked in the Qt view both ways from its first entry: a
// click on the second entry, and the down arrow key (then the space bar for a list of check
// boxes). One line per list where the keys choose otherwise than the click, raise another
// number of Clicks, or leave the form showing otherwise (what follows the choice: a pane of
// the entry, a label); `lists` counts the lists worked.
std::vector<std::string> KeysThatDoLessThanAClick(forms::Form& form, int* lists = nullptr);

// The combo boxes the user can type into now that have a list, in the form's order.
std::vector<forms::Control*> TypedCombos(forms::Form& form);
// Every combo box the user can use now that has a list, editable or not, in the form's order.
std::vector<forms::Control*> Lists(forms::Form& form);

// Tab worked in the Qt view round the window as it shows now, from the control that has the
// focus: one line per fault. Every input the user can use is reached (one entry of a
// checklist column), a page's inputs before the window's buttons (those directly on the
// window in the row or column of its default or cancel button), nothing reached after a
// control of its own container that it lies wholly above, the focus always on the widget
// of the control the form holds it on, and shown there (the control looks otherwise with
// the focus than without). `stops` counts the stops walked.
// `opened`: the window as it opened, which opens on an input of its page, not a button.
std::vector<std::string> TabOrderFaults(forms::Form& form, int* stops = nullptr,
                                        bool opened = false);

// Every entry of every list the user can use now typed in the Qt view as the user types it,
// `gapMs` between the keys by their own times (a pause before each name; the host's clock
// runs on by more than the typing interval a key, as a busy program comes to them late): a
// drop-down list and an editable list, each closed and opened by a click, a list box, a list
// view, a unit box's unit list. The list then shows the entry the name is (the first equal
// to it, letter case aside), in its own words. One line per entry shown otherwise; `typed`
// counts the names typed.
std::vector<std::string> TypedSearchFaults(forms::Form& form, forms::UiHost& host, int gapMs,
                                           int* typed = nullptr);

// What the form shows: every box's text, list's choice, check box's and option's value, label
// and the caption, by "name(index)".
std::map<std::string, std::string> ShownValues(const forms::Form& form);
// One line per value that differs.
std::string ShownDifferences(const std::map<std::string, std::string>& was,
                             const std::map<std::string, std::string>& now);

// Types `text` into the combo box in the Qt view as the user does (a click into its edit
// line, everything there selected and typed over), then presses `key` (Qt::Key_Tab,
// Qt::Key_Return). What the edit line showed before the key is returned.
std::string TypeIntoCombo(forms::Form& form, forms::Control& combo, const std::string& text,
                          int key);
// Types `text` into a list in the Qt view as the user does: into the edit line of an editable
// one (as TypeIntoCombo), into a drop-down list once it has the focus; then `key`. What the
// list showed before the key is returned.
std::string TypeIntoList(forms::Form& form, forms::Control& combo, const std::string& text,
                         int key);

}  // namespace m44::qzt::testing
