// kestodm ended by Ctrl+C while the review waits for the sysop's key, as a
// sysop ends it in its console window: KESTO.TMP goes and KESTO.DAT stays as
// it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/merge/kestodm_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace kesto::testing {
namespace {

// kestodm sharing this test's console, standard input and output through
// pipes.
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
    started_ = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.path().c_str(),
                                &startup, &process_);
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

// Ctrl+C goes to every process of a console: this test takes a console of
// its own, which it shares with kestodm alone, and lets the key pass it by.
class OwnConsole {
 public:
  OwnConsole() {
    ::FreeConsole();
    made_ = ::AllocConsole();
    // A handler, not the ignore flag, which kestodm would inherit.
    ::SetConsoleCtrlHandler(pass_by, TRUE);
  }
  ~OwnConsole() {
    ::SetConsoleCtrlHandler(pass_by, FALSE);
    if (made_) ::FreeConsole();
  }
  bool made() const { return made_; }
  // Ctrl+C as if typed in the console window.
  static bool press_ctrl_c() { return ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0); }

 private:
  static BOOL WINAPI pass_by(DWORD) { return TRUE; }
  bool made_ = false;
};

TEST(KestodmControlEvent, CtrlCAtTheReviewRemovesTheScratchFileAndEndsTheRun) {
  OwnConsole console;
  if (!console.made() && under_wine()) GTEST_SKIP() << "Wine made no console (error " << ::GetLastError() << ")";
  ASSERT_TRUE(console.made()) << "AllocConsole: error " << ::GetLastError();
  TempDir dir;
  const std::string dat = conf_bytes("Main Board") + conf_bytes("Chess");
  dir.write("KESTO.DAT", dat);
  dir.write("DESCS.TXT", crlf_lines({example_line("Main Board", "The main board"), example_line("Chess", "By mail")}));
  RunningKestodm kestodm(dir);
  ASSERT_TRUE(kestodm.started()) << "error " << ::GetLastError();
  ASSERT_TRUE(kestodm.type("DESCS.TXT\r\n1\r\n20\r\n22\r\n60\r\n"));
  ASSERT_TRUE(kestodm.wait_for("Found!")) << kestodm.log();
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
  if (!OwnConsole::press_ctrl_c()) {
    if (under_wine()) GTEST_SKIP() << "Wine sent no Ctrl+C (GenerateConsoleCtrlEvent: error " << ::GetLastError() << ")";
    FAIL() << "GenerateConsoleCtrlEvent: error " << ::GetLastError();
  }
  const DWORD status = kestodm.wait();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
  EXPECT_EQ(dir.read("KESTO.DAT"), dat);
  // The status --help names: the system's for a process a console event ended.
  if (status == 0 && under_wine()) GTEST_SKIP() << "Wine ends a process on Ctrl+C with status 0";
  EXPECT_EQ(status, static_cast<DWORD>(STATUS_CONTROL_C_EXIT)) << kestodm.log();
}

}  // namespace
}  // namespace kesto::testing
