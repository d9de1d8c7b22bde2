// Weak references and template copies.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/unit/core_test_support.h"

namespace {

using kd::Engine;
using kd::Ref;
using kd::SceneObject;
using kdtest::addRec;
using kdtest::Journal;
using kdtest::Lines;
using kdtest::Rec;

// Each case makes some references, then destroys or removes their target before the frame; the
// probe reads every reference. They read present until the end of that frame, absent after it.
struct RefCase {
    const char* id;
    // Sets up the references, makes the destroy or remove call and returns the probe. The probe
    // outlives this function, so the references sit behind shared pointers: it then reads the same
    // Ref objects before and after the frame, not fresh copies.
    std::function<std::function<std::vector<bool>()>(Engine&, Journal&)> make;
};

void PrintTo(const RefCase& c, std::ostream* os) {
    *os << c.id;
}

class WeakRef : public ::testing::TestWithParam<RefCase> {};

// The probe is read twice around one step. The bystander is there to show that the references go
// absent because of their own target, not because the frame cleared them all.
TEST_P(WeakRef, ReadsAbsentOnceItsTargetIsFreed) {
    Engine engine;
    Journal j;
    Rec& bystander = addRec(engine, j, "bystander");
    Ref<Rec> bystanderRef(bystander);
    auto probe = GetParam().make(engine, j);
    for (bool present : probe()) EXPECT_TRUE(present) << "before the end of the frame";
    j.step(engine);
    for (bool present : probe()) EXPECT_FALSE(present) << "after the end of the frame";
    EXPECT_EQ(bystanderRef.get(), &bystander);
}

const RefCase kRefCases[] = {
    {"DestroyedObjectAndItsCopies",
     [](Engine& e, Journal& j) {
         SceneObject& o = e.createObject("o");
         auto r = std::make_shared<Ref<SceneObject>>(o);
         auto copy = std::make_shared<Ref<SceneObject>>(*r);
         e.destroy(o);
         // A copy taken from a reference whose target is already marked must still follow that
         // target to its end.
         auto late = std::make_shared<Ref<SceneObject>>(*r);  // copied after the destroy call
         return std::function<std::vector<bool>()>([=] {
             // Reads the comparison with null as well as the conversion to bool, as the two have
             // to agree.
             return std::vector<bool>{bool(*r), bool(*copy), bool(*late), *r != nullptr};
         });
     }},
    {"ComponentOfADestroyedObjectAlsoAsItsBase",
     [](Engine& e, Journal& j) {
         Rec& c = addRec(e, j, "c");
         auto r = std::make_shared<Ref<Rec>>(c);
         // Made from the derived reference, so this checks that the link to the target survives
         // the conversion to its base type.
         auto base = std::make_shared<Ref<kd::Component>>(*r);
         e.destroy(c.object());
         return std::function<std::vector<bool>()>([=] { return std::vector<bool>{bool(*r), bool(*base)}; });
     }},
    {"ChildOfADestroyedParent",
     [](Engine& e, Journal& j) {
         SceneObject& p = e.createObject("p");
         // The target sits two levels below p, with "mid" between them, so the destroy has to
         // reach past direct children.
         Rec& c = addRec(e, j, "c", true, &e.createObject("mid", &p));
         auto child = std::make_shared<Ref<SceneObject>>(c.object());
         auto comp = std::make_shared<Ref<Rec>>(c);
         e.destroy(p);
         return std::function<std::vector<bool>()>([=] {
             return std::vector<bool>{bool(*child), bool(*comp)};
         });
     }},
    {"RemovedComponent",
     [](Engine& e, Journal& j) {
         Rec& c = addRec(e, j, "c");
         auto r = std::make_shared<Ref<Rec>>(c);
         auto base = std::make_shared<Ref<kd::Component>>(c);
         // The object stays here and the component alone goes.
         c.object().removeComponent(c);
         return std::function<std::vector<bool>()>([=] { return std::vector<bool>{bool(*r), bool(*base)}; });
     }},
};

INSTANTIATE_TEST_SUITE_P(CoreRef, WeakRef, ::testing::ValuesIn(kRefCases),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(CoreRef, RemovingAComponentLeavesItsObjectAndSiblings) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    Rec& b = a.object().attach<Rec>("b", j);
    Ref<SceneObject> obj(a.object());
    Ref<Rec> bRef(b);
    a.object().removeComponent(a);
    // A lookup drops the removed component at once, while a Ref to it would read present until the
    // end of the frame. Asking through a is still fine here because the step that frees it comes
    // later.
    EXPECT_EQ(a.object().findComponent<Rec>(), &b) << "a removed component is no longer found";
    j.step(engine);
    // From here on the object is reached through obj, because a was freed by the step.
    EXPECT_TRUE(obj);
    EXPECT_EQ(bRef.get(), &b);
    EXPECT_EQ(obj->components().size(), 1u);
}

// ---------------------------------------------------------------- templates

// Holds references into its own template (remapped in a copy) and to an outside object (kept).
struct Holder : kd::ComponentOf<Holder> {
    Ref<SceneObject> foot;
    Ref<Rec> footRec;
    Ref<Holder> self;
    Ref<SceneObject> outer;
    std::vector<Ref<SceneObject>> parts;
    bool footWasMineAtCreation = false;

    // Names each reference the component holds, which is how a copy gets them redirected. One left
    // out would not be offered to the remap. Passing outer is right too: its target lies outside
    // the copied tree, so it is kept.
    void remapRefs(const kd::RefRemap& remap) override {
        remap(foot);
        remap(footRec);
        remap(self);
        remap(outer);
        remap(parts);
    }
    void onCreated() override {
        // Taken down during onCreated, because a check made after the spawn could not tell whether
        // the references were already right when the hook ran.
        footWasMineAtCreation = foot && foot->parent() == &object() && footRec && self == this;
    }
};

// A shared setting: an engine with one outside object and a template of three objects, root, Foot
// and hidden. The builder captures this, so the struct has to stay where it was made.
struct TemplateWorld {
    Engine engine;
    Journal j;
    SceneObject* arena = nullptr;
    int builds = 0;

    TemplateWorld() {
        arena = &engine.createObject("Arena");
        engine.templates().add("Fighter", [this](Engine& e) -> SceneObject& {
            ++builds;
            SceneObject& root = e.createObject("Fighter");
            root.setLayer(8);
            root.transform().setPositionInParent({1.0f, 2.0f, 3.0f});
            root.attach<Rec>("root", j);
            Rec& footRec = addRec(e, j, "foot", true, &root);
            // Renames the object but not its recorder, so lookups use "Foot" while the journal
            // lines say "foot".
            footRec.object().setName("Foot");
            addRec(e, j, "hidden", false, &root);
            auto& h = root.attach<Holder>();
            h.foot = footRec.object();
            h.footRec = footRec;
            h.self = h;
            h.outer = *arena;
            // Two targets inside the template and one outside, in a fixed order, so a copy shows
            // both outcomes within one list.
            h.parts = {root, footRec.object(), *arena};
            return root;
        });
    }
};

TEST(CoreTemplate, CopyIsDeepWithInnerReferencesRemappedAndOuterOnesKept) {
    TemplateWorld w;
    SceneObject* first = w.engine.spawn("Fighter");
    SceneObject* second = w.engine.spawn("Fighter");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(w.builds, 1) << "a template is built once";
    // Both copies are held to the same checks, since the second must come out of the prototype as
    // clean as the first.
    for (SceneObject* copy : {first, second}) {
        SceneObject* foot = copy->findChild("Foot");
        ASSERT_NE(foot, nullptr);
        auto* h = copy->findComponent<Holder>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->foot.get(), foot);
        EXPECT_EQ(h->footRec.get(), foot->findComponent<Rec>());
        EXPECT_EQ(h->self.get(), h);
        EXPECT_EQ(h->outer.get(), w.arena);
        ASSERT_EQ(h->parts.size(), 3u);
        EXPECT_EQ(h->parts[0].get(), copy);
        EXPECT_EQ(h->parts[1].get(), foot);
        EXPECT_EQ(h->parts[2].get(), w.arena);
        EXPECT_TRUE(h->footWasMineAtCreation) << "hooks run only once the references point into the copy";
        EXPECT_EQ(copy->layer(), 8);
        EXPECT_EQ(copy->transform().positionInParent(), glm::vec3(1.0f, 2.0f, 3.0f));
        ASSERT_NE(copy->findChild("hidden"), nullptr);
        EXPECT_FALSE(copy->findChild("hidden")->isOn());
    }
    EXPECT_NE(first->findChild("Foot"), second->findChild("Foot"));
    // One arena plus two copies of three objects makes 7. A prototype counted in the scene would
    // make it 10.
    EXPECT_EQ(w.engine.objectCount(), 1u + 2u * 3u) << "the prototype is not part of the scene";
}

TEST(CoreTemplate, HooksRunInsideSpawnAndNeverOnThePrototype) {
    TemplateWorld w;
    w.engine.spawn("Fighter");
    // One spawn gives one set of lines, written before spawn returns. A prototype that ran its
    // hooks would double them, and the hidden child, being off, adds none.
    EXPECT_EQ(w.j.all(), (Lines{"root:onCreated", "root:onEnabled", "foot:onCreated", "foot:onEnabled"}));
    w.engine.spawn("Fighter");
    for (int k = 0; k < 3; ++k) w.j.step(w.engine);
    const Lines all = w.j.all();
    EXPECT_EQ(std::count(all.begin(), all.end(), "root:onCreated"), 2);
    // Two copies over three frames make six lines; a running prototype would make nine.
    EXPECT_EQ(std::count(all.begin(), all.end(), "root:onFrame"), 2 * 3);
    EXPECT_EQ(std::count(all.begin(), all.end(), "hidden:onCreated"), 0);
    // The arena is at index 0, so index 1 is the root of the first copy.
    EXPECT_EQ(w.engine.find("Fighter"), w.engine.objects()[1].get()) << "find sees copies, not the prototype";
}

TEST(CoreTemplate, CopyUnderAnInactiveParentWakesWithIt) {
    TemplateWorld w;
    SceneObject& holder = w.engine.createObject("Holder");
    holder.setOn(false);
    SceneObject* copy = w.engine.spawn("Fighter", &holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &holder);
    // The copy's own root is on, but the parent is off, so no hook may run yet. The holder has no
    // recorder, so the lines after it wakes belong to the copy alone.
    EXPECT_TRUE(w.j.all().empty());
    holder.setOn(true);
    EXPECT_EQ(w.j.all(), (Lines{"root:onCreated", "root:onEnabled", "foot:onCreated", "foot:onEnabled"}));
}

TEST(CoreTemplate, CopyOfALiveObjectRemapsItsReferences) {
    TemplateWorld w;
    SceneObject* original = w.engine.spawn("Fighter");
    w.j.step(w.engine);
    // This overload copies an object in the scene instead of a named template. The original has
    // been through a frame, and its copy still gets an onCreated of its own.
    SceneObject& copy = w.engine.spawn(*original);
    auto* h = copy.findComponent<Holder>();
    EXPECT_EQ(h->foot.get(), copy.findChild("Foot"));
    EXPECT_EQ(h->outer.get(), w.arena);
    // The flag was already true on the original, but the copy's onCreated works it out afresh. It
    // would turn false if foot still pointed into the original, whose Foot has another parent.
    EXPECT_TRUE(h->footWasMineAtCreation);
}

TEST(CoreTemplate, MissingTemplateGivesNullAndAnErrorLine) {
    TemplateWorld w;
    kd::log::Capture log;
    EXPECT_EQ(w.engine.spawn("Ghost"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "No template named Ghost");
    EXPECT_TRUE(log.lines()[0].isError);
    // Only the arena is there, so the failed spawn left nothing half made behind.
    EXPECT_EQ(w.engine.objectCount(), 1u);
}

}  // namespace
