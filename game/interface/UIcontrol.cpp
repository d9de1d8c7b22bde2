#include "game/interface/UIcontrol.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

kd::Ref<UIcontrol> UIcontrol::Obj;
bool UIcontrol::Isupgradeshown = false;
int UIcontrol::WatchVideoCount = 0;

void UIcontrol::awake() {
    Obj = this;
}
void UIcontrol::start() { WatchVideoCount = 0; }
void UIcontrol::lateUpdate() {}

void UIcontrol::CheckPlayerhealthbar(float Fillvalue, int Damagevalue) {
    if (Damagevalue > 0) Playerdamage = static_cast<float>(Damagevalue);
    Playerfillvalue = Fillvalue;
    lerp = 0.0f;
    Checkplayer = true;
    CheckAIplayer = false;
}
void UIcontrol::CheckAIPlayerhealthbar(float Fillvalue, int Damagevalue) {
    if (Damagevalue > 0) AIplayerdamage = static_cast<float>(Damagevalue);
    AIplayerfillvalue = Fillvalue;
    lerp = 0.0f;
    Checkplayer = false;
    CheckAIplayer = true;
}
void UIcontrol::HideplayersHealthsetups() { invoke("Enablekonow", 2.0f); }
void UIcontrol::SetInUIelelments(float) {}
void UIcontrol::SetOutUIelelments() {}
void UIcontrol::Enablekonow() {}
void UIcontrol::Showlevelcomplete() {}
void UIcontrol::Showlevelfail() {}
void UIcontrol::callratepopup() {}
void UIcontrol::Nextbuttonclicked(bool) {}
void UIcontrol::Bonuslevelnextclicked() { Nextbuttonclicked(true); }
void UIcontrol::Retrybuttonclicked() {}
void UIcontrol::Gotolevel(const std::string&) {}
void UIcontrol::Resetplayer() {}
void UIcontrol::Enablepowebutton() {}
void UIcontrol::Showincreasepowerbuttons() {}
void UIcontrol::EnablepoweDefensebutton() {}
void UIcontrol::Disableincreasebuttons() {}
void UIcontrol::Checkplayerhealthpriceandleveltext() {}
void UIcontrol::CheckPlayerpowerandleveltext() {}
void UIcontrol::CheckAvailablecoins() {}
void UIcontrol::Increasehealthbuttonfunc() {}
void UIcontrol::Increasepowerbuttonfunc() {}
void UIcontrol::Healthincreasesuccesscallback() {}
void UIcontrol::Powerincreasesuccesscallback() {}
void UIcontrol::Enablepowerattack() {}
void UIcontrol::Enablepowerdefense() {}
void UIcontrol::WatchVideoSuccess() {}
void UIcontrol::WatchvideoSuccess_EnablePower() {}
void UIcontrol::WatchvideoSuccess_Increasehealth() {}
void UIcontrol::WatchvideoSuccess_Increasepower() {}
void UIcontrol::SetChecknoofavialblekicks(int v) { _Checknoofavialblekicks = v; }
void UIcontrol::Enablenoofavailablekicksstrip() {}
void UIcontrol::Showupgradepage() {}
void UIcontrol::Showsettingspage() {}
void UIcontrol::applyVideoGrants() {}
void UIcontrol::advanceHealthFill() {}
void UIcontrol::advanceCounters() {}

bool UIcontrol::receive(std::string_view op) {
    static const kd::Operation<UIcontrol> ops[] = {
        {"Enablekonow", &UIcontrol::Enablekonow},
        {"Showlevelcomplete", &UIcontrol::Showlevelcomplete},
        {"Showlevelfail", &UIcontrol::Showlevelfail},
        {"callratepopup", &UIcontrol::callratepopup},
    };
    return kd::dispatch(this, op, ops);
}

void UIcontrol::remapRefs(const kd::RefRemap&) {}
