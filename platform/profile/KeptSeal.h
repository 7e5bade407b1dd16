// The seal of every file the program keeps beside a project and takes back later without
// deriving it again (the kept weather year, the design results, the project index's record
// in the saved descriptor): a keyed BLAKE2b (libsodium's crypto_generichash) under the user's
// secret, over what the file is for, the key of the inputs it was made from and its bytes.
// Only this user's program can make a seal that holds: a file changed by a hand or another
// program, zeroed by a crash, or written for other inputs is refused and made again, whatever
// its bytes look like.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace m44::profile {

inline constexpr std::size_t kKeptSealBytes = 32;
using KeptSealValue = std::array<unsigned char, kKeptSealBytes>;

// The secret the seals are made with: 16 random bytes in "kept-year.key" of the user's
// settings folder, made there at the first use, a plain file of the user's that nobody else
// may read or write. A key the program cannot use is never used, nor kept in use: a plain
// file of the user's that others may read, or that holds no whole key, is set aside beside
// it (through the file guard, never over anything) and a new key made; a link, a folder or
// another user's file under the name is never followed nor replaced, and the key is kept
// under the other name (KeptSealSecretAlternate). Only when no key can be kept at all is a
// secret of this process alone used. `path` names another file (tests, the fuzz targets);
// empty gives back the user's.
std::string KeptSealSecretFile();
void UseKeptSealSecretFile(const std::string& path);
// The file the secret is taken from in this process: the one UseKeptSealSecretFile named, or
// the user's (KeptSealSecretFile). What the program keeps in the user's private state beside
// the key (the record of what an open proved) goes into its folder.
std::string KeptSealSecretInUse();
// The other name the key is kept under when a link, a folder or another user's file stands
// under `path` ("kept-year.2.key" beside "kept-year.key").
std::string KeptSealSecretAlternate(const std::string& path);
// What the user is to be told of the key, once (a key that could not be used set aside, the
// other name taken, no key kept at all); empty when there is nothing to tell, or it was told.
std::string TakeKeptSealNotice();

// The keys this user's program set aside beside its key (a key file others could read,
// moved aside and replaced by a new key): a seal that holds under one of them was made on this
// computer before the key was replaced. Never a reason to take a file (others could read
// those keys): only what the user is told of a file that is not taken. Looked at with the
// key, once a run.
std::size_t FormerKeptSealKeys();
// The `n`-th of those keys, for a seal made under it.
struct FormerKey {
    std::size_t n = 0;
};

// Whose key a seal is made under: the user's secret, or none. Without a key it is a digest
// anyone can make: for a record that travels with a project to other users (whose secret it
// cannot know) and guards against a file put in another's place, not against a forger.
enum class SealKey { User, None };

// A seal taken over bytes given in pieces of any size. `use` names what the file is for, so
// that a file sealed as one thing is never taken as another; `inputsKey` is the key of what
// the file was made from.
class KeptSeal {
  public:
    KeptSeal(std::string_view use, std::uint64_t inputsKey, SealKey key = SealKey::User);
    // A seal under a key set aside (FormerKeptSealKeys); raises for a key not there.
    KeptSeal(std::string_view use, std::uint64_t inputsKey, FormerKey key);
    KeptSeal(const KeptSeal&) = delete;
    KeptSeal& operator=(const KeptSeal&) = delete;
    void Add(const void* bytes, std::size_t n);
    // The seal of everything added; the object takes no more after it.
    KeptSealValue Value();
    // Whether the kKeptSealBytes at `stored` are the seal of everything added, compared in
    // constant time.
    bool Holds(const unsigned char* stored);

  private:
    void Begin(const unsigned char* key, std::size_t keyBytes, std::string_view use,
               std::uint64_t inputsKey);
    alignas(64) unsigned char state_[512];
    bool done_ = false;
};

// Every byte the seals of this process have taken (KeptSeal::Add), all seals together: what
// a file's seal costs is a pass over its bytes, so the tests hold a file hashed once a write
// and once a read by this count.
std::uint64_t KeptSealBytesAdded();

// The seal of the whole file at `path` (read, never followed through a link) as 64 lower-case
// hexadecimal digits; empty when it cannot be read.
std::string FileSealText(const std::string& path, std::string_view use, std::uint64_t inputsKey,
                         SealKey key = SealKey::User);

}  // namespace m44::profile
