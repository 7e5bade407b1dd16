// Folder listings: failures told from empty folders, wildcard and case rules.
#include "platform/win/FolderListing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::win {
namespace {

using m44::testing::ReadBytes;
using m44::testing::TempDir;
using m44::testing::WriteBytes;

std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> n;
    for (const auto& e : entries) n.push_back(e.name);
    return n;
}

TEST(FolderListing, MissingFolderFailsWhileEmptyFolderListsEmpty) {
    TempDir dir;
    mkdir((dir.File("empty")).c_str(), 0700);
    WriteBytes(dir.File("file.txt"), "x");

    auto empty = ListFolder(dir.File("empty"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    struct Bad {
        std::string folder;
        long number;
    };
    const Bad bad[] = {{dir.File("missing"), errPathNotFound},
                       {dir.File("file.txt"), errPathNotFound},
                       {dir.File("missing/deeper"), errPathNotFound}};
    for (const auto& b : bad) {
        EXPECT_FALSE(ListFolder(b.folder).has_value()) << b.folder;
        try {
            ListFolderOrRaise(b.folder);
            ADD_FAILURE() << "no error for " << b.folder;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), b.number) << b.folder;
        }
    }
    if (geteuid() != 0) {  // root reads every folder
        mkdir((dir.File("closed")).c_str(), 0000);
        EXPECT_FALSE(ListFolder(dir.File("closed")).has_value());
        chmod((dir.File("closed")).c_str(), 0700);
    }
}

class ListingTable : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* f : {"QZT42SPC.DAT", "qzt42wal.dat", "QZT42A07.DAT", "QZT42A7.DAT",
                              "QZT41SPC.DAT", "Project.mdb", "README", ".hidden"}) {
            WriteBytes(dir_.File(f), f);
        }
        mkdir((dir_.File("Sub.DAT")).c_str(), 0700);
        mkdir((dir_.File("~QZT42")).c_str(), 0700);
    }
    TempDir dir_;
};

TEST_F(ListingTable, PatternsKindsAndOrder) {
    struct Case {
        const char* pattern;
        ListKinds kinds;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.DAT",
         ListKinds::Files,
         {"QZT41SPC.DAT", "QZT42A07.DAT", "QZT42A7.DAT", "QZT42SPC.DAT", "qzt42wal.dat"}},
        {"*.dat",
         ListKinds::All,
         {"QZT41SPC.DAT", "QZT42A07.DAT", "QZT42A7.DAT", "QZT42SPC.DAT", "qzt42wal.dat",
          "Sub.DAT"}},
        {"*.DAT", ListKinds::Folders, {"Sub.DAT"}},
        {"QZT42*.*",
         ListKinds::Files,
         {"QZT42A07.DAT", "QZT42A7.DAT", "QZT42SPC.DAT", "qzt42wal.dat"}},
        {"QZT42A??.DAT", ListKinds::Files, {"QZT42A07.DAT", "QZT42A7.DAT"}},
        {"project.MDB", ListKinds::Files, {"Project.mdb"}},
        {"?", ListKinds::All, {}},
        {"~*", ListKinds::Folders, {"~QZT42"}},
        {"*", ListKinds::Folders, {"Sub.DAT", "~QZT42"}},
    };
    for (const auto& c : cases) {
        ListOptions o;
        o.kinds = c.kinds;
        auto got = ListFolder(dir_.Str(), c.pattern, o);
        ASSERT_TRUE(got) << c.pattern;
        EXPECT_EQ(Names(*got), c.names) << c.pattern;
    }
}

TEST_F(ListingTable, EntriesCarryAttributesAndSizes) {
    ListOptions all;
    all.includeDotEntries = true;
    auto got = ListFolder(dir_.Str(), "*", all);
    ASSERT_TRUE(got);
    auto names = Names(*got);
    EXPECT_EQ(names.front(), ".");  // the classic listing with mask 0 includes both
    EXPECT_EQ(names[1], "..");
    for (const auto& e : *got) {
        if (e.name == "Sub.DAT" || e.name == "." || e.name == "..") {
            EXPECT_TRUE(e.IsFolder()) << e.name;
            EXPECT_EQ(e.size, 0);
        } else if (e.name == ".hidden") {
            EXPECT_EQ(e.attributes, attrHidden);
        } else if (e.name == "README") {
            EXPECT_EQ(e.attributes, attrNormal);
            EXPECT_EQ(e.size, 6);
        }
    }
    ListOptions noHidden;
    noHidden.includeHidden = false;
    auto visible = ListFolder(dir_.Str(), "*", noHidden);
    for (const auto& e : *visible) EXPECT_NE(e.name, ".hidden");
}

TEST(FolderListing, SplitPattern) {
    EXPECT_EQ(SplitPattern("/a/b/*.DAT"),
              std::make_pair(std::string("/a/b"), std::string("*.DAT")));
    EXPECT_EQ(SplitPattern("/a/b/"), std::make_pair(std::string("/a/b"), std::string("*")));
    EXPECT_EQ(SplitPattern("/x"), std::make_pair(std::string("/"), std::string("x")));
    EXPECT_EQ(SplitPattern("x*"), std::make_pair(std::string(), std::string("x*")));
}

}  // namespace
}  // namespace m44::win
