// The results of a small project held to stored values: the building run of the 5-zone
// office (system design and year, both plants' design and year, the building year and its
// energy cost) through simulation control with the real calculators. Work done to make a run
// cheaper must leave every result where it was; a change that moves a result on purpose
// writes the stored values again (M44K_WRITE_HELD_RESULTS=1, then review the difference).
//
// Every result file of the run is read as streams of numbers: the item records and the
// statistics of each system, plant and building (the numbers of each JSON document in
// order), each hourly series, and the words of the design result file. A stream is held in
// blocks, each by two sums (of the magnitudes, and of the values weighted by their place),
// within 1e-6 of the block's magnitude; what is not a number (names, keys, flags, words that
// are no plausible number) is held exactly by a hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engines/sim_control/testing/OfficeRun.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::simcontrol {
namespace {

constexpr double kRelative = 1e-6;
constexpr std::size_t kBlock = 64;

// One held figure: a block's two sums, or a hash of what is not a number.
struct Held {
    double magnitude = 0.0, weighted = 0.0;
    std::string hash;  // set for a hash entry
};

class Digest {
  public:
    // Numbers of stream `key`, in order.
    void Number(const std::string& key, double v) {
        Stream& s = streams_[key];
        s.values.push_back(v);
    }
    // Anything else of stream `key`, held exactly.
    void Exact(const std::string& key, std::string_view bytes) {
        Stream& s = streams_[key];
        for (const unsigned char c : bytes) s.hash = (s.hash ^ c) * 1099511628211ull;
        s.hash = (s.hash ^ 0xFFu) * 1099511628211ull;  // a boundary, so "ab","c" != "a","bc"
        s.exact = true;
    }

    std::map<std::string, Held> Entries() const {
        std::map<std::string, Held> out;
        char buf[32];
        for (const auto& [key, s] : streams_) {
            for (std::size_t b = 0; b * kBlock < s.values.size(); ++b) {
                Held h;
                const std::size_t end = std::min(s.values.size(), (b + 1) * kBlock);
                for (std::size_t i = b * kBlock; i < end; ++i) {
                    h.magnitude += std::fabs(s.values[i]);
                    h.weighted += s.values[i] * static_cast<double>(1 + i % 7);
                }
                out[key + " @" + std::to_string(b)] = h;
            }
            out[key + " count"].magnitude = static_cast<double>(s.values.size());
            if (s.exact) {
                std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(s.hash));
                out[key + " exact"].hash = buf;
            }
        }
        return out;
    }

    // Every stream the same: its numbers bit for bit, what is not a number exactly.
    bool Identical(const Digest& o) const {
        if (streams_.size() != o.streams_.size()) return false;
        for (const auto& [key, s] : streams_) {
            const auto it = o.streams_.find(key);
            if (it == o.streams_.end()) return false;
            const Stream& t = it->second;
            // An empty stream has no data to compare (and memcmp takes no null pointer).
            if (s.hash != t.hash || s.exact != t.exact || s.values.size() != t.values.size() ||
                (!s.values.empty() &&
                 std::memcmp(s.values.data(), t.values.data(), s.values.size() * sizeof(double))))
                return false;
        }
        return true;
    }
    std::size_t Size() const { return streams_.size(); }

  private:
    struct Stream {
        std::vector<double> values;
        std::uint64_t hash = 1469598103934665603ull;
        bool exact = false;
    };
    std::map<std::string, Stream> streams_;
};

void JsonInto(Digest& d, const std::string& key, const nlohmann::json& j) {
    if (j.is_number()) return d.Number(key, j.get<double>());
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            d.Exact(key, it.key());
            JsonInto(d, key, it.value());
        }
        return;
    }
    if (j.is_array()) {
        d.Exact(key, "[" + std::to_string(j.size()));
        for (const auto& v : j) JsonInto(d, key, v);
        return;
    }
    d.Exact(key, j.dump());
}

// A 4-byte word of a record file read as a number when it plausibly is one.
void WordsInto(Digest& d, const std::string& key, const std::string& bytes) {
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t u = 0;
        for (int k = 3; k >= 0; --k) u = u << 8 | static_cast<unsigned char>(bytes[at + k]);
        const float f = std::bit_cast<float>(u);
        const float a = std::fabs(f);
        const bool printable = std::all_of(bytes.begin() + static_cast<long>(at),
                                           bytes.begin() + static_cast<long>(at + 4),
                                           [](char c) { return c >= 0x20 && c < 0x7F; });
        // Names are held exactly, and so are words of small whole numbers or flags, which
        // read as tiny or huge numbers.
        if (!printable && std::isfinite(f) && (f == 0.0f || (a > 1e-20f && a < 1e10f)))
            d.Number(key, f);
        else
            d.Exact(key, std::string_view(bytes).substr(at, 4));
    }
    d.Exact(key + " tail", std::string_view(bytes).substr(bytes.size() / 4 * 4));
}

void ValueInto(Digest& d, const std::string& key, const std::string& bytes) {
    if (bytes.size() >= 16 && bytes.compare(0, 4, "M4HS") == 0) {
        d.Exact(key + " head", std::string_view(bytes).substr(0, 16));
        return WordsInto(d, key, bytes.substr(16));
    }
    const auto j = nlohmann::json::parse(bytes, nullptr, false);
    if (!j.is_discarded()) return JsonInto(d, key, j);
    d.Exact(key, bytes);
}

// The result files of the run: each calculated item's data file (its records and results)
// and the design result file.
Digest Read(const std::string& folder) {
    Digest d;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        const std::string name = p.filename().string();
        if (name.size() != 12 || name.compare(0, 5, "QZT42") != 0 ||
            name.find_first_of("ABDP", 5) != 5 || name.compare(8, 4, ".DAT") != 0 ||
            !std::isdigit(static_cast<unsigned char>(name[7])))
            continue;  // not a calculated item's file (the boiler's, the design weather)
        std::ifstream in(p, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (name[5] == 'D') {
            // The tail after the records (the inputs' key, a digest and the seal under the
            // user's secret) is no result of the run.
            const auto records = bytes.size() - items::kDesignResultSealBytes;
            if (bytes.size() >= items::kDesignResultSealBytes &&
                bytes.compare(records, 4, "M44U") == 0)
                bytes.resize(records);
            WordsInto(d, name, bytes);
            continue;
        }
        auto file = db::OpenDatabase(p.string());
        for (const char* table :
             {"nIndex, szName, doc FROM M44Items", "nIndex, part, data FROM M44Blobs"}) {
            db::SqlStatement st(*file, std::string("SELECT ") + table + " ORDER BY rowid");
            // nIndex, szName or part, and the record or the result block.
            for (int row = 0; st.Step(); ++row) {
                // The key of a result's inputs is no result: it is held by the tests of the
                // open and the run that judge by it.
                if (!st.IsNull(1) && st.Text(1) == items::kSimulationKeyBlob) continue;
                for (int col = 0; col < 3; ++col)
                    if (!st.IsNull(col))
                        ValueInto(d,
                                  name + " " + std::strstr(table, "M44") + " " +
                                      std::to_string(row) + "." + std::to_string(col),
                                  st.Blob(col));
            }
        }
        file->Close();
    }
    return d;
}

std::map<std::string, Held> Stored(const std::string& path) {
    std::map<std::string, Held> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        Held h;
        std::istringstream rest(line.substr(tab + 1));
        if (line.compare(tab - 6, 6, " exact") == 0)
            rest >> h.hash;
        else
            rest >> h.magnitude >> h.weighted;
        out[line.substr(0, tab)] = h;
    }
    return out;
}

void Write(const std::string& path, const std::map<std::string, Held>& entries) {
    std::ofstream out(path);
    char buf[80];
    for (const auto& [key, h] : entries) {
        if (!h.hash.empty())
            out << key << '\t' << h.hash << '\n';
        else {
            std::snprintf(buf, sizeof buf, "%.17g %.17g", h.magnitude, h.weighted);
            out << key << '\t' << buf << '\n';
        }
    }
}

// Within kRelative of the block's magnitude: the weighted sum's weights reach 7.
bool Close(double stored, double now, double scale) {
    return std::fabs(stored - now) <= kRelative * scale + 1e-30;
}

TEST(HeldResults, OfficeBuildingRunKeepsItsStoredResults) {
    testing::TempDir dir;
    bench::OfficeRun run(dir.path().string(), 5);
    ASSERT_TRUE(run.Built());
    run.Reset();
    ASSERT_EQ(run.RunBuilding(), "");
    const auto now = Read(dir.path().string()).Entries();
    // The run writes results for the system, both plants and the building, and the design.
    for (const char* file : {"QZT42A01.DAT M44Blobs", "QZT42B01.DAT M44Blobs",
                             "QZT42P01.DAT M44Blobs", "QZT42P02.DAT M44Blobs", "QZT42D01.DAT @"})
        EXPECT_TRUE(std::any_of(now.begin(), now.end(),
                                [&](const auto& e) { return e.first.rfind(file, 0) == 0; }))
            << "no results read from " << file;

    if (const char* w = std::getenv("M44K_WRITE_HELD_RESULTS"); w && *w == '1') {
        Write(M44_HELD_RESULTS, now);
        GTEST_SKIP() << "stored values written to " << M44_HELD_RESULTS;
    }
    const auto stored = Stored(M44_HELD_RESULTS);
    ASSERT_FALSE(stored.empty()) << "no stored values in " << M44_HELD_RESULTS;
    int reported = 0;
    for (const auto& [key, h] : stored) {
        const auto it = now.find(key);
        if (it == now.end()) {
            ADD_FAILURE() << key << " is no longer written";
            if (++reported > 20) break;
            continue;
        }
        const Held& n = it->second;
        const bool same = !h.hash.empty() ? h.hash == n.hash
                                          : Close(h.magnitude, n.magnitude, h.magnitude) &&
                                                Close(h.weighted, n.weighted, 7.0 * h.magnitude);
        if (!same) {
            ADD_FAILURE() << key << ": stored " << h.magnitude << " " << h.weighted << h.hash
                          << ", now " << n.magnitude << " " << n.weighted << n.hash;
            if (++reported > 20) break;
        }
    }
    for (const auto& [key, n] : now)
        if (!stored.count(key) && ++reported <= 20) ADD_FAILURE() << key << " is new";
}

// A run of an unchanged weather item reads the year an earlier load derived and kept; its
// results are those of a run of the same project that derives it, every number bit for bit.
TEST(HeldResults, ARunWithTheKeptWeatherYearEqualsOneDerivingIt) {
    testing::TempDir deriving, keeping;
    bench::OfficeRun first(deriving.path().string(), 5), kept(keeping.path().string(), 5);
    ASSERT_TRUE(first.Built());
    ASSERT_TRUE(kept.Built());
    ASSERT_FALSE(std::filesystem::exists(first.KeptWeatherYearFile()));
    first.Reset();
    ASSERT_EQ(first.RunBuilding(), "");
    EXPECT_TRUE(std::filesystem::exists(first.KeptWeatherYearFile()))
        << "a run keeps the year it derived";

    ASSERT_TRUE(kept.KeepWeatherYear());
    const auto written = std::filesystem::last_write_time(kept.KeptWeatherYearFile());
    kept.Reset();
    ASSERT_EQ(kept.RunBuilding(), "");
    EXPECT_EQ(std::filesystem::last_write_time(kept.KeptWeatherYearFile()), written)
        << "read, not derived again";
    const Digest derived = Read(deriving.path().string());
    EXPECT_GT(derived.Size(), 10u);
    EXPECT_TRUE(Read(keeping.path().string()).Identical(derived));
}

}  // namespace
}  // namespace m44::simcontrol
