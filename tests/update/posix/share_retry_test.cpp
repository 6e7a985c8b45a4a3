// Share violations: a second process holds an exclusive lock on a file the
// update opens; the run waits and retries, and gives up after the limit.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "shared/conf_record.h"
#include "tests/support/lock_holder.h"
#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

class ShareRetry : public PcboardTree {
 protected:
  ShareRetry() {
    console_.on_wait([this](double seconds) {
      if (seconds == 1) ++retry_waits_;
      if (on_retry_wait_) on_retry_wait_();
    });
  }
  // The scrolling rows as one text, so that a message wrapped at column 80
  // reads whole.
  std::string band() const {
    std::string text;
    for (int row = 2; row <= kScreenRows; ++row) text += console_.row_text(row);
    return text;
  }
  bool band_has(const std::string& text) const { return band().find(text) != std::string::npos; }

  int retry_waits_ = 0;
  std::function<void()> on_retry_wait_;
};

constexpr const char* kBlt1 = "C:\\PCB\\CONF1\\BLT.LST";
constexpr const char* kDoors2 = "C:\\PCB\\CONF2\\DOORS.LST";

TEST_F(ShareRetry, ListHeldThreeSecondsIsRetriedThreeTimesThenCounted) {
  put(kBlt1, std::string(90, 'b'));
  cnames({{.name = "Main Board"}, {.name = "Conf 1", .bulletins = kBlt1}});
  LockHolder holder("flock-ex", host(kBlt1));
  ASSERT_TRUE(holder.held());
  on_retry_wait_ = [&] {
    if (retry_waits_ == 3) holder.release();
  };

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(retry_waits_, 3);
  for (int attempt = 1; attempt <= 3; ++attempt)
    EXPECT_TRUE(
        band_has("KESTOU: SHARE VIOLATION ON:(C:\\PCB\\CONF1\\BLT.LST) Attempt # " + std::to_string(attempt) + " "))
        << band();
  EXPECT_FALSE(band_has("Attempt # 4 "));
  EXPECT_EQ(get16(record(data(), 2), 92), 3);
}

// A node's fcntl lock (as DOS emulators take them) on a message base, and a
// flock lock on a door list, each read through once counted.
TEST_F(ShareRetry, MessageBaseAndDoorListHeldAreRetriedThenCounted) {
  constexpr const char* kMsgs1 = "C:\\PCB\\CONF1\\MSGS";
  put(kMsgs1, message_base({0, 0, 0x20, 0x82}));
  put(kDoors2, "CHAT\r\nGAME\r\n");
  cnames({{.name = "Main Board"}, {.name = "Conf 1", .message_base = kMsgs1}, {.name = "Conf 2", .doors = kDoors2}});
  LockHolder msgs("fcntl-write", host(kMsgs1));
  LockHolder doors("flock-ex", host(kDoors2));
  ASSERT_TRUE(msgs.held() && doors.held());
  on_retry_wait_ = [&] {
    if (retry_waits_ == 2) msgs.release();
    if (retry_waits_ == 3) doors.release();
  };

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(retry_waits_, 3);
  EXPECT_TRUE(band_has("(C:\\PCB\\CONF1\\MSGS) Attempt # 2 ")) << band();
  EXPECT_TRUE(band_has("(C:\\PCB\\CONF2\\DOORS.LST) Attempt # 3 ")) << band();
  EXPECT_EQ(get16(record(data(), 2), 98), 2);
  EXPECT_EQ(get16(record(data(), 3), 96), 2);
}

TEST_F(ShareRetry, ListHeldLongerIsGivenUpAfter119AndTheNextViolationAtOnce) {
  put(kBlt1, std::string(90, 'b'));
  put(kDoors2, "CHAT\r\n");
  cnames({{.name = "Main Board"}, {.name = "Conf 1", .bulletins = kBlt1}, {.name = "Conf 2", .doors = kDoors2}});
  LockHolder blt("flock-ex", host(kBlt1));
  LockHolder doors("flock-ex", host(kDoors2));
  ASSERT_TRUE(blt.held() && doors.held());

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);  // the run itself completed
  EXPECT_EQ(retry_waits_, 119);
  EXPECT_EQ(console_.waited_seconds(), 119);
  EXPECT_TRUE(band_has("(C:\\PCB\\CONF1\\BLT.LST) Attempt # 119 ")) << band();
  EXPECT_FALSE(band_has("Attempt # 120"));
  EXPECT_TRUE(band_has("KESTOu: Program Could Not Access (C:\\PCB\\CONF1\\BLT.LST ABORTED!"));
  EXPECT_TRUE(band_has("KESTOu: Program Could Not Access (C:\\PCB\\CONF2\\DOORS.LST ABORTED!"));
  EXPECT_FALSE(band_has("CONF2\\DOORS.LST) Attempt"));
  EXPECT_EQ(get16(record(data(), 2), 92), 0);
  EXPECT_EQ(get16(record(data(), 3), 96), 0);
  EXPECT_EQ(data().size(), 3u * 126);
}

TEST_F(ShareRetry, ConfigurationHeldAtStartUpEndsTheRunWithItsMessage) {
  cnames({{.name = "Main Board"}});
  LockHolder holder("flock-ex", dir_.path() / "KESTO.CFG");
  ASSERT_TRUE(holder.held());

  auto outcome = run();

  EXPECT_NE(outcome.exit_status, 0);
  EXPECT_EQ(retry_waits_, 119);
  EXPECT_TRUE(band_has("KESTOU: SHARE VIOLATION ON:(KESTO.CFG) Attempt # 119 ")) << band();
  EXPECT_TRUE(band_has("KESTOu: Program Could Not Access (KESTO.CFG ABORTED!"));
  EXPECT_TRUE(band_has("ConfigFile Missing or Error: OPEN"));
  EXPECT_FALSE(band_has("CONF#"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "KESTO.DAT"));
}

// kestou only reads KESTO.CFG: a node reading it under a shared lock does
// not hold the update up.
TEST_F(ShareRetry, SharedLockOnTheConfigurationIsNoViolation) {
  cnames({{.name = "Main Board"}});
  LockHolder node("fcntl-read", dir_.path() / "KESTO.CFG");
  ASSERT_TRUE(node.held());

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(retry_waits_, 0);
  EXPECT_FALSE(band_has("SHARE VIOLATION")) << band();
  EXPECT_EQ(data().size(), 126u);
}

// While the update waits on conference 1's list, another program (the editor)
// gives that conference a description and a colour: the update then writes
// its counts and level over the record as that program left it.
TEST_F(ShareRetry, ARecordChangedDuringTheWaitKeepsTheOtherProgramsFields) {
  put(kBlt1, std::string(90, 'b'));
  cnames({{.name = "Main Board"}, {.name = "Conf 1", .security = "20", .bulletins = kBlt1}});
  const Golden stored{.name = "Conf 1", .desc = "Old description", .net = 2, .colors = {240, 240, 240, 240, 240, 240, 240, 240, 240}};
  dir_.write("KESTO.DAT", golden({.name = "Main Board"}) + golden(stored));
  Golden edited = stored;
  edited.desc = "Given while the update waited";
  edited.colors[2] = 99;
  LockHolder holder("flock-ex", host(kBlt1));
  ASSERT_TRUE(holder.held());
  on_retry_wait_ = [&] {
    if (retry_waits_ != 1) return;
    std::string bytes = data();
    bytes.replace(ConfRecord::kSize, ConfRecord::kSize, golden(edited));
    dir_.write("KESTO.DAT", bytes);  // in place: the same file
    holder.release();
  };

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  Golden expected = edited;
  expected.counts = {0, 3, 0, 0, 0};
  expected.security = 20;
  EXPECT_EQ(record(data(), 2), golden(expected));
}

}  // namespace
}  // namespace kesto::testing
