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

using m44::testing::TempDir;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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
    const std::string ip = Bytes(dir.File("QZT42MLE.RO")), si = Bytes(dir.File("QZT42MLM.RO"));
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
        if (k > 0) EXPECT_NEAR(std::stod(row[7]), t / k, 0.011 + 0.005 * t / k);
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
