#pragma once
// Gives an arena the look of its level: each arena has three looks, and the level number picks one
// when the scene starts (camera background, main light, materials of chosen renderers, extra
// decoration, sky and fog colour). Nothing changes during the match.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"

namespace kd {
class Light;
class MeshDrawer;
class SceneObject;
}  // namespace kd

class Themeappearancecontroller : public kd::ComponentOf<Themeappearancecontroller> {
public:
    struct Meshrendererproperties {
        kd::Ref<kd::MeshDrawer> Currentrednderobj;
        std::vector<kd::MaterialPtr> currentobjmaterials;  // the renderer's whole list for this look
    };

    struct Themeproperties {
        std::string name;  // for the designer
        kd::CameraBackdrop currentcamerflag = kd::CameraBackdrop::Sky;
        glm::vec4 Applycolortocamera{0.0f, 0.0f, 0.0f, 1.0f};
        float Lightintensityvalye = 1.0f;
        kd::SkyMaterialPtr Skyboxmaterial;  // none keeps the scene's sky
        glm::vec4 Fogcolor{0.75f, 0.85f, 0.95f, 1.0f};
        std::vector<Meshrendererproperties> Allrenderobjs;
        std::vector<kd::Ref<kd::SceneObject>> Themeobjectstoenable;
    };

    kd::Ref<kd::Camera> MainCameraobj;
    kd::Ref<kd::Light> Directionlightref;
    std::vector<Themeproperties> Themepropertiesref;  // exactly three are used
    static inline kd::EngineValue<int> indexvalue{0};
    static inline kd::EngineValue<int> Themeindexvalue{-1};
    // Authoring aid (acts while the game runs, on look Testthemepropertyvalue, when Allobjs is set).
    bool Setlenghtnow = false;
    bool Getallobjectsnow = false;
    bool Getdefaultmaterial = false;
    std::vector<kd::Ref<kd::MeshDrawer>> Allobjs;
    int Testmodevalue = 0;
    int Testthemepropertyvalue = 0;

    // The look a level number gets: 0, 1, 2 for the first, second and third level of its arena.
    static int Variantfor(int levelnumber);

    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    void apply(const Themeproperties& look);
};
