// The two property pages of the unit-value control: ppgUnitsAllowed chooses the units its
// drop-down offers, ppgGrid edits each unit's limits, patterns and default. Both work on the
// first selected control through its public members, with a converter of their own for
// the captions. No host in the program shows them (Linux has no form designer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/Buttons.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UserControl.h"

namespace m44 {
class UnitConverter;
}

namespace m44::controls {

class csValspin;

// Per-unit settings in a grid: row 0 and columns 0 and 1 are headers (captions of the unit
// in both systems); columns 2 to 6 hold Min, Max, the two patterns and Default. A text box
// laid over the chosen cell edits it.
class ppgGrid : public forms::PropertyPage {
  public:
    explicit ppgGrid(forms::UiHost& host);
    ~ppgGrid() override;

    static constexpr int kColumns = 7;

    // Fills the grid from the first selected control. Runs when the page is shown or its
    // selection changes, never on a repaint, so edits not yet applied stay.
    void SelectionChanged() override;
    void ApplyChanges() override;

    // The grid in the flex grid's terms: row 0 is the header row.
    long Rows() const;
    std::string TextMatrix(long row, int col) const;
    void TextMatrix(long row, int col, const std::string& text);

    forms::DataGrid& Grid;
    forms::TextBox& Text1;

    // The one text form of a number in a cell: shortest text that reads back as the same
    // double, "." as the decimal point whatever the locale.
    static std::string CellNumber(double v);

  private:
    csValspin* Target() const;
    void SizeGrid(long rows);
    void CellSelected();
    void Text1Changed();

    std::unique_ptr<UnitConverter> cnv_;
    bool initialised_ = false;
    bool placing_ = false;  // the page itself writes Text1: no edit
};

// The units offered: every pair the converter knows on the left, the control's on the right.
class ppgUnitsAllowed : public forms::PropertyPage {
  public:
    explicit ppgUnitsAllowed(forms::UiHost& host);
    ~ppgUnitsAllowed() override;

    void SelectionChanged() override;
    void ApplyChanges() override;
    // Adds the pair of `code` to the end of List2 unless it is there already.
    void AddAllowedUnit(std::int32_t code);

    forms::ListBox& List1;
    forms::ListBox& List2;
    forms::CommandButton& Command1;
    forms::CommandButton& Command2;

  private:
    csValspin* Target() const;
    std::string PairText(std::int32_t code) const;
    void AddSelected();
    void RemoveSelected();

    std::unique_ptr<UnitConverter> cnv_;
};

}  // namespace m44::controls
