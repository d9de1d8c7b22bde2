#include "content/match/MatchSetup.h"

#include "content/data/GameData.h"
#include "content/effects/Effects.h"
#include "content/interface/MatchInterface.h"
#include "content/match/CameraRig.h"
#include "content/match/Camerashake.h"
#include "content/match/KickMeter.h"
#include "content/match/Victorylens.h"
#include "content/progression/ProgressionScreens.h"
#include "content/roster/CharacterTemplates.h"
#include "content/roster/RosterScreen.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Createplayer.h"
#include "game/match/Gamemanager.h"
#include "game/match/Meterpinscript.h"
#include "game/progression/CreateObjfromresources.h"
#include "game/progression/Leveldatahandler.h"

namespace kd::content {

MatchScene buildMatch(Engine& e, const MatchPlan& plan) {
    MatchScene out;
    // The director first: its created hook resets what the last match left in the shared statics,
    // and it must come before every other hook of the scene that may set them.
    SceneObject& gmObj = e.createObject("Gamemanager");
    Gamemanager& gm = gmObj.attach<Gamemanager>();
    out.director = &gm;

    const MatchInterface hud = buildMatchInterface(e);
    out.ui = hud.ui;
    if (hud.ui && plan.data) buildProgressionScreens(e, hud.ui->object(), *hud.ui, plan.data->roster);

    const CameraRig rig = buildFightCameraRig(e);
    gm.Camerapoint = *rig.pivot;
    gm.Maincameraobj = *rig.arm;
    gm.Cameraaimator = *rig.animator;
    rig.camera->layerMask &= ~(1u << kShowroomLayer);  // the roster's stage is not part of the arena
    rig.lens->Centre = plan.centre;
    out.camera = rig.camera;
    if (hud.ui) hud.ui->UIcamera = *rig.camera;
    if (hud.flash) rig.shake->Flash = *hud.flash;

    Meterpinscript& meter = buildKickMeter(e);
    meter._Raycaster = hud.hitTester;
    meter._Eventsystemref = hud.events;
    gm.Playermeterobj = meter.object();
    gm.Playermeterscriptref = meter;

    buildEffectPool(e, plan.centre.y);

    // Before the spawn points: the opponent's spawn asks it for the level's row.
    Leveldatahandler& tables = e.createObject("Leveldatahandler").attach<Leveldatahandler>();
    if (plan.data) {
        tables.AILeveldatacontainer = plan.data->levels;
        tables.Allplayerdatacontainer = plan.data->players;
    }

    // The sound managers come from their templates, before the fighters look for them. (The
    // upgrade controls are part of the match interface here, so there is no upgrade-set placer.)
    for (auto name : {CreateObjfromresources::Objectname::BgsoundManager,
                      CreateObjfromresources::Objectname::Playersoundmanager})
        e.createObject(std::string(CreateObjfromresources::Nameof(name)) + "placer")
            .attach<CreateObjfromresources>()
            .Currentobjectname = name;

    const glm::vec3 half(plan.apart * 0.5f, 0.0f, 0.0f);
    SceneObject& mine = e.createObject("Playerspawnpoint");
    mine.transform().setPosition(plan.centre - half);
    out.playerSpawn = &mine.attach<Createplayer>();
    out.playerSpawn->CurrentAIplayertype = Createplayer::Createplaertype::Player;
    SceneObject& theirs = e.createObject("AIplayerspawnpoint");
    theirs.transform().setPosition(plan.centre + half);
    out.opponentSpawn = &theirs.attach<Createplayer>();
    out.opponentSpawn->CurrentAIplayertype = Createplayer::Createplaertype::AIplayer;

    if (plan.data) buildRosterScreen(e, plan.data->roster);
    return out;
}

}  // namespace kd::content
