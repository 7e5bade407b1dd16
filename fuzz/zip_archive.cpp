// Fuzz target: ZIP archives listed and extracted (every entry) into a scratch folder.
#include <filesystem>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/zip/ZipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path archive = m44::fuzz::InputFile(data, size, "input.zip");
    std::vector<m44::zip::ZipEntryInfo> entries;
    m44::zip::ListEntries(archive, entries);
    const fs::path out = m44::fuzz::Scratch() / "out";
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out);
    // Results (damage, bad CRC, no match) are ordinary outcomes here; only a crash, an
    // escaped exception or a file written outside `out` is a finding.
    m44::zip::UnzipFiles(archive, out, "*");
    for (const auto& e : fs::directory_iterator(m44::fuzz::Scratch().path()))
        if (e.path() != archive && e.path() != out) __builtin_trap();
    return 0;
}
