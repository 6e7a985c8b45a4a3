// The DOS share modes as Windows has them: another program's open that denies
// our access is a share violation (the update program retries those), and
// our own opens deny nobody but hold the file against a program that wants
// it alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "shared/files/output_file.h"
#include "shared/files/record_file.h"
#include "shared/files/text_file.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

// Another program's open of a file, as a BBS node or a DOS program in an
// emulator makes it: its access and the sharing it allows.
class OtherOpen {
 public:
  OtherOpen(const std::filesystem::path& file, DWORD access, DWORD share)
      : handle_(::CreateFileW(file.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)),
        error_(handle_ == INVALID_HANDLE_VALUE ? ::GetLastError() : 0) {}
  ~OtherOpen() { close(); }
  OtherOpen(const OtherOpen&) = delete;
  OtherOpen& operator=(const OtherOpen&) = delete;

  bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
  DWORD error() const { return error_; }
  void close() {
    if (is_open()) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
  DWORD error_;
};

template <class T>
Status met(const ErrorOr<T>& opened) {
  if (opened) return {};
  return opened.error();
}

struct OurOpen {
  const char* name;
  std::function<Status()> open;
  bool writes;
  friend void PrintTo(const OurOpen& open, std::ostream* os) { *os << open.name; }
};

const OurOpen kOurOpens[] = {
    {"ReadShared", [] { return met(RecordFile::open("KESTO.DAT", 4, FileAccess::kReadShared)); }, false},
    {"ReadBriefly", [] { return met(RecordFile::open("KESTO.DAT", 4, FileAccess::kReadBriefly)); }, false},
    {"Text", [] { return met(TextReader::open("KESTO.DAT")); }, false},
    {"ReadWrite", [] { return met(RecordFile::open("KESTO.DAT", 4, FileAccess::kReadWrite)); }, true},
    {"Output", [] { return met(OutputFile::open("KESTO.DAT", SuiteInputs{})); }, true},
};

struct OtherShare {
  const char* name;
  DWORD access;
  DWORD share;
  bool denies_reading;
  bool denies_writing;
  friend void PrintTo(const OtherShare& share, std::ostream* os) { *os << share.name; }
};

const OtherShare kOtherShares[] = {
    {"DenyBoth", GENERIC_READ | GENERIC_WRITE, 0, true, true},
    {"DenyWrite", GENERIC_READ, FILE_SHARE_READ, false, true},
    {"DenyRead", GENERIC_WRITE, FILE_SHARE_WRITE, true, false},
    {"DenyNone", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false, false},
};

class ShareModes : public ::testing::TestWithParam<std::tuple<OurOpen, OtherShare>> {
 protected:
  testing::TempDir dir_;
};

TEST_P(ShareModes, AnOpenThatAnotherDeniesIsAShareViolationUntilItCloses) {
  const auto& [ours, other] = GetParam();
  dir_.write("KESTO.DAT", "abcdefgh");
  OtherOpen holder("KESTO.DAT", other.access, other.share);
  ASSERT_TRUE(holder.is_open()) << holder.error();
  // Every open reads; those that write are denied by a holder that denies
  // writing as well.
  const bool denied = other.denies_reading || (ours.writes && other.denies_writing);
  Status opened = ours.open();
  if (denied) {
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().share_violation) << describe(opened.error());
    EXPECT_EQ(opened.error().number, kPermissionDenied);
  } else {
    EXPECT_TRUE(opened) << describe(opened.error());
  }
  holder.close();
  EXPECT_TRUE(ours.open());
  EXPECT_EQ(dir_.read("KESTO.DAT"), "abcdefgh");
}

INSTANTIATE_TEST_SUITE_P(Opens, ShareModes,
                         ::testing::Combine(::testing::ValuesIn(kOurOpens), ::testing::ValuesIn(kOtherShares)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
                         });

// While the suite reads a file, a program that wants it alone cannot have
// it; one that shares it can.
TEST(OurShare, AReadHoldsTheFileAgainstAnExclusiveOpenUntilClosed) {
  testing::TempDir dir;
  dir.write("CNAMES", "Main Board\r\n");
  std::optional<TextReader> reader(TextReader::open_briefly("CNAMES").value());
  {
    OtherOpen alone("CNAMES", GENERIC_READ | GENERIC_WRITE, 0);
    EXPECT_FALSE(alone.is_open());
    EXPECT_EQ(alone.error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    OtherOpen node("CNAMES", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_TRUE(node.is_open()) << node.error();
  }
  EXPECT_EQ(*reader->read_line(), "Main Board");
  reader.reset();
  OtherOpen alone("CNAMES", GENERIC_READ | GENERIC_WRITE, 0);
  EXPECT_TRUE(alone.is_open()) << alone.error();
}

}  // namespace
}  // namespace kesto
