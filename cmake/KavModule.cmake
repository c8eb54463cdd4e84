# kav_module(<name> [DEPS <targets...>])
#   A static library made of every source in the calling folder (recursively).
# kav_test(<name> [DEPS <targets...>])
#   A GoogleTest executable made of every source in the calling folder, registered with CTest.

set(KAV_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

function(kav_apply_common target)
  target_compile_options(${target} PRIVATE ${KAV_WARNINGS})
  if(KAV_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

function(kav_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  kav_apply_common(${name})
endfunction()

function(kav_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
      KAV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  kav_apply_common(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
