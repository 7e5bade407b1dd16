// Result records: packed sizes and offsets, byte-exact round trips, texts cut and padded in
// Windows-1252, index errors, and the sizes of the containers in the result file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engines/design_load/results/ResultContainers.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::designload {
namespace {

using m44::testing::ReadBytes;
using m44::testing::TempDir;

// Saves `obj` at position 1 of a fresh file and returns the file's bytes.
template <class T>
std::string SavedBytes(T& obj) {
    TempDir dir;
    const auto path = (dir / "r.dat").string();
    {
        BinaryFile f(path, BinaryFile::Mode::ReadWrite);
        EXPECT_TRUE(obj.Save(f, 1));
    }
    return ReadBytes(path);
}

// Loads `bytes` into `obj` (from position 1).
template <class T>
bool LoadBytes(T& obj, const std::string& bytes) {
    TempDir dir;
    const auto path = dir / "r.dat";
    m44::testing::WriteBytes(path, bytes);
    BinaryFile f(path.string(), BinaryFile::Mode::Read);
    return obj.Load(f, 1);
}

// Bytes of every kind of value a record may hold: the 0x40 bit clear in each, so that every
// Single and Double among them, wherever it starts, is a number of magnitude below 2 (a
// result), while texts take codes of both halves of the page.
std::string Pattern(std::size_t n, int seed) {
    std::string b(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 37 + static_cast<std::size_t>(seed)) % 251 & ~0x40);
    return b;
}

template <class T>
float FloatAt(const std::string& b, std::size_t off) {
    T v;
    std::memcpy(&v, b.data() + off, sizeof v);
    return static_cast<float>(v);
}

// Any bytes of the record's size whose values are results load and save back unchanged
// (reserved fields, Booleans other than -1, texts in codes of both halves of the page).
template <class T>
void ExpectByteExact(std::size_t size) {
    T a;
    const std::string bytes = Pattern(size, static_cast<int>(size));
    ASSERT_TRUE(LoadBytes(a, bytes));
    EXPECT_EQ(SavedBytes(a), bytes) << T::Record::kClass;
    T fresh;
    EXPECT_EQ(SavedBytes(fresh).size(), size) << T::Record::kClass;
}

TEST(ResultRecords, LeafRecordsRoundTripByteForByteAtTheirSizes) {
    ExpectByteExact<CCCoolingLoads>(120);
    ExpectByteExact<CCHeatingLoads>(60);
    ExpectByteExact<CCLoadDetails>(32);
    ExpectByteExact<CCSpace>(94);
    ExpectByteExact<CCWallLoads>(106);
    ExpectByteExact<CCRoofLoads>(46);
    ExpectByteExact<CCSystemClgLoads>(128);
    ExpectByteExact<CCSystemHtgLoads>(116);
    ExpectByteExact<CCHourlyAir>(36);
    ExpectByteExact<CCHourlyZone>(80);
    ExpectByteExact<CCTerminalSizing>(80);
    ExpectByteExact<CCSSAir>(402);
    ExpectByteExact<CCSysPsychro>(368);
    ExpectByteExact<CCDXXFileHeader>(32);
    ExpectByteExact<CCWthr>(2324);
}

// A file's records are packed one after another through the file's one buffer, which keeps
// the room of the longest record it held: each record written after a longer or a shorter one
// is exactly its own bytes, nothing of the one before (every leaf kind, each way round).
template <class... T>
void WriteInTurn(BinaryFile& f, long& at, std::string& expected, int& seed) {
    const auto one = [&](auto kind) {
        using K = typename decltype(kind)::type;
        const std::string bytes = Pattern(K::Record::kBytes, ++seed);
        K a;
        ASSERT_TRUE(LoadBytes(a, bytes)) << K::Record::kClass;
        ASSERT_TRUE(a.Save(f, at)) << K::Record::kClass;
        at += static_cast<long>(bytes.size());
        expected += bytes;
    };
    (one(std::type_identity<T>{}), ...);
}

TEST(ResultRecords, RecordsPackedInTurnThroughOneBufferAreEachTheirOwnBytes) {
    TempDir dir;
    const auto path = (dir / "r.dat").string();
    std::string expected;
    {
        BinaryFile f(path, BinaryFile::Mode::ReadWrite);
        long at = 1;
        int seed = 0;
        WriteInTurn<CCWthr, CCLoadDetails, CCSSAir, CCHourlyAir, CCSysPsychro, CCRoofLoads,
                    CCCoolingLoads, CCDXXFileHeader, CCSpace, CCHeatingLoads, CCWallLoads,
                    CCSystemClgLoads, CCTerminalSizing, CCSystemHtgLoads, CCHourlyZone>(
            f, at, expected, seed);
        WriteInTurn<CCHourlyZone, CCSystemHtgLoads, CCTerminalSizing, CCSystemClgLoads, CCWallLoads,
                    CCHeatingLoads, CCSpace, CCDXXFileHeader, CCCoolingLoads, CCRoofLoads,
                    CCSysPsychro, CCHourlyAir, CCSSAir, CCLoadDetails, CCWthr>(f, at, expected,
                                                                               seed);
        // A name shorter than its field after records that filled the buffer with other bytes.
        CCSpace s;
        s.SetName("Lobby");
        ASSERT_TRUE(s.Save(f, at));
        expected += SavedBytes(s);
        f.CloseChecked();
    }
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(ResultRecords, FieldsSitAtTheirDocumentedOffsets) {
    CCSpace s;
    s.SetVentCFM(123.25);
    s.SetDesignMonth(7);
    s.SetHeatingLoad(4.5f);
    std::string b = SavedBytes(s);
    EXPECT_EQ(FloatAt<double>(b, 66), 123.25f);
    EXPECT_EQ(b[34], 7);
    EXPECT_EQ(FloatAt<float>(b, 38), 4.5f);

    CCSSAir a;
    a.SetSupplyFanKW(7.5f);
    a.SetCriticalSpace(1, "Lobby");
    a.SetZoneHtgUsed(true);
    a.SetCoolCoilTot(11.0f);
    a.SetMaxZoneTempDev(2.0f);
    a.SetReqdOACFM(1, 900.0f);
    a.SetVentSizingMethod(VentilationSizingMethod::MultipleSpacesMaxOnly);
    a.SetVentDesCondition(VentilationDesignCondition::TerminalsAtMinimum);
    b = SavedBytes(a);
    // The kinds are stored as their Integer codes, where the numbers stood before.
    EXPECT_EQ(b.substr(390, 4), std::string("\x02\x00\x01\x00", 4));
    EXPECT_EQ(FloatAt<float>(b, 220), 7.5f);
    EXPECT_EQ(b.substr(358, 24), "Lobby" + std::string(19, ' '));
    EXPECT_EQ(FloatAt<float>(b, 2), 11.0f);
    EXPECT_EQ(FloatAt<float>(b, 66), 2.0f);
    EXPECT_EQ(FloatAt<float>(b, 386), 900.0f);
    EXPECT_EQ(b.substr(400, 2), std::string("\xFF\xFF", 2));  // True is -1

    CCWthr w;
    w.SetDB(7, 15, 91.5f);
    b = SavedBytes(w);
    EXPECT_EQ(FloatAt<float>(b, 744), 91.5f);  // hour-major: (15 x 12 + 6) x 4

    CCHourlyZone z;
    z.SetOpMode(Deadband);
    b = SavedBytes(z);
    EXPECT_EQ(b.substr(14, 2), std::string("\x02\x00", 2));
}

// A code outside its kind set, as a file of another version may hold, is read as that code and
// written back unchanged; it answers to none of the set's members.
TEST(ResultRecords, AKindCodeOutsideItsSetIsKeptAsRead) {
    CCSSAir a;
    std::string bytes = SavedBytes(a);
    bytes[390] = 7;
    bytes[392] = 9;
    ASSERT_TRUE(LoadBytes(a, bytes));
    EXPECT_EQ(ToStored(a.VentSizingMethod()), 7);
    EXPECT_FALSE(IsKnownKind(a.VentSizingMethod()));
    EXPECT_EQ(ToStored(a.VentDesCondition()), 9);
    EXPECT_FALSE(IsKnownKind(a.VentDesCondition()));
    EXPECT_EQ(SavedBytes(a), bytes);
}

TEST(ResultRecords, NamesAreCutAndPaddedByCharactersInWindows1252) {
    CCSpace s;
    s.SetName("A space name of thirty chars!!");
    EXPECT_EQ(s.Name(), "A space name of thirty c");
    s.SetName("Caf\xC3\xA9 \xC3\x89st");  // accented: 8 characters, 10 bytes of UTF-8
    EXPECT_EQ(s.Name(), "Caf\xC3\xA9 \xC3\x89st" + std::string(16, ' '));
    const std::string b = SavedBytes(s);
    EXPECT_EQ(b.substr(0, 24), "Caf\xE9 \xC9st" + std::string(16, ' '));
    CCSpace back;
    ASSERT_TRUE(LoadBytes(back, b));
    EXPECT_EQ(back.Name(), s.Name());

    CCDXXFileHeader h;
    h.SetSystemName(std::string(40, 'x'));
    EXPECT_EQ(h.SystemName(), std::string(32, 'x'));
}

TEST(ResultRecords, PropertyErrorsRaiseOnErrorAndKeepTheField) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> run;
        std::string method;
    } cases[] = {
        {"month overflow",
         [](auto& got) {
             CCCoolingLoads c;
             c.SetMonth(3);
             c.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e.Method); });
             c.SetMonth(40000);
             EXPECT_EQ(c.Month(), 3);
         },
         "Month [PropertyLet]"},
        {"coil month overflow",
         [](auto& got) {
             CCTerminalSizing t;
             t.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e.Method); });
             t.SetCoolingCoilMonth(40000);
             EXPECT_EQ(t.CoolingCoilMonth(), 0);
         },
         "CoolingCoilMonth [PropertyLet]"},
        {"array index",
         [](auto& got) {
             CCSSAir a;
             a.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e.Method); });
             EXPECT_EQ(a.ZoneSizingCFM(2), 0.0f);
         },
         "ZoneSizingCFM [PropertyGet]"},
        {"wall row 9",
         [](auto& got) {
             CCDLSpace s;
             s.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e.Method); });
             EXPECT_EQ(s.WallLoads(9), nullptr);
             EXPECT_NE(s.WallLoads(8), nullptr);
             EXPECT_NE(s.RoofLoads(4), nullptr);
         },
         "WallLoads [PropertyGet]"},
        {"system cooling month 0",
         [](auto& got) {
             CCDLAir a;
             a.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e.Method); });
             EXPECT_EQ(a.CoolingLoads(DesHtg, 12), nullptr);
         },
         "CoolingLoads [PropertyGet]"},
        {"space 0 of a zone",
         [](auto& got) {
             CCDLZone z;
             z.DLSpaces().Add(std::make_shared<CCDLSpace>());
             z.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e.Method); });
             EXPECT_EQ(z.DLSpace(0), nullptr);
             EXPECT_NE(z.DLSpace(1), nullptr);
         },
         "DLSpaces [PropertyGet]"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        c.run(got);
        EXPECT_EQ(got, std::vector<std::string>{c.method}) << c.what;
    }
    CCWthr w;
    EXPECT_THROW(w.WB(13, 0), RuntimeError);  // passed back to the caller, no event
    CCTerminalSizing t;
    TerminalSizingRecord r;
    r.ResultingRoomRH = 55.5f;
    t.SetStruct(r);
    EXPECT_EQ(t.ResultingRoomRH(), 56);
    r.ResultingRoomRH = 54.5f;
    t.SetStruct(r);
    EXPECT_EQ(t.ResultingRoomRH(), 54);
}

// One month-hour accessor of a container, run on a fresh one at (month, hour): the events it
// raised ("<class> <method>") and whether it gave an object.
using MonthHourRun =
    std::function<std::pair<std::vector<std::string>, bool>(long, std::int16_t, bool)>;

template <class C, class T>
MonthHourRun MonthHourAccessor(std::shared_ptr<T> (C::*get)(long, std::int16_t),
                               void (C::*set)(long, std::int16_t, std::shared_ptr<T>)) {
    return [get, set](long month, std::int16_t hour, bool setting) {
        C c;
        std::vector<std::string> got;
        c.OnError.Connect(
            [&](const ErrorEventArgs& e) { got.push_back(e.ClassName + " " + e.Method); });
        bool object = false;
        if (setting)
            (c.*set)(month, hour, std::make_shared<T>());
        else if (get)
            object = (c.*get)(month, hour) != nullptr;
        return std::make_pair(got, object);
    };
}

// Every month-hour accessor of the containers: a month or hour outside the table raises
// OnError once, named for its container and accessor, and gives no object; the table's
// corners give one.
TEST(ResultRecords, MonthHourAccessorsReportABadIndexAsTheirContainer) {
    struct Case {
        std::string get, set;  // "<class> <method>"; no getter: its error is passed back
        MonthHourRun run;
    } cases[] = {
        {"CCDLAir CoolingLoads [PropertyGet]", "CCDLAir CoolingLoads [PropertySet]        ",
         MonthHourAccessor(&CCDLAir::CoolingLoads, &CCDLAir::SetCoolingLoads)},
        {"CCDLAir SystemClgLoads [PropertyGet]", "CCDLAir SystemClgLoads [PropertySet]",
         MonthHourAccessor(&CCDLAir::SystemClgLoads, &CCDLAir::SetSystemClgLoads)},
        {"", "CCDLZone CoolingLoads [PropertySet]",
         MonthHourAccessor<CCDLZone, CCCoolingLoads>(nullptr, &CCDLZone::SetCoolingLoads)},
        {"CCHLAir HourlyAir [PropertyGet]", "CCHLAir HourlyAir [PropertySet]",
         MonthHourAccessor(&CCHLAir::HourlyAir, &CCHLAir::SetHourlyAir)},
        {"CCHLZone HLZoneClg [PropertyGet]    ", "CCHLZone HLZoneClg [PropertySet]",
         MonthHourAccessor(&CCHLZone::HLZoneClg, &CCHLZone::SetHLZoneClg)},
        {"CCSPAir SPAirClg [PropertyGet]", "CCSPAir SPAirClg [PropertySet]",
         MonthHourAccessor(&CCSPAir::SPAirClg, &CCSPAir::SetSPAirClg)},
    };
    const std::pair<long, std::int16_t> bad[] = {{0, 0}, {13, 0}, {1, -1}, {12, 24}};
    const std::pair<long, std::int16_t> good[] = {{1, 0}, {12, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        for (const auto& [m, h] : bad) {
            SCOPED_TRACE(std::to_string(m) + "/" + std::to_string(h));
            EXPECT_EQ(c.run(m, h, true).first, std::vector<std::string>{c.set});
            if (c.get.empty()) continue;
            const auto [events, object] = c.run(m, h, false);
            EXPECT_EQ(events, std::vector<std::string>{c.get});
            EXPECT_FALSE(object);
        }
        for (const auto& [m, h] : good) {
            EXPECT_TRUE(c.run(m, h, true).first.empty());
            if (c.get.empty()) continue;
            const auto [events, object] = c.run(m, h, false);
            EXPECT_TRUE(events.empty());
            EXPECT_TRUE(object);
        }
    }
}

TEST(ResultRecords, ContainersOccupyTheirDocumentedBytes) {
    CCDLSpace space;
    space.WallLoads(2)->SetWallArea(12.5f);
    space.RoofLoads(1)->SetRoofArea(99.0f);
    std::string b = SavedBytes(space);
    EXPECT_EQ(b.size(), 1338u);
    EXPECT_EQ(FloatAt<float>(b, 306 + 106 + 2), 12.5f);
    EXPECT_EQ(FloatAt<float>(b, 1154 + 6), 99.0f);

    CCDLZone zone;
    EXPECT_EQ(SavedBytes(zone).size(), 34652u);
    zone.DLSpaces().Add(std::make_shared<CCDLSpace>());
    zone.DLSpaces().Add(std::make_shared<CCDLSpace>());
    EXPECT_EQ(SavedBytes(zone).size(), 34652u + 2 * 1338u);

    CCDLAir air;
    air.CoolingLoads(7, 15)->SetTotClgSens(5000.0f);
    b = SavedBytes(air);
    EXPECT_EQ(b.size(), 71632u);
    EXPECT_EQ(FloatAt<float>(b, 21838 - 2758 + 68), 5000.0f);

    CCHLAir hl;
    hl.HourlyAir(12, 23)->SetAirFlow(7.0f);
    b = SavedBytes(hl);
    EXPECT_EQ(b.size(), 10368u);
    EXPECT_EQ(FloatAt<float>(b, 10368 - 4), 7.0f);
    EXPECT_EQ(hl.LowerBound(), 1);
    EXPECT_EQ(hl.UpperBound(), 12);
    EXPECT_EQ(hl.LowerBound(2), 0);
    EXPECT_EQ(hl.UpperBound(2), 23);

    CCHLZone hz;
    EXPECT_EQ(SavedBytes(hz).size(), 23120u);
    CCSPAir sp;
    sp.SPAirClg(3, 5)->SetVentDB(81.0f);
    b = SavedBytes(sp);
    EXPECT_EQ(b.size(), 106352u);
    EXPECT_EQ(FloatAt<float>(b, (2 * 24 + 5) * 368), 81.0f);
    CCTSZone ts;
    EXPECT_EQ(SavedBytes(ts).size(), 80u);

    // A whole space round-trips byte for byte.
    CCDLSpace other;
    const std::string pattern = Pattern(1338, 3);
    ASSERT_TRUE(LoadBytes(other, pattern));
    EXPECT_EQ(SavedBytes(other), pattern);
}

// A space's wall and roof rows are made when first asked for; the file holds every row
// whichever were: a space that asked for one row writes the bytes of one that asked for all
// (each row never asked for as a fresh row writes itself), a load fills every row with the
// file's values, and a row given none fails the save as before.
TEST(ResultRecords, ASpacesRowsNeverAskedForAreWrittenAsFreshRows) {
    CCDLSpace all;
    for (std::int16_t i = 1; i <= CCDLSpace::kWallRows; ++i) ASSERT_TRUE(all.WallLoads(i));
    for (std::int16_t i = 1; i <= CCDLSpace::kRoofRows; ++i) ASSERT_TRUE(all.RoofLoads(i));
    all.WallLoads(3)->SetWallArea(7.0f);
    CCDLSpace one;
    one.WallLoads(3)->SetWallArea(7.0f);
    EXPECT_EQ(one.WallRowsHeld(), 1);
    EXPECT_EQ(one.RoofRowsHeld(), 0);
    EXPECT_EQ(SavedBytes(one), SavedBytes(all));
    CCDLSpace none;
    const std::string empty = SavedBytes(none);
    EXPECT_EQ(empty.size(), 1338u);
    EXPECT_EQ(empty, SavedBytes(*std::make_unique<CCDLSpace>()));

    // The calculation's rows: the empty record makes no row; a record that differs from it in
    // its bits alone (an area of -0.0, which the file keeps) is a row of its own; a held row
    // takes the empty record as any other.
    CCDLSpace put;
    EXPECT_TRUE(put.PutWallRow(6, WallLoadsResultRecord{}));
    EXPECT_TRUE(put.PutRoofRow(2, RoofLoadsResultRecord{}));
    EXPECT_EQ(put.WallRowsHeld(), 0);
    EXPECT_EQ(put.RoofRowsHeld(), 0);
    EXPECT_EQ(SavedBytes(put), empty);
    WallLoadsResultRecord negative{};
    negative.WallArea = -0.0f;
    EXPECT_TRUE(put.PutWallRow(5, negative));
    RoofLoadsResultRecord roof{};
    roof.Exposure = 17;
    EXPECT_TRUE(put.PutRoofRow(2, roof));
    EXPECT_EQ(put.WallRowsHeld(), 1);
    EXPECT_EQ(put.RoofRowsHeld(), 1);
    EXPECT_NE(SavedBytes(put), empty);
    EXPECT_TRUE(put.PutWallRow(5, WallLoadsResultRecord{}));
    EXPECT_TRUE(put.PutRoofRow(2, RoofLoadsResultRecord{}));
    EXPECT_EQ(SavedBytes(put), empty);

    // Every row of a loaded space holds the file's values: row i's area is i, roof j's 10 + j.
    CCDLSpace written;
    for (std::int16_t i = 1; i <= CCDLSpace::kWallRows; ++i)
        written.WallLoads(i)->SetWallArea(static_cast<float>(i));
    for (std::int16_t j = 1; j <= CCDLSpace::kRoofRows; ++j)
        written.RoofLoads(j)->SetRoofArea(10.0f + static_cast<float>(j));
    const std::string bytes = SavedBytes(written);
    EXPECT_NE(bytes, empty);
    CCDLSpace read;
    ASSERT_TRUE(LoadBytes(read, bytes));
    EXPECT_EQ(read.WallRowsHeld(), CCDLSpace::kWallRows);
    EXPECT_EQ(read.RoofRowsHeld(), CCDLSpace::kRoofRows);
    for (std::int16_t i = 1; i <= CCDLSpace::kWallRows; ++i)
        EXPECT_EQ(read.WallLoads(i)->Struct().WallArea, static_cast<float>(i)) << i;
    for (std::int16_t j = 1; j <= CCDLSpace::kRoofRows; ++j)
        EXPECT_EQ(read.RoofLoads(j)->Struct().RoofArea, 10.0f + static_cast<float>(j)) << j;
    EXPECT_EQ(SavedBytes(read), bytes);

    CCDLSpace unset;
    unset.SetWallLoads(2, nullptr);
    std::vector<std::string> got;
    unset.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e.Method); });
    TempDir dir;
    BinaryFile f((dir / "r.dat").string(), BinaryFile::Mode::ReadWrite);
    EXPECT_FALSE(unset.Save(f, 1));
    EXPECT_EQ(got, std::vector<std::string>{"Save()"});
    EXPECT_EQ(unset.WallLoads(2), nullptr);
}

// A month-hour table's 288 children live in one block, each reached through it: the tables
// of a 100-zone system's zones held 288 pointers each (some 0.9 MB at 100 zones) besides it.
// A child given in place of one is the one got and saved in its cell; a child got is kept
// alive by its holder after the container is gone; one given none fails the save.
TEST(ResultRecords, AMonthHourTableHoldsItsChildrenInOneBlock) {
    EXPECT_LT(sizeof(CCDLZone), 512u);
    EXPECT_LT(sizeof(CCHLZone), 512u);
    EXPECT_LT(sizeof(CCSPAir), 512u);

    CCHLZone zone;
    std::shared_ptr<CCHourlyZone> kept = zone.HLZoneClg(7, 15);
    ASSERT_TRUE(kept);
    EXPECT_EQ(zone.HLZoneClg(7, 15), kept);
    auto given = std::make_shared<CCHourlyZone>();
    zone.SetHLZoneClg(3, 4, given);
    EXPECT_EQ(zone.HLZoneClg(3, 4), given);
    EXPECT_NE(zone.HLZoneClg(3, 5), given);
    // A pattern loaded into every cell saves back byte for byte, the given cell's child
    // holding what the file held for it.
    const std::string pattern = Pattern(23120, 11);
    ASSERT_TRUE(LoadBytes(zone, pattern));
    EXPECT_EQ(SavedBytes(zone), pattern);
    CCHLZone other;
    ASSERT_TRUE(LoadBytes(other, pattern));
    EXPECT_EQ(SavedBytes(*given), SavedBytes(*other.HLZoneClg(3, 4)));
    EXPECT_NE(SavedBytes(*given), SavedBytes(*other.HLZoneClg(3, 5)));

    auto air = std::make_unique<CCDLAir>();
    std::shared_ptr<CCCoolingLoads> held = air->CoolingLoads(12, 23);
    held->SetTotClgSens(42.0f);
    air.reset();
    EXPECT_EQ(held->TotClgSens(), 42.0f);

    CCDLZone none;
    none.SetCoolingLoads(1, 0, nullptr);
    EXPECT_EQ(none.CoolingLoads(1, 0), nullptr);
    TempDir dir;
    BinaryFile f((dir / "r.dat").string(), BinaryFile::Mode::ReadWrite);
    EXPECT_FALSE(none.Save(f, 1));
}

TEST(ResultRecords, ALoadPastTheEndOfTheFileFails) {
    CCSpace s;
    std::vector<std::string> got;
    s.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e.Method); });
    EXPECT_FALSE(LoadBytes(s, std::string(50, '\0')));
    EXPECT_EQ(got, std::vector<std::string>{"Load()"});
}

// One stream serves reads and writes: a Seek elsewhere moves it, a Seek to where it stands
// costs nothing, and a switch between reading and writing keeps the position.
TEST(ResultRecords, TheFileStreamSeeksReadsAndWritesInTurn) {
    TempDir dir;
    const auto path = (dir / "r.dat").string();
    for (bool unbuffered : {false, true}) {
        {
            BinaryFile f(path, BinaryFile::Mode::ReadWrite);
            if (unbuffered) f.SetUnbuffered();
            f.Write("abcdef");
            EXPECT_EQ(f.Position(), 7);
            f.Seek(3);
            f.Write("XY");               // a back-patch
            EXPECT_EQ(f.Read(2), "ef");  // reading on where the write ended
            f.Seek(1);
            EXPECT_EQ(f.Read(2), "ab");
            f.Write("Z");  // writing on where the read ended
            EXPECT_EQ(f.Position(), 4);
            f.Seek(4);
            EXPECT_EQ(f.Read(1), "Y");
            f.Seek(7);
            f.Write("gh");
            EXPECT_THROW(f.Read(1), RuntimeError);
            f.CloseChecked();
        }
        EXPECT_EQ(ReadBytes(path), "abZYefgh") << unbuffered;
        std::filesystem::remove(path);
    }
}

TEST(ResultRecords, ContainersRaiseTheEventsOfTheirSingleChildren) {
    CCDLSpace s;
    std::vector<std::string> got;
    s.OnError.Connect(
        [&](const ErrorEventArgs& e) { got.push_back(e.ClassName + " " + e.Method); });
    s.CoolingLoads()->SetMonth(99999);
    auto replaced = std::make_shared<CCCoolingLoads>();
    s.SetCoolingLoads(replaced);
    replaced->SetHour(1);
    replaced->SetMonth(-99999);
    EXPECT_EQ(got, (std::vector<std::string>{"CCCoolingLoads Month [PropertyLet]",
                                             "CCCoolingLoads Month [PropertyLet]"}));
}

}  // namespace
}  // namespace m44::designload
