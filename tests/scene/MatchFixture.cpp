/*
 * Builds, in code alone, the scene in which a fight test runs, and moves it on in fixed frames.
 * Arena's constructor adds physics and animation, then makes the director with its camera, the
 * meter and the two fighters, and joins them through the director's references. The fighters'
 * graph rests while its integers are -1 and reports back through events in its clips. Tests then
 * tap, step and wait on game time. The engine owns all the objects, so Arena's plain pointers end
 * with it.
 */
#include "MatchFixture.h"

#include "content/match/KickMeter.h"

namespace test {

namespace {

// Each event is a time in seconds from the clip's start and the name of the operation called then.
kd::AnimationClipPtr clip(const char* name, float length, bool loop,
                          std::initializer_list<std::pair<float, const char*>> events = {}) {
    auto c = std::make_shared<kd::AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    for (const auto& [t, op] : events) c->addEvent(t, op);
    return c;
}

using Cond = kd::AnimationGraph::Condition;

}  // namespace

kd::AnimationGraphPtr fighterController() {
    auto g = std::make_shared<kd::AnimationGraph>();
    // -1 means "nothing asked for". Zero is a real choice, so the transitions below test for "not
    // -1" and not for "above zero".
    for (const char* p : {"Lowkickcount", "Midkickcount", "Highkickcount", "Lowkickhit", "Midkickhit",
                          "Highkickhit", "Idlecount", "Victory"})
        g->addInteger(p, -1);
    g->addTrigger("Walk");
    const int idle = g->addState("Idle", clip("idle", 1.0f, true));
    // At 60 frames a second the impact falls 24 frames into the kick and the end at 60. Both names
    // have to match operations that the fighter answers to.
    const int kick = g->addState("Kick", clip("kick", kKickLength, false,
                                              {{kKickImpact, "CheckHitanim"}, {kKickLength, "Endofaction"}}));
    const int hit =
        g->addState("Hit", clip("hit", kReactionLength, false, {{kReactionLength, "Endofaction"}}));
    // Built by hand because clip() makes no root keys. The root goes 3 units along z in each
    // second, so one frame moves it 0.05.
    auto walkClip = std::make_shared<kd::AnimationClip>();
    walkClip->name = "walk";
    walkClip->length = 1.0f;
    walkClip->loop = true;
    walkClip->rootKey(0.0f, {0, 0, 0}, kd::Ease::Linear);
    walkClip->rootKey(1.0f, {0, 0, 3.0f}, kd::Ease::Linear);
    const int walk = g->addState("Walk", walkClip);
    const int victory = g->addState("Victory", clip("victory", 1.0f, true));
    // No fade, so the new clip takes over at once and its event times can be counted from the
    // change. Starting from any state lets a hit cut a kick short.
    for (const char* p : {"Lowkickcount", "Midkickcount", "Highkickcount"})
        g->addTransition(kd::AnimationGraph::kAnyState, kick, {Cond{kd::ConditionMode::NotEquals, p, -1}})
            .fadeSeconds = 0.0f;
    for (const char* p : {"Lowkickhit", "Midkickhit", "Highkickhit"})
        g->addTransition(kd::AnimationGraph::kAnyState, hit, {Cond{kd::ConditionMode::NotEquals, p, -1}})
            .fadeSeconds = 0.0f;
    g->addTransition(kd::AnimationGraph::kAnyState, victory,
                     {Cond{kd::ConditionMode::NotEquals, "Victory", -1}});
    // The trigger works as a switch here: the walk lasts as long as "Walk" is set and falls back
    // to idle when it is not.
    g->addTransition(idle, walk, {Cond{kd::ConditionMode::TriggerSet, "Walk", 0}});
    g->addTransition(walk, idle, {Cond{kd::ConditionMode::TriggerNotSet, "Walk", 0}});
    // No condition, only the clip's end: kick and reaction play out in full before idle returns.
    g->addTransition(kick, idle).waitsForEnd = true;
    g->addTransition(hit, idle).waitsForEnd = true;
    g->defaultState = idle;
    return g;
}

kd::AnimationGraphPtr cameraController() {
    auto g = std::make_shared<kd::AnimationGraph>();
    for (const char* t : {"Shake1", "Shake2", "Shake3", "Victory"}) g->addTrigger(t);
    // The triggers exist so that the game can set them, but the only state has no clip and no
    // transition, so this animator never moves the camera.
    g->addState("Still", nullptr);
    return g;
}

namespace {

template <class Fighter>
Fighter& makeFighter(kd::Engine& e, const char* name, glm::vec3 at) {
    // The feet, the head and the animator are in place before the fighter itself is attached, and
    // each goes by its name, so the names here must stay as they are.
    kd::SceneObject& root = e.createObject(name);
    root.transform().setPosition(at);
    for (const char* bone : {"LeftFoot", "RightFoot", "Head"}) e.createObject(bone, &root);
    root.findChild("LeftFoot")->transform().setPositionInParent({-0.4f, 0.2f, 0.0f});
    root.findChild("RightFoot")->transform().setPositionInParent({0.4f, 0.2f, 0.0f});
    root.findChild("Head")->transform().setPositionInParent({0.0f, 4.5f, 0.0f});
    kd::Animator& anim = root.attach<kd::Animator>(fighterController());
    Fighter& f = root.attach<Fighter>();
    f.Playeranim = anim;
    return f;
}

}  // namespace

Arena::Arena(float apart, int opponentHealth) : engine(std::make_unique<kd::Engine>()) {
    kd::Engine& e = *engine;
    e.addSubsystem<kd::PhysicsWorld>();
    e.addSubsystem<kd::AnimationSystem>(e);
    // A fixed seed gives every run the same random numbers, so a test that passes once passes
    // again.
    e.random().seed(7);

    kd::SceneObject& gmObj = e.createObject("Gamemanager");
    director = &gmObj.attach<Gamemanager>();
    pivot = &e.createObject("Camerapoint");
    arm = &e.createObject("Maincameraobj", pivot);
    arm->transform().setPositionInParent({-14.0f, 6.0f, 0.0f});
    arm->transform().setAnglesInParent({12.0f, 90.0f, 0.0f});
    camera = &e.createObject("Camera", arm);
    kd::Camera& cam = camera->attach<kd::Camera>();
    cam.taggedMain = true;
    kd::Animator& camAnim = camera->attach<kd::Animator>(cameraController());
    director->Camerapoint = *pivot;
    director->Maincameraobj = *arm;
    director->Cameraaimator = camAnim;

    Meterpinscript& m = kd::content::buildKickMeter(e);
    meter = &m;
    director->Playermeterobj = m.object();
    director->Playermeterscriptref = m;

    // The fighters stand on the x axis at equal distances from the middle: 5 apart puts them at
    // -2.5 and 2.5.
    player = &makeFighter<Playercontroller>(e, "Player", {-apart / 2, 0, 0});
    opponent = &makeFighter<AIplayercontroller>(e, "Opponent", {apart / 2, 0, 0});
    opponent->Healthvalue = opponentHealth;
}

Arena::~Arena() {
    engine.reset();
}

void Arena::step(int frames) {
    for (int i = 0; i < frames; ++i) engine->step(kDt);
}

void Arena::stepSeconds(float seconds) {
    // The small allowance is for float rounding. Sixty steps of 1/60 s can add up to slightly less
    // than 1, and without it a wait of one second would then take a 61st frame. The clock is the
    // scaled one, so slow motion takes more frames, and a time scale of zero would never get
    // there.
    const float until = engine->clock().time() + seconds - 1e-4f;
    while (engine->clock().time() < until) engine->step(kDt);
}

void Arena::tap() {
    engine->input().pressPointer({640.0f, 300.0f});
}

bool Arena::waitForMeter(float seconds) {
    const float until = engine->clock().time() + seconds;
    // Ready means that the match has started, the meter is on and its pin has not been stopped.
    // This is tested before each step, so no frame is spent if it already holds.
    while (engine->clock().time() < until) {
        if (director->Isgamestarted && meter->object().isOn() && !meter->Stopchecking) return true;
        engine->step(kDt);
    }
    return false;
}

}  // namespace test
