// Which bytes a file name stands for, as far as a stat and a database's header tell: the stamp
// the kept keys of results take of their input files, and the stamps of a file copied (before
// and after the copy, and of the copy), which prove the copy holds the bytes its source had.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace m44::win {

// Which bytes a file name stands for as far as a stat and its database header tell.
struct ChangeStamp {
    bool present = false;
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, mtimeNs = 0, ctimeNs = 0;
    std::uint64_t counter = 0;  // a database's change counter and version-valid-for number
    // A database's write-ahead log beside it, whose commits the header does not count: its
    // size, its times and its header's checkpoint number and salts, folded into one number;
    // 0 when there is none with frames in it.
    std::uint64_t wal = 0;
    bool operator==(const ChangeStamp& o) const {
        return present == o.present && device == o.device && inode == o.inode && size == o.size &&
               mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs && counter == o.counter && wal == o.wal;
    }
};
// The stamp of `path` now; `sure` false when it was changed so lately that a later change may
// leave the same stamp.
ChangeStamp ChangeStampOf(const std::string& path, bool* sure = nullptr);

// A project folder's file as the open copied it into the work folder, or as a save copied the
// work folder's file into the project folder: either way the work file holds the bytes the
// project file holds.
struct CopiedFile {
    ChangeStamp source;   // the project folder's file, after the copy
    bool proved = false;  // its stamps before and after the copy equal, and sure
    ChangeStamp work;     // the work copy, just after the copy
    // The copy went the other way (a save): the work file is the one the program works on,
    // not a copy it has just made.
    bool saved = false;
};
// By file name (the same name in both folders).
using CopiedFiles = std::map<std::string, CopiedFile>;
// Copies with `copy` (true when it copied) the file `source` to `work`, its stamps taken
// before and after, and enters it into `into` under `name`. `written`: the stamp this
// program's own save left on `source`; a stamp of its own write proves the bytes at once, as
// the stamps of every file it writes do, however lately it was made.
bool CopyStamped(const std::string& name, const std::string& source, const std::string& work,
                 CopiedFiles& into, const std::function<bool()>& copy,
                 const ChangeStamp* written = nullptr);

}  // namespace m44::win
