/*
 * Reads and writes progress and settings as separate keys of one store, looked up afresh on each
 * call. The gameplay numbers share a range check that repairs a bad value while reading it, so
 * their getters may also write. Volumes are clamped on the way out without being repaired, and the
 * text settings pass through as they are. The two roster strings are changed one position at a
 * time: check the index, read the padded string, replace one character, write the whole string
 * back.
 */
#include "game/progression/Database.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/EngineValue.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

const Database::Coinsupdatedlisteners Database::OnUpdatecoins{};

int Database::Coinsupdatedlisteners::subscribe(Coinsupdated listener) const {
    // Handles count upwards and are not reused after an unsubscribe, so an old handle cannot
    // remove a later listener.
    const int handle = nextHandle_.get()++;
    listeners_->emplace_back(handle, std::move(listener));
    return handle;
}

void Database::Coinsupdatedlisteners::unsubscribe(int handle) const {
    // A handle that is not in the list removes nothing, and the remaining listeners keep their
    // order.
    std::erase_if(listeners_.get(), [handle](const auto& entry) { return entry.first == handle; });
}

kd::KeyValueStore& Database::Store() {
    if (kd::Engine* engine = kd::Engine::running()) return engine->store();
    // Better a call that forgets what it writes than one that stops; the line makes the fault plain.
    static kd::EngineValue<kd::MemoryStore> fallback;
    static kd::EngineValue<bool> said{false};
    if (!said) {
        said = true;
        kd::log::error("Database has no engine running; progress is kept in memory only.");
    }
    return fallback;
}

// ---------------------------------------------------------------- properties

int Database::Levelsnumber() {
    return Storednumber(Levelskey, Levelsdefault, 1, Levelslimit);
}
void Database::SetLevelsnumber(int value) {
    Store().setInt(Levelskey, std::clamp(value, 1, Levelslimit));
}

int Database::Getthemenumber() {
    // Five arenas of three levels each, cycling every fifteen levels: 1-3 → 1, ..., 13-15 → 5, 16 → 1.
    int r = Levelsnumber() % 15;
    // Multiples of 15 leave 0, which would give theme 0; counted as 15 they give 15 / 3 = 5.
    if (r == 0) r = 15;
    // The division must be done in double: for level 4, 4 / 3.0 rounds up to 2, while integer
    // division would already have cut it to 1.
    return static_cast<int>(std::ceil(static_cast<double>(r) / 3.0));
}

int Database::Totalcoins() {
    return Storednumber(Totalcoinskey, Coinsdefault, 0, Coinslimit);
}
void Database::SetTotalcoins(int value) {
    Store().setInt(Totalcoinskey, std::clamp(value, 0, Coinslimit));
}
int Database::Playerselectedindex() {
    // A character beyond the roster has no template either: the default, not the nearest end.
    return Storednumber(Playerselectedkey, Selecteddefault, 1, Rostersize, /*aboveToTop=*/false);
}
void Database::SetPlayerselectedindex(int value) {
    Store().setInt(Playerselectedkey, value);
}
int Database::Playerhealthlevelvalue() {
    return Storednumber(Playerhealthlevel, Healthleveldefault, 1, Upgradelevellimit);
}
void Database::SetPlayerhealthlevelvalue(int value) {
    Store().setInt(Playerhealthlevel, std::clamp(value, 1, Upgradelevellimit));
}
int Database::Playerpowervalue() {
    return Storednumber(Playerpowerlevel, Powerleveldefault, 1, Upgradelevellimit);
}
void Database::Playerpowervalue(int value) {
    Store().setInt(Playerpowerlevel, std::clamp(value, 1, Upgradelevellimit));
}
int Database::GetPlayerhealthvalue() {
    return Storednumber(Playerhealth, Healthdefault, 1, Healthlimit);
}
int Database::GetPlayerpowervalue() {
    return Storednumber(Playerpower, Powerdefault, 1, Powerlimit);
}

// Works for a missing key without a write, because each caller's default lies inside the range it
// passes.
int Database::Storednumber(std::string_view key, int defaultValue, int low, int high, bool aboveToTop) {
    const int stored = Store().getInt(key, defaultValue);
    if (stored >= low && stored <= high) return stored;
    // Coins of 2000000000 are held at 1000000000 and coins of -5 go back to 0, while a selected
    // character of 25 goes back to 1 because its getter passes aboveToTop as false.
    const bool toTop = stored > high && aboveToTop;
    const int fixed = toTop ? high : defaultValue;
    kd::log::error("The stored " + std::string(key) + " " + std::to_string(stored) + " is outside " +
                   std::to_string(low) + ".." + std::to_string(high) + "; it is " +
                   (toTop ? "held at " : "reset to ") + std::to_string(fixed) + ".");
    // Stored back, so the line comes once and the file holds a value the game can use.
    Store().setInt(key, fixed);
    return fixed;
}

// The results are dropped on purpose: each getter is called for the repair in Storednumber. A new
// number read that way needs its getter added here to be fixed before play.
void Database::Checkstorednumbers() {
    Levelsnumber();
    Totalcoins();
    Playerselectedindex();
    Playerhealthlevelvalue();
    Playerpowervalue();
    GetPlayerhealthvalue();
    GetPlayerpowervalue();
}

void Database::Addcoins(long long amount) {
    // The sum is made in long long because a balance near the top plus a large amount would
    // overflow an int. After the clamp the cast back loses nothing: 30 coins and an amount of -50
    // give 0.
    const long long total =
        std::clamp(static_cast<long long>(Totalcoins()) + amount, 0LL, static_cast<long long>(Coinslimit));
    SetTotalcoins(static_cast<int>(total));
}

std::string Database::GetAllcharacters() {
    return Store().getString(Characterskey, Charactersdefault);
}
void Database::SetGetAllcharacters(std::string_view value) {
    Store().setString(Characterskey, value);
}
std::string Database::GetAllcharactersvideokey() {
    return Store().getString(Charactersvideokey, Videosdefault);
}
void Database::SetGetAllcharactersvideokey(std::string_view value) {
    Store().setString(Charactersvideokey, value);
}
std::string Database::GetSoundstatus() {
    return Store().getString(Soundstatus, Switchdefault);
}
void Database::SetGetSoundstatus(std::string_view value) {
    Store().setString(Soundstatus, value);
}
std::string Database::GetMusictatus() {
    return Store().getString(Musicstatus, Switchdefault);
}
void Database::SetGetMusictatus(std::string_view value) {
    Store().setString(Musicstatus, value);
}
std::string Database::GetVibratestauts() {
    return Store().getString(Vibratestatus, Switchdefault);
}
void Database::SetGetVibratestauts(std::string_view value) {
    Store().setString(Vibratestatus, value);
}
int Database::GetMusicvolume() {
    // Only the result is clamped: a stored 14 reads as 10, stays 14 in the store and is not
    // logged.
    return std::clamp(Store().getInt(Musicvolume, Volumedefault), 0, Volumesteps);
}
void Database::SetGetMusicvolume(int value) {
    Store().setInt(Musicvolume, std::clamp(value, 0, Volumesteps));
}
int Database::GetEffectsvolume() {
    return std::clamp(Store().getInt(Effectsvolume, Volumedefault), 0, Volumesteps);
}
void Database::SetGetEffectsvolume(int value) {
    Store().setInt(Effectsvolume, std::clamp(value, 0, Volumesteps));
}
std::string Database::Gethealthtutorialstatus() {
    return Store().getString(Healthtutorialshown, Tutorialdefault);
}
void Database::SetGethealthtutorialstatus(std::string_view value) {
    Store().setString(Healthtutorialshown, value);
}
std::string Database::Getpowertutorialstatus() {
    return Store().getString(Powertutorialshown, Tutorialdefault);
}
void Database::SetGetpowertutorialstatus(std::string_view value) {
    Store().setString(Powertutorialshown, value);
}

// ---------------------------------------------------------------- operations

void Database::SetPlayerhealthvalue(int addedhealthvalue) {
    // Uses the same range as GetPlayerhealthvalue, so a value written here is not reset when read.
    // A 0 is stored as 1; left as 0 it would come back as the default 100.
    Store().setInt(Playerhealth, std::clamp(addedhealthvalue, 1, Healthlimit));
}
void Database::SetPlayerpowervalue(int addedpowervalue) {
    Store().setInt(Playerpower, std::clamp(addedpowervalue, 1, Powerlimit));
}

bool Database::Checkavailabiltyofcoins(int priceamount) {
    // A price equal to the balance passes. This only compares; taking the coins is left to the
    // caller.
    return Totalcoins() >= priceamount;
}

bool Database::Getcharacterstatus(int indexvalue) {
    if (!Rosterindex(indexvalue, "Getcharacterstatus")) return false;
    // Character 3 sits at position 2. The subscript stays in bounds because the index was checked
    // and Rosterstring pads to twenty characters.
    return Rosterstring(Characterskey, Charactersdefault)[indexvalue - 1] == '1';
}

void Database::Unlockcharacter(int indexvalue) {
    if (!Rosterindex(indexvalue, "Unlockcharacter")) return;
    Replaceposition(Characterskey, Charactersdefault, indexvalue, '1');
}

int Database::Gethighestcharacterunlocked() {
    // Only the roster's twenty positions count: anything after them names no character.
    std::string unlocks = Rosterstring(Characterskey, Charactersdefault);
    // Searching from the top stops at the highest unlocked character: "10100000000000000000" gives
    // 2, which is character 3 elsewhere.
    for (int i = Rostersize - 1; i >= 0; --i)
        if (unlocks[i] == '1') return i;
    // With no character unlocked the answer is also 0, the same as when only the first one is.
    return 0;
}

void Database::Unlockallcharacters() {
    // One character per roster position; this text and the two roster defaults must change
    // together with Rostersize.
    Store().setString(Characterskey, "11111111111111111111");
}

int Database::Getcharactervideostatus(int indexvalue) {
    // An ignored index gives 0, just as a stored '0' does, so the result alone does not tell them
    // apart.
    if (!Rosterindex(indexvalue, "Getcharactervideostatus")) return 0;
    char c = Rosterstring(Charactersvideokey, Videosdefault)[indexvalue - 1];
    // A character without a numeric value counts as -1, made non-negative: 1.
    return (c >= '0' && c <= '9') ? c - '0' : 1;
}

void Database::Assignwatchvideovalue(int indexvalue, int Noofvideos) {
    if (!Rosterindex(indexvalue, "Assignwatchvideovalue")) return;
    // One decimal digit per character: a count beyond it cannot be stored.
    int count = std::clamp(Noofvideos, 0, 9);
    Replaceposition(Charactersvideokey, Videosdefault, indexvalue, static_cast<char>('0' + count));
}

void Database::Addwatchvideovalue(int indexvalue) {
    // Must return here: Getcharactervideostatus would answer 0 for a bad index, and
    // Replaceposition would then write outside the string.
    if (!Rosterindex(indexvalue, "Addwatchvideovalue")) return;
    // Counts down, not up: '3' becomes '2' and '0' stays '0'. A character that is not a digit
    // reads as 1 and so becomes '0'.
    int left = std::max(Getcharactervideostatus(indexvalue) - 1, 0);
    Replaceposition(Charactersvideokey, Videosdefault, indexvalue, static_cast<char>('0' + left));
}

// ---------------------------------------------------------------- roster strings

std::string Database::Rosterstring(std::string_view key, std::string_view defaultValue) {
    std::string s = Store().getString(key, defaultValue);
    // Takes the default from the first missing position on, so "101" keeps its three characters
    // and gains seventeen zeros. The size test is needed because substr throws when its start lies
    // past the end.
    if (s.size() < defaultValue.size()) s += defaultValue.substr(s.size());
    return s;
}

bool Database::Rosterindex(int indexvalue, const char* operation) {
    if (indexvalue >= 1 && indexvalue <= Rostersize) return true;
    kd::log::info(std::string("Database.") + operation + " ignored character index " +
                  std::to_string(indexvalue) + " (the roster counts 1 to 20).");
    return false;
}

// Does not check the index itself: callers must have passed it through Rosterindex first.
void Database::Replaceposition(std::string_view key, std::string_view defaultValue, int indexvalue, char c) {
    std::string s = Rosterstring(key, defaultValue);
    // An index of 0 would become a huge position once cast to the unsigned type.
    s[static_cast<std::size_t>(indexvalue - 1)] = c;
    // Writes the full padded string, so a short stored one is also brought to full length.
    Store().setString(key, s);
}
