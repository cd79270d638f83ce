#pragma once
// Draws the mesh renderers of one camera: opaque ones front to back, the floor first so ground
// shadows know where they may fall, then the shadows (each caster flattened from a coarser
// stand-in of its mesh, see ShadowDetail), then translucent ones back to front. Renderers sharing
// a mesh are drawn together, one instanced draw per run of them.
//
// Per camera: Prepare sorts the renderers and uploads their instances once, then DrawOpaque and
// DrawTranslucent each draw their share of that preparation, in whichever order the frame needs
// (other passes, such as lines, may go between them):
//
//     meshes.Prepare(list.Meshes(), view, lighting);
//     meshes.DrawOpaque(stats);
//     meshes.DrawTranslucent(stats);

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/DynamicBuffer.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/ShaderProgram.h"

namespace Platform {

class MeshPass {
public:
    // Compiles the programs (or takes them from programs, when given) and uploads the primitive
    // meshes; false with error on failure.
    bool Build(std::string& error, ProgramBinaryCache* programs = nullptr);
    // Sorts the meshes for this camera's view into floor, opaque, shadow casters and translucent,
    // and uploads their instances; the draws below use this until the next Prepare. Meshes out
    // of the camera's view are left out, and so are casters whose shadows cannot fall in it.
    void Prepare(const std::vector<MeshRenderer*>& meshes, const CameraView& view, const Lighting& lighting);
    // Draws the prepared opaque meshes and the ground shadows; the stencil buffer must be cleared.
    void DrawOpaque(RenderStats& stats);
    // Draws the prepared translucent meshes, back to front.
    void DrawTranslucent(RenderStats& stats);

private:
    // A mesh drawn lit and its coarser stand-in that casts the ground shadow.
    struct MeshPair {
        GpuMesh lit;
        GpuMesh shadow;
    };
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;  // the lit one, or in _casters the shadow's
        int meshOrder;        // the same from run to run, unlike the mesh's address
        Mat4 model;
        float distance;  // from the camera, along its view
        Vec3 worldMin;
        Vec3 worldMax;
    };
    // What each instance brings to the shaders: the model matrix's three rows that are not
    // (0, 0, 0, 1), from which the vertex shader also works out how normals turn.
    struct Instance {
        Vec4 modelRows[3];
        Rgba color;
    };
    // Consecutive items of one list that share a mesh.
    struct Run {
        const GpuMesh* mesh;
        int first;  // instance index in the frame's instance buffer
        int count;
    };

    // The renderer's meshes, and where they sort among the meshes.
    const MeshPair& MeshFor(const MeshRenderer& renderer, int& order);
    void SetLighting(const Lighting& lighting);
    // Appends the items' instances and their runs.
    void AddRuns(const std::vector<Item>& items, std::vector<Run>& runs);
    void DrawRuns(const std::vector<Run>& runs, RenderStats& stats, int& counter);
    void DrawShadows(RenderStats& stats);

    ShaderProgram _lit;
    GLint _litViewProjection = -1;
    GLint _litToLight = -1, _litLightColor = -1, _litSkyAmbient = -1, _litGroundAmbient = -1;
    ShaderProgram _shadow;
    GLint _shadowMatrix = -1, _shadowViewProjection = -1, _shadowColor = -1;

    MeshPair _primitives[MeshRenderer::PrimitiveCount];
    // Capsules by cap height in thousandths: their caps keep their roundness, so each
    // proportion is a mesh of its own.
    std::map<int, std::unique_ptr<MeshPair>> _capsules;

    // What Prepare was given; the draws refuse to run before it.
    bool _prepared = false;
    CameraView _view;
    Lighting _lighting;
    // Scratch reused every frame.
    std::vector<Item> _floor;
    std::vector<Item> _opaque;
    std::vector<Item> _translucent;
    std::vector<Item> _casters;
    std::vector<Instance> _instances;
    std::vector<Run> _floorRuns, _opaqueRuns, _casterRuns, _translucentRuns;
    DynamicBuffer _instanceBuffer;
};

}  // namespace Platform
