// A whole EPW year as text, for the tests of the converter and of its users.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/weather/Calendar.h"

namespace m44::items::testing {

// One hourly record's fields (35, as the format has), numbered from 1 like the format.
struct Record {
    std::vector<std::string> f = std::vector<std::string>(35, "0");
    std::string& operator[](int field) { return f[static_cast<std::size_t>(field - 1)]; }
};

// A whole year in EPW text: every hour 20 C, dew point 10 C, 101325 Pa, 500 and 100 Wh/m2,
// then `edit` changes any record (by its 0-based position in the file's data records).
inline std::string MakeEpw(
    bool leap, const std::function<void(int, Record&)>& edit = {},
    const std::string& location =
        "LOCATION,Boston Logan Intl,MA,USA,TMY3,725090,42.37,-71.02,-5.0,6.0") {
    std::ostringstream out;
    out << location << "\r\n"
        << "DESIGN CONDITIONS,0\r\nTYPICAL/EXTREME PERIODS,0\r\nGROUND TEMPERATURES,0\r\n"
        << "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\r\nCOMMENTS 1,test year\r\nCOMMENTS 2,\r\n"
        << "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\r\n";
    int n = 0;
    for (int month = 1; month <= 12; ++month) {
        const int days = weather::DaysInMonth(month) + (leap && month == 2 ? 1 : 0);
        for (int day = 1; day <= days; ++day)
            for (int hour = 1; hour <= 24; ++hour) {
                Record r;
                r[1] = leap ? "2024" : "2023";
                r[2] = std::to_string(month);
                r[3] = std::to_string(day);
                r[4] = std::to_string(hour);
                r[5] = "60";
                r[6] = "?9?9?9?9E0?9?9?9";
                r[7] = "20.0";
                r[8] = "10.0";
                r[9] = "52";
                r[10] = "101325";
                r[15] = "500";
                r[16] = "100";
                if (edit) edit(n, r);
                ++n;
                for (std::size_t i = 0; i < r.f.size(); ++i) out << (i ? "," : "") << r.f[i];
                out << "\r\n";
            }
    }
    return out.str();
}

}  // namespace m44::items::testing
