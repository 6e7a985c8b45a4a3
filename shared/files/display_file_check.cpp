#include "shared/files/display_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "shared/files/unique_fd.h"

namespace kesto {
namespace {

// PCBoard's settings, user base, password and conference files, which no
// menu may replace.
constexpr std::string_view kPcboardFiles[] = {"PCBOARD.DAT", "PCBOARD.SYS", "USERS",      "USERS.INF",
                                              "USERS.SYS",   "CNAMES.@@@",  "CNAMES.ADD", "PWRD",
                                              "PCBTEXT",     "PCBPROT.DAT", "PCBFIDO.CFG"};

bool is_pcboard_file(std::string_view name) {
  for (std::string_view known : kPcboardFiles) {
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < name.size(); ++i) {
      const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
      same = c == known[i];
    }
    if (same) return true;
  }
  return false;
}

// Bytes below 32 that display files hold: Tab, LF, Form Feed, CR, Esc (ANSI
// sequences). Ctrl-Z ends the text; what follows it (an ANSI picture's
// description record) is never shown.
constexpr char kEndOfText = 26;
bool display_control(unsigned char byte) { return byte == 9 || byte == 10 || byte == 12 || byte == 13 || byte == 27; }

bool holds_binary(int fd) {
  std::array<unsigned char, kDisplayCheckBytes> head{};
  std::size_t filled = 0;
  while (filled < head.size()) {
    const ssize_t n = ::pread(fd, head.data() + filled, head.size() - filled, static_cast<off_t>(filled));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // what cannot be read is not judged
    filled += static_cast<std::size_t>(n);
  }
  for (std::size_t i = 0; i < filled; ++i) {
    if (head[i] == kEndOfText) return false;
    if (head[i] < 32 && !display_control(head[i])) return true;
  }
  return false;
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

bool holds_no_png(int fd) {
  std::array<char, kPngSignature.size()> head{};
  ssize_t n;
  do {
    n = ::pread(fd, head.data(), head.size(), 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return false;  // what cannot be read is not judged
  return std::string_view(head.data(), static_cast<std::size_t>(n)) != kPngSignature;
}

}  // namespace

std::optional<ForeignFile> foreign_to(const std::filesystem::path& host, Replaceable replaced) {
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // The name of the file a link leads to counts as much as the link's own.
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(host, ec);
  for (const std::filesystem::path& named : {host, ec ? host : target}) {
    const std::string name = named.filename().string();
    if (is_pcboard_file(name)) return ForeignFile{name, name + ", one of PCBoard's own files"};
  }
  if (st.st_size == 0) return std::nullopt;
  int fd;
  do {
    fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::nullopt;
  UniqueFd file(fd);
  const std::string name = host.filename().string();
  if (replaced == Replaceable::kDisplayFile && holds_binary(file.get()))
    return ForeignFile{name, name + ", a binary file and no display file"};
  if (replaced == Replaceable::kPngPicture && holds_no_png(file.get()))
    return ForeignFile{name, name + ", a file that is no PNG picture"};
  return std::nullopt;
}

}  // namespace kesto
