#pragma once
// Draws the mesh renderers of one camera: opaque ones front to back, the floor first so ground
// shadows know where they may fall, then the shadows, then translucent ones back to front.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/ShaderProgram.h"

namespace Platform {

class MeshPass {
public:
    // Compiles the programs and uploads the primitive meshes; false with error on failure.
    bool Build(std::string& error);
    // Draws the opaque meshes and the ground shadows; the stencil buffer must be cleared.
    void DrawOpaque(const std::vector<MeshRenderer*>& meshes, const CameraView& view, const Lighting& lighting,
                    RenderStats& stats);
    // Draws the translucent meshes sorted in DrawOpaque, back to front.
    void DrawTranslucent(const CameraView& view, const Lighting& lighting, RenderStats& stats);

private:
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        Mat4 model;
        float distance;  // from the camera, along its view
        Vec3 worldMin;
        Vec3 worldMax;
    };

    const GpuMesh& MeshFor(const MeshRenderer& renderer);
    void SetLighting(const Lighting& lighting);
    void DrawLit(const Item& item, RenderStats& stats);
    void DrawShadows(const CameraView& view, const Lighting& lighting, RenderStats& stats);

    ShaderProgram _lit;
    GLint _litModel = -1, _litNormalMatrix = -1, _litViewProjection = -1, _litColor = -1;
    GLint _litToLight = -1, _litLightColor = -1, _litSkyAmbient = -1, _litGroundAmbient = -1;
    ShaderProgram _shadow;
    GLint _shadowModel = -1, _shadowMatrix = -1, _shadowViewProjection = -1, _shadowColor = -1;

    GpuMesh _primitives[6];
    // Capsules by cap height in thousandths: their caps keep their roundness, so each
    // proportion is a mesh of its own.
    std::map<int, std::unique_ptr<GpuMesh>> _capsules;

    std::vector<Item> _floor;
    std::vector<Item> _opaque;
    std::vector<Item> _translucent;
};

}  // namespace Platform
