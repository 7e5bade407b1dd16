// The power-cut replay and the kill at each flush: a run of a program is recorded by the
// preloaded shim (cut_shim.c), every flush under one folder with a picture of what it made
// durable; the folder can then be rebuilt as a power cut after any flush leaves it, as POSIX
// reads a flush: a folder holds the names it held at its last flush (fsync of the folder), a
// file the bytes it held at its last flush (fsync or fdatasync of the file), and a file made
// since and never flushed is empty. What was there before the run counts as flushed.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace m44::tools::power_cut {

// One name of a flushed folder.
struct Name {
    char kind = 'f';  // 'f' file, 'd' folder, 'l' link
    std::string id;   // device, inode and birth time
    unsigned mode = 0;
    long long mtimeNs = 0;
    std::string target;  // a link's
};

// One flush: a file's bytes (a blob of the log folder) or a folder's names.
struct Flush {
    long n = 0;  // 1-based, in the order the run made them; 0 for what was there before
    bool folder = false;
    std::string id, path, blob;
    unsigned mode = 0;
    long long mtimeNs = 0;
    std::map<std::string, Name> names;
};

struct Recording {
    std::vector<Flush> before;            // the folder as it stood when the run began
    std::vector<Flush> flushes;           // the run's, in order
    std::map<std::string, size_t> calls;  // every other call recorded, by kind
    std::string logFolder;
    // "12 flushes (3 of folders), 40 pwrite, 2 rename, ..."
    std::string Summary() const;
    // What flush `n` was of, the root's path taken off ("fsync QZT42INX.MDB-journal").
    std::string Describe(size_t n, const std::string& root) const;
};

// The shared library preloaded into the runs (built beside this library).
std::string ShimPath();

// Pictures `root` as it stands into `logFolder` (emptied first) as the run's starting point.
void Begin(const std::string& root, const std::string& logFolder);

// The environment that preloads the shim into a program watching `root` (and kills it right
// after flush `killAt` when that is above 0).
std::map<std::string, std::string> ShimEnv(const std::string& root, const std::string& logFolder,
                                           long killAt = 0);
// Empties the log folder of an earlier run's log (not of the pictures Begin took).
void ClearLog(const std::string& logFolder);

// Runs `argv` with the shim preloaded and watching `root`, its environment `env` added to
// this one's; with `killAt` > 0 the run kills itself right after that flush. The wait
// status is returned.
int RunRecorded(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                const std::string& root, const std::string& logFolder, long killAt = 0);

// Reads what Begin and the run left in `logFolder`.
Recording Read(const std::string& logFolder);

// Empties `root` and rebuilds it as a power cut right after flush `n` (0: before the first)
// leaves it.
void Rebuild(const Recording& r, size_t n, const std::string& root);

// A copy of a folder with its files' modes and times, links kept as links (the fresh state
// a run starts from, put back before each kill).
void CopyTree(const std::string& from, const std::string& to);
void RemoveTree(const std::string& folder);

}  // namespace m44::tools::power_cut
