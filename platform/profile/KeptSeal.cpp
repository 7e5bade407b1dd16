// The keyed seal of the files kept beside a project, and the user's secret it is made with.
#include "platform/profile/KeptSeal.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>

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
};
SecretStore& Store() {
    static SecretStore s;
    return s;
}

Secret CurrentSecret() {
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.secret) {
        if (sodium_init() < 0)
            Raise(errInvalidProcCall, "The cryptographic library cannot start.", "KeptSeal");
        const std::string path = s.file.empty() ? KeptSealSecretFile() : s.file;
        bool missing = false;
        s.secret = ReadSecret(path, &missing);
        if (!s.secret && missing) s.secret = MakeSecret(path);
        if (!s.secret) {
            Secret b{};
            randombytes_buf(b.data(), b.size());
            s.secret = b;
        }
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

void UseKeptSealSecretFile(const std::string& path) {
    SecretStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    s.file = path;
    if (s.secret) sodium_memzero(s.secret->data(), s.secret->size());
    s.secret.reset();
}

KeptSeal::KeptSeal(std::string_view use, std::uint64_t inputsKey, SealKey key) {
    static_assert(sizeof(crypto_generichash_state) <= sizeof state_);
    if (key == SealKey::User) {
        Secret secret = CurrentSecret();
        crypto_generichash_init(State(state_), secret.data(), secret.size(), kKeptSealBytes);
        sodium_memzero(secret.data(), secret.size());
    } else {
        if (sodium_init() < 0)
            Raise(errInvalidProcCall, "The cryptographic library cannot start.", "KeptSeal");
        crypto_generichash_init(State(state_), nullptr, 0, kKeptSealBytes);
    }
    // The use's length first, so that no use and key run into the bytes of another.
    unsigned char head[16];
    PutU64(head, use.size());
    Add(head, 8);
    Add(use.data(), use.size());
    PutU64(head + 8, inputsKey);
    Add(head + 8, 8);
}

void KeptSeal::Add(const void* bytes, std::size_t n) {
    if (done_ || n == 0) return;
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
