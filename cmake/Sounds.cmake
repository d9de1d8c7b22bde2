# The game's sounds as they ship: every WAV in content/sounds encoded as Ogg Vorbis at build time
# (a tenth of the size), into KD_SHIPPED_SOUNDS_DIR. Whatever WAVs the folder holds are encoded, so
# a new sound needs no step of its own. The stream's serial number is fixed so the same WAV gives
# the same bytes (the page names its files by their content).
#   kd_shipped_sounds(TARGET REQUIRED|OPTIONAL) → TARGET, and KD_SHIPPED_SOUNDS (cached, so every folder
#   sees it) ON when the Oggs are made (OFF when oggenc is missing and that was allowed).
set(KD_SHIPPED_SOUNDS_DIR ${PROJECT_BINARY_DIR}/shipped/sounds)

function(kd_shipped_sounds target need)
  find_program(KD_OGGENC oggenc)
  if(NOT KD_OGGENC)
    if(need STREQUAL "REQUIRED")
      message(FATAL_ERROR "oggenc is missing (scripts/deps installs vorbis-tools)")
    endif()
    message(STATUS "oggenc not found: the sounds are installed as WAVs")
    set(KD_SHIPPED_SOUNDS OFF CACHE INTERNAL "")
    return()
  endif()
  file(GLOB wavs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sounds/*.wav)
  file(MAKE_DIRECTORY ${KD_SHIPPED_SOUNDS_DIR})
  # The Ogg of a WAV that is gone goes too: the folder ships whole. (A WAV added or removed runs
  # the configure step again, through the glob above.)
  file(GLOB made ${KD_SHIPPED_SOUNDS_DIR}/*.ogg)
  foreach(ogg ${made})
    get_filename_component(stem ${ogg} NAME_WE)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/content/sounds/${stem}.wav)
      file(REMOVE ${ogg})
    endif()
  endforeach()
  set(oggs)
  foreach(wav ${wavs})
    get_filename_component(stem ${wav} NAME_WE)
    set(ogg ${KD_SHIPPED_SOUNDS_DIR}/${stem}.ogg)
    # Quality 3 of 10: at the clips' 22 kHz mono no difference is heard from the WAVs.
    add_custom_command(OUTPUT ${ogg} COMMAND ${KD_OGGENC} --quiet --quality 3 --serial 1 -o ${ogg} ${wav}
      DEPENDS ${wav} VERBATIM)
    list(APPEND oggs ${ogg})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${oggs})
  set(KD_SHIPPED_SOUNDS ON CACHE INTERNAL "")
endfunction()
