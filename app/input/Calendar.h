// The holiday calendar: one month at a time as a grid of day cells on a host's picture
// box, one holiday flag per day of a 365-day year, a list box of the holidays as
// "d mmmm" texts, mouse and keyboard selection, and events for each mark the user switches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"

namespace m44::forms {
class CommandButton;
class Label;
class ListBox;
class PictureBox;
class UiHost;
}  // namespace m44::forms

namespace m44::app {

// Key code the host passes for a double click on the grid.
inline constexpr int kCalendarDblClick = 1024;

// How one day cell was last drawn (pixels), for the view to paint and tests to read.
struct CalendarCell {
    int day = 0;
    float x = 0, y = 0, width = 0, height = 0;
    bool holiday = false;
    bool selected = false;
    float textOffset = 3;  // the day number sits 3 pixels in, 5 when selected
};

class clsCalendar {
  public:
    explicit clsCalendar(forms::UiHost& host);

    // Month before day: reading it first shows "you shouldn't rely on this!".
    bool bUSDate();
    void ClientPic(forms::PictureBox* pic);
    void ClientLbl(forms::Label* lbl) { lbl_ = lbl; }
    void ClientPrev(forms::CommandButton* but) { prev_ = but; }
    void ClientNext(forms::CommandButton* but) { next_ = but; }
    forms::ListBox* ClientList() const { return list_; }
    void ClientList(forms::ListBox* lst) { list_ = lst; }
    // Column of January 1st, 0 (Sunday) to 6.
    void FirstDay(int dow);
    int FirstDay() const { return firstDay_; }
    // A leap year: February 29th sits between February and March. It has no day of its own
    // (the year keeps 365 days and cannot show or mark it), but March to December start one
    // column later, under their real weekdays.
    void LeapYear(bool leap);
    bool LeapYear() const { return leap_; }
    void Month(int nMonth);  // 0..11
    int Month() const { return month_; }
    // Marks a day of the year (1..365) at load time; error 9 outside. No event, no redraw.
    void AddHoliday(int serialDay, bool addFlag);
    bool IsHoliday(int dayOfYear) const;  // 1..365
    void MouseDown(float x, float y);
    void GotFocus();
    void LostFocus();
    void KeyDown(std::int16_t keyCode);
    void NextMonth();
    void PrevMonth();
    void DrawMonth();
    // 31, 28, 31, ...; error 9 outside 0..11.
    std::int16_t GetDaysInMonth(std::int16_t nMonth) const;

    // The selected day of the current month, -1 when the calendar has no focus.
    int SelectedDay() const { return selected_; }
    // Layout of the month on show.
    int FirstColumn() const { return firstCol_; }
    int WeekRows() const { return rows_; }
    // The "d mmmm" text of a day of the year, and a month's long name (locale: US English).
    static std::string DayText(int dayOfYear);
    static std::string MonthText(int month);
    const std::vector<CalendarCell>& Cells() const { return cells_; }

    Signal<int> OnAddHoliday;
    Signal<int> OnRemoveHoliday;

  private:
    int DayOfYear(int day) const;
    void DrawDay(int day);
    void Paint();
    void Layout();
    CalendarCell CellOf(int day) const;
    void ToggleHoliday(int dayOfYear);
    bool InMonth(int day) const {
        return day >= 1 && day <= GetDaysInMonth(static_cast<std::int16_t>(month_));
    }

    forms::UiHost& host_;
    forms::PictureBox* pic_ = nullptr;
    forms::Label* lbl_ = nullptr;
    forms::CommandButton* prev_ = nullptr;
    forms::CommandButton* next_ = nullptr;
    forms::ListBox* list_ = nullptr;
    int firstDay_ = 0;
    bool leap_ = false;
    int month_ = 0;
    std::array<bool, 366> holidays_{};  // index 1..365
    int firstCol_ = 0;
    int rows_ = 5;
    float cellW_ = 0, cellH_ = 0;
    int selected_ = -1;
    int lastSelected_ = 1;
    bool outside_ = false;
    std::vector<CalendarCell> cells_;  // indexed by day - 1
};

// ---- calendar dates of a real year, for presetting a simulation year's holidays ----

// Day of the week of January 1st, 0 Sunday .. 6 Saturday (proleptic Gregorian).
int WeekdayOfJanuary1(int year);

struct HolidayDate {
    std::string name;
    int month = 0;  // 1..12
    int day = 0;
};
// The US federal holidays of a year, on their calendar dates (not moved off weekends):
// fixed-date ones and the moving ones (the n-th or last weekday of a month).
std::vector<HolidayDate> UsFederalHolidays(int year);

}  // namespace m44::app
