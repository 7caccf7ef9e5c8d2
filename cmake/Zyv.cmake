# Helpers shared by all folders.

# zyv_logic_library(<name> SOURCES ... [DEPENDS ...])
# A logic library links the standard library and other logic libraries only. Qt's include
# directories never reach it, so a Qt include there fails the build.
function(zyv_logic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES ZYV_LOGIC TRUE)
  foreach(dep IN LISTS ARG_DEPENDS)
    if(dep MATCHES "^Qt")
      message(FATAL_ERROR "${name} is a logic library and must not link ${dep}")
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  # Checked once every folder is known: a logic library may only depend on logic libraries.
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL zyv_check_logic_deps ${name} ${ARG_DEPENDS})")
endfunction()

function(zyv_check_logic_deps name)
  foreach(dep IN LISTS ARGN)
    get_target_property(is_logic ${dep} ZYV_LOGIC)
    if(NOT is_logic)
      message(FATAL_ERROR "${name} is a logic library and must not depend on ${dep}")
    endif()
  endforeach()
endfunction()

# zyv_qt_library(<name> SOURCES ... [DEPENDS ...]) — painting and window libraries.
function(zyv_qt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# One precompiled header for every test program: parsing Qt's headers once instead of once per
# test keeps the sanitizer build short.
function(zyv_test_pch)
  if(TARGET zyv_test_pch)
    return()
  endif()
  file(WRITE "${CMAKE_BINARY_DIR}/zyv_test_pch.cpp" "// precompiled header only\n")
  add_library(zyv_test_pch OBJECT "${CMAKE_BINARY_DIR}/zyv_test_pch.cpp")
  target_link_libraries(zyv_test_pch PRIVATE Qt6::Test Qt6::Widgets)
  target_compile_definitions(zyv_test_pch PRIVATE
    ZYV_TESTDATA="${CMAKE_SOURCE_DIR}/tests/data"
    ZYV_EXAMPLES="${CMAKE_SOURCE_DIR}/examples")
  target_precompile_headers(zyv_test_pch PRIVATE
    <QtTest> <QtWidgets> <string> <vector> <memory> <functional>)
  # The shared set-up of every test program (settings of its own, Qt's test paths), compiled
  # once; as objects, so that its static set-up is linked even though nothing names it.
  add_library(zyv_testumgebung OBJECT "${CMAKE_SOURCE_DIR}/tests/testumgebung.cpp")
  target_link_libraries(zyv_testumgebung PRIVATE Qt6::Core)
endfunction()

# zyv_add_test(<name> SOURCES ... [DEPENDS ...]) — one Qt Test executable, run offscreen by CTest.
# Sources are relative to the folder whose CMakeLists.txt names them. MIT_ZYVTOOL: the test runs
# the built zyvtool.
function(zyv_add_test name)
  cmake_parse_arguments(ARG "MIT_ZYVTOOL" "" "SOURCES;DEPENDS" ${ARGN})
  zyv_test_pch()
  set(quellen "")
  foreach(q IN LISTS ARG_SOURCES)
    get_filename_component(q "${q}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_LIST_DIR}")
    list(APPEND quellen "${q}")
  endforeach()
  list(APPEND quellen $<TARGET_OBJECTS:zyv_testumgebung>)
  add_executable(${name} ${quellen})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets ${ARG_DEPENDS})
  target_precompile_headers(${name} REUSE_FROM zyv_test_pch)
  target_compile_definitions(${name} PRIVATE
    ZYV_TESTDATA="${CMAKE_SOURCE_DIR}/tests/data"
    ZYV_EXAMPLES="${CMAKE_SOURCE_DIR}/examples")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  if(ARG_MIT_ZYVTOOL)
    # The test runs the built zyvtool (tests/zyvtoollauf.h).
    target_compile_definitions(${name} PRIVATE ZYVTOOL="$<TARGET_FILE:zyvtool>")
    add_dependencies(${name} zyvtool)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
    TIMEOUT 600)
endfunction()
