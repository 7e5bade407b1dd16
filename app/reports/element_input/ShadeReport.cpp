// The "External Shade Geometries" section: reveal, overhang and fins of each shade in two
// columns set at editor tab stops, as the shade editor arranges them.
#include "app/core/AppState.h"
#include "app/reports/element_input/ElementFrame.h"
#include "app/reports/element_input/ElementInputReports.h"
#include "platform/items/ShadeData.h"
#include "platform/report/Editor.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

namespace m44::qzt {

using namespace element;
using report::Missing;

namespace {

constexpr long kLeftStop = 0, kRightStop = 1;
constexpr int kShortLength = 18;  // unit code of shade dimensions (in)

// The runs of text one shade's lines are made of.
struct Pieces {
    report::ReportDocument& d;
    const Units& u;
    void Text(const std::string& s) const {
        d.AddParagraph(s, Missing, Missing, Missing, 0, Missing, -1, 0x80000000L, 0);
    }
    void Tab(int n = 1) const {
        for (int i = 0; i < n; ++i) Text("\t");
    }
    void Value(float stored) const {
        d.AddParagraph(Format(u.Show(stored, kShortLength), "#####0.0"), Missing, Missing, Missing,
                       2, Missing, -1, 0x80000000L, 0);
    }
    void Unit(bool endsLine) const {
        d.AddParagraph(u.Caption(kShortLength), Missing, Missing, Missing, 0, Missing, -1,
                       0x80000000L, endsLine ? -1 : 0);
    }
    void Heading(const std::string& s, long last = -1) const {
        d.AddParagraph(s, Missing, 8.0, kBlue, 2, Missing, -1, 0x80000000L, last);
    }
    // A stop `inches` from the left margin, in editor units rounded half to even.
    void Stop(double inches, long kind) const {
        const int position = CInt(inches * d.EditorUnitsPerInch());
        report::TerSetTab(d.EditorWindowHandle(), 0, position, static_cast<int>(kind), 0);
    }
    void Mark() const {
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        d.BeginBlock();
    }
    // Label, tab, value, tab, unit: the right-hand part of a line from its label on.
    void Entry(const std::string& label, float stored, bool endsLine) const {
        Text(label);
        Tab();
        Value(stored);
        Tab();
        Unit(endsLine);
    }
};

}  // namespace

void pShadeGeometries(CIDOReport& r) {
    auto shade = std::make_unique<items::ShadeData>();
    items::ShadeData& o = *shade;
    report::ReportDocument& d = *r.DocumentObject();
    const Writer w{d};
    const Units u{r};
    const Pieces p{d, u};
    FrameSpec spec{"SHADE.RTF", "External Shade Geometries"};
    spec.between = [&] {
        d.BeginBlock();
        d.AddBlankLines(1);
        d.SetBlockFlags(report::kBlockKeepTogether, true);
    };
    RunFrame(r, o, r.State().paths.g_szShadeFile, spec, [&] {
        d.BeginBlock();
        d.AddBlankLines(1);
        p.Mark();
        w.ItemHeading(o.Name());
        p.Mark();
        d.AddBlankLines(1);
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        report::ClearAllTabs(d.EditorWindowHandle(), 0);
        p.Stop(3.63, kLeftStop);
        d.BeginBlock();
        p.Tab();  // line A
        p.Heading("Overhang:");
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        p.Stop(0.25, kLeftStop);
        d.BeginBlock();
        p.Tab();  // line B
        p.Text("Reveal Depth");
        p.Stop(2.5, kRightStop);
        p.Tab();
        p.Value(o.RevealDepth());
        p.Stop(2.75, kLeftStop);
        p.Tab();
        p.Unit(false);
        p.Tab();
        p.Stop(3.88, kLeftStop);
        p.Tab();
        p.Text("Projection from surface");
        p.Stop(5.88, kRightStop);
        p.Tab();
        p.Value(o.OverhangProjection());
        p.Stop(6.13, kLeftStop);
        p.Tab();
        p.Unit(true);
        p.Mark();
        p.Tab();  // line C
        p.Stop(2.5, kLeftStop);
        p.Tab(4);
        p.Entry("Height above window", o.OverhangHeight(), true);
        p.Mark();
        p.Tab(5);  // line D
        p.Entry("Ext. past RH side of window", o.OverhangExtensionRight(), true);
        p.Mark();
        p.Tab(5);  // line E
        p.Entry("Ext. past LH side of window", o.OverhangExtensionLeft(), true);
        p.Mark();
        d.AddBlankLines(1);
        p.Mark();
        p.Tab();  // line F
        p.Heading("Left Fin:", 0);
        p.Tab(3);
        p.Heading("Right Fin:");
        p.Mark();
        p.Tab();  // line G
        p.Stop(0.38, kLeftStop);
        p.Tab();
        p.Text("Projection from surface");
        p.Stop(2.5, kRightStop);
        p.Tab();
        p.Value(o.LeftFinProjection());
        p.Tab();
        p.Unit(false);
        p.Tab(2);
        p.Entry("Projection from surface", o.RightFinProjection(), true);
        p.Mark();
        p.Tab(2);  // line H
        p.Entry("Height above window", o.LeftFinHeight(), false);
        p.Tab(2);
        p.Entry("Height above window", o.RightFinHeight(), true);
        p.Mark();
        p.Tab(2);  // line I
        p.Entry("Dist. from edge of window", o.LeftFinSeparation(), false);
        p.Tab(2);
        p.Entry("Dist. from edge of window", o.RightFinSeparation(), true);
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
    });
}

}  // namespace m44::qzt
