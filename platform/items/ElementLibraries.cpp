// Reading and writing the element libraries' fixed-length records.
#include "platform/items/ElementLibraries.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {

static_assert(std::endian::native == std::endian::little, "the records are little-endian");

// Reads fields in order from one record.
class Reader {
  public:
    explicit Reader(std::string_view rec) : rec_(rec) {}
    std::string Text(size_t width) {
        std::string s = Cp1252ToUtf8(rec_.substr(at_, width));
        at_ += width;
        return s;
    }
    float Real() {
        float v = 0;
        std::memcpy(&v, rec_.data() + at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    std::int16_t Int() {
        std::int16_t v = 0;
        std::memcpy(&v, rec_.data() + at_, sizeof v);
        at_ += sizeof v;
        return v;
    }

  private:
    std::string_view rec_;
    size_t at_ = 0;
};

class Writer {
  public:
    void Text(std::string_view utf8, size_t width) {
        std::string s = Utf8ToCp1252(utf8);
        s.resize(width, ' ');
        out_ += s;
    }
    void Real(float v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void Int(std::int16_t v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

constexpr float kInchesPerFoot = 12.0f;

LibraryMaterial ReadMaterial(Reader& r) {
    LibraryMaterial m;
    m.name = r.Text(kMaterialNameWidth);
    m.used = r.Int();
    m.thickness = r.Real() * kInchesPerFoot;
    m.conductivity = r.Real();
    m.density = r.Real();
    m.specificHeat = r.Real();
    m.rValue = r.Real();
    m.weight = r.Real();
    return m;
}

void WriteMaterial(Writer& w, const LibraryMaterial& m) {
    w.Text(m.name, kMaterialNameWidth);
    w.Int(m.used);
    w.Real(m.thickness / kInchesPerFoot);
    w.Real(m.conductivity);
    w.Real(m.density);
    w.Real(m.specificHeat);
    w.Real(m.rValue);
    w.Real(m.weight);
}

template <class T, class F>
std::vector<T> Records(std::string_view bytes, size_t width, F read) {
    std::vector<T> out;
    for (size_t at = 0; at + width <= bytes.size(); at += width) {
        Reader r(bytes.substr(at, width));
        out.push_back(read(r));
    }
    return out;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::vector<LibraryMaterial> ParseMaterialLibrary(std::string_view bytes) {
    return Records<LibraryMaterial>(bytes, kMaterialRecordBytes, ReadMaterial);
}

std::vector<LibraryAssembly> ParseAssemblyLibrary(std::string_view bytes) {
    return Records<LibraryAssembly>(bytes, kAssemblyRecordBytes, [](Reader& r) {
        LibraryAssembly a;
        a.name = r.Text(kAssemblyNameWidth);
        a.value1 = r.Real();
        a.intValue = r.Int();
        a.value2 = r.Real();
        a.value3 = r.Real();
        a.value4 = r.Real();
        a.value5 = r.Real();
        for (float& v : a.seriesA) v = r.Real();
        for (float& v : a.seriesB) v = r.Real();
        a.value6 = r.Real();
        for (LibraryMaterial& l : a.layers) l = ReadMaterial(r);
        return a;
    });
}

std::vector<LibraryGlass> ParseGlassLibrary(std::string_view bytes) {
    return Records<LibraryGlass>(bytes, kGlassRecordBytes, [](Reader& r) {
        LibraryGlass g;
        g.nameIP = r.Text(kGlassNameWidth);
        g.nameSI = r.Text(kGlassNameWidth);
        g.transmissivity = r.Real();
        g.reflectivity = r.Real();
        g.absorptivity = r.Real();
        g.property4 = r.Real();
        g.property5 = r.Real();
        return g;
    });
}

std::vector<LibraryGap> ParseGapLibrary(std::string_view bytes) {
    return Records<LibraryGap>(bytes, kGapRecordBytes, [](Reader& r) {
        LibraryGap g;
        g.nameIP = r.Text(kGapNameWidth);
        g.nameSI = r.Text(kGapNameWidth);
        return g;
    });
}

std::vector<std::string> ParseNameLibrary(std::string_view bytes) {
    return Records<std::string>(bytes, kNameRecordBytes,
                                [](Reader& r) { return r.Text(kNameRecordBytes); });
}

std::vector<LibraryMaterial> ReadMaterialLibrary(const std::string& path) {
    return ParseMaterialLibrary(FileBytes(path));
}
std::vector<LibraryAssembly> ReadAssemblyLibrary(const std::string& path) {
    return ParseAssemblyLibrary(FileBytes(path));
}
std::vector<LibraryGlass> ReadGlassLibrary(const std::string& path) {
    return ParseGlassLibrary(FileBytes(path));
}
std::vector<LibraryGap> ReadGapLibrary(const std::string& path) {
    return ParseGapLibrary(FileBytes(path));
}
std::vector<std::string> ReadNameLibrary(const std::string& path) {
    return ParseNameLibrary(FileBytes(path));
}

std::string EncodeMaterial(const LibraryMaterial& m) {
    Writer w;
    WriteMaterial(w, m);
    return w.Take();
}

std::string EncodeAssembly(const LibraryAssembly& a) {
    Writer w;
    w.Text(a.name, kAssemblyNameWidth);
    w.Real(a.value1);
    w.Int(a.intValue);
    w.Real(a.value2);
    w.Real(a.value3);
    w.Real(a.value4);
    w.Real(a.value5);
    for (float v : a.seriesA) w.Real(v);
    for (float v : a.seriesB) w.Real(v);
    w.Real(a.value6);
    for (const LibraryMaterial& l : a.layers) WriteMaterial(w, l);
    return w.Take();
}

std::string EncodeGlass(const LibraryGlass& g) {
    Writer w;
    w.Text(g.nameIP, kGlassNameWidth);
    w.Text(g.nameSI, kGlassNameWidth);
    w.Real(g.transmissivity);
    w.Real(g.reflectivity);
    w.Real(g.absorptivity);
    w.Real(g.property4);
    w.Real(g.property5);
    return w.Take();
}

std::string EncodeGap(const LibraryGap& g) {
    Writer w;
    w.Text(g.nameIP, kGapNameWidth);
    w.Text(g.nameSI, kGapNameWidth);
    return w.Take();
}

std::string EncodeName(std::string_view name) {
    Writer w;
    w.Text(name, kNameRecordBytes);
    return w.Take();
}

void WriteLibraryFile(const std::string& folder, const std::string& name,
                      const std::string& bytes) {
    const std::string path = (std::filesystem::path(folder) / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) Raise(errPathFileAccess, "Could not write " + path);
}

}  // namespace m44::items
