#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kestrune::engine {

// Shows a web page in the system's browser. Tests put a recording stand-in in its place.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Asks the system to open the address; false (with the reason) when it can't.
  virtual bool Open(const std::string& url, std::string& failure) = 0;
};

// Opening web addresses from the game (a web-link button). Only absolute http and https
// addresses are opened: scheme "http" or "https" (any case), "://", a host of letters, digits,
// '-' and '.' (or a bracketed IPv6 address), an optional port 1..65535, then an optional path,
// query and fragment of printable ASCII without spaces, quotes, '<', '>', '\' or '`'. No user
// name or password (no '@' before the path); at most kMaxLength characters.
namespace WebLink {
inline constexpr std::size_t kMaxLength = 2048;
// Empty when the address may be opened, else why not.
std::string Check(std::string_view url);
// Opens an allowed address through the opener and returns true; a refused address, or one the
// system fails to open, is logged as an error naming it and gives false.
bool Open(std::string_view url);
// Null puts the system's opener (SDL_OpenURL) back.
void SetOpener(std::unique_ptr<UrlOpener> opener);
void Reset();
}  // namespace WebLink

}  // namespace kestrune::engine
