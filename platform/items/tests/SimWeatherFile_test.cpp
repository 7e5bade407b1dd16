// The ".hw1" file format: a written year reads back exactly, and truncated, foreign or damaged
// files are refused without a crash.
#include "platform/items/SimWeatherFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

using Bytes = std::vector<unsigned char>;

// Bitwise CRC-32 (IEEE 802.3), written independently of the library's table-driven one.
std::uint32_t RefCrc(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const std::string& path, const Bytes& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
void Reseal(Bytes& b) {  // a damaged file with a correct checksum, to reach the later checks
    const std::uint32_t c = RefCrc(b.data(), b.size() - 4);
    for (int i = 0; i < 4; ++i) b[b.size() - 4 + i] = static_cast<unsigned char>(c >> (8 * i));
}

SimWeatherSite Site() {
    SimWeatherSite s;
    s.city = "Testville";
    s.location = "Nowhere";
    s.dataType = "SYNTHETIC";
    s.latitude = 40.0f;
    s.longitudeWest = 105.25f;
    s.meridianWest = 105.0f;
    s.elevation = 5280.0f;
    return s;
}
SimWeatherHours Hours() {
    SimWeatherHours h;
    h.Resize();
    for (int k = 0; k < kSimHours; ++k) {
        const auto i = static_cast<std::size_t>(k);
        h.dryBulb[i] = 50.0f + 30.0f * static_cast<float>(std::sin(k * 0.01));
        h.humidityRatio[i] = 0.004f + 1e-7f * static_cast<float>(k);
        h.directNormal[i] = static_cast<float>(k % 300);
        h.diffuseHorizontal[i] = static_cast<float>(k % 70);
    }
    return h;
}

TEST(SimWeatherFile, ChecksumIsTheStandardCrc32) {
    // The check value of CRC-32/ISO-HDLC for "123456789".
    const char* s = "123456789";
    EXPECT_EQ(RefCrc(reinterpret_cast<const unsigned char*>(s), 9), 0xCBF43926u);
    testing::TempProject p;
    WriteSimWeatherFile(p.Path("a.hw1"), Site(), Hours());
    Bytes b = ReadAll(p.Path("a.hw1"));
    ASSERT_EQ(b.size(), 256u + 8760u * 16u + 4u);
    const std::uint32_t stored = b[b.size() - 4] | b[b.size() - 3] << 8 | b[b.size() - 2] << 16 |
                                 static_cast<std::uint32_t>(b[b.size() - 1]) << 24;
    EXPECT_EQ(stored, RefCrc(b.data(), b.size() - 4));
}

TEST(SimWeatherFile, AYearReadsBackExactly) {
    testing::TempProject p;
    const SimWeatherHours h = Hours();
    WriteSimWeatherFile(p.Path("a.hw1"), Site(), h);
    SimWeatherSite s;
    SimWeatherHours r;
    std::string why;
    ASSERT_TRUE(ReadSimWeatherFile(p.Path("a.hw1"), s, &r, &why)) << why;
    EXPECT_EQ(s.city, "Testville");
    EXPECT_EQ(s.location, "Nowhere");
    EXPECT_EQ(s.dataType, "SYNTHETIC");
    EXPECT_EQ(s.latitude, 40.0f);
    EXPECT_EQ(s.longitudeWest, 105.25f);
    EXPECT_EQ(s.meridianWest, 105.0f);
    EXPECT_EQ(s.elevation, 5280.0f);
    EXPECT_EQ(r.dryBulb, h.dryBulb);
    EXPECT_EQ(r.humidityRatio, h.humidityRatio);
    EXPECT_EQ(r.directNormal, h.directNormal);
    EXPECT_EQ(r.diffuseHorizontal, h.diffuseHorizontal);
    SimWeatherSite headerOnly;
    ASSERT_TRUE(ReadSimWeatherSite(p.Path("a.hw1"), headerOnly));
    EXPECT_EQ(headerOnly.city, "Testville");
}

struct Damage {
    const char* name;
    void (*apply)(Bytes&);
};

// What may befall a file: cut, grown, flipped, foreign, or damaged behind a good checksum.
const Damage kDamages[] = {
    {"empty", [](Bytes& b) { b.clear(); }},
    {"header only", [](Bytes& b) { b.resize(256); }},
    {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
    {"last byte missing", [](Bytes& b) { b.pop_back(); }},
    {"one byte too many", [](Bytes& b) { b.push_back(0); }},
    {"a data byte flipped", [](Bytes& b) { b[1000] ^= 0x40; }},
    {"checksum flipped", [](Bytes& b) { b.back() ^= 1; }},
    {"foreign magic, right size",
     [](Bytes& b) {
         std::memcpy(b.data(), "SQLite f", 8);
         Reseal(b);
     }},
    {"future version",
     [](Bytes& b) {
         b[8] = 2;
         Reseal(b);
     }},
    {"city name without an end",
     [](Bytes& b) {
         std::memset(b.data() + 20, 'A', 40);
         Reseal(b);
     }},
    {"latitude out of range",
     [](Bytes& b) {
         const float v = 123.0f;
         std::memcpy(b.data() + 116, &v, 4);
         Reseal(b);
     }},
    {"dry bulb not a number",
     [](Bytes& b) {
         const float v = std::numeric_limits<float>::quiet_NaN();
         std::memcpy(b.data() + 256 + 16 * 500, &v, 4);
         Reseal(b);
     }},
    {"negative direct normal",
     [](Bytes& b) {
         const float v = -5.0f;
         std::memcpy(b.data() + 256 + 16 * 500 + 8, &v, 4);
         Reseal(b);
     }},
};

TEST(SimWeatherFile, DamagedAndForeignFilesAreRefused) {
    testing::TempProject p;
    WriteSimWeatherFile(p.Path("good.hw1"), Site(), Hours());
    const Bytes good = ReadAll(p.Path("good.hw1"));
    for (const Damage& c : kDamages) {
        SCOPED_TRACE(c.name);
        Bytes b = good;
        c.apply(b);
        WriteAll(p.Path("bad.hw1"), b);
        SimWeatherSite s;
        s.city = "unchanged";
        SimWeatherHours h;
        EXPECT_FALSE(ReadSimWeatherFile(p.Path("bad.hw1"), s, &h));
        EXPECT_EQ(s.city, "unchanged");
        EXPECT_TRUE(h.dryBulb.empty());
    }
    SimWeatherSite s;
    EXPECT_FALSE(ReadSimWeatherFile(p.Path("missing.hw1"), s, nullptr));
    EXPECT_FALSE(ReadSimWeatherFile(p.Dir().string(), s, nullptr));  // a folder
}

TEST(SimWeatherFile, UnwritableYearsRaiseAndLeaveTheOldFile) {
    testing::TempProject p;
    const std::string path = p.Path("a.hw1");
    WriteSimWeatherFile(path, Site(), Hours());
    const Bytes before = ReadAll(path);
    struct Case {
        const char* name;
        long err;
        void (*apply)(SimWeatherSite&, SimWeatherHours&);
    };
    const Case cases[] = {
        {"city too long", 5, [](SimWeatherSite& s, SimWeatherHours&) { s.city.assign(40, 'x'); }},
        {"short year", 5, [](SimWeatherSite&, SimWeatherHours& h) { h.dryBulb.pop_back(); }},
        {"hot beyond range", 5, [](SimWeatherSite&, SimWeatherHours& h) { h.dryBulb[7] = 151.0f; }},
        {"latitude beyond a pole", 5, [](SimWeatherSite& s, SimWeatherHours&) { s.latitude = 91; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimWeatherSite s = Site();
        SimWeatherHours h = Hours();
        c.apply(s, h);
        try {
            WriteSimWeatherFile(path, s, h);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.err);
        }
        EXPECT_EQ(ReadAll(path), before);
    }
    try {
        WriteSimWeatherFile(p.Path("no/such/folder/a.hw1"), Site(), Hours());
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
    }
}

// Imports of different years under one name at once (two of one station): each writes a
// temporary of its own, exactly one takes the name, and every other is refused with the
// winner's year left whole; a replacement takes the place only of the very file its caller
// read. Nothing is left beside the file.
TEST(SimWeatherFile, WritersOfOneNameAtOnceNeverReplaceEachOther) {
    testing::TempProject p;
    const std::filesystem::path folder = p.Path("Weather");
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Station.hw1").string();
    constexpr int kWriters = 8;
    std::vector<SimWeatherHours> years(kWriters, Hours());
    for (int w = 0; w < kWriters; ++w) years[static_cast<std::size_t>(w)].dryBulb[0] = 10.0f + w;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        std::remove(path.c_str());
        std::vector<int> outcome(kWriters, -1);
        std::vector<std::thread> threads;
        for (int w = 0; w < kWriters; ++w)
            threads.emplace_back([&, w] {
                try {
                    WriteNewSimWeatherFile(path, Site(), years[static_cast<std::size_t>(w)]);
                    outcome[static_cast<std::size_t>(w)] = 0;
                } catch (const RuntimeError& e) {
                    outcome[static_cast<std::size_t>(w)] = static_cast<int>(e.Number());
                }
            });
        for (auto& t : threads) t.join();
        ASSERT_EQ(std::count(outcome.begin(), outcome.end(), 0), 1);
        EXPECT_EQ(std::count(outcome.begin(), outcome.end(), 58), kWriters - 1);
        const auto winner = static_cast<std::size_t>(std::find(outcome.begin(), outcome.end(), 0) -
                                                     outcome.begin());
        SimWeatherSite site;
        SimWeatherHours hours;
        ASSERT_TRUE(ReadSimWeatherFile(path, site, &hours));
        EXPECT_EQ(hours.dryBulb[0], years[winner].dryBulb[0]);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1)
            << "a temporary was left";
    }
    // A replacement of the file the caller read: only while it is still that file.
    const std::string read = SimWeatherFileBytes(Site(), years[0]);
    WriteSimWeatherFile(path, Site(), years[1]);  // another import, meanwhile
    const Bytes meanwhile = ReadAll(path);
    try {
        ReplaceSimWeatherFile(path, read, Site(), years[2]);
        ADD_FAILURE() << "a file written meanwhile was replaced";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 58);
    }
    EXPECT_EQ(ReadAll(path), meanwhile);
    ReplaceSimWeatherFile(path, SimWeatherFileBytes(Site(), years[1]), Site(), years[2]);
    SimWeatherSite site;
    SimWeatherHours hours;
    ASSERT_TRUE(ReadSimWeatherFile(path, site, &hours));
    EXPECT_EQ(hours.dryBulb[0], years[2].dryBulb[0]);
}

// A weather file that is a link (to a year elsewhere) is never written through: every writer
// refuses it saying it is a link, not that another file was written meanwhile, and both the
// link and the year it leads to stay as they were.
TEST(SimWeatherFile, ALinkUnderTheNameIsRefusedForWhatItIs) {
    testing::TempProject p;
    const std::filesystem::path folder = p.Path("Weather");
    std::filesystem::create_directories(folder);
    const std::string elsewhere = p.Path("elsewhere.hw1");
    WriteSimWeatherFile(elsewhere, Site(), Hours());
    const Bytes year = ReadAll(elsewhere);
    const std::string path = (folder / "Station.hw1").string();
    std::filesystem::create_symlink(elsewhere, path);
    SimWeatherHours other = Hours();
    other.dryBulb[0] += 1.0f;
    const std::string read(year.begin(), year.end());  // what a caller read through the link
    struct Writer {
        const char* name;
        std::function<void()> write;
    };
    const Writer writers[] = {
        {"replace what was read", [&] { ReplaceSimWeatherFile(path, read, Site(), other); }},
        {"write a new year", [&] { WriteNewSimWeatherFile(path, Site(), other); }},
        {"write over", [&] { WriteSimWeatherFile(path, Site(), other); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        try {
            w.write();
            ADD_FAILURE() << "written through a link";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 75);
            EXPECT_NE(e.Description().find("it is a link"), std::string::npos) << e.Description();
            EXPECT_EQ(e.Description().find("meanwhile"), std::string::npos) << e.Description();
        }
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        EXPECT_EQ(ReadAll(elsewhere), year);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1)
            << "a temporary was left";
    }
}

// The cheap look before a whole comparison: a file may be the one of a site exactly when it
// has that file's size and header bytes. Every change of a header field (each one of the
// site's), of the size or of the values, and every damage above, is judged against the bytes
// the writer gives; a change the look cannot see (an hourly value) still says "may".
TEST(SimWeatherFile, AFileMayHoldASiteOnlyWithItsSizeAndHeader) {
    testing::TempProject p;
    const Bytes ours = [] {
        const std::string b = SimWeatherFileBytes(Site(), Hours());
        return Bytes(b.begin(), b.end());
    }();
    struct Variant {
        std::string name;
        Bytes bytes;
    };
    std::vector<Variant> variants{{"the very file", ours}};
    const std::pair<const char*, void (*)(SimWeatherSite&)> fields[] = {
        {"city", [](SimWeatherSite& s) { s.city += "x"; }},
        {"location", [](SimWeatherSite& s) { s.location = "Elsewhere"; }},
        {"data type", [](SimWeatherSite& s) { s.dataType = "TMY3"; }},
        {"latitude", [](SimWeatherSite& s) { s.latitude += 0.001f; }},
        {"longitude", [](SimWeatherSite& s) { s.longitudeWest -= 0.25f; }},
        {"meridian", [](SimWeatherSite& s) { s.meridianWest = 90.0f; }},
        {"elevation", [](SimWeatherSite& s) { s.elevation += 1.0f; }},
    };
    for (const auto& [name, change] : fields) {
        SimWeatherSite s = Site();
        change(s);
        const std::string b = SimWeatherFileBytes(s, Hours());
        variants.push_back({std::string("another ") + name, Bytes(b.begin(), b.end())});
    }
    SimWeatherHours other = Hours();
    other.dryBulb[4000] += 1.0f;
    const std::string otherHours = SimWeatherFileBytes(Site(), other);
    variants.push_back({"another hour", Bytes(otherHours.begin(), otherHours.end())});
    for (const Damage& d : kDamages) {
        Bytes b = ours;
        d.apply(b);
        variants.push_back({d.name, std::move(b)});
    }
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        WriteAll(p.Path("year.hw1"), v.bytes);
        const bool same = v.bytes.size() == ours.size() &&
                          std::equal(ours.begin(), ours.begin() + 256, v.bytes.begin());
        EXPECT_EQ(SimWeatherFileMayHold(p.Path("year.hw1"), Site()), same);
    }
    EXPECT_FALSE(SimWeatherFileMayHold(p.Path("missing.hw1"), Site()));
    EXPECT_FALSE(SimWeatherFileMayHold(p.Dir().string(), Site()));  // a folder
    SimWeatherSite unwritable = Site();
    unwritable.city = std::string(40, 'C');  // no room for its end
    WriteAll(p.Path("year.hw1"), ours);
    EXPECT_FALSE(SimWeatherFileMayHold(p.Path("year.hw1"), unwritable));
}

}  // namespace
}  // namespace m44::items
