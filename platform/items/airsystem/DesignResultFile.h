// The name of an air system's design result file, shared by the calculator that writes it,
// the reports that read it and the commands that remove it with its system.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/items/KeptInputs.h"
#include "platform/items/LinkTables.h"

namespace m44::db {
class Database;
}

namespace m44::items {

// `prefix` followed by two characters of the system's index and ".DAT", as the project's file
// list covers them: 0 to 255 in two upper-case hexadecimal digits ("QZT42D" and 26 give
// "QZT42D1A.DAT"), 256 to 359 as a letter from G and a digit ("QZT42DG0.DAT" is 256); "" when
// the prefix is empty.
std::string DesignResultFileName(const std::string& prefix, std::int16_t index);

// The file holds no description of its own structure: its size follows from the system's
// zones and their spaces (the six system-level records, then each zone's records and one
// record per space of the zone).
inline constexpr long long kDesignResultSystemBytes = 191110;
inline constexpr long long kDesignResultZoneBytes = 57852;
inline constexpr long long kDesignResultSpaceBytes = 1338;

class AirSystemData;
class SpaceData;
// The size in bytes of the design result file of `system` as it now stands.
long long DesignResultFileBytes(const AirSystemData& system);

// What a design of a system reads, as the project stores it: the files of the items it
// refers to (the system itself is given as an object, see DesignResultInputsKey).
struct DesignInputFiles {
    std::string space, schedule, wall, roof, window, door, shade, designWeather;
};

// The one list of the files a design reads, from a record of a run's files (any record with
// the calculators' common names: a run's own record, or the program's paths put into one).
template <class Record>
DesignInputFiles DesignInputFilesOf(const Record& c) {
    return {c.SpaceFileName(),  c.ScheduleFileName(), c.WallFileName(),  c.RoofFileName(),
            c.WindowFileName(), c.DoorFileName(),     c.ShadeFileName(), c.DesWthFileName()};
}

// The key of the inputs a design result was calculated from: a BLAKE2b digest (32 bytes) of
// the canonical stored records a design of the system reads.
inline constexpr std::size_t kDesignInputsKeyBytes = 32;
using DesignInputsKey = std::array<unsigned char, kDesignInputsKeyBytes>;

// The one key of what a design of `system` reads: the system's record as a save stores it
// (without its run state: the sized, simulated and changed flags, the output list, the coil
// flags and equipment loads a run sets, and the fields no design reads), the stored records
// of the spaces of its zones in their order, of every schedule, wall, roof, window, door and
// shade they and the system refer to, and of the design weather, each of those records by the
// digest of its stored name and text (KeptInputs::DigestOfRecord; a file keyed by the version
// before, which hashed the records' bytes into the key itself, is of other inputs and is
// calculated again). The design computes it when
// it seals its file (its system then holds the sizing it found, as its results save stores
// it); the open and every reader compute it from the stored items when they judge the file,
// so a file calculated from other inputs (another save, another project, a stored value
// changed outside the program) is not taken. `index` is the project index database the item
// files are read through. Raises when an item file cannot be read.
DesignInputsKey DesignResultInputsKey(const std::shared_ptr<db::Database>& index,
                                      const DesignInputFiles& files, const AirSystemData& system);

// The stored records the designs of air systems read, read with one attach of each item file
// for as many systems as a caller judges at once (an open judges every sized system); what
// DesignResultInputsKey keys, by the same rule.
class DesignInputRecords {
  public:
    DesignInputRecords(std::shared_ptr<db::Database> index, DesignInputFiles files);
    ~DesignInputRecords();
    DesignInputRecords(const DesignInputRecords&) = delete;
    DesignInputRecords& operator=(const DesignInputRecords&) = delete;
    // Reads what the designs of `systems` read and was not read yet. Raises when an item
    // file cannot be read.
    void Read(const std::vector<const AirSystemData*>& systems);
    // The key of what a design of `system` reads (DesignResultInputsKey): kept in memory for
    // the system's record as it stands (KeptInputs) and made again, from the records as
    // stored, only when the record or an input the key covers changed. The spaces' records
    // that Read did not read are read a few at a time and not held: a design makes its key
    // while its results are held, and 1,200 spaces' records are megabytes.
    DesignInputsKey KeyOf(const AirSystemData& system);
    // How many design keys this process has asked KeyOf for (each asks for the system's
    // record text, whether the key is then kept or made): a judgement kept needs none.
    static long KeysAsked();
    // What a caller read already of item `index` of `category` (a run's own load of it) from
    // its record at `generation` (KeptInputs::Generations): the digest of the record as stored,
    // which that read took (InputDataObject::LoadedDigest), and for a space the space as
    // loaded, whose links stand for the record's. None when it did not read it at that
    // generation: the key then reads the record itself.
    struct KnownRecord {
        std::string_view digest;  // into the caller's read, which outlives the key's making
        std::shared_ptr<const SpaceData> space;
    };
    using KnownRecords = std::function<std::optional<KnownRecord>(int category, int index,
                                                                  std::uint64_t generation)>;
    void SetKnownRecords(KnownRecords known) { known_ = std::move(known); }

    // The name under which a key of `kind` of item `index` is kept (KeptInputs): the files
    // it reads and the item.
    std::string KeptKeyName(char kind, int index) const;

  private:
    const std::string& FileOf(int category) const;
    void Fetch(int category, const std::set<int>& indexes);
    std::shared_ptr<db::Database> index_;
    DesignInputFiles files_;
    std::map<std::pair<int, int>, KeptRecordPtr> read_;  // by category and index
    KnownRecords known_;
};

// The slot of the item records in KeptInputs, the same for every key that reads them.
inline constexpr const char* kKeptRecordsSlot = "records";
// The records `wanted` of `file` through `store`, each with its generation in its file just
// before the read (KeptInputs), none present for those not stored. Raises when the file cannot
// be read.
class ItemStore;
std::map<int, KeptRecord> ReadForKey(ItemStore& store, const std::string& file,
                                     const std::vector<int>& wanted);
// Appends the links `links` to a kept key's basis, as text.
void AppendReferences(std::string& to, const std::vector<LinkRows>& links);

// The records are followed by a tail of 100 bytes: "M44U", the key of the inputs the records
// were calculated from, the keyed seal (profile::KeptSeal) under the user's secret, for the use
// "design results" and the system's index, and an unkeyed BLAKE2b digest, the seal's bytes
// too. Both are taken over an unkeyed digest of the records (the use "design result records"),
// the tag and the inputs' key, so that a write and a check each pass over the megabytes of
// records once: only this user's program can make a file it takes, only for the system and
// the inputs it was calculated for. The digest tells a whole file sealed under another secret
// (another computer's, another user's) from a damaged one: it proves nothing and no file is
// taken on it. Files of earlier versions hold the records alone, the records and "M44R" with an
// unkeyed checksum, the records and "M44S" with a seal of the system's index and size only, or
// the records and "M44T" with the seal and the digest each taken over every byte of the records
// (of this size; calculated again as a file of other inputs is).
inline constexpr long long kDesignResultSealBytes = 100;

enum class DesignResultState {
    Sealed,         // the records of `recordBytes`, sealed for this system and these inputs
    OtherInputs,    // sealed by this user's program for this system, from other inputs: a
                    // file of another save or another project, or one the version before
                    // sealed without the key of its inputs; calculated again
    MadeElsewhere,  // whole, but sealed under another secret: made on another computer or
                    // by another user; calculated again
    SetAsideKey,    // whole, sealed on this computer under a key set aside since (one others
                    // could read): calculated again, with nothing to tell
    Unsealed,       // exactly `recordBytes`: a file of an earlier version, a file allocated
                    // and never written by a crash, or one that lost its seal; designed
                    // again, never sealed as found
    Damaged,        // missing, of another size, or a seal or digest that does not hold
};
// What the file at `path` is, for air system `index` whose records take `recordBytes` and
// whose inputs now have `inputs` as their key. Only a Sealed file is taken. Never raises.
DesignResultState CheckDesignResultFile(const std::string& path, long long recordBytes,
                                        std::int16_t index, const DesignInputsKey& inputs);
// How many times this process has checked a design result file by passing over its records
// (CheckDesignResultFile): a check kept needs none.
long DesignResultFilesChecked();
// The same answer, kept in this process (KeptInputs) while the file's stamp and those of the
// secret it is sealed under stay as they were when it was checked: a file is hashed once per
// read, not at every step that judges it. A file changed since, by this program or another,
// is checked again; so is one changed so lately that its stamp proves nothing yet.
DesignResultState CheckedDesignResultFile(const std::string& path, long long recordBytes,
                                          std::int16_t index, const DesignInputsKey& inputs);
// The file at `path` as this program has just sealed it (SealDesignResultFile) and put it
// there, for air system `index` and the inputs of key `inputs`: its next check finds it Sealed
// without passing over its bytes again, while its stamp stays the one it has now (a file is
// hashed once per write and once per read).
void KeepSealedDesignResultFile(const std::string& path, std::int16_t index,
                                const DesignInputsKey& inputs);
// The work copy at `path` of a file found Sealed for air system `index` and the inputs of key
// `inputs` by an earlier open whose record proves the bytes it was copied from (ProvedOpen):
// kept as KeepSealedDesignResultFile keeps a file, while its stamp is `copied`, the one it
// had just after the copy (nothing is kept when it moved since).
void KeepProvedDesignResultFile(const std::string& path, const KeptStamp& copied,
                                std::int16_t index, const DesignInputsKey& inputs);
// Appends the tail for air system `index` calculated from the inputs of key `inputs` to the
// records just written at `path` and flushes the file to the disk; raises error 75 when it
// cannot.
void SealDesignResultFile(const std::string& path, std::int16_t index,
                          const DesignInputsKey& inputs);

}  // namespace m44::items
