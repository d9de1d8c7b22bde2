/*
 * Runs the fight's interface, the steps after a match and the upgrade purchases. The two
 * health-bar checks only set targets; onAfterFrame moves bars and numbers towards them, except
 * that a bought health fill holds the numbers back while it runs. The end of a match is a chain of
 * delayed calls by name, from the bands sliding out to the win or fail screen, whose buttons lead
 * to Gotolevel. Purchases are paid in coins or by a rewarded video, and a video's reward is a flag
 * that the next onAfterFrame applies. Levels, coins and prices are read from Database.
 */
#include "game/interface/UIcontrol.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/InterfaceNotices.h"
#include "game/interface/Interfacelinks.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/match/Meterpinscript.h"
#include "game/progression/Database.h"
#include "game/services/AdManager.h"
#include "game/services/Ratedkey.h"
#include "game/services/Ratelink.h"
#include "game/sound/Gamesoundmanager.h"

kd::EngineRef<UIcontrol> UIcontrol::Obj;

namespace {

constexpr float kBandOffset = 500.0f;  // local units that take a HUD band out of view
constexpr int kUpgradePriceStep = Database::Upgradepricestep;

// The clamp lets the `lerp` member run on past 1 while the result stays at `b`.
float lerpClamped(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

void show(const kd::Ref<kd::SceneObject>& o, bool on) {
    if (o) o->setOn(on);
}
bool shown(const kd::Ref<kd::SceneObject>& o) {
    return o && o->isOn();
}
void showObjectOf(const kd::Ref<kd::Text>& t, bool on) {
    if (t) t->object().setOn(on);
}
void setText(const kd::Ref<kd::Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void UIcontrol::onCreated() {
    Obj = this;
    listenToTheGame();
    if (auto* physics = engine().subsystem<kd::PhysicsWorld>()) {
        // 8 scene set-up, 9 the player's body parts, 10 the opponent's.
        physics->setLayerCollision(8, 8, true);
        // Of these three layers the scene set-up meets only itself, while the fighters' parts meet
        // their own and each other's.
        physics->setLayerCollision(8, 9, false);
        physics->setLayerCollision(8, 10, false);
        physics->setLayerCollision(9, 10, true);
        physics->setLayerCollision(9, 9, true);
        physics->setLayerCollision(10, 10, true);
    }
    if (Gamemanager* gm = Gamemanager::Instance()) Currentgamemanager = gm;
}

void UIcontrol::onFirstFrame() {
    // Zero stands for no video requested, so Grantrequestedreward then does nothing.
    WatchVideoCount = 0;
    const int level = Database::Levelsnumber();
    setText(Levelnumbertext, "LEVEL " + std::to_string(level));
    show(Lcset, false);
    show(Lfset, false);
    show(Loadingset, false);
    setText(Coinstext, std::to_string(Database::Totalcoins()));
    // These two also work out the prices that the buy buttons charge, so they run before the
    // player can press one.
    Checkplayerhealthpriceandleveltext();
    CheckPlayerpowerandleveltext();
    currentscene = engine().activeSceneName();
    SetInUIelelments(1.0f);
    if (Gamesoundmanager* sm = Gamesoundmanager::Instance()) Currentgamesoundmanager = sm;
    show(Bounsulevelstrip, false);
    // True on levels 4, 7, 10 and so on; level 1 also leaves a remainder of 1 and is kept out by
    // the second test. Showlevelcomplete clears the flag again.
    if (level % 3 == 1 && level >= 2 && !Isupgradeshown) {
        callLater("Showupgradepage", 0.5f);
        Isupgradeshown = true;
    }
}

void UIcontrol::onAfterFrame() {
    // Ahead of the check for fighters, so a reward is taken up even when there is no director yet.
    applyVideoGrants();
    Gamemanager* gm = director();
    if (!gm || !gm->AIplayer || !gm->Player) return;

    // A falling target shows at once; a rising one is approached by a share of the gap per frame.
    // A standing fighter's bar keeps a sliver of a tenth; a fallen one's (target 0 or an overkill
    // below it) is empty and stays so, or the bar would read as health the loser does not have.
    auto follow = [this](const kd::Ref<kd::Image>& bar, float target) {
        if (!bar) return;
        if (target <= 0.0f) {
            bar->fillFraction = 0.0f;
            return;
        }
        // With a speedvalue of 0.25, a bar at 0.4 heading for 0.8 goes to 0.5 in this frame and to
        // 0.575 in the next.
        float fill = lerpClamped(bar->fillFraction, target, speedvalue);
        if (fill < 0.1f)
            fill = 0.1f;
        else if (fill > target)
            fill = target;
        bar->fillFraction = fill;
    };
    follow(Playerhealthbar, Playerfillvalue);
    follow(AIplayerhealthbar, AIplayerfillvalue);

    // Both branches write the player's health text, so only one may run in a frame. They rely on
    // the check above that the director and both fighters exist.
    if (CheckIncreaseplayerhealth)
        advanceHealthFill();
    else
        advanceCounters();
}

void UIcontrol::advanceHealthFill() {
    // Raises the health by one point per frame until the bought amount is reached. The maximum
    // grows only at the end, by the whole amount at once; until then pendingHealthfill_ holds what
    // it is still owed.
    Basescript& player = *director()->Player;
    // A fill never raises a fallen fighter, and it ends with the match.
    if (player.Isdead || Gamemanager::Stopchecking) {
        // The purchase stands (it is stored): the maximum takes it, the health does not.
        player.Initialhealthvalue += pendingHealthfill_;
        CheckIncreaseplayerhealth = false;
        pendingHealthfill_ = 0;
        addedHealthfill_ = 0;
        showObjectOf(Playerhealthbarincreasetext, false);
        value = Database::Increasehealthvalue;
        return;
    }
    player.Healthvalue += 1;
    ++addedHealthfill_;
    // `value` is the number shown beside the bar, counting down the points still to come. The test
    // keeps it from going below zero.
    if (value >= 1) value -= 1;
    setText(Playerhealthbarincreasetext, " + " + std::to_string(value));
    if (addedHealthfill_ >= pendingHealthfill_) {
        CheckIncreaseplayerhealth = false;
        player.Initialhealthvalue += pendingHealthfill_;
        pendingHealthfill_ = 0;
        addedHealthfill_ = 0;
        showObjectOf(Playerhealthbarincreasetext, false);
        // Put back to one full increase, which is what Healthincreasesuccesscallback expects to
        // find when no fill is running.
        value = Database::Increasehealthvalue;
    }
    setText(Playerhealthtext, std::to_string(player.Healthvalue));
}

void UIcontrol::advanceCounters() {
    Gamemanager& gm = *director();
    // Measured in clock time, so the count takes `duration` seconds whatever the frame rate. The
    // health checks set it back to 0.
    lerp += engine().clock().frameSeconds() / duration;
    auto side = [this](Basescript& fighter, const kd::Ref<kd::Text>& damageText, float damage,
                       const kd::Ref<kd::Image>& bar, float target, float& shownHealth,
                       const kd::Ref<kd::Text>& healthText) {
        // Appended rather than "-" + ...: GCC's -O3 then warns of an overlapping copy that is not there.
        std::string shown = "-";
        // Counts down to zero: a hit of 20 reads "-20" at first, "-15" at a quarter of the way and
        // "-5" at three quarters.
        shown += std::to_string(static_cast<int>(lerpClamped(damage, 0.0f, lerp)));
        setText(damageText, shown);
        const float initial = static_cast<float>(fighter.Initialhealthvalue);
        // An overkill gives a target below zero, and the number shown must stop at 0.
        shownHealth = std::max(target * initial, 0.0f);
        const float fill = bar ? bar->fillFraction : target;
        // Starts from what the bar shows and ends at the target, so text and bar arrive at the
        // same health.
        setText(healthText, std::to_string(static_cast<int>(lerpClamped(fill * initial, shownHealth, lerp))));
    };
    // The health checks set one of these flags and clear the other, so only the fighter hit last
    // is counted.
    if (Checkplayer)
        side(*gm.Player, Playerdamagetext, Playerdamage, Playerhealthbar, Playerfillvalue,
             Currentplayerhealth, Playerhealthtext);
    if (CheckAIplayer)
        side(*gm.AIplayer, AIplayerdamagetext, AIplayerdamage, AIplayerhealthbar, AIplayerfillvalue,
             currnetAIplayerhealth, AIplayerheathtext);
}

Gamemanager* UIcontrol::director() {
    // Taken when created; a director that registers after this controller is picked up on first use.
    if (!Currentgamemanager)
        if (Gamemanager* gm = Gamemanager::Instance()) Currentgamemanager = gm;
    return Currentgamemanager.get();
}

// ---------------------------------------------------------------------------------------------
// HUD and health bars

void UIcontrol::CheckPlayerhealthbar(float Fillvalue, int Damagevalue) {
    // A call without damage, such as a refill, leaves the damage text and its number as they were.
    if (Damagevalue > 0) {
        showObjectOf(Playerdamagetext, true);
        Playerdamage = static_cast<float>(Damagevalue);
    }
    Playerfillvalue = Fillvalue;
    if (Gamemanager* gm = director(); gm && gm->Player)
        Currentplayerhealth = std::nearbyint(static_cast<float>(gm->Player->Initialhealthvalue) * Fillvalue);
    // Restarts the count for this hit. advanceCounters works on one side at a time, so the
    // opponent's count stops where it is.
    lerp = 0.0f;
    Checkplayer = true;
    CheckAIplayer = false;
}

void UIcontrol::CheckAIPlayerhealthbar(float Fillvalue, int Damagevalue) {
    // The same steps as for the player, with the two side flags the other way round.
    if (Damagevalue > 0) {
        showObjectOf(AIplayerdamagetext, true);
        AIplayerdamage = static_cast<float>(Damagevalue);
    }
    AIplayerfillvalue = Fillvalue;
    if (Gamemanager* gm = director(); gm && gm->AIplayer)
        currnetAIplayerhealth =
            std::nearbyint(static_cast<float>(gm->AIplayer->Initialhealthvalue) * Fillvalue);
    lerp = 0.0f;
    Checkplayer = false;
    CheckAIplayer = true;
}

void UIcontrol::HideplayersHealthsetups() {
    // The bands take one second to leave, so the knock-out step comes a second after they are
    // gone. The result screen follows three seconds later, five in all.
    SetOutUIelelments();
    callLater("Enablekonow", 2.0f);
}

void UIcontrol::SetInUIelelments(float delayvalue) {
    kd::Tweens* tweens = engine().subsystem<kd::Tweens>();
    const kd::TweenOptions opts{1.0f, delayvalue, kd::TweenEase::EaseInOutExpo, kd::TweenSpace::Local};
    auto slideIn = [&](const kd::Ref<kd::SceneObject>& band, glm::vec3 from) {
        if (!band) return;
        // The bands rest at local zero. That position is written before the tween, so without a
        // tween system they simply stand in place.
        band->transform().setPositionInParent(glm::vec3(0.0f));
        if (tweens) tweens->moveFrom(*band, from, opts);
    };
    slideIn(Header, {0.0f, kBandOffset, 0.0f});
    slideIn(Footer, {0.0f, -kBandOffset, 0.0f});
    slideIn(Leftset, {-kBandOffset, 0.0f, 0.0f});
    slideIn(Rightset, {kBandOffset, 0.0f, 0.0f});
}

void UIcontrol::SetOutUIelelments() {
    kd::Tweens* tweens = engine().subsystem<kd::Tweens>();
    const kd::TweenOptions opts{1.0f, 0.0f, kd::TweenEase::EaseInOutExpo, kd::TweenSpace::Local};
    // Only the sliding coordinate changes; the band keeps the others.
    auto slideOut = [&](const kd::Ref<kd::SceneObject>& band, int axis, float to) {
        if (!band) return;
        glm::vec3 target = band->transform().positionInParent();
        target[axis] = to;
        // Without tweens the band jumps straight to its hidden position.
        if (tweens)
            tweens->moveTo(*band, target, opts);
        else
            band->transform().setPositionInParent(target);
    };
    slideOut(Header, 1, kBandOffset);
    slideOut(Footer, 1, -kBandOffset);
    slideOut(Leftset, 0, -kBandOffset);
    slideOut(Rightset, 0, kBandOffset);
}

// ---------------------------------------------------------------------------------------------
// Match end and retry

void UIcontrol::Enablekonow() {
    Gamemanager* gm = Gamemanager::Instance();
    // Only a player who is present and dead leads to the fail screen. Otherwise the win path runs,
    // with the knock-out sign and the applause; a missing director counts as a win here too.
    if (gm && gm->Player && gm->Player->Isdead) {
        callLater("Showlevelfail", 3.0f);
        return;
    }
    show(KOset, true);
    if (Currentgamesoundmanager) Currentgamesoundmanager->Playwinclapsound();
    callLater("Showlevelcomplete", 3.0f);
}

void UIcontrol::Showlevelcomplete() {
    // All the end screens go off first, so one left over from an earlier step cannot stay beneath
    // this one.
    show(Lcset, false);
    show(Lfset, false);
    show(KOset, false);
    show(Paperblast, true);
    if (Currentgamesoundmanager) Currentgamesoundmanager->Playlevelwinsound();
    // An empty list has no picture to offer; the screen keeps the one it has.
    if (Lcrandomimg && !Allrandomlcimgs.empty())
        Lcrandomimg->picture = Allrandomlcimgs[static_cast<std::size_t>(
            engine().random().range(0, static_cast<int>(Allrandomlcimgs.size())))];
    show(Lcset, true);
    if (AdManager* ads = AdManager::Instance()) ads->Callminiad();
    callLater("callratepopup", 1.0f);
    // Lets onFirstFrame offer the upgrade page again on a later level.
    Isupgradeshown = false;
}

void UIcontrol::callratepopup() {
    const std::string rated = engine().store().getString(Ratedkey, Rateddefault);
    const int level = Database::Levelsnumber();
    kd::log::error(std::to_string(level) + "Level Number" + rated);
    AdManager* ads = AdManager::Instance();
    // The popup needs all three: an ad manager, the one level it names, and a stored answer that
    // is exactly "false". Any other stored text keeps it away.
    if (!ads || level != ads->Ratelvlnum || rated != "false") return;
    show(ads->Ratepopup, true);
    if (Ratelink::openRatePopup) Ratelink::openRatePopup();
}

void UIcontrol::Showlevelfail() {
    // Hidden first and shown again below only on levels 5, 10, 15 and so on, so the button does
    // not linger from SetChecknoofavialblekicks on another level.
    show(Bonuslevelnextbutton, false);
    show(Lcset, false);
    show(Lfset, false);
    show(KOset, false);
    show(Lfset, true);
    if (Currentgamesoundmanager) Currentgamesoundmanager->Playlevelfailsound();
    if (Database::Levelsnumber() % 5 == 0) show(Bonuslevelnextbutton, true);
}

void UIcontrol::Nextbuttonclicked(bool increaselevelnumber) {
    kd::log::info("Exists in this....1111");
    // Stored before the load starts, because the next scene reads its level from Database in
    // onFirstFrame. Callers whose level has already been advanced pass false, or one level would
    // be skipped.
    if (increaselevelnumber) Database::SetLevelsnumber(Database::Levelsnumber() + 1);
    // Scene names are built from the theme number: theme 3 loads "Theme3".
    Gotolevel("Theme" + std::to_string(Database::Getthemenumber()));
    show(Lcset, false);
    show(Lfset, false);
}

void UIcontrol::Bonuslevelnextclicked() {
    Nextbuttonclicked(true);
}

void UIcontrol::Retrybuttonclicked() {
    show(Lcset, false);
    show(Lfset, false);
    // Loads the scene recorded in onFirstFrame; the level number is not touched.
    Gotolevel(currentscene);
}

void UIcontrol::Gotolevel(const std::string& themename) {
    // Without a loader on the loading screen nothing happens.
    if (Loadingset && Interfacelinks::startLoader) Interfacelinks::startLoader(*Loadingset, themename);
}

void UIcontrol::Resetplayer() {
    // Restarts the fight in the loaded scene, without going through the loader. Fighters and
    // camera go back to the poses stored in their Initial fields, then the bands slide in and the
    // player has the turn.
    Gamemanager* gm = Gamemanager::Instance();
    if (!gm) return;
    // Both flags belong to the class and not to one director, so they keep their values until
    // someone clears them. While Stopchecking is set, the power buttons stay hidden and a health
    // fill is cut short.
    Gamemanager::Stopchecking = false;
    Gamemanager::Inputrestricted = false;
    Basescript* player = gm->Player.get();
    Basescript* opponent = gm->AIplayer.get();
    // Each fighter resets its own state first; position and angles are written after that, so
    // these values are the ones that stand.
    if (player) player->Resetplayer();
    if (opponent) opponent->Resetplayer();
    if (player) player->object().transform().setPosition(player->Initialposition);
    if (opponent) opponent->object().transform().setPosition(opponent->Initialposition);
    if (player) player->object().transform().setWorldAngles(player->Initialrotation);
    if (opponent) opponent->object().transform().setWorldAngles(opponent->Initialrotation);
    if (gm->Camerapoint) gm->Camerapoint->transform().setAnglesInParent(gm->Initalrotation);
    if (gm->Maincameraobj) {
        gm->Maincameraobj->transform().setPositionInParent(gm->Initialposition);
        gm->Maincameraobj->transform().setAnglesInParent(gm->InitialMaincamerarotation);
    }
    if (kd::Camera* cam = gm->Fightcamera()) cam->fieldOfView = gm->Initialfieldofview;
    gm->AIplayerturn = false;
    gm->Playerturn = false;
    if (gm->Cameraaimator) gm->Cameraaimator->setEnabled(false);
    show(Lcset, false);
    show(Lfset, false);
    show(Playerhealthsetup, true);
    show(AIplayerhealthsetup, true);
    gm->Playerturn = true;
    if (player) player->setEnabled(true);
    if (opponent) opponent->setEnabled(true);
    SetInUIelelments(0.25f);
    if (Currentgamesoundmanager) Currentgamesoundmanager->PlayIngamebgsound(false);
    // A bonus level starts over with a single kick.
    if (Isbonuslevel) {
        SetChecknoofavialblekicks(1);
        Enablenoofavailablekicksstrip();
    }
}

// ---------------------------------------------------------------------------------------------
// Upgrades, boosts and bonus-level kicks

void UIcontrol::Enablepowebutton() {
    if (!Gamemanager::Stopchecking && !shown(Powerattackbutton)) show(Powerattackbutton, true);
}

void UIcontrol::Showincreasepowerbuttons() {
    // Hides the four controls on each call and brings them back only on the first one, when
    // showonlyonce is still false. Later calls therefore just hide them.
    show(Increasepowerbutton, false);
    show(Increasehealthbutton, false);
    show(Taptokickobj, false);
    show(Upgradebutton, false);
    if (!showonlyonce) {
        showonlyonce = true;
        show(Increasepowerbutton, true);
        show(Increasehealthbutton, true);
        show(Taptokickobj, true);
        show(Upgradebutton, true);
    }
}

void UIcontrol::EnablepoweDefensebutton() {
    // Offered only while the match is on, and not on bonus levels.
    if (!Gamemanager::Stopchecking && !Isbonuslevel && !shown(Powerdefensebutton))
        show(Powerdefensebutton, true);
}

void UIcontrol::Disableincreasebuttons() {
    show(Increasepowerbutton, false);
    show(Increasehealthbutton, false);
    // The two power buttons go as well, so nothing can be bought or requested once the kick is
    // under way.
    if (shown(Powerattackbutton)) show(Powerattackbutton, false);
    if (shown(Powerdefensebutton)) show(Powerdefensebutton, false);
    show(Taptokickobj, false);
    show(Upgradebutton, false);
}

void UIcontrol::Checkplayerhealthpriceandleveltext() {
    const int level = Database::Playerhealthlevelvalue();
    setText(Playerhealthleveltext, std::to_string(level));
    // The price grows with the level: with a step of 50, level 3 costs 150.
    // Increasehealthbuttonfunc charges this stored figure, so it has to be worked out again
    // whenever the level changes.
    currentplayerhealthprice = level * kUpgradePriceStep;
    show(Playerhealthpricesetup, false);
    show(Playerhealthwatchvideosetup, false);
    // Exactly one of the two offers ends up shown: the price when the coins cover it, the video
    // when they do not.
    if (Database::Checkavailabiltyofcoins(currentplayerhealthprice)) {
        kd::log::info("Coins available");
        setText(PlayerHelathprictext, std::to_string(currentplayerhealthprice));
        show(Playerhealthpricesetup, true);
    } else {
        kd::log::info("Coins unavailable");
        show(Playerhealthwatchvideosetup, true);
    }
    CheckAvailablecoins();
}

void UIcontrol::CheckPlayerpowerandleveltext() {
    const int level = Database::Playerpowervalue();
    setText(PlayerPowerleveltext, std::to_string(level));
    // Kept for Increasepowerbuttonfunc, in the same way as the health price.
    Currentplaerpowerprice = level * kUpgradePriceStep;
    show(Playerpowerpricesetup, false);
    show(Playerpowerwatchvideosetup, false);
    if (Database::Checkavailabiltyofcoins(Currentplaerpowerprice)) {
        kd::log::info("Coins available");
        setText(PlayerPowerpricetext, std::to_string(Currentplaerpowerprice));
        show(Playerpowerpricesetup, true);
    } else {
        kd::log::info("Coins unavailable");
        show(Playerpowerwatchvideosetup, true);
    }
    CheckAvailablecoins();
}

void UIcontrol::CheckAvailablecoins() {
    setText(Coinstext, std::to_string(Database::Totalcoins()));
}

void UIcontrol::Increasehealthbuttonfunc() {
    if (Database::Checkavailabiltyofcoins(currentplayerhealthprice)) {
        // Paid before the callback, because the callback redraws the offers and must see the coins
        // that are left.
        Database::SetTotalcoins(Database::Totalcoins() - currentplayerhealthprice);
        Healthincreasesuccesscallback();
    } else {
        kd::log::info("Watch ad to unlock");
        // Clears a grant not yet applied, so that only the video asked for now can set it.
        Watchincreasehealth = false;
        if (AdManager* ads = AdManager::Instance()) {
            ads->ShowRewarded(*this);
            WatchVideoCount = 3;
        }
    }
    // Both offers are redrawn, since coins spent on one upgrade may leave too few for the other.
    Checkplayerhealthpriceandleveltext();
    CheckPlayerpowerandleveltext();
}

void UIcontrol::Increasepowerbuttonfunc() {
    // Works as the health button does, with its own price, flag and request number.
    if (Database::Checkavailabiltyofcoins(Currentplaerpowerprice)) {
        Database::SetTotalcoins(Database::Totalcoins() - Currentplaerpowerprice);
        Powerincreasesuccesscallback();
    } else {
        kd::log::info("Watch ad to unlock");
        Watchincreasepower = false;
        if (AdManager* ads = AdManager::Instance()) {
            ads->ShowRewarded(*this);
            WatchVideoCount = 4;
        }
    }
    Checkplayerhealthpriceandleveltext();
    CheckPlayerpowerandleveltext();
}

void UIcontrol::Healthincreasesuccesscallback() {
    constexpr int increase = Database::Increasehealthvalue;
    Gamemanager* gm = director();
    // With a maximum of 100 and a fill of 10 under way, another 10 stores 120. The maximum itself
    // becomes 120 only when the fill ends.
    if (Basescript* player = gm ? gm->Player.get() : nullptr) {
        // The stored health follows the fighter's maximum, with a fill still under way counted in:
        // never its current (perhaps damaged) health, so a purchase after a hit cannot lower it,
        // and a purchase during a fill adds to where that fill is heading.
        Database::SetPlayerhealthvalue(player->Initialhealthvalue + pendingHealthfill_ + increase);
        if (player->Isdead || Gamemanager::Stopchecking) {
            player->Initialhealthvalue += increase;  // the maximum grows; a fallen fighter is not raised
        } else {
            // Only a running fill needs this; at rest `value` already holds one increase. With an
            // increase of 10 and 4 points already given, 6 are left to show, and a second purchase
            // makes it 16, just as many as the fill has still to add.
            if (CheckIncreaseplayerhealth) value += increase;
            pendingHealthfill_ += increase;
            CheckIncreaseplayerhealth = true;
            showObjectOf(Playerhealthbarincreasetext, true);
        }
    } else {
        // With no fighter in the scene, the stored health is raised directly.
        Database::SetPlayerhealthvalue(Database::GetPlayerhealthvalue() + increase);
    }
    // Raised before the refresh below, which takes the next price from it.
    Database::SetPlayerhealthlevelvalue(Database::Playerhealthlevelvalue() + 1);
    if (Currentgamesoundmanager) Currentgamesoundmanager->callLater("Playlevelpowersound", 0.5f);
    Checkplayerhealthpriceandleveltext();
    CheckPlayerpowerandleveltext();
    engine().notices().tell(PurchaseMade{PurchaseMade::Kind::Health});  // the lesson ends
}

void UIcontrol::Powerincreasesuccesscallback() {
    // Both stored values are written before the meter is told to fetch its values, so it finds the
    // new ones.
    Database::SetPlayerpowervalue(Database::GetPlayerpowervalue() + Database::Incrasepowervalue);
    Database::Playerpowervalue(Database::Playerpowervalue() + 1);
    if (Gamemanager* gm = director(); gm && gm->Playermeterscriptref) gm->Playermeterscriptref->Getvalues();
    if (Currentgamesoundmanager) Currentgamesoundmanager->callLater("Playlevelpowersound", 0.5f);
    engine().notices().tell(PurchaseMade{PurchaseMade::Kind::Power});
}

void UIcontrol::Enablepowerattack() {
    // Drops an old grant before asking. The buttons below are hidden at once, while the reward
    // itself comes later through Grantrequestedreward and applyVideoGrants.
    Watchenablepower = false;
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded(*this);
        WatchVideoCount = 1;
    }
    Disableincreasebuttons();
}

void UIcontrol::Enablepowerdefense() {
    Watchenabledefence = false;
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded(*this);
        WatchVideoCount = 2;
    }
    Disableincreasebuttons();
}

bool UIcontrol::resultScreenShown() const {
    return shown(Lcset) || shown(Lfset);
}

void UIcontrol::Grantrequestedreward() {
    // The numbers are set by the four methods that ask for a video: 1 power attack, 2 power
    // defence, 3 health, 4 power. A new kind of reward needs a number in both places.
    switch (WatchVideoCount) {
        case 1:
            WatchVideoSuccess();
            break;
        case 2:
            WatchvideoSuccess_EnablePower();
            break;
        case 3:
            WatchvideoSuccess_Increasehealth();
            break;
        case 4:
            WatchvideoSuccess_Increasepower();
            break;
        default:
            break;
    }
}

void UIcontrol::WatchVideoSuccess() {
    // Only raises a flag; applyVideoGrants does the work in onAfterFrame. A reward that arrives
    // with the win or fail screen up is not taken, as the fight it was meant for is over.
    if (!resultScreenShown()) Watchenablepower = true;
}
void UIcontrol::WatchvideoSuccess_EnablePower() {
    if (!resultScreenShown()) Watchenabledefence = true;
}
void UIcontrol::WatchvideoSuccess_Increasehealth() {
    if (!resultScreenShown()) Watchincreasehealth = true;
}
void UIcontrol::WatchvideoSuccess_Increasepower() {
    if (!resultScreenShown()) Watchincreasepower = true;
}

void UIcontrol::applyVideoGrants() {
    Gamemanager* gm = Gamemanager::Instance();
    Basescript* player = gm ? gm->Player.get() : nullptr;
    // These two rewards act on the fighter alone. Without one the flag is still cleared, so the
    // grant does not wait for a later player.
    if (Watchenablepower) {
        if (player) player->EnablePowerattack();
        Watchenablepower = false;
    }
    if (Watchenabledefence) {
        if (player) player->EnablePowerdefense();
        Watchenabledefence = false;
    }
    // The upgrades go through the same callbacks as a purchase with coins, only with nothing
    // deducted. They need no fighter, because their values are stored.
    if (Watchincreasehealth) {
        Healthincreasesuccesscallback();
        Watchincreasehealth = false;
    }
    if (Watchincreasepower) {
        // Each flag is cleared in the frame that applies it, so one video gives one upgrade.
        Watchincreasepower = false;
        Powerincreasesuccesscallback();
    }
}

void UIcontrol::SetChecknoofavialblekicks(int v) {
    _Checknoofavialblekicks = v;
    // Dims all the icons and then lights the first `v`: with 2 kicks and 3 icons, two turn white
    // and the third stays dim. A count above the number of icons is capped.
    for (auto& icon : Availablekickimgs)
        if (icon) icon->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.5f);
    if (v > 0) {
        const int n = std::min<int>(v, static_cast<int>(Availablekickimgs.size()));
        for (int i = 0; i < n; ++i)
            if (Availablekickimgs[static_cast<std::size_t>(i)])
                Availablekickimgs[static_cast<std::size_t>(i)]->color = glm::vec4(1.0f);
        return;
    }
    Gamemanager* gm = Gamemanager::Instance();
    // The last kick brought the opponent down, so this is a win and the fail screen must not be
    // scheduled.
    if (gm && gm->AIplayer && gm->AIplayer->Isdead) return;
    if (gm) {
        gm->Playerturn = true;
        gm->AIplayerturn = true;
        gm->Dontchangecamera = false;
    }
    Gamemanager::Inputrestricted = true;
    // Ends the match with the kicks used up: input is blocked, the bands leave, and the fail
    // screen comes after three seconds.
    Gamemanager::Stopchecking = true;
    SetOutUIelelments();
    callLater("Showlevelfail", 3.0f);
    show(Bounsulevelstrip, false);
    show(Bonuslevelnextbutton, true);
}

void UIcontrol::Enablenoofavailablekicksstrip() {
    if (!Bounsulevelstrip) return;
    Bounsulevelstrip->setOn(true);
    // Only the height changes: the strip moves to world y 0 and keeps its x and z. The easing
    // carries it slightly past that point before it settles.
    glm::vec3 target = Bounsulevelstrip->transform().position();
    target.y = 0.0f;
    if (kd::Tweens* tweens = engine().subsystem<kd::Tweens>())
        tweens->moveTo(*Bounsulevelstrip, target,
                       kd::TweenOptions{0.5f, 0.0f, kd::TweenEase::EaseOutBack, kd::TweenSpace::World});
    else
        Bounsulevelstrip->transform().setPosition(target);
}

void UIcontrol::Showupgradepage() {
    // The entry is tested before it is called, as it may be empty. When the roster does not open,
    // the sounds are left out too.
    if (!Interfacelinks::showRosterUpgrade || !Interfacelinks::showRosterUpgrade()) return;
    if (Currentgamesoundmanager) {
        Currentgamesoundmanager->Playlevelupgradesound();
        Currentgamesoundmanager->Playingameclapsound(true);
    }
}

void UIcontrol::Showsettingspage() {
    show(Settingspageobj, true);
}

// ---------------------------------------------------------------------------------------------
// Calls by name: delayed calls and the controls of the HUD

bool UIcontrol::receive(std::string_view op) {
    // Delayed calls arrive here by name, so each name given to callLater on this object needs its
    // entry, spelled alike. Renaming a method means changing both.
    static const kd::Operation<UIcontrol> ops[] = {
        {"Enablekonow", &UIcontrol::Enablekonow},
        {"Showlevelcomplete", &UIcontrol::Showlevelcomplete},
        {"Showlevelfail", &UIcontrol::Showlevelfail},
        {"callratepopup", &UIcontrol::callratepopup},
        {"Showupgradepage", &UIcontrol::Showupgradepage},
        {"Showsettingspage", &UIcontrol::Showsettingspage},
        {"Bonuslevelnextclicked", &UIcontrol::Bonuslevelnextclicked},
        {"Retrybuttonclicked", &UIcontrol::Retrybuttonclicked},
        {"Resetplayer", &UIcontrol::Resetplayer},
        {"Increasehealthbuttonfunc", &UIcontrol::Increasehealthbuttonfunc},
        {"Increasepowerbuttonfunc", &UIcontrol::Increasepowerbuttonfunc},
        {"Enablepowerattack", &UIcontrol::Enablepowerattack},
        {"Enablepowerdefense", &UIcontrol::Enablepowerdefense},
        {"HideplayersHealthsetups", &UIcontrol::HideplayersHealthsetups},
        {"SetOutUIelelments", &UIcontrol::SetOutUIelelments},
        {"Enablenoofavailablekicksstrip", &UIcontrol::Enablenoofavailablekicksstrip},
        {"WatchVideoSuccess", &UIcontrol::WatchVideoSuccess},
        {"WatchvideoSuccess_EnablePower", &UIcontrol::WatchvideoSuccess_EnablePower},
        {"WatchvideoSuccess_Increasehealth", &UIcontrol::WatchvideoSuccess_Increasehealth},
        {"WatchvideoSuccess_Increasepower", &UIcontrol::WatchvideoSuccess_Increasepower},
    };
    // Handled apart from the table, whose entries take no argument, while this method needs to be
    // told whether to raise the level.
    if (op == "Nextbuttonclicked") {  // the level-complete screen's next: it has advanced the level
        Nextbuttonclicked(false);
        return true;
    }
    return kd::dispatch(this, op, ops);
}

void UIcontrol::remapRefs(const kd::RefRemap& m) {
    // A reference added to the class needs its line here as well, or the remap passes it by. The
    // director and the sound manager are not listed, as they are looked up through their
    // Instance() calls.
    m(UIcamera);
    m(Playerhealthbar);
    m(AIplayerhealthbar);
    m(Playerpicture);
    m(AIplayerpicture);
    m(Playerhealthtext);
    m(AIplayerheathtext);
    m(Playerdamagetext);
    m(AIplayerdamagetext);
    m(Playerhealthbarincreasetext);
    m(Playerhealthleveltext);
    m(PlayerPowerleveltext);
    m(PlayerHelathprictext);
    m(PlayerPowerpricetext);
    m(Playerhealthsetup);
    m(AIplayerhealthsetup);
    m(Playerhealthpricesetup);
    m(Playerhealthwatchvideosetup);
    m(Playerpowerpricesetup);
    m(Playerpowerwatchvideosetup);
    m(Coinstext);
    m(Levelnumbertext);
    m(Taptokickobj);
    m(Lcset);
    m(Lfset);
    m(Lcrandomimg);
    m(Levelstatstext);
    m(Buttontext);
    m(Loadingset);
    m(Paperblast);
    m(KOset);
    m(Header);
    m(Footer);
    m(Leftset);
    m(Rightset);
    m(Bounsulevelstrip);
    m(Availablekickimgs);
    m(Bonuslevelnextbutton);
    m(Upgradebutton);
    m(Powerattackbutton);
    m(Increasepowerbutton);
    m(Increasehealthbutton);
    m(Powerdefensebutton);
    m(Settingspageobj);
}
