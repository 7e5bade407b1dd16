// The record of what an open proved, its sealed text and its place beside the user's key.
#include "platform/items/ProvedOpen.h"

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/profile/AtomicFile.h"
#include "platform/profile/KeptSeal.h"

namespace m44::items {

namespace {

// Turns what an open proved into lines of text closed by a seal, keeps that text in a file, and
// reads it back. ProvedOpenOf starts a record from proved copies, and WriteProvedOpen serialises
// and seals it through ProvedOpenText. ReadProvedOpen finds the file by folder and has
// ParseProvedOpen verify the seal before reading a word. It does not look at file stamps, so a
// record read back still has to pass ProvedOpenHolds against the current copies. Writer and parser
// share one layout of words, spaces and line ends, and must change together.
constexpr std::string_view kHead = "M44 proved open 2\n";
constexpr std::string_view kUse = "proved open";
// Two hex digits for each seal byte, which gives the seal line a fixed length and lets the parser
// cut it off from the end.
constexpr std::size_t kSealHex = 2 * profile::kKeptSealBytes;

// Writes the high half of each byte first, in lowercase: byte 0xAF becomes "af". FromHex takes no
// other spelling.
std::string Hex(const unsigned char* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out(2 * n, '0');
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[p[i] >> 4];
        out[2 * i + 1] = digits[p[i] & 15];
    }
    return out;
}

// Demands exactly 2 * n lowercase digits. A bad digit stops it midway with the bytes before it
// already written, so `out` is usable only after true.
bool FromHex(std::string_view text, unsigned char* out, std::size_t n) {
    if (text.size() != 2 * n) return false;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return true;
}

// A text given by its length, so that no name runs into what follows it.
void PutText(std::string& to, const std::string& text) {
    // For example "a b" is written as "3 a b". Spaces and line ends inside the text need no
    // escaping, because Cursor::Text takes the counted bytes unread.
    to += std::to_string(text.size());
    to += ' ';
    to += text;
}

// Reads the record's words from the front of its text.
struct Cursor {
    // A view into the caller's text, shortened from the front as words are taken; that text must
    // outlive the cursor.
    std::string_view rest;
    // Once false it stays false. Callers can therefore read several fields in a row and test once,
    // provided they store nothing before that test.
    bool ok = true;
    // A word must be non-empty and ended by a space or line end. The space is consumed but the
    // line end stays, so that EndOfLine can confirm that the line has no further words.
    std::string_view Word() {
        const std::size_t end = rest.find_first_of(" \n");
        if (end == std::string_view::npos || end == 0) {
            ok = false;
            return {};
        }
        const std::string_view w = rest.substr(0, end);
        rest.remove_prefix(end + (rest[end] == ' ' ? 1 : 0));
        return w;
    }
    template <class T>
    T Number() {
        const std::string_view w = Word();
        T v{};
        if (!ok) return v;
        const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word must be the number: "12x" fails, and so does a value too large for T.
        if (ec != std::errc() || p != w.data() + w.size()) ok = false;
        return v;
    }
    std::string Text() {
        // Word has already taken the space behind the length, so `rest` begins at the text's first
        // byte, even for an empty text written as "0 ".
        const auto n = Number<std::size_t>();
        if (!ok || n > rest.size()) {
            ok = false;
            return {};
        }
        std::string t(rest.substr(0, n));
        rest.remove_prefix(n);
        return t;
    }
    // Needed after Text, which stops right behind its counted bytes and leaves the separator in
    // place.
    void Space() {
        if (rest.empty() || rest.front() != ' ')
            ok = false;
        else
            rest.remove_prefix(1);
    }
    void EndOfLine() {
        if (rest.empty() || rest.front() != '\n')
            ok = false;
        else
            rest.remove_prefix(1);
    }
};

// The program that proves: its verdicts are of its own rules (the keys it makes, what it
// takes as sealed), so a record another build or version of it wrote proves nothing here. Its
// file's stamp, taken once; none when it cannot be read, and then no record is made or taken.
const std::string& SealUse() {
    static const std::string use = [] {
        struct stat st {};
        if (::stat("/proc/self/exe", &st) != 0) return std::string();
        return std::string(kUse) + ' ' + std::to_string(st.st_dev) + ' ' +
               std::to_string(st.st_ino) + ' ' + std::to_string(st.st_size) + ' ' +
               std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec);
    }();
    return use;
}

// Seals with the same use string and second argument that ParseProvedOpen verifies with; if the
// two differ, no written record is ever accepted.
std::optional<profile::KeptSealValue> SealOf(std::string_view body) {
    if (SealUse().empty()) return std::nullopt;
    try {
        profile::KeptSeal seal(SealUse(), 0);
        seal.Add(body.data(), body.size());
        return seal.Value();
    } catch (const std::exception&) {  // no secret to seal with
        return std::nullopt;
    }
}

}  // namespace

// Maps and sets are walked in their sorted order, so equal records give equal text. The input
// lines come before the key lines because the parser resolves a key's file numbers while reading
// that key.
std::string ProvedOpenText(const ProvedOpen& r) {
    std::string body(kHead);
    body +=
        "folder " + std::to_string(r.folder.device) + ' ' + std::to_string(r.folder.inode) + ' ';
    PutText(body, r.folder.realPath);
    body += '\n';
    for (const auto& [name, s] : r.files) {
        body += "file " + std::to_string(s.present ? 1 : 0) + ' ' + std::to_string(s.device) + ' ' +
                std::to_string(s.inode) + ' ' + std::to_string(s.size) + ' ' +
                std::to_string(s.mtimeNs) + ' ' + std::to_string(s.ctimeNs) + ' ' +
                std::to_string(s.counter) + ' ' + std::to_string(s.wal) + ' ';
        PutText(body, name);
        body += '\n';
    }
    for (const auto& [index, key] : r.sealed)
        body += "sealed " + std::to_string(index) + ' ' + Hex(key.data(), key.size()) + '\n';
    for (const auto& [category, index] : r.holding)
        body += "holds " + std::to_string(category) + ' ' + std::to_string(index) + '\n';
    // The files the keys read, each named once, then each key by the numbers of its files.
    std::map<std::string, std::size_t> inputs;
    // The number is the map's size before the insertion, so files count from 0 in the order first
    // met, matching the parser's list. If one key reads a and b and the next b and c, then a is 0,
    // b is 1 and c is 2; the second b is not inserted and writes no line.
    for (const KeptInputs::CarriedKey& k : r.keys)
        for (const auto& d : k.depends)
            if (inputs.emplace(d.first, inputs.size()).second) {
                body += "input ";
                PutText(body, d.first);
                body += '\n';
            }
    for (const KeptInputs::CarriedKey& k : r.keys) {
        body += "key ";
        for (const std::string* t : {&k.name, &k.basis, &k.value}) {
            PutText(body, *t);
            body += ' ';
        }
        body += std::to_string(k.depends.size());
        for (const auto& [file, index] : k.depends)
            body += ' ' + std::to_string(inputs.at(file)) + ' ' + std::to_string(index);
        body += '\n';
    }
    return SealedProvedOpenText(body);
}

// The seal covers every byte of `body`, the head line included, but not the seal line itself.
std::string SealedProvedOpenText(std::string_view body) {
    const auto seal = SealOf(body);
    if (!seal) return {};
    return std::string(body) + "seal " + Hex(seal->data(), seal->size()) + '\n';
}

std::optional<ProvedOpen> ParseProvedOpen(std::string_view text) {
    // The seal first: nothing of a record that does not verify is read.
    constexpr std::size_t kSealLine = 5 + kSealHex + 1;  // "seal " digits "\n"
    // The length test comes first, so that cutting the seal line off below cannot run past the
    // start of the text.
    if (text.size() < kHead.size() + kSealLine || text.substr(0, kHead.size()) != kHead)
        return std::nullopt;
    const std::string_view body = text.substr(0, text.size() - kSealLine);
    const std::string_view line = text.substr(body.size());
    profile::KeptSealValue stored{};
    if (line.substr(0, 5) != "seal " || line.back() != '\n' ||
        !FromHex(line.substr(5, kSealHex), stored.data(), stored.size()))
        return std::nullopt;
    if (SealUse().empty()) return std::nullopt;
    try {
        profile::KeptSeal seal(SealUse(), 0);
        seal.Add(body.data(), body.size());
        if (!seal.Holds(stored.data())) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    ProvedOpen r;
    // Starts behind the head line, which was compared above. The folder line is required and comes
    // first; the other kinds are told apart by their first word.
    Cursor c{body.substr(kHead.size())};
    if (c.Word() != "folder") return std::nullopt;
    r.folder.device = c.Number<std::uint64_t>();
    r.folder.inode = c.Number<std::uint64_t>();
    r.folder.realPath = c.Text();
    c.EndOfLine();
    std::vector<std::string> inputs;
    while (c.ok && !c.rest.empty()) {
        const std::string_view kind = c.Word();
        if (kind == "file") {
            KeptStamp s;
            s.present = c.Number<int>() != 0;
            s.device = c.Number<std::uint64_t>();
            s.inode = c.Number<std::uint64_t>();
            s.size = c.Number<std::int64_t>();
            s.mtimeNs = c.Number<std::int64_t>();
            s.ctimeNs = c.Number<std::int64_t>();
            s.counter = c.Number<std::uint64_t>();
            s.wal = c.Number<std::uint64_t>();
            std::string name = c.Text();
            // A repeated name refuses the whole record. The test of c.ok keeps the zeros and empty
            // texts of a failed read out of the map.
            if (c.ok && !r.files.emplace(std::move(name), s).second) return std::nullopt;
        } else if (kind == "sealed") {
            const int index = c.Number<int>();
            DesignInputsKey key{};
            // The digits must fill the key exactly; a shorter or longer word is refused.
            if (c.ok && !FromHex(c.Word(), key.data(), key.size())) return std::nullopt;
            if (c.ok && !r.sealed.emplace(index, key).second) return std::nullopt;
        } else if (kind == "holds") {
            const int category = c.Number<int>();
            const int index = c.Number<int>();
            if (c.ok && !r.holding.emplace(category, index).second) return std::nullopt;
        } else if (kind == "input") {
            // The position in this list is the file number that later key lines use, so an input
            // line must stand before the keys that name it.
            inputs.push_back(c.Text());
        } else if (kind == "key") {
            KeptInputs::CarriedKey k;
            for (std::string* t : {&k.name, &k.basis, &k.value}) {
                *t = c.Text();
                c.Space();
            }
            // With a count of 1 the shortest remainder is "0 0\n", four bytes, and 4 / 4 admits
            // it. Testing before the reserve keeps a huge count from asking for memory.
            const auto n = c.Number<std::size_t>();
            // Each input takes at least four bytes of the record: a count beyond them is no count.
            if (!c.ok || n > c.rest.size() / 4) return std::nullopt;
            k.depends.reserve(n);
            for (std::size_t i = 0; c.ok && i < n; ++i) {
                const auto file = c.Number<std::size_t>();
                const int index = c.Number<int>();
                if (c.ok && file >= inputs.size()) return std::nullopt;
                if (c.ok) k.depends.emplace_back(inputs[file], index);
            }
            r.keys.push_back(std::move(k));
        } else {
            return std::nullopt;
        }
        // Shared by all kinds: words left over on a line clear c.ok, which ends the loop and
        // refuses the record below.
        c.EndOfLine();
    }
    if (!c.ok) return std::nullopt;
    return r;
}

// Device, inode and path all enter the name, so a folder that is moved or replaced looks for a
// different file.
std::string ProvedOpenFile(const ProvedFolder& folder) {
    // Named by the folder's identity, digested: the real path may be long and hold anything.
    std::string id = std::to_string(folder.device) + ' ' + std::to_string(folder.inode) + ' ';
    PutText(id, folder.realPath);
    profile::KeptSeal d("proved open name", 0, profile::SealKey::None);
    d.Add(id.data(), id.size());
    const profile::KeptSealValue v = d.Value();
    const std::filesystem::path key(profile::KeptSealSecretInUse());
    // Only the first 16 bytes of the digest are used, giving a name of 32 hex digits whatever the
    // path's length.
    return (key.parent_path() / "proved-opens" / (Hex(v.data(), 16) + ".rec")).string();
}

std::optional<ProvedOpen> ReadProvedOpen(const ProvedFolder& folder) {
    try {
        std::string text;
        // A true result means that the file could not be read, which counts as no record.
        if (profile::ReadWholeFile(ProvedOpenFile(folder), text)) return std::nullopt;
        auto r = ParseProvedOpen(text);
        // The file name is only a shortened digest, so the folder written inside the sealed text
        // decides whether the record belongs here.
        if (!r || !(r->folder == folder)) return std::nullopt;
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void WriteProvedOpen(const ProvedOpen& record) {
    try {
        const std::string text = ProvedOpenText(record);
        // Without a seal there is no text, and any earlier file is left untouched.
        if (text.empty()) return;
        // The outer directory is made before the inner one, as mkdir creates one level only. Its
        // results are ignored because both usually exist already; if one is really missing, the
        // write fails instead.
        const std::filesystem::path file(ProvedOpenFile(record.folder));
        // The records are the user's alone, as the key beside them is.
        ::mkdir(file.parent_path().parent_path().c_str(), 0700);
        ::mkdir(file.parent_path().c_str(), 0700);
        static_cast<void>(profile::WriteFileAtomically(file, text));
    } catch (const std::exception&) {
    }
}

bool ProvedOpenHolds(const ProvedOpen& record, const ProvedFolder& folder,
                     const CopiedFiles& copied) {
    // Equal counts make the one-way search below enough: with a and b recorded and a and c copied,
    // the counts agree but c is not found.
    if (!(record.folder == folder) || record.files.size() != copied.size()) return false;
    for (const auto& [name, f] : copied) {
        const auto it = record.files.find(name);
        if (!f.proved || it == record.files.end() || !(it->second == f.source)) return false;
    }
    return true;
}

// Fills only the folder and the stamps; sealed, holding and keys are left empty. A single unproved
// copy means no record at all, not one without that file.
std::optional<ProvedOpen> ProvedOpenOf(const ProvedFolder& folder, const CopiedFiles& copied) {
    if (folder.realPath.empty() || copied.empty()) return std::nullopt;
    ProvedOpen r;
    r.folder = folder;
    for (const auto& [name, f] : copied) {
        if (!f.proved) return std::nullopt;
        r.files[name] = f.source;
    }
    return r;
}

}  // namespace m44::items
