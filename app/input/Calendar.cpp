// The holiday calendar's layout, selection, keyboard handling and holiday marks.
#include "app/input/Calendar.h"

#include <cmath>

#include "platform/forms/Forms.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"

namespace m44::app {

namespace {
// January 1st of the reference year 1997, whose dates name the days.
constexpr double kReferenceJan1 = 35431;
constexpr forms::Color kLightGrey = forms::RGB(192, 192, 192);
constexpr forms::Color kCellLine = forms::RGB(128, 128, 128);
constexpr forms::Color kHolidayFill = forms::RGB(192, 0, 0);
constexpr forms::Color kHolidayText = forms::RGB(255, 255, 255);
constexpr forms::Color kDayText = forms::RGB(0, 0, 0);
constexpr forms::Color kSelectedLine = forms::RGB(0, 0, 128);
int Twips(float pixels) { return static_cast<int>(std::lround(pixels * forms::kTwipsPerPixel)); }
}  // namespace

clsCalendar::clsCalendar(forms::UiHost& host) : host_(host) {}

bool clsCalendar::bUSDate() {
    host_.MsgBox("you shouldn't rely on this!", vbOKOnly);
    const std::string s = Format(DateSerial(1996, 3, 4), "Short Date");
    return s.find('3') < s.find('4');
}

void clsCalendar::ClientPic(forms::PictureBox* pic) {
    pic_ = pic;
    if (pic_ && pic_->BackColor() != kLightGrey) pic_->SetBackColor(kLightGrey);
}

void clsCalendar::FirstDay(int dow) {
    firstDay_ = dow;
    DrawMonth();
}

void clsCalendar::LeapYear(bool leap) {
    leap_ = leap;
    DrawMonth();
}

void clsCalendar::Month(int nMonth) {
    if (nMonth < 0 || nMonth > 11) Raise(errSubscript);
    month_ = nMonth;
    DrawMonth();
}

std::int16_t clsCalendar::GetDaysInMonth(std::int16_t nMonth) const {
    if (nMonth < 0 || nMonth > 11) Raise(errSubscript);
    return static_cast<std::int16_t>(kMonthLengths[nMonth]);
}

int clsCalendar::DayOfYear(int day) const {
    int n = day;
    for (int m = 0; m < month_; ++m) n += kMonthLengths[m];
    return n;
}

std::string clsCalendar::DayText(int dayOfYear) {
    return Format(Date{kReferenceJan1 + dayOfYear - 1}, "d mmmm");
}

std::string clsCalendar::MonthText(int month) {
    return Format(DateSerial(1997, month + 1, 1), "mmmm");
}

bool clsCalendar::IsHoliday(int dayOfYear) const {
    if (dayOfYear < 1 || dayOfYear > 365) Raise(errSubscript);
    return holidays_[static_cast<std::size_t>(dayOfYear)];
}

void clsCalendar::AddHoliday(int serialDay, bool /*addFlag*/) {
    if (serialDay < 1 || serialDay > 365) Raise(errSubscript);
    holidays_[static_cast<std::size_t>(serialDay)] = true;
    if (list_) {
        list_->AddItem(DayText(serialDay));
        list_->SetItemData(list_->NewIndex(), serialDay);
    }
}

void clsCalendar::Layout() {
    int before = 0;
    for (int m = 0; m < month_; ++m) before += kMonthLengths[m];
    // February 29th has no cell, but it still takes a weekday from the months after it.
    if (leap_ && month_ > 1) ++before;
    firstCol_ = (firstDay_ + before) % 7;
    switch (kMonthLengths[month_]) {
        case 28:
            rows_ = firstCol_ == 0 ? 4 : 5;
            break;
        case 30:
            rows_ = firstCol_ == 6 ? 6 : 5;
            break;
        default:
            rows_ = firstCol_ > 4 ? 6 : 5;
            break;
    }
    const int w = pic_ ? pic_->Width() / forms::kTwipsPerPixel : 0;
    const int h = pic_ ? pic_->Height() / forms::kTwipsPerPixel : 0;
    cellW_ = static_cast<float>(w) / 7.0f;
    cellH_ = static_cast<float>(h) / static_cast<float>(rows_);
}

CalendarCell clsCalendar::CellOf(int day) const {
    const int p = day + firstCol_ - 1;
    CalendarCell c;
    c.day = day;
    c.x = static_cast<float>(p % 7) * cellW_;
    c.y = static_cast<float>(p / 7) * cellH_;
    c.width = cellW_;
    c.height = cellH_;
    c.holiday = holidays_[static_cast<std::size_t>(DayOfYear(day))];
    c.selected = day == selected_;
    c.textOffset = c.selected ? 5.0f : 3.0f;
    return c;
}

void clsCalendar::DrawMonth() {
    if (lbl_) lbl_->SetCaption(MonthText(month_));
    if (!pic_) return;
    Layout();
    cells_.clear();
    for (int d = 1; d <= kMonthLengths[month_]; ++d) cells_.push_back(CellOf(d));
    Paint();
}

void clsCalendar::DrawDay(int day) {
    if (!pic_ || !InMonth(day) || cells_.size() < static_cast<std::size_t>(day)) return;
    cells_[static_cast<std::size_t>(day - 1)] = CellOf(day);
    Paint();
}

void clsCalendar::Paint() {
    // The cells as drawings of the picture box, which the view paints: a frame per day,
    // holidays filled, the selected day ringed.
    pic_->Cls();
    pic_->DrawWidth(1);
    for (const CalendarCell& c : cells_) {
        const int x = Twips(c.x), y = Twips(c.y), w = Twips(c.width), h = Twips(c.height);
        if (c.holiday) pic_->FillBox(x + 15, y + 15, w - 30, h - 30, kHolidayFill);
        pic_->DrawBox(x, y, w, h, kCellLine);
    }
    for (const CalendarCell& c : cells_)
        pic_->DrawText(Twips(c.x + c.textOffset), Twips(c.y + 2.0f), std::to_string(c.day),
                       c.holiday ? kHolidayText : kDayText, c.holiday);
    for (const CalendarCell& c : cells_)
        if (c.selected) {
            pic_->DrawWidth(2);
            pic_->DrawBox(Twips(c.x + 2), Twips(c.y + 2), Twips(c.width - 4), Twips(c.height - 4),
                          kSelectedLine);
            pic_->DrawWidth(1);
        }
    pic_->Refresh();
}

void clsCalendar::ToggleHoliday(int n) {
    holidays_[static_cast<std::size_t>(n)] = !holidays_[static_cast<std::size_t>(n)];
    if (!list_) return;
    const std::string text = DayText(n);
    if (holidays_[static_cast<std::size_t>(n)]) {
        list_->AddItem(text);
        list_->SetItemData(list_->NewIndex(), n);
        OnAddHoliday(n);
        return;
    }
    // The list box's own search: the first entry beginning with the text, case ignored.
    for (int i = 0; i < list_->ListCount(); ++i) {
        const std::string& entry = list_->List(i);
        if (entry.size() >= text.size() && TextEquals(entry.substr(0, text.size()), text)) {
            list_->RemoveItem(i);
            OnRemoveHoliday(n);
            return;
        }
    }
}

void clsCalendar::MouseDown(float x, float y) {
    if (cellW_ <= 0 || cellH_ <= 0) return;
    const int column = static_cast<int>(Round(x / cellW_ + 0.5));
    const int row = static_cast<int>(Round(y / cellH_ - 0.5));
    const int e = row * 7 + column - firstCol_;
    const int last = selected_;
    lastSelected_ = last;
    selected_ = e;
    if (!InMonth(e)) {
        selected_ = InMonth(last) ? last : 1;
        DrawDay(selected_);
        outside_ = true;
        return;
    }
    outside_ = false;
    if (last != -1) DrawDay(last);
    DrawDay(e);
}

void clsCalendar::GotFocus() {
    if (lastSelected_ == -1) return;
    selected_ = std::min<int>(lastSelected_, kMonthLengths[month_]);
    DrawDay(selected_);
}

void clsCalendar::LostFocus() {
    const int was = selected_;
    lastSelected_ = was;
    selected_ = -1;
    if (was != -1) DrawDay(was);
}

void clsCalendar::KeyDown(std::int16_t keyCode) {
    const int s = selected_;
    int t = s;
    switch (keyCode) {
        case 13:
        case 32:
            if (InMonth(s)) ToggleHoliday(DayOfYear(s));
            outside_ = false;
            break;
        case 37:
            t = s - 1;
            outside_ = false;
            break;
        case 38:
            t = s - 7;
            outside_ = false;
            break;
        case 39:
            t = s + 1;
            outside_ = false;
            break;
        case 40:
            t = s + 7;
            outside_ = false;
            break;
        case kCalendarDblClick:
            if (!outside_ && InMonth(s)) ToggleHoliday(DayOfYear(s));
            break;
        default:
            return;
    }
    selected_ = t;
    const int days = kMonthLengths[month_];
    if (t > days) {
        if (month_ < 11) {
            selected_ = t - days;
            NextMonth();
            return;
        }
        selected_ = 31;
    } else if (t < 1) {
        if (month_ > 0) {
            selected_ = kMonthLengths[month_ - 1] + t;
            PrevMonth();
            return;
        }
        selected_ = 1;
    }
    if (selected_ != s) DrawDay(s);
    DrawDay(selected_);
}

void clsCalendar::NextMonth() {
    month_ = (month_ + 1) % 12;
    if (selected_ > kMonthLengths[month_]) selected_ = kMonthLengths[month_];
    DrawMonth();
}

void clsCalendar::PrevMonth() {
    month_ = (month_ + 11) % 12;
    if (selected_ > kMonthLengths[month_]) selected_ = kMonthLengths[month_];
    DrawMonth();
}

int WeekdayOfJanuary1(int year) { return Weekday(DateSerial(year, 1, 1), vbSunday) - 1; }

namespace {
// Weekday 0 Sunday .. 6 Saturday of a date.
int Dow(int year, int month, int day) {
    return Weekday(DateSerial(year, month, day), vbSunday) - 1;
}
// The n-th given weekday of a month.
int NthWeekday(int year, int month, int weekday, int n) {
    const int first = Dow(year, month, 1);
    return 1 + (weekday - first + 7) % 7 + 7 * (n - 1);
}
int LastWeekday(int year, int month, int weekday) {
    const int last = Day(DateSerial(year, month + 1, 0));
    const int dow = Dow(year, month, last);
    return last - (dow - weekday + 7) % 7;
}
constexpr int kMonday = 1, kThursday = 4;
}  // namespace

std::vector<HolidayDate> UsFederalHolidays(int year) {
    std::vector<HolidayDate> days = {
        {"New Year's Day", 1, 1},
        {"Martin Luther King Jr. Day", 1, NthWeekday(year, 1, kMonday, 3)},
        {"Washington's Birthday", 2, NthWeekday(year, 2, kMonday, 3)},
        {"Memorial Day", 5, LastWeekday(year, 5, kMonday)},
        {"Independence Day", 7, 4},
        {"Labor Day", 9, NthWeekday(year, 9, kMonday, 1)},
        {"Columbus Day", 10, NthWeekday(year, 10, kMonday, 2)},
        {"Veterans Day", 11, 11},
        {"Thanksgiving Day", 11, NthWeekday(year, 11, kThursday, 4)},
        {"Christmas Day", 12, 25},
    };
    if (year >= 2021)
        days.insert(days.begin() + 4, {"Juneteenth National Independence Day", 6, 19});
    return days;
}

}  // namespace m44::app
