#pragma once
// How one character looks: build, gender, palette and outfit. The roster table fills one per
// character; buildFighter() turns it into a fighter object tree.
#include <string>

#include <glm/vec3.hpp>

namespace kd::content {

enum class FighterBuild { Slim, Normal, Heavy };
enum class FighterGender { Male, Female };
enum class HairStyle { None, Short, Spiky, Mohawk, Ponytail, Bun };

struct FighterLook {
    std::string name = "Fighter";
    FighterBuild build = FighterBuild::Normal;
    FighterGender gender = FighterGender::Male;

    // Palette: two or three strong colours plus skin and hair.
    glm::vec3 skin{0.96f, 0.76f, 0.60f};
    glm::vec3 primary{0.86f, 0.18f, 0.16f};    // top: gi jacket, tank top, hoodie; gloves
    glm::vec3 secondary{0.14f, 0.16f, 0.24f};  // trousers or shorts, shoes
    glm::vec3 accent{1.00f, 0.82f, 0.18f};     // belt, headband, mask, trims
    glm::vec3 hairColor{0.16f, 0.10f, 0.07f};

    // Outfit. With none of gi, tankTop and hoodie the fighter is bare-chested.
    bool gi = false;         // wrap jacket with long sleeves and long trousers
    bool tankTop = false;    // sleeveless top
    bool hoodie = false;     // long sleeves and a hood lying on the back
    bool belt = false;       // a belt with hanging ends (any outfit)
    bool longPants = false;  // long trousers without a gi (else shorts)
    bool mask = false;       // a wrestler's mask over the whole head
    bool headband = false;   // a band round the forehead with tails behind
    bool gloves = true;      // padded fists in the primary colour (else bare hands)
    HairStyle hair = HairStyle::Short;
};

}  // namespace kd::content
