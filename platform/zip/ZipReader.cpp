// Archive listing and extraction over libzip: entries are checked before anything is
// written, and each file is written under a temporary name and renamed when complete.
#include "platform/zip/ZipReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "platform/win/FileGuard.h"
#include "platform/zip/FilePatterns.h"
#include "platform/zip/LibzipError.h"

namespace m44::zip {

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

// Opens an archive for reading; a damaged archive fails here because the directory is
// checked against the local headers.
zip_t* OpenArchive(const fs::path& archive, ZipResult& result) {
    struct stat st {};
    if (::stat(archive.c_str(), &st) != 0) {
        result = {zipFileNotFound, archive.string() + " does not exist"};
        return nullptr;
    }
    int openErr = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openErr);
    if (!za) {
        zip_error_t err;
        zip_error_init_with_code(&err, openErr);
        result = detail::FromLibzip(&err, false, archive.string());
        zip_error_fini(&err);
    }
    return za;
}

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

bool IsSymlinkEntry(zip_t* za, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0) return false;
    return opsys == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

bool ReadEntryInfo(zip_t* za, zip_uint64_t index, ZipEntryInfo& info) {
    zip_stat_t st;
    if (zip_stat_index(za, index, ZIP_FL_ENC_RAW, &st) != 0) return false;
    info.name = (st.valid & ZIP_STAT_NAME) ? st.name : "";
    info.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    info.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    info.modified = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
    info.isDirectory = !info.name.empty() && info.name.back() == '/';
    info.isSymlink = IsSymlinkEntry(za, index);
    return true;
}

class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int Close() {
        int rc = 0;
        if (fd_ >= 0) rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

// A new temporary file beside `target`, never following a link that is already there.
struct Job {
    zip_uint64_t index;
    ZipEntryInfo info;
    fs::path target;
};

ZipResult ExtractOne(zip_t* za, const Job& job, ProgressTracker& progress) {
    zip_file_t* zf = zip_fopen_index(za, job.index, 0);
    if (!zf) return detail::FromLibzip(zip_get_error(za), false, job.info.name);
    struct FileCloser {
        zip_file_t* f;
        ~FileCloser() {
            if (f) zip_fclose(f);
        }
    } closer{zf};

    // Written whole under a fresh name, then put in the target's place through the file
    // guard: never over a link or a folder standing under the target's name.
    win::StagedFile staged(job.target.string());
    Fd fd(staged.Create());
    if (fd.get() < 0)
        return {detail::CodeForSystemError(errno, zipCreateOutputError),
                "cannot create " + job.target.string() + ": " + std::strerror(errno)};
    auto fail = [&](ZipResult r) {
        fd.Close();
        (void)staged.Discard();
        return r;
    };

    if (!progress.BeginEntry(job.info.name, job.info.size))
        return fail({zipAppCancelled, job.info.name});
    char buf[65536];
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buf, sizeof buf);
        if (n < 0) return fail(detail::FromLibzip(zip_file_get_error(zf), false, job.info.name));
        if (n == 0) break;
        for (zip_int64_t off = 0; off < n;) {
            const ssize_t w = ::write(fd.get(), buf + off, static_cast<std::size_t>(n - off));
            if (w < 0) {
                if (errno == EINTR) continue;
                const int e = errno;
                return fail({detail::CodeForSystemError(e, zipCreateOutputError),
                             "cannot write " + job.target.string() + ": " + std::strerror(e)});
            }
            off += w;
        }
        total += static_cast<std::uint64_t>(n);
        // Data beyond the recorded size is refused as soon as it comes, not written out.
        if (total > job.info.size)
            return fail({zipUnexpectedEof, job.info.name + ": entry is longer than recorded"});
        if (!progress.Advance(static_cast<unsigned long long>(n)))
            return fail({zipAppCancelled, job.info.name});
    }
    if (total < job.info.size)
        return fail({zipUnexpectedEof, job.info.name + ": entry is shorter than recorded"});
    closer.f = nullptr;
    if (const int rc = zip_fclose(zf); rc != 0) {
        zip_error_t err;
        zip_error_init_with_code(&err, rc);
        auto r = detail::FromLibzip(&err, false, job.info.name);
        zip_error_fini(&err);
        return fail(r);
    }
    if (job.info.modified != 0) {
        const timespec times[2] = {{job.info.modified, 0}, {job.info.modified, 0}};
        ::futimens(fd.get(), times);
    }
    if (::fsync(fd.get()) != 0 || fd.Close() != 0) {
        const int e = errno;
        return fail({detail::CodeForSystemError(e, zipCreateOutputError),
                     "cannot write " + job.target.string() + ": " + std::strerror(e)});
    }
    if (!staged.Seal()) return fail({zipCreateOutputError, "cannot write " + job.target.string()});
    if (const win::GuardResult r = staged.Commit(); !r)
        return fail(
            {zipCreateOutputError, "cannot replace " + job.target.string() + ": " +
                                       (r.message.empty() ? std::strerror(r.error) : r.message)});
    if (!progress.EndEntry()) return {zipAppCancelled, job.info.name};
    return {};
}

}  // namespace

ZipResult ListEntries(const fs::path& archive, std::vector<ZipEntryInfo>& entries) {
    entries.clear();
    ZipResult result;
    ArchivePtr za(OpenArchive(archive, result));
    if (!za) return result;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        ZipEntryInfo info;
        if (!ReadEntryInfo(za.get(), static_cast<zip_uint64_t>(i), info))
            return detail::FromLibzip(zip_get_error(za.get()), false, archive.string());
        entries.push_back(std::move(info));
    }
    return {};
}

ZipResult UnzipFiles(const fs::path& archive, const fs::path& destFolder, std::string_view pattern,
                     const UnzipOptions& options) {
    const auto patterns = SplitItemList(pattern);
    if (patterns.empty()) return {zipBadCommand, "empty file pattern"};
    ZipResult result;
    ArchivePtr za(OpenArchive(archive, result));
    if (!za) return result;

    // Choose and check every entry before the first byte is written.
    std::vector<Job> jobs;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        Job job;
        job.index = static_cast<zip_uint64_t>(i);
        if (!ReadEntryInfo(za.get(), job.index, job.info))
            return detail::FromLibzip(zip_get_error(za.get()), false, archive.string());
        if (job.info.isDirectory) continue;
        const auto base = EntryBaseName(job.info.name);
        bool wanted = false;
        for (const auto& p : patterns) wanted = wanted || MatchesFilePattern(base, p);
        if (!wanted) continue;
        if (!IsSafeEntryName(job.info.name))
            return {zipStructureError,
                    "entry refused, it would leave the destination folder: " + job.info.name};
        if (job.info.isSymlink)
            return {zipStructureError, "entry refused, it is a symbolic link: " + job.info.name};
        jobs.push_back(std::move(job));
    }
    if (jobs.empty()) return {zipNoMatch, "no entry matches " + std::string(pattern)};

    std::error_code ec;
    if (!fs::is_directory(destFolder, ec))
        return {zipCreateOutputError, "destination folder not found: " + destFolder.string()};
    // Names already in the folder, by upper case, so that an entry replaces a file whose
    // name differs only in case instead of creating a second one beside it.
    std::map<std::string, std::string> existing;
    for (fs::directory_iterator it(destFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto name = it->path().filename().string();
        existing.emplace(Upper(name), name);
    }

    std::uint64_t totalBytes = 0;
    std::vector<Job> chosen;
    for (auto& job : jobs) {
        const std::string base(EntryBaseName(job.info.name));
        auto found = existing.find(Upper(base));
        job.target = destFolder / (found != existing.end() ? found->second : base);
        if (options.rename && !options.rename(job.info.name, job.target)) continue;
        totalBytes += job.info.size;
        chosen.push_back(std::move(job));
    }

    ProgressTracker progress(options.progress, totalBytes, chosen.size());
    for (const auto& job : chosen)
        if (auto r = ExtractOne(za.get(), job, progress); !r.ok()) return r;
    progress.Finish();  // everything is written; a late "stop" changes nothing
    return {};
}

}  // namespace m44::zip
