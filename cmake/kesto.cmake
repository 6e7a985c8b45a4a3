# kesto_library(NAME DIR [LINKS ...]): a static library of every .cpp in DIR except main.cpp.
function(kesto_library name dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# kesto_program(FOLDER EXECUTABLE): the folder's code as library kesto_FOLDER,
# its main.cpp as the executable.
function(kesto_program folder exe)
  kesto_library(kesto_${folder} ${CMAKE_CURRENT_SOURCE_DIR} LINKS kesto_shared)
  add_executable(${exe} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${exe} PRIVATE kesto_${folder})
  install(TARGETS ${exe} RUNTIME DESTINATION bin)
endfunction()

# kesto_tests(DIR LINKS ...): one test executable per *_test.cpp in DIR, so that
# one broken test file does not stop the others from building.
function(kesto_tests dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  foreach(test ${tests})
    get_filename_component(stem ${test} NAME_WE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
    string(REPLACE "/" "_" prefix "${rel}")
    set(target ${prefix}_${stem})
    add_executable(${target} ${test} ${helpers})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
      KESTO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      KESTO_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()
