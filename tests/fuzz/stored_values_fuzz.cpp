// Fuzz target: the stored progress as a damaged or hand-edited file may hold it. The bytes are read
// as lines "key=number" or "key:text"; whatever they hold, the game's reads come back inside its
// bounds (with a line for each value fixed), and the listing of the progress prints.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/progression/Database.h"
#include "game/progression/Progresslisting.h"

namespace {

void fill(std::string_view text, kd::MemoryStore& store) {
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        const std::size_t cut = line.find_first_of("=:");
        if (cut == std::string_view::npos) continue;
        const std::string key(line.substr(0, cut));
        const std::string value(line.substr(cut + 1));
        if (line[cut] == ':') {
            store.setString(key, value);
        } else {
            char* end = nullptr;
            const long long n = std::strtoll(value.c_str(), &end, 10);
            store.setInt(key, static_cast<int>(n));  // wraps on purpose: any int may be stored
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (kd::log::setStderrQuiet(), true);  // millions of refusals
    (void)quiet;
    kd::Engine engine(std::make_unique<kd::MemoryStore>());
    auto& store = static_cast<kd::MemoryStore&>(engine.store());
    fill(std::string_view(reinterpret_cast<const char*>(data), size), store);
    Database::Checkstorednumbers();
    const int levels = Database::Levelsnumber();
    if (levels < 1 || levels > Database::Levelslimit) std::abort();
    const int theme = Database::Getthemenumber();
    if (theme < 1 || theme > 5) std::abort();
    if (Database::Totalcoins() < 0 || Database::Totalcoins() > Database::Coinslimit) std::abort();
    if (Database::Playerselectedindex() < 1 || Database::Playerselectedindex() > Database::Rostersize)
        std::abort();
    if (Database::GetPlayerhealthvalue() < 1 || Database::GetPlayerpowervalue() < 1) std::abort();
    Database::Addcoins(static_cast<long long>(size) * 1000003LL);
    if (Database::Totalcoins() < 0 || Database::Totalcoins() > Database::Coinslimit) std::abort();
    (void)Database::GetAllcharacters();
    for (const auto& [key, value] : Listprogress(store))
        if (key.empty()) std::abort();
    return 0;
}
