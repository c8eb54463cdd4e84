# kav_module(<name> [DEPS <targets...>])
#   A static library made of every source in the calling folder (recursively).
# kav_test(<name> [DEPS <targets...>])
#   A GoogleTest executable made of every source in the calling folder, registered with CTest.

set(KAV_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# The sanitizer builds stop at the first finding: undefined behaviour that only printed a
# line would let a test pass over it.
set(KAV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
# The thread sanitizer build keeps going after a report, so one run lists every race.
set(KAV_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
# The fuzz build (clang): every module carries libFuzzer's coverage hooks, and only the
# fuzz targets themselves link libFuzzer's main.
set(KAV_FUZZ_COMPILE_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

function(kav_apply_common target)
  target_compile_options(${target} PRIVATE ${KAV_WARNINGS})
  if(KAV_FUZZ)
    target_compile_options(${target} PUBLIC ${KAV_FUZZ_COMPILE_FLAGS})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(KAV_SANITIZE)
    target_compile_options(${target} PUBLIC ${KAV_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(KAV_TSAN)
    target_compile_options(${target} PUBLIC ${KAV_TSAN_FLAGS})
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# The sources of a module: every source below its folder, except those of a sub-folder that
# is a module of its own (has its own CMakeLists.txt), as the platform backends are.
function(kav_module_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE sub_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(sub_list IN LISTS sub_lists)
    get_filename_component(sub_dir ${sub_list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub_dir}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(kav_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  kav_module_sources(sources)
  if(NOT sources)
    # A layer that has no code yet still takes its place in the graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  # The fuzz targets link every module, so a new reader needs no edit there.
  set_property(GLOBAL APPEND PROPERTY KAV_MODULES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  kav_apply_common(${name})
endfunction()

function(kav_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  kav_module_sources(sources)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
      KAV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  kav_apply_common(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# kav_link_game_shell(<target>)
#   Links the game's shell and screens whole, as the game is linked: their static
#   initialisers install the entry hook and register the window types, and nothing else
#   refers to them. Whatever starts the game through its hooks links it this way.
function(kav_link_game_shell target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,kav_shell,kav_screens>")
  # The shell links the screens too; every appearance of them is whole.
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_kav_screens WHOLE_ARCHIVE)
endfunction()
