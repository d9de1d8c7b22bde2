/*
 * Carries text between C++ and the page's localStorage. The scripts that touch storage run in
 * JavaScript and turn a thrown exception into a return code or swallow it; the functions below
 * them turn the codes into Read or bool. No state is held here between calls.
 */
#include "app/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

// Each call catches what the browser throws: storage may be switched off or full.
// clang-format off
EM_JS(int, kd_storage_get, (const char* name, char** out), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(name));
        if (v == null) return 0;
        // lengthBytesUTF8 leaves out the closing zero, so "é" measures 2 and needs 3 bytes.
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        // `out` is a byte address and HEAPU32 counts 4-byte words: address 1000 is index 250.
        HEAPU32[out >> 2] = p;
        return 1;
    } catch (e) {
        return -1;
    }
});
// clang-format on

// clang-format off
EM_JS(int, kd_storage_set, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(void, kd_storage_remove, (const char* name), {
    try {
        window.localStorage.removeItem(UTF8ToString(name));
    } catch (e) {
    }
});
// clang-format on

// clang-format off
EM_JS(void, kd_storage_saving, (const char* state), {
    if (Module.kdSaving) Module.kdSaving(UTF8ToString(state));
});
// clang-format on

namespace kd::app::storage {

Read get(const std::string& name, std::string& text) {
    char* p = nullptr;
    const int rc = kd_storage_get(name.c_str(), &p);
    if (rc < 0) return Read::Unavailable;
    if (rc == 0 || !p) return Read::Missing;
    // The buffer was allocated by the script for this call, so it is copied and then freed here.
    text.assign(p);
    std::free(p);
    return Read::Found;
}

bool set(const std::string& name, const std::string& text) {
    return kd_storage_set(name.c_str(), text.c_str()) == 1;
}

void remove(const std::string& name) {
    kd_storage_remove(name.c_str());
}

void tellSaving(Saving state) {
    kd_storage_saving(state == Saving::Full ? "full" : state == Saving::Blocked ? "blocked" : "saved");
}

}  // namespace kd::app::storage
