// Zip and unzip: round trips, standard format both ways, refused entries, damaged
// archives, pattern extraction, renaming, progress and cancelling.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/runtime/testing/TempDir.h"
#include "platform/zip/LibzipError.h"
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"

namespace m44::zip {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

std::vector<std::string> EntryNames(const fs::path& archive) {
    std::vector<ZipEntryInfo> entries;
    EXPECT_TRUE(ListEntries(archive, entries).ok());
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
}

// Builds an archive entry by entry with libzip directly, so that tests can hold names
// and attributes our writer never produces.
struct RawEntry {
    std::string name;
    std::string data;
    bool symlink = false;
    bool stored = false;
};
void WriteRawArchive(const fs::path& archive, const std::vector<RawEntry>& entries) {
    int err = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& e : entries) {
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        const zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(idx, 0) << e.name;
        if (e.symlink)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             (S_IFLNK | 0777u) << 16);
        if (e.stored) zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

bool HavePython() { return std::system("python3 -c 'import zipfile' >/dev/null 2>&1") == 0; }

class ZipTest : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path project = dir / "project";
    fs::path dest = dir / "dest";
    fs::path archive = dir / "Office.K4A";

    void SetUp() override {
        fs::create_directories(project);
        fs::create_directories(dest);
        Put("PROJECT.K4J", "[Project]\r\nProject Name=Office\r\n");
        Put("Project.mdb", RandomBytes(300000, 1));
        Put("QZT42SPC.DAT", std::string(20000, 'S'));
        Put("QZT42WAL.DAT", RandomBytes(777, 2));
        Put("QZT43SIM.DAT", "other application");
        Put("QZT42EMP.DAT", "");
    }
    void Put(const std::string& name, const std::string& bytes) {
        WriteBytes(project / name, bytes);
        // A fixed, even-second time: stored times have two-second steps.
        const timespec t[2] = {{1592224496, 0}, {1592224496, 0}};
        ::utimensat(AT_FDCWD, (project / name).c_str(), t, 0);
    }
    std::string P(const std::string& name) const { return (project / name).string(); }
};

TEST_F(ZipTest, RoundTripKeepsOrderNamesSizesTimesAndBytes) {
    const std::vector<std::string> names = {"PROJECT.K4J", "Project.mdb", "QZT42WAL.DAT",
                                            "QZT42EMP.DAT", "QZT42SPC.DAT"};
    std::vector<std::string> items;
    for (const auto& n : names) items.push_back(P(n));
    ASSERT_TRUE(ZipFiles(archive, items).ok());

    std::vector<ZipEntryInfo> entries;
    ASSERT_TRUE(ListEntries(archive, entries).ok());
    ASSERT_EQ(entries.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].size, fs::file_size(project / names[i]));
        EXPECT_EQ(entries[i].modified, 1592224496);
        EXPECT_FALSE(entries[i].isDirectory || entries[i].isSymlink);
    }
    EXPECT_LT(entries[4].compressedSize, 1000u);  // 20000 equal bytes are deflated

    ASSERT_TRUE(UnzipFiles(archive, dest, "*.*").ok());
    EXPECT_EQ(Listing(dest), (std::vector<std::string>{"PROJECT.K4J", "Project.mdb", "QZT42EMP.DAT",
                                                       "QZT42SPC.DAT", "QZT42WAL.DAT"}));
    for (const auto& n : names) EXPECT_EQ(ReadBytes(dest / n), ReadBytes(project / n)) << n;
    struct stat st {};
    ASSERT_EQ(::stat((dest / "Project.mdb").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1592224496);
}

// Names are bytes: a Windows-1252 name and a UTF-8 name both come back unchanged.
TEST_F(ZipTest, EntryNamesKeepTheirBytes) {
    const std::vector<std::string> names = {"Caf\xE9 1252.DAT", "Caf\xC3\xA9 utf8.DAT"};
    std::vector<std::string> items;
    for (const auto& n : names) {
        Put(n, n);
        items.push_back(P(n));
    }
    ASSERT_TRUE(ZipFiles(archive, items).ok());
    EXPECT_EQ(EntryNames(archive), names);
    ASSERT_TRUE(UnzipFiles(archive, dest, "Caf*").ok());
    for (const auto& n : names) EXPECT_EQ(ReadBytes(dest / n), n);
}

TEST_F(ZipTest, ItemListExpandsPatternsAndFindsNamesWithoutRegardToCase) {
    const std::string list = "\"" + P("PROJECT.K4J") + "\" \"" +
                             (project / "PROJECT.MDB").string() + "\" \"" + P("qzt42*.*") + "\" ";
    ASSERT_TRUE(ZipFiles(archive, list).ok());
    EXPECT_EQ(EntryNames(archive),
              (std::vector<std::string>{"PROJECT.K4J", "Project.mdb", "QZT42EMP.DAT",
                                        "QZT42SPC.DAT", "QZT42WAL.DAT"}));
    // Writing again replaces the archive rather than adding to it.
    ASSERT_TRUE(ZipFiles(archive, std::vector<std::string>{P("QZT43SIM.DAT")}).ok());
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"QZT43SIM.DAT"});
}

TEST_F(ZipTest, ZipFailuresReportTheirKindAndLeaveNoArchive) {
    fs::create_directories(dir / "elsewhere");
    WriteBytes(dir / "elsewhere" / "PROJECT.K4J", "different file, same entry name");
    struct Case {
        const char* what;
        std::vector<std::string> items;
        fs::path archive;
        int code;
    } cases[] = {
        {"missing plain file", {P("PROJECT.K4J"), P("NOFILE.DAT")}, archive, zipFileNotFound},
        {"patterns without match", {P("XYZ*.*"), P("*.none")}, archive, zipNoMatch},
        {"empty list", {}, archive, zipBadCommand},
        {"entry name clash",
         {P("PROJECT.K4J"), (dir / "elsewhere" / "PROJECT.K4J").string()},
         archive,
         zipBadCommand},
        {"archive folder missing",
         {P("PROJECT.K4J")},
         dir / "no-such" / "a.K4A",
         zipCreateOutputError},
        {"a folder is no file", {project.string()}, archive, zipFileNotFound},
    };
    for (const auto& c : cases) {
        const auto r = ZipFiles(c.archive, c.items);
        EXPECT_EQ(r.code, c.code) << c.what << ": " << r.detail;
        EXPECT_FALSE(fs::exists(c.archive)) << c.what;
    }
    // The same file listed twice is added once.
    ASSERT_TRUE(
        ZipFiles(archive, std::vector<std::string>{P("PROJECT.K4J"), P("PROJECT.K4J")}).ok());
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"PROJECT.K4J"});
}

TEST_F(ZipTest, CancelledZipLeavesTheEarlierArchiveAndNoTemporaryFile) {
    ASSERT_TRUE(ZipFiles(archive, std::vector<std::string>{P("PROJECT.K4J")}).ok());
    const auto before = ReadBytes(archive);
    int calls = 0;
    ZipOptions options;
    options.progress = [&](const ZipProgress& p) {
        return ++calls < 3 || p.entryName != "Project.mdb";
    };
    const auto r =
        ZipFiles(archive, std::vector<std::string>{P("PROJECT.K4J"), P("Project.mdb")}, options);
    EXPECT_EQ(r.code, zipAppCancelled) << r.detail;
    EXPECT_EQ(ReadBytes(archive), before);
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"Office.K4A", "dest", "project"}));
}

// Files beside an archive shaped like the zip library's temporary file ("<archive>.XXXXXX")
// or like a staged write may be the user's own: a new archive of that name leaves every one
// byte-identical and adds nothing but itself, whether it is written whole or stopped.
TEST_F(ZipTest, FilesShapedLikeAWritesTemporaryFilesStayTheUsers) {
    const std::vector<std::string> items = {P("PROJECT.K4J"), P("Project.mdb")};
    // The shapes, from the operation's own names: the archive and each file it takes.
    std::vector<std::string> names = {archive.filename().string()};
    for (const auto& item : items) names.push_back(fs::path(item).filename().string());
    std::vector<std::string> users;
    for (const auto& n : names)
        for (const char* tail : {".a1B2c3", ".ZZZZZZ", ".backup", "-abc123"}) {
            users.push_back(n + tail);
            users.push_back(".~" + n + tail);
        }
    for (const auto& u : users) WriteBytes(dir / u, "the user's " + u);
    std::vector<std::string> expected = users;
    expected.insert(expected.end(), {"Office.K4A", "dest", "project"});
    std::sort(expected.begin(), expected.end());

    ASSERT_TRUE(ZipFiles(archive, items).ok());
    EXPECT_EQ(Listing(dir.path()), expected) << "only the archive is added";
    ZipOptions stop;
    stop.progress = [](const ZipProgress& p) { return p.entryName != "Project.mdb"; };
    EXPECT_EQ(ZipFiles(archive, items, stop).code, zipAppCancelled);
    EXPECT_EQ(Listing(dir.path()), expected) << "a stopped archive leaves nothing";
    for (const auto& u : users) EXPECT_EQ(ReadBytes(dir / u), "the user's " + u) << u;
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"PROJECT.K4J", "Project.mdb"}));
}

TEST_F(ZipTest, PatternExtractionTakesOnlyMatchingEntries) {
    ASSERT_TRUE(ZipFiles(archive, std::vector<std::string>{P("*")}).ok());
    struct Case {
        const char* pattern;
        std::vector<std::string> extracted;
    } cases[] = {
        {"\"QZT42*.*\"", {"QZT42EMP.DAT", "QZT42SPC.DAT", "QZT42WAL.DAT"}},
        {"qzt*", {"QZT42EMP.DAT", "QZT42SPC.DAT", "QZT42WAL.DAT", "QZT43SIM.DAT"}},
        {"PROJECT.K4J", {"PROJECT.K4J"}},
        {"\"PROJECT.K4J\" \"*.mdb\"", {"PROJECT.K4J", "Project.mdb"}},
    };
    for (const auto& c : cases) {
        fs::remove_all(dest);
        fs::create_directories(dest);
        ASSERT_TRUE(UnzipFiles(archive, dest, c.pattern).ok()) << c.pattern;
        EXPECT_EQ(Listing(dest), c.extracted) << c.pattern;
    }
}

TEST_F(ZipTest, UnzipFailuresReportTheirKindAndWriteNothing) {
    ASSERT_TRUE(ZipFiles(archive, std::vector<std::string>{P("PROJECT.K4J")}).ok());
    struct Case {
        const char* what;
        fs::path archive;
        fs::path dest;
        const char* pattern;
        int code;
    } cases[] = {
        {"missing archive", dir / "none.K4A", dest, "*.*", zipFileNotFound},
        {"blank pattern", archive, dest, "  ", zipBadCommand},
        {"no match", archive, dest, "QZT42*.*", zipNoMatch},
        {"missing destination", archive, dir / "no-such", "*.*", zipCreateOutputError},
    };
    for (const auto& c : cases) {
        const auto r = UnzipFiles(c.archive, c.dest, c.pattern);
        EXPECT_EQ(r.code, c.code) << c.what << ": " << r.detail;
    }
    EXPECT_TRUE(Listing(dest).empty());
    EXPECT_FALSE(fs::exists(dir / "no-such"));
}

// Entries that would land outside the destination are refused, and then nothing at all
// is written, inside or outside.
TEST_F(ZipTest, EntriesLeavingTheDestinationAreRefused) {
    const fs::path inner = dest / "inner";
    const fs::path outside = dir / "outside";
    fs::create_directories(inner);
    fs::create_directories(outside);
    const std::string badNames[] = {
        "../x",         "../../outside/x", "..\\x", "a/../../x",
        "a\\..\\..\\x", "C:\\x",           "C:x",   (outside / "abs.txt").string(),
        "\\outside\\x",
    };
    for (const auto& bad : badNames) {
        WriteRawArchive(archive, {{"good.txt", "fine"}, {bad, "escaped"}});
        const auto r = UnzipFiles(archive, inner, "*");
        EXPECT_EQ(r.code, zipStructureError) << bad << ": " << r.detail;
        EXPECT_TRUE(Listing(inner).empty()) << bad;
        EXPECT_EQ(Listing(dest), std::vector<std::string>{"inner"}) << bad;
        EXPECT_TRUE(Listing(outside).empty()) << bad;
        EXPECT_EQ(Listing(dir.path()),
                  (std::vector<std::string>{"Office.K4A", "dest", "outside", "project"}))
            << bad;
    }
    // A symbolic link entry is refused too, and an entry in a sub-folder lands in the
    // destination itself.
    WriteRawArchive(archive, {{"link", "../../outside/target", true}});
    EXPECT_EQ(UnzipFiles(archive, inner, "*").code, zipStructureError);
    EXPECT_TRUE(Listing(inner).empty());
    WriteRawArchive(archive, {{"sub/dir/QZT42SPC.DAT", "nested"}, {"sub/", ""}});
    ASSERT_TRUE(UnzipFiles(archive, inner, "*.*").ok());
    EXPECT_EQ(Listing(inner), std::vector<std::string>{"QZT42SPC.DAT"});
}

TEST_F(ZipTest, DamagedArchivesAreRefusedWithoutOutput) {
    ASSERT_TRUE(
        ZipFiles(archive, std::vector<std::string>{P("PROJECT.K4J"), P("Project.mdb")}).ok());
    const std::string good = ReadBytes(archive);
    const fs::path damaged = dir / "damaged.K4A";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut before the end record", good.substr(0, good.size() - 10)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut to a few bytes", good.substr(0, 30)},
        {"not an archive", std::string(4096, 'x')},
    };
    for (const auto& c : cases) {
        WriteBytes(damaged, c.bytes);
        const auto r = UnzipFiles(damaged, dest, "*.*");
        EXPECT_TRUE(r.code == zipUnexpectedEof || r.code == zipStructureError)
            << c.what << ": " << r.code << " " << r.detail;
        std::vector<ZipEntryInfo> entries;
        EXPECT_FALSE(ListEntries(damaged, entries).ok()) << c.what;
        EXPECT_TRUE(Listing(dest).empty()) << c.what;
    }

    // Damaged entry data is found by its checksum; the half-written file is removed.
    const std::string payload = "0123456789abcdef";
    WriteRawArchive(damaged, {{"first.txt", "intact"}, {"second.txt", payload, false, true}});
    std::string bytes = ReadBytes(damaged);
    const auto at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 3] ^= 0x20;
    WriteBytes(damaged, bytes);
    const auto r = UnzipFiles(damaged, dest, "*.txt");
    EXPECT_EQ(r.code, zipBadCrc) << r.detail;
    EXPECT_EQ(Listing(dest), std::vector<std::string>{"first.txt"});
}

// An entry whose data does not match the size its headers record is refused, and the
// message says which way it differs.
TEST_F(ZipTest, AnEntryOfAnotherSizeThanRecordedIsNamedShorterOrLonger) {
    const fs::path damaged = dir / "sizes.K4A";
    const std::string payload(64, 'p');
    struct Case {
        std::uint32_t recorded;
        bool stored;
        const char* message;
    };
    // A stored entry whose recorded size is above its data length is found inconsistent by
    // libzip itself; a deflated one's data ends before the size it records.
    for (const Case& c : {Case{40, true, "data.txt: entry is longer than recorded"},
                          Case{90, false, "data.txt: entry is shorter than recorded"}}) {
        SCOPED_TRACE(c.message);
        WriteRawArchive(damaged, {{"data.txt", payload, false, c.stored}});
        std::string bytes = ReadBytes(damaged);
        // The uncompressed size of the stored entry, in its local and its central header.
        auto put = [&](std::size_t at) {
            for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(c.recorded >> (8 * k));
        };
        const auto local = bytes.find(std::string("PK\x03\x04", 4));
        const auto central = bytes.find(std::string("PK\x01\x02", 4));
        ASSERT_NE(local, std::string::npos);
        ASSERT_NE(central, std::string::npos);
        put(local + 22);
        put(central + 24);
        WriteBytes(damaged, bytes);
        const auto r = UnzipFiles(damaged, dest, "*.*");
        EXPECT_EQ(r.code, zipUnexpectedEof) << r.detail;
        EXPECT_NE(r.detail.find(c.message), std::string::npos) << r.detail;
        EXPECT_TRUE(Listing(dest).empty());
    }
}

// A full disk, simulated by a file size limit: the run reports it and leaves no partial
// file, neither an archive nor an extracted file under its real name.
TEST_F(ZipTest, DiskFullLeavesNoPartialFiles) {
    ASSERT_TRUE(
        ZipFiles(archive, std::vector<std::string>{P("PROJECT.K4J"), P("Project.mdb")}).ok());
    WriteBytes(dest / "Project.mdb", "previous");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 100000;  // bytes; the database entry holds 300000
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto unzipped = UnzipFiles(archive, dest, "*.*");
    const fs::path second = dir / "second.K4A";
    const auto zipped = ZipFiles(second, std::vector<std::string>{P("Project.mdb")});
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(unzipped.code, zipDiskFull) << unzipped.detail;
    EXPECT_EQ(Listing(dest), (std::vector<std::string>{"PROJECT.K4J", "Project.mdb"}));
    EXPECT_EQ(ReadBytes(dest / "Project.mdb"), "previous");
    EXPECT_EQ(zipped.code, zipDiskFull) << zipped.detail;
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"Office.K4A", "dest", "project"}));
}

// A full disk reaches the writer as whichever libzip call failed first (a buffered write
// shows up at the next seek or at the close); the system's error decides.
TEST(LibzipErrors, AFullDiskIsSaidWhateverCallFailed) {
    struct Case {
        int zipErr, sysErr;
        bool writing;
        int want;
    };
    const Case cases[] = {
        {ZIP_ER_SEEK, ENOSPC, true, zipDiskFull},
        {ZIP_ER_READ, ENOSPC, true, zipDiskFull},
        {ZIP_ER_WRITE, ENOSPC, true, zipDiskFull},
        {ZIP_ER_CLOSE, EDQUOT, true, zipDiskFull},
        {ZIP_ER_TMPOPEN, EFBIG, true, zipDiskFull},
        {ZIP_ER_SEEK, EIO, true, zipOtherError},
        {ZIP_ER_WRITE, EIO, true, zipCreateOutputError},
        {ZIP_ER_SEEK, ENOSPC, false, zipUnexpectedEof},
        {ZIP_ER_OK, ENOSPC, true, zipOk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::CodeForLibzipError(c.zipErr, c.sysErr, c.writing), c.want)
            << c.zipErr << " " << c.sysErr << " " << c.writing;
}

TEST_F(ZipTest, ExtractionReplacesFilesWhoseNamesDifferOnlyInCase) {
    ASSERT_TRUE(ZipFiles(archive, std::vector<std::string>{P("QZT42SPC.DAT")}).ok());
    WriteBytes(dest / "qzt42spc.dat", "old");
    ASSERT_TRUE(UnzipFiles(archive, dest, "QZT42*.*").ok());
    EXPECT_EQ(Listing(dest), std::vector<std::string>{"qzt42spc.dat"});
    EXPECT_EQ(ReadBytes(dest / "qzt42spc.dat"), std::string(20000, 'S'));
}

// A link already standing in the destination under an entry's name is replaced, not
// followed: the file it points to stays as it was.
TEST_F(ZipTest, ExtractionDoesNotFollowALinkInTheDestination) {
    ASSERT_TRUE(ZipFiles(archive, std::vector<std::string>{P("QZT42SPC.DAT")}).ok());
    const fs::path outside = dir / "outside.dat";
    WriteBytes(outside, "must stay");
    fs::create_symlink(outside, dest / "QZT42SPC.DAT");
    // Neither written through nor replaced: a link under an entry's name is the user's, and
    // the extraction says which file it could not put in place.
    const ZipResult r = UnzipFiles(archive, dest, "*.*");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.detail.find("QZT42SPC.DAT"), std::string::npos) << r.detail;
    EXPECT_EQ(ReadBytes(outside), "must stay");
    EXPECT_TRUE(fs::is_symlink(dest / "QZT42SPC.DAT"));
    EXPECT_EQ(Listing(dest), std::vector<std::string>{"QZT42SPC.DAT"});
}

TEST_F(ZipTest, RenameCallbackRedirectsOrSkipsEntries) {
    ASSERT_TRUE(ZipFiles(archive, std::vector<std::string>{P("PROJECT.K4J"), P("QZT42WAL.DAT"),
                                                           P("QZT42SPC.DAT")})
                    .ok());
    const fs::path work = dir / "work";
    fs::create_directories(work);
    UnzipOptions options;
    std::vector<std::string> asked;
    options.rename = [&](std::string_view entry, fs::path& target) {
        asked.emplace_back(entry);
        EXPECT_EQ(target, dest / entry);
        if (entry == "PROJECT.K4J") target = work / "~KZ1A2B.TMP";
        return entry != "QZT42SPC.DAT";
    };
    ASSERT_TRUE(UnzipFiles(archive, dest, "*.*", options).ok());
    EXPECT_EQ(asked, (std::vector<std::string>{"PROJECT.K4J", "QZT42WAL.DAT", "QZT42SPC.DAT"}));
    EXPECT_EQ(Listing(work), std::vector<std::string>{"~KZ1A2B.TMP"});
    EXPECT_EQ(ReadBytes(work / "~KZ1A2B.TMP"), ReadBytes(project / "PROJECT.K4J"));
    EXPECT_EQ(Listing(dest), std::vector<std::string>{"QZT42WAL.DAT"});
}

TEST_F(ZipTest, ProgressRisesToOneHundredAndCanStopExtraction) {
    std::vector<ZipProgress> seen;
    std::vector<std::string> names;
    auto record = [&](const ZipProgress& p) {
        seen.push_back(p);
        if (names.empty() || names.back() != p.entryName) names.emplace_back(p.entryName);
        return true;
    };
    ZipOptions zo;
    zo.progress = record;
    ASSERT_TRUE(
        ZipFiles(archive,
                 std::vector<std::string>{P("PROJECT.K4J"), P("Project.mdb"), P("QZT42EMP.DAT")},
                 zo)
            .ok());
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().overallPercent, 100);
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_GE(seen[i].overallPercent, seen[i - 1].overallPercent);
        EXPECT_EQ(names, (std::vector<std::string>{"PROJECT.K4J", "Project.mdb", "QZT42EMP.DAT"}));
        EXPECT_GT(seen.size(), 5u);  // the large entry reports steps in between
        seen.clear();
        names.clear();
        UnzipOptions uo;
        uo.progress = record;
        if (pass == 0) {
            ASSERT_TRUE(UnzipFiles(archive, dest, "*.*", uo).ok());
        }
    }

    // Stopping in the middle of the large entry keeps the finished one and leaves no part file.
    fs::remove_all(dest);
    fs::create_directories(dest);
    UnzipOptions stop;
    stop.progress = [](const ZipProgress& p) {
        return !(p.entryName == "Project.mdb" && p.entryPercent >= 50);
    };
    EXPECT_EQ(UnzipFiles(archive, dest, "*.*", stop).code, zipAppCancelled);
    EXPECT_EQ(Listing(dest), std::vector<std::string>{"PROJECT.K4J"});
}

TEST_F(ZipTest, ArchivesAreReadableByOtherTools) {
    if (!HavePython()) GTEST_SKIP() << "python3 with zipfile is not installed";
    ASSERT_TRUE(ZipFiles(archive, std::vector<std::string>{P("PROJECT.K4J"), P("Project.mdb"),
                                                           P("QZT42EMP.DAT")})
                    .ok());
    const fs::path out = dir / "python.txt";
    const std::string check =
        "python3 -c \"import sys, zipfile, hashlib; z = zipfile.ZipFile(sys.argv[1]); "
        "assert z.testzip() is None; "
        "print('\\n'.join(n + ' ' + hashlib.sha256(z.read(n)).hexdigest()[:16] for n in "
        "z.namelist()))\" '" +
        archive.string() + "' > '" + out.string() + "'";
    ASSERT_EQ(std::system(check.c_str()), 0);
    const std::string expect =
        "python3 -c \"import sys, hashlib; "
        "print('\\n'.join(p.split('/')[-1] + ' ' + hashlib.sha256(open(p, "
        "'rb').read()).hexdigest()[:16] for p in sys.argv[1:]))\" '" +
        P("PROJECT.K4J") + "' '" + P("Project.mdb") + "' '" + P("QZT42EMP.DAT") + "' > '" +
        (dir / "expect.txt").string() + "'";
    ASSERT_EQ(std::system(expect.c_str()), 0);
    EXPECT_EQ(ReadBytes(out), ReadBytes(dir / "expect.txt"));
    EXPECT_NE(ReadBytes(out).find("Project.mdb"), std::string::npos);
}

TEST_F(ZipTest, ArchivesWrittenByOtherToolsAreRead) {
    if (!HavePython()) GTEST_SKIP() << "python3 with zipfile is not installed";
    const std::string make =
        "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], 'w'); "
        "z.write(sys.argv[2], 'Project.mdb', zipfile.ZIP_DEFLATED); "
        "z.write(sys.argv[3], 'QZT42WAL.DAT', zipfile.ZIP_STORED); "
        "z.writestr('NOTES.TXT', 'x' * 5000, zipfile.ZIP_DEFLATED); z.close()\" '" +
        archive.string() + "' '" + P("Project.mdb") + "' '" + P("QZT42WAL.DAT") + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    std::vector<ZipEntryInfo> entries;
    ASSERT_TRUE(ListEntries(archive, entries).ok());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Project.mdb");
    EXPECT_EQ(entries[1].compressedSize, entries[1].size);  // stored
    EXPECT_EQ(entries[2].size, 5000u);
    ASSERT_TRUE(UnzipFiles(archive, dest, "*.*").ok());
    EXPECT_EQ(ReadBytes(dest / "Project.mdb"), ReadBytes(project / "Project.mdb"));
    EXPECT_EQ(ReadBytes(dest / "QZT42WAL.DAT"), ReadBytes(project / "QZT42WAL.DAT"));
    EXPECT_EQ(ReadBytes(dest / "NOTES.TXT"), std::string(5000, 'x'));
}

}  // namespace
}  // namespace m44::zip
