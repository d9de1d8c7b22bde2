#pragma once
// The browser's local storage, as plain calls (one origin's string entries). Outside the browser
// (the desktop tests of the web code) an in-process map stands in for it.
#include <optional>
#include <string>

namespace kd::app::storage {

enum class Read { Found, Missing, Unavailable };

// The entry's text, when there is one.
Read get(const std::string& name, std::string& text);
// False when the browser refused the write (quota, storage switched off).
bool set(const std::string& name, const std::string& text);
void remove(const std::string& name);

// Whether progress is being saved, for the page to say on screen: saved, refused because storage is
// full, or not possible at all because the browser blocks storage for the site.
enum class Saving { Saved, Full, Blocked };
void tellSaving(Saving state);

}  // namespace kd::app::storage
