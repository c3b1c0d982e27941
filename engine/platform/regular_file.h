#pragma once

#include <sys/types.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kestrune::engine {

// Why a file could not be opened. code() is the errno of the failed call, or 0 when the path
// names something that is not a regular file; the message says which and names no file (the
// caller does, with what the file is for).
class RegularFileError : public std::runtime_error {
 public:
  RegularFileError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }
  bool missing() const;    // no such file, or a folder on the way is a file
  bool forbidden() const;  // refused by the permissions
 private:
  int code_;
};

// Every file the game opens from outside (assets, fonts, settings, analytics) is opened here, by
// one rule: regular files only, opened without blocking. A FIFO, a device or a folder in a file's
// place is refused without being opened; the check is repeated on the open descriptor, and the
// open itself is non-blocking, so a file swapped for a FIFO in between can't hold the game up
// either. A regular file reads and writes the same with or without the flag.
class RegularFile {
 public:
  // Throws RegularFileError.
  static RegularFile OpenForReading(const std::filesystem::path& file);
  // Appends at the end; a missing file is made with the mode. Throws RegularFileError.
  static RegularFile OpenForAppending(const std::filesystem::path& file, mode_t mode);
  // "a folder", "a FIFO", "a device", "a socket": what a stat mode is, for messages.
  static const char* KindOf(mode_t mode);

  RegularFile(RegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
  RegularFile& operator=(RegularFile&& other) noexcept;
  ~RegularFile();

  int fd() const { return fd_; }
  // The size when it was opened.
  std::uintmax_t size() const { return size_; }
  // Reads the rest of the file; throws RegularFileError when it is larger than maxBytes or a
  // read fails.
  std::string ReadAll(std::size_t maxBytes);
  // Hands the descriptor to a stdio stream that owns it from then on (for libraries that read
  // through one); the file is closed here when that fails. Throws RegularFileError.
  std::FILE* ReleaseToStream();

 private:
  RegularFile(int fd, std::uintmax_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  std::uintmax_t size_ = 0;
};

}  // namespace kestrune::engine
