// Fuzz target: the translation of Jet SQL to SQLite's dialect, for statements and for the
// SELECTs that recordsets plan.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/db/JetSql.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string sql(m44::fuzz::AsText(data, size));
    const auto linked = [](const std::string& table) {
        return table == "Linked" ? std::string("other.\"Linked\"") : std::string();
    };
    try {
        (void)m44::db::TranslateJetSql(sql, linked);
    } catch (const m44::RuntimeError&) {
    }
    try {
        (void)m44::db::PlanSelect(sql, linked);
    } catch (const m44::RuntimeError&) {
    }
    return 0;
}
