// Installation step for weather data: builds the city design-weather database and writes the
// synthetic sample ".hw1" files, both from the readable tables in platform/items/data,
// converts measured years from EPW files and makes city rows from EPW files' design
// conditions (one file, or the excerpt files kept in the repository), and converts the
// measured years of the sample cities kept in the repository (gzip EPW files).
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/items/CityDatabase.h"
#include "platform/items/EpwDesignTable.h"
#include "platform/items/EpwWeather.h"
#include "platform/items/MeasuredWeather.h"
#include "platform/runtime/Error.h"

namespace {
int Usage() {
    std::cerr << "usage: m44_weather_data cities <csv folder> <program folder>\n"
                 "       m44_weather_data samples <csv folder> <weather folder>\n"
                 "       m44_weather_data epw <file.epw> <file.hw1>\n"
                 "       m44_weather_data measured <csv folder> <epw folder> <weather folder>\n"
                 "       m44_weather_data epw-city <file.epw> <csv folder>\n"
                 "       m44_weather_data epw-headers <csv folder> <excerpt file>...\n";
    return 2;
}

// Rebuilds <csv folder>/cities.csv from the excerpt files; the file is replaced whole, and
// only when every entry was read.
int UpdateCities(const std::string& csvFolder, const std::vector<std::string>& excerpts) {
    const m44::items::CityTableUpdate update = m44::items::RewriteCityTable(csvFolder, excerpts);
    for (const std::string& note : update.notes) std::cout << note << "\n";
    std::cout << "wrote " << (std::filesystem::path(csvFolder) / "cities.csv").string() << ": "
              << update.handRows + update.excerptRows << " rows (" << update.handRows
              << " typed by hand, " << update.excerptRows << " from excerpt files)\n";
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string what = argv[1];
    try {
        if (what == "epw-headers") return UpdateCities(argv[2], {argv + 3, argv + argc});
        if (what == "measured") {
            // The measured years of the sample cities, at build time; the list of files
            // written also tells the build that the step is done.
            if (argc != 5) return Usage();
            const std::vector<std::string> written =
                m44::items::WriteMeasuredWeatherFiles(argv[2], argv[3], argv[4]);
            std::ofstream list(std::filesystem::path(argv[4]) / "written.txt");
            for (const std::string& p : written) list << p << "\n";
            if (!list.flush())
                throw std::runtime_error(std::string("cannot write the list in ") + argv[4]);
            std::cout << "wrote " << written.size() << " measured years into " << argv[4] << "\n";
            return 0;
        }
        if (argc != 4) return Usage();
        if (what == "cities") {
            m44::items::BuildCityDatabase(argv[2], argv[3]);
            std::cout << "wrote " << argv[3] << "/" << m44::items::kCityDatabaseName << "\n";
        } else if (what == "samples") {
            for (const std::string& p : m44::items::WriteSampleWeatherFiles(argv[2], argv[3]))
                std::cout << "wrote " << p << "\n";
        } else if (what == "epw") {
            const int bridged = m44::items::ConvertEpwFile(argv[2], argv[3]);
            std::cout << "wrote " << argv[3];
            if (bridged > 0) std::cout << " (" << bridged << " missing values bridged)";
            std::cout << "\n";
        } else if (what == "epw-city") {
            // The line goes to standard output, to be checked and appended to cities.csv.
            std::cout << m44::items::EpwCityLine(argv[2], argv[3]) << "\n";
        } else {
            return Usage();
        }
    } catch (const m44::RuntimeError& e) {
        std::cerr << "error " << e.Number() << ": " << e.Description() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
