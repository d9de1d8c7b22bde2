#include "app/GameStart.h"

#include "content/Install.h"
#include "engine/access/Accessibility.h"
#include "engine/core/Engine.h"
#include "game/progression/Database.h"
#include "game/sound/Volumecontrol.h"

namespace kd::app {

void startGame(Engine& engine, const Options& options, const std::filesystem::path& dataRoot,
               bool systemPrefersReducedMotion, const PlatformParts& platform) {
    // A stored number the game cannot use is fixed now, with its line, rather than mid-match.
    Database::Checkstorednumbers();
    if (options.seed) engine.random().seed(*options.seed);
    Accessibility::of(engine).setSystemPrefersReducedMotion(
        options.prefersReducedMotion.value_or(systemPrefersReducedMotion));
    if (platform) platform(engine);
    content::install(engine, content::ContentFolders::under(dataRoot));
    // The player's volumes from the first sound on.
    Volumecontrol::Applystoredvolumes(engine);
}

}  // namespace kd::app
