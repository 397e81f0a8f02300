# Copying the shipped templates into the build's Templates folder: a missing
# copy or an unchanged earlier copy is (re)placed, a copy changed by hand and
# the user's own templates are left alone.
#   cmake -DSCRIPT=<CopyTemplates.cmake> -DWORK=<scratch dir> -P copy_templates_test.cmake
cmake_minimum_required(VERSION 3.25)
set(src "${WORK}/shipped")
set(dest "${WORK}/Templates")
set(record "${WORK}/copied.txt")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${src}")

set(failures 0)
function(build)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${src} -DDEST=${dest} -DRECORD=${record} -P "${SCRIPT}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "copying failed (${rc}): ${out}")
  endif()
  set(build_output "${out}" PARENT_SCOPE)
endfunction()
function(expect step name text)
  set(have "<missing>")
  if(EXISTS "${dest}/${name}")
    file(READ "${dest}/${name}" have)
  endif()
  if(NOT have STREQUAL text)
    message(SEND_ERROR "${step}: Templates/${name} is \"${have}\", expected \"${text}\"")
  endif()
endfunction()

# First build: every shipped template is copied.
file(WRITE "${src}/Standard.html" "v1")
file(WRITE "${src}/Plain.html" "p1")
build()
expect("first build" Standard.html "v1")
expect("first build" Plain.html "p1")

# The user edits one copy and adds a template of their own; the shipped ones change.
file(WRITE "${dest}/Standard.html" "mine")
file(WRITE "${dest}/Own.html" "own")
file(WRITE "${src}/Standard.html" "v2")
file(WRITE "${src}/Plain.html" "p2")
build()
expect("after an update" Standard.html "mine")
expect("after an update" Plain.html "p2")
expect("after an update" Own.html "own")
if(NOT build_output MATCHES "Standard.html")
  message(SEND_ERROR "a kept copy is not mentioned: ${build_output}")
endif()

# A later build with nothing shipped changed still keeps the edit.
build()
expect("next build" Standard.html "mine")

# A copy removed by the user comes back; so does an earlier unchanged copy
# left from several updates ago.
file(REMOVE "${dest}/Standard.html")
file(WRITE "${src}/Plain.html" "p3")
file(WRITE "${dest}/Plain.html" "p1")
build()
expect("after removal" Standard.html "v2")
expect("old copy" Plain.html "p3")

# A copy from a build that kept no record, differing from the shipped one,
# may be an edit: it is kept.
file(REMOVE "${record}")
file(WRITE "${dest}/Plain.html" "unknown")
build()
expect("no record" Plain.html "unknown")
