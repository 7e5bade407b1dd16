// The seal of the files kept beside a project: keyed BLAKE2b under the user's secret, over
// the file's use, its inputs' key and its bytes.
#include "platform/profile/KeptSeal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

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
// kept: a later run seals alike. A secret others may read, or a link in its place, is not
// the user's: a secret of the process alone is used and the file is left as it is.
TEST_F(SealSecret, TheSecretIsTheUsersAloneOrOfTheProcess) {
    const KeptSealValue first = SealOf("u", 1, "x");
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string secret = ReadAll(file);
    ASSERT_EQ(secret.size(), 16u);
    UseKeptSealSecretFile(file);  // as a later run
    EXPECT_EQ(SealOf("u", 1, "x"), first);
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "open to others");
        const std::string shared = (dir.path() / (link ? "linked.key" : "shared.key")).string();
        if (link) {
            std::filesystem::create_symlink(file, shared);
        } else {
            WriteAll(shared, secret);
            std::filesystem::permissions(shared, std::filesystem::perms(0644));
        }
        UseKeptSealSecretFile(shared);
        EXPECT_NE(SealOf("u", 1, "x"), first);
        EXPECT_EQ(ReadAll(shared), secret);
    }
}

}  // namespace
}  // namespace m44::profile
