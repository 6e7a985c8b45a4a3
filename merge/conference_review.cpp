#include "merge/conference_review.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "merge/merge_screen.h"
#include "shared/console/line_backend.h"
#include "shared/number_format.h"
#include "shared/ui/line_input.h"
#include "shared/ui/single_key.h"

namespace kesto::merge {
namespace {

// Records read ahead at a time in automatic mode.
constexpr std::uint32_t kRunRecords = 512;

struct HelpLine {
  std::string_view text;
  Color color;
};

constexpr HelpLine kManualHelp[] = {
    {"Press the ENTER key to ACCEPT a Displayed Description if Correct", {3, 0}},
    {"Press the letter E if you wish to Manually enter a Description", {2, 0}},
    {"Press the letter Q to Immediately  QUIT  THE PROGRAM", {5, 0}},
    {"Press the <Esc> key to Skip this Conference and Continue On", {4, 0}},
    {"Press the letter A to switch from Manual to AutoMatic Mode", {7, 0}},
};
// Anchors the help to the bottom: five lines ending on row 24 start on row 24 - 5 + 1 = 20, just
// below kAreaBottom. A sixth line would start on row 19, inside the band that draw_key_help clears
// after writing the help.
constexpr int kHelpTop = screen::kLastRow - static_cast<int>(std::size(kManualHelp)) + 1;

void blank_row(Console& console, int row) { screen::blank_rows(console, row, row); }

void put(Console& console, screen::Place at, Color color, std::string_view text) {
  console.put(at.row, at.col, color, text);
}

// The help of the mode, then the working area above it cleared.
void draw_key_help(MergeRun& run) {
  Console& c = run.console;
  screen::blank_rows(c, screen::kAreaTop, screen::kLastRow);
  if (run.automatic) {
    c.fill(screen::kAutomaticRow, 1, kScreenCols, screen::kAutomaticColor);
    c.put(screen::kAutomaticRow, screen::kAutomaticCol, screen::kAutomaticColor, "AutoMatic Mode Processing");
  } else {
    int row = kHelpTop;
    for (const HelpLine& line : kManualHelp) c.put(row++, screen::kHelpCol, line.color, line.text);
  }
  // The band must be set before clear_band, or the help just written could go too. It stays set
  // through the review; finish and abort_run widen it to the whole screen again.
  c.set_band(screen::kAreaTop, screen::kAreaBottom);
  c.set_color(screen::kPlain);
  c.clear_band();
}

// The flag is set before the redraw because draw_key_help chooses the bottom rows by it. The
// review never sets it back, so the switch holds for the remaining conferences.
void switch_to_automatic(MergeRun& run) {
  run.automatic = true;
  draw_key_help(run);
}

// What a key does depends on the caller: kAccept stores the candidate in review_found but only
// beeps in review_closest_match.
enum class ReviewKey { kAccept, kType, kSkip, kQuit, kAutomatic };

// Waits until one of the review's keys arrives; every other key, the cursor
// and function keys included, is passed over in silence. nullopt: the input
// ended.
std::optional<ReviewKey> wait_review_key(Console& console) {
  while (true) {
    std::optional<Key> key = console.wait_key();
    if (!key) return std::nullopt;
    switch (upper_key(*key)) {
      case keys::kEnter: return ReviewKey::kAccept;
      case 'E': return ReviewKey::kType;
      case keys::kEsc: return ReviewKey::kSkip;
      case 'Q': return ReviewKey::kQuit;
      case 'A': return ReviewKey::kAutomatic;
      default: break;
    }
  }
}

enum class Saved { kWritten, kGone, kAborted };

std::string gone_text(std::uint32_t record_number) {
  return "Conference " + std::to_string(record_number - 1) + " is no longer in KESTO.DAT: NOT Saved";
}

// A conference no longer in the file, in automatic mode: said, and the run
// goes on.
void say_gone(MergeRun& run, std::uint32_t record_number) {
  Console& c = run.console;
  c.bell();
  blank_row(c, screen::kCandidate.row);
  put(c, screen::kCandidate, screen::kBright, gone_text(record_number));
  note_in_log(c, gone_text(record_number));
}

// Descriptions taken in automatic mode that their run's write-back could
// not write, the conference gone from the file meanwhile: not matches.
void say_dropped(MergeRun& run) {
  for (std::uint32_t record_number : run.conferences->take_dropped()) {
    --run.matches;
    say_gone(run, record_number);
  }
}

// The description set into record r as KESTO.DAT holds it now, and written
// back at once: what another program changed in the record while the
// sysop looked at it stays. A conference no longer in the file is said (in
// manual mode until a key) and left; the run goes on.
Saved save_description(MergeRun& run, std::uint32_t record_number, const std::string& description) {
  ConfRecord written;
  ErrorOr<WriteOutcome> saved = run.conferences->change(
      record_number, [&](ConfRecord& record) { record.ConfDesc.set(description); }, &written);
  if (!saved) {
    file_failed(run, "KESTO.DAT", "Written", saved.error());
    return Saved::kAborted;
  }
  Console& c = run.console;
  if (*saved == WriteOutcome::kWritten) {
    // The review's rows are overwritten by the next conference before a log
    // would show them: the log gets what was written.
    note_in_log(c, "CONF#" + format_template(record_number - 1, "####") + " " + written.ConfName.str() + " " +
                       std::string(trim_right(written.ConfDesc.str())));
    return Saved::kWritten;
  }
  if (run.automatic) {
    say_gone(run, record_number);
    return Saved::kGone;
  }
  c.bell();
  blank_row(c, screen::kCandidate.row);
  put(c, screen::kCandidate, screen::kBright, gone_text(record_number) + "  Press any Key");
  if (!c.wait_key()) {
    abort_run(run);
    return Saved::kAborted;
  }
  return Saved::kGone;
}

// A description typed by the sysop; an empty line leaves the record alone.
bool typed_entry(MergeRun& run, std::uint32_t record_number) {
  Console& c = run.console;
  put(c, screen::kCandidate, screen::kPlain, "? ");
  std::optional<std::string> line = input_line(c);
  if (!line) return abort_run(run);
  if (!line->empty() && save_description(run, record_number, *line) == Saved::kAborted) return false;
  blank_row(c, screen::kCandidate.row);
  return true;
}

bool review_found(MergeRun& run, std::uint32_t record_number, const std::string& candidate) {
  Console& c = run.console;
  while (true) {
    if (!run.automatic) {
      put(c, screen::kCandidate, screen::kCandidateColor, candidate);
      c.print_line();
    }
    put(c, screen::kFound, screen::kFoundColor, "Found!");
    ReviewKey key = ReviewKey::kAccept;
    if (!run.automatic) {
      std::optional<ReviewKey> pressed = wait_review_key(c);
      if (!pressed) return abort_run(run);
      key = *pressed;
    }
    switch (key) {
      case ReviewKey::kAccept:
        switch (save_description(run, record_number, candidate)) {
          case Saved::kWritten: ++run.matches; break;
          case Saved::kGone: break;
          case Saved::kAborted: return false;
        }
        break;
      case ReviewKey::kType:
        if (!typed_entry(run, record_number)) return false;
        break;
      case ReviewKey::kSkip: break;
      case ReviewKey::kQuit: return abort_run(run);
      case ReviewKey::kAutomatic: switch_to_automatic(run); continue;  // reviewed again, now accepted at once
    }
    blank_row(c, screen::kStatusRow);
    blank_row(c, screen::kCandidate.row);
    return true;
  }
}

bool review_closest_match(MergeRun& run, std::uint32_t record_number) {
  Console& c = run.console;
  bool waiting = true;
  while (waiting) {
    put(c, screen::kClosest, screen::kClosestColor, "Closest Match!");
    if (run.automatic) break;
    std::optional<ReviewKey> key = wait_review_key(c);
    if (!key) return abort_run(run);
    switch (*key) {
      case ReviewKey::kAccept:
        c.bell();  // nothing to accept: the wait goes on
        break;
      case ReviewKey::kType:
        if (!typed_entry(run, record_number)) return false;
        waiting = false;
        break;
      case ReviewKey::kSkip: waiting = false; break;
      case ReviewKey::kQuit: return abort_run(run);
      case ReviewKey::kAutomatic:
        switch_to_automatic(run);  // this conference stays as it is
        waiting = false;
        break;
    }
  }
  blank_row(c, screen::kStatusRow);
  return true;
}

// Shows the entry the lookup stopped on: the name itself when found, else
// the first name after it, the sysop's closest match.
void show_lookup(MergeRun& run, const Lookup& lookup) {
  Console& c = run.console;
  put(c, screen::kEntryLabel, screen::kPlain, "<= SourceFile Name");
  if (!run.table.empty()) put(c, screen::kEntryName, screen::kEntryNameColor, run.table[lookup.shown].name.str());
}

// Blank names, and names below the blank such as a never-written record's
// zero bytes, are no conferences to review.
bool has_name(const ConfRecord& record) {
  FixedText<13> blanks;
  blanks.set("");
  // The first byte that differs from a blank decides: 'A' is 65 against 32 and passes, while a
  // zero byte fails even if letters follow it.
  return record.ConfName.bytes > blanks.bytes;
}

bool review_conference(MergeRun& run, std::uint32_t record_number, const ConfRecord& record) {
  Console& c = run.console;
  // Looked up before the rows are drawn: the description is fetched meanwhile.
  const Lookup lookup = look_up(run.table, upper_name(record.ConfName));
  if (lookup.found) run.descriptions->read_soon(run.table[lookup.shown].line);
  put(c, screen::kConfNumber, screen::kBright, format_template(record_number - 1, "###"));
  put(c, screen::kConfName, screen::kConfNameColor, record.ConfName.str());
  show_lookup(run, lookup);
  if (!lookup.found) return review_closest_match(run, record_number);
  ErrorOr<std::string> candidate = run.descriptions->read(run.table[lookup.shown].line);
  if (!candidate) return file_failed(run, "KESTO.TMP", "Read", candidate.error());
  return review_found(run, record_number, *candidate);
}

// Automatic mode asks nobody: it reads ahead, and the records read stay
// locked until their changes are written back, before the next run is read.
// Manual mode reads each record as its review starts; a change reads it
// again.
ErrorOr<ConfRecord> next_conference(MergeRun& run, std::uint32_t record_number) {
  if (run.automatic) return run.conferences->read_ahead(record_number, kRunRecords);
  return run.conferences->read(record_number);
}

// The run written back before the next was read may be what failed.
std::string_view failed_step(const Error& error) {
  return error.operation == FileOperation::kWrite ? "Written" : "Read";
}

}  // namespace

bool review_conferences(MergeRun& run) {
  draw_key_help(run);
  put(run.console, screen::kConfLabel, screen::kBright, "<= CNAMES Conference");
  // The file may be cut short or replaced meanwhile: its end is measured
  // again with every record.
  for (std::uint32_t r = 1; r <= run.conferences->count(); ++r) {
    ErrorOr<ConfRecord> record = next_conference(run, r);
    if (!record) return file_failed(run, "KESTO.DAT", failed_step(record.error()), record.error());
    say_dropped(run);
    if (has_name(*record) && !review_conference(run, r, *record)) return false;
  }
  if (Status written = run.conferences->write_back_run(); !written)
    return file_failed(run, "KESTO.DAT", "Written", written.error());
  say_dropped(run);
  return true;
}

}  // namespace kesto::merge
