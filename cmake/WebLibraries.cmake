# The libraries of the browser build, as scripts/web-libs leaves them under KD_WEB_PREFIX: static
# Emscripten libraries built from Debian's source packages, and the header-only ones.
set(KD_WEB_PREFIX "" CACHE PATH "Where scripts/web-libs installed the browser build's libraries")
if(NOT EXISTS "${KD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "KD_WEB_PREFIX (${KD_WEB_PREFIX}) holds no libraries: run scripts/web-libs first")
endif()

function(kd_web_header_library name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE "${KD_WEB_PREFIX}/include")
endfunction()

kd_web_header_library(glm::glm)
kd_web_header_library(nlohmann_json::nlohmann_json)
kd_web_header_library(spdlog::spdlog)
kd_web_header_library(CLI11::CLI11)
# spdlog header-only, on fmt header-only (Debian's spdlog headers use the external fmt).
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

add_library(pugixml::pugixml STATIC IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES IMPORTED_LOCATION "${KD_WEB_PREFIX}/lib/libpugixml.a"
  INTERFACE_INCLUDE_DIRECTORIES "${KD_WEB_PREFIX}/include")

set(BULLET_INCLUDE_DIRS "${KD_WEB_PREFIX}/include/bullet")
set(BULLET_LIBRARIES "${KD_WEB_PREFIX}/lib/libBulletDynamics.a" "${KD_WEB_PREFIX}/lib/libBulletCollision.a"
  "${KD_WEB_PREFIX}/lib/libLinearMath.a")

# SDL2 with its font, picture and mixer parts; FreeType under the fonts.
add_library(kd_web_sdl INTERFACE)
target_include_directories(kd_web_sdl SYSTEM INTERFACE "${KD_WEB_PREFIX}/include/SDL2" "${KD_WEB_PREFIX}/include")
target_link_libraries(kd_web_sdl INTERFACE "${KD_WEB_PREFIX}/lib/libSDL2_ttf.a"
  "${KD_WEB_PREFIX}/lib/libSDL2_image.a" "${KD_WEB_PREFIX}/lib/libSDL2_mixer.a" "${KD_WEB_PREFIX}/lib/libSDL2.a"
  "${KD_WEB_PREFIX}/lib/libfreetype.a")
