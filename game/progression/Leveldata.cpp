#include "game/progression/Leveldata.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log/Log.h"

namespace {

// value × (100 + percent × cycle) / 100, held below the int limit: levels in the millions keep a
// very strong opponent rather than wrapping to a negative one.
int raised(int value, long long percent, long long cycle) {
    const long double factor =
        1.0L + static_cast<long double>(percent) * static_cast<long double>(cycle) / 100.0L;
    const long double r = static_cast<long double>(value) * factor + 0.5L;
    constexpr long double top = static_cast<long double>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::clamp(r, 0.0L, top));
}

}  // namespace

Levelinfo Leveldata::Row(int k) const {
    if (Alllevesinfos.empty() || k < 0) {
        kd::log::error("No level row " + std::to_string(k));
        return Levelinfo{};
    }
    const int written = static_cast<int>(Alllevesinfos.size());
    if (k < written) return Alllevesinfos[static_cast<std::size_t>(k)];

    const int first = std::clamp(Continuation.Firstrepeatedlevel, 1, written) - 1;
    const int last = std::clamp(Continuation.Lastrepeatedlevel, first + 1, written) - 1;
    const long long span = last - first + 1;
    const long long past = static_cast<long long>(k) - written;  // 0 for the first row made by the rule
    Levelinfo row = Alllevesinfos[static_cast<std::size_t>(first + past % span)];
    const long long cycle = past / span + 1;
    row.AIplayerhealth = std::max(1, raised(row.AIplayerhealth, Continuation.Healthpercentpercycle, cycle));
    row.Levelrewardvalue = raised(row.Levelrewardvalue, Continuation.Rewardpercentpercycle, cycle);
    return row;
}
