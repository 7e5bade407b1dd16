// Fuzz target: the record an installation keeps in its root of the files it built, read by
// the next installation before it rebuilds any of them. A record read names only paths below
// the root (no empty, "." or ".." part, no leading '/', no control character), and the text
// made again from it reads back to the same record.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "install/InstallRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = m44::fuzz::AsText(data, size);
    m44::install::InstallRecord record;
    if (!m44::install::ParseInstallRecord(text, record)) {
        if (!record.built.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [path, built] : record.built) {
        if (path.empty() || path.front() == '/' || path.back() == '/') __builtin_trap();
        for (unsigned char c : path)
            if (c < 0x20 || c == 0x7F) __builtin_trap();
        const std::string parts = "/" + path + "/";
        if (parts.find("/../") != std::string::npos || parts.find("/./") != std::string::npos ||
            parts.find("//") != std::string::npos)
            __builtin_trap();
        if (built.stamp.size < 0 || built.bornNsec < 0 || built.bornNsec >= 1000000000)
            __builtin_trap();
    }
    m44::install::InstallRecord again;
    if (!m44::install::ParseInstallRecord(m44::install::InstallRecordText(record), again) ||
        again.built != record.built)
        __builtin_trap();
    return 0;
}
