// Rules for file, folder and project names.
#include "project_services/NameRules.h"

#include <sys/statvfs.h>

#include <cstring>

#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "project_services/modProject.h"

namespace m44::ps {

namespace {

const char* const kShortNameChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ$%`-@{}~!'#()._&";
const char* const kLongNameForbidden = "'<>:/|\\\"";
const char* const kProjectNameChars = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ$%`-@{}~!#()._";

bool InSet(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

long GetMaxNameLength(const std::string& path) {
    if (path.empty() || path[0] != '/') return 0;
    struct statvfs v {};
    std::string p = path;
    // The volume is that of the nearest existing folder on the way up.
    while (!p.empty() && statvfs(p.c_str(), &v) != 0) {
        auto pos = p.find_last_of('/');
        if (pos == std::string::npos || pos == 0) {
            p = "/";
            if (statvfs(p.c_str(), &v) != 0) return 0;
            break;
        }
        p.resize(pos);
    }
    return static_cast<long>(v.f_namemax);
}

bool ValidateShortFileName(LibraryState& st, const std::string& raw) {
    std::string name = StripNull(raw);
    auto dot = name.find('.');
    size_t base = dot == std::string::npos ? name.size() : dot;
    std::string msg;
    if (dot != std::string::npos && name.find('.', dot + 1) != std::string::npos)
        msg = "Invalid file or folder name.  Cannot have multiple periods in a name.";
    else if (base > 8)
        msg = "Invalid file or folder name.  This name is too long.  Please enter a shorter name.";
    else if (dot == 0)
        msg = "Invalid file or folder name.  Period is out of place.";
    else if (dot != std::string::npos && name.size() - dot - 1 >= 4)
        msg = "Invalid file or folder name.  Too many characters after the period.";
    else if (!name.empty() && name.back() == '.')
        msg = "Invalid file or folder name.  Period cannot be last character in name.";
    else {
        for (char c : name) {
            char u = Upper(c);
            if (InSet(u, kShortNameChars)) continue;
            if (u == ' ')
                msg =
                    "Invalid File or Folder name.  Spaces are invalid in file and folder names on "
                    "the drive you have selected.";
            else
                msg = "Invalid File or Folder name.  " + Parenthesize(std::string(1, u)) +
                      "  is not a valid character.";
            break;
        }
    }
    if (msg.empty()) return true;
    ShowErrorMessage(st, msg, 48, "Invalid File Name");
    return false;
}

bool ValidateLongFileName(LibraryState& st, const std::string& raw, int maxLength) {
    std::string name = StripNull(raw);
    std::string msg;
    if (name.empty())
        msg = "Invalid file or folder name.  Please enter a longer name.";
    else if (static_cast<long>(name.size()) > maxLength)
        msg = "Invalid file or folder name.  The name is too long.  Please enter a shorter name.";
    else if (name.front() == '.' || name.back() == '.')
        msg =
            "Invalid file or folder name.  A file or folder name cannot begin or end with a "
            "period(.).";
    else if (name.find_first_of(kLongNameForbidden) != std::string::npos ||
             name.find('\0') != std::string::npos)
        msg = std::string("Invalid file or folder name.  An invalid character(s) was used.  ") +
              "The following are invalid characters:  " + kLongNameForbidden;
    if (msg.empty()) return true;
    ShowErrorMessage(st, msg, 48, "Invalid File Name");
    return false;
}

bool ValidCharsInProjectName(LibraryState& st, const std::string& raw, int maxLength) {
    if (maxLength == 0) maxLength = st.giProjectNameLength;
    std::string name = StripNull(raw);
    std::string msg;
    if (name.empty())
        msg =
            "Invalid project name.  The project name is too short.  Please enter a longer project "
            "name.";
    else if (Len(name) > maxLength)
        msg =
            "Invalid project name.  The project name is too long.  Please enter a shorter project "
            "name.";
    else if (name.front() == '.')
        msg = "Invalid project name.  A project name cannot begin with a period.";
    else {
        std::string bad;
        for (char c : name) {
            char u = Upper(c);
            if (!InSet(u, kProjectNameChars)) bad += u;
        }
        if (!bad.empty())
            msg =
                "Invalid project name.  The following characters cannot be used in a project name: "
                " " +
                Parenthesize(bad);
    }
    if (msg.empty()) return true;
    ShowErrorMessage(st, msg, 48, "Invalid Project Name");
    return false;
}

bool ValidateProjectName(LibraryState& st, const std::string& name) {
    if (name.empty()) {
        st.host->MsgBox("Invalid project name.", 48, "Invalid Project Name");
        return false;
    }
    if (SameText(name, "Untitled")) {
        st.host->MsgBox("Invalid project name.  " + Bracket(name), 48, "Invalid Project Name");
        return false;
    }
    return true;
}

}  // namespace m44::ps
