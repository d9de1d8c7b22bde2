#include "content/match/KickMeter.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/match/Meterpinscript.h"
#include "game/utilities/Interfacelayers.h"

namespace kd::content {

namespace {

constexpr int kInterfaceLayer = Interfacelayers::Interface;

SceneObject& uiObject(Engine& e, const char* name, SceneObject& parent) {
    SceneObject& o = e.createObject(name, &parent);
    o.setLayer(kInterfaceLayer);
    uiRect(o);
    return o;
}

Image& panel(Engine& e, const char* name, SceneObject& parent, glm::vec2 offset, glm::vec2 size,
             glm::vec4 colour, float corner = 0.0f) {
    SceneObject& o = uiObject(e, name, parent);
    uiRect(o).place({0.5f, 0.5f}, offset, size);
    Image& img = o.attach<Image>();
    img.color = colour;
    img.cornerRadius = corner;
    // The gauge is scenery for the eye: a tap on it still kicks.
    img.hitTestable = false;
    return img;
}

}  // namespace

Meterpinscript& buildKickMeter(Engine& e) {
    SceneObject& root = e.createObject("Kickmeter");
    root.setLayer(kInterfaceLayer);
    Canvas& canvas = root.attach<Canvas>();
    canvas.sortOrder = 5;
    CanvasFit& scaler = root.attach<CanvasFit>();
    scaler.uprightResolution = kUprightReference;
    uiRect(root).stretch();

    // The pin's frame: its origin sits 80 units below the gauge's centre, so the pin's local
    // height 80 is the centre (full power) and −80 / 240 are the ends.
    SceneObject& gauge = uiObject(e, "Gauge", root);
    uiRect(gauge).place({0.9f, 0.5f}, {0.0f, 10.0f}, {96.0f, 372.0f});
    // Upright the rival stands where the wide gauge is: it goes down to the right edge, beside the
    // fighters' feet, above the boosts' row.
    uiRect(gauge).placeUpright({1.0f, 0.0f}, {-60.0f, 214.0f}, {96.0f, 372.0f}, 0.8f);
    // With the larger text it is taller than the room between the header and the boosts: wide it
    // keeps to the right edge and reaches down to the bottom (the boosts go left of it); upright
    // it stands above the row of upgrades.
    uiRect(gauge).placeLarger({1.0f, 0.0f}, {-54.0f, 41.0f}, {96.0f, 372.0f});
    uiRect(gauge).placeLargerUpright({1.0f, 0.0f}, {-60.0f, 360.0f}, {96.0f, 372.0f}, 0.8f);
    Image& frame = gauge.attach<Image>();
    frame.color = {0.10f, 0.11f, 0.18f, 0.92f};
    frame.cornerRadius = 26.0f;
    frame.outlineWidth = 5.0f;
    frame.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    frame.shadowOffset = {0.0f, -6.0f};
    frame.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    frame.hitTestable = false;

    SceneObject& track = uiObject(e, "Track", gauge);
    uiRect(track).place({0.5f, 0.5f}, {0.0f, -80.0f}, {1.0f, 1.0f});

    // Bands from the weak ends to the strong centre (heights in the pin's frame). Each kind has its
    // own marks as well as its colour, so the gauge reads without telling red from green: the weak
    // ends are striped, the middling bands dotted, the strong centre plain.
    struct Band {
        float from, to;
        glm::vec4 colour;
        ImagePattern marks;
    };
    const glm::vec4 red{0.93f, 0.27f, 0.24f, 1.0f}, orange{1.0f, 0.66f, 0.15f, 1.0f},
        green{0.35f, 0.85f, 0.35f, 1.0f};
    const Band bands[] = {
        {-85.0f, -20.0f, red, ImagePattern::Stripes}, {-20.0f, 40.0f, orange, ImagePattern::Dots},
        {40.0f, 120.0f, green, ImagePattern::None},   {120.0f, 180.0f, orange, ImagePattern::Dots},
        {180.0f, 245.0f, red, ImagePattern::Stripes},
    };
    for (const Band& b : bands) {
        Image& band =
            panel(e, "Band", track, {0.0f, (b.from + b.to) * 0.5f}, {58.0f, b.to - b.from}, b.colour, 6.0f);
        band.pattern = b.marks;
        band.patternColor = {0.08f, 0.08f, 0.12f, 0.6f};
        band.patternSpacing = b.marks == ImagePattern::Dots ? 14.0f : 16.0f;
    }
    Image& sweet = panel(e, "Sweetspot", track, {0.0f, 80.0f}, {76.0f, 8.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 3.0f);
    sweet.outlineWidth = 2.0f;
    sweet.outlineColor = {0.08f, 0.08f, 0.12f, 1.0f};

    // The pin stands out on any floor: a white bar and a large yellow arrow, each edged dark inside
    // light, so one of the two edges contrasts with whatever lies behind it.
    SceneObject& pin = uiObject(e, "Pin", track);
    uiRect(pin).place({0.5f, 0.5f}, {0.0f, 80.0f}, {150.0f, 48.0f});
    pin.transform().setPositionInParent({0.0f, 80.0f, 0.0f});
    Image& bar = panel(e, "Pinbar", pin, {0.0f, 0.0f}, {100.0f, 20.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 8.0f);
    bar.outlineWidth = 3.0f;
    bar.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    bar.innerOutlineWidth = 4.0f;
    bar.innerOutlineColor = {0.08f, 0.08f, 0.12f, 1.0f};
    Image& arrow = panel(e, "Pinarrow", pin, {-62.0f, 0.0f}, {48.0f, 48.0f}, {1.0f, 0.92f, 0.25f, 1.0f});
    arrow.picture = "triangle";
    arrow.outlineWidth = 3.5f;
    arrow.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    arrow.innerOutlineWidth = 4.0f;
    arrow.innerOutlineColor = {0.08f, 0.08f, 0.12f, 1.0f};
    arrow.object().transform().setAnglesInParent({0.0f, 0.0f, -90.0f});

    // The power number on a badge that caps the gauge, part of the meter rather than squeezed into
    // the gap between it and the rival's panel.
    Image& badge =
        panel(e, "Powerbadge", gauge, {0.0f, 180.0f}, {104.0f, 62.0f}, {0.10f, 0.11f, 0.18f, 1.0f}, 24.0f);
    badge.outlineWidth = 5.0f;
    badge.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    SceneObject& labelObj = uiObject(e, "Power", badge.object());
    uiRect(labelObj).place({0.5f, 0.5f}, {0.0f, 1.0f}, {96.0f, 56.0f});
    Text& label = labelObj.attach<Text>("35", 46.0f);
    label.color = {1.0f, 0.95f, 0.35f, 1.0f};
    label.outlineWidth = 4.0f;
    label.outlineColor = {0.08f, 0.08f, 0.12f, 1.0f};
    label.hitTestable = false;

    SceneObject& captionObj = uiObject(e, "Caption", gauge);
    // Wide beside the gauge's lower half, clear of the pin, of the boosts below and of the hit's
    // count over the fighters' heads; upright under it.
    uiRect(captionObj).place({0.0f, 0.5f}, {-254.0f, -100.0f}, {210.0f, 46.0f});
    uiRect(captionObj).placeUpright({0.5f, 0.0f}, {0.0f, -50.0f}, {210.0f, 46.0f});
    // With the larger text the boosts stand left of the gauge's foot: just above them.
    uiRect(captionObj).placeLarger({0.0f, 0.5f}, {-254.0f, -14.0f}, {210.0f, 46.0f});
    // Says "POWER" while the pin swings and the kick's strength in a word once it fires.
    Text& caption = captionObj.attach<Text>("POWER", 30.0f);
    caption.color = {1.0f, 1.0f, 1.0f, 1.0f};
    caption.outlineWidth = 3.0f;
    caption.outlineColor = {0.08f, 0.08f, 0.12f, 1.0f};
    caption.hitTestable = false;

    Meterpinscript& meter = root.attach<Meterpinscript>();
    meter.Pinobj = pin;
    meter.Hitpowertext = label;
    meter.Strengthtext = caption;
    meter.Metercanvas = canvas;
    meter.Metercanvasscaler = scaler;
    return meter;
}

}  // namespace kd::content
