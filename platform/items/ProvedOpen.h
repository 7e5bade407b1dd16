// What an open of a project proved of its files, kept in the user's private state so that the
// next open of the very same project files takes the verdicts instead of proving them again.
//
// A fresh process copies the project folder's files into new work files, so nothing in memory
// proves them: the proof that carries over is the stamps of the project folder's files, taken
// before and after each copy (equal and sure: the work copy holds exactly the bytes the project
// file had). The record names the project folder by its identity (device, inode, real path), the
// stamp of every file of the work folder's set and the open's verdicts: each design result file
// found sealed for its system and inputs (with the inputs' key), each simulation found holding,
// and the keys of the inputs it made, each of which read only files copied from those project
// files and not written since (KeptInputs::CarriedKey).
// It is sealed with the keyed BLAKE2b the result files are sealed with, under this user's key
// and for this very program file (another build or version keys and judges by rules of its own):
// a record that does not verify is none. A record never travels with a project: a copied
// folder, another user or another computer finds none it can take, and judges in full.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/items/KeptInputs.h"
#include "platform/items/airsystem/DesignResultFile.h"

namespace m44::items {

struct ProvedFolder {
    std::uint64_t device = 0, inode = 0;
    std::string realPath;
    bool operator==(const ProvedFolder&) const = default;
};

struct ProvedOpen {
    ProvedFolder folder;
    std::map<std::string, KeptStamp> files;  // the project folder's files, by name
    std::map<int, DesignInputsKey> sealed;   // air system index -> its inputs' key
    std::set<std::pair<int, int>> holding;   // (category, index) of simulations holding
    // The keys the judging made of the work copies (KeptInputs), for the runs after the next
    // open: a run after an open that took the record makes none of them again.
    std::vector<KeptInputs::CarriedKey> keys;
    bool SameVerdicts(const ProvedOpen& o) const {
        return sealed == o.sealed && holding == o.holding && keys == o.keys;
    }
};

// The record's text, sealed under this user's key; empty when no key is there to seal with.
std::string ProvedOpenText(const ProvedOpen& record);
// `body` (a record's text before its seal) with its seal under this user's key; empty when no
// key is there to seal with.
std::string SealedProvedOpenText(std::string_view body);
// The record of `text`: none unless it is whole and its seal holds under this user's key.
// Never raises.
std::optional<ProvedOpen> ParseProvedOpen(std::string_view text);

// Where the record of `folder` is kept: beside the key the seals are made with.
std::string ProvedOpenFile(const ProvedFolder& folder);
// The record kept for `folder`, when one is there and verifies. Never raises.
std::optional<ProvedOpen> ReadProvedOpen(const ProvedFolder& folder);
// Keeps `record` (written under a temporary name, flushed, renamed); a failure costs the next
// open its speed only, and is not told. Never raises.
void WriteProvedOpen(const ProvedOpen& record);

// Whether this open may take `record`: made for `folder`, naming exactly the files copied, and
// every stamp of it the stamp its file had at this open's copy, both sure.
bool ProvedOpenHolds(const ProvedOpen& record, const ProvedFolder& folder,
                     const CopiedFiles& copied);
// The record of what this open found, or none when its copies prove nothing (a file whose
// stamp was not sure, or moved during its copy).
std::optional<ProvedOpen> ProvedOpenOf(const ProvedFolder& folder, const CopiedFiles& copied);

}  // namespace m44::items
