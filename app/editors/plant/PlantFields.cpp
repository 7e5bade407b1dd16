// Numeric boxes of the plant-equipment editors set up from the table of editor limits.
#include "app/editors/plant/PlantFields.h"

#include "controls/unitvalue/csPintora.h"

namespace m44::editors {

void TakePlantLimits(controls::csPintora& box, items::PlantLimitPart part,
                     const items::PlantLimitItem& item) {
    const items::PlantEditorLimit& l = items::PlantLimitFor(part, box.Name(), item);
    box.UnitCode(l.unitCode);
    box.Limits(l.min, l.max);
}

void SetupPintora(controls::csPintora& box, items::PlantLimitPart part, const std::string& format) {
    TakePlantLimits(box, part);
    box.Format(format);
    box.FormatMetric(format);
}

}  // namespace m44::editors
