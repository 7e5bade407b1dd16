// The material library files of the installation ("…MLE.RO" inch-pound, "…MLM.RO" SI), written
// from the readable layer table in platform/items/data/materials.csv.
#pragma once

#include <string>

namespace m44::items {

// Writes designation + "MLE.RO" and "MLM.RO" into `folder` from the table at `csvPath`: one
// 58-byte record per row, the code and name as the record's name, in use, thickness in feet
// as the table gives it. Both editions hold the same inch-pound numbers; the SI edition
// carries the SI names. A damaged table raises the runtime's error naming file, line and
// column; a name longer than its field raises the overflow error.
void WriteMaterialLibraries(const std::string& csvPath, const std::string& folder,
                            const std::string& designation);

}  // namespace m44::items
