// The material library files written from the layer table: one record per row in both
// editions, the table's numbers on disk, and the table consistent with itself.
#include "platform/items/AssemblyLibraryFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/items/ElementLibraries.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

using m44::testing::ReadBytes;
using m44::testing::TempDir;

// The little-endian single at `at`.
float RealAt(const std::string& b, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(b[at + i]);
    return std::bit_cast<float>(u);
}

const std::string kTable = std::string(M44_ITEMS_DATA_DIR) + "/materials.csv";

TEST(AssemblyLibraryFiles, BothEditionsHoldTheTableRows) {
    TempDir dir;
    WriteMaterialLibraries(kTable, dir.Str(), "QZT42");
    const CsvRows rows = ReadCsvFile(kTable);
    const std::size_t n = rows.size() - 1;
    ASSERT_GT(n, 0u);
    const std::string ip = ReadBytes(dir.File("QZT42MLE.RO")),
                      si = ReadBytes(dir.File("QZT42MLM.RO"));
    ASSERT_EQ(ip.size(), n * 58);
    ASSERT_EQ(si.size(), n * 58);
    const auto ipMaterials = ReadMaterialLibrary(dir.File("QZT42MLE.RO"));
    const auto siMaterials = ReadMaterialLibrary(dir.File("QZT42MLM.RO"));
    ASSERT_EQ(ipMaterials.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = rows[i + 1];
        SCOPED_TRACE(row[0]);
        const std::size_t at = i * 58;
        const std::string nameIp = row[0] + " " + row[1];
        EXPECT_EQ(ip.substr(at, 32), nameIp + std::string(32 - nameIp.size(), ' '));
        EXPECT_EQ(Trim(siMaterials[i].name), row[0] + " " + row[2]);
        EXPECT_EQ(ip.substr(at + 32, 2), std::string(2, '\xFF')) << "in use: -1";
        // On disk the table's numbers: thickness in feet, then k, density, cp, R, weight.
        for (int c = 3; c <= 8; ++c)
            EXPECT_FLOAT_EQ(RealAt(ip, at + 34 + 4 * static_cast<std::size_t>(c - 3)),
                            std::stof(row[static_cast<std::size_t>(c)]))
                << rows[0][static_cast<std::size_t>(c)];
        EXPECT_EQ(ip.substr(at + 32, 26), si.substr(at + 32, 26))
            << "the SI edition holds the same inch-pound numbers";
        // The table agrees with itself to its printed precision: R = t/k, weight = rho t.
        const double t = std::stod(row[3]), k = std::stod(row[4]), rho = std::stod(row[5]);
        if (k > 0) {
            EXPECT_NEAR(std::stod(row[7]), t / k, 0.011 + 0.005 * t / k);
        }
        EXPECT_NEAR(std::stod(row[8]), rho * t, 0.051 + 0.005 * rho * t);
    }
    // Read back in inches: the 6 in. insulation's 0.5 ft is 6 in.
    const auto b15 =
        std::find_if(ipMaterials.begin(), ipMaterials.end(),
                     [](const LibraryMaterial& m) { return m.name.rfind("B15", 0) == 0; });
    ASSERT_NE(b15, ipMaterials.end());
    EXPECT_FLOAT_EQ(b15->thickness, 6.0f);
    EXPECT_FLOAT_EQ(b15->rValue, 20.0f);
}

// The masonry and roofing rows against their source: the SI materials of the EnergyPlus
// example files, as printed there, turned back into inch-pound units by the NIST SP 811
// factors (1 ft = 0.3048 m; 1 Btu/h.ft.F = 1.730735 W/m.K; 1 lb/ft3 = 16.01846 kg/m3;
// 1 Btu/lb.F = 4186.8 J/kg.K), and R and weight worked by hand from them.
TEST(AssemblyLibraryFiles, MasonryRowsAgreeWithTheirSourceAndTheHandWorkedValues) {
    struct Source {
        const char* code;
        double thicknessM, conductivityWmK, densityKgM3, specificHeatJkgK;
        double r;       // h.ft2.F/Btu, worked by hand: thickness / conductivity
        double weight;  // lb/ft2, worked by hand: density x thickness
    };
    const Source sources[] = {
        // 0.1014984 m = 0.333 ft; 0.7264224 W/m.K = 0.42; 0.333/0.42 = 0.793; 120 x 0.333 = 40.0
        {"C4", 0.1014984, 0.7264224, 1922.216, 836.8, 0.79, 40.0},
        // 0.2033016 m = 0.667 ft; 0.5707605 = 0.33; 0.667/0.33 = 2.021; 70 x 0.667 = 46.7
        {"C6", 0.2033016, 0.5707605, 1121.292, 836.8, 2.02, 46.7},
        // 0.2033016 m = 0.667 ft; 1.729577 = 1.00; 0.667/1.00 = 0.667; 140 x 0.667 = 93.4
        {"C10", 0.2033016, 1.729577, 2242.585, 836.8, 0.67, 93.4},
        // 0.01905 m = 0.0625 ft; 0.42; 0.0625/0.42 = 0.149; 100 x 0.0625 = 6.25
        {"E1", 1.905e-02, 0.7264224, 1601.846, 836.8, 0.15, 6.3},
        // 0.0095402 m = 0.0313 ft; 0.1902535 = 0.11; 0.0313/0.11 = 0.285; 70 x 0.0313 = 2.19
        {"E3", 9.5402403e-03, 0.1902535, 1121.292, 1673.6, 0.28, 2.2},
    };
    const CsvRows rows = ReadCsvFile(kTable);
    for (const Source& src : sources) {
        SCOPED_TRACE(src.code);
        const auto row = std::find_if(rows.begin() + 1, rows.end(),
                                      [&](const auto& r) { return r[0] == src.code; });
        ASSERT_NE(row, rows.end());
        const double t = std::stod((*row)[3]), k = std::stod((*row)[4]);
        EXPECT_NEAR(t, src.thicknessM / 0.3048, 0.0005);
        EXPECT_NEAR(k, src.conductivityWmK / 1.730735, 0.002);
        EXPECT_NEAR(std::stod((*row)[5]), src.densityKgM3 / 16.01846, 0.05);
        EXPECT_NEAR(std::stod((*row)[6]), src.specificHeatJkgK / 4186.8, 0.001);
        EXPECT_DOUBLE_EQ(std::stod((*row)[7]), src.r);
        EXPECT_DOUBLE_EQ(std::stod((*row)[8]), src.weight);
    }
}

TEST(AssemblyLibraryFiles, ADamagedTableIsReportedWithItsPlace) {
    TempDir dir;
    const std::string bad = dir.File("bad.csv");
    std::ofstream(bad) << "code,name_ip,name_si,thickness_ft,conductivity_btu_h_ft_f,"
                          "density_lb_ft3,specific_heat_btu_lb_f,r_value_h_ft2_f_btu,"
                          "weight_lb_ft2\nA1,Stucco,Stucco,0.08x,0.4,116,0.2,0.21,9.7\n";
    try {
        WriteMaterialLibraries(bad, dir.Str(), "QZT42");
        ADD_FAILURE() << "a damaged number must raise";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Description().find("thickness_ft"), std::string::npos) << e.Description();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("QZT42MLE.RO"))) << "nothing half written";
}

}  // namespace
}  // namespace m44::items
