// Grid cell validation by rule, dependent-cell adjustment and cell outlines.
#include "app/input/GridVal.h"

#include <algorithm>

#include "app/input/InputServices.h"
#include "app/input/RangeTag.h"
#include "app/input/UnitServices.h"
#include "platform/forms/Forms.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"

namespace m44::app {

namespace {
constexpr const char* WB = "Wetbulb temp. ";
constexpr const char* DB = "Drybulb temp. ";
constexpr const char* LE = "must be less than or equal to ";
constexpr const char* GE = "must be greater than or equal to ";
constexpr const char* kChanged = "value changed ";
constexpr const char* kPattern = "####.0";
constexpr double kDriestHumidityRatio = 0.00001;
constexpr double kSeaLevelPsia = 14.696;
constexpr int kOutlineDelayMs = 55;

std::string N(double v) { return Format(v, kPattern); }
float F(const std::string& text) { return static_cast<float>(ParseNumber(text)); }
// The classic Str of a single-precision value: 7 digits, a blank before a non-negative
// number and no zero before the decimal point.
std::string StrSingle(float v) {
    std::string t = CStr(v);
    if (t.rfind("0.", 0) == 0) t.erase(0, 1);
    if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
    return v >= 0 ? " " + t : t;
}
}  // namespace

clsGridVal::clsGridVal(InputServices& s) : s_(s) {
    form_ = std::make_unique<forms::Form>(s.Host(), "clsGridVal");
    form_->SetCaption("GridVal");
    timer_ = &form_->Add<forms::Timer>("Timer1", 0, 0, 0, 0).Interval(kOutlineDelayMs);
    timer_->SetEnabled(false);
    timer_->OnTimer.Connect([this] { OnTick(); });
    form_->Load();
    dbMin_ = ToDisplayUnits(s_, -50.0f, kUnitTemperature);
    dbDailyMin_ = ToDisplayUnits(s_, -51.0f, kUnitTemperature);
    dbMax_ = ToDisplayUnits(s_, 140.0f, kUnitTemperature);
}

clsGridVal::~clsGridVal() {
    grid_ = nullptr;
    if (form_) form_->Unload();
}

bool clsGridVal::RegisterGrid(forms::DataGrid& grid) {
    grid_ = &grid;
    return true;
}

bool clsGridVal::IsVisibleCell(int row, int column) const {
    if (!grid_) return false;
    return row >= 0 && row <= grid_->VisibleRows() && column >= grid_->LeftCol() &&
           column <= grid_->LeftCol() + grid_->VisibleCols();
}

void clsGridVal::HighLightCellByNum(int row, int column) {
    if (!highLight_) return;
    pendingMode_ = 2;
    pendingRow_ = row;
    pendingCol_ = column;
    timer_->SetEnabled(true);
}

void clsGridVal::HighlightCurrentCell() {
    if (!highLight_) return;
    pendingMode_ = 1;
    timer_->SetEnabled(true);
}

bool clsGridVal::HighLightCellByNumNow(int row, int column) {
    timer_->SetEnabled(false);
    if (!IsVisibleCell(row, column)) return false;
    outlines_.insert({row, column});
    grid_->Refresh();
    return true;
}

void clsGridVal::HighlightCurrentCellNow() {
    timer_->SetEnabled(false);
    if (!grid_) return;
    outlines_.insert({grid_->Row(), grid_->Col()});
    grid_->Refresh();
}

bool clsGridVal::UnHighLightCellByNum(int row, int column) {
    if (!highLight_ || !IsVisibleCell(row, column)) return false;
    outlines_.erase({row, column});
    grid_->Refresh();
    return true;
}

void clsGridVal::UnHighLightCurrentCell() {
    if (!highLight_ || !grid_) return;
    outlines_.erase({grid_->Row(), grid_->Col()});
    grid_->Refresh();
}

void clsGridVal::OnTick() {
    timer_->SetEnabled(false);
    if (pendingMode_ == 1)
        HighlightCurrentCellNow();
    else if (pendingMode_ == 2)
        HighLightCellByNumNow(pendingRow_, pendingCol_);
}

double clsGridVal::WetBulbOf(double dryBulb) const {
    const double p = s_.barometer ? s_.barometer() : kSeaLevelPsia;
    const float tF = ToStoredUnits(s_, static_cast<float>(dryBulb), kUnitTemperature);
    CPsychrometrics psy;
    return ToDisplayUnits(s_, static_cast<float>(psy.WetBulb(p, tF, kDriestHumidityRatio)),
                          kUnitTemperature);
}

std::string clsGridVal::CellOfRow(int column) const { return grid_->ColumnText(column); }

void clsGridVal::EstablishLimits(int rule) {
    const int c = grid_->Col();
    if (c == 0) return;
    if (rule == 1) {
        if (c % 2 == 1) {
            max_ = dbMax_;
            min_ = dbMin_;
        } else {
            max_ = ParseNumber(grid_->CellText(grid_->AbsoluteRow(), c - 1));
            min_ = WetBulbOf(max_);
        }
    } else if (rule == 3) {
        const double c1 = ParseNumber(CellOfRow(1));
        const double c2 = ParseNumber(CellOfRow(2));
        const double c3 = ParseNumber(CellOfRow(3));
        switch (c) {
            case 1:
                max_ = dbMax_;
                min_ = dbMin_;
                break;
            case 2:
                min_ = dbDailyMin_;
                max_ = c1;
                break;
            case 3:
                max_ = c1;
                min_ = WetBulbOf(c1);
                break;
            case 4:
                max_ = std::min(c2, c3);
                min_ = WetBulbOf(c2);
                break;
            default:
                break;
        }
    }
}

void clsGridVal::FailActions(int column, int& cancel) {
    if (beeps_) s_.Host().Beep();
    if (warn_) {
        if (rollBack_) msg_ += "\r\nRestoring previous value.";
        s_.Host().MsgBox(msg_, vbCritical);
    }
    if (rollBack_) cancel = 1;
    if (highLight_) HighLightCellByNum(grid_->Row(), column);
}

void clsGridVal::NumericFailure(int column, int& cancel) {
    if (beeps_) s_.Host().Beep();
    if (warn_) s_.Host().MsgBox("Numeric input required.", vbCritical);
    if (rollBack_) cancel = 1;
    if (highLight_) HighLightCellByNum(grid_->Row(), column);
}

void clsGridVal::Fail(const std::string& text, int column, int& cancel) {
    msg_ = text;
    FailActions(column, cancel);
}

void clsGridVal::Adjust(int column, const std::string& text, const std::string& status) {
    grid_->SetColumnText(column, text);
    msg_ = status;
    s_.SetStatusText(msg_);
    HighLightCellByNum(grid_->Row(), column);
}

void clsGridVal::Validate(int rule, int column, int& cancel) {
    EstablishLimits(rule);
    const std::string s = CellOfRow(column);
    if (!ReadTypedNumber(s)) {
        NumericFailure(column, cancel);
        return;
    }
    const double v = ParseNumber(s);
    const std::string wbs(WB), dbs(DB), le(LE), ge(GE);
    if (rule == 2) {
        if (v < min_)
            Fail("Value is too small (min = " + Str(min_) + ")", column, cancel);
        else if (v > max_)
            Fail("Value is too large (max = " + Str(max_) + ")", column, cancel);
        else
            UnHighLightCurrentCell();
        return;
    }
    if (rule == 1) {
        const int c = grid_->Col();
        const int p = c % 2 == 1 ? c + 1 : c - 1;
        const std::string partner = CellOfRow(p);
        if (!ReadTypedNumber(partner)) {
            NumericFailure(p, cancel);
            return;
        }
        if (c % 2 == 0) {
            const double wb = v;
            if (static_cast<float>(max_) < wb)
                Fail(wbs + le + dbs, column, cancel);
            else if (min_ > wb)
                Fail(wbs + ge + N(min_), column, cancel);
            else
                UnHighLightCurrentCell();
            return;
        }
        const double db = v;
        const double wbBefore = ParseNumber(partner);
        if (db < dbMin_) {
            Fail(dbs + ge + N(dbMin_), column, cancel);
        } else if (db > max_) {
            Fail(dbs + le + N(max_), column, cancel);
        } else {
            UnHighLightCurrentCell();
            const double lowest = WetBulbOf(db);
            if (wbBefore < lowest) Adjust(p, CStr(static_cast<float>(lowest)), wbs + kChanged);
            if (db < wbBefore) Adjust(p, CStr(static_cast<float>(db)), wbs + kChanged);
        }
        return;
    }
    if (rule != 3) return;
    const double M = max_, m = min_;
    auto col = [&](int c) { return F(CellOfRow(c)); };
    auto stepC = [&] {
        const float c2 = col(2), c3 = col(3), c4 = col(4);
        if (c2 < c4 || c4 > c3)
            Adjust(4, StrSingle(std::min(c2, c3)), std::string("Minimum ") + WB + kChanged);
    };
    // A value within the column's fixed range clears the cell's mark; one outside it fails
    // with the bound it passed (`upper` names the upper one).
    auto withinRange = [&](const std::string& upper) {
        if (v < m) {
            Fail(wbs + ge + N(m), column, cancel);
            return false;
        }
        if (v > M) {
            Fail(wbs + le + upper, column, cancel);
            return false;
        }
        UnHighLightCurrentCell();
        return true;
    };
    // A wet bulb below the lowest one possible at its dry bulb (the driest air's) is raised
    // to it.
    auto notBelowWetBulbOf = [&](int dryColumn, int wetColumn, const char* which) {
        const double t = WetBulbOf(col(dryColumn));
        if (col(wetColumn) < t)
            Adjust(wetColumn, CStr(static_cast<float>(t)), std::string(which) + WB + kChanged);
    };
    switch (grid_->Col()) {
        case 1:
            if (withinRange(N(M))) {
                if (col(2) > col(1))
                    Adjust(2, StrSingle(col(1)), std::string("Minimum ") + DB + kChanged);
                if (col(1) < col(3))
                    Adjust(3, StrSingle(col(1)), std::string("Maximum ") + WB + kChanged);
                stepC();
                notBelowWetBulbOf(1, 3, "Maximum ");
            }
            break;
        case 2:
            if (withinRange("maximum " + dbs)) {
                stepC();
                notBelowWetBulbOf(2, 4, "Minimum ");
            }
            break;
        case 3:
            if (withinRange("maximum " + dbs)) {
                if (v < col(4) || col(2) < col(4))
                    Adjust(4, StrSingle(std::min(col(2), col(3))),
                           std::string("Minimum ") + WB + kChanged);
            }
            break;
        case 4:
            if (v < m)
                Fail(wbs + ge + N(m), column, cancel);
            else if (v > col(2))
                Fail(wbs + le + "minimum " + dbs, column, cancel);
            else if (v > col(3))
                Fail(wbs + le + "maximum " + wbs, column, cancel);
            else
                UnHighLightCurrentCell();
            break;
        default:
            break;
    }
}

}  // namespace m44::app
