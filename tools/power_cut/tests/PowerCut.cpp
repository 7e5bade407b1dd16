// The log the shim writes, read back; the folder rebuilt from it.
#include "tools/power_cut/tests/PowerCut.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

namespace m44::tools::power_cut {
namespace fs = std::filesystem;

namespace {

// Empty fields are kept and the last one is pushed after the loop, so n tabs give n + 1 fields. An
// empty line gives one empty field, which is why ReadRecords may look at f[0] without a size
// check.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    f.push_back(cur);
    return f;
}

// A file that can't be opened reads as an empty string; no error is raised.
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The blob's name for `bytes`: as the shim names it (FNV-1a over the bytes, and the size).
std::string BlobName(const std::string& bytes) {
    // Start value and multiplier must stay equal to those in the shim's Picture, so that equal
    // bytes share one blob whichever side saw them first. The loop takes unsigned char because a
    // sign-extended byte would change the high bits of the hash.
    unsigned long long h = 1469598103934665603ULL;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%zu", h, bytes.size());
    return name;
}

// The text must match the shim's Identity character for character: Rebuild compares ids from
// "before" and "log" as plain strings. `s` is filled too, so callers take mode and times from the
// same call.
bool Identity(int dirfd, const char* path, int flags, struct statx& s, std::string& id) {
    if (::statx(dirfd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &s) != 0) return false;
    char text[128];
    std::snprintf(text, sizeof text, "%u:%u:%llu:%lld.%09u", s.stx_dev_major, s.stx_dev_minor,
                  static_cast<unsigned long long>(s.stx_ino),
                  static_cast<long long>(s.stx_btime.tv_sec), s.stx_btime.tv_nsec);
    id = text;
    return true;
}

// Seconds and nanoseconds in one number: 5 s and 7 ns give 5000000007. SetTimes splits it again.
long long Mtime(const struct statx& s) {
    return static_cast<long long>(s.stx_mtime.tv_sec) * 1000000000LL + s.stx_mtime.tv_nsec;
}

// The shim's record of a folder and its names, made here for the state before the run.
void PictureTree(const std::string& folder, const std::string& logFolder, std::ostream& out) {
    struct statx s;
    std::string id;
    if (!Identity(AT_FDCWD, folder.c_str(), AT_SYMLINK_NOFOLLOW, s, id)) return;
    out << "D\t0\t0\t" << id << '\t' << folder << '\n';
    // Files and subfolders are only gathered while the names are written. ReadRecords hangs each E
    // line on the record before it, so no F or D line may come between a D and its names.
    std::vector<std::string> files, folders;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        struct statx es;
        std::string eid;
        if (!Identity(AT_FDCWD, e.path().c_str(), AT_SYMLINK_NOFOLLOW, es, eid)) continue;
        const char kind = S_ISDIR(es.stx_mode) ? 'd' : S_ISLNK(es.stx_mode) ? 'l' : 'f';
        const std::string target = kind == 'l' ? fs::read_symlink(e.path()).string() : "-";
        // The mode is written in octal (0644 as "644") and read back with base 8. The stream must
        // return to decimal at once, or the time after it would come out in octal as well.
        out << "E\t" << kind << '\t' << eid << '\t' << std::oct << (es.stx_mode & 07777) << std::dec
            << '\t' << Mtime(es) << '\t' << target << '\t' << name << '\n';
        if (kind == 'd') folders.push_back(e.path().string());
        if (kind == 'f') files.push_back(e.path().string());
    }
    for (const std::string& f : files) {
        if (!Identity(AT_FDCWD, f.c_str(), AT_SYMLINK_NOFOLLOW, s, id)) continue;
        const std::string bytes = Bytes(f), blob = BlobName(bytes);
        std::ofstream(logFolder + "/blobs/" + blob, std::ios::binary) << bytes;
        out << "F\t0\t0\t" << id << '\t' << std::oct << (s.stx_mode & 07777) << std::dec << '\t'
            << Mtime(s) << '\t' << bytes.size() << '\t' << blob << '\t' << f << '\n';
    }
    // Each subfolder writes its own D record, even when it is empty. Links have kind 'l' and are
    // not entered.
    for (const std::string& d : folders) PictureTree(d, logFolder, out);
}

// Lines with an unknown letter or too few fields are skipped. `calls` may be null when the other
// calls needn't be counted.
void ReadRecords(const std::string& file, std::vector<Flush>& into,
                 std::map<std::string, size_t>* calls) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Fields(line);
        if (f[0] == "O" && f.size() >= 4) {
            if (calls) ++(*calls)[f[1]];
        } else if (f[0] == "D" && f.size() >= 5) {
            Flush d;
            d.n = std::stol(f[1]);
            d.folder = true;
            d.id = f[3];
            d.path = f[4];
            into.push_back(d);
        } else if (f[0] == "E" && f.size() >= 7 && !into.empty()) {
            Name n;
            n.kind = f[1][0];
            n.id = f[2];
            n.mode = static_cast<unsigned>(std::stoul(f[3], nullptr, 8));
            n.mtimeNs = std::stoll(f[4]);
            n.target = f[5];
            // The names belong to the latest record, which is their folder's D as long as a
            // folder's record is written in one piece.
            into.back().names[f[6]] = n;
        } else if (f[0] == "F" && f.size() >= 9) {
            Flush b;
            b.n = std::stol(f[1]);
            b.id = f[3];
            b.mode = static_cast<unsigned>(std::stoul(f[4], nullptr, 8));
            b.mtimeNs = std::stoll(f[5]);
            b.blob = f[7];
            b.path = f[8];
            into.push_back(b);
        }
    }
}

void SetTimes(const std::string& path, long long mtimeNs) {
    struct timespec t[2];
    // 5000000007 becomes 5 s and 7 ns. Access and modification time both get this value.
    t[0].tv_sec = t[1].tv_sec = mtimeNs / 1000000000LL;
    t[0].tv_nsec = t[1].tv_nsec = mtimeNs % 1000000000LL;
    ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

std::string ShimPath() { return M44K_CUT_SHIM; }

void RemoveTree(const std::string& folder) {
    std::error_code ec;
    // A folder left read-only by a run is made writable again first.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // A folder that doesn't exist is no error here, so Begin can call this before the first run.
    fs::remove_all(folder, ec);
}

void CopyTree(const std::string& from, const std::string& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        const std::string dest = to + "/" + e.path().filename().string();
        // Links are tested first because is_directory follows them; a link to a folder would
        // otherwise be copied as a whole tree.
        if (e.is_symlink()) {
            fs::create_symlink(fs::read_symlink(e.path()), dest);
            continue;
        }
        if (e.is_directory()) {
            CopyTree(e.path().string(), dest);
        } else {
            fs::copy_file(e.path(), dest);
        }
        // Mode and times come after the contents: filling a folder moves its time, and a read-only
        // mode could stop the filling.
        struct stat st;
        if (::lstat(e.path().c_str(), &st) == 0) {
            ::chmod(dest.c_str(), st.st_mode & 07777);
            SetTimes(dest, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);
        }
    }
}

void Begin(const std::string& root, const std::string& logFolder) {
    RemoveTree(logFolder);
    // The shim doesn't make "blobs" itself, so it has to exist before the run.
    fs::create_directories(logFolder + "/blobs");
    std::ofstream out(logFolder + "/before");
    PictureTree(root, logFolder, out);
}

std::map<std::string, std::string> ShimEnv(const std::string& root, const std::string& logFolder,
                                           long killAt) {
    return {{"LD_PRELOAD", ShimPath()},
            {"M44K_CUT_ROOT", root},
            {"M44K_CUT_LOG", logFolder},
            {"M44K_CUT_KILL_AT", killAt > 0 ? std::to_string(killAt) : ""},
            // A sanitized program is preloaded the shim before its sanitizer's runtime.
            {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}};
}

void ClearLog(const std::string& logFolder) {
    fs::remove(logFolder + "/log");
    // The count must go with the log. If 12 were left in it, the next run's first flush would be
    // number 13 and a kill at flush 3 would never happen.
    fs::remove(logFolder + "/count");
}

int RunRecorded(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                const std::string& root, const std::string& logFolder, long killAt) {
    ClearLog(logFolder);
    std::map<std::string, std::string> all = env;
    // merge keeps keys that are already there, so a value in `env`, such as ASAN_OPTIONS, wins
    // over the shim's.
    all.merge(ShimEnv(root, logFolder, killAt));
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        for (const auto& [k, v] : all) ::setenv(k.c_str(), v.c_str(), 1);
        // execv wants a null-terminated array and doesn't search PATH, so argv[0] has to be a
        // path. If it fails, the child exits with 127.
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

Recording Read(const std::string& logFolder) {
    Recording r;
    r.logFolder = logFolder;
    ReadRecords(logFolder + "/before", r.before, nullptr);
    ReadRecords(logFolder + "/log", r.flushes, &r.calls);
    return r;
}

std::string Recording::Summary() const {
    size_t folders = 0;
    for (const Flush& f : flushes) folders += f.folder;
    std::string s =
        std::to_string(flushes.size()) + " flushes (" + std::to_string(folders) + " of folders)";
    for (const auto& [call, count] : calls) s += ", " + std::to_string(count) + " " + call;
    return s;
}

std::string Recording::Describe(size_t n, const std::string& root) const {
    if (n == 0 || n > flushes.size()) return "before the first flush";
    const Flush& f = flushes[n - 1];
    std::string path = f.path;
    // With root "/t/run", "/t/run/a.db" becomes "/a.db", and the root itself becomes "/".
    if (path.rfind(root, 0) == 0) path = path.substr(root.size());
    if (path.empty()) path = "/";
    return "flush " + std::to_string(n) + " of " + std::to_string(flushes.size()) + ": " +
           (f.folder ? "the folder " : "") + path;
}

void Rebuild(const Recording& r, size_t n, const std::string& root) {
    // Keyed by id, not path: a file flushed under one name and then renamed keeps its bytes, while
    // its name comes from the folder's last flush. The pointers lead into `r`.
    std::map<std::string, const Flush*> bytes, names;
    std::string rootId;
    auto take = [&](const Flush& f) {
        (f.folder ? names : bytes)[f.id] = &f;
        if (f.folder && f.path == root) rootId = f.id;
    };
    for (const Flush& f : r.before) take(f);
    // Later records replace earlier ones with the same id, so the last flush up to `n` counts.
    for (size_t i = 0; i < n && i < r.flushes.size(); ++i) take(r.flushes[i]);
    // Thrown before anything is removed, so `root` is still intact. `root` must be spelled as in
    // the records.
    if (rootId.empty()) throw std::runtime_error("the folder's own record is missing: " + root);
    RemoveTree(root);
    std::set<std::string> made;  // a folder reached twice (a loop of names) is made once
    std::function<void(const std::string&, const std::string&, long long)> build =
        [&](const std::string& id, const std::string& path, long long mtimeNs) {
            fs::create_directories(path);
            if (!made.insert(id).second) return;
            auto it = names.find(id);
            if (it != names.end())
                for (const auto& [name, e] : it->second->names) {
                    const std::string p = path + "/" + name;
                    if (e.kind == 'l') {
                        fs::create_symlink(e.target, p);
                    } else if (e.kind == 'd') {
                        // The folder is filled before its mode is set, since a read-only one could
                        // refuse new names.
                        build(e.id, p, e.mtimeNs);
                        ::chmod(p.c_str(), e.mode);
                    } else {
                        auto b = bytes.find(e.id);
                        std::ofstream out(p, std::ios::binary);
                        if (b != bytes.end())
                            out << Bytes(r.logFolder + "/blobs/" + b->second->blob);
                        // Closed before the time is set, because writing out buffered bytes would
                        // move it again.
                        out.close();
                        ::chmod(p.c_str(), b != bytes.end() ? b->second->mode : e.mode);
                        SetTimes(p, b != bytes.end() ? b->second->mtimeNs : e.mtimeNs);
                    }
                }
            // Set last, as each name made inside changes the folder's time.
            SetTimes(path, mtimeNs);
        };
    build(rootId, root, 0);
}

}  // namespace m44::tools::power_cut
