# Copies the shipped templates into the application's Templates folder without
# ever overwriting a copy that was changed there by hand.
#   cmake -DSOURCE=<shipped templates> -DDEST=<Templates folder> -DRECORD=<file> -P CopyTemplates.cmake
#
# RECORD lists, one "SHA256 NAME" a line, every content this script has put
# into DEST. A template is copied when its copy is missing, or when the copy
# is still one of those recorded contents (an unchanged earlier copy). Any
# other copy was edited, or predates the record: it is kept, and the build
# says so. Files in DEST that are not shipped are never touched.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE DEST RECORD)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CopyTemplates.cmake needs -D${var}=...")
  endif()
endforeach()

set(copied "")
if(EXISTS "${RECORD}")
  file(STRINGS "${RECORD}" copied)
endif()
set(record_changed FALSE)

file(MAKE_DIRECTORY "${DEST}")
file(GLOB shipped LIST_DIRECTORIES false "${SOURCE}/*")
foreach(src IN LISTS shipped)
  get_filename_component(name "${src}" NAME)
  set(copy "${DEST}/${name}")
  file(SHA256 "${src}" new_hash)
  set(replace TRUE)
  set(old_hash "")
  if(EXISTS "${copy}")
    file(SHA256 "${copy}" old_hash)
    if(old_hash STREQUAL new_hash)
      set(replace FALSE)
    elseif(NOT "${old_hash} ${name}" IN_LIST copied)
      set(replace FALSE)
      message(STATUS "Keeping ${copy}: it was changed here, so the shipped ${name} is not copied over it")
    endif()
  endif()
  if(replace)
    file(COPY_FILE "${src}" "${copy}")
  endif()
  if(replace OR old_hash STREQUAL new_hash)
    if(NOT "${new_hash} ${name}" IN_LIST copied)
      list(APPEND copied "${new_hash} ${name}")
      set(record_changed TRUE)
    endif()
  endif()
endforeach()

if(record_changed)
  list(JOIN copied "\n" text)
  file(WRITE "${RECORD}.new" "${text}\n")
  file(RENAME "${RECORD}.new" "${RECORD}")
endif()
