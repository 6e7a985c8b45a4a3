// The editor on the scripted console over a folder of some 25 conferences:
// KESTO.CFG, KESTO.NET and KESTO.DAT built byte by byte from their layouts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/kestoe.h"
#include "shared/console/scripted_console.h"
#include "tests/support/golden_files.h"
#include "tests/support/golden_screen.h"
#include "tests/support/keys.h"
#include "tests/support/padding.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {

// Column colours NUM to NET of most fixture conferences: 15/0, 10/1, 14/3,
// 7/0, 7/1, 12/2, 13/5, 11/6, 10/4.
inline constexpr std::array<std::int16_t, 9> kFixtureColors = {240, 161, 227, 112, 113, 194, 213, 182, 164};

// A fixture conference: its own colours, reserved bytes and security level.
inline Golden conference(std::string name, std::string desc, std::array<std::int16_t, 5> counts,
                                std::int16_t net) {
  return Golden{std::move(name), std::move(desc), counts, net, kFixtureColors, {1, 2, 3, 4}, 10};
}

// The fixture's 25 conferences: mixed-case names, one with a character above
// 127, zero counts, networks named, blank, unknown (-1) and beyond 24, and
// colours of 0 and with a background above 7.
inline std::vector<Golden> fixture_conferences() {
  std::vector<Golden> list = {
      conference("Main Board", "The main board, open to every caller of this BBS", {3, 12, 0, 2, 1234}, 0),
      conference("sysop", "Sysop only", {0, 0, 0, 0, 0}, 1),
      conference("Ham Radio", "Amateur radio", {1, 2, 3, 4, 5}, 2),
      conference("Caf\x82 Talk", "Coffee", {9, 9, 9, 9, 9}, 3),
      conference("ADULT", "Grown-ups", {5, 0, 5, 0, 50}, -1),
      conference("Mixed CaseNam", "Name of 13 characters", {10, 20, 30, 40, 9999}, 30),
  };
  list[3].colors[0] = 0;            // shows 7 on 0
  list[4].colors[1] = 3 * 16 + 10;  // background 10: shows 3 on 2
  for (int i = 6; i < 25; ++i)
    list.push_back(conference("Conf " + std::to_string(i), "Description " + std::to_string(i),
                              {static_cast<std::int16_t>(i), 1, 1, 1, static_cast<std::int16_t>(100 + i)},
                              static_cast<std::int16_t>(i % 3)));
  return list;
}

inline std::string data_bytes(const std::vector<Golden>& list) {
  std::string dat;
  for (const auto& c : list) dat += golden(c);
  return dat;
}

// KESTO.NET: 1 "FidoNet", 2 "RIME", 3 blank, 4-24 "NET04" to "NET24".
inline std::string net_bytes() {
  std::string b;
  for (int k = 1; k <= 24; ++k) {
    std::string name = k == 1   ? "FidoNet"
                       : k == 2 ? "RIME"
                       : k == 3 ? ""
                                : "NET" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    name.resize(8, ' ');
    b += name;
  }
  return b;
}

// KESTO.DAT whose reads or writes of one record fail with an error number,
// from the n-th time on (the file layer failing part way through a range).
class FaultyStore : public editor::RecordStore {
 public:
  struct Fault {
    bool on_write = true;
    std::uint32_t record = 0;  // 0: every record
    int after = 0;             // operations that still succeed first
    int number = 61;
  };
  FaultyStore(std::unique_ptr<editor::RecordStore> real, Fault fault) : real_(std::move(real)), fault_(fault) {}
  static editor::StoreOpener opener(Fault fault) {
    return [fault](const std::filesystem::path& path) -> ErrorOr<std::unique_ptr<editor::RecordStore>> {
      auto real = editor::open_data_file(path);
      if (!real) return real.error();
      return std::unique_ptr<editor::RecordStore>(std::make_unique<FaultyStore>(std::move(*real), fault));
    };
  }
  std::uint32_t count() const override { return real_->count(); }
  Status refresh() override { return real_->refresh(); }
  ErrorOr<ConfRecord> read(std::uint32_t n) override {
    if (!fault_.on_write && fails(n)) return Error{fault_.number};
    return real_->read(n);
  }
  // A change reads the record, changes it, then writes it: a read fault
  // fails it before the change, a write fault after.
  ErrorOr<WriteOutcome> change(std::uint32_t n, const std::function<void(ConfRecord&)>& change,
                               ConfRecord& written) override {
    if (!fails(n)) return real_->change(n, change, written);
    if (!fault_.on_write) return Error{fault_.number}.about(FileOperation::kRead, "");
    ConfRecord record = KESTO_TRY(real_->read(n));
    change(record);
    return Error{fault_.number}.about(FileOperation::kWrite, "");
  }

 private:
  bool fails(std::uint32_t n) {
    if (fault_.record != 0 && n != fault_.record) return false;
    return seen_++ >= fault_.after;
  }
  std::unique_ptr<editor::RecordStore> real_;
  Fault fault_;
  int seen_ = 0;
};

// KESTO.DAT with another program acting on the file just before each of the
// editor's changes of a record reaches it (after the sysop's answer).
class MeddledStore : public editor::RecordStore {
 public:
  using Meddle = std::function<void(std::uint32_t record_number)>;
  MeddledStore(std::unique_ptr<editor::RecordStore> real, Meddle meddle)
      : real_(std::move(real)), meddle_(std::move(meddle)) {}
  static editor::StoreOpener opener(Meddle meddle) {
    return [meddle](const std::filesystem::path& path) -> ErrorOr<std::unique_ptr<editor::RecordStore>> {
      auto real = editor::open_data_file(path);
      if (!real) return real.error();
      return std::unique_ptr<editor::RecordStore>(std::make_unique<MeddledStore>(std::move(*real), meddle));
    };
  }
  std::uint32_t count() const override { return real_->count(); }
  Status refresh() override { return real_->refresh(); }
  ErrorOr<ConfRecord> read(std::uint32_t n) override { return real_->read(n); }
  ErrorOr<WriteOutcome> change(std::uint32_t n, const std::function<void(ConfRecord&)>& change,
                               ConfRecord& written) override {
    meddle_(n);
    return real_->change(n, change, written);
  }

 private:
  std::unique_ptr<editor::RecordStore> real_;
  Meddle meddle_;
};

// Offsets in KESTO.CFG.
namespace cfg {
inline constexpr std::size_t kFieldSelection = 137;
inline constexpr std::size_t kMenuBoxColor = 164;
inline constexpr std::size_t kBbsTitleColor = 166;
inline constexpr std::size_t kDateTimeColor = 168;
inline constexpr std::size_t kMenuHeadingColor = 170;
inline constexpr std::size_t kUpdatedColor = 172;
inline constexpr std::size_t kTitleBoxColor = 174;
inline constexpr std::size_t kNumTitleColor = 176;  // then NAM ... NET, 2 bytes each
inline constexpr std::size_t kDataBoxColor = 194;
inline constexpr std::size_t kMenuBox = 198;
inline constexpr std::size_t kTitleBox = 199;
inline constexpr std::size_t kDataBox = 200;
inline constexpr std::size_t kZeroSuppress = 201;
inline constexpr std::size_t kClearScreen = 203;
}  // namespace cfg

// The fixture's settings: the defaults with colours of their own for the
// header areas, boxes and titles, so every piece shows whose colour it is.
inline std::string fixture_config() {
  std::string b = default_config_bytes();
  put16(b, cfg::kMenuBoxColor, 14 * 16 + 1);      // 14 on 1
  put16(b, cfg::kBbsTitleColor, 15 * 16 + 4);     // 15 on 4
  put16(b, cfg::kDateTimeColor, 11 * 16 + 0);     // 11 on 0
  put16(b, cfg::kMenuHeadingColor, 12 * 16 + 0);  // 12 on 0
  put16(b, cfg::kUpdatedColor, 10 * 16 + 0);      // 10 on 0
  put16(b, cfg::kTitleBoxColor, 9 * 16 + 0);      // 9 on 0
  for (std::size_t i = 0; i < 9; ++i)
    put16(b, cfg::kNumTitleColor + 2 * i, static_cast<std::int16_t>((i + 1) * 16 + 7));
  put16(b, cfg::kDataBoxColor, 3 * 16 + 0);  // 3 on 0
  return b;
}

// UTF-8 of the box pieces the screen shows.
inline constexpr std::string_view kV = "\u2502", kH = "\u2500", kPointer = "\u25BA";

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    dir_.write("KESTO.CFG", fixture_config());
    dir_.write("KESTO.NET", net_bytes());
    dir_.write("KESTO.DAT", data_bytes(fixture_conferences()));
  }

  void set_config(std::size_t at, std::string_view bytes) {
    std::string b = dir_.read("KESTO.CFG");
    b.replace(at, bytes.size(), bytes);
    dir_.write("KESTO.CFG", b);
  }

  // A whole run of the editor on a new console; the files stay.
  // `prepare` may set a hook on the console before the run.
  int run(const Keys& keys, const editor::StoreOpener& opener = editor::open_data_file,
          const std::function<void(ScriptedConsole&)>& prepare = {}) {
    console_ = std::make_unique<ScriptedConsole>();
    if (prepare) prepare(*console_);
    console_->set_time({2026, 3, 9, 14, 5, 0});
    keys.queue_on(*console_);
    DosPaths paths = paths_for({});
    return editor::run_kestoe(*console_, paths, opener);
  }

  std::string text(int r, int c, int n) const { return console_->text_at(r, c, n); }
  Color color(int r, int c) const { return console_->cell(r, c).color(); }
  // Every cell of row r from column c, n long, has colour `expected`.
  ::testing::AssertionResult colored(int r, int c, int n, Color expected) const {
    for (int col = c; col < c + n; ++col)
      if (color(r, col) != expected)
        return ::testing::AssertionFailure()
               << "row " << r << " col " << col << " is " << int(color(r, col).fg) << " on " << int(color(r, col).bg)
               << ", expected " << int(expected.fg) << " on " << int(expected.bg);
    return ::testing::AssertionSuccess();
  }
  std::string record(std::size_t n) const { return dir_.read("KESTO.DAT").substr((n - 1) * 126, 126); }
  std::vector<ToneEvent> tones() const { return console_->tones(); }

  TempDir dir_;
  std::unique_ptr<ScriptedConsole> console_;
};

}  // namespace kesto::testing
