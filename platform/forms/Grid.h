// The plain grid (the classic MSGrid): a table of text cells with fixed rows and columns at
// the top and left, per-column alignment and width, per-row height, a current cell and the
// first visible row. The form writes every cell itself; the user only looks and scrolls.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"

namespace m44::forms {

// Column alignments of the plain grid.
enum GridAlignment : int { flexAlignLeft = 0, flexAlignRight = 1, flexAlignCenter = 2 };

// Width of a text in a font, in twips. Headless this estimates from the font size; the Qt
// view installs a measurer that asks the real font. Widths are only used to size columns.
int TextWidthTwips(const Font& font, std::string_view text);
int TextHeightTwips(const Font& font);
using TextMeasurer = std::function<int(const Font&, std::string_view)>;
void SetTextMeasurer(TextMeasurer measurer);

class Grid : public ControlT<Grid> {
  public:
    explicit Grid(std::string name);
    const char* TypeName() const override { return "Grid"; }
    bool CanFocus() const override { return true; }

    // Row and column counts; a count below the fixed count raises 380.
    int Rows() const { return rows_; }
    Grid& Rows(int n);
    int Cols() const { return cols_; }
    Grid& Cols(int n);
    int FixedRows() const { return fixedRows_; }
    Grid& FixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    Grid& FixedCols(int n);

    // The current cell; a row or column outside the grid raises 381 (subscript).
    int Row() const { return row_; }
    void SetRow(int r);
    int Col() const { return col_; }
    void SetCol(int c);
    // The current cell's text.
    const std::string& Text() const;
    void SetText(std::string text);
    const std::string& TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, std::string text);

    int ColWidth(int col) const;  // twips
    void SetColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    int RowHeight(int row) const;  // twips
    void SetRowHeight(int row, int twips);

    // The first non-fixed row in view; values outside the scrollable rows raise 380.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);

  private:
    void Check(int row, int col) const;
    void Reshape();
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, topRow_ = 1;
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> colWidth_, colAlign_, rowHeight_;
};

}  // namespace m44::forms
