#pragma once

namespace kestrune::engine {

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ, which ends the process
// by default. Ignored, the write fails with EFBIG instead, which every writer of the game handles
// as a full disk: a warning, and the game plays on.
namespace FileSizeSignal {
// Called once at start-up, before anything is written.
void Ignore();
}  // namespace FileSizeSignal

}  // namespace kestrune::engine
