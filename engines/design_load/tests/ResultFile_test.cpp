// The design-load result file: size and layout, byte-identical repeats, a round trip through a
// fresh calculator, files that do not fit the air system, and a save that fails half way.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engines/design_load/tests/DLTestSupport.h"

namespace m44::designload {
namespace {

using testing::DesignRun;
namespace fs = std::filesystem;

template <class T>
T At(const std::string& bytes, std::size_t offset) {
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

class ResultFile : public ::testing::Test {
  protected:
    void SetUp() override {
        run.project.CityWeather();
        space = run.project.PerimeterOffice("Office", 9);
        system = run.project.VavSystem(1, [&](int) { return space; });
        ASSERT_TRUE(run.Calculate(system)) << run.Events();
        path = run.project.Path("S00.DAT");  // prefix "S", index 0
    }
    std::string Bytes() const { return m44::testing::ReadBytes(path); }

    DesignRun run;
    std::int16_t space = 0;
    std::shared_ptr<items::AirSystemData> system;
    fs::path path;
};

TEST_F(ResultFile, LayoutSizeAndRepeat) {
    ASSERT_TRUE(run.calc.Save());
    const std::string first = Bytes();
    ASSERT_EQ(first.size(), 250300u);  // one zone of one space
    EXPECT_EQ(run.calc.ResultFileBytes(), 250300);
    // The system's July 15:00 cooling record.
    EXPECT_EQ(At<std::int16_t>(first, 21838), 7);
    EXPECT_EQ(At<std::int16_t>(first, 21840), 15);
    const float tot = run.calc.DLAir()->CoolingLoads(7, 15)->TotClgSens();
    EXPECT_GT(tot, 0.0f);
    EXPECT_EQ(At<float>(first, 21838 + 68), tot);
    ASSERT_TRUE(run.calc.Save());
    EXPECT_EQ(Bytes(), first);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(ResultFile, AFreshCalculatorReadsEqualResults) {
    ASSERT_TRUE(run.calc.Save());
    CDesignLoad fresh;
    fresh.SetAirSystem(system);
    EXPECT_FALSE(fresh.Load());  // before Setup
    fresh.Setup(run.project.Common());
    ASSERT_TRUE(fresh.Load());
    EXPECT_EQ(fresh.SSAir()->CoolCoilTot(), run.calc.SSAir()->CoolCoilTot());
    EXPECT_EQ(fresh.HLZone(1)->HLZoneClg(7, 15)->DB(), run.calc.HLZone(1)->HLZoneClg(7, 15)->DB());
    // Written again elsewhere, the loaded results give the same bytes.
    m44::testing::TempDir other;
    auto common = run.project.Common();
    common->SetWorkPath(other.path().string());
    fresh.Setup(common);
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(m44::testing::ReadBytes(other.path() / "S00.DAT"), Bytes());
}

TEST_F(ResultFile, AFileThatDoesNotFitTheSystemIsRefusedAndTouchesNothing) {
    ASSERT_TRUE(run.calc.Save());
    const std::string good = Bytes();
    const std::string cases[] = {
        good.substr(0, good.size() - 1),         // truncated
        good + std::string(1, '\0'),             // extended
        good + std::string(57852 + 1338, '\0'),  // a two-zone system's size
        std::string(),                           // empty
    };
    for (const std::string& bytes : cases) {
        m44::testing::WriteBytes(path, bytes);
        CDesignLoad fresh;
        std::vector<ErrorEventArgs> errors;
        fresh.OnError.Connect([&](const ErrorEventArgs& e) { errors.push_back(e); });
        fresh.SetAirSystem(system);
        fresh.Setup(run.project.Common());
        fresh.SSAir()->SetCoolCoilTot(123.0f);
        fresh.DXXFileHeader()->SetSystemName("Marker");
        EXPECT_FALSE(fresh.Load()) << bytes.size();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Method, "Load()");
        EXPECT_NE(errors[0].Description.find("do not belong to the air system"), std::string::npos);
        EXPECT_EQ(fresh.SSAir()->CoolCoilTot(), 123.0f);
        EXPECT_EQ(fresh.DXXFileHeader()->SystemName().substr(0, 6), "Marker");
    }
    // No file: False without an event.
    fs::remove(path);
    CDesignLoad fresh;
    int events = 0;
    fresh.OnError.Connect([&](const ErrorEventArgs&) { ++events; });
    fresh.SetAirSystem(system);
    fresh.Setup(run.project.Common());
    EXPECT_FALSE(fresh.Load());
    EXPECT_EQ(events, 0);
}

TEST_F(ResultFile, AFailedSaveLeavesThePreviousFileAsItWas) {
    ASSERT_TRUE(run.calc.Save());
    const std::string before = Bytes();
    run.calc.SSAir()->SetCoolCoilTot(run.calc.SSAir()->CoolCoilTot() + 1.0f);
    for (long long after : {0LL, 2000LL, 200000LL, 250299LL}) {
        run.calc.SetSaveFaultAfter(after);
        EXPECT_FALSE(run.calc.Save()) << after;
        EXPECT_EQ(Bytes(), before) << after;
        EXPECT_FALSE(fs::exists(path.string() + ".tmp")) << after;
    }
    run.calc.SetSaveFaultAfter(-1);
    EXPECT_TRUE(run.calc.Save());
    EXPECT_NE(Bytes(), before);
}

}  // namespace
}  // namespace m44::designload
