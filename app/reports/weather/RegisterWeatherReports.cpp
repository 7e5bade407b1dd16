// The weather reports in the report driver's builder table.
#include "app/reports/weather/RegisterWeatherReports.h"

#include "app/reports/CIDOReport.h"
#include "app/reports/weather/WeatherReports.h"

namespace m44::qzt {

void RegisterWeatherReports(ReportDriverServices& services) {
    services.builders.entries["Weather"] = [](ReportBuildRequest& request) {
        return MakeWeather(request.driver);
    };
}

}  // namespace m44::qzt
