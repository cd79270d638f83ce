#pragma once
// Draws the line renderers as camera-facing ribbons (blended by their alpha) and the particles
// as camera-facing soft quads (added onto what is behind them), after the meshes: both test
// depth but write none, so they never hide each other.

#include <string>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/render/LineRibbon.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/DynamicBuffer.h"
#include "platform/render/gl/ShaderProgram.h"

namespace Platform {

class EffectPass {
public:
    EffectPass() = default;
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    // Compiles the programs (or takes them from programs, when given) and sets up the vertex
    // layouts; false with error on failure.
    bool Build(std::string& error, ProgramBinaryCache* programs = nullptr);
    // Draws every visible line of the list.
    void DrawLines(const std::vector<LineRenderer*>& lines, const CameraView& view, RenderStats& stats);
    // Draws every live particle of the systems.
    void DrawParticles(const std::vector<ParticleSystem*>& systems, const CameraView& view, RenderStats& stats);

private:
    // One corner of a particle's quad: six to a particle, two triangles. Written out rather than
    // instanced: a draw of many tiny instances runs badly on a phone's GPU, and a software
    // driver walks its whole pipeline once per instance.
    struct ParticleVertex {
        Vec4 centerSize;
        Rgba color;
        Vec2 corner;
    };

    ShaderProgram _ribbon;
    GLint _ribbonViewProjection = -1;
    GLuint _ribbonLayout = 0;
    DynamicBuffer _ribbonVertices;

    ShaderProgram _particle;
    GLint _particleViewProjection = -1, _particleRight = -1, _particleUp = -1;
    GLuint _particleLayout = 0;
    DynamicBuffer _particleVertices;

    // Scratch reused every frame.
    std::vector<Vec3> _points;
    std::vector<Rgba> _colors;
    std::vector<RibbonVertex> _ribbonScratch;
    std::vector<ParticleVertex> _particleScratch;
};

}  // namespace Platform
