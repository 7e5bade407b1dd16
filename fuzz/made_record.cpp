// Fuzz target: the record a run keeps of the files and folders it made, read by a later run
// that takes out exactly those. Every row taken names a plain name of the folder, and a
// record read back from its own text names the same rows; then, as the record of a scratch
// folder, only a file whose stamp a row gives is removed.
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/win/FileGuard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = m44::fuzz::AsText(data, size);
    const unsigned char choice = m44::fuzz::TakeChoice(text);
    std::vector<m44::win::MadeEntry> rows;
    if (!m44::win::ParseMadeRecord(text, rows)) return 0;
    for (const m44::win::MadeEntry& m : rows)
        if (!m44::win::IsPlainFileName(m.name) || m.name.find('\n') != std::string::npos)
            __builtin_trap();
    std::vector<m44::win::MadeEntry> again;
    if (!m44::win::ParseMadeRecord(m44::win::MadeRecordText(rows), again) || again != rows)
        __builtin_trap();
    if (choice % 2 == 0) return 0;
    namespace fs = std::filesystem;
    const fs::path folder = m44::fuzz::Scratch().path() / "made";
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream(folder / "notes.txt") << "the user's";
    m44::win::GuardedFolder guard(folder.string());
    const std::optional<m44::win::FileStamp> users = guard.StampOf("notes.txt");
    if (!users) return 0;
    for (const m44::win::MadeEntry& m : rows)
        if (guard.Remove(m.name, m44::win::WriteProof::SameFile(m.stamp)).done &&
            m.name == "notes.txt" && !(m.stamp == *users))
            __builtin_trap();
    for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
    return 0;
}
