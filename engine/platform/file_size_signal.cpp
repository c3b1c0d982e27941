/*
 * Sets the signal's disposition for the whole process, threads included.
 */
#include "engine/platform/file_size_signal.h"

#include <csignal>

namespace kestrune::engine {

void FileSizeSignal::Ignore() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace kestrune::engine
