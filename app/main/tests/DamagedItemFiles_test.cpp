// An item file cut short (a copy that ran out of room, a disk error) or missing is found when
// the project is opened, for every kind of item: the project is refused with the file named,
// no file of it changes, and the project that was open stays open.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "app/core/ProjectStart.h"
#include "app/main/tests/FolderSnapshot.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"
#include "project_services/modFiles.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;
using forms::testing::FormDriver;

class DamagedItemFiles : public MainWindowTest {
  protected:
    // Opening the project of `folder` from the recent list is refused with the box that says a
    // data file is `what` (damaged, missing), naming `file`; the open project stays and no file
    // of the refused one changes.
    void ExpectOpenRefused(const fs::path& folder, const fs::path& file, const std::string& what) {
        const auto before = FilesUnder(folder);
        Boxes().Expect("Project 'Items' cannot be opened.  One of its data files is " + what + ".",
                       vbOK);
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
        Boxes().VerifyAllShown();
        ASSERT_FALSE(Boxes().History().empty());
        EXPECT_NE(Boxes().History().back().prompt.find("[" + file.string() + "]"),
                  std::string::npos)
            << Boxes().History().back().prompt;
        EXPECT_EQ(Main().Caption(), "QZT42 - [Other]") << "the open project stays";
        EXPECT_TRUE(FilesUnder(folder) == before) << "a file of the refused project changed";
    }
};

TEST_F(DamagedItemFiles, ATruncatedItemFileOfEachKindIsRefusedAtOpen) {
    const char* const kinds[] = {"SPC", "WAL", "ROF", "WIN", "DOR", "SHD", "SCH", "BLR",
                                 "CHL", "TWR", "ERT", "FRT", "A01", "P01", "B01"};
    Start();
    // An item file of some size of every kind, as a project with items has.
    const std::string work = state->PDS().Project()->WorkingJobPath();
    for (const char* k : kinds) {
        const std::string file = work + "/QZT42" + k + ".DAT";
        db::testing::ExecSql(file, "CREATE TABLE Filler (nIndex INTEGER, sJson TEXT)");
        for (int i = 0; i < 30; ++i)
            db::testing::ExecSql(file, "INSERT INTO Filler VALUES (" + std::to_string(i) + ", '" +
                                           std::string(900, 'x') + "')");
    }
    SaveProjectAs("Items");
    const fs::path folder = state->PDS().Project()->JobPath();
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    for (const char* k : kinds) {
        SCOPED_TRACE(k);
        const fs::path damaged = folder / (std::string("QZT42") + k + ".DAT");
        const std::string whole = m44::testing::ReadBytes(damaged);
        ASSERT_GT(whole.size(), 16384u);
        fs::resize_file(damaged, whole.size() / 2);
        ASSERT_NO_FATAL_FAILURE(ExpectOpenRefused(folder, damaged, "damaged"));
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << whole;
    }
}

// An item file whose last page was zeroed (a write the disk never finished, a copy cut at a
// page) is found at the open for every kind of item file, named, and nothing is touched.
TEST_F(DamagedItemFiles, AnItemFileWithItsLastPageZeroedIsRefusedAtOpen) {
    Start();
    const int categories[] = {3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int c : categories) {
        auto o = MakeDataObject(*state, c);
        ASSERT_TRUE(o && o->New()) << c;
        o->SetName("Item " + std::to_string(c));
        ASSERT_TRUE(SaveItem(*o, c)) << c;
        CloseObjectDatabase(*o);
    }
    SaveProjectAs("Items");
    const fs::path folder = state->PDS().Project()->JobPath();
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    std::vector<std::string> files;
    for (const std::string& f : ListedItemFiles("QZT42", folder.string())) files.push_back(f);
    ASSERT_GE(files.size(), std::size(categories));
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const fs::path damaged = folder / name;
        const std::string whole = m44::testing::ReadBytes(damaged);
        ASSERT_GE(whole.size(), 8192u);
        std::string zeroed = whole;
        std::fill(zeroed.end() - 4096, zeroed.end(), '\0');
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << zeroed;
        ASSERT_NO_FATAL_FAILURE(ExpectOpenRefused(folder, damaged, "damaged"));
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << whole;
    }
    // Whole again, the project opens.
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
    EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
}

// One item of every kind saved as the editors and a run save them, those with results with a
// year of hourly values of their own (no two words alike): for each, the bytes of a stretch
// of its block, by file name, to find the block in the file.
std::map<std::string, std::string> SaveOneItemOfEachKind(AppState& state) {
    const int categories[] = {3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    std::map<std::string, std::string> blocks;
    auto year = [](float* v, float seed) {
        for (int h = 0; h < items::HourlySeries::kHours; ++h)
            v[h] = seed + static_cast<float>(h) / 7.0f;
    };
    auto stretch = [](const float* v) {
        return std::string(reinterpret_cast<const char*>(v + 4000), 4 * 8);
    };
    for (int c : categories) {
        auto o = MakeDataObject(state, c);
        EXPECT_TRUE(o && o->New()) << c;
        if (!o) continue;
        o->SetName("Item " + std::to_string(c));
        bool saved = false;
        if (auto* a = dynamic_cast<items::AirSystemData*>(o.get())) {
            a->General().SetOutputCount(2);
            a->Outputs().SetCount(2);
            year(a->Outputs().Item(2).Data(), 1000.0f);
            blocks["QZT42A01.DAT"] = stretch(a->Outputs().Item(2).Data());
        } else if (auto* pl = dynamic_cast<items::PlantObject*>(o.get())) {
            pl->General().SetOutputCount(2);
            pl->SimulationOutputs().SetCount(2);
            year(pl->SimulationOutputs().Item(2).Data(), 2000.0f);
            blocks["QZT42P01.DAT"] = stretch(pl->SimulationOutputs().Item(2).Data());
        } else if (auto* b = dynamic_cast<items::BuildingObject*>(o.get())) {
            year(b->HourlyProfile(8).Data(), 3000.0f);
            blocks["QZT42B01.DAT"] = stretch(b->HourlyProfile(8).Data());
            saved = b->Save(items::bpGeneral | items::bpData | items::bpHourlyProfiles);
            EXPECT_TRUE(saved) << c;
        }
        if (!saved) {
            EXPECT_TRUE(SaveItem(*o, c)) << c;
        }
        CloseObjectDatabase(*o);
    }
    return blocks;
}

// Every item file the project's index lists, with each damage a disk or a copy gives it: its
// last page zeroed (a write the disk never finished), cut at its last page, and a byte of a
// result block flipped. A result block's pages are data to the database, whose own check
// passes them whatever they hold: the block's sum finds them. Each is refused at the open,
// naming the file, and nothing is touched.
TEST_F(DamagedItemFiles, EachDamageOfEachItemFileIsRefusedAtOpen) {
    Start();
    const std::map<std::string, std::string> blocks = SaveOneItemOfEachKind(*state);
    ASSERT_FALSE(HasFailure());
    SaveProjectAs("Items");
    const fs::path folder = state->PDS().Project()->JobPath();
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    struct Damage {
        const char* what;
        // The damaged bytes; none when the damage does not apply to the file.
        std::function<std::optional<std::string>(const std::string& whole,
                                                 const std::string* block)>
            apply;
    };
    const Damage damages[] = {
        {"the last page zeroed",
         [](const std::string& whole, const std::string*) -> std::optional<std::string> {
             std::string d = whole;
             std::fill(d.end() - 4096, d.end(), '\0');
             return d;
         }},
        {"cut at the last page",
         [](const std::string& whole, const std::string*) -> std::optional<std::string> {
             return whole.substr(0, whole.size() - 4096);
         }},
        {"a byte of a result block flipped",
         [](const std::string& whole, const std::string* block) -> std::optional<std::string> {
             if (!block) return std::nullopt;
             const std::size_t at = whole.find(*block);
             EXPECT_NE(at, std::string::npos) << "the block's bytes are not in the file";
             if (at == std::string::npos) return std::nullopt;
             std::string d = whole;
             d[at + 13] = static_cast<char>(d[at + 13] ^ 0x04);
             return d;
         }},
    };
    const std::vector<std::string> files = ListedItemFiles("QZT42", folder.string());
    ASSERT_EQ(files.size(), 15u);
    int flipped = 0;
    for (const std::string& name : files) {
        const fs::path damaged = folder / name;
        const std::string whole = m44::testing::ReadBytes(damaged);
        ASSERT_GE(whole.size(), 8192u) << name;
        const auto block = blocks.find(name);
        for (const Damage& d : damages) {
            SCOPED_TRACE(name + ", " + d.what);
            const std::optional<std::string> bytes =
                d.apply(whole, block == blocks.end() ? nullptr : &block->second);
            if (!bytes) continue;
            flipped += block != blocks.end();
            std::ofstream(damaged, std::ios::binary | std::ios::trunc) << *bytes;
            ASSERT_NO_FATAL_FAILURE(ExpectOpenRefused(folder, damaged, "damaged"));
            std::ofstream(damaged, std::ios::binary | std::ios::trunc) << whole;
            // A damaged project that opened is left for the next row's to be tried.
            if (Main().Caption() != "QZT42 - [Other]")
                Driver().ChooseMenu("mnuRecentProject", RecentEntry("Other"));
        }
    }
    EXPECT_EQ(flipped, 3 * 3) << "the three files with result blocks, each damage";
    // Whole again, the project opens without a word, and its results read.
    const size_t boxes = Boxes().History().size();
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
    EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
    EXPECT_EQ(Boxes().History().size(), boxes);
}

// An item file that the index lists and the folder lacks (lost by a copy, deleted by hand)
// is refused like a damaged one, named; a project whose items all have their files opens,
// though its systems have no design results yet (results, not items, are not asked for).
TEST_F(DamagedItemFiles, AMissingItemFileOfEachKindIsRefusedAtOpen) {
    Start();
    // One item of every kind, saved through the item layer as the editors save them.
    const int categories[] = {3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int c : categories) {
        auto o = MakeDataObject(*state, c);
        ASSERT_TRUE(o && o->New()) << c;
        o->SetName("Item " + std::to_string(c));
        ASSERT_TRUE(SaveItem(*o, c)) << c;
        CloseObjectDatabase(*o);
    }
    SaveProjectAs("Items");
    const fs::path folder = state->PDS().Project()->JobPath();
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    const char* const kinds[] = {"SPC", "WAL", "ROF", "WIN", "DOR", "SHD", "SCH", "BLR",
                                 "CHL", "TWR", "ERT", "FRT", "A01", "P01", "B01"};
    const fs::path aside = folder.parent_path() / "aside.DAT";
    for (const char* k : kinds) {
        SCOPED_TRACE(k);
        const fs::path missing = folder / (std::string("QZT42") + k + ".DAT");
        ASSERT_TRUE(fs::exists(missing));
        fs::rename(missing, aside);
        ASSERT_NO_FATAL_FAILURE(ExpectOpenRefused(folder, missing, "missing"));
        fs::rename(aside, missing);
    }
    // Whole again, the project opens without a word, its system not sized.
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
    EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
}

// A sound database of the wrong content under an item file's name (the project's own
// database copied over it, an empty database, another kind's item file) or under the index's,
// and a damaged hourly weather year are refused at the open like a damaged file, named, with
// nothing changed.
TEST_F(DamagedItemFiles, AnItemFileOfTheWrongContentIsRefusedAtOpen) {
    Start();
    const int categories[] = {3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int c : categories) {
        auto o = MakeDataObject(*state, c);
        ASSERT_TRUE(o && o->New()) << c;
        o->SetName("Item " + std::to_string(c));
        ASSERT_TRUE(SaveItem(*o, c)) << c;
        CloseObjectDatabase(*o);
    }
    const weather::SyntheticClimate climate = weather::DesignClimate("Testville", 91, 74, 18, 5);
    const std::string work = state->PDS().Project()->WorkingJobPath();
    items::WriteSimWeatherFile(work + "/QZT42HW1.DAT", climate.site,
                               weather::MakeSyntheticWeatherYear(climate));
    SaveProjectAs("Items");
    const fs::path folder = state->PDS().Project()->JobPath();
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");
    const fs::path empty = folder.parent_path() / "empty.mdb";
    db::testing::ExecSql(empty.string(), "CREATE TABLE Scratch (x INTEGER)");
    db::testing::ExecSql(empty.string(), "DROP TABLE Scratch");
    const std::string hourly = m44::testing::ReadBytes(folder / "QZT42HW1.DAT");
    std::string damagedHourly = hourly;
    damagedHourly[5000] = static_cast<char>(damagedHourly[5000] ^ 0x40);

    struct Case {
        const char* file;
        std::string content;
    };
    std::vector<Case> cases = {
        {"QZT42SPC.DAT", m44::testing::ReadBytes(folder / "Project.mdb")},
        {"QZT42A01.DAT", m44::testing::ReadBytes(folder / "Project.mdb")},
        {"QZT42WAL.DAT", m44::testing::ReadBytes(empty)},
        {"QZT42B01.DAT", m44::testing::ReadBytes(empty)},
        {"QZT42ROF.DAT", m44::testing::ReadBytes(folder / "QZT42WAL.DAT")},
        {"QZT42P01.DAT", m44::testing::ReadBytes(folder / "QZT42A01.DAT")},
        {"QZT42HW1.DAT", damagedHourly},
        {"QZT42HW1.DAT", hourly.substr(0, hourly.size() / 2)},
    };
    // The index replaced by another sound database of the project (each item file the index
    // lists, the project database): it would list no items, so that no item file is checked.
    const std::vector<std::string> listed = ListedItemFiles("QZT42", folder.string());
    ASSERT_GE(listed.size(), std::size(categories));
    for (const std::string& f : listed)
        cases.push_back({"QZT42INX.MDB", m44::testing::ReadBytes(folder / f)});
    cases.push_back({"QZT42INX.MDB", m44::testing::ReadBytes(folder / "Project.mdb")});
    // A database with none of an index's tables: an empty one, one of some other program.
    cases.push_back({"QZT42INX.MDB", m44::testing::ReadBytes(empty)});
    const fs::path foreign = folder.parent_path() / "foreign.mdb";
    db::testing::ExecSql(foreign.string(), "CREATE TABLE Orders (id INTEGER, what TEXT)");
    cases.push_back({"QZT42INX.MDB", m44::testing::ReadBytes(foreign)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = folder / c.file;
        const std::string whole = m44::testing::ReadBytes(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        ASSERT_NO_FATAL_FAILURE(ExpectOpenRefused(folder, file, "damaged"));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole;
    }
    // Whole again, the project opens without a word.
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
    EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
}

// Leaves `dbFile` as a program killed while it wrote `sql` in one transaction leaves it: part
// of the write in the file and the hot journal of its pages before the write beside it. (The
// write is made and its pages flushed to the file, both files copied, the transaction rolled
// back, and the copies put in their place.)
void LeaveWriteCutShort(const std::string& dbFile, const std::string& sql) {
    const std::string journal = dbFile + "-journal";
    const std::string cutFile = dbFile + ".cut", cutJournal = journal + ".cut";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile.c_str(), &db), SQLITE_OK) << "cannot open " << dbFile;
    const std::string write =
        "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN "
        "IMMEDIATE; " +
        sql;
    const bool written = sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                         sqlite3_db_cacheflush(db) == SQLITE_OK;
    EXPECT_TRUE(written) << sqlite3_errmsg(db) << " in " << sql;
    if (written) {
        fs::copy_file(dbFile, cutFile, fs::copy_options::overwrite_existing);
        fs::copy_file(journal, cutJournal, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(written);
    fs::rename(cutFile, dbFile);
    fs::rename(cutJournal, journal);
    ASSERT_GT(fs::file_size(journal), 0u) << "no journal was left";
}

// A program killed while it wrote an item file or the index leaves part of the write in the
// file and the journal of its pages before the write beside it. The open plays each journal
// back before anything judges what the files hold, so the project opens as it was last saved,
// without a word, whichever file was cut: the checks of both data-file lists read the files
// as they are after the play-back, not as they were before it.
TEST_F(DamagedItemFiles, AnItemFileOrTheIndexCutMidWriteIsPlayedBackAndTheProjectOpens) {
    Start();
    for (int c : {3, 4}) {
        auto o = MakeDataObject(*state, c);
        ASSERT_TRUE(o && o->New()) << c;
        o->SetName("Item " + std::to_string(c));
        ASSERT_TRUE(SaveItem(*o, c)) << c;
        CloseObjectDatabase(*o);
    }
    SaveProjectAs("Items");
    const fs::path folder = state->PDS().Project()->JobPath();
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    const std::string bulk =
        "; CREATE TABLE Cut (x BLOB); INSERT INTO Cut VALUES (zeroblob(300000))";
    std::vector<std::pair<std::string, std::string>> cases;
    for (const std::string& f : ListedItemFiles("QZT42", folder.string()))
        cases.push_back({f, "DELETE FROM M44Items" + bulk});
    ASSERT_EQ(cases.size(), 2u);
    cases.push_back({"QZT42INX.MDB", "DROP TABLE M44IndexFile" + bulk});
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        const fs::path file = folder / name;
        const std::string whole = m44::testing::ReadBytes(file);
        ASSERT_NO_FATAL_FAILURE(LeaveWriteCutShort(file.string(), write));
        ASSERT_NE(m44::testing::ReadBytes(file), whole);
        const size_t shown = Boxes().History().size();
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
        EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
        for (size_t i = shown; i < Boxes().History().size(); ++i)
            ADD_FAILURE() << Boxes().History()[i].prompt;
        EXPECT_FALSE(fs::exists(file.string() + "-journal"));
        EXPECT_EQ(m44::testing::ReadBytes(file), whole) << "the file as it was last saved";
        Driver().ChooseMenu("mnuProjectNew");
    }
}

// An index of an earlier version carries no marker of its own: it opens as before (it has
// the index's tables), the open leaves it as it is, and the next save stores it marked. From
// then on a database without the marker and without an index table is refused in its place.
TEST_F(DamagedItemFiles, AnIndexWithoutItsMarkerOpensAndIsMarkedAtItsNextSave) {
    Start();
    auto o = MakeDataObject(*state, 3);
    ASSERT_TRUE(o && o->New());
    o->SetName("Lobby");
    ASSERT_TRUE(SaveItem(*o, 3));
    CloseObjectDatabase(*o);
    SaveProjectAs("Older");
    const fs::path folder = state->PDS().Project()->JobPath();
    const std::string index = (folder / "QZT42INX.MDB").string();
    auto marked = [&] {
        return db::testing::QueryText(index,
                                      "SELECT count(*) FROM sqlite_master WHERE name = "
                                      "'M44IndexFile'") == "1";
    };
    ASSERT_TRUE(marked()) << "a new project's index is marked";
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");
    // As an earlier version saved it: no marker, and no record of the index in the
    // descriptor.
    db::testing::ExecSql(index, "DROP TABLE M44IndexFile");
    ASSERT_TRUE(profile::DeletePrivateProfileKey(ps::kIndexRecordSection, "QZT42INX.MDB",
                                                 (folder / "PROJECT.K4J").string()));
    const std::string older = m44::testing::ReadBytes(index);

    const size_t boxes = Boxes().History().size();
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Older"));
    EXPECT_EQ(Main().Caption(), "QZT42 - [Older]");
    EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
    EXPECT_EQ(m44::testing::ReadBytes(index), older) << "the open changed the project's index";
    Boxes().Expect("Project 'Older' was successfully saved.", vbOK);
    Driver().ChooseMenu("mnuProjectSave");
    Boxes().VerifyAllShown();
    EXPECT_TRUE(marked());
    EXPECT_EQ(db::testing::QueryText(index, "SELECT szName FROM SpaceIndex"), "Lobby");
}

// A design result file cut short, without seal, zeroed or sealed by anyone else's checksum
// is found at the open: its system is no longer sized, so that the next design report
// calculates it again, the user is told which system, and the file is never sealed as found;
// one whole (of its size, its keyed seal holding) keeps its system sized without a word.
TEST_F(DamagedItemFiles, ADamagedDesignResultIsCalculatedAgain) {
    Start();
    auto o = MakeDataObject(*state, 4);
    ASSERT_TRUE(o && o->New());
    o->SetName("Sized System");
    ASSERT_TRUE(SaveItem(*o, 4));
    const auto index = o->Index();
    CloseObjectDatabase(*o);
    auto& sys = dynamic_cast<items::AirSystemData&>(*o);
    const long long bytes = items::DesignResultFileBytes(sys);
    ASSERT_GT(bytes, items::kDesignResultSystemBytes);
    db::testing::ExecSql(state->paths.g_szIndexDb, "UPDATE AirSystemIndex SET bSized = 1");
    const std::string result = DesignResultPath(*state, index);
    // Records of the system's size, sealed as the calculator seals the file it writes, for
    // the system's inputs as stored: what the open can tell of a file is its size and its seal.
    std::ofstream(result, std::ios::binary) << std::string(static_cast<size_t>(bytes), '\1');
    {
        auto d = db::OpenDatabase(state->paths.g_szIndexDb);
        items::AirSystemData stored;
        stored.SetDatabase(d);
        stored.SetWorkFolder(state->paths.g_szSystemFolder);
        stored.SetFilePrefix(state->paths.g_szSystemFilePrefix);
        ASSERT_TRUE(stored.Load(index));
        items::SealDesignResultFile(
            result, index,
            items::DesignResultInputsKey(d, DesignInputFilesOf(state->paths), stored));
        d->Close();
    }
    SaveProjectAs("Sized");
    const fs::path folder = state->PDS().Project()->JobPath();
    const fs::path saved = folder / fs::path(result).filename();
    const std::string whole = m44::testing::ReadBytes(saved);
    ASSERT_EQ(static_cast<long long>(whole.size()), bytes + items::kDesignResultSealBytes);
    auto sized = [&] {
        return db::testing::QueryText(
            state->paths.g_szIndexDb,
            "SELECT bSized FROM AirSystemIndex WHERE nIndex = " + std::to_string(index));
    };
    EXPECT_EQ(sized(), "1");
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    // Each a row: cut short, the records without seal (an earlier version's, or a file a
    // crash allocated and never wrote), every byte zero of the sealed size, and records whose
    // seal is an unkeyed CRC-32 anyone can make again.
    const std::string records = whole.substr(0, static_cast<std::size_t>(bytes));
    const std::pair<const char*, std::string> rows[] = {
        {"cut short", whole.substr(0, static_cast<std::size_t>(bytes / 2))},
        {"unsealed", records},
        {"zeroed", std::string(whole.size(), '\0')},
        {"an unkeyed checksum", records + "M44R" + std::string("\x12\x34\x56\x78", 4)},
    };
    for (const auto& [what, damaged] : rows) {
        SCOPED_TRACE(what);
        m44::testing::WriteBytes(saved, damaged);
        Boxes().Expect("The design results of the following air systems could not be read", vbOK);
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Sized"));
        Boxes().VerifyAllShown();
        ASSERT_FALSE(Boxes().History().empty());
        EXPECT_NE(Boxes().History().back().prompt.find("Sized System"), std::string::npos)
            << Boxes().History().back().prompt;
        EXPECT_EQ(Main().Caption(), "QZT42 - [Sized]");
        EXPECT_EQ(sized(), "0");
        EXPECT_EQ(m44::testing::ReadBytes(saved), damaged) << "never sealed as found";
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Other"));
        ASSERT_EQ(Main().Caption(), "QZT42 - [Other]");
    }

    // Whole again, the system is sized again at the open.
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Third");
    std::ofstream(saved, std::ios::binary | std::ios::trunc) << whole;
    const size_t boxes = Boxes().History().size();
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Sized"));
    EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
    EXPECT_EQ(sized(), "1");
}

}  // namespace
}  // namespace m44::qzt::testing
