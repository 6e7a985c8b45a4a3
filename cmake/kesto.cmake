# The folder of a library's code for one host system: posix/ or windows/.
if(WIN32)
  set(KESTO_HOST_FOLDER windows)
else()
  set(KESTO_HOST_FOLDER posix)
endif()

# Where an installation puts things: the Debian tree on Linux; on Windows one
# folder (the zip's), the programs at its top beside each other, so that the
# menu finds them, and the manual pages as plain text in doc/.
if(WIN32)
  set(KESTO_INSTALL_BINDIR .)
  set(KESTO_INSTALL_DOCDIR .)
  set(KESTO_INSTALL_EXAMPLEDIR examples)
else()
  set(KESTO_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(KESTO_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
  set(KESTO_INSTALL_EXAMPLEDIR ${CMAKE_INSTALL_DOCDIR}/examples)
endif()

# kesto_library(NAME DIR [LINKS ...]): a static library of every .cpp in DIR
# except main.cpp, and of those in DIR's folder for the host system.
function(kesto_library name dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/${KESTO_HOST_FOLDER}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# The suite's programs, each as FOLDER:EXECUTABLE: the one list that the
# build, the tests and CI (through programs.txt in the build folder) go by.
set(KESTO_PROGRAM_LIST
  update:kestou report:kestor config:kestoc editor:kestoe menu:kesto merge:kestodm viewer:kestov)

# kesto_program(FOLDER EXECUTABLE): the folder's code as library kesto_FOLDER,
# its main.cpp as the executable, installed with its manual page.
function(kesto_program folder exe)
  kesto_library(kesto_${folder} ${CMAKE_SOURCE_DIR}/${folder} LINKS kesto_shared)
  add_executable(${exe} ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
  target_link_libraries(${exe} PRIVATE kesto_${folder})
  # A program run from a nightly job, once per security level, then has no
  # C++ runtime to load and relocate: about a millisecond less a start. It
  # also runs on a host whose own C++ runtime is older than its build's.
  if(KESTO_STATIC_RUNTIME AND NOT KESTO_SANITIZE)
    target_link_options(${exe} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  install(TARGETS ${exe} RUNTIME DESTINATION ${KESTO_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY KESTO_PROGRAMS ${exe})
  set_property(GLOBAL APPEND PROPERTY KESTO_PROGRAM_FOLDERS ${folder})
endfunction()

# Every program of KESTO_PROGRAM_LIST whose folder is in the tree, and
# programs.txt in the build folder: a line "FOLDER EXECUTABLE" for each.
function(kesto_programs)
  set(listing "")
  foreach(entry ${KESTO_PROGRAM_LIST})
    string(REPLACE ":" ";" pair ${entry})
    list(GET pair 0 folder)
    list(GET pair 1 exe)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
      kesto_program(${folder} ${exe})
      string(APPEND listing "${folder} ${exe}\n")
    endif()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/programs.txt "${listing}")
endfunction()

# kesto_optional_folder(FOLDER FOUND NOTICE): FOLDER (tests, benchmarks) with
# its executables in a build folder of its own, or NOTICE when its library
# was not found.
function(kesto_optional_folder folder found notice)
  if(${found})
    set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${folder})
    add_subdirectory(${folder})
  else()
    message(STATUS "${notice}")
  endif()
endfunction()

# The compile settings every test executable shares: its own code built for a
# quick build and a debugger (-Og; without variable tracking, which costs a
# quarter of a test file's compile), while the code under test keeps the
# build's own flags; where the programs and the small helper programs are.
function(kesto_test_settings target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${target} PRIVATE -Og -fno-var-tracking)
  endif()
  # The programs are in bin/; the small helper programs of the tests
  # (tests/tools) beside the tests.
  target_compile_definitions(${target} PRIVATE
    KESTO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KESTO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    KESTO_TOOL_DIR="${CMAKE_BINARY_DIR}/tests")
endfunction()

# GoogleTest, GoogleMock and the standard headers most tests include, compiled
# once for all the test executables (kesto_tests reuses it). Only headers from
# outside the tree: a test must still include each of the suite's headers it uses.
function(kesto_test_headers)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/kesto_test_headers.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers of the tests.\n")
  add_library(kesto_test_headers OBJECT ${source})
  kesto_test_settings(kesto_test_headers)
  target_precompile_headers(kesto_test_headers PRIVATE
    <gtest/gtest.h> <gmock/gmock.h>
    <filesystem> <fstream> <functional> <map> <optional> <sstream> <string> <string_view> <vector>)
endfunction()

# kesto_tests(DIR LINKS ...): one test executable per *_test.cpp in DIR and in
# DIR's folder for the host system (tests of what only that system has: a
# real terminal, FIFOs, a second process), so that one broken test file does
# not stop the others from building.
function(kesto_tests dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/${KESTO_HOST_FOLDER}/*_test.cpp)
  foreach(test ${tests})
    get_filename_component(stem ${test} NAME_WE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
    string(REPLACE "/" "_" prefix "${rel}")
    set(target ${prefix}_${stem})
    add_executable(${target} ${test})
    kesto_test_settings(${target})
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest_main)
    target_precompile_headers(${target} REUSE_FROM kesto_test_headers)
    if(CMAKE_CROSSCOMPILING)
      # Listed when the tests run, under the emulator, not at each build.
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
    else()
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    endif()
  endforeach()
endfunction()

# The manual pages of doc/: the suite's page, and each program's page when
# the program is built; compressed as Debian keeps them, or for Windows as
# plain text (groff). Every page is checked by groff, a built program's or not.
function(kesto_manual_pages)
  get_property(programs GLOBAL PROPERTY KESTO_PROGRAMS)
  set(pages kesto.7)
  foreach(program ${programs})
    list(APPEND pages ${program}.1)
  endforeach()
  if(WIN32)
    find_program(GROFF groff REQUIRED)
    # Plain ASCII without overstrikes, and CR LF, as Notepad shows it anywhere.
    set(make_page "${GROFF} -man -Tascii -P-cbou \"$0\" | sed 's/$/\\r/' > \"$1\"")
    set(suffix .txt)
  else()
    find_program(GZIP gzip REQUIRED)
    set(make_page "${GZIP} -9nc \"$0\" > \"$1\"")
    set(suffix .gz)
  endif()
  set(made)
  foreach(page ${pages})
    set(source ${CMAKE_SOURCE_DIR}/doc/${page})
    set(output ${CMAKE_BINARY_DIR}/man/${page}${suffix})
    add_custom_command(OUTPUT ${output} COMMAND sh -c "${make_page}" ${source} ${output} DEPENDS ${source} VERBATIM)
    string(REGEX REPLACE ".*\\." "" section ${page})
    if(WIN32)
      install(FILES ${output} DESTINATION doc)
    else()
      install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
    endif()
    list(APPEND made ${output})
  endforeach()
  add_custom_target(manual_pages ALL DEPENDS ${made})
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${KESTO_INSTALL_DOCDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/bbs DESTINATION ${KESTO_INSTALL_EXAMPLEDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/examples/descriptions.txt DESTINATION ${KESTO_INSTALL_EXAMPLEDIR})
  if(WIN32)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/windows DESTINATION ${KESTO_INSTALL_EXAMPLEDIR})
  else()
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/systemd DESTINATION ${KESTO_INSTALL_EXAMPLEDIR})
  endif()

  find_program(GROFF groff)
  if(NOT GROFF)
    message(STATUS "groff not found: the manual pages are not checked")
    return()
  endif()
  file(GLOB all_pages ${CMAKE_SOURCE_DIR}/doc/*.[17])
  foreach(source ${all_pages})
    get_filename_component(page ${source} NAME)
    # Any word from groff is a warning.
    add_test(NAME manual_page.${page} COMMAND ${GROFF} -ww -z -b -Tutf8 -man ${source})
    set_tests_properties(manual_page.${page} PROPERTIES FAIL_REGULAR_EXPRESSION "[^ \n]")
  endforeach()
endfunction()

# The include check of cmake/include_layers.cmake over the tree, and over
# cmake/include_faults, whose five faults it must all name.
function(kesto_include_check)
  set(folders "")
  foreach(entry ${KESTO_PROGRAM_LIST})
    string(REGEX REPLACE ":.*" "" folder ${entry})
    list(APPEND folders ${folder})
  endforeach()
  string(REPLACE ";" "," folders "${folders}")
  set(script ${CMAKE_SOURCE_DIR}/cmake/include_layers.cmake)
  add_test(NAME include_layers
    COMMAND ${CMAKE_COMMAND} -DKESTO_SOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DKESTO_GENERATED_DIR=${PROJECT_BINARY_DIR}/generated -DKESTO_PROGRAM_FOLDERS=${folders} -P ${script})
  set(faults ${CMAKE_SOURCE_DIR}/cmake/include_faults)
  add_test(NAME include_layers.names_each_fault
    COMMAND ${CMAKE_COMMAND} -DKESTO_SOURCE_DIR=${faults} -DKESTO_GENERATED_DIR=${faults}/generated
      -DKESTO_PROGRAM_FOLDERS=report,editor -P ${script})
  set_tests_properties(include_layers.names_each_fault PROPERTIES PASS_REGULAR_EXPRESSION "[^0-9]5 includes out of their layer")
endfunction()
