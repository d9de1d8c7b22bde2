# Reads the command that links TARGET (into the file OUTPUT) in the Ninja build at BUILD and fails
# when SQLite is on it; it names the other outside libraries it sees there.
#   cmake -DNINJA=ninja -DBUILD=build/test -DTARGET=kickduel_game_only -DOUTPUT=kickduel_game_only
#         -P check_link_line.cmake
execute_process(COMMAND ${NINJA} -C ${BUILD} -t commands ${TARGET}
  OUTPUT_VARIABLE commands RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ninja could not list the commands of ${TARGET}")
endif()
string(REGEX REPLACE "\n$" "" commands "${commands}")
string(REGEX REPLACE "^.*\n" "" link "${commands}")  # the last command links the program
if(NOT link MATCHES " -o [^ ]*${OUTPUT} ")
  message(FATAL_ERROR "the last command of ${TARGET} is not its link: ${link}")
endif()
set(found "")
foreach(library sqlite3 Bullet)
  if(link MATCHES "${library}")
    list(APPEND found ${library})
  endif()
endforeach()
message(STATUS "${TARGET} links with: ${found}")
if(link MATCHES "sqlite3")
  message(FATAL_ERROR "SQLite is on the link line of ${TARGET}: ${link}")
endif()
message(STATUS "no SQLite on the link line of ${TARGET}")
