# Run when installed (install(SCRIPT)): writes the desktop entry with the program's full path under
# this install's prefix, and installs it. KD_DESKTOP_IN, KD_DESKTOP_OUT, KD_DESKTOP_DIR and
# KD_INSTALL_BIN_DIR are set by the install rules before it.
set(kd_exec "${CMAKE_INSTALL_PREFIX}/${KD_INSTALL_BIN_DIR}/kickduel")
cmake_path(NORMAL_PATH kd_exec)
# A path with a blank or a character the entry reserves is quoted; inside the quotes '"', '`', '$'
# and '\' take a backslash, and the entry's string escapes double every backslash again.
if(kd_exec MATCHES "[^A-Za-z0-9/._+-]")
  set(kd_backslash "\\")
  string(REPLACE "${kd_backslash}" "${kd_backslash}${kd_backslash}" kd_exec "${kd_exec}")
  foreach(kd_char "\"" "`" "$")
    string(REPLACE "${kd_char}" "${kd_backslash}${kd_char}" kd_exec "${kd_exec}")
  endforeach()
  string(REPLACE "${kd_backslash}" "${kd_backslash}${kd_backslash}" kd_exec "${kd_exec}")
  string(REPLACE "%" "%%" kd_exec "${kd_exec}")
  set(kd_exec "\"${kd_exec}\"")
endif()
set(KD_DESKTOP_EXEC "${kd_exec}")
configure_file("${KD_DESKTOP_IN}" "${KD_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${KD_DESKTOP_DIR}" TYPE FILE FILES "${KD_DESKTOP_OUT}")
