# Each target sees only the layers it may use. Sources include headers by their path from
# the top of the tree ("Platform/rtl/Variant.h"), but the top itself is on no include path:
# every library publishes an include root of its own, build/include/<target>/, that holds
# one link to its folder. A target therefore finds its own headers and those of the targets
# it links, and nothing else: a Platform library links no Units library, so including a
# Units header from Platform fails to compile ("No such file or directory").
function(velkado_include_root target dir)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(type MATCHES "LIBRARY$")
    target_include_directories(${target} PUBLIC ${root})
  else()
    target_include_directories(${target} PRIVATE ${root})
  endif()
endfunction()

# One precompiled header for every library and one for every test program: a header of
# its own per target would cost a hundred megabytes each for the same Qt declarations.
function(velkado_precompiled_headers)
  file(WRITE ${CMAKE_BINARY_DIR}/pch/Empty.cpp "// The precompiled headers' own translation unit.\n")
  add_library(velkado_pch STATIC ${CMAKE_BINARY_DIR}/pch/Empty.cpp)
  target_link_libraries(velkado_pch PRIVATE Qt6::Core)
  target_precompile_headers(velkado_pch PRIVATE <QString> <QStringList> <QList> <QHash>)
endfunction()

function(velkado_test_precompiled_headers)
  add_library(velkado_test_pch STATIC ${CMAKE_BINARY_DIR}/pch/Empty.cpp)
  target_link_libraries(velkado_test_pch PRIVATE GTest::gtest Qt6::Core)
  target_compile_options(velkado_test_pch PRIVATE -Wno-dangling-else)
  target_precompile_headers(velkado_test_pch PRIVATE <gtest/gtest.h> <QString>)
endfunction()

# One library per source folder: every .cpp below the folder belongs to it. A folder of
# headers alone becomes an interface library. DEPS are the lower layers the folder uses;
# they are public, so a higher layer sees everything below it.
function(velkado_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  if(NOT sources)
    add_library(${name} INTERFACE)
    velkado_include_root(${name} ${dir})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  velkado_include_root(${name} ${dir})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM velkado_pch)
endfunction()

# One GoogleTest program per test folder, run by CTest without a display. It sees the
# libraries it tests (DEPS) and the test tree (through test_support).
function(velkado_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock)
  # The program's start-up table, from which the tests of its own code start the units.
  if(NOT dir MATCHES "^Platform")
    target_link_libraries(${name} PRIVATE units_startup)
  endif()
  # An EXPECT inside an unbraced if expands to an if/else of its own.
  target_compile_options(${name} PRIVATE -Wno-dangling-else)
  target_precompile_headers(${name} REUSE_FROM velkado_test_pch)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
