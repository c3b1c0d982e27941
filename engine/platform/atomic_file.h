#pragma once

#include <sys/types.h>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace kestrune::engine {

class AtomicFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Files whose old contents must survive a failed write (the preference store, screenshots).
namespace AtomicFile {
// "<file>.tmp-<pid>": the temporary file a writer in process pid fills before the rename.
std::filesystem::path TemporaryFor(const std::filesystem::path& file, pid_t pid);

// Replaces the file with the bytes, or leaves it as it was. The bytes go to the temporary file
// beside it; every write, the sync and the close are checked before it is renamed over the
// file, so a full disk or a killed process never leaves a partial file under the name. On a
// failure the temporary file is removed and AtomicFileError names the file and the cause. A
// path that exists but is no regular file (a folder, a device such as /dev/full, a FIFO) is
// refused rather than replaced.
void Write(const std::filesystem::path& file, std::string_view bytes, mode_t mode);
}  // namespace AtomicFile

}  // namespace kestrune::engine
