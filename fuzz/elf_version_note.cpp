// Fuzz target: the version note read from an ELF file's bytes (the verifier and the
// version checks read it from files of any origin).
#include "fuzz/FuzzSupport.h"
#include "platform/win/VersionNote.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)m44::win::ParseElfVersionNoteBytes(m44::fuzz::AsText(data, size));
    return 0;
}
