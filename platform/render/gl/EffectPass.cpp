/*
 * Turns line renderers and particle systems into triangles on the CPU each frame and draws each
 * kind with a single blended draw call. Build has to succeed first, with the GL context current:
 * it readies both programs, looks up their uniforms and records one vertex array per kind. Each
 * draw method then gathers the vertices of its whole list into a reused scratch vector, uploads
 * them through a DynamicBuffer and draws. Afterwards it leaves depth writes on, blending off and
 * culling on; with nothing gathered it returns before touching any GL state.
 */
#include "platform/render/gl/EffectPass.h"

#include <cstddef>

#include "platform/render/gl/Shaders.h"

namespace Platform {
namespace {

// glVertexAttribPointer takes a byte offset into the bound buffer, but its parameter is typed as a
// pointer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// A zero name means Build never got that far. The context must still be current here and while the
// member buffers, destroyed after this body, delete their own names.
EffectPass::~EffectPass() {
    if (_ribbonLayout) Gl().DeleteVertexArrays(1, &_ribbonLayout);
    if (_particleLayout) Gl().DeleteVertexArrays(1, &_particleLayout);
}

bool EffectPass::Build(std::string& error, ProgramBinaryCache* programs) {
    // The attribute names stand in the order of the indices, 0 and 1, that the layout below
    // enables.
    if (!_ribbon.Build("line ribbon", Shaders::RibbonVertex, Shaders::VertexColorFragment, {"aPosition", "aColor"},
                       error, programs))
        return false;
    if (!_particle.Build("particle", Shaders::ParticleVertex, Shaders::ParticleFragment,
                         {"aCorner", "aCenterSize", "aColor"}, error, programs))
        return false;
    _ribbonViewProjection = _ribbon.Uniform("uViewProjection");
    _particleViewProjection = _particle.Uniform("uViewProjection");
    _particleRight = _particle.Uniform("uCameraRight");
    _particleUp = _particle.Uniform("uCameraUp");

    Gl().GenVertexArrays(1, &_ribbonLayout);
    Gl().BindVertexArray(_ribbonLayout);
    // glVertexAttribPointer records whichever buffer is bound at the time, so this comes first.
    // The buffer has no storage yet; Fill later gives storage to the same name, so the layout
    // stays valid.
    _ribbonVertices.Bind();
    Gl().EnableVertexAttribArray(0);
    Gl().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), Offset(offsetof(RibbonVertex, position)));
    Gl().EnableVertexAttribArray(1);
    Gl().VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), Offset(offsetof(RibbonVertex, color)));

    Gl().GenVertexArrays(1, &_particleLayout);
    Gl().BindVertexArray(_particleLayout);
    _particleVertices.Bind();
    Gl().EnableVertexAttribArray(0);
    Gl().VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                             Offset(offsetof(ParticleVertex, corner)));
    Gl().EnableVertexAttribArray(1);
    Gl().VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                             Offset(offsetof(ParticleVertex, centerSize)));
    Gl().EnableVertexAttribArray(2);
    Gl().VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), Offset(offsetof(ParticleVertex, color)));
    // Unbound so that later attribute calls cannot alter the particle layout.
    Gl().BindVertexArray(0);
    return true;
}

void EffectPass::DrawLines(const std::vector<LineRenderer*>& lines, const CameraView& view, RenderStats& stats) {
    _ribbonScratch.clear();
    for (const LineRenderer* line : lines) {
        const std::size_t count = line->PositionCount();
        _points.clear();
        _colors.clear();
        for (std::size_t i = 0; i < count; ++i) {
            _points.push_back(line->WorldPosition(i));
            _colors.push_back(line->ColorAtPoint(i));
        }
        // Points and colours are cleared for each line, so no line runs on from the one before;
        // the ribbon scratch is cleared once, so that one draw covers the whole list.
        LineRibbon::Build(_points, _colors, line->Width(), view.position, _ribbonScratch);
        stats.linePoints += static_cast<int>(count);
    }
    if (_ribbonScratch.empty()) return;
    _ribbon.Use();
    ShaderProgram::Set(_ribbonViewProjection, view.viewProjection);
    Gl().BindVertexArray(_ribbonLayout);
    _ribbonVertices.Fill(_ribbonScratch.data(), _ribbonScratch.size() * sizeof(RibbonVertex));
    Gl().Enable(GL_DEPTH_TEST);
    Gl().DepthMask(GL_FALSE);
    Gl().Disable(GL_CULL_FACE);
    Gl().Enable(GL_BLEND);
    // Alpha has its own source factor: a 0.5 ribbon over an opaque pixel gives 0.5 + 1 * 0.5 = 1,
    // where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75 and leave the target partly transparent.
    Gl().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Gl().DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_ribbonScratch.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(_ribbonScratch.size() / 3);
    // The depth mask also governs glClear, so leaving it off would stop a later depth clear from
    // working.
    Gl().DepthMask(GL_TRUE);
    Gl().Disable(GL_BLEND);
    Gl().Enable(GL_CULL_FACE);
}

void EffectPass::DrawParticles(const std::vector<ParticleSystem*>& systems, const CameraView& view,
                               RenderStats& stats) {
    // The quad's corners in the order of its two triangles, (-1, -1) to (1, 1).
    static constexpr Vec2 Corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    _particleScratch.clear();
    for (const ParticleSystem* system : systems) {
        const std::size_t count = system->ParticleCount();
        for (std::size_t i = 0; i < count; ++i) {
            const Vec4 centerSize(system->ParticleWorldPosition(i), system->ParticleSize(i));
            const Rgba color = system->ParticleColor(i);
            // The six vertices of a particle differ only in their corner.
            for (const Vec2& corner : Corners) _particleScratch.push_back({centerSize, color, corner});
        }
    }
    if (_particleScratch.empty()) return;
    _particle.Use();
    ShaderProgram::Set(_particleViewProjection, view.viewProjection);
    ShaderProgram::Set(_particleRight, view.right);
    ShaderProgram::Set(_particleUp, view.up);
    Gl().BindVertexArray(_particleLayout);
    _particleVertices.Fill(_particleScratch.data(), _particleScratch.size() * sizeof(ParticleVertex));
    Gl().Enable(GL_DEPTH_TEST);
    Gl().DepthMask(GL_FALSE);
    Gl().Disable(GL_CULL_FACE);
    Gl().Enable(GL_BLEND);
    // Glows add up; the destination's alpha stays as it was.
    Gl().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    const auto vertices = static_cast<GLsizei>(_particleScratch.size());
    // Exact, since vertices are pushed in sixes: 600 vertices are 100 particles and 200 triangles.
    const GLsizei count = vertices / 6;
    Gl().DrawArrays(GL_TRIANGLES, 0, vertices);
    ++stats.drawCalls;
    stats.triangles += 2 * count;
    stats.particles += count;
    Gl().DepthMask(GL_TRUE);
    Gl().Disable(GL_BLEND);
    Gl().Enable(GL_CULL_FACE);
}

}  // namespace Platform
