// Fuzz target: the section scan of the file integrity verifier's file list.
#include "fuzz/FuzzSupport.h"
#include "tools/verifier/FileList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const std::string& s :
         m44::tools::verifier::ScanSectionTexts(m44::fuzz::AsText(data, size)))
        if (s.find('\r') != s.npos) __builtin_trap();  // a section text never spans a line
    return 0;
}
