/*
 * Picks how finely frames are drawn from the renderer's name and, where that settles nothing, from
 * a short timing. chooseQuality puts the wanted choice on the engine's RenderQuality, has
 * autoQuality turn name and milliseconds into a level with a reason, sets that as the auto level
 * and logs one line on the outcome. The choice must be set before it is read back to decide
 * whether to time.
 */
#include "app/AutoQuality.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace kd::app {

bool isSoftwareRenderer(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // The last two: the names browsers report (unmasked) for their own software WebGL.
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "basic render"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

AutoChoice autoQuality(std::string_view renderer, double probeMs) {
    AutoChoice c;
    const std::string name = renderer.empty() ? std::string("an unnamed renderer") : std::string(renderer);
    if (isSoftwareRenderer(renderer)) {
        c.level = DrawQuality::Low;
        c.reason = "software rasterizer (" + name + ")";
        return c;
    }
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.1f ms", probeMs);
    // With a budget of 12 ms the slow mark is 48: 60 ms gives Low, 20 ms Medium, and exactly 12 ms
    // still High. The larger limit has to be tested first. An untimed -1 falls through to High.
    if (probeMs > kProbeSlowMs) {
        c.level = DrawQuality::Low;
        c.reason =
            name + ", very slow at the start-up timing (" + ms + "): a software rasterizer by its speed";
    } else if (probeMs > kProbeBudgetMs) {
        c.level = DrawQuality::Medium;
        c.reason = name + ", slow at the start-up timing (" + ms + ")";
    } else {
        c.level = DrawQuality::High;
        c.reason = probeMs < 0.0 ? name : name + " (start-up timing " + ms + ")";
    }
    return c;
}

RenderQuality& chooseQuality(Engine& engine, std::optional<QualityChoice> asked, std::string_view renderer,
                             bool screenshot, const std::function<double()>& probe) {
    RenderQuality& q = RenderQuality::of(engine);
    bool unreadable = false;
    const QualityChoice stored = RenderQuality::stored(engine.store(), &unreadable);
    if (unreadable && !asked)
        log::info("The stored drawing quality is not one of auto, low, medium, high; using auto");
    q.setChoice(asked.value_or(stored));
    std::string why;
    if (screenshot) {
        q.setAutoLevel(DrawQuality::High);
        why = "a screenshot";
    } else {
        // The probe runs only where its result can matter: not under an explicit choice, nor for a
        // renderer already known as software. An empty std::function tests false here; calling it
        // would throw.
        const bool timed = q.choice() == QualityChoice::Auto && !isSoftwareRenderer(renderer) && probe;
        const AutoChoice a = autoQuality(renderer, timed ? probe() : -1.0);
        q.setAutoLevel(a.level);
        why = a.reason;
    }
    std::string line = std::string("Drawing quality ") + drawQualityName(q.level());
    if (q.choice() == QualityChoice::Auto)
        line += " (auto: " + why + ")";
    else
        line += std::string(" (chosen") + (asked ? " on the command line" : " in the settings") + ")";
    log::info(line);
    return q;
}

}  // namespace kd::app
