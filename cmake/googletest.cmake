# GoogleTest: the installed one, or for a cross build Debian's source of it
# (package googletest, /usr/src/googletest), built with the suite's compiler.
if(CMAKE_CROSSCOMPILING)
  set(KESTO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built for a cross build")
  if(EXISTS ${KESTO_GOOGLETEST_SOURCE}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    # GoogleTest's own code is not held to the suite's warnings.
    add_subdirectory(${KESTO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    foreach(target gtest gtest_main gmock gmock_main)
      set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS "")
    endforeach()
    set(GTest_FOUND TRUE)
  endif()
else()
  find_package(GTest QUIET)
endif()
