// The "Wall Constructions" and "Roof Constructions" sections: surface, overall U-value and
// a table of the layers with their totals.
#include "app/core/AppState.h"
#include "app/reports/element_input/ElementFrame.h"
#include "app/reports/element_input/ElementInputReports.h"
#include "platform/items/AssemblyData.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using namespace element;

namespace {

const char* const kColors[] = {"Other", "Light", "Medium", "Dark"};  // from -1

struct AssemblyText {
    const char* file;
    const char* title;
    const char* details;
    const char* layers;
};

void AssemblyReport(CIDOReport& r, items::AssemblyData& o, const std::string& dataFile,
                    const AssemblyText& text) {
    report::ReportDocument& d = *r.DocumentObject();
    const Writer w{d};
    const Units u{r};
    FrameSpec spec{text.file, text.title};
    spec.trimNames = true;
    RunFrame(r, o, dataFile, spec, [&] {
        d.AddBlankLines(1);
        d.BeginBlock();
        w.ItemHeading(Trim(o.Name()));
        d.AddBlankLines(1);
        w.BlockHeading(text.details);
        w.DataLine("Outside Surface Color", NameOf(kColors, o.OutsideSurfaceColor(), -1), "");
        w.DataLine("Absorptivity", Format(o.Absorptivity(), "0.000"), "");
        w.DataLine("Overall U-Value", Format(u.Show(o.OverallUValue(), 44), "#0.000"),
                   u.Caption(44));
        d.AddBlankLines(1);
        d.SetBlockFlags(0xC000, true);
        d.BeginBlock();
        w.BlockHeading(text.layers, 0);

        report::ReportTable t;
        t.SetDocument(d);
        long first = 0;
        auto set = [&](int cell, const std::string& s) { t.Cell(first + cell).SetText(s); };
        CIDOReport::AddLayerRow(first, t, -1, 0, -1, -1, true, true);
        const char* heads[] = {"", "Thickness", "Density", "Specific Ht.", "R-Value", "Weight"};
        for (int c = 1; c <= 6; ++c) set(c, heads[c - 1]);
        CIDOReport::AddLayerRow(first, t, 0, -1, -1, -1, true, true);
        set(1, "Layers");
        const int codes[] = {18, 23, 37, 42, 21};
        for (int c = 2; c <= 6; ++c) set(c, u.Caption(codes[c - 2]));
        // The totals add the converted values before they are rounded for their cells.
        float thickness = 0, resistance = 0, weight = 0;
        for (int i = 1; i <= o.LayerCount(); ++i) {
            const items::AssemblyLayer& L = o.Layer(i);
            if (!L.Used()) continue;
            CIDOReport::AddLayerRow(first, t, -1, -1, -1, -1, false, false);
            const float th = u.Show(L.Thickness(), 18);
            const float rv = u.Show(L.RValue(), 42);
            const float wt = u.Show(L.Weight(), 21);
            thickness += th;
            resistance += rv;
            weight += wt;
            set(1, Trim(L.Description()));
            set(2, Format(th, "####0.000"));
            set(3, Format(u.Show(L.Density(), 23), "###0.0"));
            set(4, Format(u.Show(L.SpecificHeat(), 37), "0.00"));
            set(5, Format(rv, "#0.00000"));
            set(6, Format(wt, "###0.0"));
        }
        CIDOReport::AddLayerRow(first, t, -1, -1, -1, -1, true, true);
        t.Cell(first + 1).SetAlignment(2);
        set(1, "Totals");
        set(2, Format(thickness, "####0.000"));
        set(3, "-");
        set(5, Format(resistance, "#0.00000"));
        set(6, Format(weight, "####0.0"));
        t.FinishTable(false);
        bool ok = false;
        t.WriteTo(d, ok);
        d.AddBlankLines(1);
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
    });
}

}  // namespace

void pWallConstructions(CIDOReport& r) {
    auto wall = std::make_unique<items::WallData>();
    AssemblyReport(r, *wall, r.State().paths.g_szWallFile,
                   {"WALL.RTF", "Wall Constructions", "Wall Details",
                    "Wall Layers Details (Inside to Outside)"});
}

void pRoofConstructions(CIDOReport& r) {
    auto roof = std::make_unique<items::RoofData>();
    AssemblyReport(r, *roof, r.State().paths.g_szRoofFile,
                   {"ROOF.RTF", "Roof Constructions", "Roof Details",
                    "Roof Layers Details (Inside to Outside)"});
}

}  // namespace m44::qzt
