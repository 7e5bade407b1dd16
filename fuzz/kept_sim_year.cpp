// Fuzz target: the reader of the kept simulation year (the derived sun and solar values kept
// beside a project's hourly weather file).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/items/KeptSimYear.h"
#include "platform/profile/KeptSeal.h"

namespace {
namespace items = m44::items;

// The key the bytes name (offset 24), so that a file is not refused for its key alone.
std::uint64_t NamedKey(const std::string& bytes) {
    std::uint64_t key = 0;
    if (bytes.size() >= 32)
        for (int i = 7; i >= 0; --i) key = key << 8 | static_cast<unsigned char>(bytes[24 + i]);
    return key;
}

// The run's secret: fixed, so that the kept seeds (whole files sealed under it) are taken.
void UseFuzzSecret() {
    static const bool done = [] {
        const std::filesystem::path p = m44::fuzz::Scratch() / "kept-year.key";
        m44::testing::WriteBytes(p, "fuzzing secret!!");
        ::chmod(p.c_str(), 0600);
        m44::profile::UseKeptSealSecretFile(p.string());
        return true;
    }();
    (void)done;
}

// With M44_FUZZ_WRITE_SEEDS set to a folder, a whole kept year (finite values of every
// series, sealed under the run's secret) is written there: the kept corpus's seed from which
// the fuzzer reaches the checks beyond the file's size and header.
void WriteSeeds() {
    static const bool done = [] {
        const char* folder = std::getenv("M44_FUZZ_WRITE_SEEDS");
        if (!folder) return true;
        items::SimSolarYear y;
        for (auto* v : {&y.altitude, &y.azimuth, &y.directNormal, &y.diffuse, &y.total,
                        &y.beamTransmitted, &y.beamAbsorbed}) {
            v->resize(v == &y.altitude || v == &y.azimuth || v == &y.directNormal ? 8760
                                                                                  : 8760 * 17);
            // Night hours hold zeros, day hours some value (a seed that packs small).
            for (std::size_t i = 0; i < v->size(); ++i)
                (*v)[i] = i % 24 < 12 ? 0.0f : static_cast<float>(i % 97) * 0.5f;
        }
        m44::testing::WriteBytes(std::filesystem::path(folder) / "whole_year.hwk",
                                 items::KeptSimYearBytes(0x5EED5EED5EED5EEDull, y));
        return true;
    }();
    (void)done;
}

void Check(const std::string& bytes, const char* name) {
    const std::string path =
        m44::fuzz::InputFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                             name)
            .string();
    static items::SimSolarYear year;
    std::string why;
    // The reader promises to refuse damage with a reason, never to raise.
    items::ReadKeptSimYear(path, NamedKey(bytes) + 1, year, &why);
    // The header's key, read alone, is the key a whole read takes the file under (0 where the
    // header is not this program's), and a file whose header is refused is never read whole.
    const std::uint64_t headerKey = items::KeptSimYearKey(path);
    const bool taken = items::ReadKeptSimYear(path, NamedKey(bytes), year, &why);
    if (std::getenv("M44_FUZZ_BOXES"))
        std::fprintf(stderr, "%s: %s\n", name, taken ? "taken" : why.c_str());
    if (!taken) return;
    if (headerKey != NamedKey(bytes)) __builtin_trap();
    // A year taken is exactly the bytes this program writes of it: every byte of the file is
    // fixed by the checks of its header, its values and its hash.
    if (items::KeptSimYearBytes(NamedKey(bytes), year) != bytes) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFuzzSecret();
    WriteSeeds();
    std::string bytes(m44::fuzz::AsText(data, size));
    Check(bytes, "input.hwk");
    // Mutations never keep the hash right: a file of the kept size is also sealed again, so
    // that the checks behind the hash (the values, the derivation, the key) are reached.
    if (bytes.size() == items::kKeptSimYearBytes) {
        const std::size_t body = bytes.size() - m44::profile::kKeptSealBytes;
        m44::profile::KeptSeal seal("kept weather year", NamedKey(bytes));
        seal.Add(bytes.data(), body);
        const m44::profile::KeptSealValue v = seal.Value();
        std::copy(v.begin(), v.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body));
        Check(bytes, "sealed.hwk");
    }
    return 0;
}
