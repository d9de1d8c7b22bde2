/*
 * Builds a page of twenty fighter cards and keeps their look in step with the stored progress.
 * buildMenuRoster creates the page hidden and records the face, caption and lock of each card in
 * the Menuroster component. A press arrives at receive as text such as "Select(7)", which is
 * parsed and handed to Select. Refresh then repaints the cards from Database; it also runs
 * whenever the page is enabled, so progress made elsewhere shows at the next opening.
 */
#include "content/start/MenuRoster.h"

#include <charconv>
#include <string>

#include "content/start/StartBuilder.h"
#include "game/progression/Database.h"
#include "game/progression/Offers.h"

namespace kd::content::start {

namespace {
// Fills four rows of five exactly. The last row sits 444 below the top of a card 560 high, so a
// fifth row, at 552, would not fit.
constexpr int kCharacters = 20;

glm::vec4 colourOf(int character) {
    const glm::vec4 colours[] = {palette::sky,
                                 palette::red,
                                 palette::green,
                                 palette::orange,
                                 palette::purple,
                                 palette::pink,
                                 palette::gold,
                                 {0.2f, 0.8f, 0.8f, 1.0f},
                                 {0.6f, 0.4f, 0.25f, 1.0f},
                                 {0.85f, 0.85f, 0.9f, 1.0f}};
    // Characters count from 1 and the ten colours repeat: 11 gives index 0, the same sky as 1, and
    // 20 gives index 9. A character of 0 would index -1, so callers must start at 1.
    return colours[(character - 1) % 10];
}
}  // namespace

void Menuroster::Select(int character) {
    // A refused pick returns false and leaves the cards as they are.
    if (offers::Pickfighter(character)) Refresh();
}

void Menuroster::Refresh() {
    const int selected = Database::Playerselectedindex();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const bool open = Database::Getcharacterstatus(n);
        if (Image* f = cards[i].face.get()) {
            f->color = open ? colourOf(n) : palette::grey;
            f->outlineWidth = n == selected ? 7.0f : 3.0f;
            f->outlineColor = n == selected ? palette::gold : palette::ink;
        }
        if (SceneObject* l = cards[i].lock.get()) l->setActive(!open);
        if (Text* c = cards[i].caption.get()) c->text = n == selected ? "PICKED" : std::to_string(n);
    }
}

bool Menuroster::receive(std::string_view op) {
    constexpr std::string_view sel = "Select(";
    // The closing bracket guarantees at least eight characters, so the length taken below cannot
    // wrap: "Select(7)" has 9, and 9 - 7 - 1 leaves one digit.
    if (op.starts_with(sel) && op.ends_with(")")) {
        int n = 0;
        const auto digits = op.substr(sel.size(), op.size() - sel.size() - 1);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The number must fill the brackets: "Select()" and an overflowing value set ec, while
        // "Select(7x)" stops before the end.
        if (ec != std::errc() || end != digits.data() + digits.size()) return false;
        Select(n);
        return true;
    }
    if (op == "Close") {
        object().setActive(false);
        return true;
    }
    return false;
}

SceneObject& buildMenuRoster(Builder& b, SceneObject& root) {
    SceneObject& page = b.fill("Rosterpage", &root);
    page.setActive(false);
    page.addComponent<Image>().color = palette::shade;
    Menuroster& roster = page.addComponent<Menuroster>();
    SceneObject& card = b.node("Card", &page, {0.5f, 0.5f}, {0.0f, -20.0f}, {1000.0f, 560.0f});
    b.panel(card, palette::panel, 36.0f, 5.0f);
    SceneObject& ribbon = b.node("Ribbon", &card, {0.5f, 1.0f}, {0.0f, 32.0f}, {420.0f, 86.0f});
    b.panel(ribbon, palette::sky, 28.0f, 5.0f).gloss = 0.3f;
    b.label("Title", ribbon, {0.5f, 0.5f}, {0.0f, 2.0f}, {380.0f, 64.0f}, "FIGHTERS", 54.0f);
    for (int i = 0; i < kCharacters; ++i) {
        // Fighter 8 has i = 7, so column 2 and row 1, which places it at x = 0, y = -228.
        const int col = i % 5, row = i / 5;
        const int n = i + 1;
        Button& cell =
            b.button("Fighter" + std::to_string(n), card, {0.5f, 1.0f},
                     {-360.0f + 180.0f * float(col), -120.0f - 108.0f * float(row)}, {150.0f, 92.0f},
                     colourOf(n), &roster, "Select(" + std::to_string(n) + ")", 20.0f);
        Menuroster::Card c;
        // The face is the button's own image, so Refresh recolours the cell itself.
        c.face = cell.object().getComponent<Image>();
        b.picture("Head", cell.object(), {0.0f, 0.5f}, {12.0f, 0.0f}, {56.0f, 56.0f}, "circle",
                  {1.0f, 0.86f, 0.72f, 1.0f}, 3.0f);
        c.caption = &b.label("Number", cell.object(), {1.0f, 0.5f}, {-10.0f, 1.0f}, {70.0f, 50.0f},
                             std::to_string(n), 34.0f, palette::white, TextAlign::MiddleRight);
        Image& lock = b.picture("Lock", cell.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 92.0f}, "",
                                {0.0f, 0.0f, 0.0f, 0.45f});
        lock.keepAspect = false;
        lock.cornerRadius = 20.0f;
        b.label("Text", lock.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 40.0f}, "LOCKED", 28.0f,
                palette::white);
        // The "LOCKED" label is a child of this veil, so switching the one object shows or hides
        // both.
        c.lock = &lock.object();
        roster.cards.push_back(c);
    }
    b.closeButton("Closebutton", card, {1.0f, 1.0f}, {24.0f, 24.0f}, 72.0f, &roster, "Close");
    return page;
}

}  // namespace kd::content::start
