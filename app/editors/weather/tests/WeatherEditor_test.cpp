// The weather editor driven headless: opening, typing, tabs, OK, Cancel and its mends.
#include <gtest/gtest.h>

#include "app/editors/weather/tests/WeatherFixture.h"
#include "platform/items/WeatherData.h"

namespace m44::editors::testing {

TEST_F(WeatherEditorTest, OpensOnTheDesignParametersTab) {
    frmWeather& f = OpenEditor();
    ASSERT_FALSE(f.LoadFailed());
    EXPECT_EQ(f.SSTab1->Tab(), 0);
    EXPECT_EQ(f.TabState(0), kTabShown);
}

}  // namespace m44::editors::testing
