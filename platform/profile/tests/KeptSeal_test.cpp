// The seal of the files kept beside a project: keyed BLAKE2b under the user's secret, over
// the file's use, its inputs' key and its bytes.
#include "platform/profile/KeptSeal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/testing/TempDir.h"

namespace m44::profile {
namespace {

using testing::TempDir;

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::string Hex(const KeptSealValue& v) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (const unsigned char c : v) s += {d[c >> 4], d[c & 15]};
    return s;
}
KeptSealValue SealOf(std::string_view use, std::uint64_t key, const std::string& bytes) {
    KeptSeal s(use, key);
    s.Add(bytes.data(), bytes.size());
    return s.Value();
}

class SealSecret : public ::testing::Test {
  protected:
    void SetUp() override { UseKeptSealSecretFile(file); }
    void TearDown() override { UseKeptSealSecretFile(""); }
    // A secret of known bytes, as the program keeps it.
    void Known(const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        WriteAll(file, bytes);
        std::filesystem::permissions(file, std::filesystem::perms(0600));
        UseKeptSealSecretFile(file);
    }
    TempDir dir;
    std::string file = (dir.path() / "settings" / "kept-year.key").string();
};

// Figures of another implementation of keyed BLAKE2b-256 (Python's hashlib) under the key
// 00..0f: the message is the use's length (8 bytes, little-endian), the use, the inputs' key
// (8 bytes, little-endian) and the bytes.
TEST_F(SealSecret, ItIsKeyedBlake2bOfTheUseTheInputsKeyAndTheBytes) {
    std::string key;
    for (int i = 0; i < 16; ++i) key += static_cast<char>(i);
    Known(key);
    EXPECT_EQ(Hex(SealOf("kept weather year", 0x0123456789abcdefull, "abc")),
              "e5fbbb468deb9d64b19b4e2aadc9a0b151ff3a0fbe5424eb6865b84f571d5501");
    EXPECT_EQ(Hex(SealOf("", 0, "")),
              "277ce3589d5b52c2abdc5f9c2500078c383f4f707af67d2285b75b40530ed065");
    // Pieces of any size give the seal of the whole.
    const std::string bytes(1000, 'x');
    KeptSeal pieces("u", 7);
    for (std::size_t at = 0; at < bytes.size(); at += 37)
        pieces.Add(bytes.data() + at, std::min<std::size_t>(37, bytes.size() - at));
    EXPECT_EQ(pieces.Value(), SealOf("u", 7, bytes));
}

// Without a key: BLAKE2b-256 of the same message (Python's hashlib's figure), whatever the
// user's secret; a file's seal is that of its bytes.
TEST_F(SealSecret, WithoutAKeyItIsTheDigestAnyUserMakesAlike) {
    const std::string want = "18191c6ba7bf0e966dfef140437d6c5b704118f1ef2f9ce560fd60b639f6a496";
    for (const char* secret : {"one user's key!!", "another's key..."}) {
        Known(secret);
        KeptSeal s("project index", 0, SealKey::None);
        s.Add("abc", 3);
        EXPECT_EQ(Hex(s.Value()), want);
        const std::string path = (dir.path() / "file").string();
        WriteAll(path, "abc");
        EXPECT_EQ(FileSealText(path, "project index", 0, SealKey::None), want);
    }
    EXPECT_EQ(FileSealText((dir.path() / "none").string(), "project index", 0, SealKey::None), "");
}

// Every bit of the bytes, another use, another inputs' key or another user's secret gives
// another seal; Holds takes only the seal itself.
TEST_F(SealSecret, EveryBitUseKeyAndSecretCounts) {
    const std::string bytes = "The seal of a kept file, 40 bytes long!!";
    const KeptSealValue seal = SealOf("result", 42, bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string b = bytes;
            b[i] = static_cast<char>(b[i] ^ (1 << bit));
            ASSERT_NE(SealOf("result", 42, b), seal) << i << " " << bit;
        }
    EXPECT_NE(SealOf("results", 42, bytes), seal);
    EXPECT_NE(SealOf("result", 43, bytes), seal);
    EXPECT_NE(SealOf("result", 42, bytes + '\0'), seal);
    {
        KeptSeal s("result", 42);
        s.Add(bytes.data(), bytes.size());
        EXPECT_TRUE(s.Holds(seal.data()));
    }
    for (std::size_t i = 0; i < seal.size(); ++i) {
        KeptSealValue other = seal;
        other[i] ^= 0x80;
        KeptSeal s("result", 42);
        s.Add(bytes.data(), bytes.size());
        EXPECT_FALSE(s.Holds(other.data())) << i;
    }
    Known("another secret!!");
    EXPECT_NE(SealOf("result", 42, bytes), seal) << "another user's secret";
}

// The secret is made at the first use, sixteen bytes only the user may read or write, and
// kept: a later run seals alike.
TEST_F(SealSecret, TheSecretIsMadeOnceAndKept) {
    const KeptSealValue first = SealOf("u", 1, "x");
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string secret = ReadAll(file);
    ASSERT_EQ(secret.size(), 16u);
    EXPECT_EQ(TakeKeptSealNotice(), "") << "a first key is made without a word";
    UseKeptSealSecretFile(file);  // as a later run
    EXPECT_EQ(SealOf("u", 1, "x"), first);
    EXPECT_EQ(ReadAll(file), secret);
}

// Every fault a key file can have: a key the program cannot use is never used, nor kept in
// use for ever. A plain file of the user's (open to others, cut short, too long) is set
// aside under a name of its own with its bytes, and a sound key made in its place; a link,
// a folder or another user's file is never followed nor replaced, and the key is kept under
// the other name. Either way the user is told once, and a seal made then holds after a
// restart (a later run takes what this one kept).
TEST_F(SealSecret, AKeyTheProgramCannotUseIsSetAsideAndASoundOneKept) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(file).parent_path();
    const std::string outside = (dir.path() / "elsewhere.key").string();
    struct Fault {
        const char* name;
        std::function<void()> make;
        bool ours;  // a plain file of the user's: set aside
        const char* said;
    };
    const std::string sixteen(16, 'k');
    auto plain = [&](const std::string& bytes, unsigned mode) {
        WriteAll(file, bytes);
        fs::permissions(file, fs::perms(mode));
    };
    const Fault faults[] = {
        {"open to others", [&] { plain(sixteen, 0644); }, true, "open to other users"},
        {"open to the group", [&] { plain(sixteen, 0640); }, true, "open to other users"},
        {"empty", [&] { plain("", 0600); }, true, "not a whole key"},
        {"17 bytes", [&] { plain(sixteen + "k", 0600); }, true, "not a whole key"},
        {"another user's",
         [&] {
             plain(sixteen, 0600);
             ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
         },
         false, "another user's"},
        {"a link",
         [&] {
             WriteAll(outside, sixteen);
             fs::permissions(outside, fs::perms(0600));
             fs::create_symlink(outside, file);
         },
         false, "a link"},
        {"a folder",
         [&] {
             fs::create_directories(file);
             WriteAll(file + "/kept.txt", "a file in the folder");
         },
         false, "a folder"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        fs::remove_all(folder);
        fs::remove(outside);
        fs::create_directories(folder);
        if (std::string(f.name) == "another user's" && ::geteuid() != 0) continue;
        f.make();
        const std::string faulty = fs::is_symlink(fs::symlink_status(file))     ? "link"
                                   : fs::is_directory(fs::symlink_status(file)) ? "folder"
                                                                                : ReadAll(file);
        UseKeptSealSecretFile(file);
        const KeptSealValue made = SealOf("u", 1, "x");
        const std::string notice = TakeKeptSealNotice();
        EXPECT_NE(notice.find("[" + file + "]"), std::string::npos) << notice;
        EXPECT_NE(notice.find(f.said), std::string::npos) << notice;
        UseKeptSealSecretFile(file);  // a restart
        EXPECT_EQ(SealOf("u", 1, "x"), made) << "a seal made before the restart holds";
        EXPECT_EQ(TakeKeptSealNotice(), "") << "told once";
        // The key now in use: a plain file of the user's alone, of sixteen bytes.
        const std::string key = f.ours ? file : KeptSealSecretAlternate(file);
        struct stat st {};
        ASSERT_EQ(::lstat(key.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 16);
        if (f.ours) {
            // The faulty file is kept, byte for byte, under the name it was set aside as.
            std::vector<std::string> aside;
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().filename().string().starts_with("kept-year.key.set-aside-"))
                    aside.push_back(e.path().string());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_NE(notice.find("[" + aside.front() + "]"), std::string::npos) << notice;
            EXPECT_EQ(ReadAll(aside.front()), faulty);
        } else {
            // Left exactly as it was.
            EXPECT_NE(notice.find("[" + key + "]"), std::string::npos) << notice;
            if (faulty == "link") {
                EXPECT_EQ(fs::read_symlink(file).string(), outside);
                EXPECT_EQ(ReadAll(outside), sixteen);
            } else if (faulty == "folder") {
                EXPECT_EQ(ReadAll(file + "/kept.txt"), "a file in the folder");
            } else {
                ASSERT_EQ(::lstat(file.c_str(), &st), 0);
                EXPECT_EQ(st.st_uid, 65534u);
                EXPECT_EQ(ReadAll(file), faulty);
            }
        }
    }
}

// A key file of the user's that the user cannot read (its mode lets no one read it): it is
// never used, and never moved (what moves is proven by its bytes, which cannot be read); the
// key is kept under the other name, the user is told once, and a seal made then holds after a
// restart.
TEST_F(SealSecret, AKeyItsOwnerCannotReadIsLeftAndTheKeyKeptUnderTheOtherName) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(file).parent_path();
    fs::create_directories(folder);
    WriteAll(file, std::string(16, 'k'));
    fs::permissions(file, fs::perms(0200));
    // What failed; empty when every step holds.
    auto run = [&]() -> std::string {
        UseKeptSealSecretFile(file);
        const KeptSealValue made = SealOf("u", 1, "x");
        const std::string notice = TakeKeptSealNotice();
        if (notice.find("[" + file + "]") == std::string::npos ||
            notice.find("cannot be read") == std::string::npos)
            return "not told why: " + notice;
        if (notice.find("[" + KeptSealSecretAlternate(file) + "]") == std::string::npos)
            return "not told where the key is kept: " + notice;
        UseKeptSealSecretFile(file);  // a restart
        if (SealOf("u", 1, "x") != made) return "a seal made before the restart does not hold";
        if (const std::string again = TakeKeptSealNotice(); !again.empty()) return "told again";
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || (st.st_mode & 0777) != 0200 || st.st_size != 16)
            return "the unreadable key file was changed";
        return {};
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(run(), "");
        return;
    }
    // Every file reads as root: the case runs as another user, whose folder the key is in.
    fs::permissions(dir.path(), fs::perms(0755));
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(out[0]);
        std::string said = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? run() : "no setuid";
        if (said.empty()) said = "held";
        (void)!::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(said, "held");
}

}  // namespace
}  // namespace m44::profile
