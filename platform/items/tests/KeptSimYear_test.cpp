// The kept simulation year: a load of the hours reads back the sun and solar values derived
// before, bit for bit the same, only while the weather item and the hourly file are those it
// was derived from, and never from damaged bytes.
#include "platform/items/KeptSimYear.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/items/SimWeatherFile.h"
#include "platform/items/WeatherData.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/profile/KeptSeal.h"
#include "platform/weather/Calendar.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"

namespace m44::items {
namespace {

constexpr int kE = weather::kExposureCount;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The kept years of a test are hashed under a secret of its own folder, never the user's.
class OwnSecret {
  public:
    explicit OwnSecret(const std::string& path) { profile::UseKeptSealSecretFile(path); }
    ~OwnSecret() { profile::UseKeptSealSecretFile(""); }
    OwnSecret(const OwnSecret&) = delete;
    OwnSecret& operator=(const OwnSecret&) = delete;
};

// The bytes a program with another secret (another user's, or a hand that wrote the file)
// makes of `year` under `key`.
std::string BytesOfAnotherProgram(const std::string& secret, std::uint64_t key,
                                  const SimSolarYear& year, const std::string& ours) {
    profile::UseKeptSealSecretFile(secret);
    std::string bytes = KeptSimYearBytes(key, year);
    profile::UseKeptSealSecretFile(ours);
    return bytes;
}

// The seal a kept file's last bytes hold under the secret now in use: that of every byte
// before them, for the use of a kept year and the key its header names.
std::string SealOfKeptBytes(const std::string& bytes) {
    std::uint64_t key = 0;
    for (int i = 7; i >= 0; --i) key = key << 8 | static_cast<unsigned char>(bytes.at(24 + i));
    profile::KeptSeal seal("kept weather year", key);
    seal.Add(bytes.data(), bytes.size() - profile::kKeptSealBytes);
    const profile::KeptSealValue v = seal.Value();
    return {reinterpret_cast<const char*>(v.data()), v.size()};
}

class KeptSimYear : public ::testing::Test {
  protected:
    void SetUp() override {
        climate_ = weather::ChicagoClimate();
        hours_ = weather::MakeSyntheticWeatherYear(climate_);
        WriteSimWeatherFile(p.Path("QZT42HW1.DAT"), climate_.site, hours_);
        // The project's records, as the weather editor saves them.
        auto w = Make(false);
        ASSERT_TRUE(w->Load(WeatherData::kSimulation, WeatherData::kSimHourlyPart));
        ASSERT_TRUE(w->Save(WeatherData::kDesign));
        ASSERT_TRUE(w->Save(WeatherData::kSimulation));
    }
    // A weather object of the project; with `keep`, keeping its year as a run does.
    std::unique_ptr<WeatherData> Make(bool keep) {
        auto w = std::make_unique<WeatherData>();
        w->SetDatabase(p.Db());
        w->SetDesignDataFileName(p.Path("QZT42WTD.DAT"));
        w->SetSimDataFileName(p.Path("QZT42WTA.DAT"));
        w->SetSimHourlyFileName(p.Path("QZT42HW1.DAT"));
        if (keep) w->SetSimKeptYearFileName(Kept());
        w->OnError.Connect([this](const ErrorEventArgs& e) { errors.push_back(e.Description); });
        return w;
    }
    // Loads as a run does: the design weather, then the simulation weather with its hours.
    std::unique_ptr<WeatherData> Loaded(bool keep) {
        auto w = Make(keep);
        EXPECT_TRUE(w->Load(WeatherData::kDesign));
        EXPECT_TRUE(w->Load(WeatherData::kSimulation, WeatherData::kSimHourlyPart));
        EXPECT_TRUE(w->HasSimulationWeather());
        return w;
    }
    std::string Kept() const { return SimKeptYearBeside(p.Path("QZT42HW1.DAT")); }
    std::string Secret() const { return p.Path("kept-year.key"); }
    std::uint64_t KeptKey() const {
        const std::string b = ReadAll(Kept());
        std::uint64_t key = 0;
        for (int i = 7; i >= 0; --i) key = key << 8 | static_cast<unsigned char>(b.at(24 + i));
        return key;
    }

    testing::TempProject p;
    OwnSecret secret_{p.Path("kept-year.key")};
    weather::SyntheticClimate climate_;
    SimWeatherHours hours_;
    std::vector<std::string> errors;
};

// Every value of every hour that the weather object gives a calculation, bit for bit.
::testing::AssertionResult SameYear(const WeatherData& a, const WeatherData& b) {
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    const auto rows = [](const float* x, const float* y) {
        return std::memcmp(x, y, kE * sizeof(float)) == 0;
    };
    for (int d = 1; d <= weather::kDaysInYear; ++d)
        for (int h = 1; h <= 24; ++h) {
            const auto x = a.SimHour(d, h), y = b.SimHour(d, h);
            if (!same(x.dryBulb, y.dryBulb) || !same(x.humidityRatio, y.humidityRatio) ||
                !same(x.altitude, y.altitude) || !same(x.azimuth, y.azimuth) ||
                !same(x.directNormal, y.directNormal) || !rows(x.diffuse, y.diffuse) ||
                !rows(x.total, y.total) || !rows(x.beamAbsorbed, y.beamAbsorbed) ||
                !rows(x.beamTransmitted, y.beamTransmitted))
                return ::testing::AssertionFailure() << "day " << d << " hour " << h;
        }
    return ::testing::AssertionSuccess();
}

TEST_F(KeptSimYear, AKeptYearIsReadBackAsTheDerivationGivesIt) {
    const auto derived = Loaded(false);
    EXPECT_FALSE(derived->SimSolarKept());
    EXPECT_FALSE(std::filesystem::exists(Kept())) << "kept only where a file is named";

    const auto first = Loaded(true);  // an older project: derived once, then kept
    EXPECT_FALSE(first->SimSolarKept());
    ASSERT_TRUE(std::filesystem::exists(Kept()));
    const std::string bytes = ReadAll(Kept());
    const auto written = std::filesystem::last_write_time(Kept());

    const auto again = Loaded(true);
    EXPECT_TRUE(again->SimSolarKept());
    EXPECT_TRUE(SameYear(*again, *derived));
    EXPECT_TRUE(SameYear(*first, *derived));
    EXPECT_EQ(ReadAll(Kept()), bytes) << "a kept year read is not written again";
    EXPECT_EQ(std::filesystem::last_write_time(Kept()), written);
    EXPECT_TRUE(errors.empty());
}

// Each field of both records of the weather item, changed and saved, is another item: its
// year is derived again (as a load without a kept year gives it) and kept anew.
TEST_F(KeptSimYear, EveryFieldOfTheWeatherItemInvalidatesIt) {
    Loaded(true);
    struct Kind {
        std::int16_t kind;
        Record& (*rec)(WeatherData&);
    };
    const Kind kinds[] = {{WeatherData::kDesign,
                           [](WeatherData& w) -> Record& { return w.DesignWeatherRecord::Rec(); }},
                          {WeatherData::kSimulation,
                           [](WeatherData& w) -> Record& { return w.SimWeatherRecord::Rec(); }}};
    int cases = 0;
    for (const Kind& k : kinds) {
        const Schema& schema = k.rec(*Make(false)).GetSchema();
        for (int f = 0; f < static_cast<int>(schema.Fields().size()); ++f) {
            const FieldDef& def = schema.Field(f);
            SCOPED_TRACE(schema.Name() + "." + def.name);
            {
                auto w = Loaded(false);
                Record& r = k.rec(*w);
                const int i = def.count;  // the last element of an array
                if (def.type == FieldType::Text) {
                    r.SetText(f, r.Text(f, i) == "Changed" ? "Again" : "Changed", i);
                } else if (def.type == FieldType::Boolean) {
                    r.SetNumber(f, r.Number(f, i) != 0.0 ? 0.0 : -1.0, i);
                } else {
                    const double hi = def.type == FieldType::Single
                                          ? static_cast<float>(def.maxValue)
                                          : def.maxValue;
                    r.SetNumber(f, r.Number(f, i) == hi ? def.minValue : hi, i);
                }
                ASSERT_TRUE(w->Save(k.kind));
            }
            const std::uint64_t before = KeptKey();
            const auto changed = Loaded(true);
            EXPECT_FALSE(changed->SimSolarKept());
            EXPECT_NE(KeptKey(), before);
            EXPECT_TRUE(SameYear(*changed, *Loaded(false)));
            EXPECT_TRUE(Loaded(true)->SimSolarKept()) << "kept again for the changed item";
            ++cases;
        }
    }
    EXPECT_GT(cases, 50);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each part of the hourly file (every value of the site, one hour of each series), changed.
TEST_F(KeptSimYear, EveryChangeOfTheHourlyFileInvalidatesIt) {
    Loaded(true);
    using Change = void (*)(SimWeatherSite&, SimWeatherHours&);
    const Change changes[] = {
        [](SimWeatherSite& s, SimWeatherHours&) { s.city += "x"; },
        [](SimWeatherSite& s, SimWeatherHours&) { s.location += "x"; },
        [](SimWeatherSite& s, SimWeatherHours&) { s.dataType = "TMY3"; },
        [](SimWeatherSite& s, SimWeatherHours&) { s.latitude += 0.5f; },
        [](SimWeatherSite& s, SimWeatherHours&) { s.longitudeWest += 0.5f; },
        [](SimWeatherSite& s, SimWeatherHours&) { s.meridianWest += 15.0f; },
        [](SimWeatherSite& s, SimWeatherHours&) { s.elevation += 10.0f; },
        [](SimWeatherSite&, SimWeatherHours& h) { h.dryBulb[4000] += 1.0f; },
        [](SimWeatherSite&, SimWeatherHours& h) { h.humidityRatio[4000] *= 0.9f; },
        [](SimWeatherSite&, SimWeatherHours& h) { h.directNormal[4000] *= 0.5f; },
        [](SimWeatherSite&, SimWeatherHours& h) { h.diffuseHorizontal[4000] += 1.0f; },
    };
    ASSERT_GT(hours_.directNormal[4000], 0.0f) << "hour 4000 is a sunny hour";
    for (std::size_t c = 0; c < std::size(changes); ++c) {
        SCOPED_TRACE("change " + std::to_string(c));
        SimWeatherSite site = climate_.site;
        SimWeatherHours hours = hours_;
        changes[c](site, hours);
        WriteSimWeatherFile(p.Path("QZT42HW1.DAT"), site, hours);
        const std::uint64_t before = KeptKey();
        const auto changed = Loaded(true);
        EXPECT_FALSE(changed->SimSolarKept());
        EXPECT_NE(KeptKey(), before);
        EXPECT_TRUE(SameYear(*changed, *Loaded(false)));
        EXPECT_TRUE(Loaded(true)->SimSolarKept());
        // Back to the year kept before; it is kept again under its own key.
        WriteSimWeatherFile(p.Path("QZT42HW1.DAT"), climate_.site, hours_);
        EXPECT_FALSE(Loaded(true)->SimSolarKept());
    }
    EXPECT_TRUE(errors.empty());
}

// Damaged kept bytes are never used: the year is derived again and kept whole.
TEST_F(KeptSimYear, DamagedKeptBytesAreRefused) {
    const auto derived = Loaded(false);
    Loaded(true);
    const std::string good = ReadAll(Kept());
    const std::uint64_t key = KeptKey();
    SimSolarYear year;
    ASSERT_TRUE(ReadKeptSimYear(Kept(), key, year));
    ASSERT_FALSE(ReadKeptSimYear(Kept(), key + 1, year)) << "kept for other weather";

    std::vector<std::pair<std::string, std::string>> cases;
    // A bit of each header byte, of the first, a middle and the last value of each series,
    // and of each check byte; two different words exchanged.
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < 32; ++i) at.push_back(i);
    std::size_t start = 32;
    for (const std::size_t n :
         {8760u, 8760u, 8760u, 8760u * kE, 8760u * kE, 8760u * kE, 8760u * kE}) {
        for (const std::size_t v : {std::size_t{0}, n / 2 + 3, n - 1})
            at.push_back(start + v * 4 + v % 4);
        start += n * 4;
    }
    ASSERT_EQ(start + profile::kKeptSealBytes, good.size());
    for (std::size_t i = start; i < good.size(); ++i) at.push_back(i);
    for (const std::size_t i : at) {
        std::string b = good;
        b[i] = static_cast<char>(b[i] ^ (1 << (i % 8)));
        cases.emplace_back("bit of byte " + std::to_string(i), b);
    }
    {
        std::string b = good;
        ASSERT_NE(b.substr(32 + 8 * 500, 8), b.substr(32 + 8 * 501, 8));
        std::swap_ranges(b.begin() + 32 + 8 * 500, b.begin() + 32 + 8 * 501,
                         b.begin() + 32 + 8 * 501);
        cases.emplace_back("two words exchanged", b);
    }
    cases.emplace_back("empty", "");
    cases.emplace_back("truncated", good.substr(0, good.size() - 1));
    cases.emplace_back("longer", good + '\0');
    cases.emplace_back("header only", good.substr(0, 32));
    // Well-formed bytes with a value no derivation gives: not finite, or another value at
    // an hour the load derives again to check.
    SimSolarYear bad = year;
    bad.total[100 * kE + 3] = std::numeric_limits<float>::quiet_NaN();
    cases.emplace_back("not finite", KeptSimYearBytes(key, bad));
    bad = year;
    bad.azimuth[73 * 10] += 0.25f;
    cases.emplace_back("another derivation", KeptSimYearBytes(key, bad));
    // Bytes of the very layout, key and derivation, made by a program without this user's
    // secret: 500 W/m2 more at one hour the load does not derive again, or no sun at every
    // other hour.
    const std::string other = p.Path("other.key");
    bad = year;
    for (int e = 0; e < kE; ++e) bad.total[(12 * 24 + 11) * kE + e] += 158.5f;
    ASSERT_NE((12 * 24 + 11) % 73, 0);
    cases.emplace_back("500 W/m2 more at one hour",
                       BytesOfAnotherProgram(other, key, bad, Secret()));
    bad = year;
    for (std::size_t k = 1; k < 8760; k += 2) {
        bad.directNormal[k] = 0.0f;
        for (int e = 0; e < kE; ++e) {
            const std::size_t at = k * kE + static_cast<std::size_t>(e);
            bad.total[at] = bad.diffuse[at] = bad.beamTransmitted[at] = bad.beamAbsorbed[at] = 0;
        }
    }
    cases.emplace_back("no sun every other hour", BytesOfAnotherProgram(other, key, bad, Secret()));
    // This user's own program, of another derivation: the version is in the key as well as in
    // the header, but the header alone refuses it.
    {
        std::string b = good;
        b[20] = static_cast<char>(b[20] + 1);
        b.replace(b.size() - profile::kKeptSealBytes, profile::kKeptSealBytes, SealOfKeptBytes(b));
        WriteAll(Kept(), b);
        std::string why;
        EXPECT_FALSE(ReadKeptSimYear(Kept(), key, year, &why));
        EXPECT_EQ(why, "derived by another version");
        cases.emplace_back("another derivation's version", b);
    }

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteAll(Kept(), bytes);
        const auto w = Loaded(true);
        EXPECT_FALSE(w->SimSolarKept());
        EXPECT_TRUE(SameYear(*w, *derived));
        EXPECT_EQ(ReadAll(Kept()), good) << "kept whole again";
    }
    // The same bytes, undamaged, are taken.
    WriteAll(Kept(), KeptSimYearBytes(key, year));
    EXPECT_TRUE(Loaded(true)->SimSolarKept());
    EXPECT_TRUE(errors.empty());
}

// A year kept by an earlier version of the file (a hash of our own making in its last eight
// bytes, as version 3 wrote it) is derived again and kept in this version, by a run's load
// and by a save of the weather item.
TEST_F(KeptSimYear, AYearKeptInAnEarlierVersionIsDerivedAgain) {
    const auto derived = Loaded(false);
    Loaded(true);
    const std::string good = ReadAll(Kept());
    ASSERT_EQ(good[8], 4);
    std::string older = good.substr(0, good.size() - profile::kKeptSealBytes) + "8 bytes!";
    older[8] = 3;

    WriteAll(Kept(), older);
    std::string why;
    SimSolarYear year;
    EXPECT_FALSE(ReadKeptSimYear(Kept(), KeptKey(), year, &why));
    EXPECT_EQ(why, "wrong file size");
    EXPECT_EQ(KeptSimYearKey(Kept()), 0u);
    const auto w = Loaded(true);
    EXPECT_FALSE(w->SimSolarKept());
    EXPECT_TRUE(SameYear(*w, *derived));
    EXPECT_EQ(ReadAll(Kept()), good);
    EXPECT_TRUE(Loaded(true)->SimSolarKept());

    WriteAll(Kept(), older);
    auto e = Make(true);
    ASSERT_TRUE(e->Load(WeatherData::kDesign));
    ASSERT_TRUE(e->Load(WeatherData::kSimulation));
    ASSERT_TRUE(e->Save(WeatherData::kSimulation));
    EXPECT_EQ(ReadAll(Kept()), good) << "kept again at the save";
    EXPECT_TRUE(errors.empty());
}

// A save of the weather item keeps the year a run derives from it, whatever the object held
// in memory, so that the first run after the change reads it; a save that changes nothing
// leaves the kept year as it is.
TEST_F(KeptSimYear, ASaveKeepsTheYearOfTheItemAsSaved) {
    ASSERT_FALSE(std::filesystem::exists(Kept()));
    {
        // As the weather editor loads and saves it: no hours in memory.
        auto e = Make(true);
        ASSERT_TRUE(e->Load(WeatherData::kDesign));
        ASSERT_TRUE(e->Load(WeatherData::kSimulation));
        ASSERT_FALSE(e->HasSimulationWeather());
        e->SetGroundReflectance(0.35f);
        ASSERT_TRUE(e->Save(WeatherData::kDesign));
        ASSERT_TRUE(e->Save(WeatherData::kSimulation));
        ASSERT_TRUE(std::filesystem::exists(Kept()));
        const std::string bytes = ReadAll(Kept());
        const auto written = std::filesystem::last_write_time(Kept());
        const auto run = Loaded(true);
        EXPECT_TRUE(run->SimSolarKept()) << "the first run reads the year the save kept";
        EXPECT_TRUE(SameYear(*run, *Loaded(false)));
        ASSERT_TRUE(e->Save(WeatherData::kDesign));
        ASSERT_TRUE(e->Save(WeatherData::kSimulation));
        EXPECT_EQ(ReadAll(Kept()), bytes) << "nothing changed, nothing written";
        EXPECT_EQ(std::filesystem::last_write_time(Kept()), written);
    }
    {
        // Hours in memory derived before a change that the object has not worked in yet.
        auto e = Make(true);
        ASSERT_TRUE(e->Load(WeatherData::kDesign));
        ASSERT_TRUE(e->Load(WeatherData::kSimulation, WeatherData::kSimHourlyPart));
        e->SetGroundReflectance(0.05f);
        ASSERT_TRUE(e->Save(WeatherData::kDesign));
        const auto run = Loaded(true);
        EXPECT_TRUE(run->SimSolarKept());
        EXPECT_TRUE(SameYear(*run, *Loaded(false)));
    }
    {
        // A new hourly year given to the item and saved with it.
        SimWeatherHours hours = hours_;
        for (float& v : hours.diffuseHorizontal) v *= 1.25f;
        auto e = Make(true);
        ASSERT_TRUE(e->Load(WeatherData::kDesign));
        ASSERT_TRUE(e->Load(WeatherData::kSimulation));
        e->SetSimulationWeather(climate_.site, hours);
        ASSERT_TRUE(e->Save(WeatherData::kSimulation));
        const auto run = Loaded(true);
        EXPECT_TRUE(run->SimSolarKept());
        EXPECT_TRUE(SameYear(*run, *Loaded(false)));
        EXPECT_EQ(run->SimHours()->diffuseHorizontal, hours.diffuseHorizontal);
    }
    EXPECT_TRUE(errors.empty());
}

// The kept file's layout as its header states it: its last 32 bytes are the seal of every
// byte before them under the user's secret, kept in a file of the user's alone; a
// value that is not finite anywhere in any series is refused.
TEST(KeptSimYearFile, ItsHashIsUnderTheUsersSecretAndEveryValueIsFinite) {
    testing::TempProject p;
    const std::string secretFile = p.Path("settings/kept-year.key");
    OwnSecret own(secretFile);
    SimSolarYear year;
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<std::int32_t>(state)) * 1e-6f;
    };
    auto series = {&year.altitude, &year.azimuth,         &year.directNormal, &year.diffuse,
                   &year.total,    &year.beamTransmitted, &year.beamAbsorbed};
    std::size_t count = 0;
    for (SimSolarValues* v : series) {
        v->resize(count < 3 ? 8760u : 8760u * kE);
        for (float& f : *v) f = next();
        ++count;
    }
    const std::uint64_t key = 0x0123456789ABCDEFull;
    const std::string bytes = KeptSimYearBytes(key, year);
    ASSERT_EQ(bytes.size(), kKeptSimYearBytes);
    // The secret was made at the first use: sixteen bytes only the user may read or write.
    struct stat st {};
    ASSERT_EQ(::lstat(secretFile.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string secret = ReadAll(secretFile);
    ASSERT_EQ(secret.size(), 16u);
    EXPECT_EQ(bytes.substr(bytes.size() - profile::kKeptSealBytes), SealOfKeptBytes(bytes));
    EXPECT_EQ(static_cast<unsigned char>(bytes[20]), kSimSolarDerivation);

    const std::string path = p.Path("QZT42HWK.DAT");
    WriteAll(path, bytes);
    SimSolarYear back;
    ASSERT_TRUE(ReadKeptSimYear(path, key, back));
    EXPECT_EQ(back.beamAbsorbed, year.beamAbsorbed);
    EXPECT_EQ(back.altitude, year.altitude);

    // Each of the first sixteen values of every series, then one late in it, not finite.
    for (SimSolarValues* v : series)
        for (const std::size_t at :
             {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 8759u})
            for (const float bad :
                 {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
                const float kept = (*v)[at];
                (*v)[at] = bad;
                WriteAll(path, KeptSimYearBytes(key, year));
                (*v)[at] = kept;
                std::string why;
                EXPECT_FALSE(ReadKeptSimYear(path, key, back, &why)) << at;
                EXPECT_EQ(why, "a value that is not finite") << at;
            }

    // A secret others may read, or a link in its place, is not the user's: no year kept under
    // it is taken. The link is never followed nor replaced; the file open to others is set
    // aside whole under a name of its own and a sound key takes its place.
    WriteAll(path, bytes);
    ASSERT_TRUE(ReadKeptSimYear(path, key, back));
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "open to others");
        const std::string shared = p.Path(link ? "linked.key" : "shared.key");
        if (link) {
            std::filesystem::create_symlink(secretFile, shared);
        } else {
            WriteAll(shared, secret);
            std::filesystem::permissions(shared, std::filesystem::perms(0644));
        }
        profile::UseKeptSealSecretFile(shared);
        std::string why;
        EXPECT_FALSE(ReadKeptSimYear(path, key, back, &why));
        EXPECT_EQ(why, "not written by this program");
        if (link) {
            EXPECT_TRUE(std::filesystem::is_symlink(shared)) << "the link is left as it is";
            EXPECT_EQ(ReadAll(secretFile), secret) << "what the link names is left as it is";
            continue;
        }
        int asides = 0;
        for (const auto& e : std::filesystem::directory_iterator(p.Path(".")))
            if (e.path().filename().string().rfind("shared.key.set-aside-", 0) == 0) {
                ++asides;
                EXPECT_EQ(ReadAll(e.path().string()), secret) << "the faulty key is kept whole";
            }
        EXPECT_EQ(asides, 1);
        struct stat made {};
        ASSERT_EQ(::lstat(shared.c_str(), &made), 0);
        EXPECT_EQ(made.st_mode & 0777, 0600u);
        EXPECT_EQ(ReadAll(shared).size(), 16u);
        EXPECT_NE(ReadAll(shared), secret) << "a new key, not the one others could read";
    }
    profile::UseKeptSealSecretFile(secretFile);
    EXPECT_TRUE(ReadKeptSimYear(path, key, back));
}

// The derivation's version against what it derives: a fixed site and year of hours, derived
// as every load derives them, checksummed. A change of the solar code fails here until the
// derivation's version is raised (a row added: a row is never changed), so that no year a
// user's project kept from an earlier derivation is taken as this one's.
TEST(KeptSimYearDerivation, AFixedYearDerivesToTheChecksumOfItsVersion) {
    struct Row {
        std::uint32_t version;
        std::uint64_t checksum;
    };
    const Row kDerivedYears[] = {
        {1, 0xcf158f7455a02559ull},
    };
    const SimWeatherSite site{.city = "Fixed",
                              .location = "",
                              .dataType = "FIXED",
                              .latitude = 41.98f,
                              .longitudeWest = 87.90f,
                              .meridianWest = 90.0f,
                              .elevation = 673.0f};
    SimWeatherHours hours;
    for (std::size_t k = 0; k < 8760; ++k) {
        const int h = static_cast<int>(k % 24);
        const float sun = h >= 6 && h <= 18 ? static_cast<float>(12 - std::abs(h - 12)) : 0.0f;
        hours.dryBulb.push_back(50.0f + static_cast<float>(k % 37));
        hours.humidityRatio.push_back(0.008f);
        hours.directNormal.push_back(sun * 25.0f + static_cast<float>(k % 5));
        hours.diffuseHorizontal.push_back(sun * 4.0f);
    }
    WeatherData w;
    w.SetGroundReflectance(0.2f);
    w.SetSimulationWeather(site, hours);
    std::uint64_t sum = 0;
    const auto add = [&sum](const float* v, std::size_t n) {
        sum = Checksum64(v, n * sizeof(float), sum);
    };
    for (int d = 1; d <= weather::kDaysInYear; ++d)
        for (int h = 1; h <= 24; ++h) {
            const WeatherData::SimHourValues v = w.SimHour(d, h);
            add(&v.altitude, 1);
            add(&v.azimuth, 1);
            add(&v.directNormal, 1);
            add(v.diffuse, kE);
            add(v.total, kE);
            add(v.beamAbsorbed, kE);
            add(v.beamTransmitted, kE);
        }
    for (std::size_t i = 0; i < std::size(kDerivedYears); ++i) {
        EXPECT_EQ(kDerivedYears[i].version, i + 1) << "one row a version, in order";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(kDerivedYears[i].checksum, kDerivedYears[j].checksum)
                << "a new version derives another year";
    }
    EXPECT_EQ(std::size(kDerivedYears), kSimSolarDerivation)
        << "the derivation's version has its row";
    EXPECT_EQ(sum, std::end(kDerivedYears)[-1].checksum)
        << std::hex << "the derivation changed (0x" << sum
        << "): raise kSimSolarDerivation and add its row";
}

TEST(KeptSimYearChecksum, AnyChangeOfOneWordChangesIt) {
    std::string bytes(203, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const std::uint64_t sum = Checksum64(bytes.data(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string b = bytes;
            b[i] = static_cast<char>(b[i] ^ (1 << bit));
            EXPECT_NE(Checksum64(b.data(), b.size()), sum) << i << " " << bit;
        }
    // A zero appended is a change too.
    EXPECT_NE(Checksum64((bytes + '\0').data(), bytes.size() + 1), sum);
}

TEST(KeptSimYearName, ItIsNamedBesideTheHourlyFile) {
    EXPECT_EQ(SimKeptYearBeside("/p/QZT42HW1.DAT"), "/p/QZT42HWK.DAT");
    EXPECT_EQ(SimKeptYearBeside("/p/qzt42hw1.dat"), "/p/qzt42HWK.DAT");
    EXPECT_EQ(SimKeptYearBeside("/p/Chicago.hw1"), "/p/Chicago.hwk");
}

}  // namespace
}  // namespace m44::items
