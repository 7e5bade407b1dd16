// The file list written at install time, read back through the verifier's own readers.
#include "tools/verifier/MakeFileList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Error.h"
#include "tools/installer_common/tests/ToolTesting.h"
#include "tools/verifier/FileList.h"
#include "tools/verifier/SysInfo.h"

namespace m44::tools::verifier {
namespace {

TEST(MakeFileList, EntriesCarryCrcSizeAndVersion) {
    TempDir dir;
    fs::create_directories(dir.path() / "sub");
    WriteBytes(dir.path() / "check.txt", "123456789");  // the CRC-32 check value: CBF43926
    WriteBytes(dir.path() / "sub" / "empty.dat", "");
    const std::string list = (dir.path() / "SETUP.CRC").string();
    WriteFileList(list, {{"check.txt", {}},
                         {"sub/empty.dat", {}},
                         {"libWJZCRC32.so", GetModulePath("libWJZCRC32.so")}});
    EXPECT_EQ(ReadBytes(list).substr(0, 40), "[check.txt]\r\nCRC=CBF43926\r\nSize=9\r\n[sub/");
    EXPECT_EQ(ScanSectionTexts(ReadBytes(list)),
              (std::vector<std::string>{"check.txt", "sub/empty.dat", "libWJZCRC32.so"}));
    EXPECT_TRUE(CrcMatches(GetListCRC("check.txt", list), 0xCBF43926u));
    EXPECT_EQ(GetListCRC("sub/empty.dat", list), "0");
    EXPECT_EQ(GetListSize("sub/empty.dat", list), "0");
    EXPECT_EQ(GetListVersion("check.txt", list), "");
    EXPECT_EQ(GetListVersion("libWJZCRC32.so", list), "1.0.0.1");

    // A missing file, or a name that leaves the folder, writes nothing.
    for (const char* bad : {"none.txt", "../check.txt"}) {
        try {
            WriteFileList(list, {{"check.txt", {}}, {bad, {}}});
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 53);
        }
    }
    EXPECT_EQ(ScanSectionTexts(ReadBytes(list)).size(), 3u);
}

}  // namespace
}  // namespace m44::tools::verifier
