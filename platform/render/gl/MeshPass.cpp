#include "platform/render/gl/MeshPass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/gl/Shaders.h"

namespace Platform {
namespace {

// A mesh whose top lies this close to the ground plane is the floor shadows fall on.
constexpr float FloorTolerance = 0.02f;
// A mesh reaching further below the ground than this (a wall, a cliff) casts no ground shadow;
// feet sinking a little into the floor still do.
constexpr float CasterDepthBelowGround = 0.3f;
constexpr float Opaque = 0.999f;

Vec3 Rgb(const Rgba& c) { return {c.r, c.g, c.b}; }

// Projects world points onto y = height along direction (which points down).
Mat4 GroundProjection(const Vec3& direction, float height) {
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

}  // namespace

bool MeshPass::Build(std::string& error) {
    if (!_lit.Build("lit mesh", Shaders::LitVertex, Shaders::LitFragment, {"aPosition", "aNormal"}, error)) return false;
    if (!_shadow.Build("ground shadow", Shaders::ShadowVertex, Shaders::ShadowFragment, {"aPosition"}, error))
        return false;
    _litModel = _lit.Uniform("uModel");
    _litNormalMatrix = _lit.Uniform("uNormalMatrix");
    _litViewProjection = _lit.Uniform("uViewProjection");
    _litColor = _lit.Uniform("uColor");
    _litToLight = _lit.Uniform("uToLight");
    _litLightColor = _lit.Uniform("uLightColor");
    _litSkyAmbient = _lit.Uniform("uSkyAmbient");
    _litGroundAmbient = _lit.Uniform("uGroundAmbient");
    _shadowModel = _shadow.Uniform("uModel");
    _shadowMatrix = _shadow.Uniform("uShadow");
    _shadowViewProjection = _shadow.Uniform("uViewProjection");
    _shadowColor = _shadow.Uniform("uColor");
    for (int i = 0; i < 6; ++i) _primitives[i].Upload(BuildPrimitiveGeometry(static_cast<MeshRenderer::Primitive>(i)));
    return true;
}

const GpuMesh& MeshPass::MeshFor(const MeshRenderer& renderer) {
    const auto index = static_cast<int>(renderer.Mesh());
    if (renderer.Mesh() != MeshRenderer::Primitive::Capsule) return _primitives[std::clamp(index, 0, 5)];
    const float cap = CapsuleCapHeight(renderer.Size());
    const int key = static_cast<int>(std::lround(cap * 1000.0f));
    auto& mesh = _capsules[key];
    if (!mesh) {
        mesh = std::make_unique<GpuMesh>();
        mesh->Upload(BuildCapsuleGeometry(static_cast<float>(key) / 1000.0f));
    }
    return *mesh;
}

void MeshPass::SetLighting(const Lighting& lighting) {
    Vec3 toLight = -lighting.direction;
    toLight = glm::dot(toLight, toLight) > 0 ? glm::normalize(toLight) : Vec3(0, 1, 0);
    ShaderProgram::Set(_litToLight, toLight);
    ShaderProgram::Set(_litLightColor, Rgb(lighting.lightColor));
    ShaderProgram::Set(_litSkyAmbient, Rgb(lighting.skyAmbient));
    ShaderProgram::Set(_litGroundAmbient, Rgb(lighting.groundAmbient));
}

void MeshPass::DrawLit(const Item& item, RenderStats& stats) {
    const Rgba& c = item.renderer->Color();
    ShaderProgram::Set(_litModel, item.model);
    ShaderProgram::Set(_litNormalMatrix, Mat4(glm::transpose(glm::inverse(glm::mat3(item.model)))));
    ShaderProgram::Set(_litColor, Vec4(c.r, c.g, c.b, c.a));
    item.mesh->Draw();
    ++stats.drawCalls;
    ++stats.meshes;
    stats.triangles += item.mesh->TriangleCount();
}

void MeshPass::DrawOpaque(const std::vector<MeshRenderer*>& meshes, const CameraView& view, const Lighting& lighting,
                          RenderStats& stats) {
    _floor.clear();
    _opaque.clear();
    _translucent.clear();
    const float ground = lighting.groundHeight;
    for (const MeshRenderer* renderer : meshes) {
        const GpuMesh& mesh = MeshFor(*renderer);
        Item item{renderer, &mesh, renderer->ModelMatrix(), 0, Vec3(0), Vec3(0)};
        const Vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
            const Vec3 world(item.model * Vec4(local, 1.0f));
            item.worldMin = corner == 0 ? world : glm::min(item.worldMin, world);
            item.worldMax = corner == 0 ? world : glm::max(item.worldMax, world);
        }
        item.distance = glm::dot((item.worldMin + item.worldMax) * 0.5f - view.position, view.forward);
        if (renderer->Color().a < Opaque) _translucent.push_back(item);
        else if (std::abs(item.worldMax.y - ground) <= FloorTolerance) _floor.push_back(item);
        else _opaque.push_back(item);
    }
    std::sort(_opaque.begin(), _opaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });

    Gl().Enable(GL_DEPTH_TEST);
    Gl().DepthFunc(GL_LESS);
    Gl().DepthMask(GL_TRUE);
    Gl().Enable(GL_CULL_FACE);
    Gl().CullFace(GL_BACK);
    Gl().FrontFace(GL_CW);
    Gl().Disable(GL_BLEND);
    _lit.Use();
    ShaderProgram::Set(_litViewProjection, view.viewProjection);
    SetLighting(lighting);

    // The floor marks where shadows may fall: shadows in mid-air would look wrong.
    Gl().Enable(GL_STENCIL_TEST);
    Gl().StencilMask(0xFF);
    Gl().StencilFunc(GL_ALWAYS, 1, 0xFF);
    Gl().StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (const Item& item : _floor) DrawLit(item, stats);
    Gl().Disable(GL_STENCIL_TEST);
    for (const Item& item : _opaque) DrawLit(item, stats);

    DrawShadows(view, lighting, stats);
}

void MeshPass::DrawShadows(const CameraView& view, const Lighting& lighting, RenderStats& stats) {
    const float opacity = std::clamp(lighting.shadowOpacity, 0.0f, 1.0f);
    const Vec3 direction = glm::dot(lighting.direction, lighting.direction) > 0 ? glm::normalize(lighting.direction)
                                                                                : Vec3(0, -1, 0);
    if (_floor.empty() || opacity <= 0 || direction.y > -0.05f) return;
    const float ground = lighting.groundHeight;
    const Mat4 projection = GroundProjection(direction, ground);

    _shadow.Use();
    ShaderProgram::Set(_shadowViewProjection, view.viewProjection);
    ShaderProgram::Set(_shadowMatrix, projection);
    ShaderProgram::Set(_shadowColor, Vec4(0, 0, 0, opacity));
    Gl().Disable(GL_CULL_FACE);  // flattening turns some triangles over
    Gl().Enable(GL_BLEND);
    Gl().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    Gl().DepthMask(GL_FALSE);
    Gl().DepthFunc(GL_LEQUAL);
    Gl().Enable(GL_POLYGON_OFFSET_FILL);
    Gl().PolygonOffset(-1.0f, -2.0f);
    // Each floor pixel darkens once, however many shadows overlap there.
    Gl().Enable(GL_STENCIL_TEST);
    Gl().StencilFunc(GL_EQUAL, 1, 0xFF);
    Gl().StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    const auto cast = [&](const Item& item) {
        if (item.worldMin.y < ground - CasterDepthBelowGround || item.worldMax.y < ground + FloorTolerance) return;
        if (item.renderer->Mesh() == MeshRenderer::Primitive::Plane) return;
        ShaderProgram::Set(_shadowModel, item.model);
        item.mesh->Draw();
        ++stats.drawCalls;
        ++stats.shadows;
        stats.triangles += item.mesh->TriangleCount();
    };
    for (const Item& item : _opaque) cast(item);
    for (const Item& item : _translucent) cast(item);
    Gl().Disable(GL_STENCIL_TEST);
    Gl().Disable(GL_POLYGON_OFFSET_FILL);
    Gl().DepthFunc(GL_LESS);
    Gl().DepthMask(GL_TRUE);
    Gl().Disable(GL_BLEND);
    Gl().Enable(GL_CULL_FACE);
}

void MeshPass::DrawTranslucent(const CameraView& view, const Lighting& lighting, RenderStats& stats) {
    if (_translucent.empty()) return;
    std::sort(_translucent.begin(), _translucent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    _lit.Use();
    ShaderProgram::Set(_litViewProjection, view.viewProjection);
    SetLighting(lighting);
    Gl().Enable(GL_DEPTH_TEST);
    Gl().DepthMask(GL_FALSE);
    Gl().Enable(GL_CULL_FACE);
    Gl().Enable(GL_BLEND);
    Gl().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Item& item : _translucent) DrawLit(item, stats);
    Gl().DepthMask(GL_TRUE);
    Gl().Disable(GL_BLEND);
}

}  // namespace Platform
