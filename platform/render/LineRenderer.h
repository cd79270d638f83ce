#pragma once
// Draws a polyline through a list of points with one width and a colour that runs from the
// start colour at the first point to the end colour at the last, by distance along the line.
// The points are in world space, or in the object's own space when useWorldSpace is off.

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

template <class T>
class ComponentType;

class LineRenderer : public Component {
public:
    // Registers the fields asset files may set.
    static void Describe(ComponentType<LineRenderer>& type);

    // The points, in the space useWorldSpace says.
    const std::vector<Vec3>& Positions() const { return _positions; }
    // Replaces every point.
    void SetPositions(const std::vector<Vec3>& positions) { _positions = positions; }
    std::size_t PositionCount() const { return _positions.size(); }
    // Grows (new points at the origin) or shrinks the list.
    void SetPositionCount(std::size_t count) { _positions.resize(count); }
    // The point at index; an index past the end logs an error and gives the origin.
    Vec3 GetPosition(std::size_t index) const;
    // Moves one point; an index past the end is refused with an error.
    void SetPosition(std::size_t index, const Vec3& position);
    // The point at index in world space, whatever the line's space.
    Vec3 WorldPosition(std::size_t index) const;

    // Line width in world units (0 or more).
    float Width() const { return _width; }
    // A width below 0 is refused with an error.
    void SetWidth(float width);
    // Colour at the first point.
    const Rgba& StartColor() const { return _startColor; }
    void SetStartColor(const Rgba& color) { _startColor = color; }
    // Colour at the last point.
    const Rgba& EndColor() const { return _endColor; }
    void SetEndColor(const Rgba& color) { _endColor = color; }
    // Whether the points are world positions (true) or in the object's space.
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool useWorldSpace) { _useWorldSpace = useWorldSpace; }

    // The colour at a fraction (0 to 1) of the line's length.
    Rgba ColorAt(float fraction) const;
    // The colour at point index: its distance along the line over the whole length (a line of
    // zero length counts points evenly).
    Rgba ColorAtPoint(std::size_t index) const;
    // True when the renderer should draw this frame: enabled, object active, two points or more.
    bool IsVisible() const { return IsActiveAndEnabled() && !IsDestroyRequested() && _positions.size() >= 2; }

protected:
    // A width from a file below 0 is reported and replaced by the default.
    void OnCreate() override;

private:
    static constexpr float DefaultWidth = 0.1f;

    std::vector<Vec3> _positions;
    float _width = DefaultWidth;
    Rgba _startColor{1, 1, 1, 1};
    Rgba _endColor{1, 1, 1, 1};
    bool _useWorldSpace = true;
};

}  // namespace Platform
