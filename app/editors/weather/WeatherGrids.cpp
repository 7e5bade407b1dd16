// The weather editor's grids: monthly and hourly design temperatures (kept consistent with
// each other), design-day maximum solar heat gains and their monthly multipliers, all in
// row-buffer mode over the weather object.
#include <cmath>

#include "app/editors/common/Try.h"
#include "app/editors/weather/frmWeather.h"
#include "app/input/FieldDisplay.h"
#include "app/input/GridHelpers.h"
#include "app/input/GridVal.h"
#include "app/input/InputServices.h"
#include "app/input/RangeTag.h"
#include "app/input/UnitServices.h"
#include "platform/items/WeatherData.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr const char* kExposures[] = {"N",   "NNE", "NE",  "ENE", "E",   "ESE", "SE",  "SSE",  "S",
                                      "SSW", "SW",  "WSW", "W",   "WNW", "NW",  "NNW", "Horiz"};

int MonthOfColumn(int k) { return (k + 1) / 2; }

GridColumn& SetColumn(DataGrid& g, int index, const std::string& caption, const std::string& format,
                      int width, int alignment) {
    GridColumn& c = g.AddColumn(caption, width, index);
    c.NumberFormat = format;
    c.Alignment = alignment;
    return c;
}

}  // namespace

void frmWeather::WireGrids() {
    grdDTMaxMin->OnGotFocus.Connect([this] {
        Try([&] {
            m_grdVal->RegisterGrid(*grdDTMaxMin);
            m_grdVal->EstablishLimits(3);
            ShowGridLimits("####.0");
        });
    });
    grdDesignTemps->OnGotFocus.Connect([this] {
        Try([&] {
            m_grdVal->RegisterGrid(*grdDesignTemps);
            if (grdDesignTemps->Col() == 0) grdDesignTemps->SetCol(1);
        });
    });
    for (DataGrid* g : {grdDTMaxMin, grdDesignTemps})
        g->OnBeforeColEdit.Connect([this](int, int, int&) { m_bTabNeedsCheck[1] = true; });
    grdMultipliers->OnBeforeColEdit.Connect([this](int, int, int&) { m_bTabNeedsCheck[2] = true; });
    grdDTMaxMin->OnBeforeColUpdate.Connect(
        [this](int col, std::string&, int& cancel) { MaxMin_BeforeColUpdate(col, cancel); });
    grdDesignTemps->OnBeforeColUpdate.Connect(
        [this](int col, std::string&, int& cancel) { Temps_BeforeColUpdate(col, cancel); });
    grdMultipliers->OnBeforeColUpdate.Connect(
        [this](int col, std::string&, int& cancel) { Multipliers_BeforeColUpdate(col, cancel); });
    grdDTMaxMin->OnRowColChange.Connect(
        [this](const Bookmark& row, int col) { MaxMin_RowColChange(row, col); });
    grdDesignTemps->OnRowColChange.Connect(
        [this](const Bookmark& row, int col) { Temps_RowColChange(row, col); });
    const std::pair<DataGrid*, int> reads[] = {
        {grdDTMaxMin, 0}, {grdDesignTemps, 1}, {grdDesignSolar, 2}, {grdMultipliers, 3}};
    for (auto [g, n] : reads) {
        const int grid = n, tab = n < 2 ? 1 : 2;
        g->OnUnboundReadData.Connect(
            [this, grid, tab](RowBuffer& b, const Bookmark& start, bool back) {
                if (m_lTabState[static_cast<size_t>(tab)] != 0) FillGridRows(b, start, back, grid);
            });
    }
    grdDTMaxMin->OnUnboundWriteData.Connect(
        [this](RowBuffer& b, Bookmark& where) { MaxMin_WriteRow(b, where); });
    grdDesignTemps->OnUnboundWriteData.Connect(
        [this](RowBuffer& b, Bookmark& where) { Temps_WriteRow(b, where); });
    grdMultipliers->OnUnboundWriteData.Connect(
        [this](RowBuffer& b, Bookmark& where) { Multipliers_WriteRow(b, where); });
    grdMultipliers->OnAfterUpdate.Connect([this] { grdDesignSolar->RefreshGrid(); });
    grdMultipliers->OnGotFocus.Connect([this] {
        Try([&] {
            m_grdVal->RegisterGrid(*grdMultipliers);
            m_grdVal->Max(2);
            m_grdVal->Min(0.05);
            ShowGridLimits("####.00");
        });
    });
    grdDesignSolar->OnGotFocus.Connect([this] { Status(app::kStatusReady); });
    tmrHourLbl->OnTimer.Connect([this] { UpdateHourLabels(); });
    // The row headings follow the rows when a grid is scrolled.
    grdDesignTemps->OnScroll.Connect([this] { UpdateHourLabels(); });
    grdDesignSolar->OnScroll.Connect([this] { UpdateMonthLabels(*grdDesignSolar); });
    grdMultipliers->OnScroll.Connect([this] { UpdateMonthLabels(*grdMultipliers); });
}

void frmWeather::UpdateMonthLabels(DataGrid& grid) {
    // The labels' own names, as the layout gives them.
    const long first = grid.FirstRow();
    for (int i = 0; i < 12; ++i) {
        Label& l = (*lblMonths)[i];
        const long month = first + i;
        l.Caption(month < 12 ? kMonthLabels[month] : "");
    }
}

void frmWeather::ShowGridLimits(const char* format) {
    Status("Maximum: " + Format(m_grdVal->Max(), format) +
           ", Minimum: " + Format(m_grdVal->Min(), format));
}

void frmWeather::ShowGridRefusal(DataGrid& grid, int column, const char* format) {
    // The grids put a refused value back without a box or an outline, so the status bar
    // under the grid says what was refused and what would be taken.
    const std::string typed = Trim(grid.ColumnText(column));
    const std::string limits = "Maximum: " + Format(m_grdVal->Max(), format) +
                               ", Minimum: " + Format(m_grdVal->Min(), format);
    if (!app::ReadTypedNumber(typed))
        Status("Numeric input required; the previous value was kept. " + limits);
    else
        Status(typed + " is out of range; the previous value was kept. " + limits);
}

void frmWeather::LayoutTemperatureTab() {
    const int h = grdDesignTemps->RowHeight();
    const int p = kTwipsPerPixel;
    // The first label starts on the heading's bottom line (the grid's border plus a heading
    // of one row height, less the shared pixel line), so that every label spans its row from
    // grid line to grid line.
    int top = grdDesignTemps->Top() + h - pnlHour->Top();
    for (int i = 0; i < 14; ++i) {
        Label& l = (*lblHour)[i];
        if (i > 0) top = (*lblHour)[i - 1].Top() + (*lblHour)[i - 1].Height() - p;
        l.Move(l.Left(), top, l.Width(), h + p);
        l.SetForeColor(vbButtonText);
        l.SetBackColor(vbButtonFace);
        // Neighbours share their grid line: an opaque label would paint over the top of the
        // next one's text. The panel behind gives the colour.
        l.BackStyle(0);
        l.SetVisible(true);
    }
    pnlHour->SetBackColor(vbButtonFace);

    DataGrid& t = *grdDesignTemps;
    t.HeaderHeight(h);
    t.SetBackColor(vbWhite);
    t.SetForeColor(vbBlack);
    t.ClearColumns();
    SetColumn(t, 0, "Hour", "0000", 720, 1);
    t.Column(0).Visible = false;
    t.Column(0).Locked = true;
    t.Column(0).DividerStyle = 1;
    for (int k = 1; k <= 24; ++k) {
        const std::string month = kMonthAbbreviations[(k - 1) / 2];
        GridColumn& c = SetColumn(t, k, month + (k % 2 ? " DB" : " WB"), "##0.0", 720, 1);
        c.DividerStyle = k % 2 ? 2 : 1;
    }
    t.Move(t.Left(), t.Top(), 1440 + app::VScrollBarWidth(Host()) + 2 * p,
           15 * h + app::HScrollBarHeight(Host()) + 2 * p);
    t.ApproxCount(24);
    t.AllowUpdate(true);

    DataGrid& m = *grdDTMaxMin;
    m.HeaderHeight(h);
    m.SetBackColor(vbWhite);
    m.SetForeColor(vbBlack);
    m.ClearColumns();
    GridColumn& month = SetColumn(m, 0, "Month", "", 720, 2);
    month.Locked = true;
    month.DividerStyle = 1;
    SetColumn(m, 1, "Max", "##0.0", 720, 1);
    SetColumn(m, 2, "Min", "##0.0", 720, 1).DividerStyle = 1;
    SetColumn(m, 3, "Max", "##0.0", 720, 1);
    SetColumn(m, 4, "Min", "##0.0", 720, 1);
    // The heading and twelve rows; the margins keep every row in view where the screen's rows
    // are taller than the grid's nominal row height.
    m.Move(m.Left(), m.Top(), 5 * 720 + app::VScrollBarWidth(Host()) + 2 * p,
           13 * m.RowHeight() + app::HScrollBarHeight(Host()) + 2 * p);
    m.ApproxCount(12);
    m.AllowUpdate(true);

    m_lTabState[1] = -1;
    t.RefreshGrid();
    m.RefreshGrid();
}

void frmWeather::LayoutSolarTab() {
    const int h = grdMultipliers->RowHeight();
    const int p = kTwipsPerPixel;
    for (int i = 0; i < 12; ++i) {
        Label& l = (*lblMonths)[i];
        // From the heading's bottom line down, as the hour labels of the temperature tab.
        const int top = i == 0 ? grdMultipliers->Top() + h - pnlMonth->Top()
                               : (*lblMonths)[i - 1].Top() + (*lblMonths)[i - 1].Height() - p;
        l.Move(l.Left(), top, l.Width(), h + p);
        l.SetForeColor(vbButtonText);
        l.SetBackColor(vbButtonFace);
        l.BackStyle(0);
    }
    pnlMonth->SetBackColor(vbButtonFace);

    DataGrid& s = *grdDesignSolar;
    s.HeaderHeight(h);
    s.SetBackColor(vbButtonFace);
    s.SetForeColor(vbButtonText);
    s.ClearColumns();
    for (int c = 0; c < 17; ++c) SetColumn(s, c, kExposures[c], "##0.0", 720, 1).Locked = true;
    // Display only: nothing in it can be edited.
    s.AllowUpdate(false);
    // The heading, twelve rows, the horizontal scroll bar and the border's two lines: every
    // month stays in view beside its label.
    s.Move(s.Left(), s.Top(), s.Width(), 2 * p + 13 * h + app::HScrollBarHeight(Host()));
    s.ApproxCount(12);

    DataGrid& m = *grdMultipliers;
    m.HeaderHeight(h);
    m.SetBackColor(vbWhite);
    m.SetForeColor(vbBlack);
    m.ClearColumns();
    SetColumn(m, 0, "Multiplier", "0.00", 852, 1);
    // The column is as wide as the grid's inside; the border adds a pixel on each side.
    m.Move(m.Left(), m.Top(), 852 + 2 * p, 13 * h + app::HScrollBarHeight(Host()) + 2 * p);
    m.ApproxCount(12);
    m.AllowUpdate(true);

    m_lTabState[2] = -1;
    s.RefreshGrid();
    m.RefreshGrid();
}

float frmWeather::GetHourlyValue(int k, int row) const {
    const items::WeatherData& w = *wthIO_;
    const int m = MonthOfColumn(k), hour = row + 1;
    if (k % 2) return w.DesignDryBulb(m, hour);
    return static_cast<float>(Psychrometrics().WetBulb(
        w.BarometricPressure(), w.DesignDryBulb(m, hour), w.DesignHumidityRatio(m, hour)));
}

std::string frmWeather::GridCellValue(int grid, int row, int column) const {
    const items::WeatherData& w = *wthIO_;
    auto temp = [&](float stored) {
        return Format(app::ToDisplayUnits(s_, stored, 38), std::string_view("##0.0"));
    };
    switch (grid) {
        case 0:
            switch (column) {
                case 0:
                    return kMonthAbbreviations[row];
                case 1:
                    return temp(w.MaxCoolingDB(row + 1));
                case 2:
                    return temp(w.MinCoolingDB(row + 1));
                case 3:
                    return temp(w.MaxCoolingWB(row + 1));
                case 4:
                    return temp(w.MinCoolingWB(row + 1));
            }
            return {};
        case 1:
            if (column == 0) return Format(row, "0000");
            return temp(GetHourlyValue(column, row));
        case 2:
            return Format(app::ToDisplayUnits(s_, w.MaxSolarHeatGain(column + 1, row + 1), 31) *
                              w.SolarMultiplier(row + 1),
                          "##0.0");
        case 3:
            return Format(w.SolarMultiplier(row + 1), "0.00");
    }
    return {};
}

void frmWeather::FillGridRows(RowBuffer& buffer, const Bookmark& start, bool backwards, int grid) {
    const int last = grid == 1 ? 23 : 11;
    const int step = backwards ? -1 : 1;
    int row =
        app::RowFromBookmarkInRange(start, backwards ? -1 : 0, static_cast<std::int16_t>(last));
    int count = 0;
    if (row >= -1 && row <= last + 1) {
        row += step;
        for (int r = 0; r < buffer.RowCount() && row >= 0 && row <= last; ++r) {
            for (int c = 0; c < buffer.ColumnCount(); ++c) {
                std::string v;
                Try([&] { v = GridCellValue(grid, row, c); });
                buffer.Value(r, c) = v;
            }
            buffer.RowBookmark(r) = app::BookmarkFromRow(row);
            row += step;
            ++count;
        }
    }
    buffer.SetRowCount(count);
}

int frmWeather::HourOfCurrentRow() const {
    return static_cast<int>(app::ParseNumber(grdDesignTemps->ColumnText(0)));
}

float frmWeather::WetBulbShown(int k, int hourRow) const {
    // The current row may hold an edit not yet written to the object.
    if (hourRow == HourOfCurrentRow())
        return app::ToStoredUnits(
            s_, static_cast<float>(app::ParseNumber(grdDesignTemps->ColumnText(k))), 38);
    return GetHourlyValue(k, hourRow);
}

void frmWeather::FindColumnExtremes(float& lo, float& hi, int& hLo, int& hHi, int k, int editedHour,
                                    float editedValue) const {
    lo = 999.0f;
    hi = -999.0f;
    hLo = hHi = 0;
    for (int hour = 0; hour < 24; ++hour) {
        const float v =
            hour == editedHour ? app::ToStoredUnits(s_, editedValue, 38) : GetHourlyValue(k, hour);
        if (v < lo) {
            lo = v;
            hLo = hour;
        }
        if (v > hi) {
            hi = v;
            hHi = hour;
        }
    }
}

void frmWeather::MaxMin_BeforeColUpdate(int column, int& cancel) {
    Try([&] {
        if (m_grdVal->RegisteredGrid() != grdDTMaxMin) m_grdVal->RegisterGrid(*grdDTMaxMin);
        m_grdVal->Validate(3, column, cancel);
    });
    if (cancel != 0) ShowGridRefusal(*grdDTMaxMin, column, "####.0");
    if (cancel == 0) {
        MarkChanged();
        Try([&] {
            items::WeatherData& w = *wthIO_;
            const int month = grdDTMaxMin->Row() + 1;
            auto stored = [&](int c) {
                return app::ToStoredUnits(
                    s_, static_cast<float>(app::ParseNumber(grdDTMaxMin->ColumnText(c))), 38);
            };
            w.SetMaxCoolingDB(stored(1), month);
            w.SetMinCoolingDB(stored(2), month);
            w.SetMaxCoolingWB(stored(3), month);
            w.SetMinCoolingWB(stored(4), month);
            w.RecalcDesignDay(month);
        });
        if (m_lTabState[1] != 0) {
            grdDesignTemps->RefreshGrid();
            UpdateHourLabels();
        }
    }
    m_bTabNeedsCheck[1] = false;
    m_bValid = cancel == 0;
}

void frmWeather::Temps_BeforeColUpdate(int column, int& cancel) {
    Try([&] {
        if (m_grdVal->RegisteredGrid() != grdDesignTemps) m_grdVal->RegisterGrid(*grdDesignTemps);
        m_grdVal->Validate(1, column, cancel);
    });
    if (cancel != 0) ShowGridRefusal(*grdDesignTemps, column, "####.0");
    if (cancel == 0) {
        MarkChanged();
        Try([&] {
            items::WeatherData& w = *wthIO_;
            const float v =
                static_cast<float>(app::ParseNumber(grdDesignTemps->ColumnText(column)));
            const int m = MonthOfColumn(column);
            const int h = HourOfCurrentRow();
            float lo = 0, hi = 0;
            int hLo = 0, hHi = 0;
            if (column % 2) {
                FindColumnExtremes(lo, hi, hLo, hHi, column, h, v);
                if (hi != w.MaxCoolingDB(m)) {
                    // A new maximum takes the wet bulb of its own hour.
                    w.SetMaxCoolingWB(WetBulbShown(column + 1, hHi), m);
                    w.SetMaxCoolingDB(hi, m);
                    grdDTMaxMin->RefreshGrid();
                }
                if (lo != w.MinCoolingDB(m)) {
                    w.SetMinCoolingDB(lo, m);
                    w.SetMinCoolingWB(WetBulbShown(column + 1, hLo), m);
                    grdDTMaxMin->RefreshGrid();
                }
            } else {
                const float db =
                    static_cast<float>(app::ParseNumber(grdDesignTemps->ColumnText(column - 1)));
                FindColumnExtremes(lo, hi, hLo, hHi, column - 1, h, db);
                if (h == hLo) {
                    w.SetMinCoolingWB(app::ToStoredUnits(s_, v, 38), m);
                    grdDTMaxMin->RefreshGrid();
                } else if (h == hHi) {
                    w.SetMaxCoolingWB(app::ToStoredUnits(s_, v, 38), m);
                    grdDTMaxMin->RefreshGrid();
                }
            }
        });
    }
    m_bTabNeedsCheck[1] = false;
    m_bValid = cancel == 0;
}

void frmWeather::Multipliers_BeforeColUpdate(int column, int& cancel) {
    Try([&] {
        if (m_grdVal->RegisteredGrid() != grdMultipliers) {
            m_grdVal->RegisterGrid(*grdMultipliers);
            m_grdVal->Max(2);
            m_grdVal->Min(0.05);
        }
        m_grdVal->Validate(2, column, cancel);
    });
    if (cancel != 0) ShowGridRefusal(*grdMultipliers, column, "####.00");
    if (cancel == 0) MarkChanged();
    m_bTabNeedsCheck[2] = false;
    m_bValid = cancel == 0;
    if (cancel == 0) grdDesignSolar->RefreshGrid();
}

void frmWeather::MaxMin_WriteRow(RowBuffer& buffer, Bookmark& where) {
    const int row = app::RowFromBookmarkInRange(where, 0, 11);
    if (row < 0 || row > 11) return;
    items::WeatherData& w = *wthIO_;
    for (int c = 1; c <= 4 && c < buffer.ColumnCount(); ++c) {
        const auto& value = buffer.Value(0, c);
        if (!value) continue;
        Try([&] {
            const float v =
                app::ToStoredUnits(s_, static_cast<float>(app::ParseNumber(*value)), 38);
            switch (c) {
                case 1:
                    w.SetMaxCoolingDB(v, row + 1);
                    break;
                case 2:
                    w.SetMinCoolingDB(v, row + 1);
                    break;
                case 3:
                    w.SetMaxCoolingWB(v, row + 1);
                    break;
                case 4:
                    w.SetMinCoolingWB(v, row + 1);
                    break;
            }
        });
    }
    MarkChanged();
}

void frmWeather::SetHourlyValue(float value, int k, int row) {
    items::WeatherData& w = *wthIO_;
    const CPsychrometrics& psy = Psychrometrics();
    const int m = MonthOfColumn(k), hour = row + 1;
    const double p = w.BarometricPressure();
    float wb = value;
    if (k % 2) {
        // A typed dry bulb keeps the hour's wet bulb and changes its humidity ratio.
        wb = GetHourlyValue(k + 1, row);
        w.SetDesignDryBulb(m, hour, value);
    }
    const double pws = psy.SatPressure(wb);
    const double ws = psy.SatHumidityRatio(p, pws);
    const double db = w.DesignDryBulb(m, hour);
    w.SetDesignHumidityRatio(m, hour, static_cast<float>(psy.HumidityRatio(p, db, ws, wb)));
}

void frmWeather::Temps_WriteRow(RowBuffer& buffer, Bookmark& where) {
    const int row = app::RowFromBookmarkInRange(where, 0, 23);
    if (row < 0 || row > 23) return;
    for (int c = 1; c < buffer.ColumnCount(); ++c) {
        const auto& value = buffer.Value(0, c);
        if (!value) continue;
        Try([&] {
            const float v =
                app::ToStoredUnits(s_, static_cast<float>(app::ParseNumber(*value)), 38);
            if (c % 2 && c + 1 < buffer.ColumnCount() && buffer.Value(0, c + 1)) {
                // The wet bulb of the same hour changes with it (the validator's correction):
                // the dry bulb goes in first, the wet bulb then sets the humidity ratio.
                wthIO_->SetDesignDryBulb(MonthOfColumn(c), row + 1, v);
                return;
            }
            SetHourlyValue(v, c, row);
        });
    }
    MarkChanged();
}

void frmWeather::Multipliers_WriteRow(RowBuffer& buffer, Bookmark& where) {
    const int row = app::RowFromBookmarkInRange(where, 0, 11);
    if (row < 0 || row > 11) return;
    const auto& value = buffer.Value(0, 0);
    if (value)
        Try([&] {
            wthIO_->SetSolarMultiplier(static_cast<float>(app::ParseNumber(*value)), row + 1);
        });
    MarkChanged();
}

void frmWeather::UpdateHourLabels() {
    Try([&] {
        const int first = static_cast<int>(
            app::ParseNumber(grdDesignTemps->CellText(grdDesignTemps->FirstRow(), 0)));
        for (int i = 0; i < 14; ++i) (*lblHour)[i].Caption(Format(first + i, "00") + "00");
    });
    tmrHourLbl->SetEnabled(false);
}

void frmWeather::MaxMin_RowColChange(const Bookmark& lastRow, int lastCol) {
    Try([&] {
        DataGrid& g = *grdDTMaxMin;
        if (g.Col() == 0) {
            const double prev = lastRow ? app::ParseNumber(*lastRow) : -1.0;
            if (prev >= 0 && lastCol > 0) {
                g.SetCol(lastCol);
                g.SetRow(static_cast<int>(prev) - static_cast<int>(g.FirstRow()));
            } else {
                g.SetCol(1);
            }
            return;
        }
        if (m_grdVal->RegisteredGrid() == &g) {
            m_grdVal->EstablishLimits(3);
            ShowGridLimits("####.0");
        }
    });
}

void frmWeather::Temps_RowColChange(const Bookmark& lastRow, int /*lastCol*/) {
    Try([&] {
        const double prev = lastRow ? app::ParseNumber(*lastRow) : -1.0;
        if (static_cast<long>(prev) != grdDesignTemps->AbsoluteRow()) tmrHourLbl->SetEnabled(true);
        if (m_grdVal->RegisteredGrid() == grdDesignTemps) {
            m_grdVal->EstablishLimits(1);
            ShowGridLimits("####.0");
        }
    });
}

}  // namespace m44::editors
