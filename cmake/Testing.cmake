# GoogleTest: Debian's library natively; for the mingw targets a build from
# Debian's googletest sources that scripts/setup keeps in the dependency cache.
if(CMAKE_CROSSCOMPILING)
  if(NOT DEFINED KELVRA_DEPS)
    if(DEFINED ENV{KELVRA_DEPS})
      set(KELVRA_DEPS $ENV{KELVRA_DEPS})
    else()
      set(KELVRA_DEPS $ENV{HOME}/.cache/kelvra-deps)
    endif()
  endif()
  list(APPEND CMAKE_PREFIX_PATH ${KELVRA_DEPS}/gtest-${CMAKE_SYSTEM_PROCESSOR})
endif()
find_package(GTest REQUIRED)
include(GoogleTest)

# Every Windows build runs its tests under Wine: the 64-bit one under wine64,
# the 32-bit product under 32-bit Wine through the qemu-i386 emulator that
# scripts/setup registers (scripts/wine-run picks the loader).
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run)
endif()

# Under 32-bit Wine every process start goes through the emulator and takes
# seconds, so the i686 build runs each test program once, all its cases in one
# process, instead of one process per case.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(KELVRA_ONE_PROCESS_PER_PROGRAM ON)
else()
  set(KELVRA_ONE_PROCESS_PER_PROGRAM OFF)
endif()

# kelvra_add_gtest(name SOURCES... LIBS...): one GoogleTest program whose cases
# become separate CTest tests (run under Wine for the Windows build), or one
# CTest test per program on i686.
function(kelvra_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KELVRA_SOURCE_DIR="${KELVRA_HOST_SOURCE_DIR}"
    KELVRA_BINARY_DIR="${KELVRA_HOST_BINARY_DIR}")
  if(KELVRA_ONE_PROCESS_PER_PROGRAM)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 1800)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 120)
  endif()
endfunction()
