// What the simulation-control tests and the benchmark share: a calculation run as a progress
// window runs it, and the run-error texts the installation ships.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engines/sim_control/Calculations.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/runtime/Csv.h"

namespace m44::testing {

// Runs `o`, noting each error event it raises as `number` and `text` ("<description> in
// <class> <method>"), and with `echo` also writing the text to the error output; the
// calculation's own answer.
inline bool CalculateNoting(simcontrol::ICalculation& o, long& number, std::string& text,
                            bool echo = false) {
    auto link = o.OnError().Connect([&](const ErrorEventArgs& e) {
        number = e.Number;
        text = e.Description + " in " + e.ClassName + " " + e.Method;
        if (echo) std::fprintf(stderr, "%s\n", text.c_str());
    });
    const bool ok = o.Calculate();
    o.OnError().Disconnect(link);
    return ok;
}

// Writes the run-error database at `file` with the texts of the installer's own table.
inline void WriteRunErrors(const std::string& file) {
    auto d = m44::db::CreateDatabase(file);
    m44::db::ExecSql(*d, "CREATE TABLE RPTErrors (nErrID INTEGER, szErrDescription TEXT)");
    std::ifstream in(M44_RPT_ERRORS_CSV);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto rows = m44::ParseCsv(text);
    for (std::size_t r = 1; r < rows.size(); ++r)
        d->Execute("INSERT INTO RPTErrors (nErrID, szErrDescription) VALUES (?, ?)",
                   {m44::db::Value(std::stol(rows[r][0])), m44::db::Value(rows[r][1])});
    d->Close();
}

}  // namespace m44::testing
