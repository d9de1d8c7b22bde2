#pragma once
// The settings page: music, sound and vibration switches (each drawn as its on or its off face and
// stored at once), rate-us and privacy-policy buttons, and a close button. The fight pauses while
// the page is open.
//
// A switch face passes its text through its wired call: "Enablemusic(On)", "EnableSound(Off)",
// "EnablVibration(Off)"; only exactly "On" means on.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
}

class Settingspage : public kd::ComponentOf<Settingspage> {
public:
    kd::Ref<kd::SceneObject> Soundsonbutton;
    kd::Ref<kd::SceneObject> Soundsoffbutton;
    kd::Ref<kd::SceneObject> Musiconbutton;
    kd::Ref<kd::SceneObject> Musicoffbutton;
    kd::Ref<kd::SceneObject> Vibrateonbutton;
    kd::Ref<kd::SceneObject> Vibrateoffbutton;

    static Settingspage* Instance() { return _instance.get(); }

    void Open();
    void Closebuttonfunc();
    void Enablemusic(const std::string& status);
    void EnableSound(const std::string& status);
    void EnablVibration(const std::string& status);
    void CheckMusicstauts();
    void CheckSoundstatus();
    void CheckVibratestatus();
    void Rateclicked();
    void Privatepolicyclicked();

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onEnabled() override;

private:
    static inline kd::EngineRef<Settingspage> _instance;
};
