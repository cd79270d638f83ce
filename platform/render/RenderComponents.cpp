/*
 * Connects the render components to asset files by binding file keys to member variables and
 * component names to classes. RegisterRenderComponents enters the classes in the global registry,
 * and the Describe functions list the fields each class offers to files. Bursts are objects rather
 * than plain values, so they get a codec of their own, which checks a burst's shape and signs
 * while reading.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RendererGroup.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ComponentType.h"
#include "platform/resources/FieldCodecs.h"

namespace Platform {

// A burst is written { "time": 0, "count": 30 }; both keys are needed and nothing else is allowed,
// so a typo shows up as an error instead of a silent zero.
template <>
struct FieldCodec<ParticleSystem::Burst> {
    // Reads straight into out, so time may already be written when count is refused. Use out only
    // after a true result.
    bool Read(const nlohmann::json& v, ParticleSystem::Burst& out, ReadContext& ctx) const {
        if (!v.is_object())
            return ctx.Fail("expected a burst { \"time\": seconds, \"count\": particles }, got " +
                            ReadContext::Describe(v));
        // Unknown keys are looked for before missing ones, so { "time": 0, "cuont": 30 } is
        // reported by its misspelt key and not as a missing count.
        for (const auto& [key, value] : v.items())
            if (key != "time" && key != "count")
                return ctx.Fail("a burst has no key '" + key + "' (only time and count)");
        if (!v.contains("time") || !v.contains("count")) return ctx.Fail("a burst needs both \"time\" and \"count\"");
        {
            // The inner braces end this step before the one for count begins, so the two keys do
            // not nest in the path.
            JsonPath::Step step(ctx.Path(), "time");
            if (!FieldReaders::ReadFloat(v["time"], out.time, ctx)) return false;
            // Only the lower bound can be checked here. The upper one is the cycle's duration, a
            // field of the system that a single burst does not know.
            if (out.time < 0) return ctx.Fail("a burst's time must be 0 or more");
        }
        JsonPath::Step step(ctx.Path(), "count");
        if (!FieldReaders::ReadInt(v["count"], out.count, ctx)) return false;
        if (out.count < 0) return ctx.Fail("a burst's count must be 0 or more");
        return true;
    }
};

// The strings are the keys used in files, so a member can be renamed freely while changing a
// string breaks existing files. Being a member function lets Describe name private members.
void MeshRenderer::Describe(ComponentType<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::_mesh)
        .Field("color", &MeshRenderer::_color)
        .Field("center", &MeshRenderer::_center)
        .Field("size", &MeshRenderer::_size);
}

void LineRenderer::Describe(ComponentType<LineRenderer>& type) {
    type.Field("positions", &LineRenderer::_positions)
        .Field("width", &LineRenderer::_width)
        .Field("startColor", &LineRenderer::_startColor)
        .Field("endColor", &LineRenderer::_endColor)
        .Field("useWorldSpace", &LineRenderer::_useWorldSpace);
}

void Camera::Describe(ComponentType<Camera>& type) {
    type.Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("depth", &Camera::_depth)
        .Field("backgroundColor", &Camera::_backgroundColor);
}

// Playback state such as the live particles, the cycle time and the rate carry is left out, so
// files set only the configuration. The bursts list relies on the codec above, which must stay
// declared before the first use that would instantiate it.
void ParticleSystem::Describe(ComponentType<ParticleSystem>& type) {
    // These bind the members directly and bypass setters such as SetDuration, so the setters'
    // checks do not run on loaded values. OnCreate is the place for checking them.
    type.Field("duration", &ParticleSystem::_duration)
        .Field("loop", &ParticleSystem::_loop)
        .Field("playOnActivation", &ParticleSystem::_playOnActivation)
        .Field("rate", &ParticleSystem::_rate)
        .Field("bursts", &ParticleSystem::_bursts)
        .Field("lifetime", &ParticleSystem::_lifetime)
        .Field("lifetimeRandomness", &ParticleSystem::_lifetimeRandomness)
        .Field("startSpeed", &ParticleSystem::_startSpeed)
        .Field("startSpeedRandomness", &ParticleSystem::_startSpeedRandomness)
        .Field("startSize", &ParticleSystem::_startSize)
        .Field("endSizeScale", &ParticleSystem::_endSizeScale)
        .Field("startColor", &ParticleSystem::_startColor)
        .Field("lifeStartColor", &ParticleSystem::_lifeStartColor)
        .Field("lifeEndColor", &ParticleSystem::_lifeEndColor)
        .Field("gravityModifier", &ParticleSystem::_gravityModifier)
        .Field("simulationSpace", &ParticleSystem::_simulationSpace)
        .Field("simulationSpeed", &ParticleSystem::_simulationSpeed)
        .Field("shape", &ParticleSystem::_shape)
        .Field("coneAngle", &ParticleSystem::_coneAngle)
        .Field("shapeRadius", &ParticleSystem::_shapeRadius)
        .Field("maxParticles", &ParticleSystem::_maxParticles);
}

// Must run before anything looks these components up by name in the registry. The strings here are
// those names, separate from the C++ class names even though they match.
void RegisterRenderComponents() {
    ComponentRegistry& registry = ComponentRegistry::Global();
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<RendererGroup>("RendererGroup");
}

}  // namespace Platform
