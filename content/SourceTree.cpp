// The content as it lies in the source tree, for the tests, benchmarks and tools that run there.
// The game itself never links this: it finds its data root at run time.
#include "content/Install.h"
#include "content/data/GameData.h"

namespace kd::content {

std::filesystem::path sourceContentRoot() {
    return KD_CONTENT_DIR;
}

std::filesystem::path dataDirectory() {
    return sourceContentRoot() / "data";
}

void install(Engine& engine) {
    install(engine, ContentFolders::under(sourceContentRoot()));
}

}  // namespace kd::content
