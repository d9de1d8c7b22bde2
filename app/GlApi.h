#pragma once
// The OpenGL the renderer draws with: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2
// (OpenGL ES 3.0) in the browser. The renderer keeps to the calls both share; its shaders are
// written once and compiled behind the preamble of the platform's shading language.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace kd::app {

#ifdef __EMSCRIPTEN__
// GLSL ES 3.00 has no default precision for floats and shadow samplers in fragment shaders.
inline constexpr const char* kShaderPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
#else
inline constexpr const char* kShaderPreamble = "#version 330 core\n";
#endif

}  // namespace kd::app
