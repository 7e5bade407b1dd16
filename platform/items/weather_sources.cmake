# The simulation weather (".hw1" files, hourly values, the sample years written from the
# weather module's generator) and the city design-weather database: sources of the item
# library, their tests and the install tool.
target_sources(platform_items PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SimWeatherFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeatherSimulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EpwWeather.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EpwDesignTable.cpp
)

# m44_weather_data cities <csv folder> <program folder>   -> QZT42WTH.MDB
# m44_weather_data samples <csv folder> <weather folder>  -> synthetic *.hw1 years
# m44_weather_data epw <file.epw> <file.hw1>              -> a measured year converted
# m44_weather_data epw-city <file.epw> <csv folder>       -> a cities.csv line on stdout
# m44_weather_data epw-headers <csv folder> <excerpt>...  -> cities.csv rebuilt from excerpts
add_executable(m44_weather_data ${CMAKE_CURRENT_LIST_DIR}/weather_tools/WeatherDataTool.cpp)
target_link_libraries(m44_weather_data PRIVATE platform_items)
# The city table is replaced whole or not at all.
target_link_libraries(platform_items PRIVATE platform_profile)

m44_add_tests(NAME items_weather_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/SimWeatherFile_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/WeatherSimulation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CityDatabase_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EpwWeather_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EpwCityRow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EpwDesignTable_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SolarNoon_test.cpp
  LIBS platform_items platform_runtime_testing SQLite::SQLite3)
if(TARGET items_weather_tests)
  target_compile_definitions(items_weather_tests PRIVATE
    M44_ITEMS_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data")
endif()
