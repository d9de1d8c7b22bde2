#pragma once
// The in-match interface: the HUD around a fight (health panels, counters, captions, coin balance),
// the match end and retry, the upgrades and boosts, the bonus-level kick budget and the pages it
// opens. One per arena scene; the rest of the game reaches it through `Obj`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "game/services/RewardTaker.h"

namespace kd {
class Camera;
class Image;
class SceneObject;
class Text;
}  // namespace kd

class Gamemanager;
class Gamesoundmanager;

class UIcontrol : public kd::ComponentOf<UIcontrol>, public RewardTaker {
public:
    static kd::EngineRef<UIcontrol> Obj;

    kd::Ref<kd::Camera> UIcamera;
    kd::Ref<kd::Image> Playerhealthbar;
    kd::Ref<kd::Image> AIplayerhealthbar;
    kd::Ref<kd::Image> Playerpicture;
    kd::Ref<kd::Image> AIplayerpicture;
    kd::Ref<kd::Text> Playerhealthtext;
    kd::Ref<kd::Text> AIplayerheathtext;
    kd::Ref<kd::Text> Playerdamagetext;
    kd::Ref<kd::Text> AIplayerdamagetext;
    kd::Ref<kd::Text> Playerhealthbarincreasetext;
    kd::Ref<kd::Text> Playerhealthleveltext;
    kd::Ref<kd::Text> PlayerPowerleveltext;
    kd::Ref<kd::Text> PlayerHelathprictext;
    kd::Ref<kd::Text> PlayerPowerpricetext;
    kd::Ref<kd::SceneObject> Playerhealthsetup;
    kd::Ref<kd::SceneObject> AIplayerhealthsetup;
    kd::Ref<kd::SceneObject> Playerhealthpricesetup;
    kd::Ref<kd::SceneObject> Playerhealthwatchvideosetup;
    kd::Ref<kd::SceneObject> Playerpowerpricesetup;
    kd::Ref<kd::SceneObject> Playerpowerwatchvideosetup;
    kd::Ref<kd::Text> Coinstext;
    kd::Ref<kd::Text> Levelnumbertext;
    kd::Ref<kd::SceneObject> Taptokickobj;
    kd::Ref<kd::SceneObject> Lcset;
    kd::Ref<kd::SceneObject> Lfset;
    kd::Ref<kd::Image> Lcrandomimg;
    std::vector<std::string> Allrandomlcimgs;  // picture names for Lcrandomimg
    kd::Ref<kd::Text> Levelstatstext;
    kd::Ref<kd::Text> Buttontext;
    kd::Ref<kd::SceneObject> Loadingset;
    kd::Ref<kd::SceneObject> Paperblast;
    kd::Ref<kd::SceneObject> KOset;
    kd::Ref<kd::SceneObject> Header;
    kd::Ref<kd::SceneObject> Footer;
    kd::Ref<kd::SceneObject> Leftset;
    kd::Ref<kd::SceneObject> Rightset;
    kd::Ref<kd::SceneObject> Bounsulevelstrip;
    std::vector<kd::Ref<kd::Image>> Availablekickimgs;

    static inline kd::EngineValue<bool> Isupgradeshown{false};

    float Currentplayerhealth = 0.0f;
    float Playerdamage = 0.0f;
    float currnetAIplayerhealth = 0.0f;
    float AIplayerdamage = 0.0f;

    kd::Ref<kd::SceneObject> Bonuslevelnextbutton;
    kd::Ref<kd::SceneObject> Upgradebutton;
    kd::Ref<kd::SceneObject> Powerattackbutton;
    kd::Ref<kd::SceneObject> Increasepowerbutton;
    kd::Ref<kd::SceneObject> Increasehealthbutton;
    kd::Ref<kd::SceneObject> Powerdefensebutton;
    bool Watchenablepower = false;
    bool Watchenabledefence = false;
    bool Watchincreasehealth = false;
    bool Watchincreasepower = false;
    static inline kd::EngineValue<int> WatchVideoCount{0};
    bool Isbonuslevel = false;
    kd::Ref<kd::SceneObject> Settingspageobj;

    // --- HUD and health bars ---
    void CheckPlayerhealthbar(float Fillvalue, int Damagevalue);
    void CheckAIPlayerhealthbar(float Fillvalue, int Damagevalue);
    void HideplayersHealthsetups();
    void SetInUIelelments(float delayvalue);
    void SetOutUIelelments();

    // --- match end and retry ---
    void Enablekonow();
    void Showlevelcomplete();
    void Showlevelfail();
    void callratepopup();
    void Nextbuttonclicked(bool increaselevelnumber);
    void Bonuslevelnextclicked();
    void Retrybuttonclicked();
    void Gotolevel(const std::string& themename);
    void Resetplayer();

    // --- upgrades, boosts and bonus-level kicks ---
    void Enablepowebutton();
    void Showincreasepowerbuttons();
    void EnablepoweDefensebutton();
    void Disableincreasebuttons();
    void Checkplayerhealthpriceandleveltext();
    void CheckPlayerpowerandleveltext();
    void CheckAvailablecoins();
    void Increasehealthbuttonfunc();
    void Increasepowerbuttonfunc();
    void Healthincreasesuccesscallback();
    void Powerincreasesuccesscallback();
    void Enablepowerattack();
    void Enablepowerdefense();
    void WatchVideoSuccess();
    void WatchvideoSuccess_EnablePower();
    void WatchvideoSuccess_Increasehealth();
    void WatchvideoSuccess_Increasepower();
    // The reward of the video asked for under WatchVideoCount: 1 power attack, 2 power defence,
    // 3 health upgrade, 4 power upgrade; any other code grants nothing.
    void Grantrequestedreward();
    void Takerequestedreward() override { Grantrequestedreward(); }
    int Checknoofavialblekicks() const { return _Checknoofavialblekicks; }
    void SetChecknoofavialblekicks(int v);
    void Enablenoofavailablekicksstrip();
    void Showupgradepage();
    void Showsettingspage();

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    // What the interface does when the match and the screens tell it something
    // (UIcontrolListens.cpp).
    void listenToTheGame();
    void onFirstFrame() override;
    void onAfterFrame() override;

private:
    Gamemanager* director();
    bool resultScreenShown() const;
    void applyVideoGrants();
    void advanceHealthFill();
    void advanceCounters();

    kd::Ref<Gamemanager> Currentgamemanager;
    kd::Ref<Gamesoundmanager> Currentgamesoundmanager;
    int value = 25;
    float lerp = 3.0f;
    float duration = 1.0f;
    float speedvalue = 0.05f;
    float Playerfillvalue = 1.0f;
    float AIplayerfillvalue = 1.0f;
    bool Checkplayer = false;
    bool CheckAIplayer = false;
    bool CheckIncreaseplayerhealth = false;
    std::string currentscene;
    int currentplayerhealthprice = 0;
    int Currentplaerpowerprice = 0;
    bool showonlyonce = false;
    int _Checknoofavialblekicks = 3;
    // The running health fill: what its purchases add in all (each adds 25) and how much of that
    // the fighter has been given so far. The maximum takes the whole amount when the fill ends.
    int pendingHealthfill_ = 0;
    int addedHealthfill_ = 0;
};
