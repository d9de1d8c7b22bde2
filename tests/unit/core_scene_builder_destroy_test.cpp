// A scene builder that throws away part of what it built (a panel replaced by a better one).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Counter : kd::ComponentOf<Counter> {
    // Has to be set straight after attach: onCreated dereferences it unchecked, which works
    // because a build holds back the hooks of its new objects.
    int* awakes = nullptr;
    void onCreated() override { ++*awakes; }
};

}  // namespace

TEST(SceneBuilder, ObjectsDestroyedWhileTheSceneBuildsNeverComeToLife) {
    for (bool background : {false, true}) {
        kd::Engine e;
        int awakes = 0;
        e.scenes().add("Arena", [&](kd::Engine& en) {
            kd::SceneObject& keep = en.createObject("Keep");
            keep.attach<Counter>().awakes = &awakes;
            kd::SceneObject& drop = en.createObject("Drop");
            drop.attach<Counter>().awakes = &awakes;
            en.createObject("DropChild", &drop).attach<Counter>().awakes = &awakes;
            // Takes DropChild along through its parent while all three hooks are still held back,
            // so awakes ends at 1, for Keep, not 3.
            en.destroy(drop);
        });
        if (background) {
            auto load = e.changeSceneInBackground("Arena");
            // Capped at four frames so a load that never finishes fails the check below instead of
            // hanging.
            for (int i = 0; i < 4 && !load->done; ++i) e.step(1.0f / 60.0f);
            EXPECT_TRUE(load->done);
        } else {
            e.changeScene("Arena");
            e.step(1.0f / 60.0f);
        }
        // An extra frame, so that a late wake-up would be counted too.
        e.step(1.0f / 60.0f);
        EXPECT_EQ(awakes, 1) << (background ? "background" : "one step");
        EXPECT_NE(e.find("Keep"), nullptr);
        EXPECT_EQ(e.find("Drop"), nullptr);
        EXPECT_EQ(e.find("DropChild"), nullptr);
    }
}
