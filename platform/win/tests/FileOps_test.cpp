// Copy, delete, rename, folders; attributes and file facts.
#include "platform/win/FileOps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/runtime/tests/RaisesError.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FolderListing.h"

namespace m44::win {
namespace {

using m44::testing::ReadBytes;
using m44::testing::TempDir;
using m44::testing::WriteBytes;

using m44::testing::RaisedNumber;

bool LeftoverTemp(const std::string& folder) {
    auto all = ListFolder(folder, ".~m44copy*");
    return !all || !all->empty();
}

TEST(CopyFile, CopiesDataPermissionsAndWriteTime) {
    TempDir dir;
    std::string src = dir.File("Prjxy.ro");
    WriteBytes(src, std::string(200000, 'q') + "end");
    chmod(src.c_str(), 0444);  // a read-only template
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, src.c_str(), old, 0);

    CopyFile(src, dir.File("Prjxy.def"));
    EXPECT_EQ(ReadBytes(dir.File("Prjxy.def")), ReadBytes(src));
    EXPECT_EQ(GetAttr(dir.File("Prjxy.def")) & attrReadOnly, attrReadOnly);
    EXPECT_EQ(FileDateTime(dir.File("Prjxy.def")), FileDateTime(src));
    EXPECT_FALSE(LeftoverTemp(dir.Str()));

    SetAttr(dir.File("Prjxy.def"), attrNormal);  // what the code does after copying a template
    EXPECT_EQ(GetAttr(dir.File("Prjxy.def")), attrNormal);
    WriteBytes(src + "2", "new");
    CopyFile(src + "2", dir.File("Prjxy.def"));  // replaces
    EXPECT_EQ(ReadBytes(dir.File("Prjxy.def")), "new");
}

TEST(CopyFile, FailuresCarryTheClassicNumbers) {
    TempDir dir;
    WriteBytes(dir.File("a"), "a");
    WriteBytes(dir.File("b"), "b");
    WriteBytes(dir.File("ro"), "ro");
    chmod((dir.File("ro")).c_str(), 0444);
    mkdir((dir.File("folder")).c_str(), 0700);
    struct Case {
        const char* what;
        std::string from, to;
        bool overwrite;
        long number;
    };
    const Case cases[] = {
        {"missing source", dir.File("none"), dir.File("x"), true, errFileNotFound},
        {"source folder", dir.File("folder"), dir.File("x"), true, errPathFileAccess},
        {"missing target folder", dir.File("a"), dir.File("nofolder/x"), true, errPathNotFound},
        {"target exists", dir.File("a"), dir.File("b"), false, errFileExists},
        {"read-only target", dir.File("a"), dir.File("ro"), true, errPermissionDenied},
        {"target is a folder", dir.File("a"), dir.File("folder"), true, errPathFileAccess},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedNumber([&] { CopyFile(c.from, c.to, c.overwrite); }), c.number) << c.what;
    }
    EXPECT_EQ(ReadBytes(dir.File("b")), "b");
    EXPECT_EQ(ReadBytes(dir.File("ro")), "ro");
    EXPECT_FALSE(LeftoverTemp(dir.Str()));
}

TEST(CopyFile, FailedCopyLeavesNoHalfFileAndKeepsTheOldOne) {
    TempDir dir;
    std::string big = dir.File("big.dat");
    WriteBytes(big, std::string(1 << 20, 'b'));
    WriteBytes(dir.File("old.dat"), "old contents");
    // The child may write at most 64 KiB per file: the copy fails part way, as on a
    // full disk.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{65536, 65536};
        setrlimit(RLIMIT_FSIZE, &lim);
        int code = 0;
        for (const char* target : {"old.dat", "new.dat"}) {
            try {
                CopyFile(big, dir.File(target));
                code |= 1;
            } catch (const RuntimeError& e) {
                if (e.Number() != errDiskFull) code |= 2;
            }
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a copy succeeded; 2: wrong error number";
    EXPECT_EQ(ReadBytes(dir.File("old.dat")), "old contents");
    EXPECT_FALSE(FileExists(dir.File("new.dat")));
    EXPECT_FALSE(LeftoverTemp(dir.Str()));
}

TEST(Kill, DeletesMatchingFilesOnly) {
    TempDir dir;
    for (const char* f : {"QZT42A01.DAT", "qzt42a02.dat", "QZT42B01.DAT", ".QZT42A03.DAT"}) {
        WriteBytes(dir.File(f), "x");
    }
    mkdir((dir.File("QZT42A99.DAT")).c_str(), 0700);
    EXPECT_EQ(Kill(dir.File("QZT42A*.DAT")), 2);
    EXPECT_FALSE(FileExists(dir.File("QZT42A01.DAT")));
    EXPECT_FALSE(FileExists(dir.File("qzt42a02.dat")));
    EXPECT_TRUE(FileExists(dir.File("QZT42B01.DAT")));
    EXPECT_TRUE(FileExists(dir.File(".QZT42A03.DAT")));  // hidden files are left, as on Windows
    EXPECT_TRUE(FolderExists(dir.File("QZT42A99.DAT")));

    WriteBytes(dir.File("ro.dat"), "x");
    chmod((dir.File("ro.dat")).c_str(), 0444);
    struct Case {
        std::string pattern;
        long number;
    };
    const Case cases[] = {
        {dir.File("QZT42A*.DAT"), errFileNotFound},  // nothing left to match
        {dir.File("none.dat"), errFileNotFound},
        {dir.File("QZT42A99.DAT"), errFileNotFound},  // a folder is not a file
        {dir.File("nofolder/x.dat"), errPathNotFound},
        {dir.File("nofolder/*.dat"), errPathNotFound},
        {dir.File("ro.dat"), errPathFileAccess},
        {dir.Str() + "/", errFileNotFound},  // a folder path is not "all its files"
        {"", errFileNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaisedNumber([&] { Kill(c.pattern); }), c.number) << c.pattern;
    EXPECT_TRUE(FileExists(dir.File("ro.dat")));
    EXPECT_EQ(Kill(dir.File("QZT42B01.DAT")), 1);
}

TEST(RenameFile, MovesWithoutReplacing) {
    TempDir dir;
    WriteBytes(dir.File("a"), "a");
    WriteBytes(dir.File("b"), "b");
    mkdir((dir.File("sub")).c_str(), 0700);
    RenameFile(dir.File("a"), dir.File("sub/c"));
    EXPECT_EQ(ReadBytes(dir.File("sub/c")), "a");
    EXPECT_FALSE(FileExists(dir.File("a")));
    EXPECT_EQ(RaisedNumber([&] { RenameFile(dir.File("b"), dir.File("sub/c")); }), errFileExists);
    EXPECT_EQ(RaisedNumber([&] { RenameFile(dir.File("none"), dir.File("x")); }), errFileNotFound);
    EXPECT_EQ(RaisedNumber([&] { RenameFile(dir.File("b"), dir.File("nofolder/x")); }),
              errPathNotFound);
    EXPECT_EQ(ReadBytes(dir.File("b")), "b");
    RenameFile(dir.File("sub"), dir.File("moved"));
    EXPECT_TRUE(FileExists(dir.File("moved/c")));
}

TEST(Folders, MakeAndRemove) {
    TempDir dir;
    MkDir(dir.File("one"));
    EXPECT_TRUE(FolderExists(dir.File("one")));
    EXPECT_EQ(RaisedNumber([&] { MkDir(dir.File("one")); }), errPathFileAccess);
    EXPECT_EQ(RaisedNumber([&] { MkDir(dir.File("no/two")); }), errPathNotFound);
    MkDirAll(dir.File("a/b/c/"));
    MkDirAll(dir.File("a/b/c"));  // existing is fine
    EXPECT_TRUE(FolderExists(dir.File("a/b/c")));
    WriteBytes(dir.File("file"), "x");
    EXPECT_EQ(RaisedNumber([&] { MkDirAll(dir.File("file/sub")); }), errPathFileAccess);

    EXPECT_EQ(RaisedNumber([&] { RmDir(dir.File("a")); }), errPathFileAccess);  // not empty
    EXPECT_EQ(RaisedNumber([&] { RmDir(dir.File("none")); }), errPathNotFound);
    RmDir(dir.File("one"));
    EXPECT_FALSE(FolderExists(dir.File("one")));
}

TEST(Folders, RecursiveRemoveDoesNotFollowLinks) {
    TempDir dir;
    mkdir((dir.File("outside")).c_str(), 0700);
    WriteBytes(dir.File("outside/keep.txt"), "keep");
    MkDirAll(dir.File("work/sub/deeper"));
    WriteBytes(dir.File("work/sub/deeper/f"), "x");
    WriteBytes(dir.File("work/ro"), "x");
    chmod((dir.File("work/ro")).c_str(), 0444);
    symlink((dir.File("outside")).c_str(), (dir.File("work/link")).c_str());
    symlink((dir.File("outside")).c_str(), (dir.File("work/sub/link2")).c_str());
    symlink((dir.File("outside")).c_str(), (dir.File("toplink")).c_str());

    RmDirAll(dir.File("work"));
    EXPECT_FALSE(PathExists(dir.File("work")));
    EXPECT_EQ(ReadBytes(dir.File("outside/keep.txt")), "keep");

    RmDirAll(dir.File("toplink"));  // the link goes, not what it points to
    EXPECT_EQ(ReadBytes(dir.File("outside/keep.txt")), "keep");
    struct stat st;
    EXPECT_NE(lstat((dir.File("toplink")).c_str(), &st), 0);
    EXPECT_EQ(RaisedNumber([&] { RmDirAll(dir.File("none")); }), errPathNotFound);
    MkDirAll(dir.File("keep/inner"));
    for (const std::string& p : {dir.File("keep/inner/.."), dir.File("keep/."), std::string("/")}) {
        EXPECT_EQ(RaisedNumber([&] { RmDirAll(p); }), errPathFileAccess) << p;
    }
    EXPECT_TRUE(FolderExists(dir.File("keep/inner")));
}

TEST(FileInfo, FactsAndErrors) {
    TempDir dir;
    WriteBytes(dir.File("f.txt"), "12345");
    mkdir((dir.File("d")).c_str(), 0700);
    EXPECT_EQ(FileLen(dir.File("f.txt")), 5);
    EXPECT_TRUE(FileExists(dir.File("f.txt")));
    EXPECT_FALSE(FileExists(dir.File("d")));
    EXPECT_TRUE(FolderExists(dir.File("d")));
    EXPECT_FALSE(FolderExists(dir.File("f.txt")));
    EXPECT_TRUE(PathExists(dir.File("d")));
    EXPECT_FALSE(PathExists(""));
    EXPECT_EQ(GetAttr(dir.File("d")), attrDirectory);

    struct Case {
        const char* what;
        std::function<void()> call;
        long number;
    };
    const Case cases[] = {
        {"FileLen missing", [&] { FileLen(dir.File("none")); }, errFileNotFound},
        {"FileLen folder", [&] { FileLen(dir.File("d")); }, errFileNotFound},
        {"FileDateTime missing", [&] { FileDateTime(dir.File("none")); }, errFileNotFound},
        {"GetAttr missing", [&] { GetAttr(dir.File("none")); }, errFileNotFound},
        {"GetAttr missing folder", [&] { GetAttr(dir.File("f.txt/x")); }, errPathNotFound},
        {"SetAttr missing", [&] { SetAttr(dir.File("none"), attrNormal); }, errFileNotFound},
        {"SetAttr directory bit", [&] { SetAttr(dir.File("d"), attrDirectory); },
         errInvalidProcCall},
    };
    for (const auto& c : cases) EXPECT_EQ(RaisedNumber(c.call), c.number) << c.what;

    SetAttr(dir.File("f.txt"), attrReadOnly | attrHidden);  // hidden has no counterpart
    EXPECT_EQ(GetAttr(dir.File("f.txt")), attrReadOnly);
    auto t = GetFileTimes(dir.File("f.txt"));
    EXPECT_EQ(t.lastWrite, FileDateTime(dir.File("f.txt")));
    EXPECT_LE(t.creation, t.lastWrite + std::chrono::seconds(1));
}

}  // namespace
}  // namespace m44::win
