// Fuzz target: INI profiles (project descriptors, settings) parsed, read, edited and
// written back, and the codec of stored profile values.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/ValueCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using m44::profile::IniDocument;
    const std::string_view bytes = m44::fuzz::AsText(data, size);
    // Any text survives the value codec unchanged.
    if (m44::profile::DecodeProfileValue(m44::profile::EncodeProfileValue(bytes)) != bytes)
        __builtin_trap();

    IniDocument doc = IniDocument::Parse(bytes);
    for (const std::string& section : doc.SectionNames())
        for (const std::string& key : doc.KeyNames(section))
            (void)m44::profile::DecodeProfileValue(doc.Get(section, key).value_or(""));
    // An edit of a damaged file keeps it readable: what the document holds after the edit
    // is what a fresh parse of its text holds.
    const std::string_view value = bytes.substr(0, 64);
    if (!doc.Set("Fuzz", "Key", value)) {
        const IniDocument back = IniDocument::Parse(doc.Serialize());
        if (back.Get("Fuzz", "Key") != doc.Get("Fuzz", "Key")) __builtin_trap();
    }
    const std::vector<std::string> names = doc.SectionNames();
    if (!names.empty()) doc.DeleteSection(names.front());
    (void)doc.Serialize();
    return 0;
}
