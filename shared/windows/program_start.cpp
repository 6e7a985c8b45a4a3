#include "shared/program_start.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>

namespace kesto {
namespace {

// Closes a handle of ours when it goes out of scope.
struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

// One argument as the C runtime's parser of a command line gives it back
// whole: quoted when it is empty or holds a blank or a quote, a quote
// escaped by a backslash, and the backslashes before a quote (or before the
// closing one) doubled.
void append_argument(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = 2 * backslashes + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

std::wstring command_line(const std::vector<std::string>& argv) {
  std::wstring line;
  for (const std::string& arg : argv) append_argument(line, wide(arg));
  return line;
}

bool names_variable(const wchar_t* entry, const std::wstring& prefix) {
  // Windows ignores the letter case of a variable's name.
  return ::_wcsnicmp(entry, prefix.c_str(), prefix.size()) == 0;
}

// This process's environment block with `variable` set to `value`.
std::wstring environment_with(const char* variable, const std::wstring& value) {
  const std::wstring prefix = wide(variable) + L"=";
  std::wstring block;
  if (wchar_t* strings = ::GetEnvironmentStringsW()) {
    for (const wchar_t* entry = strings; *entry; entry += std::wcslen(entry) + 1)
      if (!names_variable(entry, prefix)) block.append(entry).push_back(L'\0');
    ::FreeEnvironmentStringsW(strings);
  }
  block.append(prefix + value).push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

// The pipe a started program tells its outcome line through: the write end
// inheritable, the read end not.
struct OutcomePipe {
  OwnedHandle read, write;

  bool open() {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE r = nullptr, w = nullptr;
    // Room for the whole line, so that the program never waits on the menu.
    if (!::CreatePipe(&r, &w, &inherited, 1 << 16)) return false;
    read.reset(r);
    write.reset(w);
    return ::SetHandleInformation(r, HANDLE_FLAG_INHERIT, 0) != 0;
  }
  // What the pipe holds, read without waiting, so that a program the child
  // left running cannot hold the caller.
  std::string last_line() const {
    OutcomeLine last;
    char buffer[4096];
    DWORD ready = 0;
    while (::PeekNamedPipe(read.get(), nullptr, 0, nullptr, &ready, nullptr) && ready > 0) {
      DWORD got = 0;
      if (!::ReadFile(read.get(), buffer, std::min<DWORD>(ready, sizeof buffer), &got, nullptr) || got == 0) break;
      last.add(std::string_view(buffer, got));
    }
    return last.line();
  }
};

// The handles the child inherits, and those alone: its standard handles
// (made inheritable copies when they are not) and the outcome pipe's write
// end.
class InheritedHandles {
 public:
  void add_standard(DWORD which, HANDLE& slot) {
    HANDLE handle = ::GetStdHandle(which);
    slot = handle;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    DWORD flags = 0;
    if (!::GetHandleInformation(handle, &flags) || !(flags & HANDLE_FLAG_INHERIT)) {
      HANDLE copy = nullptr;
      if (!::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, TRUE,
                             DUPLICATE_SAME_ACCESS))
        return;  // the child has none of it, as a program started without one
      copies_.emplace_back(copy);
      slot = handle = copy;
    }
    add(handle);
  }
  bool none() const { return list_.empty(); }
  void add(HANDLE handle) {
    for (HANDLE listed : list_)
      if (listed == handle) return;  // standard output and error are often one
    list_.push_back(handle);
  }
  // The attribute list that names them for CreateProcessW; nullptr with
  // the last error set when it cannot be made.
  LPPROC_THREAD_ATTRIBUTE_LIST attributes() {
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_ = std::make_unique<std::uint8_t[]>(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get());
    if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) return nullptr;
    initialized_ = list;
    if (!::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, list_.data(),
                                     list_.size() * sizeof(HANDLE), nullptr, nullptr))
      return nullptr;
    return list;
  }
  ~InheritedHandles() {
    if (initialized_) ::DeleteProcThreadAttributeList(initialized_);
  }

 private:
  std::vector<HANDLE> list_;
  std::vector<OwnedHandle> copies_;
  std::unique_ptr<std::uint8_t[]> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST initialized_ = nullptr;
};

ProgramEnd not_started() { return {ProgramEnd::Kind::kNotStarted, static_cast<int>(::GetLastError())}; }

}  // namespace

std::optional<std::filesystem::path> program_beside_self(std::string_view name, std::error_code& error) {
  std::wstring self(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = ::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) {
      error.assign(static_cast<int>(::GetLastError()), std::system_category());
      return std::nullopt;
    }
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(2 * self.size());
  }
  return std::filesystem::path(self).parent_path() / (wide(name) + L".exe");
}

ProgramEnd run_program(const std::filesystem::path& program, const std::vector<std::string>& argv,
                       const ProgramStart& start) {
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  InheritedHandles inherited;
  inherited.add_standard(STD_INPUT_HANDLE, startup.StartupInfo.hStdInput);
  inherited.add_standard(STD_OUTPUT_HANDLE, startup.StartupInfo.hStdOutput);
  inherited.add_standard(STD_ERROR_HANDLE, startup.StartupInfo.hStdError);

  OutcomePipe channel;
  std::wstring environment;
  if (start.outcome_variable) {
    if (!channel.open()) return not_started();
    inherited.add(channel.write.get());
    environment = environment_with(start.outcome_variable,
                                   std::to_wstring(reinterpret_cast<std::uintptr_t>(channel.write.get())));
  }
  // A handle list may not be empty: with nothing to pass on, nothing is
  // inherited.
  const bool inherits = !inherited.none();
  if (inherits) {
    startup.lpAttributeList = inherited.attributes();
    if (!startup.lpAttributeList) return not_started();
  } else {
    startup.StartupInfo.cb = sizeof startup.StartupInfo;
  }

  // The program's own path, never searched for and never run by a shell;
  // the command line only for its argv.
  std::wstring line = command_line(argv);
  PROCESS_INFORMATION process{};
  const DWORD flags = CREATE_UNICODE_ENVIRONMENT | (inherits ? EXTENDED_STARTUPINFO_PRESENT : 0);
  const BOOL created =
      ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, inherits, flags,
                       start.outcome_variable ? environment.data() : nullptr, nullptr, &startup.StartupInfo, &process);
  if (!created) return not_started();
  // The caller keeps no write end: the child's is the only one.
  channel.write.reset();
  ::CloseHandle(process.hThread);
  const OwnedHandle child(process.hProcess);
  if (start.watch) start.watch->started(child.get());

  DWORD status = 1;  // a program that could not be waited for did not end well
  if (::WaitForSingleObject(child.get(), INFINITE) != WAIT_OBJECT_0 || !::GetExitCodeProcess(child.get(), &status))
    status = 1;
  if (start.watch) start.watch->ended();
  ProgramEnd end{ProgramEnd::Kind::kExited, static_cast<int>(status)};
  if (start.outcome_variable) end.line = channel.last_line();
  return end;
}

std::optional<std::string> start_error_text(int error) {
  // Untranslated, as the rest of the suite's words.
  char* text = nullptr;
  const DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(error), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                       reinterpret_cast<char*>(&text), 0, nullptr);
  if (length == 0 || !text) return std::nullopt;
  std::string message(text, length);
  ::LocalFree(text);
  // The system's text ends its sentence and its line.
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == '.' || message.back() == ' '))
    message.pop_back();
  return message;
}

std::optional<std::string> signal_text(int) { return std::nullopt; }

}  // namespace kesto
