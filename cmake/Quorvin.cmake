# Shared compile options and the test-target helper.
function(quorvin_target_options target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off -fno-fast-math)
  if(QUORVIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QUORVIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Precompiled headers: the standard headers most sources use, fmt (Log.h) and, for the tests,
# GoogleTest, parsed once for all the project's libraries and once for all the tests rather than
# in every source. A larger set (nlohmann/json, gmock, the engine's own headers) measured slower:
# whatever a precompiled header holds, each source pays to load it.
option(QUORVIN_PCH "Precompile the common headers" ON)
set(QUORVIN_PCH_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <vector> <fmt/format.h>)

# quorvin_precompile(target LIBRARY|TEST): the first target of a kind builds the header, the
# others reuse it (GCC takes a precompiled header only with the same flags and macros).
function(quorvin_precompile target kind)
  if(NOT QUORVIN_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY QUORVIN_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  elseif(kind STREQUAL "TEST")
    target_precompile_headers(${target} PRIVATE ${QUORVIN_PCH_HEADERS} <gtest/gtest.h>)
    set_property(GLOBAL PROPERTY QUORVIN_PCH_OWNER_${kind} ${target})
  else()
    target_precompile_headers(${target} PRIVATE ${QUORVIN_PCH_HEADERS})
    set_property(GLOBAL PROPERTY QUORVIN_PCH_OWNER_${kind} ${target})
  endif()
endfunction()

set(QUORVIN_GTEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/QuorvinGTestSuites.cmake")

# quorvin_add_test(NAME name SOURCES a.cpp b.cpp [LIBS extra])
function(quorvin_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE quorvin_test_support ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  quorvin_target_options(${T_NAME})
  quorvin_precompile(${T_NAME} TEST)
  # One CTest test per suite, run in one process with its tests shuffled; listed at test time.
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_suites.cmake")
  file(GENERATE OUTPUT "${suites}" CONTENT
"set(exe \"$<TARGET_FILE:${T_NAME}>\")
set(name ${T_NAME})
set(timeout 300)
include(\"${QUORVIN_GTEST_SUITES_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${suites}")
endfunction()
