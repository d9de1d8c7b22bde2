#include "app/AutoQuality.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kd::app {

bool isSoftwareRenderer(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"})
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
    if (probeMs > kProbeBudgetMs) {
        c.level = DrawQuality::Medium;
        c.reason = name + ", slow at the start-up timing (" + ms + ")";
    } else {
        c.level = DrawQuality::High;
        c.reason = probeMs < 0.0 ? name : name + " (start-up timing " + ms + ")";
    }
    return c;
}

}  // namespace kd::app
