# Shared helpers for module CMakeLists: one call adds a module's test executable.
#
#   m44_add_tests(NAME <test-exe> SOURCES <files...> LIBS <targets...> [DESKTOP])
#
# DESKTOP marks tests that drive the real program on an X display: each counts as three
# processors, so a loaded `ctest -j` leaves the program the time its waits allow.
#
# Tests are discovered individually so that `ctest -j` spreads them over the cores.
set(M44K_TEST_PCH_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>
  <string> <string_view> <vector> <map> <memory> <functional> <filesystem> <fstream>
  <sstream> <optional> <cmath>
  CACHE INTERNAL "")

function(m44_add_tests)
  if(NOT M44K_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "DESKTOP" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # GoogleTest, GoogleMock and the standard headers every test pulls in cost more to parse
  # than most test files themselves: parse them once for the whole build. One shared header
  # image (about 120 MB) instead of one per test program keeps the build folder small.
  if(NOT TARGET m44_test_pch)
    file(WRITE ${CMAKE_BINARY_DIR}/m44_test_pch.cpp "// holds the tests' shared precompiled header\n")
    add_library(m44_test_pch OBJECT ${CMAKE_BINARY_DIR}/m44_test_pch.cpp)
    target_link_libraries(m44_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(m44_test_pch PRIVATE ${M44K_TEST_PCH_HEADERS})
    # A header image is refused (and silently parsed again) when the code model differs;
    # Qt asks for -fPIC, so every test program is compiled that way.
    target_compile_options(m44_test_pch PRIVATE -fPIC -Winvalid-pch)
  endif()
  target_precompile_headers(${T_NAME} REUSE_FROM m44_test_pch)
  target_compile_options(${T_NAME} PRIVATE -fPIC -Winvalid-pch)
  set(processors 1)
  if(T_DESKTOP)
    set(processors 3)
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" PROCESSORS ${processors}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds each listed subfolder that has a CMakeLists.txt; lets modules appear one by one.
function(m44_add_existing_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
