// Air systems: every member of every part round-trips through a save and a load, at the
// largest zone and space counts; result blocks follow the parts mask; limits refuse writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/items/tests/RecordFill.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

using testing::FillDistinct;
using testing::FirstDifference;
using testing::RaisedNumber;
using testing::TempProject;

struct PartCase {
    const char* name;
    std::function<Record&(AirSystemData&)> part;
};

const PartCase kParts[] = {
    {"General", [](AirSystemData& a) -> Record& { return a.General().Rec(); }},
    {"CoolingCoil", [](AirSystemData& a) -> Record& { return a.CoolingCoil().Rec(); }},
    {"HeatingCoil", [](AirSystemData& a) -> Record& { return a.HeatingCoil().Rec(); }},
    {"Ventilation", [](AirSystemData& a) -> Record& { return a.Ventilation().Rec(); }},
    {"VentReclaim", [](AirSystemData& a) -> Record& { return a.VentReclaim().Rec(); }},
    {"Economizer", [](AirSystemData& a) -> Record& { return a.Economizer().Rec(); }},
    {"PrecoolCoil", [](AirSystemData& a) -> Record& { return a.PrecoolCoil().Rec(); }},
    {"PreheatCoil", [](AirSystemData& a) -> Record& { return a.PreheatCoil().Rec(); }},
    {"Humidifier", [](AirSystemData& a) -> Record& { return a.Humidifier().Rec(); }},
    {"Dehumidifier", [](AirSystemData& a) -> Record& { return a.Dehumidifier().Rec(); }},
    {"SupplyFan", [](AirSystemData& a) -> Record& { return a.SupplyFan().Rec(); }},
    {"ReturnFan", [](AirSystemData& a) -> Record& { return a.ReturnFan().Rec(); }},
    {"HotDeckFan", [](AirSystemData& a) -> Record& { return a.HotDeckFan().Rec(); }},
    {"SupplyDuct", [](AirSystemData& a) -> Record& { return a.SupplyDuct().Rec(); }},
    {"ReturnPlenum", [](AirSystemData& a) -> Record& { return a.ReturnPlenum().Rec(); }},
    {"SafetyFactors", [](AirSystemData& a) -> Record& { return a.SafetyFactors().Rec(); }},
    {"SizingData", [](AirSystemData& a) -> Record& { return a.SizingData().Rec(); }},
    {"ZoneComponents", [](AirSystemData& a) -> Record& { return a.ZoneComponents().Rec(); }},
    {"EquipmentLoads", [](AirSystemData& a) -> Record& { return a.EquipmentLoads().Rec(); }},
    {"MiscComponents", [](AirSystemData& a) -> Record& { return a.MiscComponents().Rec(); }},
    {"UnmetLoads", [](AirSystemData& a) -> Record& { return a.UnmetLoads().Rec(); }},
    {"flags", [](AirSystemData& a) -> Record& { return a.Rec(); }},
};

void Bind(AirSystemData& a, const TempProject& p) {
    a.SetDatabase(p.Db());
    a.SetWorkFolder(p.Dir().string());
    a.SetFilePrefix("QZT42A");
}

constexpr int kOutputs = 3;

// A system at the largest zone and space counts with every member set away from its default.
void FillAll(AirSystemData& a) {
    int seed = 1;
    for (const PartCase& c : kParts) FillDistinct(c.part(a), seed++);
    a.General().SetNumberOfZones(AirSystemData::kMaxZones);
    a.General().SetOutputCount(kOutputs);
    for (int i = 1; i <= AirSystemData::kMaxZones; ++i) {
        FillDistinct(a.Zone(i).Rec(), 100 + i);
        a.Zone(i).SetSpaceCount(ZoneData::kMaxSpaces);
        FillDistinct(a.ZoneSizing(i).Rec(), 300 + i);
        FillDistinct(a.ZoneTemps(i).Rec(), 500 + i);
    }
    a.Outputs().SetCount(kOutputs);
    for (int s = 1; s <= kOutputs; ++s)
        for (int h = 1; h <= HourlySeries::kHours; ++h)
            a.Outputs().Item(s).SetValue(h, static_cast<float>(s * 10000 + h) / 7.0f);
    a.SetName("Every member");
}

std::string Compare(AirSystemData& a, AirSystemData& b) {
    for (const PartCase& c : kParts)
        if (auto d = FirstDifference(c.part(a), c.part(b)); !d.empty()) return d;
    for (int i = 1; i <= AirSystemData::kMaxZones; ++i) {
        if (auto d = FirstDifference(a.Zone(i).Rec(), b.Zone(i).Rec()); !d.empty()) return d;
        if (auto d = FirstDifference(a.ZoneSizing(i).Rec(), b.ZoneSizing(i).Rec()); !d.empty())
            return d;
        if (auto d = FirstDifference(a.ZoneTemps(i).Rec(), b.ZoneTemps(i).Rec()); !d.empty())
            return d;
    }
    if (!(a.Outputs() == b.Outputs())) return "Outputs";
    return {};
}

TEST(AirSystem, EveryMemberRoundTripsAtTheLargestCounts) {
    TempProject p;
    AirSystemData a;
    Bind(a, p);
    ASSERT_TRUE(a.New());
    FillAll(a);
    ASSERT_TRUE(a.Save());
    AirSystemData b;
    Bind(b, p);
    b.SetLoadParts(aspAll);
    ASSERT_TRUE(b.Load(a.Index()));
    EXPECT_EQ(Compare(a, b), "");
    EXPECT_EQ(b.Name(), "Every member");
}

// The system's document is saved as text written directly: it is the text of the document
// the system loads from and copies through, byte for byte, at the largest counts.
TEST(AirSystem, SavedTextIsTheDumpOfItsDocument) {
    struct Exposed : AirSystemData {
        using AirSystemData::FieldsText;
        using AirSystemData::FieldsToJson;
    };
    TempProject p;
    Exposed a;
    Bind(a, p);
    ASSERT_TRUE(a.New());
    EXPECT_EQ(a.FieldsText(), a.FieldsToJson().dump()) << "a new system";
    FillAll(a);
    a.SetName("Every \"member\"");
    EXPECT_EQ(a.FieldsText(), a.FieldsToJson().dump()) << "every member set";
}

TEST(AirSystem, EditorMaskLeavesStoredResultsAlone) {
    TempProject p;
    AirSystemData a;
    Bind(a, p);
    ASSERT_TRUE(a.New());
    FillAll(a);
    ASSERT_TRUE(a.Save());

    struct Case {
        long mask;
        bool temps, unmet, outputs;
    } cases[] = {
        {aspEditor, false, false, false},    {aspZoneTemps, true, false, false},
        {aspUnmetLoads, false, true, false}, {aspOutputs, false, false, true},
        {aspAll, true, true, true},
    };
    for (const Case& c : cases) {
        AirSystemData e;
        Bind(e, p);
        e.SetLoadParts(c.mask);
        ASSERT_TRUE(e.Load(a.Index())) << c.mask;
        const AirSystemData& ce = e;
        EXPECT_EQ(ce.Outputs().Count(), c.outputs ? kOutputs : 0) << c.mask;
        EXPECT_EQ(ce.ZoneTemps(7).Rec() == a.ZoneTemps(7).Rec(), c.temps) << c.mask;
        EXPECT_EQ(ce.UnmetLoads().Rec() == a.UnmetLoads().Rec(), c.unmet) << c.mask;
        // Every input part is there whatever the mask.
        EXPECT_EQ(FirstDifference(e.Zone(100).Rec(), a.Zone(100).Rec()), "") << c.mask;
        // A save of what was read changes an input and keeps the stored results.
        e.CoolingCoil().SetDesignOAT(99.0f);
        ASSERT_TRUE(e.Save()) << c.mask;
    }
    AirSystemData r;
    Bind(r, p);
    r.SetLoadParts(aspAll);
    ASSERT_TRUE(r.Load(a.Index()));
    EXPECT_FLOAT_EQ(r.CoolingCoil().DesignOAT(), 99.0f);
    a.CoolingCoil().SetDesignOAT(99.0f);
    EXPECT_EQ(Compare(a, r), "");
}

// Written slots 2, 5 and 7 (a gap left by the editor) with no count: what is stored and
// read back holds them in slots 1..3 in their order, the count 3 and every other slot 0,
// because the calculators walk slots 1..SpaceCount.
TEST(AirSystem, SpaceSlotsAreStoredContiguousWithTheirCount) {
    TempProject p;
    AirSystemData a;
    Bind(a, p);
    ASSERT_TRUE(a.New());
    a.General().SetNumberOfZones(2);
    ZoneData& z = a.Zone(2);
    const std::pair<int, std::pair<std::int16_t, std::int16_t>> written[] = {
        {2, {41, 3}}, {5, {17, 1}}, {7, {41, 6}}};
    for (int k = 1; k <= ZoneData::kMaxSpaces; ++k) {
        z.SetSpaceIndex(0, k);
        z.SetSpaceMultiplier(0, k);
    }
    for (const auto& [slot, sm] : written) {
        z.SetSpaceIndex(sm.first, slot);
        z.SetSpaceMultiplier(sm.second, slot);
    }
    // Zone 1: one space in slot 1 and a stale count of 4.
    a.Zone(1).SetSpaceIndex(9, 1);
    a.Zone(1).SetSpaceCount(4);
    ASSERT_TRUE(a.Save());
    AirSystemData b;
    Bind(b, p);
    ASSERT_TRUE(b.Load(a.Index()));
    for (const AirSystemData* d : {&a, &b}) {
        const ZoneData& r = d->Zone(2);
        EXPECT_EQ(r.SpaceCount(), 3);
        const std::int16_t index[] = {41, 17, 41}, mult[] = {3, 1, 6};
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(r.SpaceIndex(k), index[k - 1]) << k;
            EXPECT_EQ(r.SpaceMultiplier(k), mult[k - 1]) << k;
        }
        for (int k = 4; k <= ZoneData::kMaxSpaces; ++k) {
            EXPECT_EQ(r.SpaceIndex(k), 0) << k;
            EXPECT_EQ(r.SpaceMultiplier(k), 0) << k;
        }
        EXPECT_EQ(d->Zone(1).SpaceCount(), 1);
        EXPECT_EQ(d->Zone(1).SpaceIndex(1), 9);
    }
}

TEST(AirSystem, NoEconomizerIsStoredAsControlZeroAndOlderRecordsReadSo) {
    TempProject p;
    AirSystemData a;
    Bind(a, p);
    ASSERT_TRUE(a.New());
    a.Economizer().SetPresent(false);  // the control chosen before (1) is still set
    ASSERT_TRUE(a.Save());
    char name[32];
    std::snprintf(name, sizeof name, "QZT42A%02d.DAT", a.Index());
    const std::string file = p.Path(name);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
    auto stored = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT json_extract(doc, '$.Economizer.ControlType') FROM M44Items",
                           -1, &st, nullptr);
        long v = -1;
        if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return v;
    };
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(a.Economizer().ControlType(), EconomizerControl::None);
    // A record of an older version: economizer off, its last control (2) kept.
    ASSERT_EQ(sqlite3_exec(h,
                           "UPDATE M44Items SET doc = "
                           "json_set(doc, '$.Economizer.ControlType', 2)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
    AirSystemData b;
    Bind(b, p);
    ASSERT_TRUE(b.Load(a.Index()));
    EXPECT_FALSE(b.Economizer().Present());
    EXPECT_EQ(b.Economizer().ControlType(), EconomizerControl::None);
    // An economizer in use keeps its control.
    b.Economizer().SetPresent(true);
    b.Economizer().SetControlType(EconomizerControl::NonIntegratedDryBulb);
    ASSERT_TRUE(b.Save());
    AirSystemData c;
    Bind(c, p);
    ASSERT_TRUE(c.Load(a.Index()));
    EXPECT_EQ(c.Economizer().ControlType(), EconomizerControl::NonIntegratedDryBulb);
}

TEST(AirSystem, LimitsRefuseTheWrite) {
    AirSystemData a;
    a.New();
    testing::ExpectRaises({
        {"100 zones", [&] { a.General().SetNumberOfZones(100); }, 0},
        {"101 zones", [&] { a.General().SetNumberOfZones(101); }, errInvalidPropertyValue},
        {"no zone", [&] { a.General().SetNumberOfZones(0); }, errInvalidPropertyValue},
        {"zone 101", [&] { (void)a.Zone(101); }, errSubscript},
        {"zone 0 sizing", [&] { (void)a.ZoneSizing(0); }, errSubscript},
        {"50 spaces", [&] { a.Zone(3).SetSpaceCount(50); }, 0},
        {"51 spaces", [&] { a.Zone(3).SetSpaceCount(51); }, errInvalidPropertyValue},
        {"space slot 51", [&] { a.Zone(3).SetSpaceIndex(1, 51); }, errSubscript},
        {"system type 18", [&] { a.General().SetSystemType(KindFromStored<SystemType>(18)); },
         errInvalidPropertyValue},
        {"unmet unit 7", [&] { (void)UnmetLoadStatistics::At(7, 1); }, errSubscript},
        {"hour 8761",
         [&] {
             a.Outputs().SetCount(1);
             a.Outputs().Item(1).SetValue(8761, 1);
         },
         errSubscript},
    });
    EXPECT_EQ(a.General().NumberOfZones(), 100);
    EXPECT_EQ(a.Zone(3).SpaceCount(), 50);
}

TEST(AirSystem, OutputsThatDoNotMatchTheListAreRefusedWithOnError) {
    TempProject p;
    AirSystemData a;
    Bind(a, p);
    a.New();
    a.General().SetOutputCount(2);
    a.Outputs().SetCount(3);
    int errors = 0;
    a.OnError.Connect([&](const ErrorEventArgs&) { ++errors; });
    EXPECT_FALSE(a.Save());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(testing::Dump(p.Path("QZT42INX.MDB"), "AirSystemIndex"), "<no table>");
}

TEST(AirSystem, DamagedResultBlockFailsTheLoadAndKeepsTheObject) {
    // A block that is no series at all, and a series block cut short (read in place).
    for (const char* damage : {"x'00'", "substr(data, 1, length(data) - 4)"}) {
        TempProject p;
        AirSystemData a;
        Bind(a, p);
        a.New();
        a.General().SetOutputCount(1);
        a.Outputs().SetCount(1);
        ASSERT_TRUE(a.Save());
        db::testing::ExecSql(p.Path("QZT42A01.DAT"), std::string("UPDATE M44Blobs SET data = ") +
                                                         damage + " WHERE part = 'Outputs'");
        AirSystemData b;
        Bind(b, p);
        b.New();
        b.General().SetNumberOfZones(9);
        long number = 0;
        b.OnError.Connect([&](const ErrorEventArgs& e) { number = e.Number; });
        b.SetLoadParts(aspAll);
        EXPECT_FALSE(b.Load(1)) << damage;
        EXPECT_EQ(number, errDbCorrupt) << damage;
        EXPECT_EQ(b.General().NumberOfZones(), 9) << damage;
        b.SetLoadParts(aspEditor);
        EXPECT_TRUE(b.Load(1)) << damage;
    }
}

// A year of results of a 100-zone system: `series` series, each value telling its series,
// hour and `seed`.
void FillYear(AirSystemData& a, int series, float seed) {
    a.General().SetNumberOfZones(100);
    a.General().SetOutputCount(series);
    testing::FillDistinctHours(a.Outputs(), series, seed);
}

// A save either lands whole or not at all, even when the process dies while the commit is
// writing the files: a second process saves larger results under a new name and is ended
// by the kernel (file size limit) part way through writing the data file. The next open
// finds the project index and the data file as the first save left them, and saves again.
TEST(AirSystem, ASaveCutOffWhileWritingLeavesThePreviousSaveWhole) {
    m44::testing::TempDir dir;
    const std::string index = dir.File("QZT42INX.MDB");
    auto bind = [&](AirSystemData& a, const std::shared_ptr<db::Database>& d) {
        a.SetDatabase(d);
        a.SetWorkFolder(dir.path().string());
        a.SetFilePrefix("QZT42A");
    };
    {
        auto d = db::CreateDatabase(index);
        AirSystemData a;
        bind(a, d);
        a.New();
        a.SetName("First");
        FillYear(a, 100, 70.0f);
        ASSERT_TRUE(a.Save());
        d->Close();
    }
    const std::string data = dir.File("QZT42A01.DAT");
    const auto size = std::filesystem::file_size(data);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Room for the journals, not for the grown data file.
        const rlimit limit{static_cast<rlim_t>(size + (1 << 20)),
                           static_cast<rlim_t>(size + (1 << 20))};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto d = db::OpenDatabase(index);
        AirSystemData a;
        bind(a, d);
        a.SetLoadParts(aspAll);
        if (!a.Load(1)) _exit(2);
        a.SetName("Second");
        FillYear(a, 220, 90.0f);
        a.Save();
        _exit(3);  // not reached when the limit ends the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    auto d = db::OpenDatabase(index);
    AirSystemData b;
    bind(b, d);
    b.SetLoadParts(aspAll);
    ASSERT_TRUE(b.Load(1));
    EXPECT_EQ(b.Name(), "First");
    EXPECT_EQ(testing::Dump(index, "AirSystemIndex").find("Second"), std::string::npos);
    ASSERT_EQ(b.Outputs().Count(), 100);
    EXPECT_EQ(b.Outputs().Value(100, 8760), 70.0f + 100.0f + 0.001f * (8759 % 997));
    b.SetName("Third");
    FillYear(b, 220, 90.0f);
    ASSERT_TRUE(b.Save());
    AirSystemData c;
    bind(c, d);
    c.SetLoadParts(aspAll);
    ASSERT_TRUE(c.Load(1));
    EXPECT_EQ(c.Name(), "Third");
    ASSERT_EQ(c.Outputs().Count(), 220);
    EXPECT_EQ(c.Outputs().Value(220, 1), 90.0f + 220.0f);
    d->Close();
}

// A rebuilt output list goes to the file with its series although the results were never
// loaded: the next full load finds one series for each listed output.
TEST(AirSystem, ARebuiltOutputListIsSavedWithItsSeries) {
    TempProject p;
    AirSystemData a;
    Bind(a, p);
    a.New();
    a.SetName("Listed");
    FillYear(a, 10, 70.0f);
    ASSERT_TRUE(a.Save());

    AirSystemData b;
    Bind(b, p);
    b.SetLoadParts(aspEditor);
    ASSERT_TRUE(b.Load(a.Index()));
    ASSERT_TRUE(b.General().SetOutputFlags());
    const int listed = b.General().OutputCount();
    ASSERT_NE(listed, 10);
    ASSERT_TRUE(b.Save());

    AirSystemData c;
    Bind(c, p);
    c.SetLoadParts(aspAll);
    ASSERT_TRUE(c.Load(a.Index()));
    EXPECT_EQ(c.General().OutputCount(), listed);
    EXPECT_EQ(c.Outputs().Count(), listed);
}

// The file change counter SQLite keeps in every database header (bytes 24-27): it moves on
// each commit that writes the file.
std::uint32_t ChangeCounter(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    unsigned char head[28] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n != sizeof head) return 0;
    return (std::uint32_t{head[24]} << 24) | (std::uint32_t{head[25]} << 16) |
           (std::uint32_t{head[26]} << 8) | std::uint32_t{head[27]};
}

// A run saves a year of new results of the same outputs over the stored ones: the values
// land (written over the stored block), a save that fails before its commit leaves the
// previous values, and a save that changes nothing in the project index leaves that file
// unwritten. A name whose case alone changed is still written to the index.
// A save holds the pages of the block it writes until its commit; after it, the data file stays
// attached with the small cache a kept file has, so a second save in the same process does not
// keep the first one's year in memory (a 100-series year is some 3.5 MB of pages).
TEST(AirSystem, ASaveLeavesNoPagesOfItsBlockInTheConnectionsCache) {
    TempProject p;
    AirSystemData a;
    a.SetDatabase(p.Db());
    a.SetWorkFolder(std::filesystem::path(p.Path("x")).parent_path().string());
    a.SetFilePrefix("QZT42A");
    a.New();
    a.SetName("First");
    FillYear(a, 100, 70.0f);
    ASSERT_TRUE(a.Save());
    for (float base : {80.0f, 90.0f}) {
        FillYear(a, 100, base);
        ASSERT_TRUE(a.SaveResults());
        // The kept file's cache (64 KiB) and the index database's own pages.
        EXPECT_LT(db::SqlCacheBytes(*p.Db()), 1 << 20) << "after the save of year " << base;
    }
}

TEST(AirSystem, ResavedResultsOfTheSameSizeLandAndIndexIsWrittenOnlyWhenItChanges) {
    TempProject p;
    auto bind = [&](AirSystemData& a) {
        a.SetDatabase(p.Db());
        a.SetWorkFolder(std::filesystem::path(p.Path("x")).parent_path().string());
        a.SetFilePrefix("QZT42A");
    };
    AirSystemData a;
    bind(a);
    a.New();
    a.SetName("First");
    a.Zone(1).SetSpaceIndex(9, 1);  // a link row in the index database
    FillYear(a, 100, 70.0f);
    ASSERT_TRUE(a.Save());
    const std::string index = p.Path("QZT42INX.MDB"), data = p.Path("QZT42A01.DAT");
    const std::uint32_t indexCounter = ChangeCounter(index), dataCounter = ChangeCounter(data);
    ASSERT_NE(dataCounter, 0u);

    auto stored = [&](int series, int hour) {
        AirSystemData b;
        bind(b);
        b.SetLoadParts(aspAll);
        EXPECT_TRUE(b.Load(1));
        return b.Outputs().Count() >= series ? b.Outputs().Value(series, hour) : -1.0f;
    };
    const float year2 = 80.0f + 100.0f + 0.001f * (8759 % 997);
    // Results saved again, as a run does: the data file alone is written.
    FillYear(a, 100, 80.0f);
    ASSERT_TRUE(a.SaveResults());
    EXPECT_EQ(stored(100, 8760), year2);
    EXPECT_EQ(stored(1, 1), 81.0f);
    EXPECT_NE(ChangeCounter(data), dataCounter);
    EXPECT_EQ(ChangeCounter(index), indexCounter) << "an unchanged index row was written";

    FillYear(a, 100, 90.0f);
    a.SetSaveFaultHook([](SaveStage st) {
        if (st == SaveStage::BeforeCommit) Raise(61, "Disk full");
    });
    EXPECT_FALSE(a.SaveResults());
    a.SetSaveFaultHook({});
    EXPECT_EQ(stored(100, 8760), year2);
    EXPECT_EQ(stored(1, 1), 81.0f);

    a.SetName("FIRST");
    ASSERT_TRUE(a.Save());
    EXPECT_NE(ChangeCounter(index), indexCounter);
    EXPECT_NE(testing::Dump(index, "AirSystemIndex").find("FIRST"), std::string::npos);
    EXPECT_EQ(stored(1, 1), 91.0f);
}

// Bytes this process has handed to write calls so far (the kernel's count, /proc/self/io).
long long BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return -1;
}

// A system whose record text a test reads, bound to `p` and stored once: named "First", an
// economizer cutoff of 72 F, `series` outputs of a year.
struct Exposed : AirSystemData {
    using AirSystemData::FieldsText;
};
void StoreFirst(Exposed& a, const TempProject& p, int series) {
    Bind(a, p);
    a.New();
    a.SetName("First");
    a.Economizer().SetUpperCutoff(72.0f);
    FillYear(a, series, 70.0f);
    ASSERT_TRUE(a.Save());
}

// A save over stored results writes what changed and leaves the rest: resaved unchanged,
// the year's values cost almost no bytes (no page copied to the journal, none written at the
// commit); one value changed lands and costs a page or two, not the block. Every case reads
// back whole.
TEST(AirSystem, ResavedResultsWriteOnlyWhatChanged) {
    if (BytesWritten() < 0) GTEST_SKIP() << "no /proc/self/io";
    TempProject p;
    Exposed a;
    StoreFirst(a, p, 100);
    if (HasFailure()) return;
    const long long block = 100LL * HourlySeries::kHours * 4;  // 3.5 MB of values
    struct Case {
        const char* what;
        std::function<void(AirSystemData&)> change;
    };
    const Case cases[] = {
        {"nothing", [](AirSystemData&) {}},
        {"one hour of one output",
         [](AirSystemData& s) { s.Outputs().Item(57).SetValue(4000, 1.5f); }},
        {"the last hour of the last output",
         [](AirSystemData& s) { s.Outputs().Item(100).SetValue(HourlySeries::kHours, 2.5f); }},
        {"two hours of one output some pages apart",
         [](AirSystemData& s) {
             s.Outputs().Item(12).SetValue(100, 3.5f);
             s.Outputs().Item(12).SetValue(3100, 4.5f);
         }},
        {"an hour in every other page of an output",
         [](AirSystemData& s) {
             for (int h = 1; h <= HourlySeries::kHours; h += 2048)
                 s.Outputs().Item(30).SetValue(h, 5.5f);
         }},
        {"the hours either side of a page",
         [](AirSystemData& s) {
             s.Outputs().Item(2).SetValue(1024, 6.5f);
             s.Outputs().Item(2).SetValue(1025, 6.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t textBefore = a.FieldsText().size();
        c.change(a);
        ASSERT_EQ(a.FieldsText().size(), textBefore);
        const long long before = BytesWritten();
        ASSERT_TRUE(a.SaveResults());
        const long long written = BytesWritten() - before;
        // The record is written again whole (with its journal copy): a few hundred KB.
        EXPECT_LT(written, block / 4) << written << " bytes written for a block of " << block;
        AirSystemData now;
        Bind(now, p);
        now.SetLoadParts(aspAll);
        ASSERT_TRUE(now.Load(1));
        EXPECT_EQ(now.Economizer().UpperCutoff(), a.Economizer().UpperCutoff());
        ASSERT_EQ(now.Outputs().Count(), 100);
        for (int s = 1; s <= 100; ++s)
            ASSERT_EQ(std::memcmp(now.Outputs().Item(s).Data(), a.Outputs().Item(s).Data(),
                                  HourlySeries::kHours * sizeof(float)),
                      0)
                << "output " << s;
    }
    // A year of other values is written whole, and lands.
    FillYear(a, 100, 80.0f);
    const long long before = BytesWritten();
    ASSERT_TRUE(a.SaveResults());
    EXPECT_GE(BytesWritten() - before, block);
    AirSystemData now;
    Bind(now, p);
    now.SetLoadParts(aspAll);
    ASSERT_TRUE(now.Load(1));
    EXPECT_EQ(now.Outputs().Value(1, 1), 81.0f);
}

// The record a run writes back with its results is the one it loaded with a flag or two
// changed: of the same length, it is written over where it is and only where it differs, so a
// results save over stored results of the same size writes a few pages, not the record
// (hundreds of KB) and its journal copy. A record whose length changed is written whole. Each
// case reads back as saved.
TEST(AirSystem, ResultsSaveRewritesOnlyTheChangedPagesOfTheRecord) {
    if (BytesWritten() < 0) GTEST_SKIP() << "no /proc/self/io";
    TempProject p;
    Exposed a;
    StoreFirst(a, p, 10);
    if (HasFailure()) return;
    const long long record = static_cast<long long>(a.FieldsText().size());
    ASSERT_GT(record, 100000) << "a record large enough to tell a rewrite from a page";
    struct Case {
        const char* what;
        std::function<void(AirSystemData&)> change;
        bool sameLength;
    };
    const Case cases[] = {
        {"nothing", [](AirSystemData&) {}, true},
        {"the sized flag's record value",
         [](AirSystemData& s) { s.General().SetIsSized(!s.General().IsSized()); }, false},
        {"a value of the same length",
         [](AirSystemData& s) { s.Economizer().SetUpperCutoff(73.0f); }, true},
        {"a value of another length",
         [](AirSystemData& s) { s.Economizer().SetUpperCutoff(73.25f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t textBefore = a.FieldsText().size();
        c.change(a);
        ASSERT_EQ(a.FieldsText().size() == textBefore, c.sameLength);
        const long long before = BytesWritten();
        ASSERT_TRUE(a.SaveResults());
        const long long written = BytesWritten() - before;
        if (c.sameLength)
            EXPECT_LT(written, 64 * 1024) << written << " bytes for a record of " << record;
        else
            EXPECT_GE(written, record) << "a record of another length is written whole";
        AirSystemData now;
        Bind(now, p);
        ASSERT_TRUE(now.Load(1));
        EXPECT_EQ(now.Economizer().UpperCutoff(), a.Economizer().UpperCutoff());
        EXPECT_EQ(static_cast<const Exposed&>(static_cast<AirSystemData&>(now)).FieldsText().size(),
                  a.FieldsText().size());
    }
}

// An input save of a loaded system marks its own results out of date exactly when it stores
// something other than what the load gave, and whenever the store no longer holds the record
// that load read: saved as loaded, or changed and changed back, it marks nothing.
// System 1 of the project as a case starts from it: stored and not marked, `fill` giving it
// what the case compares.
void StoreUnmarked(TempProject& p, const std::function<void(AirSystemData&)>& fill = {}) {
    AirSystemData a;
    Bind(a, p);
    if (!a.Load(1)) a.New();
    a.SetName("First");
    if (fill) fill(a);
    a.SetDesignChanged(false);
    a.SetSimulationChanged(false);
    if (a.Index() == 0) {
        ASSERT_TRUE(a.Save());
    }
    ASSERT_TRUE(a.SaveResults());
}

TEST(AirSystem, AnInputSaveMarksTheSystemOnlyWhenItStoresAChange) {
    TempProject p;
    // The system as each case starts from it: stored, not marked.
    const auto reset = [&p] {
        StoreUnmarked(p, [](AirSystemData& a) { a.Economizer().SetUpperCutoff(72.0f); });
    };
    struct Case {
        const char* what;
        std::function<void(AirSystemData&)> edit;
        bool marks;
    };
    const Case cases[] = {
        {"nothing", [](AirSystemData&) {}, false},
        {"a value changed and changed back",
         [](AirSystemData& a) {
             a.Economizer().SetUpperCutoff(73.0f);
             a.Economizer().SetUpperCutoff(72.0f);
         },
         false},
        {"a value changed", [](AirSystemData& a) { a.Economizer().SetUpperCutoff(73.0f); }, true},
        {"a zone's value changed", [](AirSystemData& a) { a.Zone(3).SetMinAirflowValue(41.0f); },
         true},
        {"renamed", [](AirSystemData& a) { a.SetName("Second"); }, true},
        {"the stored record changed meanwhile by another save",
         [&p](AirSystemData&) {
             AirSystemData other;
             Bind(other, p);
             ASSERT_TRUE(other.Load(1));
             other.Economizer().SetUpperCutoff(74.0f);
             ASSERT_TRUE(other.SaveResults());  // stores the record, marks nothing
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        AirSystemData a;
        Bind(a, p);
        ASSERT_TRUE(a.Load(1));
        ASSERT_FALSE(a.DesignChanged());
        c.edit(a);
        ASSERT_TRUE(a.Save());
        AirSystemData now;
        Bind(now, p);
        ASSERT_TRUE(now.Load(1));
        EXPECT_EQ(now.DesignChanged(), c.marks);
        EXPECT_EQ(now.SimulationChanged(), c.marks);
    }
}

// Sizing is invalidated by sizing inputs only. Every number of the central coils' records,
// changed alone in a stored and calculated system, makes its simulation out of date; its
// design too, unless the field is one the table of fields no design reads holds (the
// packaged-equipment data: rated capacities and powers, cut-offs, performance tables).
TEST(AirSystem, OnlyAnEditOfADesignInputMarksTheDesignOutOfDate) {
    TempProject p;
    const auto reset = [&p] { StoreUnmarked(p); };
    struct Part {
        const char* name;
        std::function<Record&(AirSystemData&)> rec;
    };
    const Part parts[] = {
        {"CoolingCoil", [](AirSystemData& a) -> Record& { return a.CoolingCoil().Rec(); }},
        {"HeatingCoil", [](AirSystemData& a) -> Record& { return a.HeatingCoil().Rec(); }}};
    auto listed = [](const std::string& part, const std::string& field) {
        for (const SimulationOnlyField& f : AirSystemData::SimulationOnlyFields())
            if (part == f.part && field == f.field) return true;
        return false;
    };
    // Every field the table names is a field of its part.
    for (const SimulationOnlyField& f : AirSystemData::SimulationOnlyFields()) {
        const Part* part = nullptr;
        for (const Part& q : parts)
            if (std::string(q.name) == f.part) part = &q;
        ASSERT_NE(part, nullptr) << f.part;
        AirSystemData a;
        EXPECT_GE(part->rec(a).GetSchema().Find(f.field), 0) << f.part << "." << f.field;
    }
    int designInputs = 0, simulationInputs = 0;
    for (const Part& part : parts) {
        AirSystemData blank;
        const Schema& schema = part.rec(blank).GetSchema();
        for (int f = 0; f < static_cast<int>(schema.Fields().size()); ++f) {
            const FieldDef& def = schema.Field(f);
            if (def.type == FieldType::Text) continue;
            SCOPED_TRACE(std::string(part.name) + "." + def.name);
            reset();
            AirSystemData a;
            Bind(a, p);
            ASSERT_TRUE(a.Load(1));
            Record& r = part.rec(a);
            const double was = r.Number(f);
            // A value of the field's range: a whole step, or a quarter of a narrow range.
            const bool fraction = def.type == FieldType::Single || def.type == FieldType::Double;
            const double step = fraction ? std::min(1.0, (def.maxValue - def.minValue) / 4) : 1.0;
            const double to = def.type == FieldType::Boolean ? (was != 0 ? 0.0 : -1.0)
                              : was + step <= def.maxValue   ? was + step
                                                             : was - step;
            r.SetNumber(f, to);
            ASSERT_NE(r.Number(f), was);
            ASSERT_TRUE(a.Save());
            AirSystemData now;
            Bind(now, p);
            ASSERT_TRUE(now.Load(1));
            EXPECT_TRUE(now.SimulationChanged());
            const bool design = !listed(part.name, def.name);
            EXPECT_EQ(now.DesignChanged(), design);
            ++(design ? designInputs : simulationInputs);
        }
    }
    EXPECT_GT(designInputs, 10);
    EXPECT_GT(simulationInputs, 10);
}

// A run's results land before the flags that call them calculated: the data file commits
// alone and the index row follows in a commit of its own (one commit of both files costs a
// super-journal and its syncs). A results save whose row commit fails leaves the new results
// stored and the row as it was, so the item stays due and is calculated again; an input save
// stays one commit of both files, and the same failure leaves its data file as it was.
TEST(AirSystem, ResultsLandBeforeTheirFlagsAndAFailedFlagCommitLeavesTheItemDue) {
    TempProject p;
    AirSystemData a;
    Bind(a, p);
    a.New();
    a.SetName("First");
    FillYear(a, 10, 70.0f);
    ASSERT_TRUE(a.Save());
    auto sized = [&] {
        auto rs = p.Db()->OpenRecordset("SELECT bSized FROM AirSystemIndex WHERE nIndex = 1",
                                        db::dbOpenSnapshot);
        const bool v = rs->Fields(0L).Value().AsBool();
        rs->Close();
        return v;
    };
    auto stored = [&] {
        AirSystemData b;
        Bind(b, p);
        b.SetLoadParts(aspAll);
        EXPECT_TRUE(b.Load(1));
        return b.Outputs().Count() >= 1 ? b.Outputs().Value(1, 1) : -1.0f;
    };
    ASSERT_FALSE(sized());
    // The index database refuses every change of the row, as a full disk would.
    db::ExecSql(*p.Db(),
                "CREATE TRIGGER refuse BEFORE UPDATE ON AirSystemIndex BEGIN SELECT "
                "RAISE(ABORT, 'disk full'); END");

    a.General().SetIsSized(true);
    FillYear(a, 10, 80.0f);
    EXPECT_FALSE(a.SaveResults());
    EXPECT_EQ(stored(), 81.0f) << "the results were committed first";
    EXPECT_FALSE(sized()) << "the row still says the system is due";

    FillYear(a, 10, 90.0f);
    a.Economizer().SetUpperCutoff(75.0f);  // an input: the row is marked, the save refused
    EXPECT_FALSE(a.Save());
    EXPECT_EQ(stored(), 81.0f) << "an input save is one commit of both files";

    db::ExecSql(*p.Db(), "DROP TRIGGER refuse");
    a.General().SetIsSized(true);
    FillYear(a, 10, 100.0f);
    ASSERT_TRUE(a.SaveResults());
    EXPECT_EQ(stored(), 101.0f);
    EXPECT_TRUE(sized());
}

// A run's results save killed at any moment: the project opens, the system loads whole with
// one year of results (the one stored before or the new one), and its row calls it sized only
// when the new year is what it holds. The kills fall before, between and after the two
// commits of the save.
TEST(AirSystem, AResultsSaveKilledAtAnyMomentNeverFlagsResultsItDoesNotHold) {
    m44::testing::TempDir dir;
    const std::string index = dir.File("QZT42INX.MDB");
    auto bind = [&](AirSystemData& a, const std::shared_ptr<db::Database>& d) {
        a.SetDatabase(d);
        a.SetWorkFolder(dir.path().string());
        a.SetFilePrefix("QZT42A");
    };
    constexpr int kKills = 40;
    auto seedOf = [](int kill) { return 1000.0f * static_cast<float>(kill); };
    {
        auto d = db::CreateDatabase(index);
        AirSystemData a;
        bind(a, d);
        a.New();
        a.SetName("First");
        FillYear(a, 100, seedOf(0));
        ASSERT_TRUE(a.Save());
        d->Close();
    }
    // A child loads the system and saves a new year as a run does, the row marking it sized.
    auto save = [&](int kill) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            auto d = db::OpenDatabase(index);
            AirSystemData a;
            bind(a, d);
            a.SetLoadParts(aspAll);
            if (!a.Load(1)) _exit(2);
            a.General().SetIsSized(true);
            FillYear(a, 100, seedOf(kill));
            _exit(a.SaveResults() ? 0 : 3);
        }
        return child;
    };
    auto dueAgain = [&] {
        auto d = db::OpenDatabase(index);
        db::ExecSql(*d, "UPDATE AirSystemIndex SET bSized = 0 WHERE nIndex = 1");
        d->Close();
    };
    // How long one whole save takes here, so that the kills spread over it on any machine.
    const auto start = std::chrono::steady_clock::now();
    const pid_t timed = save(kKills + 1);
    ASSERT_GT(timed, 0);
    int status = 0;
    ASSERT_EQ(waitpid(timed, &status, 0), timed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole = std::chrono::steady_clock::now() - start;
    dueAgain();
    float held = seedOf(kKills + 1);
    int landed = 0, flagged = 0, between = 0, tried = 0;
    auto killAfter = [&](int kill, std::chrono::steady_clock::duration delay) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ++tried;
        const pid_t child = save(kill);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
        }

        auto d = db::OpenDatabase(index);
        AirSystemData b;
        bind(b, d);
        b.SetLoadParts(aspAll);
        ASSERT_TRUE(b.Load(1));
        ASSERT_EQ(b.Outputs().Count(), 100);
        const float first = b.Outputs().Value(1, 1) - 1.0f;
        ASSERT_TRUE(first == held || first == seedOf(kill)) << first;
        EXPECT_EQ(b.Outputs().Value(100, 8760), first + 100.0f + 0.001f * (8759 % 997))
            << "one year, whole";
        auto rs = d->OpenRecordset("SELECT bSized FROM AirSystemIndex WHERE nIndex = 1",
                                   db::dbOpenSnapshot);
        const bool sized = rs->Fields(0L).Value().AsBool();
        rs->Close();
        if (sized) {
            EXPECT_EQ(first, seedOf(kill)) << "the row calls results sized it does not hold";
            ++flagged;
            // Due again for the next kill's save.
            db::ExecSql(*d, "UPDATE AirSystemIndex SET bSized = 0 WHERE nIndex = 1");
        }
        if (first == seedOf(kill)) ++landed;
        if (first == seedOf(kill) && !sized) ++between;
        held = first;
        d->Close();
    };
    // From before the save starts to after it ends, the child's load and fill included.
    for (int kill = 1; kill <= kKills && !HasFatalFailure(); ++kill)
        killAfter(kill, whole * kill / (kKills - 6));
    // A busy machine can make a save slower than the one timed, or faster: kills later and
    // later until one falls after both commits, and one at once if every save landed.
    for (int more = 1; flagged == 0 && more <= 6 && !HasFatalFailure(); ++more)
        killAfter(kKills + 1 + more, whole * (2 << more));
    if (landed == tried && !HasFatalFailure()) killAfter(kKills + 8, {});
    // Kills fell before the data file's commit, between the commits and after both.
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, tried);
    EXPECT_GT(flagged, 0);
    std::printf("landed %d, flagged %d, between the commits %d of %d\n", landed, flagged, between,
                tried);
}

TEST(AirSystem, CopyOfAnotherSystemCarriesNoResults) {
    TempProject p;
    AirSystemData first, second;
    Bind(first, p);
    Bind(second, p);
    first.New();
    first.SetName("First");
    ASSERT_TRUE(first.Save());
    second.New();
    FillAll(second);
    ASSERT_TRUE(second.Save());  // holds its results
    auto copy = second.Copy(first.Index());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Copy of First");
    ASSERT_TRUE(copy->Save());
    AirSystemData r;
    Bind(r, p);
    r.SetLoadParts(aspAll);
    ASSERT_TRUE(r.Load(copy->Index()));
    const AirSystemData& cr = r;
    EXPECT_EQ(cr.Outputs().Count(), 0);
    EXPECT_EQ(FirstDifference(r.Zone(1).Rec(), first.Zone(1).Rec()), "");
}

TEST(AirSystem, EquipmentLoadProfilesAndFractionFields) {
    AirSystemData a;
    ASSERT_TRUE(a.New());
    EquipmentLoadSummary& e = a.EquipmentLoads();
    e.SetCentralCoolingHourlyLoad(7, 15, 42.5f);
    e.SetTerminalCoolingHourlyLoad(12, 23, 3.0f);
    // Month-major: (7, 15) is element (7 - 1) x 24 + 15 + 1.
    EXPECT_FLOAT_EQ(e.CentralCoolingHourlyLoad(6 * 24 + 16), 42.5f);
    EXPECT_FLOAT_EQ(e.TerminalCoolingHourlyLoad(288), 3.0f);
    EXPECT_EQ(RaisedNumber([&] { (void)e.PrecoolHourlyLoad(13, 0); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { e.SetPrecoolHourlyLoad(1, 24, 1.0f); }), errSubscript);
    e.SetHumidifierLoad(9.49f);
    e.SetZoneHeatingUnitLoad(2.0f);
    // Relative humidities, effectiveness and the ventilation minimum are fractions.
    EXPECT_FLOAT_EQ(a.Dehumidifier().MaxRHSetpoint(), 0.6f);
    EXPECT_FLOAT_EQ(a.Humidifier().MinRHSetpoint(), 0.3f);
    EXPECT_FLOAT_EQ(a.VentReclaim().ThermalEfficiency(), 0.6f);
    // A component ticked present has a working control from the start.
    EXPECT_EQ(a.Economizer().ControlType(), EconomizerControl::IntegratedEnthalpy);
    EXPECT_EQ(a.VentReclaim().ReclaimType(), VentilationReclaim::Sensible);
    testing::ExpectRaises({
        {"RH 60", [&] { a.Dehumidifier().SetMaxRHSetpoint(60.0f); }, errInvalidPropertyValue},
        {"RH 0.55", [&] { a.Dehumidifier().SetMaxRHSetpoint(0.55f); }, 0},
        {"efficiency 75", [&] { a.VentReclaim().SetThermalEfficiency(75.0f); },
         errInvalidPropertyValue},
        {"minimum 1.5", [&] { a.Ventilation().SetMinimumAirflow(1.5f); }, errInvalidPropertyValue},
        {"economizer 0", [&] { a.Economizer().SetControlType(EconomizerControl::None); }, 0},
        {"economizer 4",
         [&] { a.Economizer().SetControlType(KindFromStored<EconomizerControl>(4)); },
         errInvalidPropertyValue},
        {"reclaim 3",
         [&] { a.VentReclaim().SetReclaimType(KindFromStored<VentilationReclaim>(3)); },
         errInvalidPropertyValue},
        {"capacity control 0",
         [&] { a.CoolingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled); },
         0},
        {"capacity control 4",
         [&] { a.HeatingCoil().SetCapacityControl(SupplyAirTempControl::ResetOutdoorAirSchedule); },
         0},
        {"capacity control 5",
         [&] { a.HeatingCoil().SetCapacityControl(KindFromStored<SupplyAirTempControl>(5)); },
         errInvalidPropertyValue},
    });
    // The summary is stored with the system.
    AirSystemData copy(a);
    EXPECT_FLOAT_EQ(copy.EquipmentLoads().CentralCoolingHourlyLoad(7, 15), 42.5f);
    EXPECT_FLOAT_EQ(copy.EquipmentLoads().HumidifierLoad(), 9.49f);
}

TEST(AirSystem, NewSystemIsCompleteAndSound) {
    AirSystemData a;
    ASSERT_TRUE(a.New());
    EXPECT_EQ(a.Name(), "Default System");
    EXPECT_EQ(a.General().NumberOfZones(), 1);
    EXPECT_TRUE(a.CoolingCoil().Present());
    EXPECT_TRUE(a.SupplyFan().Present());
    EXPECT_LT(a.Zone(1).OccHeatingSetpoint(), a.Zone(1).OccCoolingSetpoint());
    // The default type is a chilled-water VAV system with hot-water reheat and a 30 % minimum.
    EXPECT_EQ(a.General().SystemType(), SystemType::VAV);
    EXPECT_EQ(a.General().EquipmentClass(), EquipmentClass::ChilledWaterAirHandler);
    EXPECT_EQ(ToStored(a.CoolingCoil().Source()), 3);
    EXPECT_FALSE(a.HeatingCoil().Present());
    EXPECT_TRUE(a.Zone(1).HasReheatCoil());
    EXPECT_EQ(a.Zone(1).MinAirflowSpec(), m44::MinAirflowSpec::PercentOfSupply);
    EXPECT_FLOAT_EQ(a.Zone(1).MinAirflowValue(), 30.0f);
    EXPECT_FLOAT_EQ(a.CoolingCoil().DesignValue(), 55.0f);
    // The variable-speed fan curve: ASHRAE 90.1 baseline, 1.3 % power at no flow, full at full.
    EXPECT_NEAR(a.SupplyFan().PartLoadPower(1), 0.001, 0.0005);
    EXPECT_NEAR(a.SupplyFan().PartLoadPower(6), 0.0013 + 0.0735 + 0.23765 - 0.012475, 0.001);
    EXPECT_NEAR(a.SupplyFan().PartLoadPower(11), 1.0, 0.001);
}

// Which fluids a plant can bring to the system follows its coils at every save, sized or
// not: chilled water for central, precool and terminal cooling, hot water or steam for
// central, preheat, reheat and zone heating units. A coil that is not present counts for
// nothing.
TEST(AirSystem, CoilFlagsFollowTheCoilsAtEverySave) {
    struct Case {
        const char* what;
        std::function<void(AirSystemData&)> set;
        bool cw, hw, steam;
    };
    const Case cases[] = {
        {"chilled-water cooling, hot-water heating",
         [](AirSystemData& a) {
             a.CoolingCoil().SetSource(CoolingSource::ChilledWater);
             a.HeatingCoil().SetSource(HeatSource::HotWater);
         },
         true, true, false},
        {"direct expansion, electric heat, hot-water reheat",
         [](AirSystemData& a) {
             a.Zone(1).SetHasReheatCoil(true);
             a.ZoneComponents().SetTerminalHeatSource(HeatSource::HotWater);
         },
         false, true, false},
        {"chilled-water precool, steam heating",
         [](AirSystemData& a) {
             a.PrecoolCoil().SetPresent(true);
             a.PrecoolCoil().SetPrecoolSource(CoolingSource::ChilledWater);
             a.HeatingCoil().SetSource(HeatSource::Steam);
         },
         true, false, true},
        {"a chilled-water coil that is not present",
         [](AirSystemData& a) {
             a.CoolingCoil().SetSource(CoolingSource::ChilledWater);
             a.CoolingCoil().SetPresent(false);
         },
         false, false, false},
        {"four-pipe fan coils",
         [](AirSystemData& a) {
             a.General().SetSystemType(SystemType::FourPipeFanCoil);
             a.CoolingCoil().SetSource(CoolingSource::ChilledWater);
             a.HeatingCoil().SetSource(HeatSource::HotWater);
         },
         true, true, false},
        {"steam zone heating units",
         [](AirSystemData& a) {
             a.Zone(1).SetHasHeatingUnit(true);
             a.ZoneComponents().SetZoneUnitHeatSource(HeatSource::Steam);
         },
         false, false, true},
    };
    TempProject p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AirSystemData a;
        Bind(a, p);
        ASSERT_TRUE(a.New());
        a.SetName(c.what);
        a.General().SetSystemType(SystemType::VAV);
        a.CoolingCoil().SetPresent(true);
        a.CoolingCoil().SetSource(CoolingSource::AirCooledDX);
        a.HeatingCoil().SetPresent(true);
        a.HeatingCoil().SetSource(HeatSource::ElectricResistance);
        a.Zone(1).SetHasReheatCoil(false);
        a.Zone(1).SetHasHeatingUnit(false);
        // Flags left over from an earlier configuration are not believed.
        a.General().SetHasChilledWaterCoils(!c.cw);
        a.General().SetHasHotWaterCoils(!c.hw);
        a.General().SetHasSteamCoils(!c.steam);
        c.set(a);
        ASSERT_TRUE(a.Save());
        AirSystemData b;
        Bind(b, p);
        ASSERT_TRUE(b.Load(a.Index()));
        EXPECT_EQ(b.General().HasChilledWaterCoils(), c.cw);
        EXPECT_EQ(b.General().HasHotWaterCoils(), c.hw);
        EXPECT_EQ(b.General().HasSteamCoils(), c.steam);
    }
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A system deleted through the item layer (as the bulk tools and the older library delete)
// takes its design result file with it, and only that file: the results this user's program
// sealed for that very system. The door file, whose name the result files' pattern also
// covers, another system's results, and a file of the very name without that seal (a user's,
// or one a crash left unwritten) stay byte for byte.
TEST(AirSystem, DeleteTakesTheDesignResultFileAndNothingElse) {
    TempProject p;
    const std::string key = p.Path("kept-seal.key");
    profile::UseKeptSealSecretFile(key);
    struct Restore {
        ~Restore() { profile::UseKeptSealSecretFile(""); }
    } restore;
    // Records of a size a design writes, sealed as a design seals them (for inputs of some
    // key: the delete takes the system's own file whatever it was calculated from).
    auto sealed = [](const std::string& path, std::int16_t index) {
        std::ofstream(path, std::ios::binary) << std::string(kDesignResultSystemBytes, '\x11');
        DesignInputsKey inputs{};
        inputs.fill(0x5A);
        SealDesignResultFile(path, index, inputs);
    };
    for (const bool withSeal : {true, false}) {
        SCOPED_TRACE(withSeal ? "sealed" : "unsealed");
        AirSystemData a;
        Bind(a, p);
        ASSERT_TRUE(a.New());
        a.SetName("Gone");
        ASSERT_TRUE(a.Save());
        const std::int16_t index = a.Index();
        const std::int16_t other = static_cast<std::int16_t>(index + 1);
        const std::string result = p.Path(DesignResultFileName("QZT42D", index));
        if (withSeal)
            sealed(result, index);
        else
            std::ofstream(result, std::ios::binary) << "the user's own " << result;
        // Files the result files' pattern reaches: the door file and another system's results,
        // sealed for that system.
        const std::string kept[] = {p.Path("QZT42DOR.DAT"),
                                    p.Path(DesignResultFileName("QZT42D", other))};
        std::ofstream(kept[0], std::ios::binary) << "doors";
        sealed(kept[1], other);
        std::map<std::string, std::string> before;
        for (const std::string& f : kept) before[f] = ReadFileBytes(f);
        const std::string resultBefore = ReadFileBytes(result);
        ASSERT_TRUE(a.Delete(index));
        EXPECT_EQ(std::filesystem::exists(result), !withSeal);
        if (!withSeal) {
            EXPECT_EQ(ReadFileBytes(result), resultBefore);
        }
        for (const std::string& f : kept) EXPECT_EQ(ReadFileBytes(f), before[f]) << f;
        std::filesystem::remove(result);
        for (const std::string& f : kept) std::filesystem::remove(f);
    }
}

}  // namespace
}  // namespace m44::items
