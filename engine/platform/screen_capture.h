#pragma once

#include <string>

namespace kestrune::engine {

// Screen capture into PNG files. A request is carried out by the owner of the screen (the
// window) once the frame is drawn, so the file shows the whole frame.
namespace ScreenCapture {
// Queues a capture of the next drawn frame into the file. Without a screen (a run without a
// window) the request is dropped with a warning.
void CaptureScreenshot(const std::string& path);

// The screen owner's side.
void SetScreenAvailable(bool available);
bool screenAvailable();
// Takes the oldest pending request; false when there is none.
bool TakePending(std::string& path);
// A request that could not be written (the owner has logged why); the count lets a run that
// asked for screenshots end with a failure.
void CountFailure();
int failureCount();
}  // namespace ScreenCapture

}  // namespace kestrune::engine
