// CDxf: one DXF rewrite job of the drawing manager (which drawing to read and write,
// what to do with its layers and texts) and the engine that carries it out.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/ByteSearch.h"

namespace m44::drawing {

// Largest drawing the engine reads, in bytes: the whole file is held in memory twice.
inline constexpr std::uint64_t kMaxDrawingBytes = 256ull * 1024 * 1024;

// Error number of a drawing whose layout the engine does not rely on (the classic
// runtime's "subscript out of range", which a missing landmark gives).
inline constexpr long kErrDrawingLayout = 9;

class CDxf {
  public:
    CDxf();

    std::string DxfInputFile;
    std::string DxfOutputFile;
    std::string DxfConfigFile;
    std::int16_t LayerAction = 2;  // laHIDE
    std::int16_t LayerCount = 0;
    std::int16_t TextCount = 0;

    // Appends one layer; no colour = 999 (keep the drawing's own colour number).
    void AddLayerToChange(const std::string& slayer, std::optional<double> nColor = std::nullopt);
    // Arrays with their lower bounds, as the automation arrays carry them.
    void AddAllLayersToChange(const std::vector<std::string>& saLayersIn, long layersLower,
                              const std::vector<double>* naColorsIn = nullptr,
                              long colorsLower = 0);
    void ClearLayersToChange();
    void AddTextToChange(const std::string& sSearch, const std::string& sReplace);
    void AddAllTextToChange(const std::vector<std::string>& saSearch, long searchLower,
                            const std::vector<std::string>& saReplace, long replaceLower);
    void ClearTextToChange();

    // Reads the change-configuration file when one is named, then writes the output.
    void MakeNewDXF();

    // Reads a change-configuration file's bytes into this job (the file reader without the
    // file): paths, layer action, layer list and text list.
    void ReadChangeConfig(std::string_view bytes);
    // Rewrites a drawing held in memory as this job says and returns the output bytes.
    // Raises with nothing produced when the drawing's layout is not the one relied on.
    std::string RewriteDrawing(std::string_view input);

    // The lists as they stand (for callers and checks).
    const std::vector<std::string>& Layers() const { return m_saLayers; }
    const std::vector<std::int16_t>& Colors() const { return m_naColors; }
    const std::vector<std::string>& SearchTexts() const { return m_saSearch; }
    const std::vector<std::string>& Replacements() const { return m_saReplace; }

    // Working state of the last run (1-based byte positions).
    long m_lLayerTablePos = 0;
    long m_lLayerTableEnd = 0;
    long m_lEntitiesPos = 0;
    long m_lLayerEntries = 0;

  private:
    // The replacement for a text value, looked up without regard to case.
    const std::string* FindReplacement(std::string_view value) const;

    std::vector<std::string> m_saLayers{""};
    std::vector<std::int16_t> m_naColors{0};
    std::vector<std::string> m_saSearch{""};
    std::vector<std::string> m_saReplace{""};
    // Search text folded to upper case -> index into the text arrays.
    std::map<std::string, std::size_t> m_colReplace;

    SkipTable tCrLf_, tLayer_, t62_, t0_, tText_;
    friend class DxfRun;
};

}  // namespace m44::drawing
