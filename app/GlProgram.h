#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <string>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include "app/GlApi.h"

namespace kd::app {

class ProgramCache;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` filled when a stage does not compile or the program does not link. The
    // sources start after the version line: the platform's preamble goes first (app/GlApi.h). With a
    // cache, a program kept from an earlier run is loaded instead, and a new one is kept.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error,
               ProgramCache* cache = nullptr);
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    GLint location(const char* name);
    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, glm::vec2 v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, glm::vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, glm::vec4 v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat3& m) {
        glUniformMatrix3fv(location(name), 1, GL_FALSE, &m[0][0]);
    }
    void set(const char* name, const glm::mat4& m) {
        glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0][0]);
    }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace kd::app
