// The one gate for removing and replacing files.
//
// Every removal, rename over a file and sweep of a folder that this program does on the
// user's disk goes through a GuardedFolder. It acts only
//   - inside the one folder it was opened on, held by descriptor from then on. A folder the
//     user or the installation named is theirs: a link to it is followed once, and the guard
//     then acts in the folder it leads to (RealPath() says which). A folder this program makes
//     for itself inside another (a work folder) is opened without following a link: a link
//     there leads to someone else's files;
//   - on a plain file of that folder (never a link, never a folder), named by a plain name; and
//   - on a file whose proof the guard checks itself (a WriteProof), each a record made before
//     the file or when this program wrote it: its stamp as this program wrote it (SameFile),
//     the device and inode it had when this program made it (MadeHere), a row of the journal
//     its write recorded and flushed before the file was made (NotedIn), its bytes or a token
//     this program wrote into it (SameBytes, HoldsToken), or its name in the list that a
//     record of this program's own operation gives (ListedIn: a project's data-file list, a
//     save's manifest). The name's shape never proves a file: a user may name a file like a
//     staged one, and a list made of the target's own name, or a pattern every name of a
//     kind matches ("*", "*.*", "*.RTF"), is refused as no proof at all.
// A folder this program made for itself goes whole (RemoveOwnFolder) only by the record of
// its making (MakeFreshOwnFolder, StampOfFolder), or by a record's list that names it among others.
// Anything else is refused with a message and left exactly as it is. A name that is not
// there is not an error for a removal: there is nothing to remove.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace m44::win {

// Which file a name stood for when this program wrote it: device, inode, size and the time
// of the last change, as lstat tells them. Two stamps are equal only for the very same file,
// unchanged since.
struct FileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, mtimeSec = 0, mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
};

// What shows that a file is this program's own to remove or replace.
class WriteProof {
  public:
    enum Kind { Bytes, Token, Stamp, Made, Listed, Noted };

    // The file is byte-identical to `bytes` (a file this program writes the same each time).
    static WriteProof SameBytes(std::string bytes);
    // The file holds `token`, a random token this program wrote into it.
    static WriteProof HoldsToken(std::string token);
    // The file is the very one this program recorded when it wrote it.
    static WriteProof SameFile(FileStamp stamp);
    // The file is the very one CreateOwnFile made (its device and inode, which it recorded
    // then), whatever has been written into it since: a file a call made and takes out again
    // when it fails.
    static WriteProof MadeHere(FileStamp made);
    // The name is one of `names` (file names or the program's data-file patterns, with * and
    // ?, matched without regard to case; a hidden name only by a hidden one) that `record`, a
    // record of this program's own operation made before the file, gives: a project's
    // data-file list, a save's manifest proven by its generation. The guard matches the name
    // itself; `record` is named in a refusal. A catch-all pattern ("*", "*.*", "*.EXT") names
    // nothing, and a list whose only entry is the target's own name proves nothing of it.
    static WriteProof ListedIn(std::string record, std::vector<std::string> names);
    // The name is one `journal` recorded, and flushed, before the file was made: a file a
    // write of this program takes under a fresh name and removes when it is not needed.
    static WriteProof NotedIn(const class StageJournal& journal);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    const FileStamp& stamp() const { return stamp_; }
    const std::vector<std::string>& names() const { return names_; }
    // True when the proof's record names `name` (a Listed or a Noted proof).
    bool Names(const std::string& name) const;

  private:
    // A sweep proves a file by a journal a write cut short left (read and checked first).
    friend class GuardedFolder;
    WriteProof(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
    Kind kind_;
    std::string text_;
    FileStamp stamp_;
    std::vector<std::string> names_;
};

// The one rule for the names this program stages a write under: ".~" + the target's name +
// "-" + six small letters or digits, beside the target. The shape says nothing of whose a
// file is (a user may name a file so): a sweep removes only what a StageJournal names.
std::string StagedNameFor(const std::string& targetName);
bool IsStagedName(std::string_view name);

// What a guarded operation did.
struct GuardResult {
    bool done = false;    // removed or renamed (a removal of a name not there is done too)
    int error = 0;        // errno; ELOOP a link, EISDIR a folder, EPERM not proven ours
    std::string path;     // the file concerned
    std::string message;  // empty when done: why the file was left as it is
    explicit operator bool() const { return done; }
};

// Called with every refusal of every guard (the program shows or logs them; tests count
// them). One hook per process; an empty hook removes it.
using GuardRefusalHook = std::function<void(const GuardResult&)>;
void SetGuardRefusalHook(GuardRefusalHook hook);

// Whose a folder is: one the user or the installation named (a link to it is followed once),
// or one this program makes for itself inside another (a link there is refused).
enum class FolderIs { Named, Own };

class GuardedFolder {
  public:
    // Opens `folder` once and holds it. A missing name or one that is no folder is not
    // opened, nor an Own folder that is a link in its last part: every operation is then
    // refused with Message().
    explicit GuardedFolder(const std::string& folder, FolderIs whose = FolderIs::Named);
    ~GuardedFolder();
    GuardedFolder(const GuardedFolder&) = delete;
    GuardedFolder& operator=(const GuardedFolder&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return folder_; }
    // The folder the descriptor holds, links resolved (Path() when it is no link).
    const std::string& RealPath() const { return real_; }
    // For a message: "<path>" or "<path> (a link to <real path>)".
    std::string Where() const;
    // Why the folder could not be opened (empty when it is open).
    const std::string& Message() const { return message_; }

    // Removes the plain file `name` when `proof` holds for it.
    GuardResult Remove(const std::string& name, const WriteProof& proof);
    // Renames the plain file `from` over `to` when `proof` holds for `from` (a record's list
    // must name `to` as well when a file stands there); `to` must be missing or a plain file
    // (a link or a folder under its name is never replaced).
    GuardResult Replace(const std::string& from, const std::string& to, const WriteProof& proof);
    // As Replace, but a file under `to` is never replaced: refused with EEXIST.
    GuardResult Place(const std::string& from, const std::string& to, const WriteProof& proof);
    // Moves the plain file `name` of `source` (proven by `proof`) into this folder under the
    // same name, replacing a plain file there; a link or folder under it is never replaced.
    GuardResult MoveIn(GuardedFolder& source, const std::string& name, const WriteProof& proof);
    // Removes each plain file of the folder for which `proofFor` gives a proof that holds;
    // a name it gives none for is left without a word. The refusals are returned.
    std::vector<GuardResult> Sweep(
        const std::function<std::optional<WriteProof>(const std::string& name)>& proofFor);
    // The one sweep of a folder the program keeps its files in (a work folder, at an open, a
    // close or a retrieval): every plain file `listed` names and what the journals of writes
    // cut short name (SweepJournals); anything else stays as it is.
    std::vector<GuardResult> SweepOwn(const WriteProof& listed);
    // What writes of this program cut short left here: every plain file that a journal of
    // this folder names (one a write made here and flushed before its first file), unless
    // the write that made it still runs; then the journal itself. A name of the staged
    // shape that no journal names is left as it is.
    struct JournalSweep {
        std::vector<std::string> removed;  // the files the journals named that were here
        std::vector<GuardResult> refused;
    };
    JournalSweep SweepJournals();

    // The stamp of the plain file `name` (nothing for a link, a folder or a missing name).
    std::optional<FileStamp> StampOf(const std::string& name) const;
    // What stands under `name`: 0 nothing, 'f' a plain file, 'l' a link, 'd' a folder,
    // 'o' anything else.
    char KindOf(const std::string& name) const;
    // Flushes the folder's entries to disk; errno on failure.
    int Sync() const;
    // Reads the plain file `name` whole into `out` (never through a link; a file of more than
    // 64 MB is not read); errno on failure.
    int ReadFile(const std::string& name, std::string& out) const;

  private:
    friend class StagedFile;
    friend class StageJournal;
    GuardResult Move(const GuardedFolder& source, const std::string& from, const std::string& to,
                     const WriteProof& proof, bool replace);
    GuardResult Refuse(const std::string& name, int error, const std::string& why) const;
    // An empty string when `proof` holds for the plain file `name`, else why not.
    std::string Check(const std::string& name, const WriteProof& proof) const;
    std::string folder_, real_, message_;
    int fd_ = -1;
};

// The record a write of this program makes in a folder before it takes fresh names there:
// each name is written and flushed to disk (the journal's entry in the folder too) before
// the caller makes the file. The journal goes when the write is settled (Settle, or the
// object going); one a kill left names what SweepJournals may remove, and nothing else.
class StageJournal {
  public:
    // Nothing is written before the first Note. The folder is the one `folder` holds.
    explicit StageJournal(const GuardedFolder& folder);
    ~StageJournal();
    StageJournal(const StageJournal&) = delete;
    StageJournal& operator=(const StageJournal&) = delete;

    // Records the hidden plain name `name` and flushes the record; errno on failure (the
    // caller must then not make the file: nothing would prove it its own). EEXIST when a
    // file stands under the name already: it is not the write's, and is never named.
    int Note(const std::string& name);
    // Records every name of `names` with one flush (a write that is about to make several
    // files); nothing is recorded when one of them cannot be (EEXIST as above).
    int Note(const std::vector<std::string>& names);
    // `name` was not taken after all (something stood there): the record no longer names it.
    void Drop(const std::string& name);
    // Whether the journal names `name`, or a database's companion of a name it names (the
    // "-journal", "-wal", "-shm" and ".ldb" files made beside a database being written).
    bool Names(const std::string& name) const;
    // Every file the journal names was put in place or removed: the journal goes.
    void Settle();
    // The write is left for a later sweep to take out: the journal stays as it is on disk.
    void Keep();
    // Whether the journal is kept in the folder `folder` holds (the very folder, whatever
    // either was opened by).
    bool IsOf(const GuardedFolder& folder) const;

  private:
    friend class WriteProof;
    int Append(const std::string& row);
    int dirfd_ = -1;
    std::string name_;
    std::vector<std::string> rows_;
    std::optional<FileStamp> made_;
};

// What a journal file holds: its folder (device and inode), the process that wrote it and
// when that process started, and the names it still stands for. False for anything that is
// not a whole journal of this program.
struct StageJournalText {
    std::uint64_t device = 0, inode = 0;
    long pid = 0;
    std::string started;
    std::vector<std::string> names;
};
bool ParseStageJournal(std::string_view text, StageJournalText& out);
// The name a journal file is kept under starts so (the name only finds it; its content
// proves it).
inline constexpr std::string_view kStageJournalPrefix = ".~m44stagelog.";

// A new file written under a fresh name beside its target and then put in the target's
// place, or thrown away: the one way this program writes a file whole. The fresh name is one
// nothing held (the file is created exclusively, or the name is proven free just before a
// writer that creates files by path takes it), and once the writer is done its stamp is
// taken, so the rename and the removal act on this very file only. A staged file neither
// committed nor kept is removed when the object goes.
class StagedFile {
  public:
    explicit StagedFile(const std::string& target);
    // A write that is one of many of an operation (a save staging each of its files): the
    // fresh name is recorded in the operation's journal, and the commit leaves the flush of
    // the folder's names to the operation, which flushes the folder once before anything
    // relies on them. A journal of another folder is not used: the write keeps its own.
    StagedFile(const std::string& target, StageJournal& operation);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The file that is to be replaced or created, and the fresh name the writer writes.
    const std::string& Target() const { return target_; }
    const std::string& Path() const { return path_; }
    // Empty while the folder is open and the journal recorded; else why nothing can be
    // staged there.
    const std::string& Message() const {
        return folder_.Message().empty() ? message_ : folder_.Message();
    }

    // Creates the fresh file exclusively and returns its descriptor (the caller writes and
    // closes it), or -1 with errno set.
    int Create(unsigned mode = 0666);
    // Takes the stamp of the written file; call once the writer has closed it. False when
    // no plain file stands under the fresh name.
    bool Seal();
    // Puts the sealed file in the target's place. `replace` false: a file under the target's
    // name is never replaced (the result's error is then EEXIST).
    GuardResult Commit(bool replace = true);
    // Removes the staged file (a name not there is done).
    GuardResult Discard();

  private:
    void TakeName();
    GuardedFolder folder_;
    StageJournal own_;
    StageJournal* journal_ = &own_;
    bool operation_ = false;  // the journal is an operation's, which flushes the folder
    std::string target_, targetName_, name_, path_, message_;
    std::optional<FileStamp> stamp_;
    bool settled_ = false;
};

// Writes `bytes` as the whole of `target` through a staged file (flushed to disk before it
// takes the name). Not done, with the reason, when it cannot be written or put in place.
GuardResult WriteFileWhole(const std::string& target, std::string_view bytes, bool replace = true);

// A path split into its folder and plain name, for the one-file helpers below.
GuardResult GuardedRemove(const std::string& path, const WriteProof& proof);
GuardResult GuardedReplace(const std::string& from, const std::string& to, const WriteProof& proof);
// Removes the folder `path` that this program made for itself (a private temporary or
// staging folder) with everything in it, when `proof` holds for it: the MadeHere record of
// its making (the folder held must have that device and inode), or a record's list that
// names it (never by its own name alone). Nothing is followed: a link inside is removed
// itself, and a `path` that is a link is refused. A folder not there is done.
GuardResult RemoveOwnFolder(const std::string& path, const WriteProof& proof);
// The record of the folder `path` just made (its device and inode, as lstat tells them), the
// proof (WriteProof::MadeHere) that it is the folder this program made, whatever is later put
// under its name; nothing for a link, a missing name or anything that is no folder.
std::optional<FileStamp> StampOfFolder(const std::string& path);
// Makes a new folder (mode 0700) from `pathTemplate`, whose last six characters "XXXXXX" are
// replaced in place by ones no folder there had (mkdtemp), and gives the record of its
// making; nothing, with `error` set to the system's error number, when it cannot be made.
std::optional<FileStamp> MakeFreshOwnFolder(std::string& pathTemplate, int& error);

// A record this program keeps, in a file of its own, of the files or folders it made in a
// folder, so that a later run takes out exactly those: each by its name and its stamp as it
// was made or written. Its text is lines; ParseMadeRecord is false for anything that is not
// a whole record of this program (the rows are then not taken).
struct MadeEntry {
    std::string name;  // a plain name of the folder
    FileStamp stamp;
    bool operator==(const MadeEntry&) const = default;
};
std::string MadeRecordText(const std::vector<MadeEntry>& made);
bool ParseMadeRecord(std::string_view text, std::vector<MadeEntry>& out);
// Makes the new, empty plain file `path` (nothing may be under the name, not even a link)
// and gives its stamp, the proof (WriteProof::MadeHere) that it is the file this call made;
// nothing, with `error` set to the system's error number, when it cannot be made.
std::optional<FileStamp> CreateOwnFile(const std::string& path, int& error);
// The stamp of the plain file at `path` (nothing for a link, a folder or a missing file).
std::optional<FileStamp> StampOfFile(const std::string& path);

// True for a name of the folder itself: not empty, no '/', no NUL, not "." or "..".
bool IsPlainFileName(const std::string& name);

}  // namespace m44::win
