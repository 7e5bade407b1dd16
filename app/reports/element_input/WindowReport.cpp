// The "Window Constructions" section: size and overall values of each window and, for
// detailed glazing, its frame, internal shade, gap and glass layers.
#include "app/core/AppState.h"
#include "app/reports/element_input/ElementFrame.h"
#include "app/reports/element_input/ElementInputReports.h"
#include "platform/items/WindowData.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using namespace element;

namespace {

// A library name by position from 0; a position the library does not hold is said, not fatal.
std::string LibraryName(const std::vector<std::string>& names, int position) {
    // Both ends are checked before the cast, since a negative number would turn into a huge
    // position. A stored frame type of 30000 ends here.
    if (position < 0 || position >= static_cast<int>(names.size())) return "(not in library)";
    return Trim(names[static_cast<std::size_t>(position)]);
}

}  // namespace

// Prints one block per window and, for detailed glazing, a second one with the glass grid. The
// lambda reads the window through `o`, the same object RunFrame() is given, so it describes
// whichever window is loaded at that moment.
void pWindowConstructions(CIDOReport& r) {
    // Done before the run starts, so the library names are there when the first detailed window
    // looks up its frame and shade.
    r.LoadGlazingLibraries();
    auto window = std::make_unique<items::WindowData>();
    items::WindowData& o = *window;
    report::ReportDocument& d = *r.DocumentObject();
    const Writer w{d};
    const Units u{r};
    RunFrame(r, o, r.State().paths.g_szWindowFile, {"WINDOW.RTF", "Window Constructions"}, [&] {
        const bool detailed = o.DetailedInput();
        d.AddBlankLines(1);
        d.BeginBlock();
        w.ItemHeading(o.Name());
        d.AddBlankLines(1);
        w.BlockHeading("Window Details:");
        w.DataLine("Detailed Input", detailed ? "Yes" : "No");
        w.DataLine("Height", Format(u.Show(o.Height(), 19), "###0.00"), u.Caption(19));
        w.DataLine("Width", Format(u.Show(o.Width(), 19), "###0.00"), u.Caption(19));
        if (detailed) {
            w.DataLine("Frame Type", LibraryName(r.FrameTypes(), o.FrameType()));
            w.DataLine("Internal Shade Type",
                       LibraryName(r.InternalShades(), o.InternalShadeType()));
        }
        w.DataLine("Overall U-Value", Format(u.Show(o.OverallUValue(), 44), "#0.000"),
                   u.Caption(44));
        // Shade coefficients have no unit, so this value is neither converted nor given a caption.
        w.DataLine("Overall Shade Coefficient", Format(o.OverallShadeCoefficient(), "0.000"));
        d.SetBlockFlags(0xC000, true);
        d.AddBlankLines(1);
        // Leaves the lambda and thereby just this window; the windows after it are still printed.
        if (!detailed) return;
        // Gap and glass names are texts stored once per unit system, such as "1/2 in air" and "13
        // mm air", so they are chosen here and not converted like the numbers.
        const bool si = u.SI();
        d.BeginBlock();
        w.BlockHeading("Glass Details:");
        w.DataLine("Gap Type", Trim(si ? o.GapNameSI() : o.GapName()));
        d.SetBlockFlags(0xC000, true);
        d.AddBlankLines(1);
        // One heading row and three glass layers. The size is fixed, so a layer without a name
        // still gets its row.
        auto grid = d.AddGrid(4, 5);
        const double widths[] = {1.0, 1.5, 1.0, 1.0, 1.0};
        for (int c = 1; c <= 5; ++c) grid->Columns().Item(c).SetWidth(widths[c - 1]);
        const char* heads[] = {"Glazing", "Glass Type", "Transmissivity", "Reflectivity",
                               "Absorptivity"};
        for (int c = 1; c <= grid->Columns().Count(); ++c) {
            auto& cell = grid->Cell(1, c);
            cell.SetText(std::string(heads[c - 1]));
            cell.SetBold(true);
            cell.SetAlignment(1);
            cell.SetVerticalAlignment(1);
            cell.SetShadeColor(kShade);
        }
        grid->Rows().Item(1).SetIsHeader(true);
        grid->Rows().SetHeight(0.1875);
        const char* layers[] = {"Outer Glazing", "Glazing #2", "Glazing #3"};
        for (int row = 2; row <= grid->Rows().Count(); ++row) {
            // Grid row 2 is layer 1. The item's layers count from 1 as well, but the label array
            // from 0, hence layers[layer - 1].
            const int layer = row - 1;
            auto& c1 = grid->Cell(row, 1);
            c1.SetText(std::string(layers[layer - 1]));
            c1.SetVerticalAlignment(1);
            c1.SetAlignment(1024);
            auto& c2 = grid->Cell(row, 2);
            c2.SetText(Trim(si ? o.GlassNameSI(layer) : o.GlassName(layer)));
            c2.SetAlignment(1024);
            c2.SetVerticalAlignment(1);
            // The order has to match headings 3 to 5, because the loop below places the values by
            // position: column 3 takes values[0].
            const float values[] = {o.GlassTransmissivity(layer), o.GlassReflectivity(layer),
                                    o.GlassAbsorptivity(layer)};
            for (int c = 3; c <= 5; ++c) {
                auto& cell = grid->Cell(row, c);
                cell.SetText(Format(values[c - 3], "0.000"));
                cell.SetAlignment(2);
                cell.SetVerticalAlignment(1);
            }
        }
        grid->SetLeftIndent(0.12);
        for (int row = 1; row <= grid->Rows().Count(); ++row)
            grid->Rows().Item(row).SetRowFlag(true);
        bool ok = false;
        // Comes after the texts, alignments, indent and row flags, so the committed grid has them
        // all.
        grid->Commit(ok);
        d.AddBlankLines(1);
    });
}

}  // namespace m44::qzt
