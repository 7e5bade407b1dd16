// The "Door Constructions" section: gross area and U-value of each door and of its glass.
#include "app/core/AppState.h"
#include "app/reports/element_input/ElementFrame.h"
#include "app/reports/element_input/ElementInputReports.h"
#include "platform/items/DoorData.h"
#include "platform/runtime/Format.h"

namespace m44::qzt {

using namespace element;

void pDoorConstructions(CIDOReport& r) {
    auto door = std::make_unique<items::DoorData>();
    items::DoorData& o = *door;
    report::ReportDocument& d = *r.DocumentObject();
    const Writer w{d};
    const Units u{r};
    RunFrame(r, o, r.State().paths.g_szDoorFile, {"DOOR.RTF", "Door Constructions"}, [&] {
        d.AddBlankLines(1);
        d.BeginBlock();
        w.ItemHeading(o.Name());
        d.AddBlankLines(1);
        w.BlockHeading("Door Details:");
        w.DataLine("Gross Area", Format(u.Show(o.GrossArea(), 1), "######0.0"), u.Caption(1));
        w.DataLine("Door U-Value", Format(u.Show(o.DoorUValue(), 44), "#0.000"), u.Caption(44));
        d.AddBlankLines(1);
        w.BlockHeading("Glass Details:");
        w.DataLine("Glass Area", Format(u.Show(o.GlassArea(), 1), "######0.0"), u.Caption(1));
        w.DataLine("Glass U-Value", Format(u.Show(o.GlassUValue(), 44), "#0.000"), u.Caption(44));
        w.DataLine("Glass Shade Coefficient", Format(o.GlassShadeCoefficient(), "0.000"), "");
        w.DataLine("Glass Shaded All Day?", o.GlassShadedAllDay() ? "Yes" : "No", "");
        d.SetBlockFlags(0xC000, true);
    });
}

}  // namespace m44::qzt
