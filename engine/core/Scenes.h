#pragma once
// Scenes registered by name and build index. A builder creates the scene's objects; the engine
// runs their created and enabled hooks in build order once the whole scene is built.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

// Progress of a scene loading in the background; shared with whoever asked for it.
struct SceneLoad {
    std::string scene;
    float progress = 0.0f;  // 0 .. 1
    bool done = false;
};

class SceneRegistry {
public:
    // Build index = order of registration, from 0.
    void add(std::string name, SceneBuilder builder);
    int count() const { return static_cast<int>(scenes_.size()); }
    int indexOf(const std::string& name) const;  // -1 when unknown
    const std::string& nameAt(int index) const { return scenes_.at(index).name; }

private:
    friend class Engine;
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> scenes_;
};

}  // namespace kd
