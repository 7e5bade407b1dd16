// The sample office over a measured year against the synthetic one of the same city. The
// synthetic year has a clear sky every day and a cosine season that swings down to the
// 99.6 % heating design dry bulb: it overstates the sun on the windows and the cooling, and
// it has no cold spell beyond the design value. Its winter is also colder on average than the
// measured one (Chicago: 42.8 F mean against the TMY3 year's 50.0 F), so the measured year
// does not need heat in more hours; it needs more at its coldest.
#include <gtest/gtest.h>

#include <algorithm>

#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "platform/items/MeasuredWeather.h"
#include "platform/items/WeatherData.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"

namespace m44::annualsim::testing {
namespace {

constexpr std::int16_t kSouth = 9;

struct Year {
    int heatingHours = 0;
    double heating = 0.0;      // MBh summed over the hours: central and terminal coils
    double southSolar = 0.0;   // Btu/ft2 on the office's south windows over the year
    double peakHeating = 0.0;  // MBh, the largest hour
    double cooling = 0.0;      // MBh summed: the central cooling coil
    double coldest = 1e9;      // F, the coldest hour
    double degreeHours = 0.0;  // F.h below 65 F
};

// The perimeter office facing south in a one-zone VAV system with reheat, water coils and an
// economizer, over the year given.
Year RunOffice(const items::SimWeatherSite& site, const items::SimWeatherHours& hours) {
    AnnualFixture f;
    {
        items::WeatherData w;
        w.SetDatabase(f.project.Db());
        w.SetSimDataFileName(f.project.SimWeatherFile());
        w.SetSimHourlyFileName(f.project.HourlyWeatherFile());
        w.SetSimulationWeather(site, hours);
        w.SetJanFirstDay(1);
        EXPECT_TRUE(w.Save(items::WeatherData::kSimulation));
    }
    const auto office = f.project.PerimeterOffice("Office", kSouth);
    auto system = f.project.VavSystem(1, [&](int) { return office; });
    f.project.SizeForSimulation(*system, 500.0f, 150.0f);
    system->CoolingCoil().SetSource(CoolingSource::ChilledWater);
    system->HeatingCoil().SetSource(HeatSource::HotWater);
    system->Economizer().SetPresent(true);
    AnnualFixture::ChooseOutputs(*system, {1, 31, 51});
    auto calc = f.Make(system);
    EXPECT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    Year y;
    for (int h = 1; h <= 8760; ++h) {
        const double q = system->OutputItem(31).Value(h) + system->OutputItem(51).Value(h);
        y.heating += q;
        y.heatingHours += q > 0.0;
        y.peakHeating = std::max(y.peakHeating, q);
        y.cooling += system->OutputItem(1).Value(h);
        const double t = hours.dryBulb[static_cast<std::size_t>(h - 1)];
        y.coldest = std::min(y.coldest, t);
        y.degreeHours += std::max(0.0, 65.0 - t);
    }
    // The sun on the office's windows as the simulation reads the year.
    items::WeatherData w;
    w.SetDatabase(f.project.Db());
    w.SetDesignDataFileName(f.project.Common()->DesWthFileName());
    w.SetSimDataFileName(f.project.SimWeatherFile());
    w.SetSimHourlyFileName(f.project.HourlyWeatherFile());
    EXPECT_TRUE(w.Load(items::WeatherData::kDesign));
    EXPECT_TRUE(w.Load(items::WeatherData::kSimulation, items::WeatherData::kSimHourlyPart));
    for (int d = 1; d <= 365; ++d)
        for (int h = 1; h <= 24; ++h) y.southSolar += w.HourlyTotalSolar(d, h, kSouth);
    return y;
}

TEST(AnnualWeather, TheMeasuredChicagoYearGivesLessSunLessCoolingAndItsColdSpells) {
    const weather::SyntheticClimate c = weather::ChicagoClimate();
    const Year synthetic = RunOffice(c.site, weather::MakeSyntheticWeatherYear(c));
    // Built by append, not operator+: g++ 12 warns falsely about a temporary's bounds.
    std::string path = M44_ITEMS_DATA_DIR;
    path.append("/measured/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw.gz");
    const items::EpwYear tmy3 = items::ReadEpwYearFile(path);
    ASSERT_EQ(tmy3.site.dataType, "TMY3");
    const Year measured = RunOffice(tmy3.site, tmy3.hours);
    SCOPED_TRACE(::testing::Message()
                 << "synthetic / measured: heating hours " << synthetic.heatingHours << " / "
                 << measured.heatingHours << ", heating " << synthetic.heating << " / "
                 << measured.heating << " MBh, peak " << synthetic.peakHeating << " / "
                 << measured.peakHeating << " MBh, cooling " << synthetic.cooling << " / "
                 << measured.cooling << " MBh, south sun " << synthetic.southSolar << " / "
                 << measured.southSolar << " Btu/ft2, coldest " << synthetic.coldest << " / "
                 << measured.coldest << " F, degree-hours " << synthetic.degreeHours << " / "
                 << measured.degreeHours);
    // Cloudy days: well under the clear sky's sun on the south windows, and less cooling.
    EXPECT_LT(measured.southSolar, 0.9 * synthetic.southSolar);
    EXPECT_GT(measured.southSolar, 0.4 * synthetic.southSolar);
    EXPECT_LT(measured.cooling, synthetic.cooling);
    // Cold spells below the design value, and a larger heating hour with them.
    EXPECT_LT(synthetic.coldest, -3.9);  // the 99.6 % design dry bulb, -4 F
    EXPECT_LT(measured.coldest, synthetic.coldest - 2.0);
    EXPECT_GT(measured.peakHeating, synthetic.peakHeating);
    // The milder measured winter: fewer degree-hours, yet heat in hours of cold spells.
    EXPECT_LT(measured.degreeHours, synthetic.degreeHours);
    EXPECT_GT(measured.heatingHours, 0);
}

}  // namespace
}  // namespace m44::annualsim::testing
