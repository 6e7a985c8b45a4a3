# libansilove draws kestov's pictures (--png). It is optional, as the test
# libraries are: without it kestov is built without --png and says so.
option(KESTO_PNG "Build kestov's --png with libansilove when it is found" ON)
if(KESTO_PNG)
  # Debian's libansilove-dev has no pkg-config file.
  find_path(ANSILOVE_INCLUDE_DIR ansilove.h)
  find_library(ANSILOVE_LIBRARY ansilove)
endif()

# kesto_viewer_pictures(): the viewer's library with libansilove, or the notice.
function(kesto_viewer_pictures)
  if(NOT TARGET kesto_viewer)
    return()
  endif()
  if(KESTO_PNG AND ANSILOVE_INCLUDE_DIR AND ANSILOVE_LIBRARY)
    target_include_directories(kesto_viewer SYSTEM PUBLIC ${ANSILOVE_INCLUDE_DIR})
    target_link_libraries(kesto_viewer PUBLIC ${ANSILOVE_LIBRARY})
    target_compile_definitions(kesto_viewer PUBLIC KESTO_PNG=1)
    # The README's picture of the sample's menu, made from this build.
    add_test(NAME sample_menu_picture COMMAND ${CMAKE_SOURCE_DIR}/cmake/sample_picture.sh ${CMAKE_BINARY_DIR})
  else()
    message(STATUS "libansilove not found: kestov is built without --png")
  endif()
endfunction()
