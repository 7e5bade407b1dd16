// How windows look to a user of the real program on a private X display, reached with real
// clicks: the rows of a drop-down list have room for their text, and the wall editor shows
// the units of its columns and its current-row marker as a glyph, not as the digit "8".
// Window pictures go beside the test output.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/main/tests/FreshDesktop.h"

namespace m44::qzt::testing {

using namespace std::chrono_literals;

namespace {

int Px(int twips) { return twips / 15; }

// The selection colour of the lists (blue, whatever its exact shade).
bool Highlight(QRgb p) {
    const QColor c(p);
    return c.blue() > 150 && c.red() < 120 && c.green() > 90 && c.green() < 200;
}

// Rows (top, bottom) of a picture's area where at least half the pixels are the selection
// colour: the highlighted rows of a list.
std::vector<std::pair<int, int>> HighlightBands(const QImage& img, int x0, int x1, int y0, int y1) {
    std::vector<std::pair<int, int>> bands;
    int start = -1;
    for (int y = y0; y <= y1 && y < img.height(); ++y) {
        int n = 0;
        for (int x = x0; x < x1 && x < img.width(); ++x) n += Highlight(img.pixel(x, y)) ? 1 : 0;
        const bool lit = 2 * n >= (x1 - x0);
        if (lit && start < 0) start = y;
        if (!lit && start >= 0) {
            bands.emplace_back(start, y - 1);
            start = -1;
        }
    }
    if (start >= 0) bands.emplace_back(start, y1);
    return bands;
}

bool Dark(QRgb p) { return qGray(p) < 110; }

}  // namespace

class DesktopLayout : public FreshDesktopTest {
  protected:
    void SetUp() override {
        FreshDesktopTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(StartThroughSplash());
        x_->Handled();
    }

    QImage Picture(const XWindowInfo& w, const std::string& name) {
        const std::string path = (shots_ / name).string();
        EXPECT_TRUE(x_->Screenshot(w, path));
        return QImage(QString::fromStdString(path));
    }

    // Opens the item of the tree's node `row` (counted from the project's root, which is
    // selected at start) through its list's first row, as a user double-clicks it.
    std::optional<XWindowInfo> OpenFirstRowOf(int row, const std::string& editor) {
        auto main = x_->WaitSettled("frmMain", 5s);
        if (!main) return std::nullopt;
        // The tree's selected root row shows where its rows lie and how tall they are.
        const int menu = main->height - Px(8400);
        std::vector<std::pair<int, int>> bands;
        x_->WaitUntil(
            [&] {
                const QImage img = Picture(*main, "layout-main.png");
                bands = HighlightBands(img, 20, Px(2000) - 20, menu + Px(420), main->height);
                return !bands.empty();
            },
            20s);
        if (bands.empty()) {
            ADD_FAILURE() << "no selected row in the tree";
            return std::nullopt;
        }
        const int top = bands.front().first, height = bands.front().second - top + 1;
        x_->Click(main->x + 80, main->y + top + height * row + height / 2);
        x_->Handled();
        Picture(*main, "layout-main-" + editor + ".png");
        // The list's first row lies under its heading, a row's height below the tree's root.
        x_->Click(main->x + Px(2040) + 60, main->y + top + height + height / 2, 1, true);
        return x_->WaitSettled(editor, 10s);
    }
};

// A drop-down list's rows are as tall as the classic list's: the font's full height and a
// pixel, not the shorter height the font's embedded bitmaps report (text on the lines).
TEST_F(DesktopLayout, DropDownListRowsHaveRoomForTheirText) {
    auto weather = OpenFirstRowOf(1, "frmWeather");
    ASSERT_TRUE(weather) << "the weather editor did not open";
    x_->Handled();
    // The menu bar's height: the window less its declared client area (its status bar at
    // the bottom included).
    const int menu = weather->height - Px(7260);
    // Region, then Location and City, which fill from the choice before them: the combo
    // boxes on the design tab (tab, frame and box offsets). Each list is opened with a
    // click on its arrow, its rows measured, and a row chosen with a click.
    struct Box {
        const char* name;
        int left, top;
    };
    for (const Box& box : {Box{"Region", 120 + 120 + 1200, 120 + 420 + 120},
                           Box{"Location", 120 + 120 + 4800, 120 + 420 + 120},
                           Box{"City", 120 + 120 + 1200, 120 + 420 + 540}}) {
        SCOPED_TRACE(box.name);
        Picture(*weather, std::string("layout-weather-before-") + box.name + ".png");
        std::set<unsigned long> before;
        for (const auto& w : x_->Windows()) before.insert(w.id);
        x_->Click(weather->x + Px(box.left + 2400) - 8, weather->y + menu + Px(box.top + 157));
        std::optional<XWindowInfo> popup;
        x_->WaitUntil(
            [&] {
                for (const auto& w : x_->Windows())
                    if (!before.count(w.id) && w.width > 40 && w.height >= 10) popup = w;
                return popup.has_value();
            },
            20s);
        ASSERT_TRUE(popup) << "no drop-down list";
        // Hovering a row highlights it: the highlight is one row's height.
        const int hoverY = popup->y + 7;
        x_->MovePointer(popup->x + popup->width / 3, hoverY);
        std::vector<std::pair<int, int>> bands;
        x_->WaitUntil(
            [&] {
                const QImage img = Picture(*popup, std::string("layout-") + box.name + "-list.png");
                bands = HighlightBands(img, 3, popup->width - 24, 0, popup->height - 1);
                return !bands.empty();
            },
            20s);
        ASSERT_FALSE(bands.empty()) << "no highlighted row";
        x_->Handled();  // the highlight drawn whole
        {
            const QImage img = Picture(*popup, std::string("layout-") + box.name + "-list.png");
            bands = HighlightBands(img, 3, popup->width - 24, 0, popup->height - 1);
        }
        ASSERT_FALSE(bands.empty()) << "the highlighted row went";
        const int row = bands.front().second - bands.front().first + 1;
        std::cerr << box.name << " list rows are " << row << " px\n";
        EXPECT_GE(row, 13) << "the rows are narrower than the classic list's";
        x_->Click(popup->x + popup->width / 3, hoverY);
        x_->Handled();
    }
}

// The wall editor names the unit of every value column and of the overall U-value, and the
// current-row marker is the symbol font's small triangle.
TEST_F(DesktopLayout, WallEditorShowsItsUnitsAndItsRowMarker) {
    auto wall = OpenFirstRowOf(8, "frmWall");
    ASSERT_TRUE(wall) << "the wall editor did not open";
    x_->Handled();
    const int menu = wall->height - Px(6700);
    const QImage img = Picture(*wall, "layout-wall.png");
    // The unit under each value column's head: two lines of text above the rows, where
    // the head alone is one.
    for (const int left : {3600, 4800, 6000, 7200, 8400}) {
        SCOPED_TRACE(left);
        // Lines of text are apart by more than the gap over an "i".
        int lines = 0, blank = 3;
        for (int y = menu + Px(870); y < menu + Px(1320) - 2; ++y) {
            bool ink = false;
            for (int x = Px(left); x < Px(left + 1150) && !ink; ++x) ink = Dark(img.pixel(x, y));
            if (ink && blank >= 3) ++lines;
            blank = ink ? 0 : blank + 1;
        }
        EXPECT_EQ(lines, 2) << "no unit under the column head";
    }
    // The overall U-value's unit: text right of the value, on the caption's line (the
    // lowest text of the window's left column).
    int captionLine = -1;
    for (int y = img.height() - 1; y > menu + Px(1320) && captionLine < 0; --y)
        for (int x = Px(120); x < Px(1800); ++x)
            if (Dark(img.pixel(x, y))) captionLine = y;
    ASSERT_GT(captionLine, 0) << "no Overall U-Value caption";
    int unitInk = 0;
    for (int y = captionLine - 10; y <= captionLine + 2; ++y)
        for (int x = Px(3180); x < Px(4900); ++x) unitInk += Dark(img.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(unitInk, 10) << "no unit beside the overall U-value";

    // The marker blinks in the row headers' column: over a few blinks, every line of its
    // ink is one solid run (a triangle), where the digit 8 has two strokes on most lines.
    // The picture is taken again until the marker is in its lit phase.
    int lines = 0, split = 0;
    const bool seen = x_->WaitUntil(
        [&] {
            const QImage m = Picture(*wall, "layout-wall-marker.png");
            lines = split = 0;
            for (int y = menu + Px(1320); y < menu + Px(1680 + 9 * 360); ++y) {
                int runs = 0;
                bool in = false;
                for (int x = 0; x < Px(120); ++x) {
                    const bool ink = Dark(m.pixel(x, y));
                    if (ink && !in) ++runs;
                    in = ink;
                }
                if (runs > 0) ++lines;
                if (runs > 1) ++split;
            }
            return lines > 0;
        },
        20s);
    if (seen) {
        EXPECT_EQ(split, 0) << "the marker is drawn as a digit";
    }
    EXPECT_TRUE(seen) << "no row marker in the headers' column";
}

}  // namespace m44::qzt::testing
