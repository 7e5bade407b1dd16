// Archive creation over libzip, with each input read through our own source so that
// progress is reported per entry and a callback can stop the run.
#include "platform/zip/ZipWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/zip/FilePatterns.h"
#include "platform/zip/LibzipError.h"

namespace m44::zip {

namespace {

namespace fs = std::filesystem;

struct Input {
    fs::path source;
    std::string entryName;
    std::uint64_t size = 0;
    std::time_t mtime = 0;
};

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto f = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
        return f(x) < f(y);
    });
}

bool StatRegular(const fs::path& p, Input& in) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    in.source = p;
    in.entryName = p.filename().string();
    in.size = static_cast<std::uint64_t>(st.st_size);
    in.mtime = st.st_mtime;
    return true;
}

// Every regular file of `folder` whose name matches `pattern`, in name order.
std::vector<Input> MatchFolder(const fs::path& folder, const std::string& pattern, bool firstOnly) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        if (MatchesFilePattern(name, pattern)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), LessNoCase);
    std::vector<Input> found;
    for (const auto& name : names) {
        Input in;
        if (StatRegular(folder / name, in)) {
            found.push_back(std::move(in));
            if (firstOnly) break;
        }
    }
    return found;
}

ZipResult Expand(const std::vector<std::string>& items, std::vector<Input>& inputs) {
    for (const auto& item : items) {
        const fs::path path(item);
        const std::string last = path.filename().string();
        if (HasWildcard(last)) {
            auto found = MatchFolder(path.parent_path(), last, false);
            inputs.insert(inputs.end(), found.begin(), found.end());
            continue;  // a pattern that matches nothing is passed over
        }
        Input in;
        if (StatRegular(path, in)) {
            inputs.push_back(std::move(in));
            continue;
        }
        // A plain name that differs only in case, as the Windows file system would find it.
        std::vector<Input> found;
        if (!last.empty()) {
            std::error_code ec;
            for (fs::directory_iterator
                     it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec),
                 end;
                 !ec && it != end; it.increment(ec))
                if (TextEquals(it->path().filename().string(), last) &&
                    StatRegular(it->path(), in)) {
                    found.push_back(in);
                    break;
                }
        }
        if (found.empty()) return {zipFileNotFound, "file not found: " + item};
        inputs.push_back(std::move(found.front()));
    }
    if (inputs.empty()) return {zipNoMatch, "no files to add"};

    // Bare entry names must be unique; the same file listed twice is added once.
    std::vector<Input> unique;
    for (auto& in : inputs) {
        auto clash = std::find_if(unique.begin(), unique.end(), [&](const Input& u) {
            return TextEquals(u.entryName, in.entryName);
        });
        if (clash == unique.end()) {
            unique.push_back(std::move(in));
            continue;
        }
        std::error_code ec;
        if (!fs::equivalent(clash->source, in.source, ec))
            return {zipBadCommand, "two files would share the entry name " + in.entryName + ": " +
                                       clash->source.string() + " and " + in.source.string()};
    }
    inputs = std::move(unique);
    return {};
}

// State of one input file while libzip reads it.
struct SourceState {
    const Input* input = nullptr;
    ProgressTracker* progress = nullptr;
    std::FILE* file = nullptr;
    zip_error_t error{};
};

zip_int64_t ReadSource(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* s = static_cast<SourceState*>(userdata);
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            s->file = std::fopen(s->input->source.c_str(), "rb");
            if (!s->file) {
                zip_error_set(&s->error, ZIP_ER_OPEN, errno);
                return -1;
            }
            if (!s->progress->BeginEntry(s->input->entryName, s->input->size)) {
                zip_error_set(&s->error, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            return 0;
        case ZIP_SOURCE_READ: {
            const std::size_t n = std::fread(data, 1, static_cast<std::size_t>(len), s->file);
            if (n == 0 && std::ferror(s->file)) {
                zip_error_set(&s->error, ZIP_ER_READ, errno);
                return -1;
            }
            if (!s->progress->Advance(n)) {
                zip_error_set(&s->error, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            if (s->file) std::fclose(s->file);
            s->file = nullptr;
            if (!s->progress->EndEntry()) {
                zip_error_set(&s->error, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &s->error);
            if (!st) return -1;
            zip_stat_init(st);
            st->size = s->input->size;
            st->mtime = s->input->mtime;
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, data, len);
        case ZIP_SOURCE_FREE:
            if (s->file) std::fclose(s->file);
            s->file = nullptr;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// Flushes the bytes of the plain file at `path` to the disk; errno on failure.
int FlushFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && !err) err = errno;
    return err;
}

// The zip library writes a new archive into "<archive>.XXXXXX" beside it and renames that
// over the archive when whole; a write killed meanwhile leaves that file, and its name has
// the shape of a user's own ("Office.K4A.backup"), so nothing may ever remove it by name.
// The library therefore writes inside a fresh folder this program makes for itself beside
// the archive (its device and inode recorded as it is made): the library's temporary file
// and the finished archive live only there, the archive is moved out over the old one by its
// stamp, and the folder goes by the record of its making. The archive's folder keeps only
// what was there and the new archive.
class OwnStaging {
  public:
    explicit OwnStaging(const fs::path& archive)
        : folder_(archive.has_parent_path() ? archive.parent_path() : fs::path(".")) {
        std::string tmpl = (folder_ / (".~" + archive.filename().string() + "-XXXXXX")).string();
        const std::optional<win::FileStamp> made = win::MakeFreshOwnFolder(tmpl, error_);
        if (!made) return;
        path_ = tmpl;
        made_ = *made;
    }
    ~OwnStaging() {
        if (!path_.empty()) (void)win::RemoveOwnFolder(path_, win::WriteProof::MadeHere(made_));
    }
    OwnStaging(const OwnStaging&) = delete;
    OwnStaging& operator=(const OwnStaging&) = delete;

    bool Made() const { return !path_.empty(); }
    int Error() const { return error_; }
    fs::path Archive(const fs::path& archive) const { return fs::path(path_) / archive.filename(); }
    // Moves the finished archive, proven by the stamp taken once the library closed it, over
    // the one it replaces. The zip library flushes nothing: the archive's bytes are flushed
    // before it takes its name, and its folder (with the staging folder gone) after, so that
    // an archive called complete is on disk, bytes and name, whatever happens next.
    win::GuardResult Publish(const fs::path& archive) {
        const std::string name = archive.filename().string();
        win::GuardedFolder staging(path_, win::FolderIs::Own);
        const std::optional<win::FileStamp> written = staging.StampOf(name);
        if (!written) return {false, ENOENT, Archive(archive).string(), "no archive was written."};
        if (const int err = FlushFile(Archive(archive)))
            return {false, err, Archive(archive).string(), std::strerror(err)};
        win::GuardedFolder into(folder_.string());
        win::GuardResult moved = into.MoveIn(staging, name, win::WriteProof::SameFile(*written));
        if (!moved.done) return moved;
        (void)win::RemoveOwnFolder(path_, win::WriteProof::MadeHere(made_));
        path_.clear();
        if (const int err = into.Sync()) return {false, err, folder_.string(), std::strerror(err)};
        return moved;
    }

  private:
    fs::path folder_;
    std::string path_;
    win::FileStamp made_;
    int error_ = 0;
};

}  // namespace

ZipResult ZipFiles(const fs::path& archive, const std::vector<std::string>& items,
                   const ZipOptions& options) {
    if (items.empty()) return {zipBadCommand, "empty file list"};
    std::vector<Input> inputs;
    if (auto r = Expand(items, inputs); !r.ok()) return r;

    std::uint64_t totalBytes = 0;
    for (const auto& in : inputs) totalBytes += in.size;
    ProgressTracker progress(options.progress, totalBytes, inputs.size());

    OwnStaging staging(archive);
    if (!staging.Made())
        return {detail::CodeForSystemError(staging.Error(), zipCreateOutputError),
                archive.string() + ": " + std::strerror(staging.Error())};
    const fs::path written = staging.Archive(archive);
    int openErr = 0;
    zip_t* za = zip_open(written.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openErr);
    if (!za) {
        zip_error_t err;
        zip_error_init_with_code(&err, openErr);
        auto r = detail::FromLibzip(&err, true, archive.string());
        zip_error_fini(&err);
        return r;
    }
    std::vector<SourceState> states(inputs.size());
    auto fail = [&](ZipResult r) {
        zip_discard(za);
        for (auto& s : states) zip_error_fini(&s.error);
        return r;
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        auto& s = states[i];
        s.input = &inputs[i];
        s.progress = &progress;
        zip_error_init(&s.error);
        zip_source_t* src = zip_source_function(za, ReadSource, &s);
        if (!src) return fail(detail::FromLibzip(zip_get_error(za), true, inputs[i].entryName));
        const zip_int64_t idx =
            zip_file_add(za, inputs[i].entryName.c_str(), src, ZIP_FL_ENC_GUESS);
        if (idx < 0) {
            zip_source_free(src);
            return fail(detail::FromLibzip(zip_get_error(za), true, inputs[i].entryName));
        }
        const auto index = static_cast<zip_uint64_t>(idx);
        if (zip_set_file_compression(za, index, ZIP_CM_DEFLATE, 0) != 0 ||
            zip_file_set_mtime(za, index, inputs[i].mtime, 0) != 0 ||
            zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX,
                                             (S_IFREG | 0644u) << 16) != 0)
            return fail(detail::FromLibzip(zip_get_error(za), true, inputs[i].entryName));
    }
    if (zip_close(za) != 0) {
        // A failure inside one of our sources carries the more precise reason.
        zip_error_t* err = zip_get_error(za);
        for (auto& s : states)
            if (zip_error_code_zip(&s.error) != ZIP_ER_OK) err = &s.error;
        const std::string what = archive.string();
        return fail(detail::FromLibzip(err, true, what));
    }
    for (auto& s : states) zip_error_fini(&s.error);
    if (const win::GuardResult moved = staging.Publish(archive); !moved.done)
        return {detail::CodeForSystemError(moved.error, zipCreateOutputError),
                archive.string() + ": " + moved.message};
    progress.Finish();
    return {};
}

ZipResult ZipFiles(const fs::path& archive, std::string_view itemList, const ZipOptions& options) {
    return ZipFiles(archive, SplitItemList(itemList), options);
}

}  // namespace m44::zip
