// The design result file's name, the key of the inputs it was calculated from, and its seal.
#include "platform/items/airsystem/DesignResultFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/items/Categories.h"
#include "platform/items/ItemStore.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/LinkTables.h"
#include "platform/items/RecordItem.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/Error.h"

namespace m44::items {

std::string DesignResultFileName(const std::string& prefix, std::int16_t index) {
    if (prefix.empty()) return {};
    char num[8];
    if (index > 255 && index <= kMaxPerItemFileIndex) {
        // Two characters, as the project's file list covers the results ("...D??.DAT"): a
        // letter past the hexadecimal ones and a digit (G0 is 256, Q3 359), apart from every
        // name of the systems below.
        num[0] = static_cast<char>('G' + (index - 256) / 10);
        num[1] = static_cast<char>('0' + (index - 256) % 10);
        num[2] = 0;
    } else {
        std::snprintf(num, sizeof num, "%02X",
                      static_cast<unsigned>(static_cast<std::uint16_t>(index)));
    }
    return prefix + num + ".DAT";
}

long long DesignResultFileBytes(const AirSystemData& system) {
    long long bytes = kDesignResultSystemBytes;
    const int zones = std::min<int>(system.General().NumberOfZones(), AirSystemData::kMaxZones);
    for (int z = 1; z <= zones; ++z)
        bytes += kDesignResultZoneBytes + kDesignResultSpaceBytes * system.Zone(z).SpaceCount();
    return bytes;
}

namespace {

// The pieces of the inputs' key, each a kind letter, an index and its bytes, lengths first
// so that no piece runs into the next.
void AddPiece(profile::KeptSeal& key, char kind, long index, std::string_view name,
              std::string_view text) {
    unsigned char head[25];
    head[0] = static_cast<unsigned char>(kind);
    const std::uint64_t words[3] = {static_cast<std::uint64_t>(index), name.size(), text.size()};
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < 8; ++i)
            head[1 + 8 * w + i] = static_cast<unsigned char>(words[w] >> (8 * i));
    key.Add(head, sizeof head);
    key.Add(name.data(), name.size());
    key.Add(text.data(), text.size());
}

// The category whose items a link of `table` refers to, when a design reads them (the
// equipment a simulation alone uses is not a design input); 0 otherwise.
int DesignReadCategory(const char* table) {
    // Asked for every link of every space a key covers: the table is looked up once.
    static const std::map<std::string_view, int> categories = [] {
        std::map<std::string_view, int> out;
        for (const LinkTableDef& l : LinkTableDefs())
            out.emplace(l.table, l.marks == LinkMark::Simulation ? 0 : l.otherCategory);
        return out;
    }();
    const auto it = categories.find(table);
    return it == categories.end() ? 0 : it->second;
}

}  // namespace

namespace {

// The zones' spaces of `system`, in their order.
std::vector<int> SpacesOf(const AirSystemData& system) {
    std::vector<int> spaces;
    const int zones = std::min<int>(system.General().NumberOfZones(), AirSystemData::kMaxZones);
    for (int z = 1; z <= zones; ++z)
        for (int k = 1; k <= system.Zone(z).SpaceCount(); ++k)
            if (const int s = system.Zone(z).SpaceIndex(k); s >= 1) spaces.push_back(s);
    return spaces;
}

// What a design reads of other items through links, by category, each item once. A key follows
// the links of every space it covers (1,200 spaces name some 70,000 links, most of them the same
// few items): each item is marked as seen, and only one not seen yet goes into its category's
// set.
class Referred {
  public:
    void Add(const char* table, long other) {
        if (other < 1) return;
        const int cat = CategoryOf(table);
        if (!cat) return;
        std::vector<bool>& seen = seen_[cat];
        if (other < kMarked) {
            const auto i = static_cast<std::size_t>(other);
            if (i >= seen.size()) seen.resize(std::max<std::size_t>(2 * i, 256));
            if (seen[i]) return;
            seen[i] = true;
        }
        sets_[cat].insert(static_cast<int>(other));
    }
    static void Take(void* to, const char* table, long other) {
        static_cast<Referred*>(to)->Add(table, other);
    }
    void Add(const std::vector<LinkRows>& links) {
        for (const LinkRows& l : links)
            for (const long other : l.others) Add(l.table, other);
    }
    void Add(const std::map<int, std::set<int>>& refers) {
        for (const auto& [cat, items] : refers) sets_[cat].insert(items.begin(), items.end());
    }
    std::map<int, std::set<int>>& Sets() { return sets_; }

  private:
    static constexpr long kMarked = 1 << 15;  // item indexes are 16-bit
    // The category of a link table's items as a design reads them, found by the table's name
    // once for each name's pointer (the tables are few, their links many).
    int CategoryOf(const char* table) {
        for (const auto& [t, cat] : tables_)
            if (t == table) return cat;
        const int cat = DesignReadCategory(table);
        tables_.emplace_back(table, cat);
        return cat;
    }
    std::vector<std::pair<const char*, int>> tables_;
    std::map<int, std::vector<bool>> seen_;
    std::map<int, std::set<int>> sets_;
};

// What a key keeps of a record it read: its digest in place of its name and text.
void Digest(KeptRecord& r) {
    if (r.present) {
        const KeptInputs::RecordDigest d = KeptInputs::DigestOfRecord(r.name, r.text);
        r.digest.assign(d.begin(), d.end());
    }
    std::string().swap(r.name);
    std::string().swap(r.text);
}

}  // namespace

DesignInputRecords::DesignInputRecords(std::shared_ptr<db::Database> index, DesignInputFiles files)
    : index_(std::move(index)), files_(std::move(files)) {}

DesignInputRecords::~DesignInputRecords() = default;

const std::string& DesignInputRecords::FileOf(int category) const {
    switch (category) {
        case catSpace:
            return files_.space;
        case catSchedule:
            return files_.schedule;
        case catWall:
            return files_.wall;
        case catRoof:
            return files_.roof;
        case catWindow:
            return files_.window;
        case catDoor:
            return files_.door;
        case catShade:
            return files_.shade;
        default:
            return files_.designWeather;
    }
}

// The records of a kept key's inputs, each read with the generation it had just before, so
// that a change after the read is one the key did not see.
std::map<int, KeptRecord> ReadForKey(ItemStore& store, const std::string& file,
                                     const std::vector<int>& wanted) {
    const std::map<int, std::uint64_t> generations =
        KeptInputs::Process().Generations(file, wanted);
    std::map<int, KeptRecord> out;
    auto texts = store.LoadTexts(file, wanted);
    for (const int i : wanted) {
        KeptRecord r;
        r.generation = generations.at(i);
        if (auto t = texts.find(i); t != texts.end()) {
            r.present = true;
            r.name = std::move(t->second.first);
            r.text = std::move(t->second.second);
        }
        out.emplace(i, std::move(r));
    }
    return out;
}

void DesignInputRecords::Fetch(int category, const std::set<int>& indexes) {
    std::vector<int> wanted;
    for (const int i : indexes)
        if (!read_.count({category, i})) wanted.push_back(i);
    if (wanted.empty()) return;
    ItemStore store(index_, Category(category));
    for (auto& [i, r] : ReadForKey(store, FileOf(category), wanted)) {
        // The key is of the record's text as stored; of its fields it needs only the links. A
        // space whose record cannot be read raises here, before anything of it is kept.
        if (category == catSpace && r.present) {
            Referred refers;
            refers.Add(SpaceData::ReferencesOfText(r.text));
            r.refers = std::move(refers.Sets());
        }
        Digest(r);
        read_[{category, i}] = std::make_shared<const KeptRecord>(std::move(r));
    }
}

void DesignInputRecords::Read(const std::vector<const AirSystemData*>& systems) {
    std::set<int> spaces;
    for (const AirSystemData* s : systems)
        for (const int i : SpacesOf(*s)) spaces.insert(i);
    Fetch(catSpace, spaces);
    Referred referred;
    for (const AirSystemData* s : systems) referred.Add(s->References());
    for (const int i : spaces) referred.Add(read_.at({catSpace, i})->refers);
    referred.Sets().erase(catSpace);
    for (const auto& [cat, items] : referred.Sets()) Fetch(cat, items);
    Fetch(catWeather, {kWeatherRecordIndex});
}

namespace {
std::atomic<long> keysAsked{0};
}  // namespace

long DesignInputRecords::KeysAsked() { return keysAsked.load(); }

DesignInputsKey DesignInputRecords::KeyOf(const AirSystemData& system) {
    keysAsked.fetch_add(1, std::memory_order_relaxed);
    // The key is kept for the system's record as it stands and the files it read as they
    // stand: made again only when one of them changed.
    // The system's record is digested once, for the basis and the key.
    const KeptInputs::RecordDigest systemDigest =
        KeptInputs::DigestOfRecord({}, system.DesignInputsText());
    const std::string_view text(reinterpret_cast<const char*>(systemDigest.data()),
                                systemDigest.size());
    const std::vector<int> spaces = SpacesOf(system);
    const std::vector<LinkRows> systemLinks = system.References();
    KeptInputs::Basis basis;
    {
        std::string links;
        AppendReferences(links, systemLinks);
        for (const int s : spaces) links += ' ' + std::to_string(s);
        basis = KeptInputs::BasisOf({text, links});
    }
    const std::string name = KeptKeyName('D', system.Index());
    DesignInputsKey out;
    if (const auto kept = KeptInputs::Process().Kept(name, basis);
        kept && kept->size() == out.size()) {
        std::copy(kept->begin(), kept->end(), out.begin());
        return out;
    }
    std::vector<KeptInputs::Depends> depends;
    depends.reserve(spaces.size() + 16);
    // Each record is in the key by its digest (KeptInputs::DigestOfRecord), so that a record a
    // run has loaded is in it by the digest that load took, not read again.
    profile::KeptSeal key("design inputs", 2, profile::SealKey::None);
    auto add = [&key, &depends, this](char kind, int category, int index, bool present,
                                      std::string_view digest, std::uint64_t generation) {
        AddPiece(key, kind, present ? index : -index, {}, present ? digest : std::string_view());
        depends.push_back({FileOf(category), index, generation});
    };
    AddPiece(key, 'A', system.Index(), {}, text);
    // Every item referred to, by category, each once, in index order; the spaces in their
    // zones' order.
    Referred referred;
    referred.Add(systemLinks);
    // The spaces the caller loaded at their records' generations now come with their digests
    // and links; the others an earlier Read did not read are read a few at a time in their
    // zones' order, each record dropped once it is digested.
    constexpr std::size_t kSpacesAtOnce = 64;
    ItemStore store(index_, Category(catSpace));
    std::vector<std::optional<KnownRecord>> known;
    std::map<int, std::uint64_t> now;
    for (std::size_t from = 0; from < spaces.size(); from += kSpacesAtOnce) {
        const std::size_t to = std::min(spaces.size(), from + kSpacesAtOnce);
        known.assign(to - from, std::nullopt);
        if (known_)
            now = KeptInputs::Process().Generations(
                files_.space, {spaces.begin() + static_cast<std::ptrdiff_t>(from),
                               spaces.begin() + static_cast<std::ptrdiff_t>(to)});
        std::vector<int> wanted;
        for (std::size_t k = from; k < to; ++k) {
            const int s = spaces[k];
            if (read_.count({catSpace, s})) continue;
            if (known_) {
                known[k - from] = known_(catSpace, s, now.at(s));
                if (known[k - from] && known[k - from]->space) continue;
                known[k - from].reset();
            }
            if (std::find(wanted.begin(), wanted.end(), s) == wanted.end()) wanted.push_back(s);
        }
        std::map<int, KeptRecord> fresh = ReadForKey(store, files_.space, wanted);
        for (auto& [i, r] : fresh) {
            if (r.present) referred.Add(SpaceData::ReferencesOfText(r.text));
            Digest(r);
        }
        for (std::size_t k = from; k < to; ++k) {
            const int s = spaces[k];
            if (const std::optional<KnownRecord>& n = known[k - from]) {
                add('S', catSpace, s, true, n->digest, now.at(s));
                n->space->EachLink(&Referred::Take, &referred);
            } else if (const auto f = fresh.find(s); f != fresh.end()) {
                add('S', catSpace, s, f->second.present, f->second.digest, f->second.generation);
            } else {
                const KeptRecord& r = *read_.at({catSpace, s});
                add('S', catSpace, s, r.present, r.digest, r.generation);
                referred.Add(r.refers);
            }
        }
    }
    referred.Sets().erase(catSpace);
    for (const auto& [cat, items] : referred.Sets()) {
        // The items the caller loaded come by their loads' digests; the others are read.
        std::map<int, std::uint64_t> at;
        std::map<int, std::string> digests;
        std::set<int> wanted;
        if (known_)
            at = KeptInputs::Process().Generations(FileOf(cat), {items.begin(), items.end()});
        for (const int i : items) {
            if (!read_.count({cat, i}) && known_)
                if (auto n = known_(cat, i, at.at(i))) {
                    digests.emplace(i, std::string(n->digest));
                    continue;
                }
            wanted.insert(i);
        }
        Fetch(cat, wanted);
        for (const int i : items) {
            const char kind = static_cast<char>('a' + cat);
            if (const auto d = digests.find(i); d != digests.end()) {
                add(kind, cat, i, true, d->second, at.at(i));
                continue;
            }
            const KeptRecord& r = *read_.at({cat, i});
            add(kind, cat, i, r.present, r.digest, r.generation);
        }
    }
    Fetch(catWeather, {kWeatherRecordIndex});
    const KeptRecord& w = *read_.at({catWeather, kWeatherRecordIndex});
    add('W', catWeather, kWeatherRecordIndex, w.present, w.digest, w.generation);
    const profile::KeptSealValue v = key.Value();
    std::copy(v.begin(), v.end(), out.begin());
    KeptInputs::Process().Keep(name, std::move(basis), std::move(depends),
                               std::string(v.begin(), v.end()));
    return out;
}

std::string DesignInputRecords::KeptKeyName(char kind, int index) const {
    std::string name(1, kind);
    for (const std::string* f :
         {&files_.space, &files_.schedule, &files_.wall, &files_.roof, &files_.window, &files_.door,
          &files_.shade, &files_.designWeather})
        name += '\n' + *f;
    return name + '\n' + std::to_string(index);
}

void AppendReferences(std::string& to, const std::vector<LinkRows>& links) {
    for (const LinkRows& l : links) {
        to += '\n';
        to += l.table;
        // Each number written in place (a text of its own for each would be an allocation a
        // link, thousands a system).
        char digits[24];
        for (const long o : l.others) {
            to += ' ';
            to.append(digits, std::to_chars(digits, digits + sizeof digits, o).ptr);
        }
    }
}

DesignInputsKey DesignResultInputsKey(const std::shared_ptr<db::Database>& index,
                                      const DesignInputFiles& files, const AirSystemData& system) {
    DesignInputRecords records(index, files);
    return records.KeyOf(system);
}

namespace {

constexpr char kSealTag[4] = {'M', '4', '4', 'U'};
// The version before sealed and digested every byte of the records twice over, each under
// its own hash; the first sealed version sealed the index and size only.
constexpr char kTwicePassedTag[4] = {'M', '4', '4', 'T'};
constexpr char kEarlierSealTag[4] = {'M', '4', '4', 'S'};
constexpr std::size_t kTagBytes = sizeof kSealTag;
constexpr long long kEarlierSealBytes = 36;  // "M44S" and a seal of the index and size only
static_assert(kDesignResultSealBytes ==
              kTagBytes + kDesignInputsKeyBytes + 2 * profile::kKeptSealBytes);

struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Adds the first `recordBytes` bytes of the open file to each of `seals`; false when they
// cannot be read.
bool AddRecords(int fd, long long recordBytes, std::initializer_list<profile::KeptSeal*> seals) {
    unsigned char buffer[1 << 16];
    for (long long at = 0; at < recordBytes;) {
        const auto want =
            static_cast<std::size_t>(std::min<long long>(recordBytes - at, sizeof buffer));
        const ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(at));
        if (n <= 0) return false;
        for (profile::KeptSeal* s : seals) s->Add(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

// The unkeyed digest of the file's records for air system `index`: the one pass over the
// records a write or a check makes (the whole file is megabytes, the rest of the tail is
// taken over this digest); nothing when they cannot be read.
std::optional<profile::KeptSealValue> RecordsDigest(int fd, long long recordBytes,
                                                    std::int16_t index) {
    profile::KeptSeal records("design result records", static_cast<std::uint16_t>(index),
                              profile::SealKey::None);
    if (!AddRecords(fd, recordBytes, {&records})) return std::nullopt;
    return records.Value();
}

// What the seal and the digest of the tail are taken over: the records' digest, the tag and
// the inputs' key.
void AddTail(profile::KeptSeal& s, const profile::KeptSealValue& records,
             const unsigned char* inputs) {
    s.Add(records.data(), records.size());
    s.Add(kSealTag, kTagBytes);
    s.Add(inputs, kDesignInputsKeyBytes);
}

// Whether the seal at `sealAt` holds under one of the keys this user's program set aside: the
// file was sealed on this computer before its key was replaced.
bool SealedUnderASetAsideKey(std::int16_t index, const profile::KeptSealValue& records,
                             const unsigned char* inputs, const unsigned char* sealAt) {
    for (std::size_t k = 0, n = profile::FormerKeptSealKeys(); k < n; ++k) {
        profile::KeptSeal former("design results", static_cast<std::uint16_t>(index),
                                 profile::FormerKey{k});
        AddTail(former, records, inputs);
        if (former.Holds(sealAt)) return true;
    }
    return false;
}

// The tail of the version before, of the same size: the seal and the digest were each taken
// over every byte of the records, the tag ("M44T") and the inputs' key, the digest over the
// seal too. A file it sealed is this program's, of inputs it did not key as this version
// does, and is calculated again as a file of other inputs is; what the version before
// refused is refused as it was.
DesignResultState CheckTwicePassedTail(int fd, long long recordBytes, std::int16_t index,
                                       const unsigned char* tail) {
    const unsigned char* stored = tail + kTagBytes;
    const unsigned char* sealAt = stored + kDesignInputsKeyBytes;
    const unsigned char* digestAt = sealAt + profile::kKeptSealBytes;
    const auto u = static_cast<std::uint16_t>(index);
    profile::KeptSeal digest("design results", u, profile::SealKey::None);
    profile::KeptSeal seal("design results", u);
    if (!AddRecords(fd, recordBytes, {&digest, &seal})) return DesignResultState::Damaged;
    for (profile::KeptSeal* s : {&digest, &seal}) {
        s->Add(kTwicePassedTag, kTagBytes);
        s->Add(stored, kDesignInputsKeyBytes);
    }
    digest.Add(sealAt, profile::kKeptSealBytes);
    if (!digest.Holds(digestAt)) return DesignResultState::Damaged;
    if (seal.Holds(sealAt)) return DesignResultState::OtherInputs;
    for (std::size_t k = 0, n = profile::FormerKeptSealKeys(); k < n; ++k) {
        profile::KeptSeal former("design results", u, profile::FormerKey{k});
        if (!AddRecords(fd, recordBytes, {&former})) return DesignResultState::Damaged;
        former.Add(kTwicePassedTag, kTagBytes);
        former.Add(stored, kDesignInputsKeyBytes);
        if (former.Holds(sealAt)) return DesignResultState::SetAsideKey;
    }
    return DesignResultState::MadeElsewhere;
}

}  // namespace

namespace {
std::atomic<long> filesChecked{0};
}  // namespace

long DesignResultFilesChecked() { return filesChecked.load(); }

DesignResultState CheckDesignResultFile(const std::string& path, long long recordBytes,
                                        std::int16_t index, const DesignInputsKey& inputs) {
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return DesignResultState::Damaged;
    if (st.st_size == recordBytes) return DesignResultState::Unsealed;
    filesChecked.fetch_add(1, std::memory_order_relaxed);
    unsigned char tail[kDesignResultSealBytes];
    if (st.st_size == recordBytes + kEarlierSealBytes) {
        // The version before sealed the records for the system's index and their size only:
        // a file it sealed under this user's secret is this program's, of inputs it cannot
        // name, and is calculated again as a file of other inputs is.
        if (::pread(f.fd, tail, kEarlierSealBytes, static_cast<off_t>(recordBytes)) !=
                static_cast<ssize_t>(kEarlierSealBytes) ||
            !std::equal(kEarlierSealTag, kEarlierSealTag + kTagBytes, tail))
            return DesignResultState::Damaged;
        try {
            profile::KeptSeal earlier("design results",
                                      std::uint64_t(static_cast<std::uint16_t>(index)) << 48 ^
                                          static_cast<std::uint64_t>(recordBytes));
            if (!AddRecords(f.fd, recordBytes, {&earlier})) return DesignResultState::Damaged;
            earlier.Add(kEarlierSealTag, kTagBytes);
            return earlier.Holds(tail + kTagBytes) ? DesignResultState::OtherInputs
                                                   : DesignResultState::Damaged;
        } catch (const RuntimeError&) {  // no secret to seal with
            return DesignResultState::Damaged;
        }
    }
    if (st.st_size != recordBytes + kDesignResultSealBytes) return DesignResultState::Damaged;
    const unsigned char* stored = tail + kTagBytes;
    const unsigned char* sealAt = stored + kDesignInputsKeyBytes;
    const unsigned char* digestAt = sealAt + profile::kKeptSealBytes;
    try {
        if (::pread(f.fd, tail, sizeof tail, static_cast<off_t>(recordBytes)) !=
            static_cast<ssize_t>(sizeof tail))
            return DesignResultState::Damaged;
        if (std::equal(kTwicePassedTag, kTwicePassedTag + kTagBytes, tail))
            return CheckTwicePassedTail(f.fd, recordBytes, index, tail);
        if (!std::equal(kSealTag, kSealTag + kTagBytes, tail)) return DesignResultState::Damaged;
        const std::optional<profile::KeptSealValue> records =
            RecordsDigest(f.fd, recordBytes, index);
        if (!records) return DesignResultState::Damaged;
        profile::KeptSeal digest("design results", static_cast<std::uint16_t>(index),
                                 profile::SealKey::None);
        AddTail(digest, *records, stored);
        digest.Add(sealAt, profile::kKeptSealBytes);
        // Bytes changed anywhere (the seal's among them), zeroed or cut into the tail fail the
        // digest; a whole file whose seal is another secret's was sealed on another computer
        // or by another user.
        if (!digest.Holds(digestAt)) return DesignResultState::Damaged;
        profile::KeptSeal seal("design results", static_cast<std::uint16_t>(index));
        AddTail(seal, *records, stored);
        if (!seal.Holds(sealAt))
            return SealedUnderASetAsideKey(index, *records, stored, sealAt)
                       ? DesignResultState::SetAsideKey
                       : DesignResultState::MadeElsewhere;
        return std::equal(inputs.begin(), inputs.end(), stored) ? DesignResultState::Sealed
                                                                : DesignResultState::OtherInputs;
    } catch (const RuntimeError&) {  // no secret to seal with
        return DesignResultState::Damaged;
    }
}

namespace {
// Under what a kept check of a design result file is found: what it is checked for, and the
// secret the seals are made with (under its name or the other one), by their stamps. None
// while a secret's stamp proves nothing yet.
std::optional<std::string> CheckSlot(long long recordBytes, const DesignInputsKey& inputs) {
    std::string slot = "design result check " + std::to_string(recordBytes) + " ";
    slot.append(reinterpret_cast<const char*>(inputs.data()), inputs.size());
    try {
        const std::string secret = profile::KeptSealSecretFile();
        for (const std::string& file : {secret, profile::KeptSealSecretAlternate(secret)}) {
            bool sure = false;
            const KeptStamp s = StampOfFile(file, &sure);
            if (!sure) return std::nullopt;
            for (const std::int64_t v : {std::int64_t(s.present), std::int64_t(s.device),
                                         std::int64_t(s.inode), s.size, s.mtimeNs, s.ctimeNs})
                slot.append(reinterpret_cast<const char*>(&v), sizeof v);
        }
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    return slot;
}
}  // namespace

DesignResultState CheckedDesignResultFile(const std::string& path, long long recordBytes,
                                          std::int16_t index, const DesignInputsKey& inputs) {
    const std::optional<std::string> slot = CheckSlot(recordBytes, inputs);
    if (!slot) return CheckDesignResultFile(path, recordBytes, index, inputs);
    const auto kept =
        KeptInputs::Process().Records(path, *slot, {index}, [&](const std::vector<int>&) {
            std::map<int, KeptRecord> out;
            KeptRecord& r = out[index];
            r.present = true;
            r.text.assign(
                1, static_cast<char>(CheckDesignResultFile(path, recordBytes, index, inputs)));
            return out;
        });
    const auto it = kept.find(index);
    if (it == kept.end() || !it->second || it->second->text.size() != 1)
        return CheckDesignResultFile(path, recordBytes, index, inputs);
    return static_cast<DesignResultState>(it->second->text[0]);
}

void KeepSealedDesignResultFile(const std::string& path, std::int16_t index,
                                const DesignInputsKey& inputs) {
    const KeptStamp now = StampOfFile(path);
    const std::optional<std::string> slot =
        now.present ? CheckSlot(now.size - kDesignResultSealBytes, inputs) : std::nullopt;
    KeptRecord r;
    r.present = true;
    r.text.assign(1, static_cast<char>(DesignResultState::Sealed));
    if (slot)
        KeptInputs::Process().WroteWhole(path, now, *slot, index, std::move(r));
    else
        KeptInputs::Process().WroteWhole(path, now, {}, index, {});
}

void KeepProvedDesignResultFile(const std::string& path, const KeptStamp& copied,
                                std::int16_t index, const DesignInputsKey& inputs) {
    const KeptStamp now = StampOfFile(path);
    if (!now.present || !(now == copied) || now.size < kDesignResultSealBytes) return;
    const std::optional<std::string> slot = CheckSlot(now.size - kDesignResultSealBytes, inputs);
    if (!slot) return;
    KeptRecord r;
    r.present = true;
    r.text.assign(1, static_cast<char>(DesignResultState::Sealed));
    KeptInputs::Process().WroteWhole(path, now, *slot, index, std::move(r));
}

void SealDesignResultFile(const std::string& path, std::int16_t index,
                          const DesignInputsKey& inputs) {
    const char* src = "DesignResultFile";
    Fd f(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    std::optional<profile::KeptSealValue> records;
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !(records = RecordsDigest(f.fd, st.st_size, index)))
        Raise(errPathFileAccess, "Unable to write " + path, src);
    unsigned char tail[kDesignResultSealBytes] = {kSealTag[0], kSealTag[1], kSealTag[2],
                                                  kSealTag[3]};
    std::copy(inputs.begin(), inputs.end(), tail + kTagBytes);
    profile::KeptSeal seal("design results", static_cast<std::uint16_t>(index));
    AddTail(seal, *records, inputs.data());
    const profile::KeptSealValue v = seal.Value();
    std::copy(v.begin(), v.end(), tail + kTagBytes + kDesignInputsKeyBytes);
    profile::KeptSeal digest("design results", static_cast<std::uint16_t>(index),
                             profile::SealKey::None);
    AddTail(digest, *records, inputs.data());
    digest.Add(v.data(), v.size());
    const profile::KeptSealValue d = digest.Value();
    std::copy(d.begin(), d.end(), tail + kTagBytes + kDesignInputsKeyBytes + v.size());
    if (::pwrite(f.fd, tail, sizeof tail, st.st_size) != static_cast<ssize_t>(sizeof tail) ||
        ::fsync(f.fd) != 0)
        Raise(errPathFileAccess, "Unable to write " + path, src);
}

}  // namespace m44::items
