#pragma once
// Templates registered by name (the game's "templates folder"). A template is built once, on first
// use, into a prototype that is never part of a scene; copying it makes a deep copy of its objects
// and components with the references inside the copy remapped.
#include <functional>
#include <map>
#include <string>

namespace kd {

class Engine;
class SceneObject;

using TemplateBuilder = std::function<SceneObject&(Engine&)>;

class TemplateLibrary {
public:
    void add(std::string name, TemplateBuilder builder);
    bool has(const std::string& name) const { return builders_.count(name) != 0; }

private:
    friend class Engine;
    std::map<std::string, TemplateBuilder> builders_;
};

}  // namespace kd
