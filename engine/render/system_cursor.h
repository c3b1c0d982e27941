#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace kestrune::engine {

class Texture;

// What the operating system's mouse cursor does: its picture and whether it is held inside
// the game window. The window's SDL cursor by default; tests install a recording stand-in.
class CursorDevice {
 public:
  virtual ~CursorDevice() = default;
  // picture null: the system's own arrow. hotspot: the click point, pixels from the top-left.
  virtual void SetPicture(const Texture* picture, glm::vec2 hotspot) = 0;
  virtual void SetConfined(bool confined) = 0;
};

// The game's side of the system cursor. Each call reaches the device only when the choice
// changes, so a system may set it every frame. Without video (a headless run) the SDL device
// does nothing.
namespace SystemCursor {
void SetPicture(const Texture* picture, glm::vec2 hotspot);
void SetConfined(bool confined);
// Texture id of the picture shown (0: the system arrow) and the confinement, as last set.
std::uint32_t pictureId();
glm::vec2 hotspot();
bool confined();
// A stand-in for the system cursor; null: the SDL cursor again. The caller keeps it alive.
void SetDevice(CursorDevice* device);
// The system arrow and a free pointer again (the reload of the bootstrap scene, tests).
void Reset();
}  // namespace SystemCursor

}  // namespace kestrune::engine
