// Fuzz target: CSV text, parsed, and then read as one of the installation's source tables
// (install/data/tables; the first byte chooses which, the rest is its text) into the
// databases whose schema names that table, as the installation step builds them.
#include "platform/runtime/Csv.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "install/Installer.h"
#include "platform/runtime/Error.h"

namespace {

namespace fs = std::filesystem;

struct Tables {
    fs::path data;                   // a copy of the installation's source tables
    std::vector<std::string> names;  // the table files, in name order
    std::vector<fs::path> schemas;   // the schema files
};

const Tables& Copy() {
    static const Tables t = [] {
        Tables c;
        c.data = m44::fuzz::Scratch() / "data";
        fs::copy(m44::install::DefaultDataDir(), c.data, fs::copy_options::recursive);
        for (const auto& e : fs::directory_iterator(c.data / "tables"))
            c.names.push_back(e.path().filename().string());
        std::sort(c.names.begin(), c.names.end());
        for (const auto& e : fs::directory_iterator(c.data / "schema"))
            c.schemas.push_back(e.path());
        std::sort(c.schemas.begin(), c.schemas.end());
        return c;
    }();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)m44::ParseCsv(m44::fuzz::AsText(data, size));
    } catch (const m44::RuntimeError&) {
        // An unterminated quote is refused with error 5: an ordinary outcome.
    }
    if (size == 0) return 0;
    const Tables& t = Copy();
    const std::string& name = t.names[data[0] % t.names.size()];
    const fs::path table = t.data / "tables" / name;
    const std::string original = m44::testing::ReadBytes(table);
    m44::testing::WriteBytes(table, std::string(m44::fuzz::AsText(data + 1, size - 1)));
    const fs::path dest = m44::fuzz::Scratch() / "table.mdb";
    for (const fs::path& schema : t.schemas) {
        if (m44::testing::ReadBytes(schema).find("tables/" + name) == std::string::npos) continue;
        std::error_code ec;
        fs::remove(dest, ec);
        try {
            m44::install::BuildDatabase(schema.string(), t.data.string(), dest.string());
        } catch (const m44::RuntimeError&) {
            // A table the installation cannot take is refused naming its file, line and
            // column, and no database is left behind.
            if (fs::exists(dest)) __builtin_trap();
        }
    }
    m44::testing::WriteBytes(table, original);
    return 0;
}
