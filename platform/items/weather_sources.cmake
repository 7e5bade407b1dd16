# The simulation weather (".hw1" files, hourly values, the sample years written from the
# weather module's generator) and the city design-weather database: sources of the item
# library, their tests and the install tool.
target_sources(platform_items PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SimWeatherFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeatherSimulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeptSimYear.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EpwWeather.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EpwDesignTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeasuredWeather.cpp
)
# The measured years are kept compressed with gzip.
find_package(ZLIB REQUIRED)
target_link_libraries(platform_items PRIVATE ZLIB::ZLIB)

# m44_weather_data cities <csv folder> <program folder>   -> QZT42WTH.MDB
# m44_weather_data samples <csv folder> <weather folder>  -> synthetic *.hw1 years
# m44_weather_data epw <file.epw> <file.hw1>              -> a measured year converted
# m44_weather_data measured <csv folder> <epw folder> <weather folder>
#                                                          -> the sample cities' measured years
# m44_weather_data epw-city <file.epw> <csv folder>       -> a cities.csv line on stdout
# m44_weather_data epw-headers <csv folder> <excerpt>...  -> cities.csv rebuilt from excerpts
add_executable(m44_weather_data ${CMAKE_CURRENT_LIST_DIR}/weather_tools/WeatherDataTool.cpp)
target_link_libraries(m44_weather_data PRIVATE platform_items)
# The city table is replaced whole or not at all.
target_link_libraries(platform_items PRIVATE platform_profile)

# The sample cities' measured years, converted at build time from the EPW files of
# data/measured/ into the folder the installation step copies them from
# (M44_MEASURED_WEATHER_DIR).
file(GLOB M44_MEASURED_EPW CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/measured/*.epw.gz)
set(M44_MEASURED_WEATHER_DIR ${CMAKE_BINARY_DIR}/platform/items/measured_weather
  CACHE INTERNAL "measured sample weather years of the build")
add_custom_command(OUTPUT ${M44_MEASURED_WEATHER_DIR}/written.txt
  COMMAND m44_weather_data measured ${CMAKE_CURRENT_LIST_DIR}/data
    ${CMAKE_CURRENT_LIST_DIR}/data/measured ${M44_MEASURED_WEATHER_DIR}
  DEPENDS m44_weather_data ${M44_MEASURED_EPW} ${CMAKE_CURRENT_LIST_DIR}/data/measured/nearby.csv
    ${CMAKE_CURRENT_LIST_DIR}/data/cities.csv
    ${CMAKE_CURRENT_LIST_DIR}/data/cities_sources.csv
  COMMENT "Converting the measured sample weather years"
  VERBATIM)
add_custom_target(m44_measured_weather ALL DEPENDS ${M44_MEASURED_WEATHER_DIR}/written.txt)

m44_add_tests(NAME items_weather_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/SimWeatherFile_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/WeatherSimulation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KeptSimYear_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CityDatabase_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EpwWeather_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/MeasuredWeather_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EpwCityRow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EpwDesignTable_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SolarNoon_test.cpp
  LIBS platform_items platform_runtime_testing SQLite::SQLite3)
if(TARGET items_weather_tests)
  target_compile_definitions(items_weather_tests PRIVATE
    M44_ITEMS_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data"
    M44_MEASURED_WEATHER_DIR="${M44_MEASURED_WEATHER_DIR}")
  add_dependencies(items_weather_tests m44_measured_weather)
endif()
