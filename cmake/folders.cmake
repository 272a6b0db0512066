# Each folder is one target, made of all the sources in it.

function(zem_list_sources variable)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# zem_library(<name> [USES <target>...] [PRIVATE <target>...])
#
# The library of the current folder. src/ itself is on no include path: each library offers a
# link to its own folder instead, so that a file can include only what its link list names.
function(zem_library name)
  cmake_parse_arguments(ARG "" "" "USES;PRIVATE" ${ARGN})
  zem_list_sources(sources)
  add_library(${name} STATIC ${sources})

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(view ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${view}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${view})
  target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
endfunction()

# zem_program(<name> SOURCES <file>... USES <target>...): an executable in bin/.
function(zem_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_USES})
  if(NOT ZEM_SANITIZE)
    # Loading and relocating these two would be a good part of the start.
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# zem_tests(<name> USES <target>...)
#
# The test program <name>_tests of the current folder. CTest runs each test in a process of its own.
function(zem_tests name)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  zem_list_sources(sources)
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE test_support ${ARG_USES})
  # Test bodies are long to optimise and short to run.
  target_compile_options(${name}_tests PRIVATE -O0)
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 180)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt.
function(zem_add_folders)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(folder ${list} DIRECTORY)
    add_subdirectory(${folder})
  endforeach()
endfunction()
