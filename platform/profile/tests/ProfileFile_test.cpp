// Profile file functions: reads with defaults and limits, writes, deletes, atomic replacement.
#include "platform/profile/ProfileFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/profile/AtomicFile.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::profile {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Runs `write` with files limited to `bytes` (a full disk, as a writer meets it: the write
// past the limit fails instead of the process being stopped), then lifts the limit.
template <class Write>
void UnderFileSizeLimit(rlim_t bytes, Write write) {
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
}

class ProfileFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::filesystem::path file = dir / "PROJECT.K4J";

    // Every file in the folder; a write must leave no temporary behind.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ProfileFileTest, ReadsGiveTheDefaultAndNotFoundForMissingParts) {
    WriteBytes(file, "[Project]\r\nProject Name=Office Tower\r\nEmpty=\r\n");
    struct Case {
        std::filesystem::path file;
        const char* section;
        const char* key;
        const char* expected;
        bool found;
    } cases[] = {
        {file, "Project", "Project Name", "Office Tower", true},
        {file, "PROJECT", "project name", "Office Tower", true},
        {file, "Project", "Empty", "", true},
        {file, "Project", "Missing", "dflt", false},
        {file, "Missing", "Project Name", "dflt", false},
        {dir / "NOFILE.K4J", "Project", "Project Name", "dflt", false},
    };
    for (const auto& c : cases) {
        std::error_code ec = std::make_error_code(std::errc::io_error);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", c.file, kNoSizeLimit, &ec),
                  c.expected);
        if (c.found)
            EXPECT_FALSE(ec) << c.key;
        else
            EXPECT_EQ(ec, std::errc::no_such_file_or_directory) << c.section << "/" << c.key;
    }
}

TEST_F(ProfileFileTest, BufferSizeCutsTheValueToOneLessCharacter) {
    const std::string longValue(1500, 'n');
    ASSERT_TRUE(WritePrivateProfileString("Properties", "Project Notes", longValue, file));
    struct Case {
        std::size_t buffer;
        std::size_t length;
    } cases[] = {{1024, 1023}, {1501, 1500}, {5000, 1500}, {1, 0}, {0, 0}, {kNoSizeLimit, 1500}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileString("Properties", "Project Notes", "", file, c.buffer).size(),
                  c.length)
            << c.buffer;
}

TEST_F(ProfileFileTest, IntegersReadTheLeadingNumber) {
    WriteBytes(file, "[N]\na=42\nb=-7\nc=12abc\nd=abc\ne=\nf=+3\ng=99999999999999999999999\n");
    struct Case {
        const char* key;
        long expected;
    } cases[] = {{"a", 42},
                 {"b", -7},
                 {"c", 12},
                 {"d", 0},
                 {"e", 0},
                 {"f", 3},
                 {"g", std::numeric_limits<long>::max()},
                 {"missing", 55}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("N", c.key, 55, file), c.expected) << c.key;
}

TEST_F(ProfileFileTest, ListsSectionAndKeyNamesInFileOrder) {
    WriteBytes(
        file,
        "[Project]\nProject Name=A\n[Application Data]\nQZT42=Loads\nQZT43=Sim\n[QZT42 File 01]\n");
    EXPECT_EQ(GetPrivateProfileSectionNames(file),
              (std::vector<std::string>{"Project", "Application Data", "QZT42 File 01"}));
    EXPECT_EQ(GetPrivateProfileKeyNames("application data", file),
              (std::vector<std::string>{"QZT42", "QZT43"}));
    EXPECT_EQ(GetPrivateProfileSection("Application Data", file),
              (std::vector<ProfileEntry>{{"QZT42", "Loads"}, {"QZT43", "Sim"}}));
    std::error_code ec;
    EXPECT_TRUE(GetPrivateProfileSection("Nope", file, &ec).empty());
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST_F(ProfileFileTest, WritesBuildTheFileAndDeletesRemoveKeysAndSections) {
    ASSERT_TRUE(WritePrivateProfileString("Project", "Project Name", "Office", file));
    ASSERT_TRUE(WritePrivateProfileString("Application Data", "QZT42", "Loads", file));
    ASSERT_TRUE(WritePrivateProfileString("Application Data", "QZT43", "Sim", file));
    ASSERT_TRUE(WritePrivateProfileSection("Properties",
                                           {{"Project Number", "12"}, {"Project Date", ""}}, file));
    ASSERT_TRUE(WritePrivateProfileSection("Properties", {{"Project Number", "13"}}, file));
    EXPECT_EQ(
        ReadBytes(file),
        "[Project]\r\nProject Name=Office\r\n\r\n[Application Data]\r\nQZT42=Loads\r\nQZT43=Sim\r\n"
        "\r\n[Properties]\r\nProject Number=13\r\n");

    ASSERT_TRUE(WritePrivateProfileString("application data", "qzt42", std::nullopt, file));
    ASSERT_TRUE(WritePrivateProfileString("properties", std::nullopt, std::nullopt, file));
    EXPECT_EQ(ReadBytes(file),
              "[Project]\r\nProject Name=Office\r\n\r\n[Application Data]\r\nQZT43=Sim\r\n\r\n");
    ASSERT_TRUE(DeletePrivateProfileKey("Application Data", "QZT43", file));
    ASSERT_TRUE(DeletePrivateProfileSection("Application Data", file));
    EXPECT_EQ(ReadBytes(file), "[Project]\r\nProject Name=Office\r\n\r\n");

    // Deleting from a file that does not exist succeeds and creates nothing.
    const auto none = dir / "none.ini";
    EXPECT_TRUE(DeletePrivateProfileKey("A", "b", none));
    EXPECT_TRUE(DeletePrivateProfileSection("A", none));
    EXPECT_FALSE(std::filesystem::exists(none));
    EXPECT_EQ(Listing(), std::vector<std::string>{"PROJECT.K4J"});
}

TEST_F(ProfileFileTest, EditsKeepTheFilesOwnLineEndsAndPermissions) {
    WriteBytes(file, "[A]\nx=1\n");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", file));
    EXPECT_EQ(ReadBytes(file), "[A]\nx=1\ny=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ProfileFileTest, AMultiLineValueAddsNoKeyThroughTheFile) {
    ASSERT_TRUE(WritePrivateProfileString("Properties", "Project Notes",
                                          "line 1\r\n[Project]\r\nProject Name=X", file));
    ASSERT_TRUE(WritePrivateProfileString("Project", "Project Name", "Real", file));
    EXPECT_EQ(GetPrivateProfileSectionNames(file),
              (std::vector<std::string>{"Properties", "Project"}));
    EXPECT_EQ(GetPrivateProfileString("Project", "Project Name", "", file), "Real");
    EXPECT_EQ(GetPrivateProfileString("Properties", "Project Notes", "", file),
              "line 1\r\n[Project]\r\nProject Name=X");
}

TEST_F(ProfileFileTest, InvalidNamesAreRefusedWithoutTouchingTheFile) {
    WriteBytes(file, "[A]\r\nx=1\r\n");
    std::error_code ec;
    EXPECT_FALSE(WritePrivateProfileString("A", "k=injected", "v", file, &ec));
    EXPECT_EQ(ec, std::errc::invalid_argument);
    EXPECT_FALSE(WritePrivateProfileSection("B]\r\n[C", {{"k", "v"}}, file, &ec));
    EXPECT_EQ(ec, std::errc::invalid_argument);
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx=1\r\n");
}

// A write that cannot finish leaves the old file whole and no temporary file behind.
TEST_F(ProfileFileTest, FailedWriteLeavesTheOriginalIntact) {
    const std::string original = "[Project]\r\nProject Name=Office\r\n";
    WriteBytes(file, original);

    // Disk full, simulated by a file size limit below the new content.
    {
        std::error_code ec;
        bool ok = true;
        UnderFileSizeLimit(64, [&] {
            ok = WritePrivateProfileString("Properties", "Project Notes", std::string(500, 'x'),
                                           file, &ec);
        });
        EXPECT_FALSE(ok);
        EXPECT_TRUE(ec);
    }
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(Listing(), std::vector<std::string>{"PROJECT.K4J"});

    // A folder that may not be written (only meaningful when not running as root).
    if (::geteuid() != 0) {
        ::chmod(dir.path().c_str(), 0500);
        std::error_code ec;
        EXPECT_FALSE(WritePrivateProfileString("Project", "Project Name", "Changed", file, &ec));
        EXPECT_EQ(ec, std::errc::permission_denied);
        ::chmod(dir.path().c_str(), 0700);
        EXPECT_EQ(ReadBytes(file), original);
    }

    // A missing folder and a folder in place of the file.
    std::error_code ec;
    EXPECT_FALSE(WritePrivateProfileString("A", "b", "c", dir / "no-such-folder" / "x.ini", &ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    std::filesystem::create_directory(dir / "folder.ini");
    EXPECT_FALSE(WritePrivateProfileString("A", "b", "c", dir / "folder.ini", &ec));
    EXPECT_TRUE(ec);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"PROJECT.K4J", "folder.ini"}));
}

TEST_F(ProfileFileTest, WritingThroughASymlinkUpdatesItsTarget) {
    const auto real = dir / "real.ini";
    WriteBytes(real, "[A]\r\nx=1\r\n");
    std::filesystem::create_symlink(real, file);
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", file));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadBytes(real), "[A]\r\nx=2\r\n");
}

TEST_F(ProfileFileTest, PiecesAreWrittenInOrderAndAFailureInALaterPieceKeepsTheOldFile) {
    // Unflushed replacement (the report viewer's sections) skips only the flushes: the file is
    // still replaced all at once or not at all.
    for (Durability durability : {Durability::Flushed, Durability::Unflushed}) {
        SCOPED_TRACE(durability == Durability::Flushed ? "flushed" : "unflushed");
        const std::string original = "old content\r\n";
        WriteBytes(file, original);
        EXPECT_FALSE(WriteFileAtomically(file, {"{\\rtf1", "", "\n", "body}"}, durability));
        EXPECT_EQ(ReadBytes(file), "{\\rtf1\nbody}");

        WriteBytes(file, original);
        std::error_code ec;
        UnderFileSizeLimit(64, [&] {
            // The first piece fits under the limit; the second does not.
            ec =
                WriteFileAtomically(file, {std::string(40, 'a'), std::string(40, 'b')}, durability);
        });
        EXPECT_TRUE(ec);
        EXPECT_EQ(ReadBytes(file), original);
        EXPECT_EQ(Listing(), std::vector<std::string>{"PROJECT.K4J"});
    }
}

// A held file takes a run of writes in memory: the reads see them, the file stays as it was
// until Write(), which leaves exactly the bytes the same writes made one by one would have;
// an object that goes without Write() changes nothing, and a missing file reads as missing
// until a write makes it.
TEST_F(ProfileFileTest, AHeldFileIsWrittenOnceWithTheBytesOfItsWrites) {
    const std::string before = "; kept\r\n[Project]\r\nProject Name=Old\r\n[Gone]\r\nx=1\r\n";
    auto edits = [](const std::filesystem::path& f) {
        EXPECT_TRUE(WritePrivateProfileString("Project", "Project Name", "New", f));
        EXPECT_TRUE(WritePrivateProfileSection("Properties", {{"Notes", "two\nlines"}}, f));
        EXPECT_TRUE(DeletePrivateProfileSection("Gone", f));
        EXPECT_TRUE(WritePrivateProfileString("Application Data", "QZT42", "Main", f));
    };
    const std::filesystem::path one = dir / "one.K4J";
    WriteBytes(one, before);
    edits(one);
    WriteBytes(file, before);
    {
        HeldProfile held(file);
        edits(file);
        EXPECT_EQ(GetPrivateProfileString("Project", "Project Name", "", file), "New");
        EXPECT_EQ(GetPrivateProfileSectionNames(file),
                  (std::vector<std::string>{"Project", "Properties", "Application Data"}));
        std::string bytes;
        ASSERT_FALSE(ReadWholeFile(file, bytes));
        EXPECT_EQ(bytes, before) << "the file waits for Write()";
        EXPECT_FALSE(held.Write());
    }
    std::string written, oneByOne;
    ASSERT_FALSE(ReadWholeFile(file, written));
    ASSERT_FALSE(ReadWholeFile(one, oneByOne));
    EXPECT_EQ(written, oneByOne);
    {
        HeldProfile held(file);
        EXPECT_TRUE(WritePrivateProfileString("Project", "Project Name", "Dropped", file));
    }
    ASSERT_FALSE(ReadWholeFile(file, written));
    EXPECT_EQ(written, oneByOne) << "an object gone without Write() writes nothing";
    const std::filesystem::path fresh = dir / "fresh.K4J";
    HeldProfile held(fresh);
    std::error_code ec;
    EXPECT_EQ(GetPrivateProfileString("Project", "Project Name", "none", fresh, kNoSizeLimit, &ec),
              "none");
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(WritePrivateProfileString("Project", "Project Name", "Made", fresh));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_FALSE(held.Write());
    EXPECT_EQ(GetPrivateProfileString("Project", "Project Name", "", fresh), "Made");
}

}  // namespace
}  // namespace m44::profile
