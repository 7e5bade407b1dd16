// Utility rates: the kind decides the category, its file and its index table.
#include "platform/items/RateData.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::items {

M44_RECORD_SCHEMA(RateData, M44_RATE_FIELDS)
M44_SINGLE_RECORD_IO_IMPL(RateData)

::m44::RateKind RateData::RateKind() const {
    if (kind_ >= 0) return KindFromStored<::m44::RateKind>(kind_);
    // A new rate made with only its data file reports the kind of that file.
    return TextEndsWith(DataFile(), "FRT.DAT") ? ::m44::RateKind::Fuel : ::m44::RateKind::Electric;
}

void RateData::SetRateKind(::m44::RateKind kind) {
    if (!IsKnownKind(kind))
        Raise(errInvalidPropertyValue, "RateKind is electric or fuel.", "RateData");
    kind_ = static_cast<std::int16_t>(ToStored(kind));
}

std::string RateData::DefaultName() const {
    return RateKind() == ::m44::RateKind::Fuel ? "Default Fuel Rate" : "Default Electric Rate";
}

}  // namespace m44::items

namespace m44::items {

// Charge rows in use come first, as the editor lists them; a used row after an unused one
// would be dropped by every reader that stops at the first unused row.
void RateData::BeforeSave() {
    for (int f : {fEnergyChargeUsed, fDemandChargeUsed}) {
        bool gap = false;
        for (int i = 1; i <= kChargeRows; ++i) {
            if (rec_.Number(f, i) == 0.0)
                gap = true;
            else if (gap)
                Raise(errInvalidPropertyValue,
                      std::string("The rate's ") + (f == fEnergyChargeUsed ? "energy" : "demand") +
                          " charges must be listed without gaps.",
                      "RateData");
        }
    }
}

std::vector<LinkRows> RateData::Links() const {
    return {{RateKind() == ::m44::RateKind::Fuel ? "FuelRate_Schedule_Links"
                                                 : "ElectricRate_Schedule_Links",
             {TODScheduling() ? TODSchedule() : 0}}};
}

}  // namespace m44::items
