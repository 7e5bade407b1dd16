// Fuzz target: the os-release text the verifier reads for the running system's name.
#include "fuzz/FuzzSupport.h"
#include "tools/verifier/SysInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = m44::fuzz::AsText(data, size);
    const std::string name = m44::tools::verifier::OsReleaseName(text);
    // The name is a part of one line of the text: never longer, never spanning lines.
    if (name.size() > text.size() || name.find('\n') != std::string::npos) __builtin_trap();
    (void)m44::tools::verifier::OSDescriptionFrom(text, "6.1.0");
    return 0;
}
