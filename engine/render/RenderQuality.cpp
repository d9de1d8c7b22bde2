/*
 * Turns the player's choice and the level set for Auto into the one level frames are drawn at, and
 * keeps the choice in the store as a word. The engine's instance is made on first use from the
 * stored choice. After that level() works from the two fields in memory, so writing to the store
 * leaves a running instance as it is, and setChoice does not write to the store.
 */
#include "engine/render/RenderQuality.h"

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

namespace kd {

std::optional<QualityChoice> parseQualityChoice(std::string_view text) {
    if (text == "auto") return QualityChoice::Auto;
    if (text == "low") return QualityChoice::Low;
    if (text == "medium") return QualityChoice::Medium;
    if (text == "high") return QualityChoice::High;
    return std::nullopt;
}

const char* qualityChoiceName(QualityChoice c) {
    switch (c) {
        case QualityChoice::Low:
            return "low";
        case QualityChoice::Medium:
            return "medium";
        case QualityChoice::High:
            return "high";
        case QualityChoice::Auto:
            break;
    }
    return "auto";
}

const char* drawQualityName(DrawQuality q) {
    switch (q) {
        case DrawQuality::Low:
            return "low";
        case DrawQuality::Medium:
            return "medium";
        case DrawQuality::High:
            break;
    }
    return "high";
}

RenderQuality& RenderQuality::of(Engine& engine) {
    // An instance that exists is returned untouched, so a later setChoice is not overwritten by
    // the stored text.
    if (auto* q = engine.subsystem<RenderQuality>()) return *q;
    RenderQuality& q = engine.addSubsystem<RenderQuality>();
    q.setChoice(stored(engine.store()));
    return q;
}

DrawQuality RenderQuality::level() const {
    switch (choice_) {
        case QualityChoice::Low:
            return DrawQuality::Low;
        case QualityChoice::Medium:
            return DrawQuality::Medium;
        case QualityChoice::High:
            return DrawQuality::High;
        case QualityChoice::Auto:
            break;
    }
    return autoLevel_;
}

QualityChoice RenderQuality::stored(const KeyValueStore& store, bool* unreadable) {
    const std::string text = store.getString(kStoreKey, "auto");
    const auto c = parseQualityChoice(text);
    // With nothing stored the fallback "auto" parses, so this flags only stored text such as
    // "High".
    if (unreadable) *unreadable = !c;
    return c.value_or(QualityChoice::Auto);
}

void RenderQuality::store(KeyValueStore& store, QualityChoice c) {
    store.setString(kStoreKey, qualityChoiceName(c));
}

}  // namespace kd
