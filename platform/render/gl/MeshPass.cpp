/*
 * Turns the mesh renderers a camera can see into instanced draws with two programs, one lit and
 * one for flattened ground shadows. Prepare culls and sorts them into four lists, and AddRuns
 * packs those into one shared instance buffer plus runs of neighbours that use the same mesh.
 * DrawOpaque and DrawTranslucent then replay the runs through DrawRuns, with the camera and
 * lighting that Prepare stored. Floor pixels are marked in the stencil buffer before DrawShadows
 * reads them, so that order must hold. Build must have succeeded before the first Prepare, since
 * it fills the primitive meshes that the items point to.
 */
#include "platform/render/gl/MeshPass.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/ViewVolume.h"
#include "platform/render/gl/Shaders.h"

namespace Platform {
namespace {

// A mesh whose top lies this close to the ground plane is the floor shadows fall on.
constexpr float FloorTolerance = 0.02f;
// A mesh reaching further below the ground than this (a wall, a cliff) casts no ground shadow;
// feet sinking a little into the floor still do.
constexpr float CasterDepthBelowGround = 0.3f;
// Alpha below this goes to the translucent list; 0.999 itself still counts as opaque.
constexpr float Opaque = 0.999f;

// Attribute slots after the mesh's own position and normal.
constexpr GLuint ModelSlot = 2;  // three rows
constexpr GLuint ColorSlot = 5;
// Listed in slot order: position 0, normal 1, the three model rows 2 to 4, colour 5. Keep it in
// step with the slot constants that DrawRuns uses.
const std::initializer_list<const char*> Attributes = {"aPosition",  "aNormal",    "aModelRow0",
                                                       "aModelRow1", "aModelRow2", "aColor"};

Vec3 Rgb(const Rgba& c) { return {c.r, c.g, c.b}; }

// Projects world points onto y = height along direction (which points down).
Mat4 GroundProjection(const Vec3& direction, float height) {
    // Sliding a point down to the plane gives x' = x - kx * (y - height), and likewise for z. With
    // direction (0.6, -0.8, 0) and height 0, kx is -0.75, so a point at (0, 2, 0) lands at (1.5,
    // 0, 0). The direction's y must not be zero; DrawShadows returns before this for light that is
    // nearly level.
    const float kx = direction.x / direction.y;
    const float kz = direction.z / direction.y;
    Mat4 m(1.0f);  // column-major: m[column][row]
    m[1][0] = -kx;
    m[1][1] = 0;
    m[1][2] = -kz;
    m[3][0] = kx * height;
    m[3][1] = height;
    m[3][2] = kz * height;
    return m;
}

// With the ground at 0, a box from -0.1 to 1.9 casts, while one from -0.5 to 3 does not. Planes
// are refused whatever their height.
bool IsCaster(const MeshRenderer& renderer, const Vec3& worldMin, const Vec3& worldMax, float ground) {
    return renderer.Mesh() != MeshRenderer::Primitive::Plane && worldMin.y >= ground - CasterDepthBelowGround &&
           worldMax.y >= ground + FloorTolerance;
}

}  // namespace

bool MeshPass::Build(std::string& error, ProgramBinaryCache* programs) {
    if (!_lit.Build("lit mesh", Shaders::LitVertex, Shaders::VertexColorFragment, Attributes, error, programs))
        return false;
    if (!_shadow.Build("ground shadow", Shaders::ShadowVertex, Shaders::ShadowFragment, Attributes, error, programs))
        return false;
    _litViewProjection = _lit.Uniform("uViewProjection");
    _litToLight = _lit.Uniform("uToLight");
    _litLightColor = _lit.Uniform("uLightColor");
    _litSkyAmbient = _lit.Uniform("uSkyAmbient");
    _litGroundAmbient = _lit.Uniform("uGroundAmbient");
    _shadowMatrix = _shadow.Uniform("uShadow");
    _shadowViewProjection = _shadow.Uniform("uViewProjection");
    _shadowColor = _shadow.Uniform("uColor");
    // The array index is the enum's value, which is how MeshFor finds the pair again.
    for (int i = 0; i < MeshRenderer::PrimitiveCount; ++i) {
        const auto primitive = static_cast<MeshRenderer::Primitive>(i);
        _primitives[i].lit.Upload(BuildPrimitiveGeometry(primitive, LitDetail));
        _primitives[i].shadow.Upload(BuildPrimitiveGeometry(primitive, ShadowDetail));
    }
    return true;
}

const MeshPass::MeshPair& MeshPass::MeshFor(const MeshRenderer& renderer, int& order) {
    // Clamped so that an enum value out of range still lands inside _primitives.
    const int index = std::clamp(static_cast<int>(renderer.Mesh()), 0, MeshRenderer::PrimitiveCount - 1);
    order = index;
    if (renderer.Mesh() != MeshRenderer::Primitive::Capsule) return _primitives[index];
    const float cap = CapsuleCapHeight(renderer.Size());
    // A cap height of 0.25 gives key 250. The mesh is built from the rounded key rather than from
    // cap, so renderers sharing a key get the same shape whichever of them came first.
    const int key = static_cast<int>(std::lround(cap * 1000.0f));
    order = MeshRenderer::PrimitiveCount + key;  // after every primitive
    // Entries are not erased, and each pair lives behind its own pointer, so the mesh addresses
    // held by items and runs stay valid while later capsules are added.
    auto& meshes = _capsules[key];
    if (!meshes) {
        meshes = std::make_unique<MeshPair>();
        meshes->lit.Upload(BuildCapsuleGeometry(static_cast<float>(key) / 1000.0f, LitDetail));
        meshes->shadow.Upload(BuildCapsuleGeometry(static_cast<float>(key) / 1000.0f, ShadowDetail));
    }
    return *meshes;
}

void MeshPass::SetLighting(const Lighting& lighting) {
    // The uniform locations belong to _lit, so that program must be current here. A zero direction
    // cannot be normalized and is taken as light from straight above, the same fallback Prepare
    // and DrawShadows use.
    Vec3 toLight = -lighting.direction;
    toLight = glm::dot(toLight, toLight) > 0 ? glm::normalize(toLight) : Vec3(0, 1, 0);
    ShaderProgram::Set(_litToLight, toLight);
    ShaderProgram::Set(_litLightColor, Rgb(lighting.lightColor));
    ShaderProgram::Set(_litSkyAmbient, Rgb(lighting.skyAmbient));
    ShaderProgram::Set(_litGroundAmbient, Rgb(lighting.groundAmbient));
}

void MeshPass::AddRuns(const std::vector<Item>& items, std::vector<Run>& runs) {
    // The runs start afresh but _instances keeps growing, so first counts from the start of the
    // shared buffer. If the floor list put in two instances, opaque items with meshes A, A, B give
    // the runs (A, 2, 2) and (B, 4, 1).
    runs.clear();
    for (const Item& item : items) {
        Instance instance;
        // glm indexes a matrix by column, so after transposing, rows[r] is row r of the model
        // matrix.
        const Mat4 rows = glm::transpose(item.model);  // the last row of an affine matrix is (0, 0, 0, 1)
        for (int r = 0; r < 3; ++r) instance.modelRows[r] = rows[r];
        instance.color = item.renderer->Color();
        const int index = static_cast<int>(_instances.size());
        _instances.push_back(instance);
        // Looks at the previous run alone: a mesh that returns after a different one starts a new
        // run, as can happen in the translucent list, which is sorted by distance.
        if (!runs.empty() && runs.back().mesh == item.mesh)
            ++runs.back().count;
        else
            runs.push_back({item.mesh, index, 1});
    }
}

void MeshPass::DrawRuns(const std::vector<Run>& runs, RenderStats& stats, int& counter) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (const Run& run : runs) {
        run.mesh->Bind();
        _instanceBuffer.Bind();
        // The draw call takes no first instance, so the run's start is built into the attribute
        // offsets, which are therefore set again for each run. The instance buffer must be bound
        // at that point, because VertexAttribPointer records the buffer bound when it is called.
        const std::size_t base = static_cast<std::size_t>(run.first) * sizeof(Instance);
        const auto attribute = [&](GLuint slot, GLint size, std::size_t offset) {
            Gl().EnableVertexAttribArray(slot);
            Gl().VertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride,
                                     reinterpret_cast<const void*>(base + offset));
            // Divisor 1 advances the attribute once per instance instead of once per vertex.
            Gl().VertexAttribDivisor(slot, 1);
        };
        for (GLuint r = 0; r < 3; ++r) attribute(ModelSlot + r, 4, offsetof(Instance, modelRows) + r * sizeof(Vec4));
        attribute(ColorSlot, 4, offsetof(Instance, color));
        run.mesh->DrawInstances(run.count);
        ++stats.drawCalls;
        stats.triangles += run.mesh->TriangleCount() * run.count;
        counter += run.count;
    }
}

void MeshPass::Prepare(const std::vector<MeshRenderer*>& meshes, const CameraView& view, const Lighting& lighting) {
    _view = view;
    _lighting = lighting;
    _floor.clear();
    _opaque.clear();
    _translucent.clear();
    _casters.clear();
    // Cleared once here and not in AddRuns, because all four lists share it.
    _instances.clear();
    const float ground = lighting.groundHeight;
    // Only what the camera can see is drawn, and only the shadows that can fall where it looks.
    const ViewVolume volume(view.viewProjection);
    const Vec3 light =
        glm::dot(lighting.direction, lighting.direction) > 0 ? glm::normalize(lighting.direction) : Vec3(0, -1, 0);
    // About three degrees below level. Flatter light would stretch shadows towards infinity, so no
    // casters are gathered for it.
    const bool shadowsFall = light.y <= -0.05f;  // as DrawShadows requires
    for (const MeshRenderer* renderer : meshes) {
        int order = 0;
        const MeshPair& meshes = MeshFor(*renderer, order);
        Item item{renderer, &meshes.lit, order, renderer->ModelMatrix(), 0, Vec3(0), Vec3(0)};
        const Vec3 lo = meshes.lit.BoundsMin(), hi = meshes.lit.BoundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose low or high on x, y and z: corner 5 is high x, low
            // y, high z. All eight are transformed because a rotated box can have its world
            // extremes at any of them.
            const Vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
            const Vec3 world(item.model * Vec4(local, 1.0f));
            item.worldMin = corner == 0 ? world : glm::min(item.worldMin, world);
            item.worldMax = corner == 0 ? world : glm::max(item.worldMax, world);
        }
        // Depth along the view rather than straight-line distance: with a unit forward, a box
        // centred 3 ahead and 4 to the side gets 3, not 5.
        item.distance = glm::dot((item.worldMin + item.worldMax) * 0.5f - view.position, view.forward);
        const bool floor = std::abs(item.worldMax.y - ground) <= FloorTolerance;
        if (volume.Overlaps(item.worldMin, item.worldMax)) {
            // Tested before floor, so a translucent floor leaves no stencil marks and receives no
            // ground shadows.
            if (renderer->Color().a < Opaque)
                _translucent.push_back(item);
            else if (floor)
                _floor.push_back(item);
            else
                _opaque.push_back(item);
        }
        // Out of view or not, its shadow may fall where the camera looks.
        if (floor || !shadowsFall || !IsCaster(*renderer, item.worldMin, item.worldMax, ground)) continue;
        Vec3 shadowMin, shadowMax;
        ViewVolume::GroundShadowBounds(item.worldMin, item.worldMax, light, ground, shadowMin, shadowMax);
        if (!volume.Overlaps(shadowMin, shadowMax)) continue;
        // The list above already holds its own copy, so switching to the coarse mesh affects the
        // caster alone. Alpha is not checked on this path, so translucent meshes can cast too.
        item.mesh = &meshes.shadow;
        _casters.push_back(item);
    }
    // Grouped by mesh for fewer draws, front to back within a mesh so near ones hide far ones.
    const auto byMeshThenNear = [](const Item& a, const Item& b) {
        return a.meshOrder != b.meshOrder ? a.meshOrder < b.meshOrder : a.distance < b.distance;
    };
    std::sort(_opaque.begin(), _opaque.end(), byMeshThenNear);
    std::sort(_floor.begin(), _floor.end(), byMeshThenNear);
    std::sort(_casters.begin(), _casters.end(), byMeshThenNear);
    // Blending needs the far ones drawn first, so distance outranks grouping by mesh here.
    std::sort(_translucent.begin(), _translucent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    AddRuns(_floor, _floorRuns);
    AddRuns(_opaque, _opaqueRuns);
    AddRuns(_casters, _casterRuns);
    AddRuns(_translucent, _translucentRuns);
    // One upload after all four lists are in; the runs hold indices rather than pointers, so
    // growth of _instances did not disturb them.
    _instanceBuffer.Fill(_instances.data(), _instances.size() * sizeof(Instance));
    _prepared = true;
}

void MeshPass::DrawOpaque(RenderStats& stats) {
    assert(_prepared && "call Prepare for the camera before drawing");
    Gl().Enable(GL_DEPTH_TEST);
    Gl().DepthFunc(GL_LESS);
    Gl().DepthMask(GL_TRUE);
    Gl().Enable(GL_CULL_FACE);
    Gl().CullFace(GL_BACK);
    Gl().FrontFace(GL_CW);
    Gl().Disable(GL_BLEND);
    _lit.Use();
    ShaderProgram::Set(_litViewProjection, _view.viewProjection);
    SetLighting(_lighting);

    // The floor marks where shadows may fall: shadows in mid-air would look wrong.
    Gl().Enable(GL_STENCIL_TEST);
    Gl().StencilMask(0xFF);
    Gl().StencilFunc(GL_ALWAYS, 1, 0xFF);
    // Writes 1 where a floor pixel passes the depth test. Meshes drawn over it later leave the
    // mark in place, and the depth test in DrawShadows rejects the covered pixels.
    Gl().StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    DrawRuns(_floorRuns, stats, stats.meshes);
    Gl().Disable(GL_STENCIL_TEST);
    DrawRuns(_opaqueRuns, stats, stats.meshes);

    DrawShadows(stats);
}

void MeshPass::DrawShadows(RenderStats& stats) {
    const Lighting& lighting = _lighting;
    const float opacity = std::clamp(lighting.shadowOpacity, 0.0f, 1.0f);
    const Vec3 direction =
        glm::dot(lighting.direction, lighting.direction) > 0 ? glm::normalize(lighting.direction) : Vec3(0, -1, 0);
    // Without an opaque floor in view no pixel carries the stencil mark, so the draws would have
    // no effect.
    if (_floor.empty() || _casterRuns.empty() || opacity <= 0 || direction.y > -0.05f) return;

    _shadow.Use();
    ShaderProgram::Set(_shadowViewProjection, _view.viewProjection);
    ShaderProgram::Set(_shadowMatrix, GroundProjection(direction, lighting.groundHeight));
    ShaderProgram::Set(_shadowColor, Vec4(0, 0, 0, opacity));
    // Flattened onto the ground, a closed mesh's faces lit by the light and those turned away
    // from it each cover the whole shadow, wound opposite ways: culling one half draws the same
    // pixels from half the triangles.
    Gl().Enable(GL_CULL_FACE);
    Gl().CullFace(GL_BACK);
    Gl().Enable(GL_BLEND);
    // The second pair of factors leaves the target's alpha untouched. For colour, a black source
    // with alpha 0.4 keeps 60 percent of what was there.
    Gl().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    Gl().DepthMask(GL_FALSE);
    Gl().DepthFunc(GL_LEQUAL);
    Gl().Enable(GL_POLYGON_OFFSET_FILL);
    // The flattened triangles lie almost in the floor's own plane; the negative offset pulls them
    // towards the viewer so they win the depth test instead of flickering.
    Gl().PolygonOffset(-1.0f, -2.0f);
    // Each floor pixel darkens once, however many shadows overlap there.
    Gl().Enable(GL_STENCIL_TEST);
    Gl().StencilFunc(GL_EQUAL, 1, 0xFF);
    // The first shadow to pass raises the mark from 1 to 2, so the next one at that pixel fails
    // the test for 1.
    Gl().StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    // DrawRuns adds to the overall triangle count, so the difference is the shadows' share, which
    // stays in the overall count as well.
    const int trianglesBefore = stats.triangles;
    DrawRuns(_casterRuns, stats, stats.shadows);
    stats.shadowTriangles += stats.triangles - trianglesBefore;
    Gl().Disable(GL_STENCIL_TEST);
    Gl().Disable(GL_POLYGON_OFFSET_FILL);
    Gl().DepthFunc(GL_LESS);
    Gl().DepthMask(GL_TRUE);
    Gl().Disable(GL_BLEND);
    Gl().Enable(GL_CULL_FACE);
}

void MeshPass::DrawTranslucent(RenderStats& stats) {
    assert(_prepared && "call Prepare for the camera before drawing");
    if (_translucentRuns.empty()) return;
    _lit.Use();
    ShaderProgram::Set(_litViewProjection, _view.viewProjection);
    SetLighting(_lighting);
    // Sets all the state it relies on, so it need not follow DrawOpaque.
    Gl().Enable(GL_DEPTH_TEST);
    Gl().DepthFunc(GL_LESS);
    // Still tested against opaque depth, but not written, so one translucent surface does not
    // block another.
    Gl().DepthMask(GL_FALSE);
    Gl().Enable(GL_CULL_FACE);
    Gl().CullFace(GL_BACK);
    Gl().FrontFace(GL_CW);
    Gl().Enable(GL_BLEND);
    // Alpha builds up as coverage: 0.5 drawn over 0.5 gives 0.75.
    Gl().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawRuns(_translucentRuns, stats, stats.meshes);
    // The depth mask also governs clearing, so leaving it off would keep a later depth clear from
    // working.
    Gl().DepthMask(GL_TRUE);
    Gl().Disable(GL_BLEND);
}

}  // namespace Platform
