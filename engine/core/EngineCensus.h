#pragma once
// What the engine holds right now, counted: the objects, the components on them, and every list it
// keeps of them. Nothing here may grow with the number of scenes played; a long session or a test
// compares the lists with the objects they describe.
#include <cstddef>

namespace kd {

struct EngineCensus {
    std::size_t sceneObjects = 0;       // the scene's objects (and a scene still loading)
    std::size_t prototypeObjects = 0;   // the templates' prototypes, built once each
    std::size_t components = 0;         // on all of those, removed ones not freed yet included
    std::size_t indexedComponents = 0;  // in the index by type: every component, once
    std::size_t indexedTypes = 0;       // kinds of component ever made
    std::size_t liveComponents = 0;     // in the list of frame calls: at most every component
    std::size_t pendingStarts = 0;      // waiting for their first-frame call
    std::size_t delayedCalls = 0;
    std::size_t routines = 0;
    std::size_t sceneLoadedListeners = 0;
};

}  // namespace kd
