// Showing stored values in fields, range hints of the focused field, the status panels
// of a form, text selection, scroll-bar metrics and dialog placement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace m44::forms {
class Control;
class Form;
class StatusBar;
class TextBox;
class UiHost;
}  // namespace m44::forms

namespace m44::app {

class InputServices;

// Height of a horizontal and width of a vertical scroll bar, in twips.
std::int32_t HScrollBarHeight(forms::UiHost& host);
std::int32_t VScrollBarWidth(forms::UiHost& host);

void SelectAllText(forms::TextBox& box);
// Puts the range hint of the box into `bar` (the main window's when null), selects its text.
void ShowValidRange(InputServices& s, forms::TextBox& box, std::int32_t unitCode,
                    forms::StatusBar* bar = nullptr);
void ShowSpecialRange(InputServices& s, forms::TextBox& box, forms::TextBox& related, int code,
                      std::int32_t unitCode, forms::StatusBar* bar = nullptr);
// The text after the last "/" of the control's tag; error 5 when the tag has none.
std::string GetTagFormat(const forms::Control& c);
// Writes a stored value into a text box (or a label's caption), in display units and the
// tag's format. Conversion errors show the stored value; events stay off while writing.
void ShowValue(InputServices& s, forms::Control& c, float value, std::int32_t unitCode);
// What leaving a typed field does to its text: a number is rewritten in the tag's format;
// text that is no number (letters, "12,5", an emptied box) stays as typed, for the range
// check to mark, so that it is never replaced by 0. True when the text was a number.
bool ShowTypedValue(InputServices& s, forms::TextBox& box);
// The number typed into a box, or nothing when its text is no number: a value to store.
std::optional<double> TypedValue(const forms::TextBox& box);
// While the user types: a text that can be no number ("abc", "0.12.5") turns the box red at
// once with "Numeric Input Required" on its tool tip; once it reads as a number again, or
// is emptied, the mark goes. The range is checked when the box is left, as before.
void MarkTypedText(forms::TextBox& box);
// Fills panels 1..3 of the form's "StatusBar1" for its active control; quiet on errors.
void ShowControlStatus(InputServices& s, forms::Form& form, double minimum, double maximum);

// Where a dialog opens: its bottom-right corner on that of the main window's item list.
struct ListViewPlacement {
    int mainLeft = 0, mainTop = 0;  // main window, twips
    int treeTop = 0;                // tree view top inside the main window
    int listLeft = 0, listWidth = 0, listHeight = 0;
    int captionHeightPx = 18, menuHeightPx = 19;  // system metrics, pixels
};
void PositionAtListView(forms::Form& form, const ListViewPlacement& where);
// Moves the form to the middle of the screen (negative when it is larger than the screen).
void CenterForm(forms::Form& form);

}  // namespace m44::app
