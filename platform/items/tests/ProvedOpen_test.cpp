// The record of what an open proved: taken only for the folder it names, with exactly its
// files at exactly their stamps, and only when it is whole and sealed under this user's key.
#include "platform/items/ProvedOpen.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "platform/items/KeptInputs.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

class ProvedOpenRecord : public ::testing::Test {
  protected:
    void SetUp() override { profile::UseKeptSealSecretFile((temp.path() / "user.key").string()); }
    void TearDown() override { profile::UseKeptSealSecretFile(""); }

    static KeptStamp Stamp(std::uint64_t inode) {
        KeptStamp s;
        s.present = true;
        s.device = 2049;
        s.inode = inode;
        s.size = 4096 + static_cast<std::int64_t>(inode);
        s.mtimeNs = 1'700'000'000'123'456'789;
        s.ctimeNs = 1'700'000'001'987'654'321;
        s.counter = inode % 2 == 0 ? 0 : (7ull << 32 | 7);
        return s;
    }
    // Three files copied, each proved, and a record of them.
    CopiedFiles Copied() const {
        CopiedFiles c;
        std::uint64_t inode = 100;
        for (const char* name : {"QZT42INX.MDB", "QZT42SPC.DAT", "QZT42D01.DAT"})
            c[name] = CopiedFile{Stamp(++inode), true, Stamp(inode + 1000)};
        return c;
    }
    ProvedFolder folder{64769, 5551212, "/home/user/Projects/Office Tower"};
    m44::testing::TempDir temp;
};

// A record is taken only at an open whose copies are those it names, stamp for stamp: every
// part of a stamp moved, a file not proved at its copy, a file added or gone, and another
// folder (a copy of it: another inode, another path) each refuse it.
TEST_F(ProvedOpenRecord, IsTakenOnlyForTheSameFilesAtTheSameStamps) {
    const std::optional<ProvedOpen> record = ProvedOpenOf(folder, Copied());
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(ProvedOpenHolds(*record, folder, Copied()));
    struct Row {
        const char* what;
        std::function<void(CopiedFiles&, ProvedFolder&)> change;
    };
    const Row rows[] = {
        {"device", [](CopiedFiles& c, ProvedFolder&) { c["QZT42SPC.DAT"].source.device++; }},
        {"inode", [](CopiedFiles& c, ProvedFolder&) { c["QZT42SPC.DAT"].source.inode++; }},
        {"size", [](CopiedFiles& c, ProvedFolder&) { c["QZT42D01.DAT"].source.size--; }},
        {"mtime", [](CopiedFiles& c, ProvedFolder&) { c["QZT42D01.DAT"].source.mtimeNs++; }},
        {"ctime", [](CopiedFiles& c, ProvedFolder&) { c["QZT42INX.MDB"].source.ctimeNs++; }},
        {"counter", [](CopiedFiles& c, ProvedFolder&) { c["QZT42INX.MDB"].source.counter++; }},
        {"gone", [](CopiedFiles& c, ProvedFolder&) { c["QZT42INX.MDB"].source.present = false; }},
        {"not sure at the copy",
         [](CopiedFiles& c, ProvedFolder&) { c["QZT42SPC.DAT"].proved = false; }},
        {"a file added",
         [](CopiedFiles& c, ProvedFolder&) { c["QZT42D02.DAT"] = c["QZT42D01.DAT"]; }},
        {"a file removed", [](CopiedFiles& c, ProvedFolder&) { c.erase("QZT42SPC.DAT"); }},
        {"a file renamed",
         [](CopiedFiles& c, ProvedFolder&) {
             c["QZT42D02.DAT"] = c["QZT42D01.DAT"];
             c.erase("QZT42D01.DAT");
         }},
        {"another folder's device", [](CopiedFiles&, ProvedFolder& f) { f.device++; }},
        {"another folder's inode", [](CopiedFiles&, ProvedFolder& f) { f.inode++; }},
        {"another folder's path", [](CopiedFiles&, ProvedFolder& f) { f.realPath += " (2)"; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CopiedFiles copied = Copied();
        ProvedFolder at = folder;
        row.change(copied, at);
        EXPECT_FALSE(ProvedOpenHolds(*record, at, copied));
    }
    // The work copies' own stamps are new at every open: no part of the proof.
    CopiedFiles other = Copied();
    for (auto& [name, f] : other) f.work.inode += 77;
    EXPECT_TRUE(ProvedOpenHolds(*record, folder, other));
    // An open whose copies prove nothing keeps no record.
    other["QZT42SPC.DAT"].proved = false;
    EXPECT_FALSE(ProvedOpenOf(folder, other).has_value());
}

// The record's text reads back as it was written (names and paths with spaces and line ends
// in them too); with any byte changed, cut at any length, or sealed under another user's key
// it is none.
TEST_F(ProvedOpenRecord, ReadsBackOnlyWholeAndSealedUnderThisUsersKey) {
    ProvedOpen r = *ProvedOpenOf(folder, Copied());
    r.folder.realPath = "/home/user/odd\nname 12 x";
    r.files["NAME WITH 3 SPACES\n.DAT"] = Stamp(9);
    r.sealed[1].fill(0xab);
    r.sealed[300].fill(0x01);
    r.holding = {{4, 1}, {12, 1}, {12, 2}, {13, 1}};
    r.keys = {{std::string("D\n\x01QZT42SPC.DAT\n7 x", 19),
               std::string("\0\xff b\n", 5),
               "v",
               {{"QZT42SPC.DAT", 7}, {"QZT42SCH.DAT", -1}, {"QZT42SPC.DAT", 8}}},
              {"judged", "", "", {}}};
    const std::string text = ProvedOpenText(r);
    ASSERT_FALSE(text.empty());
    const std::optional<ProvedOpen> back = ParseProvedOpen(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->folder, r.folder);
    EXPECT_EQ(back->files, r.files);
    EXPECT_EQ(back->sealed, r.sealed);
    EXPECT_EQ(back->holding, r.holding);
    EXPECT_EQ(back->keys, r.keys);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string changed = text;
        changed[i] ^= 0x20;
        EXPECT_FALSE(ParseProvedOpen(changed).has_value()) << "byte " << i << " changed";
        EXPECT_FALSE(ParseProvedOpen(text.substr(0, i)).has_value()) << "cut at " << i;
    }
    profile::UseKeptSealSecretFile((temp.path() / "another.key").string());
    EXPECT_FALSE(ParseProvedOpen(text).has_value()) << "taken under another user's key";
    const std::string theirs = ProvedOpenText(r);
    profile::UseKeptSealSecretFile((temp.path() / "user.key").string());
    EXPECT_FALSE(ParseProvedOpen(theirs).has_value()) << "another user's record taken";
    EXPECT_TRUE(ParseProvedOpen(text).has_value());
}

// A key goes with a record only when it read nothing but files of the work folder, each of
// them vouched for by the caller (a copy of a proved file, not written since) and standing as
// the key read it; one that read a file outside the folder, a file not vouched for or changed
// since, or that names the folder otherwise, stays behind. Taken for another folder holding
// the same files, it holds while they stand, and not once one of them moves.
TEST_F(ProvedOpenRecord, AKeyCarriesOnlyWhatItReadOfTheFolderAsItStands) {
    namespace fs = std::filesystem;
    KeptInputs& kept = KeptInputs::Process();
    kept.Forget();
    const fs::path a = temp.path() / "work-a", b = temp.path() / "work-b";
    fs::create_directories(a);
    fs::create_directories(b);
    auto in = [](const fs::path& f, const char* n) { return (f / n).string(); };
    for (const char* n : {"SPC.DAT", "SCH.DAT", "INX.MDB", "OLD.DAT"})
        m44::testing::WriteBytes(a / n, std::string("bytes of ") + n);
    m44::testing::WriteBytes(temp.path() / "secret", "a file beside the folder");
    // A stamp proves nothing until the clock has moved past it.
    for (const auto& f : {in(a, "SPC.DAT"), in(a, "SCH.DAT"), in(a, "INX.MDB"), in(a, "OLD.DAT"),
                          (temp.path() / "secret").string()})
        for (bool sure = false; !sure;) StampOfFile(f, &sure);
    auto keep = [&](const std::string& name, const std::vector<std::string>& files) {
        std::vector<KeptInputs::Depends> depends;
        for (const std::string& f : files) depends.push_back(kept.Generation(f, 3));
        kept.Keep(name, std::string("basis"), std::move(depends), "value of " + name);
    };
    const std::string carried = "D\n" + in(a, "SPC.DAT") + "\n3";
    keep(carried, {in(a, "SPC.DAT"), in(a, "SCH.DAT")});
    keep("outside\n" + in(a, "SPC.DAT"), {in(a, "SPC.DAT"), (temp.path() / "secret").string()});
    keep("not vouched\n" + in(a, "SPC.DAT"), {in(a, "SPC.DAT"), in(a, "INX.MDB")});
    keep("changed since\n" + in(a, "SPC.DAT"), {in(a, "OLD.DAT")});
    keep("names the folder\n" + a.string() + "\n", {in(a, "SPC.DAT")});
    m44::testing::WriteBytes(a / "OLD.DAT", "other bytes, longer than before");
    const std::vector<KeptInputs::CarriedKey> keys =
        kept.CarriedKeys(a.string() + "/", [](const std::string& n) { return n != "INX.MDB"; });
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].name, std::string("D\n") + KeptInputs::kFolderMark + "SPC.DAT\n3");
    EXPECT_EQ(keys[0].depends,
              (std::vector<std::pair<std::string, int>>{{"SPC.DAT", 3}, {"SCH.DAT", 3}}));

    // Another process, another work folder holding copies of the same files.
    kept.Forget();
    // The copies are that process's own writes (as an open's copies are).
    for (const char* n : {"SPC.DAT", "SCH.DAT"}) {
        fs::copy_file(a / n, b / n);
        kept.WroteWhole(in(b, n), StampOfFile(in(b, n)), {}, 0, {});
    }
    kept.TakeCarriedKeys(b.string(), keys);
    const std::string there = "D\n" + in(b, "SPC.DAT") + "\n3";
    EXPECT_EQ(kept.Kept(there, std::string("basis")), "value of " + carried);
    EXPECT_FALSE(kept.Kept(there, std::string("another basis")).has_value());
    m44::testing::WriteBytes(b / "SCH.DAT", "a schedule changed since the copy");
    EXPECT_FALSE(kept.Kept(there, std::string("basis")).has_value()) << "a file it read moved";
    kept.Forget();
}

// A database another program holds in WAL mode keeps its commits in the log beside it until a
// checkpoint, and its header does not count them: each still moves the file's stamp, so that a
// key that read the file is made again.
TEST_F(ProvedOpenRecord, ACommitLeftInADatabasesLogMovesItsStamp) {
    const std::string file = (temp.path() / "SPC.DAT").string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    auto exec = [&](const char* sql) {
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    exec("PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES (1);");
    ASSERT_TRUE(std::filesystem::file_size(file + "-wal") > 0);
    bool sure = false;
    KeptStamp before;
    while (!sure) before = StampOfFile(file, &sure);
    KeptInputs& kept = KeptInputs::Process();
    kept.Forget();
    kept.Keep("key", std::string("basis"), {kept.Generation(file, 1)}, "value");
    ASSERT_TRUE(kept.Kept("key", std::string("basis")).has_value());
    exec("INSERT INTO t VALUES (2);");
    EXPECT_FALSE(StampOfFile(file) == before) << "a commit left in the log";
    EXPECT_FALSE(kept.Kept("key", std::string("basis")).has_value());
    sqlite3_close(other);
    kept.Forget();
}

// A record is of the program that made it: its verdicts follow that program's rules (its keys,
// what it takes as sealed). The seal is made by hand here for the program file's stamp as
// the test reads it (this program, taken) and for the same file one nanosecond newer (another
// build, refused), and for no program at all (the bare use: refused).
TEST_F(ProvedOpenRecord, IsTakenOnlyFromThisVeryProgramFile) {
    const std::string text = ProvedOpenText(*ProvedOpenOf(folder, Copied()));
    ASSERT_FALSE(text.empty());
    const std::string body = text.substr(0, text.rfind("seal "));
    struct stat st {};
    ASSERT_EQ(::stat("/proc/self/exe", &st), 0);
    const auto sealedFor = [&](const std::string& use) {
        profile::KeptSeal seal(use, 0);
        seal.Add(body.data(), body.size());
        const profile::KeptSealValue v = seal.Value();
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (const unsigned char b : v) {
            hex += digits[b >> 4];
            hex += digits[b & 15];
        }
        return body + "seal " + hex + "\n";
    };
    const auto use = [&](long nsec) {
        return "proved open " + std::to_string(st.st_dev) + ' ' + std::to_string(st.st_ino) + ' ' +
               std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec) + '.' +
               std::to_string(nsec);
    };
    EXPECT_EQ(sealedFor(use(st.st_mtim.tv_nsec)), text) << "not sealed for this program file";
    EXPECT_TRUE(ParseProvedOpen(sealedFor(use(st.st_mtim.tv_nsec))).has_value());
    EXPECT_FALSE(ParseProvedOpen(sealedFor(use(st.st_mtim.tv_nsec + 1))).has_value())
        << "another build's record taken";
    EXPECT_FALSE(ParseProvedOpen(sealedFor("proved open")).has_value())
        << "a record of no program taken";
}

// Kept beside the user's key, by the folder's identity: written and read back; another
// folder's record put under this folder's name is none.
TEST_F(ProvedOpenRecord, IsKeptBesideTheKeyByTheFoldersIdentity) {
    const ProvedOpen r = *ProvedOpenOf(folder, Copied());
    WriteProvedOpen(r);
    const std::string file = ProvedOpenFile(folder);
    EXPECT_EQ(std::filesystem::path(file).parent_path().parent_path(), temp.path());
    const std::optional<ProvedOpen> back = ReadProvedOpen(folder);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->files, r.files);
    ProvedFolder copy = folder;
    copy.inode++;
    EXPECT_NE(ProvedOpenFile(copy), file);
    EXPECT_FALSE(ReadProvedOpen(copy).has_value());
    std::filesystem::copy_file(file, ProvedOpenFile(copy));
    EXPECT_FALSE(ReadProvedOpen(copy).has_value()) << "the original's record taken for a copy";
}

}  // namespace
}  // namespace m44::items
