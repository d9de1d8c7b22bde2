#pragma once
// The game's progress and settings, read and written through the running engine's key-value store
// (with no engine alive, a store in memory serves and one error line says that progress is not
// kept). A static class: nothing is cached here, every read asks the store and every write goes to
// it at once (the engine commits the frame's writes at its end).
//
// Names are easy to confuse, so once more: Playerpowervalue is the power upgrade LEVEL (key
// "Playerpowerlevel"), GetPlayerpowervalue the kick POWER (key "Playerpower"); likewise
// Playerhealthlevelvalue the health level and GetPlayerhealthvalue the health.
//
// Setters follow the naming rule (read-write property X: X() and SetX(v)), with one exception:
// SetPlayerpowervalue is taken by the operation that stores the kick power, so the upgrade level
// Playerpowervalue is written with the overload Playerpowervalue(v).
//
// Every stored number is read within the range the game can use (the README lists them): a value
// outside it, which only a damaged or hand-edited file holds, is fixed where it is read and stored
// back, with one log line; below the range it goes back to its default, above it to the top of the
// range (the selected character: to its default). The game's own writes of these numbers are held
// within the same ranges (an upgrade at the top stays at the top), so the tops keep all the game's
// arithmetic on them far from the int limits.
//
// The unlock string and the video-count string hold one character per roster character (indices
// 1..20). A stored string shorter than 20 is read and rewritten as if padded with the characters of
// its default; an index outside 1..20 is ignored with a log line; characters beyond the 20th, and
// every position an operation does not address, are kept exactly as stored.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineValue.h"

namespace kd {
class KeyValueStore;
}

class Database {
public:
    Database() = delete;

    using Coinsupdated = std::function<void()>;

    // Listeners of coin-balance changes. Declared for them to subscribe and unsubscribe; nothing in
    // the game raises it, and writing the balance does not.
    // The listeners belong to the running engine, as every game value does; this only names them.
    class Coinsupdatedlisteners {
    public:
        int subscribe(Coinsupdated listener) const;  // the handle to unsubscribe with
        void unsubscribe(int handle) const;
        std::size_t size() const { return listeners_->size(); }

    private:
        kd::EngineValue<std::vector<std::pair<int, Coinsupdated>>> listeners_;
        kd::EngineValue<int> nextHandle_{1};
    };
    static const Coinsupdatedlisteners OnUpdatecoins;

    static constexpr int Increasehealthvalue = 25;  // health added by one health upgrade
    static constexpr int Incrasepowervalue = 10;    // power added by one power upgrade
    static constexpr int Upgradepricestep = 50;     // coins per upgrade level: level L costs L times this
    static constexpr int Totallevels = 500;         // the level count shown on the level-complete screen

    // The tops of the stored numbers' ranges (the bottoms are 1, or 0 for the coins).
    static constexpr int Levelslimit = 1'000'000'000;
    static constexpr int Coinslimit = 1'000'000'000;
    static constexpr int Upgradelevellimit = 1'000'000;  // health and power upgrade levels
    static constexpr int Healthlimit = 100'000'000;
    static constexpr int Powerlimit = 100'000'000;
    static constexpr int Rostersize = 20;  // the selected character is one of 1..Rostersize

    // Reads every stored number once, so that a value out of range is fixed (and said) before play.
    static void Checkstorednumbers();
    // Adds to the coin balance (a negative amount takes away), held within 0..Coinslimit.
    static void Addcoins(long long amount);

    // ---- properties
    static int Levelsnumber();
    static void SetLevelsnumber(int value);
    static int Getthemenumber();  // arena theme 1..5 of the current level
    static int Totalcoins();
    static void SetTotalcoins(int value);
    static int Playerselectedindex();
    static void SetPlayerselectedindex(int value);
    static int Playerhealthlevelvalue();
    static void SetPlayerhealthlevelvalue(int value);
    static int Playerpowervalue();
    static void Playerpowervalue(int value);  // see the note at the top
    static int GetPlayerhealthvalue();
    static int GetPlayerpowervalue();
    static std::string GetAllcharacters();
    static void SetGetAllcharacters(std::string_view value);
    static std::string GetAllcharactersvideokey();
    static void SetGetAllcharactersvideokey(std::string_view value);
    static std::string GetSoundstatus();
    static void SetGetSoundstatus(std::string_view value);
    static std::string GetMusictatus();
    static void SetGetMusictatus(std::string_view value);
    static std::string GetVibratestauts();
    static void SetGetVibratestauts(std::string_view value);
    static std::string Gethealthtutorialstatus();
    static void SetGethealthtutorialstatus(std::string_view value);
    static std::string Getpowertutorialstatus();
    static void SetGetpowertutorialstatus(std::string_view value);
    // The music and effects volumes of the settings page, in steps from 0 to Volumesteps; a stored
    // value outside that range reads as the nearest end.
    static int GetMusicvolume();
    static void SetGetMusicvolume(int value);
    static int GetEffectsvolume();
    static void SetGetEffectsvolume(int value);
    static constexpr int Volumesteps = 10;

    // ---- operations
    static void SetPlayerhealthvalue(int addedhealthvalue);  // stored as given: the caller added the increase
    static void SetPlayerpowervalue(int addedpowervalue);    // stored as given
    static bool Checkavailabiltyofcoins(int priceamount);
    static bool Getcharacterstatus(int indexvalue);
    static void Unlockcharacter(int indexvalue);
    static int Gethighestcharacterunlocked();  // counted from 0, unlike every other index
    static void Unlockallcharacters();
    static int Getcharactervideostatus(int indexvalue);
    static void Assignwatchvideovalue(int indexvalue, int Noofvideos);  // Noofvideos clamped to 0..9
    static void Addwatchvideovalue(int indexvalue);

private:
    friend std::vector<std::pair<std::string, std::string>> Listprogress(const kd::KeyValueStore& store);

    static constexpr std::string_view Levelskey = "Totallevels";
    static constexpr std::string_view Characterskey = "Characterskey";
    static constexpr std::string_view Totalcoinskey = "Totalcoinskey";
    static constexpr std::string_view Playerselectedkey = "Playerselectedindex";
    static constexpr std::string_view Playerpowerlevel = "Playerpowerlevel";
    static constexpr std::string_view Playerhealthlevel = "Playerhealthlevel";
    static constexpr std::string_view Playerhealth = "Playerhealth";
    static constexpr std::string_view Playerpower = "Playerpower";
    static constexpr std::string_view Musicstatus = "Musicstatus";
    static constexpr std::string_view Soundstatus = "Soundstatus";
    static constexpr std::string_view Vibratestatus = "Vibratestatus";
    static constexpr std::string_view Charactersvideokey = "Charactersvideokey";
    static constexpr std::string_view Healthtutorialshown = "Healthtutorialshown";
    static constexpr std::string_view Powertutorialshown = "Powertutorialshown ";  // the blank belongs to it
    static constexpr std::string_view Musicvolume = "Musicvolume";
    static constexpr std::string_view Effectsvolume = "Effectsvolume";

    static constexpr int Levelsdefault = 1;
    static constexpr int Coinsdefault = 0;
    static constexpr int Selecteddefault = 1;
    static constexpr int Powerleveldefault = 1;
    static constexpr int Healthleveldefault = 1;
    static constexpr int Healthdefault = 100;
    static constexpr int Powerdefault = 35;
    static constexpr std::string_view Charactersdefault = "10000000000000000000";
    static constexpr std::string_view Videosdefault = "00000000000000000000";
    static constexpr std::string_view Switchdefault = "On";
    static constexpr std::string_view Tutorialdefault = "false";
    static constexpr int Volumedefault = Volumesteps;

    static kd::KeyValueStore& Store();
    // The integer under `key` within low..high; see the note at the top (`aboveToTop` false: a value
    // above the range goes back to the default too).
    static int Storednumber(std::string_view key, int defaultValue, int low, int high,
                            bool aboveToTop = true);
    static std::string Rosterstring(std::string_view key, std::string_view defaultValue);
    static bool Rosterindex(int indexvalue, const char* operation);
    static void Replaceposition(std::string_view key, std::string_view defaultValue, int indexvalue, char c);
};
