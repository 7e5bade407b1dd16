// The keyed seal of the files kept beside a project, and the user's secret it is made with.
#include "platform/profile/KeptSeal.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/profile/SettingsStore.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"

namespace m44::profile {
namespace {

constexpr std::size_t kSecretBytes = 16;
static_assert(kSecretBytes >= crypto_generichash_KEYBYTES_MIN);
static_assert(kKeptSealBytes >= crypto_generichash_BYTES_MIN &&
              kKeptSealBytes <= crypto_generichash_BYTES_MAX);

using Secret = std::array<unsigned char, kSecretBytes>;

// The secret held in `path`: a plain file of this user's, of 16 bytes, that no one else may
// read or write.
std::optional<Secret> ReadSecret(const std::string& path, bool* missing = nullptr) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (missing) *missing = fd < 0 && errno == ENOENT;
    if (fd < 0) return std::nullopt;
    struct stat st {};
    Secret b{};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & 077) == 0 && st.st_size == kSecretBytes &&
                    ::pread(fd, b.data(), b.size(), 0) == static_cast<ssize_t>(b.size());
    ::close(fd);
    if (!ok) return std::nullopt;
    return b;
}

// Makes the secret at `path` when there is none: written whole under a fresh name and put in
// place only where no file has the name, so that of two programs making it at once both use
// the one that took it.
std::optional<Secret> MakeSecret(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    win::StagedFile staged(path);
    const int fd = staged.Create(0600);  // the user's alone
    if (fd < 0) return std::nullopt;
    Secret b{};
    randombytes_buf(b.data(), b.size());
    const bool written =
        ::write(fd, b.data(), b.size()) == static_cast<ssize_t>(b.size()) && ::fsync(fd) == 0;
    sodium_memzero(b.data(), b.size());
    ::close(fd);
    if (!written || !staged.Seal() || !staged.Commit(false)) (void)staged.Discard();
    return ReadSecret(path);
}

struct SecretStore {
    std::mutex lock;
    std::string file;  // empty: the user's
    std::optional<Secret> secret;
    std::vector<Secret> former;  // the keys set aside beside it
    std::string notice;          // to be told once
};
SecretStore& Store() {
    static SecretStore s;
    return s;
}

// What stands under a key file's name, as lstat tells it (a link is never followed).
enum class KeyFile {
    Missing,
    Sound,
    OpenToOthers,
    NotWhole,
    Unreadable,
    AnotherUsers,
    Link,
    Folder,
    Other
};

KeyFile LookAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? KeyFile::Missing : KeyFile::Other;
    if (S_ISLNK(st.st_mode)) return KeyFile::Link;
    if (S_ISDIR(st.st_mode)) return KeyFile::Folder;
    if (!S_ISREG(st.st_mode)) return KeyFile::Other;
    if (st.st_uid != ::geteuid()) return KeyFile::AnotherUsers;
    if ((st.st_mode & 077) != 0) return KeyFile::OpenToOthers;
    if (st.st_size != static_cast<off_t>(kSecretBytes)) return KeyFile::NotWhole;
    return KeyFile::Sound;
}

const char* FaultText(KeyFile k) {
    switch (k) {
        case KeyFile::OpenToOthers:
            return "is open to other users (anyone who can read it can make seals the program "
                   "takes)";
        case KeyFile::NotWhole:
            return "is not a whole key (it must hold 16 bytes)";
        case KeyFile::AnotherUsers:
            return "is another user's file";
        case KeyFile::Link:
            return "is a link";
        case KeyFile::Folder:
            return "is a folder";
        case KeyFile::Unreadable:
            return "cannot be read by you (its permissions let no one read it)";
        default:
            return "cannot be read as a key";
    }
}

// Puts the plain file of the user's at `path` aside under a name of its own, beside it and
// never over anything, through the file guard: exactly the bytes looked at move, and none is
// lost. The name it took; empty when it could not be moved.
std::string SetAside(const std::string& path) {
    const std::filesystem::path p(path);
    win::GuardedFolder folder(p.parent_path().string(), win::FolderIs::Named);
    std::string bytes;
    if (folder.ReadFile(p.filename().string(), bytes) != 0) return {};
    char when[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    if (::gmtime_r(&now, &t)) std::strftime(when, sizeof when, "%Y%m%dT%H%M%SZ", &t);
    for (int n = 0; n < 100; ++n) {
        const std::string aside = p.filename().string() + ".set-aside-" + when +
                                  (n ? "-" + std::to_string(n) : std::string());
        const win::GuardResult r =
            folder.Place(p.filename().string(), aside, win::WriteProof::SameBytes(bytes));
        if (r.done) return (p.parent_path() / aside).string();
        if (r.error != EEXIST) return {};
    }
    return {};
}

// The key kept at `path`: the one there, or a new one made where nothing is (`made` says
// so), or, where a plain file of the user's holds no usable key, a new one made after that
// file was set aside (`aside` names where). Nothing, with `fault` telling why, where a link,
// a folder, another user's file or one of the user's that cannot be read stands under the
// name: it is never followed nor replaced.
std::optional<Secret> KeyAt(const std::string& path, KeyFile& fault, std::string& aside,
                            bool& made) {
    fault = LookAt(path);
    made = false;
    if (fault == KeyFile::Sound) {
        if (auto key = ReadSecret(path)) return key;
        // A plain file of the user's, of a key's size, that cannot be read: what would be
        // moved aside cannot be proven by its bytes, so it is left where it is.
        fault = KeyFile::Unreadable;
    }
    if (fault == KeyFile::OpenToOthers || fault == KeyFile::NotWhole) {
        aside = SetAside(path);
        if (aside.empty()) return std::nullopt;
    } else if (fault != KeyFile::Missing) {
        return std::nullopt;
    }
    auto key = MakeSecret(path);
    made = key.has_value();
    return key;
}

// The keys set aside beside the key file `path` (SetAside's names), newest first: each a
// plain file of the user's of a key's size, whoever may read it; never through a link.
std::vector<Secret> SetAsideKeys(const std::string& path) {
    constexpr std::size_t kMostKept = 16;
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".set-aside-";
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(p.parent_path(), ec), end; !ec && it != end;
         it.increment(ec))
        if (const std::string n = it->path().filename().string(); n.starts_with(prefix))
            names.push_back(n);
    // The time in the name orders them: the newest is the likeliest to have sealed a file.
    std::sort(names.rbegin(), names.rend());
    std::vector<Secret> keys;
    for (const std::string& n : names) {
        if (keys.size() == kMostKept) break;
        const int fd = ::open((p.parent_path() / n).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat st {};
        Secret b{};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            st.st_size == static_cast<off_t>(kSecretBytes) &&
            ::pread(fd, b.data(), b.size(), 0) == static_cast<ssize_t>(b.size()))
            keys.push_back(b);
        sodium_memzero(b.data(), b.size());
        ::close(fd);
    }
    return keys;
}

// Loads the key of `path` into `s`, with what the user is to be told of it.
void LoadSecret(SecretStore& s, const std::string& path) {
    KeyFile fault = KeyFile::Missing;
    std::string aside;
    bool made = false;
    s.secret = KeyAt(path, fault, aside, made);
    // Looked at once the key is: one just set aside is among them.
    s.former = SetAsideKeys(path);
    const std::string head =
        "The key that seals the results and weather years kept beside your "
        "projects could not be used:" +
        std::string("\r\n[") + path + "] " + FaultText(fault) + ".\r\n";
    const std::string again = "  Results kept under the old key are calculated again once.";
    if (s.secret && !aside.empty()) {
        s.notice =
            head + "It was set aside as\r\n[" + aside + "]\r\nand a new key was made." + again;
        return;
    }
    if (s.secret) return;  // the key there, or the first one made: nothing to tell
    // A name the program may not touch: the key is kept under the other name from now on.
    if (fault == KeyFile::AnotherUsers || fault == KeyFile::Link || fault == KeyFile::Folder ||
        fault == KeyFile::Unreadable || fault == KeyFile::Other) {
        const std::string other = KeptSealSecretAlternate(path);
        KeyFile otherFault = KeyFile::Missing;
        std::string otherAside;
        s.secret = KeyAt(other, otherFault, otherAside, made);
        if (s.secret && !made && otherAside.empty()) return;  // told when it was made
        if (s.secret) {
            s.notice = head + "It is left as it is, and the key is kept in\r\n[" + other +
                       "]\r\nfrom now on." + again;
            return;
        }
    }
    // No key can be kept: this run seals under a key of its own, and says so every run.
    Secret b{};
    randombytes_buf(b.data(), b.size());
    s.secret = b;
    s.notice = head +
               "No key could be kept in its folder either, so results are calculated again at "
               "every start.  Make the folder writable by you alone, then start the program "
               "again.";
}

Secret CurrentSecret() {
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.secret) {
        if (sodium_init() < 0)
            Raise(errInvalidProcCall, "The cryptographic library cannot start.", "KeptSeal");
        LoadSecret(s, s.file.empty() ? KeptSealSecretFile() : s.file);
    }
    return *s.secret;
}

void PutU64(unsigned char* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

crypto_generichash_state* State(unsigned char* storage) {
    return reinterpret_cast<crypto_generichash_state*>(storage);
}

}  // namespace

std::string KeptSealSecretFile() {
    return (DefaultConfigHome() / std::string(kSettingsFolderName) / "kept-year.key").string();
}

std::string KeptSealSecretAlternate(const std::string& path) {
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + ".2" + p.extension().string())).string();
}

std::string TakeKeptSealNotice() {
    Secret key = CurrentSecret();  // the key is looked at first
    sodium_memzero(key.data(), key.size());
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    return std::exchange(s.notice, std::string());
}

std::size_t FormerKeptSealKeys() {
    Secret key = CurrentSecret();  // the set-aside keys are looked at with the key
    sodium_memzero(key.data(), key.size());
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.former.size();
}

std::string KeptSealSecretInUse() {
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.file.empty() ? KeptSealSecretFile() : s.file;
}

void UseKeptSealSecretFile(const std::string& path) {
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    s.file = path;
    if (s.secret) sodium_memzero(s.secret->data(), s.secret->size());
    s.secret.reset();
    for (Secret& f : s.former) sodium_memzero(f.data(), f.size());
    s.former.clear();
    s.notice.clear();
}

KeptSeal::KeptSeal(std::string_view use, std::uint64_t inputsKey, SealKey key) {
    if (key == SealKey::User) {
        Secret secret = CurrentSecret();
        Begin(secret.data(), secret.size(), use, inputsKey);
        sodium_memzero(secret.data(), secret.size());
    } else {
        if (sodium_init() < 0)
            Raise(errInvalidProcCall, "The cryptographic library cannot start.", "KeptSeal");
        Begin(nullptr, 0, use, inputsKey);
    }
}

KeptSeal::KeptSeal(std::string_view use, std::uint64_t inputsKey, FormerKey key) {
    Secret secret = CurrentSecret();
    {
        SecretStore& s = Store();
        std::lock_guard<std::mutex> hold(s.lock);
        if (key.n >= s.former.size()) {
            sodium_memzero(secret.data(), secret.size());
            Raise(errInvalidProcCall, "No such key was set aside.", "KeptSeal");
        }
        std::copy(s.former[key.n].begin(), s.former[key.n].end(), secret.begin());
    }
    Begin(secret.data(), secret.size(), use, inputsKey);
    sodium_memzero(secret.data(), secret.size());
}

void KeptSeal::Begin(const unsigned char* key, std::size_t keyBytes, std::string_view use,
                     std::uint64_t inputsKey) {
    static_assert(sizeof(crypto_generichash_state) <= sizeof state_);
    crypto_generichash_init(State(state_), key, keyBytes, kKeptSealBytes);
    // The use's length first, so that no use and key run into the bytes of another.
    unsigned char head[16];
    PutU64(head, use.size());
    Add(head, 8);
    Add(use.data(), use.size());
    PutU64(head + 8, inputsKey);
    Add(head + 8, 8);
}

namespace {
std::atomic<std::uint64_t> bytesAdded{0};
}  // namespace

std::uint64_t KeptSealBytesAdded() { return bytesAdded.load(std::memory_order_relaxed); }

void KeptSeal::Add(const void* bytes, std::size_t n) {
    if (done_ || n == 0) return;
    bytesAdded.fetch_add(n, std::memory_order_relaxed);
    crypto_generichash_update(State(state_), static_cast<const unsigned char*>(bytes), n);
}

KeptSealValue KeptSeal::Value() {
    KeptSealValue out{};
    if (done_) Raise(errInvalidProcCall, "A seal is taken once.", "KeptSeal");
    done_ = true;
    crypto_generichash_final(State(state_), out.data(), out.size());
    return out;
}

bool KeptSeal::Holds(const unsigned char* stored) {
    const KeptSealValue made = Value();
    return sodium_memcmp(made.data(), stored, made.size()) == 0;
}

std::string FileSealText(const std::string& path, std::string_view use, std::uint64_t inputsKey,
                         SealKey key) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    KeptSeal seal(use, inputsKey, key);
    unsigned char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        seal.Add(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) return {};
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char c : seal.Value()) text += {digits[c >> 4], digits[c & 15]};
    return text;
}

}  // namespace m44::profile
