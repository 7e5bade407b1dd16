// The keys of stored results, kept in memory between the steps that judge them, and made
// again only when an input they cover changed: a record a key is made from is then read once
// per open and once per edit of it, not at every step that judges the key.
//
// A key is kept with the generations of what it read: each file, and each record of it that
// this program wrote since. A file this program writes through the item store says so
// (KeptInputs::Wrote), and only the keys that read the item written are made again; a file
// another program changes while the project is open changes its stamp (its size, its times,
// its inode, and for a database the change counter of its header), and every key that read
// it is made again. A database's change counter moves at every commit of any program; for a
// file without one, a stamp taken within a moment of its last change proves nothing (the file
// system's clock may not have moved since): what is kept of it is dropped once the moment has
// passed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/ChangeStamp.h"

namespace m44::items {

// Which bytes a file name stands for as far as a stat and its database header tell
// (win::ChangeStamp), and the stamps of a copy (win::CopyStamped).
using KeptStamp = win::ChangeStamp;
using win::CopiedFile;
using win::CopiedFiles;
using win::CopyStamped;
// The stamp of `path` now; `sure` false when it was changed so lately that a later change may
// leave the same stamp.
inline KeptStamp StampOfFile(const std::string& path, bool* sure = nullptr) {
    return win::ChangeStampOf(path, sure);
}

// A small value kept with its file (a key stored with an item's results, a file's digest).
struct KeptRecord {
    bool present = false;
    std::string name, text;
    // The digest of the stored name and text (KeptInputs::DigestOfRecord), which a key takes in
    // place of the text: the text is dropped once it is digested.
    std::string digest;
    // What a design reads of other items through a space's links, by category.
    std::map<int, std::set<int>> refers;
    // The generation of the item in its file when it was read (KeptInputs::Generations).
    std::uint64_t generation = 0;
};
using KeptRecordPtr = std::shared_ptr<const KeptRecord>;

class KeptInputs {
  public:
    // The kept inputs of this process.
    static KeptInputs& Process();

    // What is kept of `path` under `slot` (a stored key, a digest) for `indexes`: the kept
    // ones as they are, the others read by `read` (which leaves out those not stored) and
    // kept. Everything kept of the file is dropped first when its stamp moved. Raises what
    // `read` raises, keeping nothing of that read.
    using Reader = std::function<std::map<int, KeptRecord>(const std::vector<int>&)>;
    std::map<int, KeptRecordPtr> Records(const std::string& path, const std::string& slot,
                                         const std::vector<int>& indexes, const Reader& read);

    // What a key read: the file `path` as a whole (`index` below 0) or its item `index`, at
    // a generation that moves whenever it may no longer be what it was.
    struct Depends {
        std::string path;
        int index;
        std::uint64_t generation;
    };
    // The generation of item `index` of `path` (below 0: of the file) as it stands now, its
    // stamp checked.
    Depends Generation(const std::string& path, int index = -1);
    // The generations of items `indexes` of `path`, its stamp checked once.
    std::map<int, std::uint64_t> Generations(const std::string& path,
                                             const std::vector<int>& indexes);

    // This program wrote item `index` of `path` through the item store (`before`: the file's
    // stamp just before): the keys that read that item are made again; every key that read
    // the file too when it had changed before the write.
    void Wrote(const std::string& path, int index, const KeptStamp& before);

    // This program has just written the whole file `path` (its stamp now `stamp`) and knows
    // what `slot` holds for item `index` of it: everything kept of the file before is dropped,
    // and `record` kept under `slot` (none for an empty slot) while the stamp stays `stamp`.
    // The stamp is taken as sure at once: it is of this program's own write.
    void WroteWhole(const std::string& path, const KeptStamp& stamp, const std::string& slot,
                    int index, KeptRecord record);

    // The key kept under `name`, made from `basis` (the item's own text) and what `depends`
    // names at those generations: the kept value while the basis is the same and nothing of
    // those moved, none otherwise.
    std::optional<std::string> Kept(const std::string& name, const std::string& basis);
    void Keep(const std::string& name, std::string basis, std::vector<Depends> depends,
              std::string value);
    // What the key kept under `name` read, at the generations it read them; none when no key
    // is kept under it.
    std::optional<std::vector<Depends>> DependsOf(const std::string& name);
    // A basis as kept: its digest (an air system's record runs to hundreds of kilobytes), made
    // once for the Kept that asks and the Keep that follows, and the basis dropped before the
    // key is made.
    struct Basis {
        std::string digest;
    };
    static Basis BasisOf(const std::string& basis);
    // The same of the basis given in pieces, as if they were one text.
    static Basis BasisOf(std::initializer_list<std::string_view> pieces);
    std::optional<std::string> Kept(const std::string& name, const Basis& basis);
    // The digest of a stored record, its name and its text, as a key takes it (32 bytes): made
    // where the record is read (a run's own load of an item, or a key's read of its text), so
    // that a key is made from kept digests and reads no record a second time.
    using RecordDigest = std::array<unsigned char, 32>;
    static RecordDigest DigestOfRecord(std::string_view name, std::string_view text);
    void Keep(const std::string& name, Basis basis, std::vector<Depends> depends,
              std::string value);

    // A key as another process may take it for the very bytes of the files it read: its name
    // and the files it read named within their folder (kFolderMark where the folder's path
    // was), its basis's digest and its value.
    struct CarriedKey {
        std::string name, basis, value;
        std::vector<std::pair<std::string, int>> depends;  // file name in the folder, item
        bool operator==(const CarriedKey&) const = default;
    };
    static constexpr char kFolderMark = '\x01';
    // The keys kept that read files of `folder` alone (named in it alone), each while every
    // input it read stands as the key read it and `stands` says of each of its files that the
    // caller knows its bytes (a copy of a file proved elsewhere, not written since).
    std::vector<CarriedKey> CarriedKeys(const std::string& folder,
                                        const std::function<bool(const std::string&)>& stands);
    // Keeps `keys` for `folder`'s files at their generations now: the caller knows that each
    // of those files holds the bytes its key read (a copy of the file the key was made from).
    void TakeCarriedKeys(const std::string& folder, const std::vector<CarriedKey>& keys);

    // Drops everything (an open reads every input once again).
    void Forget();

  private:
    struct File {
        KeptStamp stamp;
        bool sure = false;
        std::uint64_t generation = 0;
        std::map<int, std::uint64_t> written;  // items this program wrote since, by index
        std::map<std::string, std::map<int, KeptRecordPtr>> values;
    };
    struct Key {
        std::string basis;  // its digest
        std::vector<Depends> depends;
        std::string value;
    };
    File& Checked(const std::string& path);
    // The generation of item `index` of `f` (below 0: of the file).
    static std::uint64_t GenerationOf(const File& f, int index);
    std::uint64_t GenerationLocked(const std::string& path, int index);
    std::mutex mutex_;
    std::map<std::string, File> files_;
    std::map<std::string, Key> keys_;
    std::uint64_t next_ = 1;  // generations are never given twice
};

}  // namespace m44::items
