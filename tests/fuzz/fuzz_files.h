#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kestrune::fuzz {

// A fresh temporary folder with the given sub-folders, removed when the process exits.
inline std::filesystem::path MakeTemporaryRoot(std::initializer_list<const char*> folders) {
  namespace fs = std::filesystem;
  // Never destroyed: the exit handler still needs it.
  static std::string& made = *new std::string((fs::temp_directory_path() / "kestrune-fuzz-XXXXXX").string());
  if (!mkdtemp(made.data())) std::abort();
  std::atexit([] {
    std::error_code error;
    fs::remove_all(made, error);
  });
  for (const char* folder : folders) fs::create_directories(fs::path(made) / folder);
  return made;
}

// Writes the parts of an input, separated by `separator`, into `files` in order; files past the
// last part are left empty.
inline void WriteParts(std::string_view input, std::string_view separator, const std::filesystem::path& root,
                       std::span<const char* const> files) {
  for (const char* file : files) {
    const std::size_t end = input.find(separator);
    std::ofstream(root / file, std::ios::binary | std::ios::trunc) << input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + separator.size());
  }
}

}  // namespace kestrune::fuzz
