// The device and screen services: the camera flashlight the metronome flashes, the Android status bar, pictures of
// what a camera shows, the "Alert" layer for overlays, and layout sizes. The flashlight and the status bar are the
// host's; off Android they only log.
#pragma once

#include "platform/ui/rect_transform.h"

#include <memory>

namespace pellomar {

class Camera;
class Node;
class RenderTexture;
class Texture;

namespace DeviceServices {
bool initFlashLight();
bool isFlashLightOn();
void startFlash();
void stopFlash();
void releaseAndroidCamera();
void ShowStatusBar();
void HideStatusBar();
/// What the screen shows in a rectangle (design pixels), as a new texture; null when nothing can be drawn.
std::shared_ptr<Texture> CaptureScreen(Rect rect);
/// The same, as an opaque picture of exactly `width` x `height` pixels (sides of at least 1), whatever the window's
/// pixel density: what screen captures for files and sharing use.
std::shared_ptr<Texture> CaptureScreen(Rect rect, int width, int height);
/// What a camera sees, in a rectangle of its pixels (bottom left first), as a new opaque texture of the rectangle's
/// size: the camera draws once into `target`, or into a render texture of its own pixel size that it leaves again
/// afterwards. With `target` given, the camera goes on drawing into it. Null when nothing can be drawn.
std::shared_ptr<Texture> CaptureCamera(Camera& camera, Rect rect, std::shared_ptr<RenderTexture> target = nullptr);
/// Draws the node on a canvas of its own on the sorting layer "Alert".
void ShowOnAlertCanvas(Node& node, int orderInLayer = 0);
/// Draws the node just in front of `cover` (a panel with a sorting of its own), and lets it take touches there first;
/// with no cover, the node goes back to the drawing order of its place.
void ShowJustOver(Node& node, const Node* cover);
/// The size the node's layout would like, along each axis, once its layout is brought up to date: what its
/// content-size fitter would size it to (its minimum size on an axis fitted to the minimum, else its preferred size).
glm::vec2 GetPreferredSize(Node& node);
/// The same along one axis (0 horizontal, 1 vertical), without the rebuild.
float HandleSelfFittingAlongAxis(int axis, Node& node);
} // namespace DeviceServices

} // namespace pellomar
