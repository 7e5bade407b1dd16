// The design result file's damage rows: a file is taken only on the keyed seal this user's
// program made for its system when it wrote it; a file resealed by anyone with an unkeyed
// checksum, zeroed, holed by a crash, sealed under another user's secret, or without seal is
// calculated again and left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engines/design_load/tests/DLTestSupport.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/profile/KeptSeal.h"

namespace m44::designload {
namespace {

using testing::DesignRun;
namespace fs = std::filesystem;

// CRC-32 (IEEE 802.3, reflected, as zlib gives it), the unkeyed checksum anyone can make again.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

TEST(ResultSealCrc, TheTestsChecksumIsCrc32AsPublished) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

class ResultSeal : public ::testing::Test {
  protected:
    void SetUp() override {
        profile::UseKeptSealSecretFile((dir.path() / "kept-year.key").string());
        run.project.CityWeather();
        const auto space = run.project.PerimeterOffice("Office", 9);
        system = run.project.VavSystem(1, [&](int) { return space; });
        ASSERT_TRUE(run.Calculate(system)) << run.Events();
        ASSERT_TRUE(run.calc.Save());
        path = run.project.Path("S00.DAT");  // prefix "S", index 0
        sound = m44::testing::ReadBytes(path);
        records = static_cast<std::size_t>(run.calc.ResultFileBytes());
        ASSERT_EQ(sound.size(), records + items::kDesignResultSealBytes);
    }
    void TearDown() override { profile::UseKeptSealSecretFile(""); }

    // The records with the cooling coil total (the first copy of its value after the header)
    // multiplied by ten.
    std::string TenfoldCoil() const {
        const float total = run.calc.SSAir()->CoolCoilTot();
        char want[4];
        std::memcpy(want, &total, 4);
        std::string r = sound.substr(0, records);
        const auto at = r.find(std::string(want, 4), 32);
        if (at == std::string::npos) return {};
        const float tenfold = total * 10.0f;
        std::memcpy(r.data() + at, &tenfold, 4);
        return r;
    }
    // The records sealed as the version before this one sealed them, under the secret in use:
    // a keyed BLAKE2b and an unkeyed one, each over every byte of the records, "M44T" and the
    // inputs' key, the unkeyed one over the keyed one's value too.
    std::string TwicePassed(const std::string& r, const items::DesignInputsKey& inputs) const {
        const auto index = static_cast<std::uint16_t>(system->Index());
        profile::KeptSeal seal("design results", index);
        profile::KeptSeal digest("design results", index, profile::SealKey::None);
        for (profile::KeptSeal* s : {&seal, &digest}) {
            s->Add(r.data(), r.size());
            s->Add("M44T", 4);
            s->Add(inputs.data(), inputs.size());
        }
        const profile::KeptSealValue v = seal.Value();
        digest.Add(v.data(), v.size());
        const profile::KeptSealValue d = digest.Value();
        return r + "M44T" + std::string(inputs.begin(), inputs.end()) +
               std::string(v.begin(), v.end()) + std::string(d.begin(), d.end());
    }
    // Writes `bytes` as the file and expects the open's check to find `state`, the file
    // refused at the read, left as it was (never sealed as found), and refused again.
    void ExpectRefused(const std::string& bytes, items::DesignResultState state) {
        m44::testing::WriteBytes(path, bytes);
        EXPECT_EQ(items::CheckDesignResultFile(path.string(), run.calc.ResultFileBytes(),
                                               system->Index(), run.calc.InputsKey()),
                  state);
        EXPECT_FALSE(Taken()) << "calculated again";
        EXPECT_EQ(m44::testing::ReadBytes(path), bytes) << "left as it was, never sealed";
        EXPECT_FALSE(Taken()) << "and still refused at the next read";
    }
    // The records `bytes` sealed for the system and its inputs under the secret `secret`
    // of key file `key` (in the test's folder, made private to seal, then left with `after`),
    // the file's own key taken back for what follows.
    std::string SealedUnderAnotherKey(const char* key, const char* secret, const std::string& bytes,
                                      fs::perms after) {
        const fs::path file = dir.path() / key;
        m44::testing::WriteBytes(file, secret);
        fs::permissions(file, fs::perms(0600));
        profile::UseKeptSealSecretFile(file.string());
        m44::testing::WriteBytes(path, bytes);
        items::SealDesignResultFile(path.string(), system->Index(), run.calc.InputsKey());
        fs::permissions(file, after);
        profile::UseKeptSealSecretFile((dir.path() / "kept-year.key").string());
        return m44::testing::ReadBytes(path);
    }
    // Loads the file as a fresh calculator does: whether taken, and its coil total.
    bool Taken(float* coil = nullptr) {
        CDesignLoad fresh;
        fresh.SetAirSystem(system);
        fresh.Setup(run.project.Common());
        const bool ok = fresh.Load();
        if (coil) *coil = fresh.SSAir()->CoolCoilTot();
        return ok;
    }

    m44::testing::TempDir dir;
    DesignRun run;
    std::shared_ptr<items::AirSystemData> system;
    fs::path path;
    std::string sound;
    std::size_t records = 0;
};

// Each row: the file as damage leaves it, and what the open's check makes of it. Every row
// but the sound file is refused at the read and at the open's check, left byte for byte as it
// was (never sealed as found), and the system's own calculation then writes a file that is
// taken.
TEST_F(ResultSeal, OnlyAFileSealedByThisUsersProgramForItsSystemIsTaken) {
    using State = items::DesignResultState;
    struct Row {
        const char* name;
        std::function<std::string()> make;
        State state;
    };
    const std::string tenfold = TenfoldCoil();
    ASSERT_FALSE(tenfold.empty());
    const std::string otherUser =
        SealedUnderAnotherKey("another-user.key", "another secret!!", tenfold, fs::perms(0600));
    // Sealed on this computer under its key before that key was set aside (it was found open
    // to others, moved beside the new one under the set-aside name): this computer's,
    // calculated again with nothing to tell.
    const std::string underSetAside = SealedUnderAnotherKey(
        "kept-year.key.set-aside-20260101T000000Z", "the key set asid", tenfold, fs::perms(0644));
    const Row rows[] = {
        {"sealed here under a key set aside since", [&] { return underSetAside; },
         State::SetAsideKey},
        {"coil total times ten, resealed with CRC-32",
         [&] {
             std::string b = tenfold;
             const std::uint32_t crc = Crc32(b);
             b += "M44R";
             for (int i = 0; i < 4; ++i) b += static_cast<char>(crc >> (8 * i));
             return b;
         },
         State::Damaged},
        {"coil total times ten, tag and seal as ours but not made under our key",
         [&] { return tenfold + sound.substr(records); }, State::Damaged},
        {"every byte zero, unsealed", [&] { return std::string(records, '\0'); }, State::Unsealed},
        {"every byte zero, of the sealed size",
         [&] { return std::string(records + items::kDesignResultSealBytes, '\0'); },
         State::Damaged},
        {"4 KB in the middle zeroed, seal kept",
         [&] {
             std::string b = sound;
             std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(records / 2), 4096, '\0');
             return b;
         },
         State::Damaged},
        {"4 KB in the middle zeroed, unsealed",
         [&] {
             std::string b = sound.substr(0, records);
             std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(records / 2), 4096, '\0');
             return b;
         },
         State::Unsealed},
        {"sealed under another user's secret", [&] { return otherUser; }, State::MadeElsewhere},
        // A bit of the tail flipped is damage, not another computer's seal.
        {"a bit of the inputs' key flipped",
         [&] {
             std::string b = sound;
             b[records + 4 + 3] ^= 0x10;
             return b;
         },
         State::Damaged},
        {"a bit of the seal flipped",
         [&] {
             std::string b = sound;
             b[records + 36 + 20] ^= 0x01;
             return b;
         },
         State::Damaged},
        {"a bit of the digest flipped",
         [&] {
             std::string b = sound;
             b[b.size() - 9] ^= 0x01;
             return b;
         },
         State::Damaged},
        {"unsealed records as calculated", [&] { return sound.substr(0, records); },
         State::Unsealed},
        // The seal of the version before: the system's index and the records' size only,
        // under this user's secret (this program's, of inputs it cannot name), and the same
        // tag with a seal nobody made.
        {"sealed as the version before sealed",
         [&] {
             const std::string r = sound.substr(0, records);
             profile::KeptSeal earlier("design results",
                                       std::uint64_t(static_cast<std::uint16_t>(system->Index()))
                                               << 48 ^
                                           static_cast<std::uint64_t>(records));
             earlier.Add(r.data(), r.size());
             earlier.Add("M44S", 4);
             const profile::KeptSealValue v = earlier.Value();
             return r + "M44S" + std::string(v.begin(), v.end());
         },
         State::OtherInputs},
        {"the version before's tag, a seal nobody made",
         [&] { return sound.substr(0, records) + "M44S" + std::string(32, '\x5A'); },
         State::Damaged},
        {"sealed by this program for other inputs",
         [&] {
             m44::testing::WriteBytes(path, sound.substr(0, records));
             items::DesignInputsKey other = run.calc.InputsKey();
             other[7] ^= 0x01;
             items::SealDesignResultFile(path.string(), system->Index(), other);
             return m44::testing::ReadBytes(path);
         },
         State::OtherInputs},
        {"sealed for another system",
         [&] {
             m44::testing::WriteBytes(path, sound.substr(0, records));
             items::SealDesignResultFile(path.string(),
                                         static_cast<std::int16_t>(system->Index() + 1),
                                         run.calc.InputsKey());
             return m44::testing::ReadBytes(path);
         },
         State::Damaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectRefused(row.make(), row.state);
    }
    // The sound file, and the calculation's own file after a refused one, are taken with
    // the coil total the calculation gave.
    m44::testing::WriteBytes(path, sound);
    float coil = 0.0f;
    EXPECT_TRUE(Taken(&coil));
    EXPECT_EQ(coil, run.calc.SSAir()->CoolCoilTot());
    m44::testing::WriteBytes(path, std::string(records, '\0'));
    ASSERT_TRUE(run.calc.Save());
    EXPECT_EQ(m44::testing::ReadBytes(path), sound);
    EXPECT_TRUE(Taken());
}

// The version before this one took the seal and the digest each over every byte of the
// records (two passes over them), the tag "M44T" and the inputs' key, the digest over the
// seal too: its file is this program's, of inputs it did not key as this one does, and is
// calculated again; what it would have refused is refused as it was.
TEST_F(ResultSeal, AFileOfTheVersionBeforeIsProvedAsItWasMadeAndCalculatedAgain) {
    using State = items::DesignResultState;
    const std::string tenfold = TenfoldCoil();
    ASSERT_FALSE(tenfold.empty());
    const items::DesignInputsKey inputs = run.calc.InputsKey();
    const std::string sealed = TwicePassed(sound.substr(0, records), inputs);
    const fs::path otherKey = dir.path() / "another-user.key";
    m44::testing::WriteBytes(otherKey, "another secret!!");
    fs::permissions(otherKey, fs::perms(0600));
    profile::UseKeptSealSecretFile(otherKey.string());
    const std::string otherUser = TwicePassed(sound.substr(0, records), inputs);
    profile::UseKeptSealSecretFile((dir.path() / "kept-year.key").string());
    const struct {
        const char* name;
        std::string bytes;
        State state;
    } rows[] = {
        {"sealed for these inputs", sealed, State::OtherInputs},
        {"coil total times ten after its seal", tenfold + sealed.substr(records), State::Damaged},
        {"sealed under another user's secret", otherUser, State::MadeElsewhere},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectRefused(row.bytes, row.state);
    }
    // The system's own calculation writes the file of this version, which is taken.
    ASSERT_TRUE(run.calc.Save());
    EXPECT_EQ(m44::testing::ReadBytes(path), sound);
    EXPECT_TRUE(Taken());
}

// The records are megabytes in a large system: a write seals them and a check proves them in
// one pass over their bytes each (counted as the bytes every seal of the process took, not as a
// time), the tail's seal and digest taken over the records' digest. A second pass over the
// records, for the seal or the digest apart, shows as twice the records' bytes.
TEST_F(ResultSeal, AWriteAndACheckEachPassOverTheRecordsOnce) {
    const std::uint64_t tailBytes = 1024;  // the digests, tags and keys the tail is taken over
    // The inputs' key is made first: its own pieces are hashed too.
    const items::DesignInputsKey inputs = run.calc.InputsKey();
    m44::testing::WriteBytes(path, sound.substr(0, records));
    std::uint64_t before = profile::KeptSealBytesAdded();
    items::SealDesignResultFile(path.string(), system->Index(), inputs);
    const std::uint64_t sealed = profile::KeptSealBytesAdded() - before;
    EXPECT_GE(sealed, records);
    EXPECT_LT(sealed, records + tailBytes) << "the write";
    ASSERT_EQ(m44::testing::ReadBytes(path), sound) << "the file as the calculation wrote it";
    before = profile::KeptSealBytesAdded();
    EXPECT_EQ(items::CheckDesignResultFile(path.string(), run.calc.ResultFileBytes(),
                                           system->Index(), inputs),
              items::DesignResultState::Sealed);
    const std::uint64_t checked = profile::KeptSealBytesAdded() - before;
    EXPECT_GE(checked, records);
    EXPECT_LT(checked, records + tailBytes) << "the check";
}

// A check kept for the file as it stands is not made again: the look after the save that
// sealed it, and the second look at an unchanged file, pass over none of its bytes (counted as the
// bytes every seal took, not as a time). Each row then changes the file, or what it is checked for,
// and the next look checks it again and finds what the file is now.
TEST_F(ResultSeal, AFileIsHashedOncePerReadUntilItOrItsQuestionChanges) {
    using State = items::DesignResultState;
    const items::DesignInputsKey inputs = run.calc.InputsKey();
    items::DesignInputsKey other = inputs;
    other[0] ^= 1;
    // Waits until the file's stamp proves it (a change within the clock's tick may not show).
    auto settled = [&] {
        bool sure = false;
        for (items::StampOfFile(path.string(), &sure); !sure;
             items::StampOfFile(path.string(), &sure))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    auto look = [&](const items::DesignInputsKey& key, std::uint64_t* hashed) {
        const std::uint64_t before = profile::KeptSealBytesAdded();
        const State s = items::CheckedDesignResultFile(path.string(), run.calc.ResultFileBytes(),
                                                       system->Index(), key);
        *hashed = profile::KeptSealBytesAdded() - before;
        return s;
    };
    // The calculation's own save sealed the file from the bytes it wrote: no pass over them
    // again.
    std::uint64_t written = 0;
    EXPECT_EQ(look(inputs, &written), State::Sealed);
    EXPECT_EQ(written, 0u) << "the file as the save wrote it";
    std::string damaged = sound;
    damaged[records / 2] ^= 0x10;
    struct Row {
        const char* name;
        std::function<void()> change;
        bool otherInputs;  // asked for other inputs than the file's
        State now;
    };
    const Row rows[] = {
        {"written again as it was", [&] { m44::testing::WriteBytes(path, sound); }, false,
         State::Sealed},
        {"a byte of its records changed", [&] { m44::testing::WriteBytes(path, damaged); }, false,
         State::Damaged},
        {"asked for other inputs", [] {}, true, State::OtherInputs},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m44::testing::WriteBytes(path, sound);
        settled();
        std::uint64_t hashed = 0;
        ASSERT_EQ(look(inputs, &hashed), State::Sealed);
        ASSERT_EQ(look(inputs, &hashed), State::Sealed);
        EXPECT_EQ(hashed, 0u) << "the unchanged file's check kept";
        r.change();
        settled();
        EXPECT_EQ(look(r.otherInputs ? other : inputs, &hashed), r.now);
        EXPECT_GE(hashed, records) << "checked again";
        EXPECT_EQ(look(r.otherInputs ? other : inputs, &hashed), r.now);
        EXPECT_EQ(hashed, 0u) << "and kept";
    }
}

}  // namespace
}  // namespace m44::designload
