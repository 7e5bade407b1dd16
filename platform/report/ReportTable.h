// Tables of the report document: the flowing ReportTable (cells numbered from 1 that flow
// into rows, each row with its own widths) and the fixed ReportGrid (rows x columns).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/ReportModel.h"

namespace m44::report {

class ReportDocument;

// One edge of a cell: line style -1 drawn, 0 none.
class ReportCellBorder {
  public:
    long LineStyle() const { return style_; }
    void SetLineStyle(long v) { style_ = v; }
    bool Drawn() const { return style_ != 0; }

  private:
    long style_ = 0;
};

// The four edges, items 1 left, 2 top, 3 right, 4 bottom.
class ReportCellBorders {
  public:
    ReportCellBorder& Item(int which);
    const ReportCellBorder& Item(int which) const;
    // Sets all four edges.
    void SetLineStyle(long v);
    long LineStyle() const;  // the style of all four when they agree, else 0

  private:
    ReportCellBorder edges_[4];
};

class ReportTableCell {
  public:
    const std::string& Text() const { return text_; }
    void SetText(std::string v) { text_ = std::move(v); }
    double Width() const { return width_; }
    void SetWidth(double inches) { width_ = inches; }
    double Height() const { return height_; }
    void SetHeight(double inches) { height_ = inches; }
    double Indent() const { return indent_; }
    void SetIndent(double inches) { indent_ = inches; }
    bool StartsRow() const { return startsRow_; }
    void SetStartsRow(bool v) { startsRow_ = v; }
    bool Bold() const { return bold_; }
    void SetBold(bool v) { bold_ = v; }
    bool Emphasis() const { return emphasis_; }
    void SetEmphasis(bool v) { emphasis_ = v; }
    long TextEffect() const { return textEffect_; }
    void SetTextEffect(long v) { textEffect_ = v; }
    BgrColor TextColor() const { return textColor_; }
    void SetTextColor(BgrColor v) { textColor_ = v; }
    double FontSize() const { return fontSize_.value_or(0); }
    void SetFontSize(double v) { fontSize_ = v; }
    // The cell's background; FillColor is the same background.
    BgrColor ShadeColor() const { return shade_.value_or(kWhite); }
    void SetShadeColor(BgrColor v) { shade_ = v; }
    BgrColor FillColor() const { return ShadeColor(); }
    void SetFillColor(BgrColor v) { shade_ = v; }
    BgrColor LineColor() const { return lineColor_; }
    void SetLineColor(BgrColor v) { lineColor_ = v; }
    long Alignment() const { return alignment_; }
    void SetAlignment(long v) { alignment_ = v; }
    // 1 draws all four edges, 0 none; a later edge setting changes that edge only.
    long Boxed() const;
    void SetBoxed(long v);
    ReportCellBorders& Borders() { return borders_; }
    const ReportCellBorders& Borders() const { return borders_; }
    bool Marked() const { return marked_; }

  private:
    friend class ReportTable;
    std::string text_;
    double width_ = 1;
    double height_ = 0;
    double indent_ = 0;
    bool startsRow_ = false;
    bool bold_ = false;
    bool emphasis_ = false;
    long textEffect_ = 0;
    BgrColor textColor_ = kBlack;
    std::optional<double> fontSize_;
    std::optional<BgrColor> shade_;
    BgrColor lineColor_ = kBlack;
    long alignment_ = kAlignLeft;
    ReportCellBorders borders_;
    bool marked_ = false;
};

class ReportTable {
  public:
    void SetDocument(ReportDocument& document) { document_ = &document; }
    ReportTableCell& AddCell();
    // Appends `count` empty cells; the values list, when it has entries, fills their texts.
    void AddCells(int count, const std::vector<std::string>& values, long& result);
    void AddCells(int count);
    // `index` from 1 over the whole table.
    ReportTableCell& Cell(int index);
    int CellCount() const { return static_cast<int>(cells_.size()); }
    // The row that begins at this cell is a heading row, repeated on each page the table
    // continues on.
    void MarkCell(ReportTableCell& cell);
    void FinishTable(bool flag = false) { finishFlag_ = flag; }
    // Distance of every row from the left margin (inches), as a grid's LeftIndent.
    double LeftIndent() const { return leftIndent_; }
    void SetLeftIndent(double inches) { leftIndent_ = inches; }
    // Writes the table at the document's insertion point.
    void WriteTo(ReportDocument& document, bool& ok);
    void WriteTo(ReportDocument& document);
    // The rows the cells form (a first cell that does not start a row still opens one).
    Table Build(const CharFormat& base) const;

  private:
    ReportDocument* document_ = nullptr;
    std::deque<ReportTableCell> cells_;
    bool finishFlag_ = false;
    double leftIndent_ = 0;
};

class ReportGridCell {
  public:
    const std::string& Text() const { return text_; }
    void SetText(std::string v) { text_ = std::move(v); }
    // A number is shown in general form: no fixed decimals, no trailing zeros.
    void SetText(double v);
    bool Bold() const { return bold_; }
    void SetBold(bool v) { bold_ = v; }
    bool Emphasis() const { return emphasis_; }
    void SetEmphasis(bool v) { emphasis_ = v; }
    long TextEffect() const { return textEffect_; }
    void SetTextEffect(long v) { textEffect_ = v; }
    BgrColor TextColor() const { return textColor_; }
    void SetTextColor(BgrColor v) { textColor_ = v; }
    double FontSize() const { return fontSize_.value_or(0); }
    void SetFontSize(double v) { fontSize_ = v; }
    BgrColor ShadeColor() const { return shade_.value_or(kWhite); }
    void SetShadeColor(BgrColor v) { shade_ = v; }
    long ShadePercent() const { return shadeLevel_; }
    void SetShadePercent(long v) { shadeLevel_ = v; }
    long ShadeLevel() const { return shadeLevel_; }
    void SetShadeLevel(long v) { shadeLevel_ = v; }
    long Alignment() const { return alignment_; }
    void SetAlignment(long v) { alignment_ = v; }
    long VerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(long v) { verticalAlignment_ = v; }
    ReportCellBorders& Borders() { return borders_; }
    const ReportCellBorders& Borders() const { return borders_; }

  private:
    friend class ReportGrid;
    ReportGridCell() { borders_.SetLineStyle(-1); }
    std::string text_;
    bool bold_ = false;
    bool emphasis_ = false;
    long textEffect_ = 0;
    BgrColor textColor_ = kBlack;
    std::optional<double> fontSize_;
    std::optional<BgrColor> shade_;
    long shadeLevel_ = 0;
    long alignment_ = kAlignLeft;
    long verticalAlignment_ = 0;
    ReportCellBorders borders_;
};

class ReportGridRowCells {
  public:
    ReportGridCell& Item(int column);  // from 1
    int Count() const { return static_cast<int>(cells_.size()); }
    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }

  private:
    friend class ReportGrid;
    std::vector<ReportGridCell*> cells_;
};

class ReportGridRow {
  public:
    ReportGridRowCells& Cells() { return cells_; }
    double Height() const { return height_; }
    void SetHeight(double inches) { height_ = inches; }
    bool IsHeader() const { return header_; }
    void SetIsHeader(bool v) { header_ = v; }
    bool RowFlag() const { return rowFlag_; }
    void SetRowFlag(bool v) { rowFlag_ = v; }
    long RowOption() const { return rowOption_; }
    void SetRowOption(long v) { rowOption_ = v; }

  private:
    friend class ReportGrid;
    friend class ReportGridRows;
    ReportGridRowCells cells_;
    double height_ = 0;
    bool header_ = false;
    bool rowFlag_ = false;
    long rowOption_ = 0;
};

class ReportGridRows {
  public:
    ReportGridRow& Item(int row);  // from 1
    int Count() const { return static_cast<int>(rows_.size()); }
    double Height() const { return height_; }
    // Sets the height of every row.
    void SetHeight(double inches);

  private:
    friend class ReportGrid;
    std::deque<ReportGridRow> rows_;
    double height_ = 0;
};

class ReportGridColumn {
  public:
    double Width() const { return width_; }
    void SetWidth(double inches) { width_ = inches; }

  private:
    double width_ = 1;
};

class ReportGridColumns {
  public:
    ReportGridColumn& Item(int column);  // from 1
    int Count() const { return static_cast<int>(columns_.size()); }

  private:
    friend class ReportGrid;
    std::deque<ReportGridColumn> columns_;
};

class ReportGrid {
  public:
    ReportGrid(ReportDocument& document, int rows, int columns);
    ReportGridRows& Rows() { return rows_; }
    ReportGridColumns& Columns() { return columns_; }
    ReportGridCell& Cell(int row, int column);  // both from 1
    double LeftIndent() const { return leftIndent_; }
    void SetLeftIndent(double inches) { leftIndent_ = inches; }
    long LayoutMode() const { return layoutMode_; }
    void SetLayoutMode(long v) { layoutMode_ = v; }
    void FinishGrid(bool flag = false) { finishFlag_ = flag; }
    // Writes the grid at the document's insertion point.
    void Commit(bool& ok);
    void Commit();
    Table Build(const CharFormat& base) const;

  private:
    ReportDocument& document_;
    ReportGridRows rows_;
    ReportGridColumns columns_;
    std::deque<ReportGridCell> cells_;  // row by row
    int columnCount_;
    double leftIndent_ = 0;
    long layoutMode_ = 0;
    bool finishFlag_ = false;
};

}  // namespace m44::report
