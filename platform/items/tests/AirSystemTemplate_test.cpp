// Air-system type defaults: the installation builds one file per system type from the source
// table; a new system of every type loads its defaults, saves and reloads unchanged.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/items/tests/RecordFill.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

using testing::FirstDifference;
using testing::TempProject;

const char* const kParts[] = {"flags",         "General",     "CoolingCoil",    "HeatingCoil",
                              "Ventilation",   "VentReclaim", "Economizer",     "PrecoolCoil",
                              "PreheatCoil",   "Humidifier",  "Dehumidifier",   "SupplyFan",
                              "ReturnFan",     "HotDeckFan",  "SupplyDuct",     "ReturnPlenum",
                              "SafetyFactors", "SizingData",  "ZoneComponents", "EquipmentLoads",
                              "MiscComponents"};

std::string Compare(AirSystemData& a, AirSystemData& b) {
    for (const char* p : kParts)
        if (auto d = FirstDifference(*a.PartRecord(p), *b.PartRecord(p)); !d.empty()) return d;
    for (int z = 1; z <= AirSystemData::kMaxZones; ++z) {
        if (auto d = FirstDifference(a.Zone(z).Rec(), b.Zone(z).Rec()); !d.empty()) return d;
        if (auto d = FirstDifference(a.ZoneSizing(z).Rec(), b.ZoneSizing(z).Rec()); !d.empty())
            return d;
    }
    return {};
}

class TypeDefaults : public ::testing::Test {
  protected:
    void SetUp() override {
        program = p.Dir() / "program";
        BuildAirSystemTypeDefaults(M44_ITEMS_DATA_DIR "/airsystem_types.csv", program.string(),
                                   "QZT42A");
    }
    TempProject p;
    std::filesystem::path program;
};

TEST_F(TypeDefaults, EveryTypeLoadsSavesAndReloadsUnchanged) {
    // Independent expectations of a few types: zones of the single-zone types, the class of
    // the terminal-unit types, the second fan of the two-fan dual duct, the heat-pump sources.
    struct Expect {
        int type;
        int zones, equipmentClass;
        bool hotDeckFan;
        int coolingSource;
    } expect[] = {{1, 1, 2, false, 1}, {6, 1, 5, false, 3},  {8, 4, 5, false, 3},
                  {10, 4, 5, true, 3}, {14, 4, 6, false, 2}, {16, 4, 6, false, 3}};
    ASSERT_EQ(std::size(KindMembers<SystemType>::members), std::size_t{kAirSystemTypes});
    for (SystemType kind : KindMembers<SystemType>::members) {
        const int type = static_cast<int>(ToStored(kind));
        AirSystemData a;
        a.SetDatabase(p.Db());
        a.SetFilePrefix("QZT42A");
        ASSERT_TRUE(a.New());
        a.SetName("System " + std::to_string(type));
        a.SetWorkFolder(program.string());
        a.SetDataFileName(AirSystemTypeDefaultsFile("QZT42A", type));
        ASSERT_TRUE(a.LoadTemplate()) << type;
        EXPECT_EQ(a.General().SystemType(), kind);
        EXPECT_EQ(a.Name(), "System " + std::to_string(type));
        for (const Expect& e : expect) {
            if (e.type != type) continue;
            EXPECT_EQ(a.General().NumberOfZones(), e.zones) << type;
            EXPECT_EQ(ToStored(a.General().EquipmentClass()), e.equipmentClass) << type;
            EXPECT_EQ(a.HotDeckFan().Present(), e.hotDeckFan) << type;
            EXPECT_EQ(ToStored(a.CoolingCoil().Source()), e.coolingSource) << type;
        }
        // A percentage of the supply is a minimum only where the supply varies: the editor
        // offers Percent to the variable-volume types alone, so no other type may start with
        // it (its box would show a value of no unit).
        for (int z = 1; z <= AirSystemData::kMaxZones; ++z) {
            const MinAirflowSpec spec = a.Zone(z).MinAirflowSpec();
            EXPECT_TRUE(IsKnownKind(spec)) << type;
            EXPECT_EQ(spec == MinAirflowSpec::PercentOfSupply, IsVariableVolume(kind))
                << "type " << type << " zone " << z;
        }
        // The induction units of type 7 heat only with the flag set, and the editor offers
        // no terminal list for the type, so the template must carry it.
        if (kind == SystemType::FourPipeInduction) {
            for (int z = 1; z <= a.General().NumberOfZones(); ++z) {
                EXPECT_TRUE(a.Zone(z).HasReheatCoil()) << "zone " << z;
            }
        }
        a.SetWorkFolder(p.Dir().string());
        ASSERT_TRUE(a.Save()) << type;
        AirSystemData b;
        b.SetDatabase(p.Db());
        b.SetWorkFolder(p.Dir().string());
        b.SetFilePrefix("QZT42A");
        b.SetLoadParts(aspEditor);
        ASSERT_TRUE(b.Load(a.Index())) << type;
        EXPECT_EQ(Compare(a, b), "") << type;
    }
}

// The file change counter SQLite keeps in a database's header (bytes 24-27): one more at
// every commit that wrote the file.
std::uint32_t ChangeCounter(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[28] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return 0;
    return std::uint32_t{head[24]} << 24 | std::uint32_t{head[25]} << 16 |
           std::uint32_t{head[26]} << 8 | std::uint32_t{head[27]};
}

// The build's scratch folder goes by the record of its making: nothing of it is left in the
// temporary folder, and a folder of the user's of the same name shape stays whole.
TEST(TypeDefaultsFile, TheScratchFolderGoesAndAUsersFolderOfItsShapeStays) {
    m44::testing::TempDir dir;
    const std::filesystem::path temp = std::filesystem::path(dir.Str()) / "temp";
    std::filesystem::create_directories(temp / "m44types-abc123");
    std::ofstream(temp / "m44types-abc123" / "notes.txt") << "the user's notes";
    m44::testing::ScopedEnv tmpdir("TMPDIR", temp.string());
    BuildAirSystemTypeDefaults(M44_ITEMS_DATA_DIR "/airsystem_types.csv",
                               (std::filesystem::path(dir.Str()) / "program").string(), "QZT42A");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(temp))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"m44types-abc123"});
    std::ifstream in(temp / "m44types-abc123" / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's notes");
}

// Each type-default file is written whole under a fresh name, so it takes one commit (its
// tables and its system together) and no journal beside it: a file's own commit for its
// tables, then a save's commit with a journal and a super-journal, cost some sixteen disk
// syncs a file at the first start.
TEST(TypeDefaultsFile, EachIsWrittenInOneCommitWithNoJournalOnDisk) {
    m44::testing::TempDir dir;
    const std::filesystem::path program = std::filesystem::path(dir.Str()) / "program";
    std::filesystem::create_directories(program);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, program.c_str(), IN_CREATE), 0);
    BuildAirSystemTypeDefaults(M44_ITEMS_DATA_DIR "/airsystem_types.csv", program.string(),
                               "QZT42A");
    std::vector<std::string> created;
    alignas(inotify_event) char buf[65536];
    for (ssize_t n; (n = ::read(watch, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len > 0) created.emplace_back(e->name);
            p += sizeof(inotify_event) + e->len;
        }
    ::close(watch);
    // The watch saw at least each staged file made.
    EXPECT_GE(created.size(), static_cast<size_t>(kAirSystemTypes));
    for (const std::string& name : created)
        EXPECT_EQ(name.find("-journal"), std::string::npos) << name;
    for (SystemType kind : KindMembers<SystemType>::members) {
        const int type = static_cast<int>(ToStored(kind));
        EXPECT_EQ(ChangeCounter(program / AirSystemTypeDefaultsFile("QZT42A", type)), 1u) << type;
    }
}

TEST(TypeDefaultsFile, MissingFileFailsWithOnErrorAndKeepsTheSystem) {
    TempProject p;
    AirSystemData a;
    a.SetDatabase(p.Db());
    a.New();
    a.General().SetNumberOfZones(7);
    a.SetWorkFolder(p.Dir().string());
    a.SetDataFileName("QZT42A99.ro");
    int errors = 0;
    a.OnError.Connect([&](const ErrorEventArgs&) { ++errors; });
    EXPECT_FALSE(a.LoadTemplate());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(a.General().NumberOfZones(), 7);
}

TEST(TypeDefaultsTable, BadRowsAreRefused) {
    struct Case {
        const char* row;
        long error;
    } cases[] = {
        {"8,General,NumberOfZones,1,101", errInvalidPropertyValue},
        {"8,Nowhere,NumberOfZones,1,1", errInvalidPropertyValue},
        {"8,General,NoSuchMember,1,1", errInvalidPropertyValue},
        {"8,General,NumberOfZones,1,many", errTypeMismatch},
        {"8,General,NumberOfZones,1", errTypeMismatch},
        {"8,SupplyFan,PartLoadPower,12,0.5", errSubscript},
        {"8,General,NumberOfZones,1,12", 0},
    };
    for (const Case& c : cases) {
        const CsvRows table = ParseCsv(std::string("SystemType,Part,Member,Index,Value\n") + c.row);
        AirSystemData a;
        long got = 0;
        try {
            ApplyTypeDefaults(a, table, 8);
        } catch (const RuntimeError& e) {
            got = e.Number();
        }
        EXPECT_EQ(got, c.error) << c.row;
    }
}

// A table that gives every type five zones: the single-zone CAV (1) and the tempering
// ventilation unit (6) keep one, every other type takes the five.
TEST(TypeDefaultsTable, TheSingleZoneTypesKeepOneZoneWhateverTheTableSays) {
    std::string csv = "SystemType,Part,Member,Index,Value\n";
    for (SystemType kind : KindMembers<SystemType>::members)
        csv += std::to_string(ToStored(kind)) + ",General,NumberOfZones,1,5\n";
    const CsvRows table = ParseCsv(csv);
    for (SystemType kind : KindMembers<SystemType>::members) {
        const long type = ToStored(kind);
        AirSystemData a;
        ApplyTypeDefaults(a, table, static_cast<int>(type));
        EXPECT_EQ(a.General().NumberOfZones(), type == 1 || type == 6 ? 1 : 5) << type;
    }
}

}  // namespace
}  // namespace m44::items
