// Reading the installation's databases from the outside-client tests, which link only the
// library's public header, through the sqlite3 program.
#pragma once

#include <cstdio>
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

}  // namespace kvz11_test
