# Headers a layer may not reach, whatever include folders it is given: for each library folder of
# the system a folder of stand-ins with the same names is made once, each one stopping the compile
# with the rule, and put first on the layer's include path. So `#include <sqlite3.h>` in game/ is a
# compile error, not a finding of a later check.

# The libraries only the engine or the app may use, as <folder under /usr/include>|<prefixes a
# source may name its headers with, by commas> ("-" for none; for the folder "." the file names).
set(KD_APP_LIBRARY_HEADERS "SDL2|SDL2/,-" "GL|GL/" "GLES2|GLES2/" "GLES3|GLES3/" "EGL|EGL/" "epoxy|epoxy/"
  "${CMAKE_LIBRARY_ARCHITECTURE}/curl|curl/")
set(KD_ENGINE_LIBRARY_HEADERS "bullet|bullet/,-" ".|sqlite3.h,sqlite3ext.h")

function(kd_forbidden_folder name rule)
  set(dir ${PROJECT_BINARY_DIR}/forbidden/${name})
  if(EXISTS ${dir}/.made)
    set(KD_FORBIDDEN_DIR ${dir} PARENT_SCOPE)
    return()
  endif()
  foreach(entry ${ARGN})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(GET parts 1 names)
    string(REPLACE "," ";" names "${names}")
    set(base /usr/include/${folder})
    if(NOT IS_DIRECTORY ${base})
      continue()
    endif()
    if(folder STREQUAL ".")
      set(headers ${names})  # single files straight under /usr/include
      set(prefixes "")
    else()
      file(GLOB_RECURSE headers RELATIVE ${base} ${base}/*.h ${base}/*.hpp)
      set(prefixes ${names})
    endif()
    foreach(header ${headers})
      if(folder STREQUAL ".")
        set(spellings ${header})
      else()
        set(spellings)
        foreach(prefix ${prefixes})
          if(prefix STREQUAL "-")
            list(APPEND spellings ${header})
          else()
            list(APPEND spellings ${prefix}${header})
          endif()
        endforeach()
      endif()
      foreach(spelling ${spellings})
        file(WRITE ${dir}/${spelling} "#error \"${spelling}: ${rule}\"\n")
      endforeach()
    endforeach()
  endforeach()
  file(WRITE ${dir}/.made "")
  set(KD_FORBIDDEN_DIR ${dir} PARENT_SCOPE)
endfunction()

# Puts the stand-ins first on `target`'s own include path (not on what links it).
function(kd_forbid_headers target name rule)
  if(EMSCRIPTEN)
    return()  # the desktop build holds the line; the browser's libraries live elsewhere
  endif()
  kd_forbidden_folder(${name} "${rule}" ${ARGN})
  target_include_directories(${target} BEFORE PRIVATE ${KD_FORBIDDEN_DIR})
endfunction()
