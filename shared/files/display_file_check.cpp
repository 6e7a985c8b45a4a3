#include "shared/files/display_file_check.h"

#include <fcntl.h>

#include <array>
#include <string_view>
#include <system_error>

#include "shared/files/host_calls.h"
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
  std::array<std::uint8_t, kDisplayCheckBytes> head{};
  // What cannot be read is not judged.
  const ErrorOr<std::size_t> got = host::read_at(fd, 0, head);
  const std::size_t filled = got ? *got : 0;
  for (std::size_t i = 0; i < filled; ++i) {
    if (head[i] == kEndOfText) return false;
    if (head[i] < 32 && !display_control(head[i])) return true;
  }
  return false;
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

bool holds_no_png(int fd) {
  std::array<std::uint8_t, kPngSignature.size()> head{};
  ErrorOr<std::size_t> n = host::read_at(fd, 0, head);
  if (!n) return false;  // what cannot be read is not judged
  return std::string_view(reinterpret_cast<const char*>(head.data()), *n) != kPngSignature;
}

}  // namespace

std::optional<ForeignFile> foreign_to(const std::filesystem::path& host, Replaceable replaced) {
  ErrorOr<host::FileStatus> status = host::status_at(host);
  if (!status || status->kind != host::FileKind::kRegular) return std::nullopt;
  // Named as its folder spells it, however the path was typed where letter
  // case does not count.
  const std::filesystem::path spelled = host::spelled(host);
  // The name of the file a link leads to counts as much as the link's own.
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(host, ec);
  for (const std::filesystem::path& named : {spelled, ec ? spelled : host::spelled(target)}) {
    const std::string name = named.filename().string();
    if (is_pcboard_file(name)) return ForeignFile{name, name + ", one of PCBoard's own files", spelled};
  }
  if (status->length == 0) return std::nullopt;
  ErrorOr<UniqueFd> file = host::open(host, O_RDONLY, host_io::Sharing::kReadBriefly);
  if (!file) return std::nullopt;
  const std::string name = spelled.filename().string();
  if (replaced == Replaceable::kDisplayFile && holds_binary(file->get()))
    return ForeignFile{name, name + ", a binary file and no display file", spelled};
  if (replaced == Replaceable::kPngPicture && holds_no_png(file->get()))
    return ForeignFile{name, name + ", a file that is no PNG picture", spelled};
  return std::nullopt;
}

}  // namespace kesto
