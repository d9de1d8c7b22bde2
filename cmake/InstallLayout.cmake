# Where an install puts the game, decided when it is installed (the same build tree is installed
# with `cmake --install --prefix ...` and packaged by cpack, which installs to /usr):
#   - the program in games/ for a /usr prefix (the distribution's place for games), else in bin/;
#   - the game's own files in share/games/kickduel, never share/kickduel: with a ~/.local prefix
#     that is the player's progress folder, and deleting it to start over would delete the game;
#   - the fallback fonts only where the system's font packages are not the ones named (/usr).
# The game finds its files from its own place (../share/games/kickduel), so every prefix works.
set(KD_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/kickduel)

string(CONFIGURE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(KD_INSTALL_BIN_DIR games)
    set(KD_BUNDLE_FONTS OFF)
  else()
    set(KD_INSTALL_BIN_DIR bin)
    set(KD_BUNDLE_FONTS ON)
  endif()
  # Installed for this user (not staged for a package): refuse a prefix that would put the game's
  # files into, or around, the folders where this user's game keeps its progress and settings.
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT "$ENV{HOME}" STREQUAL "")
    set(kd_player_folders)
    foreach(kd_pair "XDG_DATA_HOME;.local/share" "XDG_STATE_HOME;.local/state" "XDG_CONFIG_HOME;.config"
        "XDG_CACHE_HOME;.cache")
      list(GET kd_pair 0 kd_var)
      list(GET kd_pair 1 kd_default)
      set(kd_base "$ENV{${kd_var}}")
      if(NOT IS_ABSOLUTE "${kd_base}")
        set(kd_base "$ENV{HOME}/${kd_default}")
      endif()
      cmake_path(SET kd_folder NORMALIZE "${kd_base}/kickduel")
      list(APPEND kd_player_folders "${kd_folder}")
    endforeach()
    foreach(kd_installed "${CMAKE_INSTALL_PREFIX}/${KD_INSTALL_BIN_DIR}" "${CMAKE_INSTALL_PREFIX}/@KD_INSTALL_DATA_DIR@")
      cmake_path(SET kd_installed NORMALIZE "${kd_installed}")
      foreach(kd_folder IN LISTS kd_player_folders)
        cmake_path(IS_PREFIX kd_folder "${kd_installed}" NORMALIZE kd_inside)
        cmake_path(IS_PREFIX kd_installed "${kd_folder}" NORMALIZE kd_around)
        if(kd_inside OR kd_around)
          message(FATAL_ERROR "The prefix ${CMAKE_INSTALL_PREFIX} would put the game's files (${kd_installed}) "
            "where the player's own files are (${kd_folder}); choose another prefix, e.g. ~/.local")
        endif()
      endforeach()
    endforeach()
  endif()
]] KD_INSTALL_PRELUDE @ONLY)
install(CODE "${KD_INSTALL_PRELUDE}")
