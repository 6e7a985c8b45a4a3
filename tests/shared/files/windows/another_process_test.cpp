// Another process holding KESTO.DAT, as a BBS node does: its share mode or
// its lock over the whole file is a share violation while it holds them,
// and gone once it lets go; a lock of one record holds only that record.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/files/record_file.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

// The test files hold three such records, so record 2 covers bytes 126 to 251.
constexpr std::size_t kRecord = 126;

// tests/tools/windows/kesto_share_holder in MODE on `file`, holding it from
// its "ready" until the end of its input.
class ShareHolder {
 public:
  // Starts the holder and returns once it has said "ready", so the file is held before the test
  // goes on. A constructor has no result to give: failures are reported to gtest and leave held_
  // false, which is why tests check held() next.
  ShareHolder(const std::string& mode, const std::filesystem::path& file) {
    // Makes all the pipe ends inheritable, as the child needs for its two. The test's ends are
    // taken out again below: a holder that inherited the writing end of its own input would never
    // see that input end.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE child_in = nullptr;
    HANDLE child_out = nullptr;
    if (!::CreatePipe(&child_in, &input_, &inherited, 0) || !::CreatePipe(&output_, &child_out, &inherited, 0)) {
      ADD_FAILURE() << "no pipes: " << ::GetLastError();
      return;
    }
    // The test's own ends stay its own.
    ::SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles set below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_in;
    startup.hStdOutput = child_out;
    // The holder shares the test's standard error, so its messages appear with the test's output.
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    const std::filesystem::path tool = std::filesystem::path(KESTO_TOOL_DIR) / "kesto_share_holder.exe";
    // The quotes keep paths with spaces whole. The command is a string of its own because
    // CreateProcessW may write into the buffer it is given.
    std::wstring command = L"\"" + tool.native() + L"\" " + std::filesystem::path(mode).native() + L" \"" +
                           std::filesystem::absolute(file).native() + L"\"";
    // Handle inheritance is on so that the pipe ends reach the child. This process then closes its
    // copies of them whether or not the start worked: with child_out still open here, reading
    // would not end if the holder died before its line.
    const bool started = ::CreateProcessW(tool.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                          &startup, &process_) != FALSE;
    ::CloseHandle(child_in);
    ::CloseHandle(child_out);
    if (!started) {
      ADD_FAILURE() << "cannot start " << tool << ": " << ::GetLastError();
      return;
    }
    // Reads byte by byte up to the first line end, or until the holder closes its output, in which
    // case whatever it said goes into the failure message.
    std::string said;
    char byte = 0;
    DWORD got = 0;
    // The line ends as the holder's runtime ends lines ("\r\n").
    while (said.find('\n') == std::string::npos && ::ReadFile(output_, &byte, 1, &got, nullptr) && got == 1)
      said += byte;
    held_ = said.starts_with("ready");
    if (!held_) ADD_FAILURE() << mode << ": holder not ready: " << said;
  }
  // A test may have called release() already; the second call finds nothing left to do. The output
  // pipe is closed last, so the holder can still write while it ends.
  ~ShareHolder() {
    release();
    ::CloseHandle(output_);
  }
  // A copy would close the same handles a second time.
  ShareHolder(const ShareHolder&) = delete;
  ShareHolder& operator=(const ShareHolder&) = delete;

  bool held() const { return held_; }
  // Ends the holder's input: it lets go and ends.
  void release() {
    // Closing the pipe is the holder's signal to end, so it must come before the wait, which has
    // no time limit.
    if (input_ != nullptr) ::CloseHandle(input_);
    input_ = nullptr;
    if (process_.hProcess == nullptr) return;
    ::WaitForSingleObject(process_.hProcess, INFINITE);
    // Starts as a failure, so an exit code that cannot be fetched fails the check below as well.
    DWORD code = 1;
    ::GetExitCodeProcess(process_.hProcess, &code);
    EXPECT_EQ(code, 0u);
    ::CloseHandle(process_.hProcess);
    ::CloseHandle(process_.hThread);
    // Cleared so that a later call returns before it waits on a closed handle.
    process_ = {};
  }

 private:
  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool held_ = false;
};

// Pairs what the holder does with how the test then opens the file, and says whether that open
// must be refused.
struct HoldCase {
  const char* mode;
  FileAccess access;
  bool share_violation;
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.mode; }
};

class AnotherProcess : public ::testing::TestWithParam<HoldCase> {
 protected:
  // Runs after dir_ is made, so the file exists before a test starts its holder.
  AnotherProcess() { dir_.write("KESTO.DAT", std::string(3 * kRecord, 'r')); }
  testing::TempDir dir_;
};

TEST_P(AnotherProcess, HoldsTheFileUntilItLetsGo) {
  ShareHolder node(GetParam().mode, dir_.path() / "KESTO.DAT");
  ASSERT_TRUE(node.held());
  ErrorOr<RecordFile> opened = RecordFile::open("KESTO.DAT", kRecord, GetParam().access);
  if (GetParam().share_violation) {
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().share_violation) << describe(opened.error());
  } else {
    ASSERT_TRUE(opened) << describe(opened.error());
    std::vector<std::uint8_t> record(kRecord);
    // Where the open is allowed, a read must work too while the holder still has the file.
    EXPECT_TRUE(opened->read(1, record));
  }
  // Waits for the holder's process to end, so the open that follows cannot meet a hold still being
  // dropped.
  node.release();
  EXPECT_TRUE(RecordFile::open("KESTO.DAT", kRecord, GetParam().access));
  EXPECT_EQ(dir_.read("KESTO.DAT"), std::string(3 * kRecord, 'r'));
}

// deny-write appears with both kinds of access: it refuses an open that asks to write and lets a
// shared read through. A lock over the whole file refuses both.
INSTANTIATE_TEST_SUITE_P(Holds, AnotherProcess,
                         ::testing::Values(HoldCase{"deny-all", FileAccess::kReadShared, true},
                                           HoldCase{"deny-write", FileAccess::kReadWrite, true},
                                           HoldCase{"deny-write", FileAccess::kReadShared, false},
                                           HoldCase{"lock-whole", FileAccess::kReadShared, true},
                                           HoldCase{"lock-whole", FileAccess::kReadWrite, true}),
                         [](const auto& test) {
                           // Two modes appear twice, so the access is part of the name to keep
                           // names distinct: "deny-write" gives "deny_write_ReadWrite" and
                           // "deny_write_Shared".
                           std::string name = std::string(test.param.mode) + "_" +
                                              (test.param.access == FileAccess::kReadWrite ? "ReadWrite" : "Shared");
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// A BBS node writing record 2 holds only record 2: the suite's run reads
// and writes the others meanwhile.
TEST(AnotherProcessRecord, ALockOfOneRecordHoldsOnlyThatRecord) {
  testing::TempDir dir;
  dir.write("KESTO.DAT", std::string(3 * kRecord, 'r'));
  // Opened before the holder takes its lock, so what is tested is reads and writes on a file
  // already open, not the open itself.
  RecordFile file = RecordFile::open("KESTO.DAT", kRecord, FileAccess::kReadWrite).value();
  file.use_record_locks();
  ShareHolder node("lock-record", dir.path() / "KESTO.DAT");
  ASSERT_TRUE(node.held());
  std::vector<std::uint8_t> record(kRecord);
  EXPECT_TRUE(file.read(1, record));
  EXPECT_TRUE(file.write(3, std::vector<std::uint8_t>(kRecord, 'w')));
  node.release();
  // Record 2 is read once the lock is gone; while it was held, the test used records 1 and 3.
  EXPECT_TRUE(file.read(2, record));
  ASSERT_TRUE(file.close());
  // The write to record 3 replaced bytes 252 to 377 and left the two records before it as they
  // were.
  EXPECT_EQ(dir.read("KESTO.DAT"), std::string(2 * kRecord, 'r') + std::string(kRecord, 'w'));
}

}  // namespace
}  // namespace kesto
