// The design-load result file: size and layout, byte-identical repeats, a round trip through a
// fresh calculator, files that do not fit the air system, and a save that fails half way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "engines/design_load/tests/DLTestSupport.h"
#include "platform/items/airsystem/DesignResultFile.h"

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
    // Whether a temporary of the result file's name is left beside it.
    bool Temporary() const {
        for (const auto& e : fs::directory_iterator(path.parent_path()))
            if (e.path().filename().string().starts_with(path.filename().string() + ".tmp"))
                return true;
        return false;
    }

    DesignRun run;
    std::int16_t space = 0;
    std::shared_ptr<items::AirSystemData> system;
    fs::path path;
};

TEST_F(ResultFile, LayoutSizeAndRepeat) {
    ASSERT_TRUE(run.calc.Save());
    const std::string first = Bytes();
    ASSERT_EQ(first.size(), 250300u + 100u);  // one zone of one space, and the seal
    EXPECT_EQ(run.calc.ResultFileBytes(), 250300);
    EXPECT_EQ(first.substr(250300, 4), "M44U");
    const items::DesignInputsKey inputs = run.calc.InputsKey();
    EXPECT_EQ(first.substr(250304, 32), std::string(inputs.begin(), inputs.end()));
    // The system's July 15:00 cooling record.
    EXPECT_EQ(At<std::int16_t>(first, 21838), 7);
    EXPECT_EQ(At<std::int16_t>(first, 21840), 15);
    const float tot = run.calc.DLAir()->CoolingLoads(7, 15)->TotClgSens();
    EXPECT_GT(tot, 0.0f);
    EXPECT_EQ(At<float>(first, 21838 + 68), tot);
    ASSERT_TRUE(run.calc.Save());
    EXPECT_EQ(Bytes(), first);
    EXPECT_FALSE(Temporary()) << "a temporary was left";
}

// Write calls this process has made so far (the kernel's count, /proc/self/io); -1 unknown.
long long WriteCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "syscw:") return value;
    return -1;
}

// The file goes out through the stream's own 64 KB buffer: a quarter megabyte of results in
// a few write calls (the seal one more), not one call for every 4 KB block of the disk.
TEST_F(ResultFile, IsWrittenInFewCalls) {
    if (WriteCalls() < 0) GTEST_SKIP() << "no /proc/self/io";
    const long long before = WriteCalls();
    ASSERT_TRUE(run.calc.Save());
    const long long calls = WriteCalls() - before;
    const long long bytes = run.calc.ResultFileBytes();
    EXPECT_LE(calls, bytes / 65536 + 3) << calls << " write calls for " << bytes << " bytes";
    EXPECT_EQ(
        items::CheckDesignResultFile(path.string(), bytes, system->Index(), run.calc.InputsKey()),
        items::DesignResultState::Sealed);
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

// Every value field of the system sizing summary, with its size (4 Single, 8 Double, 0 not a
// number: integers, flags, texts), in the order the record packs them.
struct ValueField {
    const char* name;
    std::size_t offset;
    int bytes;
};
std::vector<ValueField> SizingSummaryFields() {
#define M44DL_TEST_SIZE_I16 2
#define M44DL_TEST_SIZE_MON 2
#define M44DL_TEST_SIZE_B16 2
#define M44DL_TEST_SIZE_F32 4
#define M44DL_TEST_SIZE_F64 8
#define M44DL_TEST_SIZE_RSV 4
#define M44DL_TEST_SIZE_RHI 4
#define M44DL_TEST_SIZE_S24 24
#define M44DL_TEST_SIZE_S32 32
#define M44DL_TEST_SIZE_F32A2 8
#define M44DL_TEST_SIZE_S24A2 48
#define M44DL_TEST_VALUE_I16 0
#define M44DL_TEST_VALUE_MON 0
#define M44DL_TEST_VALUE_B16 0
#define M44DL_TEST_VALUE_F32 4
#define M44DL_TEST_VALUE_F64 8
#define M44DL_TEST_VALUE_RSV 4
#define M44DL_TEST_VALUE_RHI 4
#define M44DL_TEST_VALUE_S24 0
#define M44DL_TEST_VALUE_S32 0
#define M44DL_TEST_VALUE_F32A2 4
#define M44DL_TEST_VALUE_S24A2 0
#define M44DL_TEST_SIZE_KIND(Set) 2
#define M44DL_TEST_VALUE_KIND(Set) 0
#define M44DL_TEST_FIELD(K, N)                            \
    fields.push_back({#N, offset, M44DL_TEST_VALUE_##K}); \
    offset += M44DL_TEST_SIZE_##K;
    std::vector<ValueField> fields;
    std::size_t offset = 0;
    M44DL_SSAIR_FIELDS(M44DL_TEST_FIELD)
#undef M44DL_TEST_FIELD
    EXPECT_EQ(offset, SSAirRecord::kBytes);
    std::erase_if(fields, [](const ValueField& f) { return f.bytes == 0; });
    return fields;
}

// Results changed in place are never taken: a sealed file whose seal does not hold is
// refused, and so is any value that is not a finite number, sealed or in a file of an
// earlier version (records only, no seal), which is still read as it was.
TEST_F(ResultFile, ChangedBytesAndValuesThatAreNotNumbersAreRefused) {
    ASSERT_TRUE(run.calc.Save());
    const std::string sealed = Bytes();
    const std::size_t records = static_cast<std::size_t>(run.calc.ResultFileBytes());
    ASSERT_EQ(sealed.size(), records + items::kDesignResultSealBytes);
    const std::string older = sealed.substr(0, records);
    // Where the system sizing summary lies: found by its cooling coil total.
    const float total = run.calc.SSAir()->CoolCoilTot();
    ASSERT_GT(total, 0.0f);
    const std::vector<ValueField> fields = SizingSummaryFields();
    const auto coil = std::find_if(fields.begin(), fields.end(), [](const ValueField& f) {
        return std::string(f.name) == "CoolCoilTot";
    });
    ASSERT_NE(coil, fields.end());
    const std::size_t record = 32 + WthrRecord::kBytes;  // after the header and the weather
    ASSERT_EQ(At<float>(sealed, record + coil->offset), total);

    auto load = [&](const std::string& bytes) {
        m44::testing::WriteBytes(path, bytes);
        CDesignLoad fresh;
        fresh.SetAirSystem(system);
        fresh.Setup(run.project.Common());
        return fresh.Load();
    };
    auto reseal = [&](std::string bytes) {
        bytes.resize(records);
        m44::testing::WriteBytes(path, bytes);
        items::SealDesignResultFile(path.string(), system->Index(), run.calc.InputsKey());
        return Bytes();
    };
    EXPECT_TRUE(load(sealed));
    EXPECT_FALSE(load(older)) << "a file without seal proves nothing";
    EXPECT_EQ(Bytes(), older) << "and is never sealed as found";
    for (const ValueField& f : fields) {
        SCOPED_TRACE(f.name);
        const std::size_t at = record + f.offset;
        auto put = [&](std::string bytes, double v) {
            if (f.bytes == 4) {
                const float x = static_cast<float>(v);
                std::memcpy(bytes.data() + at, &x, 4);
            } else {
                std::memcpy(bytes.data() + at, &v, 8);
            }
            return bytes;
        };
        for (double bad :
             {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
              std::numeric_limits<double>::infinity()}) {
            EXPECT_FALSE(load(put(sealed, bad))) << bad << " under the old seal";
            EXPECT_FALSE(load(reseal(put(sealed, bad)))) << bad << " sealed again";
            EXPECT_FALSE(load(put(older, bad))) << bad << " in an older file";
        }
        // A finite number changed under the seal is found by the checksum.
        EXPECT_FALSE(load(put(sealed, -5.2e20)));
        EXPECT_EQ(items::CheckDesignResultFile(path.string(), run.calc.ResultFileBytes(),
                                               system->Index(), run.calc.InputsKey()),
                  items::DesignResultState::Damaged);
        // A number no result can have (the bytes 0x7F of a file filled in by hand, a sign
        // or an exponent damaged) is refused sealed or not, and a file refused stays unsealed.
        struct Beyond {
            double value;
            bool sealed;
        };
        for (const Beyond& bad :
             {Beyond{3.3961514e38, false}, {-5.2e20, true}, {1.01e15, false}, {-1.01e15, true}}) {
            if (bad.sealed) {
                EXPECT_FALSE(load(reseal(put(sealed, bad.value)))) << bad.value << " sealed";
            } else {
                EXPECT_FALSE(load(put(older, bad.value))) << bad.value << " in an older file";
                EXPECT_EQ(Bytes(), put(older, bad.value)) << "a refused file is left as it was";
            }
        }
        // The largest results a building can have are taken.
        EXPECT_TRUE(load(reseal(put(sealed, f.bytes == 4 ? -0.99e15 : 0.99e15))));
    }
    {
        // A file of 0x7F bytes of the size: every value of it 3.4e38, every text and number
        // some character or 32639.
        EXPECT_FALSE(load(std::string(records, '\x7F')));
    }
    // A page of the file zeroed, or set to 0xFF, under the seal.
    for (char fill : {'\0', '\xFF'}) {
        std::string page = sealed;
        std::fill_n(page.begin() + 4096, 4096, fill);
        EXPECT_FALSE(load(page)) << int(fill);
    }
    EXPECT_TRUE(load(sealed));
}

// A file of an earlier version (records only) proves nothing of its bytes, whatever values
// they hold: it is refused, left as it was and never sealed as found, and the system is
// calculated again; the calculator's own file is then taken.
TEST_F(ResultFile, AFileWithoutSealIsCalculatedAgainNeverSealedAsFound) {
    ASSERT_TRUE(run.calc.Save());
    const std::string sealed = Bytes();
    const std::size_t records = static_cast<std::size_t>(run.calc.ResultFileBytes());
    m44::testing::WriteBytes(path, sealed.substr(0, records));
    ASSERT_EQ(items::CheckDesignResultFile(path.string(), run.calc.ResultFileBytes(),
                                           system->Index(), run.calc.InputsKey()),
              items::DesignResultState::Unsealed);
    CDesignLoad fresh;
    fresh.SetAirSystem(system);
    fresh.Setup(run.project.Common());
    EXPECT_FALSE(fresh.Load());
    EXPECT_EQ(Bytes(), sealed.substr(0, records)) << "left as it was";
    ASSERT_TRUE(run.calc.Save());
    EXPECT_EQ(Bytes(), sealed) << "written again and sealed as this program seals it";
    EXPECT_TRUE(fresh.Load());
}

// A calculation never writes a value no result can have: the save fails and the previous
// file stays (its reader would refuse it, and the system would never read its results).
TEST_F(ResultFile, AValueNoResultCanHaveIsNeverWritten) {
    ASSERT_TRUE(run.calc.Save());
    const std::string before = Bytes();
    const float kept = run.calc.SSAir()->CoolCoilTot();
    for (float bad : {3.4e38f, -5.2e20f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        run.calc.SSAir()->SetCoolCoilTot(bad);
        EXPECT_FALSE(run.calc.Save());
        EXPECT_EQ(Bytes(), before);
        EXPECT_FALSE(Temporary()) << "a temporary was left";
    }
    run.calc.SSAir()->SetCoolCoilTot(kept);
    EXPECT_TRUE(run.calc.Save());
}

TEST_F(ResultFile, AFailedSaveLeavesThePreviousFileAsItWas) {
    ASSERT_TRUE(run.calc.Save());
    const std::string before = Bytes();
    run.calc.SSAir()->SetCoolCoilTot(run.calc.SSAir()->CoolCoilTot() + 1.0f);
    for (long long after : {0LL, 2000LL, 200000LL, 250299LL}) {
        run.calc.SetSaveFaultAfter(after);
        EXPECT_FALSE(run.calc.Save()) << after;
        EXPECT_EQ(Bytes(), before) << after;
        EXPECT_FALSE(Temporary()) << after;
    }
    run.calc.SetSaveFaultAfter(-1);
    EXPECT_TRUE(run.calc.Save());
    EXPECT_NE(Bytes(), before);
}

// The result file goes out through one buffered stream, seeking only where a record is not
// next in line; its bytes are those of a writer that seeks before every record and buffers
// nothing. Three zones, the second with two spaces; read back through the buffer, the
// results give the same bytes again.
TEST(ResultFileStream, BufferedBytesEqualARecordByRecordWrite) {
    DesignRun run;
    run.project.CityWeather();
    const std::int16_t north = run.project.PerimeterOffice("North", 1);
    const std::int16_t east = run.project.PerimeterOffice("East", 5);
    const std::int16_t south = run.project.PerimeterOffice("South", 9);
    const std::int16_t spaces[3] = {north, east, south};
    auto system = run.project.VavSystem(3, [&](int z) { return spaces[z - 1]; });
    system->Zone(2).SetSpaceCount(2);
    system->Zone(2).SetSpaceIndex(north, 2);
    system->Zone(2).SetSpaceMultiplier(3, 2);
    ASSERT_TRUE(run.Calculate(system)) << run.Events();
    const fs::path path = run.project.Path("S00.DAT");

    run.calc.SetSaveUnbuffered(true);
    ASSERT_TRUE(run.calc.Save()) << run.Events();
    const std::string reference = m44::testing::ReadBytes(path);
    ASSERT_EQ(static_cast<long long>(reference.size()),
              191110 + 3 * 57852 + 4 * 1338 + items::kDesignResultSealBytes);
    run.calc.SetSaveUnbuffered(false);
    ASSERT_TRUE(run.calc.Save()) << run.Events();
    EXPECT_TRUE(m44::testing::ReadBytes(path) == reference);

    CDesignLoad fresh;
    fresh.SetAirSystem(system);
    fresh.Setup(run.project.Common());
    ASSERT_TRUE(fresh.Load());
    EXPECT_EQ(fresh.DLZone(2)->DLSpace(2)->Space()->Name(),
              run.calc.DLZone(2)->DLSpace(2)->Space()->Name());
    m44::testing::TempDir other;
    auto common = run.project.Common();
    common->SetWorkPath(other.path().string());
    fresh.Setup(common);
    ASSERT_TRUE(fresh.Save());
    EXPECT_TRUE(m44::testing::ReadBytes(other.path() / "S00.DAT") == reference);
}

}  // namespace
}  // namespace m44::designload
