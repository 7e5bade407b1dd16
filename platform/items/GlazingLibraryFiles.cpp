// Writing and reading the fixed-record window library files.
#include "platform/items/GlazingLibraryFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/items/ElementLibraries.h"
#include "platform/items/GlazingTables.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kBtuPerWattConductivity = 0.5777893;  // Btu/h.ft.F per W/m.K

std::string Field(const std::string& utf8, std::size_t bytes) {
    std::string b = Utf8ToCp1252(utf8);
    if (b.size() > bytes)
        Raise(errOverflow, "The library name \"" + utf8 + "\" is longer than " +
                               std::to_string(bytes) + " characters");
    b.append(bytes - b.size(), ' ');
    return b;
}

}  // namespace

LibraryGlass GlassRecord(const GlassType& g) {
    LibraryGlass r;
    r.nameIP = g.nameIP;
    r.nameSI = g.nameSI;
    r.transmissivity = static_cast<float>(g.transmittance);
    r.reflectivity = static_cast<float>(g.reflectance);
    r.absorptivity = static_cast<float>(g.absorptance);
    r.property4 = static_cast<float>(g.thicknessMm / kMmPerInch);
    r.property5 = static_cast<float>(g.conductivity * kBtuPerWattConductivity);
    return r;
}

void WriteGlazingLibraries(const std::string& folder, const std::string& designation) {
    std::string glass, gaps, frames, shades;
    for (const GlassType& g : GlassTypes()) {
        // Checked here too: a name the record would cut is a table error.
        Field(g.nameIP, kGlassNameWidth);
        Field(g.nameSI, kGlassNameWidth);
        glass += EncodeGlass(GlassRecord(g));
    }
    for (const GapType& g : GapTypes())
        gaps += Field(g.nameIP, kGapNameBytes) + Field(g.nameSI, kGapNameBytes);
    for (const FrameType& f : FrameTypes()) frames += Field(f.name, kGlazingNameBytes);
    for (const InternalShadeType& s : InternalShadeTypes())
        shades += Field(s.name, kGlazingNameBytes);
    WriteLibraryFile(folder, designation + "GLA.RO", glass);
    WriteLibraryFile(folder, designation + "GAP.RO", gaps);
    WriteLibraryFile(folder, designation + "FRA.RO", frames);
    WriteLibraryFile(folder, designation + "ISH.RO", shades);
}

std::vector<std::string> ReadGlazingNames(const std::string& path, std::size_t recordBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(errFileNotFound, "The window library " + path + " could not be opened");
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> names;
    for (std::size_t at = 0; recordBytes && at + recordBytes <= bytes.size(); at += recordBytes)
        names.push_back(Cp1252ToUtf8(std::string_view(bytes).substr(at, recordBytes)));
    return names;
}

}  // namespace m44::items
