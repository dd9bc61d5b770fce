# drift_module(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
# A folder with no sources yet becomes an interface library.
function(drift_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    if(TARGET layer_check)
      add_dependencies(${name} layer_check)
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# drift_tests(NAME DIR [DEPS ...]): one GoogleTest program of every .cpp under DIR.
function(drift_tests name dir)
  cmake_parse_arguments(T "NOCOMMON" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  if(T_NOCOMMON)
    target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${T_DEPS} test_common GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  # DRIFT_TEST_OUTPUT_DIR: where the tests keep the pictures they write (tests/common/TestOutput.h).
  target_compile_definitions(${name} PRIVATE DRIFT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             DRIFT_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "DRIFT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
