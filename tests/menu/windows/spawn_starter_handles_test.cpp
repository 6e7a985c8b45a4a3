// The menu's starter on Windows: the started program inherits its outcome
// channel and its standard handles, not the menu's other inheritable handles;
// a program that is not there is said in the system's words.
#include <windows.h>

#include <cstdint>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "menu/spawn_starter.h"
#include "shared/program_start.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace kesto::menu {
namespace {

using ::kesto::testing::under_wine;

// The probe's status for `event` when started with every inheritable handle,
// as CreateProcessW without a handle list passes them on.
DWORD probed_with_every_handle(HANDLE event) {
  std::error_code error;
  const auto probe = program_beside_self("kesto_handle_probe", error);
  if (!probe) return 2;
  std::wstring line = L"kesto_handle_probe " + std::to_wstring(reinterpret_cast<std::uintptr_t>(event));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(probe->c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    return 2;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 2;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return status;
}

TEST(SpawnStarterHandles, AnInheritableHandleOfTheMenuDoesNotReachTheProgram) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE event = ::CreateEventW(&inheritable, TRUE, TRUE, nullptr);  // signalled
  ASSERT_NE(event, nullptr);
  // The probe sees the handle when it is passed on.
  EXPECT_EQ(probed_with_every_handle(event), 1u);
  SpawnStarter starter;
  const ProgramOutcome outcome =
      starter.run({"kesto_handle_probe", std::to_string(reinterpret_cast<std::uintptr_t>(event))});
  ::CloseHandle(event);
  ASSERT_EQ(outcome.kind, ProgramOutcome::Kind::kExited);
  EXPECT_EQ(outcome.line, "probed");  // the outcome channel did reach it
  EXPECT_EQ(outcome.value, 0);
}

// As kestou starts kestor from a nightly job that gave it no standard
// handles: nothing to inherit at all.
TEST(SpawnStarterHandles, AProgramIsStartedWhereThereIsNothingToInherit) {
  kesto::testing::TempDir dir;
  const DWORD which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  HANDLE standard[3];
  for (int i = 0; i < 3; ++i) {
    standard[i] = ::GetStdHandle(which[i]);
    ::SetStdHandle(which[i], nullptr);
  }
  std::error_code error;
  const auto child = program_beside_self("kesto_started_child", error);
  ProgramEnd end;
  if (child) end = run_program(*child, {"kesto_started_child", (dir.path() / "argv.bin").string(), "", "5"});
  for (int i = 0; i < 3; ++i) ::SetStdHandle(which[i], standard[i]);
  ASSERT_TRUE(child) << error.message();
  EXPECT_EQ(end.kind, ProgramEnd::Kind::kExited) << end.value;
  EXPECT_EQ(end.value, 5);
}

TEST(SpawnStarterHandles, AMissingProgramIsSaidInTheSystemsWords) {
  SpawnStarter starter;
  const ProgramOutcome outcome = starter.run({"kesto_no_such_program"});
  EXPECT_EQ(outcome.kind, ProgramOutcome::Kind::kNotStarted);
  EXPECT_EQ(outcome.value, static_cast<int>(ERROR_FILE_NOT_FOUND));
  // The system's sentence without its full stop and line end; Wine has words
  // of its own.
  const std::string words = under_wine() ? "File not found" : "The system cannot find the file specified";
  EXPECT_EQ(outcome_message("kestou", outcome), "Could not start kestou: " + words);
}

}  // namespace
}  // namespace kesto::menu
