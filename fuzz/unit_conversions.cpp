// Fuzz target: the older project services library's unit-conversion table: the input is the
// installation's source table (unit_conversions.csv) built into the configuration
// database's UnitCnv table as the installation does, then loaded by the library; a loaded
// table converts every kind both ways and names every unit.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/ProjectSupport.h"
#include "install/Installer.h"
#include "platform/runtime/Error.h"
#include "project_services/LibraryState.h"
#include "project_services_v1/UnitConversions.h"

namespace {

namespace fs = std::filesystem;

// A schema with only the configuration database's UnitCnv table, beside a tables folder.
const fs::path& Schema() {
    static const fs::path schema = [] {
        const fs::path data = m44::fuzz::Scratch() / "units";
        fs::create_directories(data / "tables");
        std::ifstream in(fs::path(m44::install::DefaultDataDir()) / "schema" / "M44xycfg.json");
        const nlohmann::json all = nlohmann::json::parse(in);
        nlohmann::json mine;
        for (const auto& t : all.at("tables"))
            if (t.at("name") == "UnitCnv") mine["tables"].push_back(t);
        const fs::path file = data / "UnitCnv.json";
        m44::testing::WriteBytes(file, mine.dump());
        return file;
    }();
    return schema;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* st = new m44::ps::LibraryState(m44::fuzz::QuietHost());
    const fs::path& schema = Schema();
    const fs::path folder = schema.parent_path();
    m44::testing::WriteBytes(folder / "tables" / "unit_conversions.csv",
                             std::string(m44::fuzz::AsText(data, size)));
    const fs::path db = folder / "M44xycfg.mdb";
    std::error_code ec;
    fs::remove(db, ec);
    try {
        m44::install::BuildDatabase(schema.string(), folder.string(), db.string());
    } catch (const m44::RuntimeError&) {
        return 0;  // the installation refuses the table, naming its line and column
    }
    m44::ps1::UnitConversionTable table;
    std::string message;
    const bool loaded = table.Load(*st, db.string(), message);
    if (loaded && !message.empty()) __builtin_trap();
    if (!loaded) {
        if (table.Count() != 0) __builtin_trap();
        return 0;
    }
    for (int to = 0; to <= 1; ++to) {
        table.currentUnitOfMeasure = to;
        for (int kind = -1; kind <= m44::ps1::kLastCnv + 1; ++kind) {
            (void)table.ConvertUnitValue(1.5f, kind, to);
            (void)table.CnvToDevice(-40.0f, kind);
            (void)table.CnvFromDevice(3.0e38f, kind);
            (void)table.Lemvor(kind, to);
            (void)table.UnitStr(kind);
        }
    }
    (void)table.ByText("SQFT_TO_SQM");
    (void)table.ByText("1");
    return 0;
}
