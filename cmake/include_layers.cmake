# Fails when an include runs against the layers: the file layer
# (shared/files) takes only its own headers, the console (shared/console)
# only its own and the file layer's, the records (the files directly in
# shared/) neither the console nor shared/ui, nothing in shared/ a program's,
# and no program another program's. System headers and the generated ones
# (KESTO_GENERATED_DIR) are below every layer.
#
#   cmake -DKESTO_SOURCE_DIR=... -DKESTO_GENERATED_DIR=... -DKESTO_PROGRAM_FOLDERS=a,b,... -P include_layers.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" programs "${KESTO_PROGRAM_FOLDERS}")

# The layer rule `file` (relative to the source folder) breaks by including
# `target`, or "" when it keeps them.
function(broken_rule file target out)
  set(${out} "" PARENT_SCOPE)
  set(generated FALSE)
  if(NOT target MATCHES "/" AND EXISTS "${KESTO_GENERATED_DIR}/${target}")
    set(generated TRUE)
  endif()
  if(file MATCHES "^shared/files/")
    if(NOT target MATCHES "^shared/files/" AND NOT generated)
      set(${out} "the file layer takes only shared/files/" PARENT_SCOPE)
    endif()
  elseif(file MATCHES "^shared/console/")
    if(NOT target MATCHES "^shared/(console|files)/" AND NOT generated)
      set(${out} "the console takes only shared/console/ and shared/files/" PARENT_SCOPE)
    endif()
  elseif(file MATCHES "^shared/[^/]+$" AND target MATCHES "^shared/(console|ui)/")
    set(${out} "a record knows no screen" PARENT_SCOPE)
  endif()
  foreach(program ${programs})
    if(target MATCHES "^${program}/")
      if(file MATCHES "^shared/")
        set(${out} "shared/ takes no program's headers" PARENT_SCOPE)
      elseif(NOT file MATCHES "^${program}/")
        set(${out} "a program takes no other program's headers" PARENT_SCOPE)
      endif()
    endif()
  endforeach()
endfunction()

set(folders shared ${programs})
set(sources "")
foreach(folder ${folders})
  file(GLOB_RECURSE found RELATIVE "${KESTO_SOURCE_DIR}" "${KESTO_SOURCE_DIR}/${folder}/*.h"
       "${KESTO_SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND sources ${found})
endforeach()

set(faults 0)
foreach(file ${sources})
  file(STRINGS "${KESTO_SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" target "${line}")
    # A system header written with <> is below every layer, unless it names
    # one of ours.
    if(line MATCHES "<" AND NOT target MATCHES "^(shared|tests)/")
      set(own FALSE)
      foreach(program ${programs})
        if(target MATCHES "^${program}/")
          set(own TRUE)
        endif()
      endforeach()
      if(NOT own)
        continue()
      endif()
    endif()
    broken_rule("${file}" "${target}" rule)
    if(rule)
      message("${file}: includes ${target}: ${rule}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes out of their layer")
endif()
message("every include keeps its layer")
