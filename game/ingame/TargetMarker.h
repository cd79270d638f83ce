#pragma once
// A touch handle on the in-game canvas: a UI image that sits, every frame, over one body part of
// the player's character (or over a first-person hand), and through which a drag moves that part
// in the world.
//
//   marker.Initialize(CharacterPart::LeftCatch, camera, canvas, hand, hand);
//   marker.StartDrag(fingerDown, cameraRotation);  // the drag plane: the camera's view plane
//   marker.UpdateDrag(fingerNow);                  // every frame the finger is held
//   int n = marker.RaycastNonAllocFromTargetMarker(hits);  // what lies under the marker
//
// Finger travel is measured in the canvas's reference pixels (1080 x 1920, scaled as the canvas
// scales), so a drag moves the part by the same share of the screen on every window size; at the
// reference size a reference pixel is a screen pixel.

#include <span>

#include "game/ingame/CharacterPart.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class Camera;
class Canvas;
class Image;
class RayHit;
class RectTransform;
class SceneObject;
class Transform;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class TargetMarker : public Platform::Component {
public:
    // World units a part moves per reference pixel of finger travel: 500 pixels move it 1 unit.
    static constexpr float DRAG_SCALE = 0.002f;

    // Registers the template's field ("image").
    static void Describe(Platform::ComponentType<TargetMarker>& type);

    // The body part the marker belongs to; set by Initialize only (Body before).
    CharacterPart Part() const { return _part; }

    // Binds the marker: its part, the camera that renders the stage, the canvas it lies on (whose
    // camera and rectangle it places itself with), the transform a drag moves and the transform
    // it is drawn over. The marker follows its part from the next frame on; dragging is off.
    void Initialize(CharacterPart part, Platform::Camera& gameCamera, Platform::Canvas& canvas,
                    Platform::Transform& targetTrans, Platform::Transform& targetTransForMarker);

    // Starts CoFadeIn on this marker: it turns visible one frame later, already in its place.
    void FadeIn();
    // The routine behind FadeIn: fully transparent and placed now, its own colour next frame.
    Platform::FrameTask CoFadeIn();

    // While true the marker stays where it is instead of following its part.
    void SetEnableDrag(bool isEnable) { _isDragEnabled = isEnable; }
    // True while the marker is frozen in place.
    bool IsDragEnabled() const { return _isDragEnabled; }

    // Begins a drag at a screen point (pixels) on the plane through the part's present world
    // position spanned by the rotation's x and y axes.
    void StartDrag(Platform::Vec2 touchPosition, Platform::Quat dragPlaneRotation);
    // Moves the part by DRAG_SCALE world units per reference pixel the finger has travelled
    // since StartDrag, along the drag plane. Before any StartDrag it does nothing.
    void UpdateDrag(Platform::Vec2 touchPosition);
    // Ends the drag; the part stays where the drag left it.
    void EndDrag() {}

    // Casts the ray from the game camera through the marker's screen spot into results (no
    // length limit, every layer but the ignore-ray layer, triggers included) and returns how
    // many entries were filled. Allocates nothing; 0 before Initialize.
    int RaycastNonAllocFromTargetMarker(std::span<Platform::RayHit> results) const;

    // Puts the marker over its part's marker transform now (what every frame does).
    void PlaceOverTarget();

protected:
    // Follows the part while initialised and not frozen.
    void OnFrame() override;

private:
    Platform::Handle<Platform::Image> _image;
    CharacterPart _part = CharacterPart::Body;
    bool _isInitialized = false;
    bool _isDragEnabled = false;
    Platform::Handle<Platform::Camera> _gameCamera;
    Platform::Handle<Platform::Camera> _canvasCamera;
    Platform::Handle<Platform::Canvas> _canvas;  // for the reference-pixel scale of a drag
    Platform::Handle<Platform::RectTransform> _canvasRectTrans;
    Platform::Handle<Platform::SceneObject> _targetTrans;  // transforms are reached through objects
    Platform::Handle<Platform::SceneObject> _targetTransForMarker;
    Platform::Vec2 _touchStartPos{0, 0};
    Platform::Vec3 _targetTransBasePos{0, 0, 0};
    Platform::Quat _dragPlaneRotation{1, 0, 0, 0};
    bool _isDragStarted = false;
    // The colour a fade restores, kept while a fade is pending: a fade cut short (the marker
    // hidden in the frame it was shown) leaves the image transparent, and the next fade must not
    // take that for the marker's own colour.
    Platform::Rgba _fadeColor{1, 1, 1, 1};
    bool _isFadePending = false;
};

}  // namespace Project
