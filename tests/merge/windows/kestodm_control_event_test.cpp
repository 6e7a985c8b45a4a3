// kestodm ended by Ctrl+Break while the review waits for the sysop's key, as
// a sysop ends it in its console window: KESTO.TMP goes and KESTO.DAT stays
// as it was.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/merge/kestodm_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {
namespace {

bool under_wine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// kestodm in a process group of its own (Ctrl+Break reaches it alone),
// sharing this console, standard input and output through pipes.
class RunningKestodm {
 public:
  explicit RunningKestodm(const TempDir& dir) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE child_in = nullptr, child_out = nullptr;
    if (!::CreatePipe(&child_in, &in_, &inherited, 0) || !::CreatePipe(&out_, &child_out, &inherited, 0)) return;
    ::SetHandleInformation(in_, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(out_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_in;
    startup.hStdOutput = child_out;
    startup.hStdError = child_out;
    std::wstring command = L"\"" + std::filesystem::path(kestodm_program() + ".exe").wstring() + L"\"";
    started_ = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP, nullptr,
                                dir.path().c_str(), &startup, &process_);
    ::CloseHandle(child_in);
    ::CloseHandle(child_out);
  }
  ~RunningKestodm() {
    if (started_ && !ended_) {
      ::TerminateProcess(process_.hProcess, 1);
      ::WaitForSingleObject(process_.hProcess, INFINITE);
    }
    if (started_) {
      ::CloseHandle(process_.hProcess);
      ::CloseHandle(process_.hThread);
    }
    if (in_) ::CloseHandle(in_);
    if (out_) ::CloseHandle(out_);
  }
  bool started() const { return started_; }
  bool type(const std::string& text) const {
    DWORD written = 0;
    return ::WriteFile(in_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
  }
  // Reads the output until it holds `text`; false when it ended first.
  bool wait_for(const std::string& text) {
    char buffer[4096];
    while (log_.find(text) == std::string::npos) {
      DWORD got = 0;
      if (!::ReadFile(out_, buffer, sizeof buffer, &got, nullptr) || got == 0) return false;
      log_.append(buffer, got);
    }
    return true;
  }
  bool press_ctrl_break() const { return ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, process_.dwProcessId); }
  // The exit code once it has ended.
  DWORD wait() {
    ::WaitForSingleObject(process_.hProcess, INFINITE);
    ended_ = true;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }
  const std::string& log() const { return log_; }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false, ended_ = false;
  HANDLE in_ = nullptr, out_ = nullptr;
  std::string log_;
};

TEST(KestodmControlEvent, CtrlBreakAtTheReviewRemovesTheScratchFileAndEndsTheRun) {
  TempDir dir;
  const std::string dat = conf_bytes("Main Board") + conf_bytes("Chess");
  dir.write("KESTO.DAT", dat);
  dir.write("DESCS.TXT", crlf_lines({example_line("Main Board", "The main board"), example_line("Chess", "By mail")}));
  RunningKestodm kestodm(dir);
  ASSERT_TRUE(kestodm.started()) << "error " << ::GetLastError();
  ASSERT_TRUE(kestodm.type("DESCS.TXT\r\n1\r\n20\r\n22\r\n60\r\n"));
  ASSERT_TRUE(kestodm.wait_for("Found!")) << kestodm.log();
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
  if (!kestodm.press_ctrl_break()) {
    if (under_wine())
      GTEST_SKIP() << "Wine gives this test process no console to send Ctrl+Break through (error "
                   << ::GetLastError() << ")";
    FAIL() << "GenerateConsoleCtrlEvent: error " << ::GetLastError();
  }
  EXPECT_NE(kestodm.wait(), 0u) << kestodm.log();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
  EXPECT_EQ(dir.read("KESTO.DAT"), dat);
}

}  // namespace
}  // namespace kesto::testing
