// Reading the installation's databases from the outside-client tests, which link only the
// library's public header, through the sqlite3 program.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvz11_test {

// One value of a query (or a statement) on a database of the installation; trailing line
// ends dropped.
inline std::string Sql(const std::filesystem::path& db, const std::string& query) {
    const std::string command = "sqlite3 -batch -noheader '" + db.string() + "' \"" + query + "\"";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// A fresh installation for a client test: a new folder `base` made from `pattern` (ending in
// XXXXXX), its "config" folder the user's settings folder, and the install tool run into
// `root`, its M44-K folder. False when a step failed.
inline bool InstallFresh(std::string pattern, std::filesystem::path& base,
                         std::filesystem::path& root, const std::string& installTool) {
    if (mkdtemp(pattern.data()) == nullptr) return false;
    base = pattern;
    root = base / "M44-K";
    std::filesystem::create_directories(base / "config");
    setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
    const std::string command = installTool + " --root '" + root.string() + "' > /dev/null";
    return std::system(command.c_str()) == 0;
}

}  // namespace kvz11_test
