// Paragraph forms and small conversions that the design and the simulation weather sections
// share: the value line, the unit captions and the time zone as hours from GMT.
#pragma once

#include <string>

#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "platform/items/WeatherData.h"
#include "platform/report/ReportDocument.h"

namespace m44::qzt::weather_text {

// Label, value and unit on one line, the value at the weather sections' tab stop.
inline void ValueLine(report::ReportDocument& d, const std::string& label, const std::string& value,
                      const std::string& unit = "") {
    using report::Missing;
    d.AddDataLine(label, value, unit, -1.0, 1.0, 1.0, 5.0, Missing, Missing, Missing, 0.0, Missing,
                  Missing, Missing, 2.0, 4.0, static_cast<double>(0x80000000L), -1.0);
}

inline std::string Caption(CIDOReport& r, int code) {
    return r.Lemvor() ? r.Lemvor()->UnitCaption(code) : std::string();
}

// The stored zone is the standard meridian in degrees west; the report prints it as the
// weather editor shows it, hours from GMT with east positive.
inline float GmtOffsetHours(float storedMeridianWest) {
    return items::WeatherData::TimeZoneHours(storedMeridianWest);
}

}  // namespace m44::qzt::weather_text
