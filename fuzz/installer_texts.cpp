// Fuzz target: the texts the installer programs take from their request and update files:
// field values read as literals of a field's type, and version pairs compared.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/MsgBox.h"
#include "tools/table_update/Status.h"
#include "tools/version_check/VerChk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static m44::fuzz::QuietBoxes boxes;
    static m44::forms::UiHost host(boxes);
    static const int kTypes[] = {m44::db::dbBoolean, m44::db::dbByte,   m44::db::dbInteger,
                                 m44::db::dbLong,    m44::db::dbDouble, m44::db::dbDate,
                                 m44::db::dbText,    m44::db::dbMemo,   m44::db::dbCurrency};
    const std::string text(m44::fuzz::AsText(data + 1, size - 1));
    try {
        const auto v = m44::tools::dbupdate::FieldValue(host, kTypes[data[0] % 9], text);
        // Text fields keep the text with no double quote and no doubled single quote.
        if (data[0] % 9 == 6) {
            const std::string t = v.AsText();
            if (t.find('"') != std::string::npos || t.find("''") != std::string::npos)
                __builtin_trap();
        }
    } catch (const m44::RuntimeError& e) {
        if (e.Number() != 3075) __builtin_trap();  // the one documented refusal
    }
    // Two versions split at the first NUL: the order is strict (never both greater).
    const size_t cut = text.find('\0');
    const std::string a = text.substr(0, cut),
                      b = cut == std::string::npos ? "" : text.substr(cut + 1);
    if (m44::tools::verchk::VersionIsGreater(a, b) && m44::tools::verchk::VersionIsGreater(b, a))
        __builtin_trap();
    return 0;
}
