// CRC32File against the published check value and against zlib's crc32 on random files.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "platform/win/VersionNote.h"
#include "tools/crc32/WJZCRC32.h"
#include "tools/installer_common/tests/ToolTesting.h"

namespace m44::tools {
namespace {

struct Result {
    std::int32_t rc, crc, count;
};
Result Checksum(const std::string& path, std::int32_t crcIn = 0x5A5A5A5A) {
    Result r{0, crcIn, 12345};
    r.rc = CRC32File(path.c_str(), &r.crc, &r.count);
    return r;
}

TEST(CRC32File, CheckValueEmptyFileAndMissingPath) {
    TempDir dir;
    WriteBytes(dir / "check", "123456789");
    WriteBytes(dir / "empty", "");
    Result check = Checksum((dir / "check").string());
    EXPECT_EQ(check.rc, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(check.crc), 0xCBF43926u);
    EXPECT_EQ(check.count, 9);
    Result empty = Checksum((dir / "empty").string());
    EXPECT_EQ(empty.rc, 0);
    EXPECT_EQ(empty.crc, 0);
    EXPECT_EQ(empty.count, 0);
    // A missing path: -1, count 0, the caller's CRC untouched.
    Result missing = Checksum((dir / "nope").string());
    EXPECT_EQ(missing.rc, -1);
    EXPECT_EQ(missing.count, 0);
    EXPECT_EQ(missing.crc, 0x5A5A5A5A);
}

TEST(CRC32File, EveryByteCountsAsStored) {
    TempDir dir;
    const std::string bytes("a\x1a\r\n\xff\0b", 7);
    WriteBytes(dir / "ctl", bytes);
    Result r = Checksum((dir / "ctl").string());
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(static_cast<std::uint32_t>(r.crc),
              crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), 7));
}

TEST(CRC32File, RandomFilesEqualZlib) {
    TempDir dir;
    std::mt19937 rng(1234);
    for (size_t size : {size_t{1}, size_t{255}, size_t{65536}, size_t{65537}, size_t{1} << 20}) {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        WriteBytes(dir / "r", bytes);
        Result r = Checksum((dir / "r").string());
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.count, static_cast<std::int32_t>(size));
        EXPECT_EQ(static_cast<std::uint32_t>(r.crc),
                  crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(size)))
            << size;
    }
}

TEST(CRC32File, FolderCannotBeOpened) {
    TempDir dir;
    // A folder is not a file that can be opened: -1, count 0, the caller's CRC untouched.
    Result r = Checksum(dir.path().string());
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.crc, 0x5A5A5A5A);
}

TEST(CRC32File, LibraryCarriesItsVersion) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&CRC32File), &info), 0);
    EXPECT_EQ(win::ReadFileVersionNote(info.dli_fname), "1.0.0.1");
}

}  // namespace
}  // namespace m44::tools
