/*
 * Checks web addresses and passes the accepted ones to a replaceable opener. Check splits the text
 * into scheme, authority and rest; it and the part checks return an empty string for yes or the
 * reason for a refusal, and the first reason found ends the check. Open logs that reason, or the
 * opener's own failure text, and returns false. The opener is one process-wide object that
 * SetOpener swaps.
 */
#include "engine/platform/web_link.h"

#include <SDL.h>
#include <fmt/format.h>
#include <cctype>
#include <charconv>

#include "engine/platform/log.h"

namespace kestrune::engine {

namespace {
class SdlUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url, std::string& failure) override {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    failure = SDL_GetError();
    return false;
  }
};

std::unique_ptr<UrlOpener>& Opener() {
  // Allocated once and never destroyed, so it can still be used while other statics are torn down
  // at exit.
  static auto& opener = *new std::unique_ptr<UrlOpener>(std::make_unique<SdlUrlOpener>());
  return opener;
}

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The address as it may be shown in a log line: control and non-ASCII bytes escaped, cut short.
std::string Printable(std::string_view url) {
  // The limit counts input bytes. An escaped byte takes four characters (a newline becomes \x0a),
  // so the result can reach 803 characters with the dots.
  std::string out;
  for (std::size_t i = 0; i < url.size() && i < 200; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c < 0x20 || c >= 0x7f)
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  if (url.size() > 200) out += "...";
  return out;
}

std::string CheckHost(std::string_view host) {
  if (host.empty()) return "it has no host";
  if (host.front() == '[') {
    // At least one character must stand between the brackets, so "[]" is refused here.
    if (host.size() < 3 || host.back() != ']') return "its IPv6 host is not closed by ']'";
    for (char c : host.substr(1, host.size() - 2))
      if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'))
        return fmt::format("its IPv6 host holds '{}'", c);
    return {};
  }
  for (char c : host)
    if (!IsAlnum(c) && c != '-' && c != '.') return fmt::format("its host holds '{}'", Printable({&c, 1}));
  if (host.front() == '.' || host.front() == '-' || host.find("..") != std::string_view::npos)
    return "its host is not a host name";
  return {};
}

std::string CheckPort(std::string_view port) {
  int value = 0;
  // from_chars stops at the first character that does not fit, so "80a" parses as 80 and only the
  // test of `end` refuses it. A number too big for int comes back as an error.
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
    return fmt::format("its port '{}' is not a number from 1 to 65535", Printable(port));
  return {};
}

bool AllowedInRest(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u >= 0x7f) return false;  // controls, space, DEL, non-ASCII
  switch (c) {
    case '"': case '<': case '>': case '\\': case '`': case '{': case '}': case '|': case '^': return false;
    default: return true;
  }
}
}  // namespace

std::string WebLink::Check(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxLength) return fmt::format("the address is longer than {} characters", kMaxLength);
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return "it has no scheme (only http and https addresses are opened)";
  const std::string scheme = Lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https")
    return fmt::format("the scheme '{}' is not allowed (only http and https)", Printable(scheme));
  if (url.substr(colon, 3) != "://") return "the scheme is not followed by '://'";
  const std::string_view afterScheme = url.substr(colon + 3);
  const std::size_t authorityEnd = afterScheme.find_first_of("/?#");
  const std::string_view authority = afterScheme.substr(0, authorityEnd);
  const std::string_view rest = authorityEnd == std::string_view::npos ? std::string_view() : afterScheme.substr(authorityEnd);
  // The real host would follow the '@', though the text before it can look like one. An '@' later
  // in the path or query is allowed.
  if (authority.find('@') != std::string_view::npos) return "it holds a user name (an '@' before the path)";
  std::string_view host = authority;
  std::string_view port;
  const std::size_t portColon = authority.rfind(':');
  // Colons inside an IPv6 host do not start a port: in "[::1]" the last colon lies before the ']',
  // while in "[::1]:8080" it lies behind it and the port is "8080". A colon with nothing after it
  // gives an empty port, which CheckPort refuses.
  if (portColon != std::string_view::npos && (authority.front() != '[' || portColon > authority.rfind(']'))) {
    host = authority.substr(0, portColon);
    port = authority.substr(portColon + 1);
    if (std::string why = CheckPort(port); !why.empty()) return why;
  }
  if (std::string why = CheckHost(host); !why.empty()) return why;
  for (char c : rest)
    if (!AllowedInRest(c)) return fmt::format("it holds '{}' (write it percent-encoded)", Printable({&c, 1}));
  return {};
}

bool WebLink::Open(std::string_view url) {
  if (std::string why = Check(url); !why.empty()) {
    Log::Error(fmt::format("Not opening the web address '{}': {}", Printable(url), why));
    return false;
  }
  std::string failure;
  if (Opener()->Open(std::string(url), failure)) return true;
  Log::Error(fmt::format("Could not open the web address '{}': {}", Printable(url), failure));
  return false;
}

void WebLink::SetOpener(std::unique_ptr<UrlOpener> opener) {
  Opener() = opener ? std::move(opener) : std::make_unique<SdlUrlOpener>();
}

void WebLink::Reset() { SetOpener(nullptr); }

}  // namespace kestrune::engine
