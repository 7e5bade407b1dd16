// The unit-value control's property pages: the per-unit grid and the choice of units.
#include "controls/unitvalue/PropertyPages.h"

#include <charconv>
#include <vector>

#include "controls/unitvalue/CUnitData.h"
#include "controls/unitvalue/csValspin.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Convert.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {

namespace {

constexpr int kPixel = forms::kTwipsPerPixel;
// The editor laid over a cell; every cell is one pixel larger each way (twips).
constexpr int kEditWidth = 1050;
constexpr int kEditHeight = 285;

const char* const kHeaders[ppgGrid::kColumns] = {"English",  "Metric",   "Min",    "Max",
                                                 "Format E", "Format M", "Default"};

std::unique_ptr<UnitConverter> MakeConverter() {
    auto cnv = std::make_unique<UnitConverter>();
    cnv->ConversionOption(0);
    return cnv;
}

// A caption the page's converter may not know (a code beyond its table) shows as empty.
std::string CaptionOf(const UnitConverter& cnv, std::int32_t code, std::int32_t system) {
    try {
        return cnv.UnitCaptionOf(code, system);
    } catch (const RuntimeError&) {
        return {};
    }
}

}  // namespace

// ---- ppgGrid ----

ppgGrid::ppgGrid(forms::UiHost& host)
    : PropertyPage(host, "ppgGrid"),
      Grid(Add<forms::DataGrid>("Grid", 0, 0, 0, 2400)),
      Text1(Add<forms::TextBox>("Text1", 0, 0, kEditWidth, kEditHeight)) {
    Caption("Min/Max/Format");
    ClientSize(kEditWidth * kColumns + 13 * kPixel + 240, 3000);
    // The grid keeps its own cells; only the text box over a cell edits them.
    Grid.DataMode(forms::dbgUnboundSt).AllowUpdate(false).RecordSelectors(false);
    Text1.Visible(false);
    Text1.OnChange.Connect([this] { Text1Changed(); });
    Grid.OnRowColChange.Connect([this](const forms::Bookmark&, int) { CellSelected(); });

    // Initialising: the page's converter, the sizes, the alignment and the header row.
    cnv_ = MakeConverter();
    for (int c = 0; c < kColumns; ++c) Grid.AddColumn(kHeaders[c]);
    SizeGrid(1);
    initialised_ = true;
}

ppgGrid::~ppgGrid() = default;

csValspin* ppgGrid::Target() const {
    return SelectedControls.empty() ? nullptr : dynamic_cast<csValspin*>(SelectedControls.front());
}

long ppgGrid::Rows() const { return Grid.ApproxCount() + 1; }

std::string ppgGrid::TextMatrix(long row, int col) const {
    if (row == 0) return Grid.Column(col).Caption;
    return Grid.StoredCell(row - 1, col);
}

void ppgGrid::TextMatrix(long row, int col, const std::string& text) {
    if (row == 0) {
        Grid.Column(col).Caption = text;
        Grid.ColumnsChanged();
        return;
    }
    Grid.SetStoredCell(row - 1, col, text);
}

void ppgGrid::SizeGrid(long rows) {
    Grid.ApproxCount(rows - 1);
    Grid.RowHeight(Text1.Height() + kPixel).HeaderHeight(Text1.Height() + kPixel);
    for (int c = 0; c < kColumns; ++c) {
        forms::GridColumn& col = Grid.Column(c);
        col.Width = Text1.Width() + kPixel;
        // Headers are fixed; the value cells sit left and centred (the flex grid's 1).
        col.Locked = c < 2;
        col.Alignment = forms::vbLeftJustify;
    }
    Grid.ColumnsChanged();
    Grid.SetWidth(Text1.Width() * kColumns + 13 * kPixel);
}

std::string ppgGrid::CellNumber(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void ppgGrid::SelectionChanged() {
    Text1.Visible(false);
    csValspin* c = Target();
    const std::vector<std::int32_t> units = c ? c->AllUnits() : std::vector<std::int32_t>{};
    SizeGrid(static_cast<long>(units.size()) + 1);
    for (std::size_t k = 0; k < units.size(); ++k) {
        const long row = static_cast<long>(k) + 1;
        const std::int32_t u = units[k];
        TextMatrix(row, 0, CaptionOf(*cnv_, u, kUnitSystemInchPound));
        TextMatrix(row, 1, CaptionOf(*cnv_, u, kUnitSystemSI));
        TextMatrix(row, 2, CellNumber(c->Min(u)));
        TextMatrix(row, 3, CellNumber(c->Max(u)));
        TextMatrix(row, 4, c->FormatString(u));
        TextMatrix(row, 5, c->FormatStringMetric(u));
        TextMatrix(row, 6, CellNumber(c->Default(u)));
    }
    SetPageChanged(false);
}

void ppgGrid::CellSelected() {
    if (!initialised_) return;
    const long row = Grid.AbsoluteRow() + 1;
    const int col = Grid.Col();
    if (row < 1 || col < 2) {
        // Header cells are not edited.
        Text1.Visible(false);
        return;
    }
    // All rows and columns have one size; positions count from the page's top left.
    Text1.Move(Grid.Column(0).Width * col + 3 * kPixel,
               Grid.HeaderHeight() * static_cast<int>(row) + 3 * kPixel);
    {
        placing_ = true;
        Text1.Text(TextMatrix(row, col));
        placing_ = false;
    }
    Text1.SelectAll();
    Text1.Visible(true);
    if (IsLoaded() && Visible()) MoveFocus(&Text1);
}

void ppgGrid::Text1Changed() {
    if (placing_) return;
    const long row = Grid.AbsoluteRow() + 1;
    const int col = Grid.Col();
    if (row < 1 || col < 2) return;
    TextMatrix(row, col, Text1.Text());
    SetPageChanged(true);
}

void ppgGrid::ApplyChanges() {
    csValspin* c = Target();
    if (!c) return;
    const std::vector<std::int32_t> units = c->AllUnits();
    if (units.empty()) return;
    for (long r = 1; r < Rows() && r <= static_cast<long>(units.size()); ++r) {
        const std::int32_t u = units[static_cast<std::size_t>(r - 1)];
        for (int col = 2; col < kColumns; ++col) {
            const std::string text = TextMatrix(r, col);
            switch (col) {
                case 2:
                    c->Min(u, ParseNumber(text));  // text without a leading number gives 0
                    break;
                case 3:
                    c->Max(u, ParseNumber(text));
                    break;
                case 4:
                    c->FormatString(u, text);
                    break;
                case 5:
                    c->FormatStringMetric(u, text);
                    break;
                case 6:
                    c->Default(u, ParseNumber(text));
                    break;
            }
        }
    }
}

// ---- ppgUnitsAllowed ----

ppgUnitsAllowed::ppgUnitsAllowed(forms::UiHost& host)
    : PropertyPage(host, "ppgUnitsAllowed"),
      List1(Add<forms::ListBox>("List1", 120, 360, 3000, 2790).MultiSelect(2)),
      List2(Add<forms::ListBox>("List2", 4080, 360, 3000, 2790).MultiSelect(2)),
      Command1(Add<forms::CommandButton>("Command1", 3270, 1200, 660, 375).Caption(">>>")),
      Command2(Add<forms::CommandButton>("Command2", 3270, 1800, 660, 375).Caption("<<<")) {
    Caption("UnitsAllowed");
    ClientSize(7200, 3300);
    auto& labels = AddArray<forms::Label>("Label1");
    labels.Add(0, 120, 120, 3000, 240).Caption("Available English-Metric pairs");
    labels.Add(1, 4080, 120, 3000, 240).Caption("Pairs to show in the drop-down");
    Command1.OnClick.Connect([this] { AddSelected(); });
    List1.OnDblClick.Connect([this] { AddSelected(); });
    Command2.OnClick.Connect([this] { RemoveSelected(); });
    List2.OnDblClick.Connect([this] { RemoveSelected(); });

    cnv_ = MakeConverter();
    for (std::int32_t code = 1; code <= cnv_->UnitCount(); ++code) {
        List1.AddItem(PairText(code));
        List1.SetItemData(List1.NewIndex(), code);
    }
}

ppgUnitsAllowed::~ppgUnitsAllowed() = default;

csValspin* ppgUnitsAllowed::Target() const {
    return SelectedControls.empty() ? nullptr : dynamic_cast<csValspin*>(SelectedControls.front());
}

std::string ppgUnitsAllowed::PairText(std::int32_t code) const {
    return CaptionOf(*cnv_, code, kUnitSystemInchPound) + "\t" +
           CaptionOf(*cnv_, code, kUnitSystemSI);
}

void ppgUnitsAllowed::SelectionChanged() {
    List2.Clear();
    if (csValspin* c = Target()) {
        for (std::int32_t code : c->AllUnits()) {
            List2.AddItem(PairText(code));
            List2.SetItemData(List2.NewIndex(), code);
        }
    }
    SetPageChanged(false);
}

void ppgUnitsAllowed::AddAllowedUnit(std::int32_t code) {
    for (int i = 0; i < List2.ListCount(); ++i)
        if (List2.ItemData(i) == code) return;
    List2.AddItem(PairText(code));
    List2.SetItemData(List2.NewIndex(), code);
}

void ppgUnitsAllowed::AddSelected() {
    for (int i = 0; i < List1.ListCount(); ++i)
        if (List1.Selected(i)) AddAllowedUnit(static_cast<std::int32_t>(List1.ItemData(i)));
    SetPageChanged(true);
}

void ppgUnitsAllowed::RemoveSelected() {
    for (int i = List2.ListCount() - 1; i >= 0; --i)
        if (List2.Selected(i)) List2.RemoveItem(i);
    SetPageChanged(true);
}

void ppgUnitsAllowed::ApplyChanges() {
    csValspin* c = Target();
    if (!c) return;
    std::vector<std::int32_t> units;
    for (int i = 0; i < List2.ListCount(); ++i)
        units.push_back(static_cast<std::int32_t>(List2.ItemData(i)));
    if (units.empty()) return;
    const std::vector<std::int32_t> old = c->AllUnits();
    const std::int32_t current = c->Units();
    // Each kept unit's settings, taken before the new list resets them all.
    std::vector<CUnitData> kept;
    for (std::int32_t code : old) {
        CUnitData d;
        d.Units = code;
        d.Default = c->Default(code);
        d.FormatString = c->FormatString(code);
        d.FormatStringMetric = c->FormatStringMetric(code);
        d.Max = c->Max(code);
        d.Min = c->Min(code);
        kept.push_back(std::move(d));
    }
    c->AllUnits(units);
    bool currentStays = false;
    for (std::int32_t code : units) currentStays = currentStays || code == current;
    c->Units(currentStays ? current : units.front());
    // A code no longer among the units has no item: the control ignores its writes.
    for (const CUnitData& d : kept) {
        c->Default(d.Units, d.Default);
        c->FormatString(d.Units, d.FormatString);
        c->FormatStringMetric(d.Units, d.FormatStringMetric);
        c->Max(d.Units, d.Max);
        c->Min(d.Units, d.Min);
    }
}

}  // namespace m44::controls
