// The kinds of a schedule by name, with the code the schedule record stores. A scoped
// enumeration (platform/items/Kinds.h): a comparison with a bare number does not compile.
#pragma once

#include "platform/items/FieldTable.h"
#include "platform/items/Kinds.h"

namespace m44 {

// `ScheduleData.ScheduleType`: what a schedule's hourly values mean.
#define M44_SCHEDULE_KIND_MEMBERS(X) \
    X(Fractional, 0)                 \
    X(FanThermostat, 1)              \
    X(UtilityTimeOfDay, 2)
M44_KIND_SET(ScheduleKind, M44_SCHEDULE_KIND_MEMBERS);

}  // namespace m44

namespace m44::items::field_types {
using ScheduleKindField = KindField<::m44::ScheduleKind, FieldType::Integer>;
}  // namespace m44::items::field_types
