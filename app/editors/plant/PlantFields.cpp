// Numeric boxes of the plant-equipment editors set up from the item's field table.
#include "app/editors/plant/PlantFields.h"

#include "controls/unitvalue/csPintora.h"
#include "platform/items/FieldTable.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

void SetupPintora(controls::csPintora& box, const items::Schema& schema, const char* field,
                  const std::string& format) {
    const int f = schema.Find(field);
    if (f < 0) Raise(errInvalidPropertyValue, std::string("No field ") + field);
    const items::FieldDef& d = schema.Field(f);
    box.UnitCode(d.unitCode);
    box.Limits(d.minValue, d.maxValue);
    box.Format(format);
    box.FormatMetric(format);
}

}  // namespace m44::editors
