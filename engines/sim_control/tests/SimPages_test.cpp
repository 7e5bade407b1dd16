// Report page estimates: the edge cases of each mode as tables, counted through a prepared
// run.
#include "engines/sim_control/tests/SimFixture.h"

namespace m44::simcontrol::testing {
namespace {

using PagesTest = SimFixture;

template <class Kind>
long Estimate(SimFixture& f, CSimControl& sc, std::shared_ptr<FakeOptions<Kind>> opts,
              std::shared_ptr<CItemList> list, const CSCCommonData& rec) {
    (void)f;
    EXPECT_TRUE(sc.CreateSimContext(&rec, opts, list));
    EXPECT_TRUE(sc.Prepare());
    return sc.PageTotal();
}

TEST_F(PagesTest, SystemDesign) {
    const auto five = Vav(5, "Five"), three = Vav(3, "Three"), twelve = Vav(12, "Twelve");
    struct Case {
        const char* what;
        long system;
        std::vector<int> tables, graphs;
        int month, endMonth;  // of reports 5 and 6
        long pages;
    } cases[] = {
        {"nothing chosen", five, {}, {}, 1, 1, 0},
        {"zone sizing, 5 zones 5 spaces", five, {1}, {}, 1, 1, 2},
        {"zone sizing, 3 zones 3 spaces", three, {1}, {}, 1, 1, 1},
        {"space loads, 12 spaces", twelve, {4}, {}, 1, 1, 12},
        {"hourly system table July to July", five, {5}, {}, 7, 7, 0},
        {"hourly system graph July to July", five, {}, {5}, 7, 7, 1},
        {"hourly system table November to February", five, {5}, {}, 11, 2, 2},
        {"hourly system graph November to February", five, {}, {5}, 11, 2, 4},
        {"hourly zone table June to September, 3 zones", three, {6}, {}, 6, 9, 6},
        {"hourly zone graph June to September, 3 zones", three, {}, {6}, 6, 9, 12},
        {"zone loads, 5 zones", five, {3}, {}, 1, 1, 3},
        {"ventilation, 12 zones 12 spaces", twelve, {8}, {}, 1, 1, 2},
        {"psychrometrics table and graph", five, {7}, {7}, 1, 1, 3},
        {"index 9 counts nothing", five, {9}, {9}, 1, 1, 0},
    };
    for (const auto& c : cases) {
        auto opts = std::make_shared<FakeOptions<SystemDesignReportOptions>>();
        opts->c.tables = c.tables;
        opts->c.graphs = c.graphs;
        for (int r : {5, 6}) {
            opts->c.month[r] = static_cast<std::int16_t>(c.month);
            opts->c.endMonth[r] = static_cast<std::int16_t>(c.endMonth);
        }
        auto sc = Controller();
        const auto rec = Record();
        EXPECT_EQ(Estimate(*this, *sc, opts, List({c.system}), rec), c.pages) << c.what;
    }
    // A system that cannot be loaded adds nothing; the others still count.
    auto opts = std::make_shared<FakeOptions<SystemDesignReportOptions>>();
    opts->c.tables = {0};
    auto sc = Controller();
    const auto rec = Record();
    EXPECT_EQ(Estimate(*this, *sc, opts, List({five, 77, three}), rec), 2);
}

TEST_F(PagesTest, PlantDesign) {
    int made = 0;
    auto plant = [&](int type, int served) {
        items::PlantObject p;
        p.SetName("Plant " + std::to_string(++made));
        p.General().SetPlantType(KindFromStored<PlantType>(type));
        p.Systems().SetCount(static_cast<std::int16_t>(served));
        return SavePlant(p);
    };
    struct Case {
        const char* what;
        int type, served;
        std::vector<int> tables, graphs;
        int month, endMonth;
        long pages;
    } cases[] = {
        {"cooling sizing, 28 systems", 4, 28, {0}, {}, 1, 1, 1},
        {"cooling sizing, 29 systems", 4, 29, {0}, {}, 1, 1, 2},
        {"cooling sizing, 73 systems", 4, 73, {0}, {}, 1, 1, 2},
        {"cooling sizing, 74 systems", 4, 74, {0}, {}, 1, 1, 3},
        {"cooling sizing of a boiler plant", 7, 10, {0}, {}, 1, 1, 0},
        {"heating sizing of a boiler plant", 7, 10, {1}, {}, 1, 1, 1},
        {"cool storage counts nothing", 5, 10, {0, 1, 2}, {2}, 1, 3, 0},
        {"design-day loads January to March", 4, 1, {2}, {2}, 1, 3, 2},
        {"design-day loads January to April", 4, 1, {2}, {2}, 1, 4, 4},
    };
    for (const auto& c : cases) {
        auto opts = std::make_shared<FakeOptions<PlantDesignReportOptions>>();
        opts->c.tables = c.tables;
        opts->c.graphs = c.graphs;
        opts->c.month[2] = static_cast<std::int16_t>(c.month);
        opts->c.endMonth[2] = static_cast<std::int16_t>(c.endMonth);
        auto sc = Controller();
        const auto rec = Record();
        const auto n = plant(c.type, c.served);
        EXPECT_EQ(Estimate(*this, *sc, opts, List({n}), rec), c.pages) << c.what;
    }
}

// The simulation estimates count every listed item; the hourly report takes the days of its
// period, asked as start month, start day, end month, end day.
TEST_F(PagesTest, Simulations) {
    const auto a = Vav(1, "A"), b = Vav(1, "B"), c = Vav(1, "C");
    struct Case {
        const char* what;
        std::vector<int> tables, graphs;
        int sm, sd, em, ed;
        long pages;
    } cases[] = {
        {"monthly table and graph, three systems", {0}, {0}, 1, 1, 1, 1, 6},
        {"hourly table, 1 to 31 January", {2}, {}, 1, 1, 1, 31, 93},
        {"hourly table, 30 December to 2 January", {2}, {}, 12, 30, 1, 2, 12},
        {"unmet and temperature tables, no such graphs", {3, 4}, {3, 4}, 1, 1, 1, 1, 6},
    };
    for (const auto& k : cases) {
        auto opts = std::make_shared<FakeOptions<SystemSimReportOptions>>();
        opts->c.tables = k.tables;
        opts->c.graphs = k.graphs;
        opts->c.startMonth = static_cast<std::int16_t>(k.sm);
        opts->c.startDay = static_cast<std::int16_t>(k.sd);
        opts->c.endMonth1 = static_cast<std::int16_t>(k.em);
        opts->c.endDay = static_cast<std::int16_t>(k.ed);
        auto sc = Controller();
        const auto rec = Record();
        EXPECT_EQ(Estimate(*this, *sc, opts, List({a, b, c}), rec), k.pages) << k.what;
    }
}

TEST_F(PagesTest, Buildings) {
    items::BuildingObject b;
    b.SetName("Empty");
    const auto n = SaveBuilding(b);
    struct Case {
        const char* what;
        std::vector<int> reports;
        int days;
        long pages;
    } cases[] = {
        {"hourly profiles, 15 days", {12}, 15, 0},
        {"hourly profiles, 16 days", {12}, 16, 1},
        {"billing details", {11}, 1, 2},
        {"energy and emissions summary", {1}, 1, 2},
        {"every report 0 to 13, 32 days", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 32, 17},
    };
    for (const auto& k : cases) {
        auto opts = std::make_shared<FakeOptions<BuildingReportOptions>>();
        opts->c.tables = k.reports;
        opts->c.startMonth = 3;
        opts->c.startDay = 1;
        opts->c.endMonth1 = k.days > 31 ? 4 : 3;
        opts->c.endDay = static_cast<std::int16_t>(k.days > 31 ? k.days - 31 : k.days);
        auto sc = Controller();
        const auto rec = Record();
        EXPECT_TRUE(sc->CreateSimContext(&rec, opts, List({n})));
        // A building without systems is a data error, but the pages are counted before.
        EXPECT_TRUE(sc->Prepare());
        EXPECT_EQ(sc->PageTotal(), k.pages) << k.what;
    }
}

}  // namespace
}  // namespace m44::simcontrol::testing
