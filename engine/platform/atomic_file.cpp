#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/regular_file.h"

namespace kestrune::engine {

namespace fs = std::filesystem;

namespace {

// Writes all bytes and forces them to the disk; false with errno set on failure.
bool WriteFully(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

// The folder entry of a rename is only durable once the folder itself is synced.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

[[noreturn]] void Fail(const fs::path& file, std::string_view cause) {
  throw AtomicFileError(fmt::format("Can't write {}: {}", file.string(), cause));
}

}  // namespace

fs::path AtomicFile::TemporaryFor(const fs::path& file, pid_t pid) {
  fs::path temporary = file;
  temporary += fmt::format(".tmp-{}", pid);
  return temporary;
}

void AtomicFile::Write(const fs::path& file, std::string_view bytes, mode_t mode) {
  struct stat existing {};
  if (::stat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    Fail(file, RegularFile::KindOf(existing.st_mode));
  const fs::path temporary = TemporaryFor(file, ::getpid());
  // A file of that name can only be left by an earlier process that had this id; O_EXCL and
  // O_NOFOLLOW keep a FIFO or a link planted there from being opened.
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) Fail(file, std::strerror(errno));
  bool written = WriteFully(fd, bytes);
  int error = errno;
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0 && written) written = false, error = errno;
  if (written && ::rename(temporary.c_str(), file.c_str()) != 0) written = false, error = errno;
  if (!written) {
    ::unlink(temporary.c_str());
    Fail(file, std::strerror(error));
  }
  SyncFolder(file.parent_path());
}

}  // namespace kestrune::engine
