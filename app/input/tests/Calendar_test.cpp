// The holiday calendar: month layout, selection and keys, holiday marks, real-year dates.
#include "app/input/Calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/DateTime.h"
#include "platform/weather/Calendar.h"

namespace m44::app {
namespace {

struct CalendarFixture {
    forms::testing::FormTestHost ui;
    forms::Form form{ui.Host(), "frmWeather"};
    forms::PictureBox& pic = form.Add<forms::PictureBox>("picCalendar", 0, 0, 2862, 1830);
    forms::Label& lbl = form.Add<forms::Label>("lblMonth", 0, 0, 2862, 255);
    forms::ListBox& list = form.Add<forms::ListBox>("lstHolidays", 3000, 0, 1500, 1830);
    clsCalendar cal{ui.Host()};
    std::vector<int> added, removed;

    CalendarFixture() {
        cal.ClientPic(&pic);
        cal.ClientLbl(&lbl);
        cal.ClientList(&list);
        cal.OnAddHoliday.Connect([this](int d) { added.push_back(d); });
        cal.OnRemoveHoliday.Connect([this](int d) { removed.push_back(d); });
    }
    // A press in the middle of the cell of `day` of the month on show.
    void Press(int day) {
        const int p = day + cal.FirstColumn() - 1;
        const auto& c = cal.Cells().at(0);
        cal.MouseDown((static_cast<float>(p % 7) + 0.5f) * c.width,
                      (static_cast<float>(p / 7) + 0.5f) * c.height);
    }
};

TEST(Calendar, MonthLayoutFollowsTheFirstDay) {
    struct Case {
        int firstDay, month, column, rows;
    };
    const Case cases[] = {
        {0, 0, 0, 5},                              // January from a Sunday
        {0, 1, 3, 5},                              // February then starts on Wednesday
        {4, 1, 0, 4},                              // February from a Sunday fits 4 rows
        {5, 0, 5, 6},                              // 31 days from Friday need 6 rows
        {6, 0, 6, 6}, {4, 0, 4, 5}, {0, 3, 6, 6},  // April (30 days) from Saturday: 6 rows
        {6, 3, 5, 5},                              // April from Friday: 5 rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstDay) + "/" + std::to_string(c.month));
        CalendarFixture f;
        f.cal.FirstDay(c.firstDay);
        f.cal.Month(c.month);
        EXPECT_EQ(f.cal.FirstColumn(), c.column);
        EXPECT_EQ(f.cal.WeekRows(), c.rows);
        EXPECT_EQ(f.lbl.Caption(), clsCalendar::MonthText(c.month));
    }
}

TEST(Calendar, KeysMoveAcrossMonthsWithinTheYear) {
    struct Case {
        int month, day;
        std::int16_t key;
        int wantMonth, wantDay;
    };
    const Case cases[] = {
        {10, 30, 39, 11, 1},   // Right on 30 November: 1 December
        {11, 31, 39, 11, 31},  // Right on 31 December stays
        {0, 1, 37, 0, 1},      // Left on 1 January stays
        {0, 29, 40, 1, 5},     // Down from 29 January: 5 February
        {2, 1, 37, 1, 28},     // Left on 1 March: 28 February
        {1, 3, 38, 0, 27},     // Up from 3 February: 27 January
        {5, 10, 65, 5, 10},    // other keys do nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        CalendarFixture f;
        f.cal.FirstDay(3);
        f.cal.Month(c.month);
        f.Press(c.day);
        ASSERT_EQ(f.cal.SelectedDay(), c.day);
        f.cal.KeyDown(c.key);
        EXPECT_EQ(f.cal.Month(), c.wantMonth);
        EXPECT_EQ(f.cal.SelectedDay(), c.wantDay);
    }
}

TEST(Calendar, EnterAndDoubleClickSwitchMarks) {
    CalendarFixture f;
    f.cal.FirstDay(3);  // 1997 began on a Wednesday
    f.cal.Month(6);
    f.Press(4);
    f.cal.KeyDown(13);
    ASSERT_EQ(f.added, std::vector<int>{185});  // 4 July is day 185
    ASSERT_EQ(f.list.ListCount(), 1);
    EXPECT_EQ(f.list.List(0), "4 July");
    EXPECT_EQ(f.list.ItemData(0), 185);
    EXPECT_TRUE(f.cal.IsHoliday(185));
    EXPECT_TRUE(f.cal.Cells().at(3).holiday);

    f.cal.KeyDown(kCalendarDblClick);
    EXPECT_EQ(f.removed, std::vector<int>{185});
    EXPECT_EQ(f.list.ListCount(), 0);
    EXPECT_FALSE(f.cal.IsHoliday(185));

    // A press past the month's last day keeps the selection and blocks the double click.
    const int p = 31 + f.cal.FirstColumn();  // the cell after 31 July
    const auto& c = f.cal.Cells().at(0);
    f.cal.MouseDown((static_cast<float>(p % 7) + 0.5f) * c.width,
                    (static_cast<float>(p / 7) + 0.5f) * c.height);
    EXPECT_EQ(f.cal.SelectedDay(), 4);
    f.cal.KeyDown(kCalendarDblClick);
    EXPECT_EQ(f.added.size(), 1u);
}

TEST(Calendar, FocusHidesAndRestoresTheSelection) {
    CalendarFixture f;
    f.cal.Month(0);
    f.Press(12);
    f.cal.LostFocus();
    EXPECT_EQ(f.cal.SelectedDay(), -1);
    EXPECT_FALSE(f.cal.Cells().at(11).selected);
    f.cal.GotFocus();
    EXPECT_EQ(f.cal.SelectedDay(), 12);
    EXPECT_TRUE(f.cal.Cells().at(11).selected);
    EXPECT_EQ(f.cal.Cells().at(11).textOffset, 5.0f);
}

TEST(Calendar, AddHolidayListsWithoutEventsAndChecksTheDay) {
    CalendarFixture f;
    f.cal.AddHoliday(359, true);
    f.cal.AddHoliday(359, true);
    EXPECT_EQ(f.list.ListCount(), 2);
    EXPECT_EQ(f.list.List(0), "25 December");
    EXPECT_TRUE(f.added.empty());
    EXPECT_THROW(f.cal.AddHoliday(0, true), RuntimeError);
    EXPECT_THROW(f.cal.AddHoliday(366, true), RuntimeError);
    EXPECT_THROW(f.cal.GetDaysInMonth(12), RuntimeError);
}

// Holiday dates of real years, as published calendars give them.
TEST(HolidayDates, MovingHolidaysOfRealYears) {
    struct Case {
        int year;
        int jan1;  // weekday, 0 Sunday
        int mlk, presidents, memorial, labor, columbus, thanksgiving;
    };
    const Case cases[] = {
        {2019, 2, 21, 18, 27, 2, 14, 28}, {2020, 3, 20, 17, 25, 7, 12, 26},
        {2021, 5, 18, 15, 31, 6, 11, 25}, {2023, 0, 16, 20, 29, 4, 9, 23},
        {2024, 1, 15, 19, 27, 2, 14, 28}, {2025, 3, 20, 17, 26, 1, 13, 27},
        {2026, 4, 19, 16, 25, 7, 12, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(WeekdayOfJanuary1(c.year), c.jan1);
        std::map<std::string, std::pair<int, int>> got;
        for (const auto& h : UsFederalHolidays(c.year)) got[h.name] = {h.month, h.day};
        EXPECT_EQ(got["Martin Luther King Jr. Day"], std::make_pair(1, c.mlk));
        EXPECT_EQ(got["Washington's Birthday"], std::make_pair(2, c.presidents));
        EXPECT_EQ(got["Memorial Day"], std::make_pair(5, c.memorial));
        EXPECT_EQ(got["Labor Day"], std::make_pair(9, c.labor));
        EXPECT_EQ(got["Columbus Day"], std::make_pair(10, c.columbus));
        EXPECT_EQ(got["Thanksgiving Day"], std::make_pair(11, c.thanksgiving));
        EXPECT_EQ(got["Independence Day"], std::make_pair(7, 4));
    }
}

// In a year of 365 days the calendar puts each moving holiday in its weekday's column.
TEST(HolidayDates, CalendarColumnsMatchTheWeekdays) {
    for (int year : {2019, 2021, 2023, 2025, 2026}) {
        SCOPED_TRACE(year);
        CalendarFixture f;
        f.cal.FirstDay(WeekdayOfJanuary1(year));
        for (const auto& h : UsFederalHolidays(year)) {
            f.cal.Month(h.month - 1);
            const int col = (h.day + f.cal.FirstColumn() - 1) % 7;
            if (h.name == "Thanksgiving Day") {
                EXPECT_EQ(col, 4);
            }
            if (h.name == "Memorial Day" || h.name == "Labor Day") {
                EXPECT_EQ(col, 1);
            }
            f.cal.AddHoliday(weather::DayOfYear(h.month, h.day), true);
        }
        EXPECT_EQ(f.list.ListCount(), static_cast<int>(UsFederalHolidays(year).size()));
    }
}

// Every date of the year sits in the column of its real weekday, leap years included:
// there February 29th (which has no day of its own) still moves March to December on by
// one column.
TEST(HolidayDates, EveryDateSitsUnderItsWeekday) {
    for (int year : {2023, 2024, 2020, 2100, 2000}) {
        SCOPED_TRACE(year);
        const bool leap = Day(DateSerial(year, 3, 0)) == 29;  // the day before March 1st
        CalendarFixture f;
        f.cal.FirstDay(WeekdayOfJanuary1(year));
        f.cal.LeapYear(leap);
        EXPECT_EQ(f.cal.LeapYear(), leap);
        for (int month = 0; month < 12; ++month) {
            f.cal.Month(month);
            ASSERT_EQ(
                f.cal.Cells().size(),
                static_cast<std::size_t>(f.cal.GetDaysInMonth(static_cast<std::int16_t>(month))))
                << "February 29th is never shown";
            for (const CalendarCell& c : f.cal.Cells()) {
                const int column = static_cast<int>(std::lround(c.x / c.width));
                const int weekday = Weekday(DateSerial(year, month + 1, c.day), vbSunday) - 1;
                ASSERT_EQ(column, weekday) << (month + 1) << "/" << c.day;
                ASSERT_LT(c.y + c.height, f.cal.WeekRows() * c.height + 0.5f)
                    << "inside the month's rows";
            }
        }
    }
}

}  // namespace
}  // namespace m44::app
