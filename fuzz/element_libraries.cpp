// Fuzz target: the element library files (assemblies, materials, glass, gaps, names), each
// read from the same bytes, and what is read encoded back to records of the right size.
#include "fuzz/FuzzSupport.h"
#include "platform/items/ElementLibraries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace m44::items;
    const std::string_view bytes = m44::fuzz::AsText(data, size);
    for (const auto& a : ParseAssemblyLibrary(bytes))
        if (EncodeAssembly(a).size() != kAssemblyRecordBytes) __builtin_trap();
    for (const auto& m : ParseMaterialLibrary(bytes))
        if (EncodeMaterial(m).size() != kMaterialRecordBytes) __builtin_trap();
    for (const auto& g : ParseGlassLibrary(bytes))
        if (EncodeGlass(g).size() != kGlassRecordBytes) __builtin_trap();
    for (const auto& g : ParseGapLibrary(bytes))
        if (EncodeGap(g).size() != kGapRecordBytes) __builtin_trap();
    for (const auto& n : ParseNameLibrary(bytes))
        if (EncodeName(n).size() != kNameRecordBytes) __builtin_trap();
    return 0;
}
