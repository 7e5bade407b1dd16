// The chiller record and the chiller import: the byte layout, ".CD2" conversion, completion
// by chiller type (60 °F and 0 °F rows, minimum load, LCHWT factors), the damage table of
// refused files, the checked copy into a chiller and the defaults file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/editors/chiller/ChillerRecord.h"
#include "app/editors/chiller/ChillerTemplate.h"
#include "app/editors/chiller/modChillerImport.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::editors {
namespace {

// A catalog ".CD2" file: 500 tons at 44 °F / 85 °F, rows at 85, 80, 75, 70 °F (or the last
// at `lastRow`), power 0.6 kW/ton at full load falling with load.
std::vector<std::uint8_t> Cd2(std::int16_t catalog, float lastRow = 70.0f) {
    // Offsets are bytes from the start of the file and the fields are packed: the 16-bit catalog
    // type sits at the odd offset 35, right behind the 35-character name, so a typed pointer into
    // the buffer would be misaligned. Bytes that no line below sets stay 0.
    std::vector<std::uint8_t> b(kCd2Bytes, 0);
    const char name[] = "Catalog CH-500";
    std::memset(b.data(), ' ', 35);
    // sizeof counts the terminating zero, so 1 is taken off to keep it out of the blank-padded
    // name.
    std::memcpy(b.data(), name, sizeof name - 1);
    PutI16(b, 35, catalog);
    PutF32(b, 294, 44.0f);
    PutF32(b, 298, 85.0f);
    PutF32(b, 302, 500.0f);
    PutF32(b, 306, 0.6f);
    PutF32(b, 314, 1.1f);
    PutF32(b, 334, 5.0f);
    PutI16(b, 342, 4);
    PutI16(b, 344, 4);
    PutI16(b, 346, 1);
    const float temps[4] = {85, 80, 75, lastRow};
    for (int r = 0; r < 4; ++r) {
        PutF32(b, 348 + 4 * r, temps[r]);
        // The row capacities (520, 515, 510, 505) differ from the 500-ton rating, so a test can
        // tell which of the two filled a map column.
        PutF32(b, 364 + 4 * r, 520.0f - 5 * r);
        PutF32(b, 380 + 4 * r, 0.62f);
        // Component i varies fastest, then row r, then load point k: i 0, r 1, k 1 lies at 396 + 4
        // * 15 = 456. The last value, at 396 + 4 * 47 = 584, ends where the field at 588 begins.
        // The other two components hold 99 so that reading the wrong one shows up.
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i)
                PutF32(b, 396 + 4 * (i + 3 * r + 12 * k),
                       i == 0 ? 0.6f + 0.05f * k - 0.01f * r : 99.0f);
    }
    PutF32(b, 588, 1200.0f);
    PutF32(b, 592, 15.0f);
    PutF32(b, 608, 1500.0f);
    return b;
}

// A ".CD3" record of `type` with `rows` rows from 85 °F down by 5 °F (the last at `lastRow`)
// and 3 load points, power per ton (or totals).
ChillerRecord Cd3Record(std::int16_t type, int rows, float lastRow, bool totals = false) {
    ChillerRecord c;
    c.Name = "Imported";
    c.ChillerType = type;
    c.FullLoadLchwt = 44;
    c.FullLoadCondenserTemp = 85;
    c.FullLoadCapacity = 200;
    // InputUnits decides how the rating and the power map are read: 0 is kW per ton (0.7), 1 is
    // total kW (100). The rating, the units and the map must switch together.
    c.FullLoadInput = totals ? 100.0f : 0.7f;
    c.InputUnits = totals ? 1 : 0;
    c.FuelType = 3;
    c.CoolerFlowRate = 480;
    c.CoolerPressureDrop = 12;
    c.CondenserFlowRate = 600;
    // The loops below index maps of 6 rows with `rows`, so a larger count has to be patched into a
    // finished record, as the "rows 7" case does.
    c.MapRows = static_cast<std::int16_t>(rows);
    c.MapColumns = 3;
    c.MinimumLoad = 0;
    const std::int16_t points[3] = {100, 50, 25};
    for (int col = 0; col < 3; ++col) c.MapLoadPoint[col] = points[col];
    for (int r = 0; r < rows; ++r) {
        // `lastRow` replaces only the last temperature: 4 rows to 65 give 85, 80, 75, 65. It may
        // break the downward order, as 3 rows to 95 (85, 80, 95) do in the air-cooled test.
        c.MapCondenserTemp[r] = r == rows - 1 ? lastRow : 85.0f - 5 * r;
        for (int col = 0; col < 3; ++col) {
            c.CapacityMap[r][col] = 200.0f * points[col] / 100.0f;
            // Totals drop 2 kW a row and 30 kW a column, so row 3 reads 96, 66, 36. Per ton, the
            // columns are alike and the rows differ by 0.01.
            c.PerformanceMap[r][col] = totals ? 100.0f - 2 * r - 30 * col : 0.7f - 0.01f * r;
        }
    }
    return c;
}

std::vector<std::uint8_t> Bytes(const ChillerRecord& c) { return WriteChillerRecord(c); }

// A recognisable record to import into: a refused import must leave it equal to a fresh Marker(),
// and a successful one must overwrite it.
ChillerRecord Marker() {
    ChillerRecord m;
    m.Name = "staging";
    m.ChillerType = 4;
    return m;
}

}  // namespace

TEST(ChillerRecord, LayoutIs1604BytesWithMapsColumnAfterColumn) {
    ChillerRecord c = Cd3Record(1, 2, 80);
    c.CapacityMap[1][0] = 11.0f;  // row 2, column 1
    c.CapacityMap[0][1] = 22.0f;  // row 1, column 2
    const auto b = Bytes(c);
    ASSERT_EQ(b.size(), kChillerRecordBytes);
    float f;
    // The capacity map starts at byte 436. Row 2 of column 1 is the next float (+4), but column 2
    // starts 6 floats on (+24) although only 2 rows are in use, because the file stores the full 6
    // rows of a column.
    std::memcpy(&f, &b[436 + 4], 4);
    EXPECT_EQ(f, 11.0f);
    std::memcpy(&f, &b[436 + 24], 4);
    EXPECT_EQ(f, 22.0f);
    std::int16_t rows;
    std::memcpy(&rows, &b[358], 2);
    EXPECT_EQ(rows, 2);
    // Texts read back with their padding; every number as written.
    ChillerRecord back = ReadChillerRecord(b);
    EXPECT_EQ(back.Name, "Imported" + std::string(27, ' '));
    EXPECT_EQ(back.Notes, std::string(255, ' '));
    // The padding is the one difference expected, so the texts are put back and the equality then
    // covers the rest of the record.
    back.Name = c.Name;
    back.Notes = c.Notes;
    EXPECT_EQ(back, c);
}

TEST(ChillerImport, Cd2GivesFiveColumnsAndTheTypesCompletion) {
    ChillerRecord rec = Marker();
    // Blanks around the file name and a lower-case extension are accepted.
    const auto r = ImportChillerBytes(" chiller.cd2 ", Cd2(1), rec);
    ASSERT_EQ(r.outcome, ImportOutcome::Imported) << r.reason;
    EXPECT_EQ(rec.ChillerType, 1);
    EXPECT_EQ(rec.MapRows, 4);
    EXPECT_EQ(rec.MapColumns, 5);
    // Column 1 carries load point 999 and the four loads of the file move to columns 2 to 5, so
    // load point k of the file is found at map column index k + 1.
    const std::int16_t points[5] = {999, 100, 75, 50, 25};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(rec.MapLoadPoint[c], points[c]);
    EXPECT_EQ(rec.InputUnits, 0);
    EXPECT_EQ(rec.FuelType, 3);
    EXPECT_FLOAT_EQ(rec.FullLoadInput, 0.6f);
    // Part-load capacities scale the rating: 0.50 * 500 = 250, where the row's own 510 tons would
    // give 255. The 999 column takes the row's capacity, 520 - 5 * 2 = 510.
    EXPECT_FLOAT_EQ(rec.CapacityMap[2][3], 250.0f) << "50 % of 500 tons";
    EXPECT_FLOAT_EQ(rec.CapacityMap[2][0], 510.0f);
    EXPECT_FLOAT_EQ(rec.PerformanceMap[1][2], 0.6f + 0.05f - 0.01f) << "component 1, row 2, 75 %";
    // The factor and the minimum load follow from the chiller type: FactorsAndMinimumLoad gets the
    // same -0.025 and 12 for type 1 from a .CD3 record.
    EXPECT_FLOAT_EQ(rec.PerfFactorA, -0.025f);
    EXPECT_FLOAT_EQ(rec.MinimumLoad, 12.0f);
    EXPECT_FLOAT_EQ(rec.ElectricInput, 0.0f);
    // The setpoint follows the lowest row of the map, so completion rows must be added before it
    // is taken; the packaged and air-cooled tests show it moving down with the new row.
    EXPECT_FLOAT_EQ(rec.MinimumCondenserSetpoint, 70.0f);
    EXPECT_EQ(rec.Notes, kImportNote);
    EXPECT_EQ(rec.DataLock, 2);
    EXPECT_EQ(rec.DataSource, 3);
    EXPECT_EQ(rec.Name.substr(0, 14), "Catalog CH-500");

    // Catalog types 6 and 7 take their input from offset 314 and become types 7 and 8.
    ASSERT_EQ(ImportChillerBytes("a.CD2", Cd2(6), rec).outcome, ImportOutcome::Imported);
    // The record still holds the first import, so these values also show that a second import
    // replaces type, input and factor.
    EXPECT_EQ(rec.ChillerType, 7);
    EXPECT_FLOAT_EQ(rec.FullLoadInput, 1.1f);
    EXPECT_FLOAT_EQ(rec.SteamHeatContent, 869.2f);
    EXPECT_FLOAT_EQ(rec.PerfFactorA, -0.0088f);
}

TEST(ChillerImport, PackagedTypesGetA60DegreeRow) {
    ChillerRecord rec = Marker();
    ASSERT_EQ(ImportChillerBytes("x.CD3", Bytes(Cd3Record(3, 4, 65)), rec).outcome,
              ImportOutcome::Imported);
    // The 4 rows end at 65 °F, so a fifth is appended at 60 °F. It repeats the capacity and power
    // of the row above it; nothing is extrapolated.
    EXPECT_EQ(rec.MapRows, 5);
    EXPECT_FLOAT_EQ(rec.MapCondenserTemp[4], 60.0f);
    for (int c = 0; c < 3; ++c) {
        EXPECT_FLOAT_EQ(rec.CapacityMap[4][c], rec.CapacityMap[3][c]);
        EXPECT_FLOAT_EQ(rec.PerformanceMap[4][c], rec.PerformanceMap[3][c]);
    }
    EXPECT_FLOAT_EQ(rec.MinimumCondenserSetpoint, 60.0f);
    EXPECT_FLOAT_EQ(rec.PerfFactorA, -0.003f);

    // With 6 rows the map has no room for another, so the setpoint stays at the lowest row that
    // exists.
    ASSERT_EQ(ImportChillerBytes("x.CD3", Bytes(Cd3Record(3, 6, 65)), rec).outcome,
              ImportOutcome::Imported);
    EXPECT_EQ(rec.MapRows, 6) << "a full map gets no row";
    EXPECT_FLOAT_EQ(rec.MinimumCondenserSetpoint, 65.0f);
}

TEST(ChillerImport, AirCooledTypesGetAZeroDegreeRow) {
    ChillerRecord rec = Marker();
    // Units are totals here, so the reduction comes straight from the 100 kW rating and is
    // subtracted as it is: 96 - 6.4 = 89.6 and 66 - 6.4 = 59.6, while 5 - 6.4 would be negative
    // and is held at 0.
    ChillerRecord file = Cd3Record(10, 3, 95, true);
    file.PerformanceMap[2][2] = 5.0f;  // below the reduction: stops at 0
    ASSERT_EQ(ImportChillerBytes("x.CD3", Bytes(file), rec).outcome, ImportOutcome::Imported);
    ASSERT_EQ(rec.MapRows, 4);
    EXPECT_FLOAT_EQ(rec.MapCondenserTemp[3], 0.0f);
    // X = 100 kW × 0.08 × 0.8 = 6.4 kW.
    EXPECT_FLOAT_EQ(rec.PerformanceMap[3][0], file.PerformanceMap[2][0] - 6.4f);
    EXPECT_FLOAT_EQ(rec.PerformanceMap[3][1], file.PerformanceMap[2][1] - 6.4f);
    EXPECT_FLOAT_EQ(rec.PerformanceMap[3][2], 0.0f);
    EXPECT_FLOAT_EQ(rec.CapacityMap[3][1], file.CapacityMap[2][1]);
    // The file says 600, but an air-cooled type has no condenser water, so the import clears the
    // flow.
    EXPECT_FLOAT_EQ(rec.CondenserFlowRate, 0.0f);
    EXPECT_FLOAT_EQ(rec.MinimumCondenserSetpoint, 0.0f);

    // Per ton: (P × C − X) / C with X = 0.7 kW/ton × 200 tons × 0.064; a column without
    // capacity gets 0, not a division by zero.
    ChillerRecord perTon = Cd3Record(11, 3, 95, false);
    perTon.CapacityMap[2][2] = 0.0f;
    ASSERT_EQ(ImportChillerBytes("x.CD3", Bytes(perTon), rec).outcome, ImportOutcome::Imported);
    // X is 8.96 kW. Row 3 has 0.68 kW/ton at 200 tons, which is 136 kW, so the new row gets (136 -
    // 8.96) / 200 = 0.6352 kW/ton. This side is worked in double, hence the tolerance against the
    // float in the record.
    const double x = 0.7 * 200 * 0.08 * 0.8;
    const double p = perTon.PerformanceMap[2][0], c = perTon.CapacityMap[2][0];
    EXPECT_NEAR(rec.PerformanceMap[3][0], (p * c - x) / c, 1e-5);
    EXPECT_FLOAT_EQ(rec.PerformanceMap[3][2], 0.0f);
}

TEST(ChillerImport, FactorsAndMinimumLoad) {
    struct Case {
        std::int16_t type;
        float a, b, minLoad;
        float wantA, wantB, wantMin;
    };
    // A minimum load of 0 or below counts as not given and gets the type's value (20, 12 or 30
    // here), while 15 is kept. Type 1 replaces even the factors the file does give: -0.01 and
    // 0.001 become -0.025 and 0.
    for (const Case& k :
         {Case{2, -0.01f, 0, 15, -0.01f, 0, 15}, Case{2, 0, 0, 0, -0.01f, 0, 20},
          Case{12, 0, 0, -3, -0.0055f, 0, 20}, Case{1, -0.01f, 0.001f, 0, -0.025f, 0, 12},
          Case{8, 0, 0, 0, -0.0088f, 0, 30}}) {
        // Six rows fill the map, so no type in the table can gain a completion row.
        ChillerRecord file = Cd3Record(k.type, 6, 55);
        file.PerfFactorA = k.a;
        file.PerfFactorB = k.b;
        file.MinimumLoad = k.minLoad;
        ChillerRecord rec;
        ASSERT_EQ(ImportChillerBytes("f.CD3", Bytes(file), rec).outcome, ImportOutcome::Imported)
            << k.type;
        EXPECT_FLOAT_EQ(rec.PerfFactorA, k.wantA) << k.type;
        EXPECT_FLOAT_EQ(rec.PerfFactorB, k.wantB) << k.type;
        EXPECT_FLOAT_EQ(rec.MinimumLoad, k.wantMin) << k.type;
        EXPECT_FLOAT_EQ(rec.EngineEfficiency, 100.0f);
    }
}

TEST(ChillerImport, DamagedFilesAreRefusedAndChangeNothing) {
    // NaN compares false with any limit, so a check written as "below minimum or above maximum"
    // lets it through; a range check has to ask whether the value lies inside. The NaN cases guard
    // that form.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto good = Bytes(Cd3Record(2, 4, 70));
    // Each call builds a new valid record, applies one change and serialises it, so a refusal can
    // be pinned on that one field.
    auto with = [](std::function<void(ChillerRecord&)> f) {
        ChillerRecord c = Cd3Record(2, 4, 70);
        f(c);
        return WriteChillerRecord(c);
    };
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    // The extension fixes the length a file must have: a .CD2 one byte short or long is refused,
    // and so is a complete 1604-byte record under a .CD2 name.
    std::vector<std::uint8_t> short611(good.begin(), good.begin() + 611);
    std::vector<std::uint8_t> cd2_611(Cd2(1));
    cd2_611.pop_back();
    std::vector<std::uint8_t> cd2_613(Cd2(1));
    cd2_613.push_back(0);
    auto cd2With = [](std::size_t at, float v) {
        auto b = Cd2(1);
        PutF32(b, at, v);
        return b;
    };
    // Many values sit just past a limit (33.9, 70.1, 2.9, 250.1), so widening that limit by a
    // tenth makes its case fail. The temperature probes differ by format: 70.1 and 125.1 °F for
    // .CD3, 52.1 and 120.1 °F for .CD2. Row and column counts need refusing before the maps are
    // read, since they bound the loops over them.
    const std::vector<Case> cases = {
        {"further extension", "chiller.CD3.bak", good},
        {"extension alone", ".CD3", good},
        {"other extension", "chiller.CD4", good},
        {"1604 bytes named .CD2", "chiller.CD2", good},
        {"611-byte .CD2", "c.CD2", cd2_611},
        {"613-byte .CD2", "c.CD2", cd2_613},
        {"short .CD3", "c.CD3", short611},
        {"type 0", "c.CD3", with([](ChillerRecord& c) { c.ChillerType = 0; })},
        {"type 13", "c.CD3", with([](ChillerRecord& c) { c.ChillerType = 13; })},
        {"LCHWT 33.9", "c.CD3", with([](ChillerRecord& c) { c.FullLoadLchwt = 33.9f; })},
        {"LCHWT 70.1", "c.CD3", with([](ChillerRecord& c) { c.FullLoadLchwt = 70.1f; })},
        {"condenser 125.1", "c.CD3",
         with([](ChillerRecord& c) { c.FullLoadCondenserTemp = 125.1f; })},
        {"capacity 2.9", "c.CD3", with([](ChillerRecord& c) { c.FullLoadCapacity = 2.9f; })},
        {"capacity NaN", "c.CD3", with([&](ChillerRecord& c) { c.FullLoadCapacity = nan; })},
        {"cooler flow 4.9", "c.CD3", with([](ChillerRecord& c) { c.CoolerFlowRate = 4.9f; })},
        {"cooler drop 250.1", "c.CD3",
         with([](ChillerRecord& c) { c.CoolerPressureDrop = 250.1f; })},
        {"condenser flow -1", "c.CD3", with([](ChillerRecord& c) { c.CondenserFlowRate = -1; })},
        {"rows 7", "c.CD3", with([](ChillerRecord& c) { c.MapRows = 7; })},
        {"columns 0", "c.CD3", with([](ChillerRecord& c) { c.MapColumns = 0; })},
        {"StagedMap -1", "c.CD3", with([](ChillerRecord& c) { c.StagedMap = -1; })},
        {"InputUnits 2", "c.CD3", with([](ChillerRecord& c) { c.InputUnits = 2; })},
        {"FuelType 9", "c.CD3", with([](ChillerRecord& c) { c.FuelType = 9; })},
        {"negative cell", "c.CD3", with([](ChillerRecord& c) { c.PerformanceMap[1][1] = -0.1f; })},
        {"NaN cell", "c.CD3", with([&](ChillerRecord& c) { c.CapacityMap[3][2] = nan; })},
        {"infinite input", "c.CD3",
         with([](ChillerRecord& c) { c.FullLoadInput = std::numeric_limits<float>::infinity(); })},
        {"load point 1000", "c.CD3", with([](ChillerRecord& c) { c.MapLoadPoint[1] = 1000; })},
        {"factor 0.6", "c.CD3", with([](ChillerRecord& c) { c.CapFactorA = 0.6f; })},
        {"row temperature 200", "c.CD3",
         with([](ChillerRecord& c) { c.MapCondenserTemp[0] = 200; })},
        {".CD2 catalog type 11", "c.CD2",
         [] {
             // cd2With puts a float, so the 16-bit fields are patched by a lambda that is called
             // on the spot to yield the bytes.
             auto b = Cd2(1);
             PutI16(b, 35, 11);
             return b;
         }()},
        {".CD2 LCHWT 52.1", "c.CD2", cd2With(294, 52.1f)},
        {".CD2 condenser 120.1", "c.CD2", cd2With(298, 120.1f)},
        {".CD2 rows 5", "c.CD2",
         [] {
             // A .CD2 has room for 4 rows: the temperatures start at 348 and the row capacities at
             // 364, 16 bytes on. With a count of 5 the first capacity would be read as a
             // temperature.
             auto b = Cd2(1);
             PutI16(b, 342, 5);
             return b;
         }()},
        {".CD2 field 346", "c.CD2",
         [] {
             auto b = Cd2(1);
             PutI16(b, 346, 0);
             return b;
         }()},
        {".CD2 power NaN", "c.CD2", cd2With(396, nan)},
        {".CD2 row capacity negative", "c.CD2", cd2With(364, -5.0f)},
    };
    for (const Case& k : cases) {
        // A fresh record per case keeps one case from affecting the next, and comparing the whole
        // record catches one that was filled in part before the refusal.
        ChillerRecord rec = Marker();
        const ImportResult r = ImportChillerBytes(k.name, k.bytes, rec);
        EXPECT_EQ(r.outcome, ImportOutcome::Rejected) << k.what;
        EXPECT_EQ(rec, Marker()) << k.what;
    }
    // The undamaged base record passes, so the refusals above come from the damage and not from
    // the base.
    ChillerRecord rec = Marker();
    EXPECT_EQ(ImportChillerBytes("c.cd3", good, rec).outcome, ImportOutcome::Imported);
}

TEST(ChillerImport, TheProgramRoutineShowsError600) {
    forms::testing::FormTestHost t;
    m44::testing::TempDir dir;
    const std::string bad = dir.Str() + "/bad.CD3";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the import opens it.
    std::ofstream(bad, std::ios::binary) << "too short";
    ChillerRecord rec = Marker();
    // Starts at a value neither outcome uses, so the 0 after a refused file is known to have been
    // written. A missing file gives -1; the return value is false for both, so the flag is what
    // tells them apart.
    std::int16_t flag = 7;
    t.Boxes().Expect(
        "Error 600: The file you selected is not a valid chiller import file.\r\nPlease select a "
        "valid file.");
    EXPECT_FALSE(ChillerImport(t.Host(), bad, rec, flag));
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(rec, Marker());
    t.Boxes().Expect("File not found");
    EXPECT_FALSE(ChillerImport(t.Host(), dir.Str() + "/missing.CD3", rec, flag));
    EXPECT_EQ(flag, -1);
}

TEST(ChillerRecord, CopyIntoTheChillerChecksTheWholeRecordFirst) {
    items::ChillerData chiller;
    chiller.New();
    chiller.SetName("Kept");
    // Taken after New and SetName, so that equality after the refusal shows that the attempted
    // copy changed nothing.
    const auto before = chiller.Rec().ToJson();
    ChillerRecord rec;
    ASSERT_EQ(ImportChillerBytes("x.CD3", Bytes(Cd3Record(3, 4, 65)), rec).outcome,
              ImportOutcome::Imported);
    ChillerRecord bad = rec;
    // A copy that checked values as it went would have set the earlier members by the time it met
    // this one.
    bad.PerformanceMap[5][23] = -1.0f;  // the very last member copied
    EXPECT_THROW(LoadStructToObject(bad, chiller), RuntimeError);
    EXPECT_EQ(chiller.Rec().ToJson(), before) << "a refusal sets no member";

    LoadStructToObject(rec, chiller);
    EXPECT_EQ(chiller.Name(), "Kept") << "the record's name never reaches the chiller";
    EXPECT_EQ(chiller.ChillerType(), ChillerType::WCPackagedScrew);
    EXPECT_EQ(chiller.MapRows(), 5);
    EXPECT_EQ(chiller.DataLock(), ChillerDataLock::ImportLocked);
    // The chiller's map accessors count from 1 and the record's arrays from 0, so row 5, column 2
    // is [4][1]. Row 5 is the 60 °F row that the import added to the 4 in the file.
    EXPECT_FLOAT_EQ(chiller.MapCondenserTemp(5), 60.0f);
    EXPECT_FLOAT_EQ(chiller.CapacityMap(5, 2), rec.CapacityMap[4][1]);
    EXPECT_EQ(chiller.MapLoadPoint(3), 25);
}

TEST(ChillerRecord, AShortOrMissingDefaultsFileIsAnErrorNotAZeroRecord) {
    m44::testing::TempDir dir;
    const std::string path = dir.Str() + "/QZT42CHD.RO";
    {
        // The enclosing block closes the stream before the file is read. The file is bare records
        // back to back, and the type number is the record's position, counted from 1.
        std::ofstream out(path, std::ios::binary);
        for (std::int16_t t = 1; t <= 2; ++t) {
            const auto b = WriteChillerRecord(Cd3Record(t, 6, 55));
            out.write(reinterpret_cast<const char*>(b.data()),
                      static_cast<std::streamsize>(b.size()));
        }
    }
    EXPECT_EQ(ReadChillerDefaults(path, 2).ChillerType, 2);
    // Caught by hand because EXPECT_THROW cannot look at the error number: with two records
    // present, asking for the third must end in errInputPastEnd.
    try {
        ReadChillerDefaults(path, 3);
        FAIL() << "type 3 has no record";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errInputPastEnd);
    }
    EXPECT_THROW(ReadChillerDefaults(dir.Str() + "/none.RO", 1), RuntimeError);
}

}  // namespace m44::editors
