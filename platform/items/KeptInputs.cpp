// The inputs of the results' keys, kept between the steps that judge them.
#include "platform/items/KeptInputs.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/profile/KeptSeal.h"

namespace m44::items {

// Keeps records read from files and keys made from them, and tells by numbers whether each may
// still be used. A file's entry holds the stamp last seen and a generation drawn from one rising
// counter; a moved stamp brings a new generation, while a write by this program numbers just the
// item written. A key lists path, item and generation for what it read, and is given out while
// those numbers still match. The methods that open with a lock share one mutex, and the private
// helpers they call expect it held.
KeptInputs& KeptInputs::Process() {
    static KeptInputs kept;
    return kept;
}

// The reference stays good while other files are added, as a std::map does not move its entries;
// erasing the entry in Wrote or Forget ends it.
KeptInputs::File& KeptInputs::Checked(const std::string& path) {
    bool sure = false;
    const KeptStamp now = StampOfFile(path, &sure);
    auto [it, made] = files_.try_emplace(path);
    File& f = it->second;
    // A file kept while its stamp was not yet sure is read once more when it is: a change
    // made within the same tick as the one before it leaves the stamp as it was.
    if (made || !(f.stamp == now) || (!f.sure && sure)) {
        f.values.clear();
        f.written.clear();
        // A new number makes the keys that hold an earlier one miss without searching for them. It
        // is above every number in `written`, so those can be dropped with the records.
        f.generation = next_++;
        f.stamp = now;
        f.sure = sure;
    }
    return f;
}

std::map<int, KeptRecordPtr> KeptInputs::Records(const std::string& path, const std::string& slot,
                                                 const std::vector<int>& indexes,
                                                 const Reader& read) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The stamp is taken before the read, so a change by another program during the read shows as
    // a moved stamp at the next call.
    File& f = Checked(path);
    std::map<int, KeptRecordPtr>& kept = f.values[slot];
    std::map<int, KeptRecordPtr> out;
    std::vector<int> wanted;
    for (const int i : indexes) {
        if (const auto it = kept.find(i); it != kept.end())
            out[i] = it->second;
        else
            wanted.push_back(i);
    }
    if (wanted.empty()) return out;
    // Runs with mutex_ held, and std::mutex is not recursive: `read` must not call a method here
    // that locks.
    std::map<int, KeptRecord> fresh = read(wanted);
    for (const int i : wanted) {
        auto r = fresh.find(i);
        // An item that `read` left out is kept too, as a record with `present` false, so an absent
        // item is not looked for again until its entry is dropped.
        KeptRecordPtr p = r == fresh.end()
                              ? std::make_shared<const KeptRecord>()
                              : std::make_shared<const KeptRecord>(std::move(r->second));
        kept[i] = p;
        out[i] = std::move(p);
    }
    return out;
}

// With the file at generation 5 and item 3 written since at 6, item 3 gives 6 and item 4 still
// gives 5, so a key that read item 4 alone stands.
std::uint64_t KeptInputs::GenerationOf(const File& f, int index) {
    if (index < 0) return f.generation;
    const auto w = f.written.find(index);
    return w == f.written.end() ? f.generation : std::max(f.generation, w->second);
}

std::uint64_t KeptInputs::GenerationLocked(const std::string& path, int index) {
    return GenerationOf(Checked(path), index);
}

KeptInputs::Depends KeptInputs::Generation(const std::string& path, int index) {
    std::lock_guard<std::mutex> lock(mutex_);
    return {path, index, GenerationLocked(path, index)};
}

std::map<int, std::uint64_t> KeptInputs::Generations(const std::string& path,
                                                     const std::vector<int>& indexes) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<int, std::uint64_t> out;
    if (indexes.empty()) return out;
    // Also makes the file's entry when there is none, which the `at` below relies on.
    GenerationLocked(path, -1);  // the stamp checked once for all
    const File& f = files_.at(path);
    for (const int i : indexes) out[i] = GenerationOf(f, i);
    return out;
}

void KeptInputs::Wrote(const std::string& path, int index, const KeptStamp& before) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = files_.find(path);
    if (it == files_.end()) return;
    File& f = it->second;
    // An unsure stamp may be equal although the file changed, so it counts as a mismatch. With the
    // entry erased, the next check makes a new one under a higher generation, and the keys that
    // read the file miss.
    if (!f.sure || !(f.stamp == before)) {
        // Changed by someone else before this write too: nothing of it is known.
        files_.erase(it);
        return;
    }
    for (auto& [slot, records] : f.values) records.erase(index);
    // The file as this program left it: its own write, not a change to find by the clock.
    f.stamp = StampOfFile(path);
    f.written[index] = next_++;
}

void KeptInputs::WroteWhole(const std::string& path, const KeptStamp& stamp,
                            const std::string& slot, int index, KeptRecord record) {
    std::lock_guard<std::mutex> lock(mutex_);
    File& f = files_[path];
    f.values.clear();
    f.written.clear();
    // Keys made from the file's former content hold lower numbers and miss from here on.
    f.generation = next_++;
    f.stamp = stamp;
    f.sure = stamp.present;
    if (stamp.present && !slot.empty())
        f.values[slot][index] = std::make_shared<const KeptRecord>(std::move(record));
}

// The braces choose the overload that takes pieces; a plain call would be this one again, without
// end.
KeptInputs::Basis KeptInputs::BasisOf(const std::string& basis) { return BasisOf({basis}); }

KeptInputs::Basis KeptInputs::BasisOf(std::initializer_list<std::string_view> pieces) {
    profile::KeptSeal d("kept key basis", 0, profile::SealKey::None);
    // No lengths go in between: "ab", "c" and "a", "bc" give the same digest, so a caller that
    // must tell them apart puts its own separators in.
    for (const std::string_view p : pieces) d.Add(p.data(), p.size());
    const profile::KeptSealValue v = d.Value();
    return {std::string(v.begin(), v.end())};
}

KeptInputs::RecordDigest KeptInputs::DigestOfRecord(std::string_view name, std::string_view text) {
    profile::KeptSeal d("kept record", 0, profile::SealKey::None);
    // The lengths first, so that no name runs into its text.
    unsigned char head[16];
    // Written lowest byte first by shifts, so the digest does not depend on the machine's byte
    // order: a name of 258 bytes gives 2, 1 and six zeros.
    const std::uint64_t words[2] = {name.size(), text.size()};
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < 8; ++i)
            head[8 * w + i] = static_cast<unsigned char>(words[w] >> (8 * i));
    d.Add(head, sizeof head);
    d.Add(name.data(), name.size());
    d.Add(text.data(), text.size());
    // The header states the digest's size as a plain 32; this stops the build if the seal's size
    // ever differs.
    static_assert(std::tuple_size_v<RecordDigest> == profile::kKeptSealBytes);
    return d.Value();
}

std::optional<std::string> KeptInputs::Kept(const std::string& name, const std::string& basis) {
    return Kept(name, BasisOf(basis));
}

std::optional<std::string> KeptInputs::Kept(const std::string& name, const Basis& basis) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = keys_.find(name);
    if (it == keys_.end() || it->second.basis != basis.digest) return std::nullopt;
    // Each file's stamp checked once for all the items of it the key read (a system's key
    // reads each of its hundreds of spaces from the one file).
    std::vector<std::pair<const std::string*, const File*>> checked;
    for (const Depends& d : it->second.depends) {
        auto at = std::find_if(checked.begin(), checked.end(),
                               [&](const auto& c) { return *c.first == d.path; });
        if (at == checked.end()) at = checked.insert(at, {&d.path, &Checked(d.path)});
        // One moved input is enough. The key stays in the map until a Keep under its name replaces
        // it, but cannot match again, since generations only rise.
        if (GenerationOf(*at->second, d.index) != d.generation) return std::nullopt;
    }
    return it->second.value;
}

void KeptInputs::Keep(const std::string& name, std::string basis, std::vector<Depends> depends,
                      std::string value) {
    Keep(name, BasisOf(basis), std::move(depends), std::move(value));
}

void KeptInputs::Keep(const std::string& name, Basis basis, std::vector<Depends> depends,
                      std::string value) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The generations are taken as given, not checked. When the caller took them before reading, a
    // change made in between leaves a lower number here and the key misses.
    keys_[name] = Key{std::move(basis.digest), std::move(depends), std::move(value)};
}

std::optional<std::vector<KeptInputs::Depends>> KeptInputs::DependsOf(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = keys_.find(name);
    if (it == keys_.end()) return std::nullopt;
    // No stamp is checked here, so the inputs may have moved since.
    return it->second.depends;
}

namespace {
// The folder's path as the names and inputs of its keys begin with it.
std::string FolderPrefix(const std::string& folder) {
    // "/p/x" and "/p/x//" both give "/p/x/"; the closing slash keeps a file of "/p/xy" from
    // passing as one of this folder.
    std::string prefix = folder;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    return prefix + '/';
}
}  // namespace

std::vector<KeptInputs::CarriedKey> KeptInputs::CarriedKeys(
    const std::string& folder, const std::function<bool(const std::string&)>& stands) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string prefix = FolderPrefix(folder), bare = prefix.substr(0, prefix.size() - 1);
    // Each file's stamp checked, and asked of the caller, once for all the keys.
    std::map<std::string, const File*> known;
    auto file = [&](const std::string& path) -> const File* {
        const auto k = known.find(path);
        if (k != known.end()) return k->second;
        const bool inFolder =
            path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
        const std::string name = inFolder ? path.substr(prefix.size()) : std::string();
        const File* f = nullptr;
        // A file in a subfolder is refused like one outside. `stands` is called under the lock, so
        // it must not call back into a locking method.
        if (inFolder && name.find('/') == std::string::npos && stands(name)) {
            GenerationLocked(path, -1);
            f = &files_.at(path);
        }
        return known[path] = f;
    };
    std::vector<CarriedKey> out;
    for (const auto& [name, key] : keys_) {
        CarriedKey c;
        c.basis = key.basis;
        c.value = key.value;
        bool carried = true;
        for (const Depends& d : key.depends) {
            const File* f = file(d.path);
            if (!f) {
                carried = false;
                break;
            }
            if (GenerationOf(*f, d.index) != d.generation) {
                carried = false;
                break;
            }
            // The generation is left out: it is a number of this process's own counter and means
            // nothing in another.
            c.depends.emplace_back(d.path.substr(prefix.size()), d.index);
        }
        if (!carried) continue;
        // The name with the folder marked; one that names the folder otherwise is not carried.
        for (std::size_t at = 0; at < name.size();) {
            const std::size_t found = name.find(prefix, at);
            c.name.append(name, at, found == std::string::npos ? std::string::npos : found - at);
            if (found == std::string::npos) break;
            c.name += kFolderMark;
            at = found + prefix.size();
        }
        // With folder "/p/x", the name "k|/p/x/a|3" becomes "k|", the mark, "a|3" and is carried,
        // while "k|/p/x|3" still holds the bare path and is left out.
        if (c.name.find(bare) != std::string::npos) continue;
        out.push_back(std::move(c));
    }
    return out;
}

void KeptInputs::TakeCarriedKeys(const std::string& folder, const std::vector<CarriedKey>& keys) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string prefix = FolderPrefix(folder);
    // Each file's stamp checked once for all the keys that read it.
    std::map<std::string, std::pair<std::string, const File*>, std::less<>> files;
    for (const CarriedKey& c : keys) {
        // The carried basis is already a digest and is stored as it is; digesting it again would
        // make every later Kept miss.
        Key key{c.basis, {}, c.value};
        key.depends.reserve(c.depends.size());
        for (const auto& [name, index] : c.depends) {
            auto at = files.find(name);
            if (at == files.end()) {
                std::string path = prefix + name;
                const File* f = &Checked(path);
                at = files.emplace(name, std::pair{std::move(path), f}).first;
            }
            // Takes this process's present generation, so the key stands from now until the file
            // or item next moves.
            key.depends.push_back(
                {at->second.first, index, GenerationOf(*at->second.second, index)});
        }
        std::string name;
        // The reverse of the marking in CarriedKeys, with this folder's path put in, so that a
        // Kept asking by the name used here finds the key.
        for (const char ch : c.name)
            if (ch == kFolderMark)
                name += prefix;
            else
                name += ch;
        keys_[std::move(name)] = std::move(key);
    }
}

void KeptInputs::Forget() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The counter next_ is not set back: a generation a caller still holds from before cannot
    // match one given after.
    files_.clear();
    keys_.clear();
}

}  // namespace m44::items
