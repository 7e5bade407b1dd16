// The installation's database build: a build that fails takes out the file it made and no
// other; an installation over an earlier one rebuilds only the files the earlier one built.
#include "install/Installer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "install/InstallRecord.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::install {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Opens the pipe `path` for writing once the build reads it, that is once the build has made
// its file; -1 when the build ended first or nothing read it within the time.
int OpenWhenRead(const std::string& path, const std::future<void>& build) {
    for (int i = 0; i < 2000; ++i) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) return fd;
        if (build.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) return -1;
    }
    return -1;
}

TEST(InstallerBuild, AFailedBuildTakesOutOnlyTheDatabaseItMade) {
    // The first table's rows come through a pipe, so the test acts while the build holds its
    // new file open; the second table lacks its fields, so the build then fails.
    struct Case {
        const char* what;
        bool replaced;
    } cases[] = {{"the file it made", false}, {"a file put in its place", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m44::testing::TempDir dir;
        const fs::path data = dir / "data";
        fs::create_directories(data / "tables");
        fs::create_directories(data / "schema");
        const std::string pipe = (data / "tables" / "first.csv").string();
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        const std::string schema = (data / "schema" / "Broken.json").string();
        std::ofstream(schema) << R"({"tables": [
            {"name": "First", "fields": [{"name": "szName", "type": "Text", "size": 50}],
             "rows": "tables/first.csv"},
            {"name": "Second"}]})";
        const std::string destination = dir.File("Built.mdb");

        std::future<void> build = std::async(
            std::launch::async, [&] { BuildDatabase(schema, data.string(), destination); });
        const int fd = OpenWhenRead(pipe, build);
        ASSERT_GE(fd, 0) << "the build never read its first table";
        ASSERT_TRUE(fs::exists(destination)) << "the build reads its rows into the file it made";
        if (c.replaced) {
            std::ofstream(dir.File("user.mdb"), std::ios::binary) << "the user's own";
            fs::rename(dir.File("user.mdb"), destination);
        }
        const std::string rows = "szName\nfirst\n";
        ASSERT_EQ(::write(fd, rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
        ::close(fd);
        EXPECT_ANY_THROW(build.get());
        if (c.replaced)
            EXPECT_EQ(Bytes(destination), "the user's own");
        else
            EXPECT_FALSE(fs::exists(destination)) << "the file the failed build made stayed";
    }
}

// The files an installation under `root` built, as its record names them.
std::map<std::string, BuiltFile> Built(const fs::path& root) {
    InstallRecord record;
    EXPECT_TRUE(ParseInstallRecord(Bytes((root / kInstallRecordName).string()), record));
    return record.built;
}

TEST(InstallRecordText, ReadsOnlyWholeRecordsOfPathsBelowTheRoot) {
    const std::string heading = "M44 installation record 1\n";
    const std::string row = "1 2 3 4 5 6 7 Vovize/Project.ro\n";
    const struct {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        {"a whole record", heading + "1 9 3 4 5 6 7 QZT42/Code/RPTERR42.MDB\n" + row, true},
        {"a record of no file", heading, true},
        {"cut short in its last line", heading + row.substr(0, row.size() - 1), false},
        {"another heading", "M44 installation record 2\n" + row, false},
        {"a path out of the root", heading + "1 2 3 4 5 6 7 ../Project.ro\n", false},
        {"an absolute path", heading + "1 2 3 4 5 6 7 /etc/passwd\n", false},
        {"an empty part", heading + "1 2 3 4 5 6 7 Vovize//Project.ro\n", false},
        {"a control character", heading + "1 2 3 4 5 6 7 Vovize/\tProject.ro\n", false},
        {"a negative size", heading + "1 2 -3 4 5 6 7 Vovize/Project.ro\n", false},
        {"nanoseconds of a whole second", heading + "1 2 3 4 1000000000 6 7 a\n", false},
        {"a number missing", heading + "1 2 3 4 5 6 Vovize/Project.ro\n", false},
        {"one path twice", heading + row + row, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InstallRecord record;
        EXPECT_EQ(ParseInstallRecord(c.text, record), c.read);
        if (!c.read) {
            EXPECT_TRUE(record.built.empty());
            continue;
        }
        EXPECT_EQ(InstallRecordText(record), c.text);
    }
    InstallRecord record;
    ASSERT_TRUE(ParseInstallRecord(heading + row, record));
    const BuiltFile& f = record.built.at("Vovize/Project.ro");
    EXPECT_EQ(f.stamp, (win::FileStamp{1, 2, 3, 4, 5}));
    EXPECT_EQ(f.bornSec, 6);
    EXPECT_EQ(f.bornNsec, 7);
}

TEST(InstallerRebuild, AnInstallationRebuildsOnlyTheFilesAnEarlierOneBuilt) {
    // The configuration database is replaced too (the program writes into it: its making
    // proves it), each other file only while it is the very file the earlier one built.
    const InstallOptions replaceAll{"", DefaultDataDir(), true};
    // The rows come from what a fresh installation records it built.
    std::vector<std::string> paths;
    {
        SCOPED_TRACE("every file as it was built");
        m44::testing::TempDir dir;
        const fs::path root = dir / "M44-K";
        InstallSuite({root.string(), DefaultDataDir(), false});
        for (const auto& [path, built] : Built(root)) paths.push_back(path);
        InstallOptions again = replaceAll;
        again.root = root.string();
        EXPECT_NO_THROW(InstallSuite(again));
        for (const auto& [path, built] : Built(root))
            EXPECT_EQ(win::StampOfFile((root / path).string()), built.stamp) << path;
    }
    ASSERT_FALSE(paths.empty());
    enum Damage { UsersFile, InodeReused, Changed, Unrecorded };
    const std::pair<Damage, const char*> damages[] = {
        {UsersFile, "a user's file under its name"},
        {InodeReused, "a user's file given the built file's inode number again"},
        {Changed, "the built file changed since"},
        {Unrecorded, "a file no installation recorded"},
    };
    for (const std::string& path : paths)
        for (const auto& [damage, what] : damages) {
            SCOPED_TRACE(path + ": " + what);
            m44::testing::TempDir dir;
            const fs::path root = dir / "M44-K";
            InstallSuite({root.string(), DefaultDataDir(), false});
            const fs::path file = root / path;
            const bool written = path == "M44xycfg.mdb";
            switch (damage) {
                case UsersFile:
                    fs::remove(file);
                    std::ofstream(file, std::ios::binary) << "the user's own " << path;
                    break;
                case InodeReused: {
                    // The file system gives a removed file's number to a file made later: the
                    // record then names the user's file by device and inode.
                    fs::remove(file);
                    std::ofstream(file, std::ios::binary) << "the user's own " << path;
                    InstallRecord record;
                    record.built = Built(root);
                    const auto users = win::StampOfFile(file.string());
                    ASSERT_TRUE(users.has_value());
                    record.built[path].stamp.device = users->device;
                    record.built[path].stamp.inode = users->inode;
                    std::ofstream(root / kInstallRecordName, std::ios::binary | std::ios::trunc)
                        << InstallRecordText(record);
                    break;
                }
                case Changed:
                    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
                    std::ofstream(file, std::ios::binary | std::ios::app) << "the user's change";
                    break;
                case Unrecorded: {
                    InstallRecord record;
                    record.built = Built(root);
                    record.built.erase(path);
                    std::ofstream(root / kInstallRecordName, std::ios::binary | std::ios::trunc)
                        << InstallRecordText(record);
                    break;
                }
            }
            const std::string before = Bytes(file.string());
            InstallOptions again = replaceAll;
            again.root = root.string();
            if (damage == Changed && written) {
                EXPECT_NO_THROW(InstallSuite(again));
                EXPECT_NE(Bytes(file.string()), before) << "the configuration was not rebuilt";
                continue;
            }
            try {
                InstallSuite(again);
                ADD_FAILURE() << "the installation replaced " << path;
            } catch (const RuntimeError& e) {
                EXPECT_NE(e.Description().find(file.string()), std::string::npos)
                    << e.Description();
            }
            EXPECT_EQ(Bytes(file.string()), before);
        }
}

}  // namespace
}  // namespace m44::install
