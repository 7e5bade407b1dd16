// The read-only element libraries of the program folder: wall and roof assemblies and
// materials (750- and 58-byte records, thickness in feet on disk), glass types (70 bytes),
// gap types (60 bytes), frame and internal-shade names (35 bytes). Files of fixed-length
// records, no header; names Windows-1252, blank-padded; numbers little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace m44::items {

inline constexpr size_t kMaterialRecordBytes = 58, kAssemblyRecordBytes = 750;
inline constexpr size_t kGlassRecordBytes = 70, kGapRecordBytes = 60, kNameRecordBytes = 35;
inline constexpr size_t kMaterialNameWidth = 32, kAssemblyNameWidth = 48;
inline constexpr size_t kGlassNameWidth = 25, kGapNameWidth = 30;

// One material, also one layer of an assembly. Names keep their full width.
struct LibraryMaterial {
    std::string name;
    std::int16_t used = 0;   // -1 true, 0 false, as stored
    float thickness = 0;     // in (ft on disk)
    float conductivity = 0;  // Btu/h.ft.F
    float density = 0;       // lb/ft3
    float specificHeat = 0;  // Btu/lb.F
    float rValue = 0;        // h.ft2.F/Btu
    float weight = 0;        // lb/ft2
};

// One assembly: header values handed on unread, then layers 1 (inside film) to 10 (outside
// film).
struct LibraryAssembly {
    std::string name;
    float value1 = 0;
    std::int16_t intValue = 0;
    float value2 = 0, value3 = 0, value4 = 0, value5 = 0;
    std::array<float, 12> seriesA{}, seriesB{};
    float value6 = 0;
    std::array<LibraryMaterial, 10> layers{};
};

struct LibraryGlass {
    std::string nameIP, nameSI;
    float transmissivity = 0, reflectivity = 0, absorptivity = 0;
    float property4 = 0;  // pane thickness, in
    float property5 = 0;  // conductivity, Btu/h.ft.F
};

struct LibraryGap {
    std::string nameIP, nameSI;
};

// Whole records from the start of the bytes; a partial last record is ignored.
std::vector<LibraryMaterial> ParseMaterialLibrary(std::string_view bytes);
std::vector<LibraryAssembly> ParseAssemblyLibrary(std::string_view bytes);
std::vector<LibraryGlass> ParseGlassLibrary(std::string_view bytes);
std::vector<LibraryGap> ParseGapLibrary(std::string_view bytes);
std::vector<std::string> ParseNameLibrary(std::string_view bytes);

// The same from a file; a missing or unreadable file gives an empty list.
std::vector<LibraryMaterial> ReadMaterialLibrary(const std::string& path);
std::vector<LibraryAssembly> ReadAssemblyLibrary(const std::string& path);
std::vector<LibraryGlass> ReadGlassLibrary(const std::string& path);
std::vector<LibraryGap> ReadGapLibrary(const std::string& path);
std::vector<std::string> ReadNameLibrary(const std::string& path);

// The record bytes of each kind, as the installation writes them. A name longer than its
// field is cut; characters without a Windows-1252 byte become "?".
std::string EncodeMaterial(const LibraryMaterial& m);
std::string EncodeAssembly(const LibraryAssembly& a);
std::string EncodeGlass(const LibraryGlass& g);
std::string EncodeGap(const LibraryGap& g);
std::string EncodeName(std::string_view name);

// Writes a library file of record bytes as `name` in `folder`, in place of any file there;
// error 75 when it cannot be written whole.
void WriteLibraryFile(const std::string& folder, const std::string& name, const std::string& bytes);

}  // namespace m44::items
