#pragma once
// How finely frames are drawn. Only the look depends on it (anti-aliasing, the shadow's detail, how
// much of the crowd is drawn in full), never what the game does: nothing in the frame's work reads
// it but the app's renderer.
//
// The player chooses Auto or a level (the command line's --quality, the settings page); Auto means
// the level the app picked for the display it found (`autoLevel`).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace kd {

class Engine;
class KeyValueStore;

enum class DrawQuality { Low, Medium, High };
enum class QualityChoice { Auto, Low, Medium, High };

// "low", "medium", "high", "auto"; nullopt for anything else (the case matters).
std::optional<QualityChoice> parseQualityChoice(std::string_view text);
const char* qualityChoiceName(QualityChoice c);
const char* drawQualityName(DrawQuality q);

class RenderQuality : public Subsystem {
public:
    // The store key that keeps the player's choice between runs, as its name.
    static constexpr const char* kStoreKey = "Drawquality";

    // The engine's quality, added on first use with the stored choice (Auto meaning High until the
    // app says otherwise).
    static RenderQuality& of(Engine& engine);

    QualityChoice choice() const { return choice_; }
    void setChoice(QualityChoice c) { choice_ = c; }
    DrawQuality autoLevel() const { return autoLevel_; }
    void setAutoLevel(DrawQuality q) { autoLevel_ = q; }
    // The level frames are drawn at.
    DrawQuality level() const;

    // The stored choice: Auto when none is stored; a stored text that names no choice reads as Auto
    // (the caller says so once, `unreadable` is set).
    static QualityChoice stored(const KeyValueStore& store, bool* unreadable = nullptr);
    static void store(KeyValueStore& store, QualityChoice c);

private:
    QualityChoice choice_ = QualityChoice::Auto;
    DrawQuality autoLevel_ = DrawQuality::High;
};

}  // namespace kd
