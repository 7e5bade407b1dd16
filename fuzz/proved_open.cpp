// Fuzz target: the record an open keeps of what it proved of a project's files, read back by
// the next open. The first byte chooses whether the input is read as it comes (a record whose
// seal does not hold is none) or as a record's body sealed under the run's secret (the reader
// then takes it or refuses it by what it holds); a record taken writes back to a text that
// reads back to the same record, and is taken for its own folder and files alone.
#include <sys/stat.h>

#include "fuzz/FuzzSupport.h"
#include "platform/items/ProvedOpen.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/testing/TempDir.h"

namespace {
namespace items = m44::items;

void UseFuzzSecret() {
    static const bool done = [] {
        const std::filesystem::path p = m44::fuzz::Scratch().path() / "proved-open.key";
        m44::testing::WriteBytes(p, "fuzzing secret!!");
        ::chmod(p.c_str(), 0600);
        m44::profile::UseKeptSealSecretFile(p.string());
        return true;
    }();
    (void)done;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFuzzSecret();
    std::string_view text = m44::fuzz::AsText(data, size);
    const unsigned char choice = m44::fuzz::TakeChoice(text);
    const std::string sealed =
        choice % 2 == 0 ? std::string(text) : items::SealedProvedOpenText(text);
    const std::optional<items::ProvedOpen> r = items::ParseProvedOpen(sealed);
    if (!r) return 0;
    const std::optional<items::ProvedOpen> again =
        items::ParseProvedOpen(items::ProvedOpenText(*r));
    if (!again || !(again->folder == r->folder) || again->files != r->files ||
        !again->SameVerdicts(*r))
        __builtin_trap();
    // Taken for the files it names at their stamps, proved at their copies; for no other
    // folder.
    items::CopiedFiles copied;
    for (const auto& [name, stamp] : r->files) copied[name] = {stamp, true, {}};
    if (!items::ProvedOpenHolds(*r, r->folder, copied)) __builtin_trap();
    items::ProvedFolder other = r->folder;
    other.inode ^= 1;
    if (items::ProvedOpenHolds(*r, other, copied)) __builtin_trap();
    return 0;
}
