// A row of a space's grid set back to "not used" is no row: every row of every grid (wall
// exposures with their windows, shades and doors, roof exposures with their skylights,
// partitions, the floor) is put in use with everything it can hold, then set back to "not
// used" with its left-overs in place (as the editor leaves a roof row: area and types greyed)
// or with its types cleared to "(none)". The space then designs and simulates exactly as the
// same space that never had the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "engines/design_load/CDesignLoad.h"
#include "platform/items/DoorData.h"

namespace m44::annualsim::testing {
namespace {

enum class Grid { Wall, Roof, Partition, Floor };

struct Case {
    Grid grid;
    int row;         // 1-based, within its grid
    bool typesNone;  // the left-over types set to "(none)"
    std::string Name() const {
        static const char* kNames[] = {"wall", "roof", "partition", "floor"};
        return std::string(kNames[static_cast<int>(grid)]) + " row " + std::to_string(row) +
               (typesNone ? ", types (none)" : ", types kept");
    }
};

// Every row of every grid of a space, each with both kinds of left-overs: the counts are the
// space's own.
std::vector<Case> AllRows() {
    const items::SpaceData s;
    const std::pair<Grid, int> grids[] = {{Grid::Wall, s.WallExposureCount()},
                                          {Grid::Roof, s.RoofExposureCount()},
                                          {Grid::Partition, s.PartitionCount()},
                                          {Grid::Floor, 1}};
    std::vector<Case> cases;
    for (const auto& [grid, rows] : grids)
        for (int r = 1; r <= rows; ++r)
            for (bool none : {false, true})
                if (!none || grid == Grid::Wall || grid == Grid::Roof)
                    cases.push_back({grid, r, none});
    return cases;
}

// The row of the same grid that stays in use beside the case's row, so that used and unused
// rows are mixed (none for the single floor).
int Neighbour(int row, int rows) { return row % rows + 1; }

struct UnusedRows : AnnualFixture {
    std::int16_t wall = 0, roof = 0, window = 0, shade = 0, door = 0, office = 0;
    int saved = 0;

    UnusedRows() {
        project.SyntheticSimulationWeather(1);
        wall = project.StandardWall();
        roof = project.StandardRoof();
        window = project.StandardWindow();
        shade = project.Overhang();
        office = project.OfficeSchedule();
        items::DoorData d;
        d.New();
        d.SetName("Glass door");
        d.SetGrossArea(21.0f);
        d.SetGlassArea(8.0f);
        d.SetDoorUValue(0.4f);
        d.SetGlassUValue(0.55f);
        d.SetGlassShadeCoefficient(0.6f);
        door = project.Add(d);
    }

    // 1000 ft2 with equipment, and infiltration per wall area (so that a left-over wall area
    // would count), the neighbour of the case's row in use.
    items::SpaceData Base(const Case& c) const {
        items::SpaceData s;
        s.New();
        s.SetName("Ground floor office");
        s.SetFloorArea(1000.0f);
        s.SetAvgCeilingHeight(10.0f);
        s.People().SetOccupancy(0.0f);
        s.Lighting().SetOverheadWattage(0.0f);
        s.Equipment().SetEquipmentUnits(m44::PowerSpec::WattsPerFloorArea);
        s.Equipment().SetEquipmentWattage(1.0f);
        s.Equipment().SetEquipmentSchedule(office);
        auto& inf = s.Infiltration();
        inf.SetCoolingUnits(m44::InfiltrationSpec::AirflowPerWallArea);
        inf.SetCoolingValue(0.1f);
        inf.SetHeatingUnits(m44::InfiltrationSpec::AirflowPerWallArea);
        inf.SetHeatingValue(0.15f);
        inf.SetTypicalUnits(m44::InfiltrationSpec::AirflowPerWallArea);
        inf.SetTypicalValue(0.1f);
        switch (c.grid) {
            case Grid::Wall: {
                auto& w = s.WallExposure(Neighbour(c.row, s.WallExposureCount()));
                w.SetExposure(1);
                w.SetGrossArea(200.0f);
                w.SetWallType(wall);
                break;
            }
            case Grid::Roof: {
                auto& r = s.RoofExposure(Neighbour(c.row, s.RoofExposureCount()));
                r.SetExposure(17);
                r.SetGrossArea(500.0f);
                r.SetRoofType(roof);
                break;
            }
            case Grid::Partition: {
                auto& p = s.Partition(Neighbour(c.row, s.PartitionCount()));
                p.SetPartitionType(m44::PartitionType::Wall);
                p.SetArea(100.0f);
                p.SetUValue(0.3f);
                break;
            }
            case Grid::Floor:
                break;
        }
        return s;
    }

    // The case's row in use with everything it holds, then set back to "not used" as the
    // editor sets it: the exposure (or a partition's area, the floor's type) alone changes.
    void UseThenUnuse(items::SpaceData& s, const Case& c) const {
        switch (c.grid) {
            case Grid::Wall: {
                auto& w = s.WallExposure(c.row);
                w.SetExposure(9);
                w.SetGrossArea(400.0f);
                w.SetWallType(wall);
                w.SetWindowType(window, 1);
                w.SetWindowQuantity(3, 1);
                w.SetShadeType(shade, 1);
                w.SetWindowType(window, 2);
                w.SetWindowQuantity(1, 2);
                w.SetDoorType(door);
                w.SetDoorQuantity(2);
                w.SetExposure(0);
                if (c.typesNone) {
                    w.SetWallType(0);
                    for (int col = 1; col <= 2; ++col) {
                        w.SetWindowType(0, col);
                        w.SetShadeType(0, col);
                    }
                    w.SetDoorType(0);
                }
                break;
            }
            case Grid::Roof: {
                auto& r = s.RoofExposure(c.row);
                r.SetExposure(c.row % 2 == 0 ? 17 : 9);
                r.SetSlope(c.row % 2 == 0 ? 0 : 30);
                r.SetGrossArea(1000.0f);
                r.SetRoofType(roof);
                r.SetSkylightType(window);
                r.SetSkylightQuantity(4);
                r.SetExposure(0);
                if (c.typesNone) {
                    r.SetRoofType(0);
                    r.SetSkylightType(0);
                }
                break;
            }
            case Grid::Partition: {
                auto& p = s.Partition(c.row);
                p.SetPartitionType(m44::PartitionType::Ceiling);
                p.SetArea(300.0f);
                p.SetUValue(0.2f);
                p.SetArea(0.0f);
                break;
            }
            case Grid::Floor: {
                auto& f = s.Floor();
                f.SetFloorType(m44::FloorType::SlabOnGrade);
                f.SetArea(1000.0f);
                f.SetExposedPerimeter(100.0f);
                f.SetEdgeInsulationR(5.0f);
                f.SetFloorType(m44::FloorType::AboveConditioned);
                break;
            }
        }
    }

    // What the design gives the space: its hourly sensible loads, its heating components and
    // the system's sizing; then the year's coil loads of the simulation.
    std::vector<double> Results(items::SpaceData& s) {
        s.SetName("Office " + std::to_string(++saved));
        const std::int16_t index = project.Add(s);
        std::vector<double> v;
        {
            designload::CDesignLoad calc;
            std::string events;
            calc.OnError.Connect([&](const ErrorEventArgs& e) {
                events += e.Method + " " + std::to_string(e.Number) + " " + e.Description + "\n";
            });
            auto system = project.SingleZoneCav(index, 1500.0f, 100.0f, 1.0f);
            calc.SetAirSystem(system);
            calc.Setup(project.Common());
            if (!calc.Calculate()) {
                ADD_FAILURE() << "design: " << events;
                return v;
            }
            auto& t = calc.Tables();
            v.insert(v.end(), t.SpaceSensLoads.begin(), t.SpaceSensLoads.end());
            const auto& h = t.SysHtgLoads;
            for (float x :
                 {h.WallHtgSens, h.RoofHtgSens, h.GlassHtgSens, h.SkyHtgSens, h.DoorHtgSens,
                  h.FloorHtgSens, h.PartHtgSens, h.CeilHtgSens, h.InfilHtgSens, h.TotHtgSens})
                v.push_back(x);
            v.push_back(system->SizingData().SupplyAirflow());
        }
        auto system = project.SingleZoneCav(index, 1500.0f, 100.0f, 1.0f);
        ChooseOutputs(*system, {1, 31});
        errors.clear();
        auto calc = Make(system);
        if (!calc->Calculate()) {
            ADD_FAILURE() << "simulation: "
                          << (errors.empty() ? "" : errors[0].Method + " " + errors[0].Description);
            return v;
        }
        v.push_back(YearSum(*system, 1));
        v.push_back(YearSum(*system, 31));
        return v;
    }
};

TEST(UnusedRows, ARowSetBackToNotUsedIsNoRowInTheDesignAndTheSimulation) {
    UnusedRows f;
    for (const Case& c : AllRows()) {
        SCOPED_TRACE(c.Name());
        items::SpaceData never = f.Base(c);
        const std::vector<double> want = f.Results(never);
        ASSERT_FALSE(want.empty());
        items::SpaceData had = f.Base(c);
        f.UseThenUnuse(had, c);
        EXPECT_EQ(f.Results(had), want);
    }
}

// The rows in use are what the loads, reports and bulk tools walk: a grid's set holds the
// rows in use, by number, and nothing of a row set back.
TEST(UnusedRows, TheUsedSetsHoldOnlyTheRowsInUse) {
    UnusedRows f;
    for (const Case& c : AllRows()) {
        SCOPED_TRACE(c.Name());
        items::SpaceData s = f.Base(c);
        f.UseThenUnuse(s, c);
        std::vector<int> rows;
        switch (c.grid) {
            case Grid::Wall:
                for (const auto& u : s.UsedWalls()) rows.push_back(u.number);
                EXPECT_DOUBLE_EQ(s.UsedWallGrossArea(), 200.0);
                break;
            case Grid::Roof:
                for (const auto& u : s.UsedRoofs()) rows.push_back(u.number);
                break;
            case Grid::Partition:
                for (const auto& u : s.UsedPartitions()) rows.push_back(u.number);
                break;
            case Grid::Floor:
                EXPECT_EQ(s.UsedFloor(), nullptr);
                continue;
        }
        const int count = c.grid == Grid::Wall   ? s.WallExposureCount()
                          : c.grid == Grid::Roof ? s.RoofExposureCount()
                                                 : s.PartitionCount();
        EXPECT_EQ(rows, std::vector<int>{Neighbour(c.row, count)});
    }
}

}  // namespace
}  // namespace m44::annualsim::testing
