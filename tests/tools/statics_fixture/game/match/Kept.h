// Fixture for the statics check: what it must list (a process-wide reference, a counter, a cache)
// and what it must let be (constants, functions, values the running engine owns).
#include <functional>
#include <map>
#include <string>

#include "engine/core/EngineValue.h"

class Kept {
public:
    static kd::Ref<Kept> _instance;
    static inline int Kicks = 0;
    static constexpr int Rounds = 3;
    static const std::string Name;
    static Kept* Instance();
    static std::function<void()> Callback(int when);
    static inline kd::EngineValue<int> Owned{0};
    static kd::EngineRef<Kept> Obj;
};
