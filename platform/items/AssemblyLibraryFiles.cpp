// Writing the material library files from the layer table.
#include "platform/items/AssemblyLibraryFiles.h"

#include <filesystem>
#include <fstream>

#include "platform/items/ElementLibraries.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Error.h"

namespace m44::items {

namespace {

// Turns the CSV layer table into two library files that differ in their material names. Each row
// is checked, read into one record and encoded twice, once per edition, into two buffers. Both
// files are written after the last row has passed, so a bad row raises its error before either is
// touched. The column names here serve the count checks and the error messages, and their order
// must match the column numbers used below.
constexpr const char* kColumns[] = {"code",
                                    "name_ip",
                                    "name_si",
                                    "thickness_ft",
                                    "conductivity_btu_h_ft_f",
                                    "density_lb_ft3",
                                    "specific_heat_btu_lb_f",
                                    "r_value_h_ft2_f_btu",
                                    "weight_lb_ft2"};

}  // namespace

void WriteMaterialLibraries(const std::string& csvPath, const std::string& folder,
                            const std::string& designation) {
    const CsvRows rows = ReadCsvFile(csvPath);
    // Checks the number of header cells, not their wording; a reordered table would pass and be
    // read by position.
    if (rows.empty() || rows[0].size() != std::size(kColumns))
        Raise(errTypeMismatch, csvPath + ": the header must name the nine layer columns");
    std::string ip, si;
    for (std::size_t line = 1; line < rows.size(); ++line) {
        const auto& row = rows[line];
        if (row.size() != std::size(kColumns))
            Raise(errTypeMismatch,
                  csvPath + " line " + std::to_string(line + 1) + ": nine columns expected");
        auto number = [&](std::size_t c) {
            return static_cast<float>(CsvNumber(row[c], {csvPath, line + 1, kColumns[c]}));
        };
        LibraryMaterial m;
        m.used = -1;
        // A table value of 0.5 ft becomes 6 in. here.
        m.thickness = number(3) * 12.0f;  // the record holds feet; in memory inches
        m.conductivity = number(4);
        m.density = number(5);
        m.specificHeat = number(6);
        m.rValue = number(7);
        m.weight = number(8);
        // Edition 0 takes the name from column 1 and edition 1 from column 2; the numbers in the
        // record stay the same for both.
        for (int edition = 0; edition < 2; ++edition) {
            const std::string name = row[0] + " " + row[edition == 0 ? 1 : 2];
            // Measures the width in code page 1252, where a letter such as é takes one byte
            // instead of the two of UTF-8. The code and the blank after it count towards the
            // limit.
            if (Utf8ToCp1252(name).size() > kMaterialNameWidth)
                Raise(errOverflow, "The material name \"" + name + "\" is longer than " +
                                       std::to_string(kMaterialNameWidth) + " characters");
            m.name = name;
            (edition == 0 ? ip : si) += EncodeMaterial(m);
        }
    }
    WriteLibraryFile(folder, designation + "MLE.RO", ip);
    WriteLibraryFile(folder, designation + "MLM.RO", si);
}

}  // namespace m44::items
