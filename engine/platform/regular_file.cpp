#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace kestrune::engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void FailWithErrno(int code) { throw RegularFileError(code, std::strerror(code)); }

[[noreturn]] void FailNotRegular(mode_t mode) {
  throw RegularFileError(0, fmt::format("it is not a regular file but {}", RegularFile::KindOf(mode)));
}

// Opens the file by the rule of RegularFile; flags are the access flags (and O_CREAT). The size
// is the file's when it was opened.
int OpenChecked(const fs::path& file, int flags, mode_t mode, std::uintmax_t& size) {
  // Looked at before opening, so that a device is never opened at all.
  struct stat before {};
  if (::stat(file.c_str(), &before) == 0) {
    if (!S_ISREG(before.st_mode)) FailNotRegular(before.st_mode);
  } else if (errno != ENOENT || (flags & O_CREAT) == 0) {
    FailWithErrno(errno);
  }
  const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  if (fd < 0) FailWithErrno(errno);
  // Again on what was opened: the path may name something else by now.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int code = errno;
    ::close(fd);
    FailWithErrno(code);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    FailNotRegular(info.st_mode);
  }
  // From here on it serves as an ordinary descriptor, for the libraries it is handed to.
  if (const int status = ::fcntl(fd, F_GETFL); status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  size = static_cast<std::uintmax_t>(info.st_size);
  return fd;
}

}  // namespace

bool RegularFileError::missing() const { return code_ == ENOENT || code_ == ENOTDIR; }
bool RegularFileError::forbidden() const { return code_ == EACCES || code_ == EPERM; }

RegularFile RegularFile::OpenForReading(const fs::path& file) {
  std::uintmax_t size = 0;
  const int fd = OpenChecked(file, O_RDONLY, 0, size);
  return RegularFile(fd, size);
}

RegularFile RegularFile::OpenForAppending(const fs::path& file, mode_t mode) {
  std::uintmax_t size = 0;
  const int fd = OpenChecked(file, O_WRONLY | O_APPEND | O_CREAT, mode, size);
  return RegularFile(fd, size);
}

const char* RegularFile::KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    size_ = other.size_;
    other.fd_ = -1;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RegularFile::ReadAll(std::size_t maxBytes) {
  if (size_ > maxBytes)
    throw RegularFileError(EFBIG,
                           fmt::format("it has {} bytes, more than the {} a file may have", size_, maxBytes));
  // Read in pieces and stop past the limit, should the file have grown since it was opened.
  std::string text;
  char piece[65536];
  while (text.size() <= maxBytes) {
    const ssize_t n = ::read(fd_, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailWithErrno(errno);
    if (n == 0) return text;
    text.append(piece, static_cast<std::size_t>(n));
  }
  throw RegularFileError(EFBIG, fmt::format("it has more than the {} bytes a file may have", maxBytes));
}

std::FILE* RegularFile::ReleaseToStream() {
  std::FILE* stream = ::fdopen(fd_, "rb");
  if (!stream) FailWithErrno(errno);  // the destructor closes the descriptor
  fd_ = -1;
  return stream;
}

}  // namespace kestrune::engine
