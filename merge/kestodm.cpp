/*
 * Runs the merge from start to end: it opens KESTO.DAT, asks for the source file and its columns,
 * loads the usable lines into a table and KESTO.TMP, sorts the table, has the conferences reviewed
 * and shows the count of matches. The steps share one MergeRun and must keep this order, since
 * later ones use what earlier ones left in it. A step that returns false has already gone through
 * abort_run, which shows the notice and closes the files, so its caller only passes the false on.
 */
#include "merge/kestodm.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "merge/conference_review.h"
#include "merge/merge_screen.h"
#include "merge/merge_state.h"
#include "merge/removal_on_signal.h"
#include "shared/files/file_ops.h"
#include "shared/number_format.h"
#include "shared/program_info.h"
#include "shared/text.h"
#include "shared/ui/line_input.h"

namespace kesto {
namespace merge {
namespace {

constexpr std::string_view kScratchName = "KESTO.TMP";
constexpr std::string_view kProgram = "kestodm";

// The error the run ends with, about the file as the sysop names it.
void tell_failure(MergeRun& run, const Error& error, std::string_view file) {
  // An error that already names a file keeps that name; only one without gets the given file, as a
  // failed open.
  run.console.set_outcome(failure_note(kProgram, error.file.empty() ? error.about(FileOperation::kOpen, file) : error));
}

void tell_refusal(MergeRun& run, std::string_view message) {
  run.console.set_outcome(std::string(kProgram) + ": " + std::string(message));
}

bool automatic_asked(const std::vector<std::string>& args) {
  // The arguments are joined with blanks and searched as one upper-case text, so "/a" counts, and
  // so does "/A" inside a longer argument: "x" and "/auto" give "X /AUTO", which matches.
  std::string line;
  for (const std::string& arg : args) line += (line.empty() ? "" : " ") + arg;
  return upper_ascii(line).find("/A") != std::string::npos;
}

void remove_scratch(const MergeRun& run) {
  // The path is empty when the name could not be resolved. A failed removal changes neither the
  // outcome nor the exit status.
  if (!run.scratch_path.empty() && file_exists(run.scratch_path)) (void)remove_file(run.scratch_path);
}

// KESTO.TMP is removed however the run ends, a signal included; the
// handlers go only after the file.
struct ScratchRemoval {
  const MergeRun& run;
  std::optional<RemovalOnSignal> on_signal{};
  ~ScratchRemoval() { remove_scratch(run); }
};

// Both finish and abort_run come here before ScratchRemoval acts, because Windows may refuse to
// remove a file that is still open. A second call finds nothing left to close.
void close_files(MergeRun& run) {
  if (run.conferences) (void)run.conferences->close();
  run.conferences.reset();
  run.source.reset();
  run.descriptions.reset();
}

// ---- Start ----

bool start(MergeRun& run) {
  Console& c = run.console;
  c.set_color(screen::kPlain);
  c.clear_screen();
  c.show_cursor(false);
  if (auto scratch = run.paths.resolve(kScratchName)) run.scratch_path = *scratch;
  // A leftover KESTO.TMP goes before KESTO.DAT is looked for, so this also happens when the run
  // stops right below.
  remove_scratch(run);

  auto path = run.paths.resolve("KESTO.DAT");
  ErrorOr<DataFile> file = path && file_exists(*path) ? DataFile::open(*path) : ErrorOr<DataFile>(Error{kFileNotFound});
  if (!file) {
    tell_failure(run, file.error(), "KESTO.DAT");
    return fail(run, {"ERROR: File> KESTO.DAT Not Found in Current Directory!"}, 4);
  }
  run.conferences.emplace(std::move(*file));
  c.put(screen::kTitle.row, screen::kTitle.col, screen::kTitleColor, " Kesto Description Merge ");
  return true;
}

// ---- Questions ----

struct NumberQuestion {
  int row;
  std::string_view prompt;
  std::string_view refusal;
  // The layout field the answer goes into, which lets one ask_number serve all four questions.
  std::size_t SourceLayout::*answer;
};

constexpr NumberQuestion kNumberQuestions[] = {
    {6, "Enter Position (Column #) where the Conference NAME Begins => ",
     "ERROR: NAME position MUST be Entered and cannot be ZERO!", &SourceLayout::name_column},
    {8, "Enter the Maximum LENGTH of the NAME Field => ", "ERROR: NAME LENGTH Must be greater than ZERO!",
     &SourceLayout::name_length},
    {11, "Enter Position (Column #) where the DESCRIPTION Begins => ",
     "ERROR: DESCRIPTION position MUST be Entered and cannot be ZERO!", &SourceLayout::desc_column},
    {13, "Enter the Maximum LENGTH of the DESCRIPTION Field => ",
     "ERROR: DESCRIPTION LENGTH Must be greater than ZERO!", &SourceLayout::desc_length},
};

constexpr int kSourceQuestionRow = 4;

bool ask_source_file(MergeRun& run) {
  Console& c = run.console;
  c.put(kSourceQuestionRow, screen::kQuestionCol, screen::kBright, "Enter SourceFile Drv:\\PATH\\FILENAME => ");
  std::optional<std::string> typed = input_line(c);
  if (!typed) return abort_run(run);
  auto path = run.paths.resolve(*typed);
  // A pipe, a device or a folder is refused at once, never waited on.
  ErrorOr<TextReader> reader = path ? TextReader::open_briefly(*path) : ErrorOr<TextReader>(path.error());
  if (!reader) {
    const std::string_view why =
        reader.error().number == kPathFileAccessError ? ") Is Not a Regular File..." : ") File Not Found...";
    tell_failure(run, reader.error().about(FileOperation::kOpen, *typed), *typed);
    return fail(run, {"ERROR: SourceFile (" + *typed + std::string(why), "KESTODM PROGRAM ABORTING..."}, 4);
  }
  run.source.emplace(std::move(*reader));
  run.source_name = std::move(*typed);
  return true;
}

bool ask_number(MergeRun& run, const NumberQuestion& question) {
  Console& c = run.console;
  c.locate(question.row, screen::kQuestionCol);
  c.set_color(screen::kBright);
  std::optional<double> answer = input_number(c, question.prompt);
  if (!answer) return abort_run(run);
  // A negative column or length is as unusable as 0.
  std::optional<std::size_t> position = position_from(*answer);
  // There is no second try. Typing 0 for the name column puts "kestodm: ERROR: NAME position MUST
  // be Entered and cannot be ZERO!" in the outcome, shows the refusal for 3 seconds and aborts.
  if (!position) {
    tell_refusal(run, question.refusal);
    return fail(run, {question.refusal}, 3);
  }
  run.layout.*question.answer = *position;
  return true;
}

bool ask_questions(MergeRun& run) {
  if (!ask_source_file(run)) return false;
  for (const NumberQuestion& question : kNumberQuestions)
    if (!ask_number(run, question)) return false;
  // Shown before its row is blanked, so that a log has the last answer too.
  run.console.present();
  screen::blank_rows(run.console, screen::kAreaTop, screen::kLastRow);
  return true;
}

// ---- Loading and sorting ----

void show_progress(Console& console, std::string_view message) {
  console.put(screen::kProgress.row, screen::kProgress.col, screen::kProgressColor, message);
}

void clear_progress(Console& console) {
  // Only this many blanks are written, so a progress text longer than kProgressWidth would leave
  // its end on the screen.
  console.put(screen::kProgress.row, screen::kProgress.col, screen::kPlain, std::string(screen::kProgressWidth, ' '));
}

// Every line long enough gives an entry and a KESTO.TMP record; nothing of
// KESTO.DAT is touched before the whole file is in.
bool load_source(MergeRun& run) {
  Console& c = run.console;
  show_progress(c, " Loading SourceFile Information...");
  c.print_line();
  const std::string source_label = "SourceFile (" + run.source_name + ")";
  ErrorOr<DescriptionFile> created = DescriptionFile::create(run.scratch_path);
  if (!created) return file_failed(run, kScratchName, "Written", created.error());
  run.descriptions.emplace(std::move(*created));
  const std::size_t minimum_length = run.layout.minimum_line_length();
  while (true) {
    ErrorOr<std::string> line = run.source->read_line();
    if (!line) {
      if (line.error().number == kInputPastEnd) break;
      return file_failed(run, source_label, "Read", line.error());
    }
    // Dropped before anything is counted: a short line takes no record number and does not use up
    // the limit below.
    if (line->size() < minimum_length) continue;
    // Checked before the entry is added: a file with exactly kMostSourceEntries usable lines still
    // loads, and one more ends the run.
    if (run.table.size() == kMostSourceEntries) {
      c.set_color(screen::kBright);
      const std::string message = "ERROR: " + source_label + " Holds More Than " +
                                  format_template(static_cast<double>(kMostSourceEntries), "#,###,###") +
                                  " Usable Lines!";
      tell_refusal(run, message);
      return fail(run, {message}, 4);
    }
    // Counts accepted lines, not lines of the file: if the second of three is too short, the first
    // and third get 1 and 2. Every entry needs its append below, in the same order, since the
    // review reads descriptions by this number.
    const auto number = static_cast<std::uint32_t>(run.table.size() + 1);
    run.table.push_back({entry_name(*line, run.layout), number});
    if (Status s = run.descriptions->append(entry_description(*line, run.layout)); !s)
      return file_failed(run, kScratchName, "Written", s.error());
  }
  // append() may still hold the last records. The review reads those without a copy in memory from
  // the file, where they would be missing without this.
  if (Status s = run.descriptions->flush(); !s) return file_failed(run, kScratchName, "Written", s.error());
  run.source.reset();
  clear_progress(c);
  return true;
}

void sort_source(MergeRun& run) {
  show_progress(run.console, " Sorting SourceFile Information...");
  // Only the table changes order. Each entry takes its record number along, so KESTO.TMP stays in
  // line order.
  shell_sort(run.table);
  clear_progress(run.console);
}

// ---- The end ----

void finish(MergeRun& run) {
  close_files(run);
  Console& c = run.console;
  c.set_band(1, kScreenRows);
  c.set_color(screen::kPlain);
  c.clear_screen();
  c.locate(screen::kMatchesRow, 1);
  c.print_line();
  c.locate(c.row(), screen::kMatchesCol);
  c.print_line("KESTODM: Matches Found: " + format_free(run.matches));
  c.print_line();
  c.print_line();
  c.set_outcome(std::string(kProgram) + ": matches found: " + std::to_string(run.matches));
}

}  // namespace

// Returns false in every case, so that callers can end with it. They set the outcome first, or
// abort_run would write its general one. The wait comes on top of the 2 seconds of abort_run: 4
// here make 6 in all.
bool fail(MergeRun& run, std::initializer_list<std::string_view> lines, double wait_seconds) {
  Console& c = run.console;
  c.bell();
  c.print_line();
  for (std::string_view line : lines) c.print_line(line);
  c.wait_seconds(wait_seconds);
  return abort_run(run);
}

bool file_failed(MergeRun& run, std::string_view file, std::string_view failed, const Error& error) {
  tell_failure(run, error, file);
  run.console.set_color(screen::kBright);
  return fail(run,
              {"ERROR: " + std::string(file) + " Could Not Be " + std::string(failed) + "! (Error " +
               std::to_string(error.number) + ")"},
              4);
}

bool abort_run(MergeRun& run) {
  Console& c = run.console;
  c.bell();
  c.print_line();
  c.set_color(screen::kPlain);
  c.print_line(std::string(screen::kAbortIndent, ' ') + "Program KESTODM Aborting...");
  // Q or the end of the input: no error said what ended the run.
  if (c.outcome().empty())
    c.set_outcome(std::string(kProgram) + ": aborted (matches found: " + std::to_string(run.matches) + ")");
  c.wait_seconds(2);
  c.set_band(1, kScreenRows);
  c.clear_screen();
  c.print_line();
  c.print_line();
  close_files(run);
  return false;
}

}  // namespace merge

int run_kestodm(Console& console, DosPaths& paths, const std::vector<std::string>& args) {
  merge::MergeRun run{.console = console, .paths = paths, .automatic = merge::automatic_asked(args)};
  // Declared after run and so destroyed before it, while the path it reads still exists.
  merge::ScratchRemoval removal{run};
  if (!merge::start(run)) return 1;
  // Set up before load_source creates KESTO.TMP, so the file never exists in this run without the
  // handlers.
  removal.on_signal.emplace(run.scratch_path);
  if (!merge::ask_questions(run) || !merge::load_source(run)) return 1;
  merge::sort_source(run);
  if (!merge::review_conferences(run)) return 1;
  merge::finish(run);
  return 0;
}

}  // namespace kesto
