// How the plant-equipment editors set up a numeric box from the item's field table, so that
// the box accepts exactly what its member keeps.
#pragma once

#include <string>

namespace m44::items {
class Schema;
}
namespace m44::controls {
class csPintora;
}

namespace m44::editors {

// Unit code, limits and format (the same in both unit systems) of field `field`.
void SetupPintora(controls::csPintora& box, const items::Schema& schema, const char* field,
                  const std::string& format);

}  // namespace m44::editors
