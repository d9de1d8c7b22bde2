/*
 * Builds interface objects in the look the progression screens share. node and fill create an
 * object on the interface layer and set its rectangle; panel, picture and label add an image or a
 * text; button, coin, card and the rest are put together from these. Most calls return what they
 * made, so a caller can adjust fields afterwards, as cross does with picture. The calls share
 * nothing but the engine reference.
 */
#include "content/progression/UiKit.h"

#include "content/progression/Cardstack.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/sound/Buttonsoundscript.h"
#include "game/utilities/Interfacelayers.h"

namespace kd::content {

namespace {
constexpr int kInterfaceLayer = Interfacelayers::Interface;
}

SceneObject& UiKit::node(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                         glm::vec2 size) {
    SceneObject& o = e_.createObject(name, &parent);
    o.setLayer(kInterfaceLayer);
    uiRect(o).place(anchor, offset, size);
    return o;
}

SceneObject& UiKit::fill(const std::string& name, SceneObject& parent, float inset) {
    SceneObject& o = e_.createObject(name, &parent);
    o.setLayer(kInterfaceLayer);
    // The same inset on all four sides: 7 inside a track of 700 by 54 leaves 686 by 40.
    uiRect(o).stretch(inset, inset, inset, inset);
    return o;
}

Image& UiKit::panel(SceneObject& o, glm::vec4 colour, float corner, float outline, bool shadow) {
    // Leaves hitTestable as Image sets it, unlike picture and label. A panel laid over a button
    // has to switch it off itself, as videoTag does, so as not to take the button's taps.
    Image& img = o.attach<Image>();
    img.color = colour;
    img.cornerRadius = corner;
    img.outlineWidth = outline;
    img.outlineColor = outline > 0.0f ? ui::kInk : glm::vec4(0.0f);
    if (shadow) {
        img.shadowOffset = {0.0f, -5.0f};
        img.shadowColor = {0.0f, 0.0f, 0.0f, 0.40f};
        img.shadowSoftness = 8.0f;
    }
    return img;
}

Image& UiKit::picture(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                      glm::vec2 size, const std::string& pic, glm::vec4 colour, float outline) {
    SceneObject& o = node(name, parent, anchor, offset, size);
    Image& img = o.attach<Image>();
    img.picture = pic;
    img.color = colour;
    img.keepAspect = true;
    img.outlineWidth = outline;
    img.outlineColor = ui::kInk;
    // Icons often lie on buttons; this lets the tap through to the control below.
    img.hitTestable = false;
    return img;
}

Text& UiKit::label(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, const std::string& text, float fontSize, glm::vec4 colour, TextAlign align,
                   float outline) {
    SceneObject& o = node(name, parent, anchor, offset, size);
    Text& t = o.attach<Text>(text, fontSize);
    t.color = colour;
    t.alignment = align;
    // One line unless the caller turns wrap on in the returned Text, as the loading tip does.
    t.wrap = false;
    t.minFontSize = 10.0f;
    t.outlineWidth = outline;
    t.outlineColor = ui::kInk;
    t.shadowOffset = {0.0f, -2.0f};
    t.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    t.hitTestable = false;
    return t;
}

Button& UiKit::button(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                      glm::vec2 size, glm::vec4 colour, Component* target, const std::string& operation,
                      float corner) {
    SceneObject& o = node(name, parent, anchor, offset, size);
    Image& face = panel(o, colour, corner);
    face.gloss = 0.35f;
    Button& b = o.attach<Button>();
    // With no target or an empty operation the button is still built, but a tap calls nothing.
    if (target && !operation.empty()) b.onTap.addCall(*target, operation);
    o.attach<Buttonsoundscript>().Scalevaluenew = 0.15f;
    return b;
}

Button& UiKit::captionButton(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size, glm::vec4 colour, Component* target,
                             const std::string& operation, const std::string& caption, float fontSize) {
    // The corner follows the height: 84 high gives about 30. The caption's box is 24 narrower and
    // 16 lower than the button, so 270 by 84 leaves 246 by 68. Callers find this label by the name
    // "Text".
    Button& b = button(name, parent, anchor, offset, size, colour, target, operation, size.y * 0.36f);
    label("Text", b.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {size.x - 24.0f, size.y - 16.0f}, caption,
          fontSize);
    return b;
}

void UiKit::coin(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset, float d) {
    // All parts scale with d: at 64 the face is about 47 across and the shine about 17, moved
    // roughly 8 left and 9 up. Both are children of the outer disc, so moving the disc moves the
    // coin.
    Image& outer = picture(name, parent, anchor, offset, {d, d}, "circle", ui::kGoldDark, 2.5f);
    SceneObject& o = outer.object();
    picture("Face", o, {0.5f, 0.5f}, {0.0f, 0.0f}, {d * 0.74f, d * 0.74f}, "circle", ui::kGold);
    picture("Shine", o, {0.5f, 0.5f}, {-d * 0.12f, d * 0.14f}, {d * 0.26f, d * 0.26f}, "circle",
            {1.0f, 0.97f, 0.75f, 0.9f});
}

void UiKit::videoTag(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                     glm::vec2 size) {
    SceneObject& tag = node(name, parent, anchor, offset, size);
    Image& bg = panel(tag, ui::kPink, size.y * 0.3f, 2.5f, false);
    bg.hitTestable = false;
    picture("Play", tag, {0.5f, 0.5f}, {2.0f, 0.0f}, {size.y * 0.55f, size.y * 0.55f}, "triangle",
            ui::kWhite);
}

void UiKit::cross(SceneObject& parent, float size) {
    for (float angle : {45.0f, -45.0f}) {
        // Two bars crossed at the middle: size 44 gives each 44 by 11. picture turns keepAspect
        // on, and it is turned off again below so that a bar fills its long, thin rectangle.
        Image& bar =
            picture("Cross", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size * 0.25f}, "", ui::kWhite);
        bar.cornerRadius = size * 0.12f;
        bar.keepAspect = false;
        bar.object().transform().setAnglesInParent({0.0f, 0.0f, angle});
    }
}

Image& UiKit::shade(SceneObject& page) {
    // Over the whole screen, notch and home bar included; what the page holds keeps clear of them.
    uiRect(page).toScreenEdges = true;
    Image& s = page.attach<Image>();
    s.color = ui::kShade;
    return s;
}

void keepInside(SceneObject& card) {
    UiRect& r = uiRect(card);
    r.keepInside = true;
    // The vertical margin is the larger one because the ribbon is set 34 above the card's top;
    // keep it above that when either number changes.
    r.insideMargin = {16.0f, 48.0f};
}

SceneObject& UiKit::card(SceneObject& page, glm::vec2 offset, glm::vec2 size, const std::string& title,
                         glm::vec4 ribbon) {
    SceneObject& c = node("Card", page, {0.5f, 0.5f}, offset, size);
    c.attach<Cardface>();
    keepInside(c);
    panel(c, ui::kPanel, 36.0f, 5.0f);
    // The ribbon is a child of the card and takes its width from it: a card of 700 gets a ribbon
    // of 620 and a title box of 580. A card of 120 or less would leave the title no width.
    SceneObject& band = node("Ribbon", c, {0.5f, 1.0f}, {0.0f, 34.0f}, {size.x - 80.0f, 92.0f});
    Image& bandImg = panel(band, ribbon, 30.0f, 5.0f);
    bandImg.gloss = 0.3f;
    label("Title", band, {0.5f, 0.5f}, {0.0f, 2.0f}, {size.x - 120.0f, 70.0f}, title, 56.0f);
    return c;
}

}  // namespace kd::content
