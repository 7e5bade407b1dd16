// The installation's database build: a build that fails takes out the file it made and no
// other.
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
#include <string>
#include <thread>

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

}  // namespace
}  // namespace m44::install
