#include "report/report_run.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

#include "report/cnfn_writer.h"
#include "report/four_places.h"
#include "report/listing_order.h"
#include "report/menu_request.h"
#include "report/report_totals.h"
#include "report/rows_ahead.h"
#include "report/summary_page.h"
#include "report/tallied_count.h"
#include "shared/conf_reader.h"
#include "shared/conf_record.h"
#include "shared/console/line_backend.h"
#include "shared/files/display_file_check.h"
#include "shared/files/file_ops.h"
#include "shared/files/suite_inputs.h"
#include "shared/files/text_file.h"
#include "shared/load_config.h"
#include "shared/net_names.h"
#include "shared/number_format.h"
#include "shared/program_info.h"
#include "shared/text.h"
#include "shared/ui/config_failure.h"

namespace kesto::report {
namespace {

constexpr std::string_view kDataFile = "KESTO.DAT";
// Where the listing shows the position it has reached, after its label.
constexpr int kPositionRow = 16;
constexpr int kPositionLabelColumn = 35;
constexpr int kPositionColumn = 40;

class ReportRun {
 public:
  ReportRun(Console& console, DosPaths& paths, const ReportEnvironment& environment)
      : console_(console), paths_(paths), environment_(environment) {}
  int run(const std::vector<std::string>& args);

 private:
  // Each step returns false when the run has ended through its abort path.
  void show_start();
  bool load_config();
  bool load_net_names();
  bool open_conferences();
  bool order_conferences();
  std::string display_file_name(double level) const;
  // Writes each file asked for; false when one of them was not written.
  bool write_menus();
  void name_output();
  bool create_display_file();
  bool refuse_to_overwrite(const std::string& name, const std::string& description, const std::filesystem::path& host);
  bool write_menu();
  Status write_menu_parts(CnfnWriter& writer, const MenuLayout& layout, ReportTotals& totals);
  Status list_as_read(CnfnWriter& writer, ReportTotals& totals);
  Status list_formatted_ahead(CnfnWriter& writer, std::span<const std::uint8_t> held, ReportTotals& totals);
  Status copy_message_file(std::string_view name);
  void show_position(std::uint32_t position);
  LocalDateTime header_stamp();
  void finish();

  // The error trap: true when the run goes on past the error, false when it
  // ended the run.
  bool go_past(const Error& error);
  // go_past for a step that reads: ok when the run goes on, else the error
  // (the run has then ended).
  Status pass_input_error(const Error& error);
  // Reports an error once and ends the run.
  bool stop_on(const Error& error);
  bool end_aborted();
  // Several files are asked for: one that fails does not stop the others.
  bool several() const { return levels_.size() > 1; }
  // The outcome line of a run of several files.
  std::string several_note() const;
  bool about_display_file(const Error& error) const;
  // A line of a failure: on the screen, and in line mode on standard error.
  void say_failure(std::string_view line);

  Console& console_;
  ScreenCount position_count_{console_};
  DosPaths& paths_;
  const ReportEnvironment& environment_;

  // The files asked for, by level, and the one being written.
  std::vector<double> levels_;
  std::size_t current_ = 0;
  double security_level_ = 0;
  ConfigRecord config_;
  int desc_width_ = 0;
  NetNames net_names_;
  std::optional<ConfFile> conferences_;
  std::uint32_t record_count_ = 0;
  std::optional<ConfReader> reader_;
  std::optional<OrderTable> order_;
  std::string output_name_;
  // Each display file's new file, its room taken during the sort.
  std::vector<NewFileAhead> display_ahead_;
  std::optional<TextWriter> display_;
  bool error_flag_ = false;
  // The run, or in a run of several files the current file, has ended
  // through its abort path; its messages are on the screen.
  bool aborted_ = false;
  // Each file written or not, for the outcome of a run of several.
  struct FileOutcome {
    std::string name;
    bool written = false;
    std::int64_t listed = 0;
    std::string failure;
  };
  std::vector<FileOutcome> outcomes_;
  // Why the current file was not written; the conferences it lists.
  std::string failure_;
  std::int64_t listed_ = 0;
};

int ReportRun::run(const std::vector<std::string>& args) {
  show_start();
  MenuRequest request = read_menu_request(args, environment_.getenv("KESTO_LEVELS"));
  if (!request.refused.empty()) {
    say_failure("KESTOR: " + request.refused);
    console_.set_outcome("kestor: " + request.refused);
    return kWrongCommandLine;
  }
  levels_ = std::move(request.levels);
  security_level_ = levels_.front();
  display_ahead_.resize(levels_.size());
  if (!load_config() || !load_net_names() || !open_conferences() || !order_conferences()) return 1;
  const bool all_written = write_menus();
  if (several()) console_.set_outcome(several_note());
  if (!outcomes_.back().written) {
    // Its messages stay on the screen, as an aborted run's do.
    reader_.reset();
    conferences_.reset();
    return 1;
  }
  finish();
  return all_written ? 0 : 1;
}

// Each file from the same records and order, with the screen of a run of
// its own; in a run of several, a file that fails ends only itself.
bool ReportRun::write_menus() {
  bool all_written = true;
  for (current_ = 0; current_ < levels_.size(); ++current_) {
    if (current_ > 0) show_start();
    security_level_ = levels_[current_];
    aborted_ = false;
    failure_.clear();
    listed_ = 0;
    name_output();
    const bool written = create_display_file() && write_menu();
    outcomes_.push_back({output_name_, written, listed_, failure_});
    all_written = all_written && written;
    if (!written && !several()) return false;
  }
  return all_written;
}

void ReportRun::show_start() {
  console_.set_color(7, 0);
  console_.clear_screen();
  console_.show_cursor(false);
  console_.locate(10, 24);
  console_.print_line(" KestoR: Generating CNFN Output...");
}

bool ReportRun::load_config() {
  ErrorOr<LoadedConfig> loaded = LoadConfig(paths_);
  if (loaded) {
    config_ = loaded->config;
    desc_width_ = loaded->desc_width;
    return true;
  }
  // A missing or short file is no error of the trap's, only of the load.
  const Error& error = loaded.error();
  const bool missing = error.number == kFileNotFound || error.number == kInputPastEnd;
  if (!missing && !go_past(error)) return false;
  console_.set_outcome(failure_note("kestor", error));
  report_config_failure(console_, error, true);
  return false;
}

bool ReportRun::load_net_names() {
  net_names_ = NetNames{{NetNameRecord::from(kLocalNetwork)}};
  ErrorOr<std::filesystem::path> path = paths_.resolve("KESTO.NET");
  if (!path) return go_past(path.error());
  if (!file_exists(*path)) {
    console_.locate(20, 33);
    console_.print("Error: KESTO.NET file Not Found!...");
    console_.bell();
    console_.wait_seconds(2);
    console_.locate(20, 1);
    console_.print(std::string(79, ' '));
    return true;
  }
  ErrorOr<NetNames> names = read_net_names_all(*path, kLocalNetwork);
  if (!names) return go_past(names.error());
  net_names_ = std::move(*names);
  return true;
}

// Read only, with a reader's sharing: a BBS node reading KESTO.DAT, or a
// read-only file, does not stop the report.
bool ReportRun::open_conferences() {
  ErrorOr<std::filesystem::path> path = paths_.resolve(kDataFile);
  ErrorOr<ConfFile> file = path ? ConfFile::open(*path, FileAccess::kReadShared)
                                : ErrorOr<ConfFile>(path.error().about(FileOperation::kOpen, kDataFile));
  if (file) {
    conferences_.emplace(std::move(*file));
  } else if (file.error().number == kFileNotFound) {
    // Nothing to list: the menu the callers see now stays, and nothing is created.
    console_.set_outcome(failure_note("kestor", file.error()));
    error_flag_ = true;
  } else if (!go_past(file.error())) {
    return false;
  }
  if (error_flag_) {
    console_.bell();
    say_failure("Error Occured OPENing File: KESTO.DAT");
    return end_aborted();
  }
  // Whole records only: a partial record at the end is not listed.
  ErrorOr<std::uint32_t> count = conferences_->record_count();
  if (!count) return go_past(count.error());
  record_count_ = *count;
  return true;
}

bool ReportRun::order_conferences() {
  const bool sorted = config_.SortOrder == 1 || config_.SortOrder == 2;
  // Several files list the same records: read once, when they can be held.
  reader_.emplace(*conferences_, record_count_, ConfReader::records_to_hold(record_count_, sorted || several()));
  if (!sorted) return true;
  const SortKind kind = config_.SortOrder == 1 ? SortKind::kByName : SortKind::kByNetwork;
  if (!sort_memory_available(console_, kind, record_count_, environment_.free_memory())) return end_aborted();
  auto read = [this](std::uint32_t first, std::span<ConfSortFields> into) -> Status {
    for (std::uint32_t record = first; ConfSortFields & fields : into) {
      if (Status status = reader_->read_sort_fields(record++, fields); !status) {
        if (!go_past(status.error())) return status.error();
        fields = ConfSortFields{};
      }
    }
    return {};
  };
  for (std::size_t i = 0; i < levels_.size(); ++i)
    if (ErrorOr<std::filesystem::path> path = paths_.resolve(display_file_name(levels_[i])))
      display_ahead_[i] = NewFileAhead::prepare(*path);
  ErrorOr<OrderTable> order = build_listing_order(console_, kind, record_count_, read);
  if (!order) return false;  // the read error ended the run
  order_ = std::move(*order);
  return true;
}

std::string ReportRun::display_file_name(double level) const {
  return std::string(trim_right(config_.CnfnPath.str())) + level_suffix(level);
}

void ReportRun::name_output() {
  output_name_ = display_file_name(security_level_);
  console_.locate(12, 24);
  console_.print_line(" Writing CNFN to => " + output_name_);
}

bool ReportRun::create_display_file() {
  ErrorOr<std::filesystem::path> path = paths_.resolve(output_name_);
  if (!path) return stop_on(path.error().about(FileOperation::kCreate, output_name_));
  const SuiteInputs inputs(paths_, trim_right(config_.CnamesPath.str()));
  if (std::optional<SuiteInputs::Input> input = inputs.written_over(*path))
    return refuse_to_overwrite(input->name, input->description, *path);
  if (std::optional<ForeignFile> foreign = foreign_to_display(*path))
    return refuse_to_overwrite(foreign->name, foreign->description, foreign->path);
  ErrorOr<TextWriter> file = TextWriter::replace(*path, inputs, output_name_, std::move(display_ahead_[current_]));
  if (!file) return stop_on(file.error());
  display_.emplace(std::move(*file));
  return true;
}

// A display file over one of the files the suite reads, or over a file that
// is no display file, would destroy it.
bool ReportRun::refuse_to_overwrite(const std::string& name, const std::string& description,
                                    const std::filesystem::path& host) {
  failure_ = "it would overwrite " + name;
  console_.print_line(" ");
  say_failure("ERROR: CNFN FILE WOULD OVERWRITE " + name + "! Check Config Filenames!");
  say_failure(output_name_ + " -> " + host.string() + ": this is " + description + "; nothing was written");
  console_.bell();
  console_.wait_seconds(3);
  return end_aborted();
}

bool ReportRun::write_menu() {
  const MenuLayout layout{config_, desc_width_, security_level_, net_names_};
  CnfnWriter writer(*display_, layout);
  ReportTotals totals(net_names_.entries.size() - 1);
  Status written = write_menu_parts(writer, layout, totals);
  if (written) {
    written = display_->close();
    display_.reset();
  }
  if (written) {
    listed_ = totals.listed;
    if (auto host = paths_.resolve(output_name_); host && !several())
      console_.set_outcome(written_note("kestor", output_name_, totals.listed, *host));
    return true;
  }
  if (aborted_) return false;
  return stop_on(written.error());
}

Status ReportRun::write_menu_parts(CnfnWriter& writer, const MenuLayout& layout, ReportTotals& totals) {
  KESTO_TRY(copy_message_file("$KESTO1.MSG"));
  KESTO_TRY(writer.write_start_codes());
  KESTO_TRY(writer.write_header(header_stamp()));
  KESTO_TRY(writer.write_headings());
  console_.locate(kPositionRow, kPositionLabelColumn);
  console_.print("Conf#");
  const std::span<const std::uint8_t> held = order_ ? reader_->all_held() : std::span<const std::uint8_t>{};
  KESTO_TRY(held.empty() ? list_as_read(writer, totals) : list_formatted_ahead(writer, held, totals));
  if (config_.CnfnTotals == 'Y') KESTO_TRY(write_summary_page(*display_, layout, totals));
  KESTO_TRY(writer.write_end_codes());
  return copy_message_file("$KESTO2.MSG");
}

// Each record read as its row comes: in file order, or sorted when the
// records could not all be held, each with its own read and its own error.
Status ReportRun::list_as_read(CnfnWriter& writer, ReportTotals& totals) {
  ConfRecord conference;
  for (std::uint32_t position = 1; position <= record_count_; ++position) {
    const std::uint32_t record = order_ ? (*order_)[position] : position;
    constexpr std::uint32_t kAhead = ConfReader::kPrefetchAhead;
    if (order_ && position + kAhead <= record_count_) reader_->prefetch((*order_)[position + kAhead]);
    if (Status read = reader_->read_into(record, conference); !read) {
      KESTO_TRY(pass_input_error(read.error()));
      continue;  // a record that cannot be read gets no row
    }
    if (!writer.lists(conference)) continue;
    KESTO_TRY(writer.list_conference(conference, record - 1, totals));
    show_position(position);
  }
  return {};
}

// Sorted, with every record held: nothing left to read, so the rows are
// formatted ahead on other threads while these are written.
Status ReportRun::list_formatted_ahead(CnfnWriter& writer, std::span<const std::uint8_t> held, ReportTotals& totals) {
  RowsAhead rows(writer, *order_, held, net_names_.entries.size() - 1, RowsAhead::helpers_to_use());
  // Nothing else reaches the screen meanwhile: the colour is set once.
  console_.set_color(7, 0);
  TalliedCount<kFourPlaceCount> shown(position_count_, kPositionRow, kPositionColumn, 1,
                                      std::max<std::uint32_t>(record_count_, 1), true);
  auto at = shown.start();
  for (std::uint32_t b = 0; b < rows.batch_count(); ++b) {
    const RowsAhead::Batch& batch = rows.next();
    for (const RowsAhead::Row& row : batch.rows()) {
      if (Status written = writer.list_formatted_row(row.text); !written) {
        shown.finish(at);
        return written;
      }
      shown.show(at, row.position);
    }
    totals.add(batch.totals());
  }
  shown.finish(at);
  return {};
}

// The sysop's text, line by line, with CR LF line ends.
Status ReportRun::copy_message_file(std::string_view name) {
  ErrorOr<std::filesystem::path> path = paths_.resolve(name);
  if (!path || !file_exists(*path)) return {};
  ErrorOr<TextReader> in = TextReader::open(*path, name);
  if (!in) return pass_input_error(in.error());
  while (!in->at_end()) {
    ErrorOr<std::string> line = in->read_line();
    if (!line) return pass_input_error(line.error());
    KESTO_TRY(display_->write_line(*line));
  }
  return {};
}

void ReportRun::show_position(std::uint32_t position) {
  console_.set_color(7, 0);
  position_count_.show(kPositionRow, kPositionColumn, kFourPlaceCount, position, true);
}

// SOURCE_DATE_EPOCH (seconds, UTC) when set, so that a run can be repeated
// byte for byte; otherwise the local time.
LocalDateTime ReportRun::header_stamp() {
  if (std::optional<std::string> epoch = environment_.getenv("SOURCE_DATE_EPOCH")) {
    std::int64_t seconds = 0;
    const char* end = epoch->data() + epoch->size();
    auto [stop, ec] = std::from_chars(epoch->data(), end, seconds);
    using namespace std::chrono;
    // Far enough from the years a calendar holds that days never overflow.
    constexpr std::int64_t kCalendarSeconds = std::int64_t{32767} * 366 * 86400;
    if (ec == std::errc{} && stop == end && seconds > -kCalendarSeconds && seconds < kCalendarSeconds) {
      const sys_seconds t{std::chrono::seconds{seconds}};
      const sys_days day = floor<days>(t);
      const year_month_day date{day};
      const hh_mm_ss time{t - day};
      if (date.ok())
        return {static_cast<int>(date.year()),
                static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day())),
                static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count())};
    }
  }
  return console_.now();
}

void ReportRun::finish() {
  reader_.reset();
  conferences_.reset();
  console_.set_color(7, 0);
  console_.clear_screen();
}

bool ReportRun::go_past(const Error& error) {
  // Told at the end unless a written menu is told instead.
  console_.set_outcome(failure_note("kestor", error));
  failure_ = describe(error);
  switch (error.number) {
    case kPathNotFound:
      console_.print_line(" ");
      say_failure("ERROR 76: Path Not Found. Check Config Filenames!");
      say_failure(describe(error));
      console_.wait_seconds(3);
      return end_aborted();
    case kPermissionDenied:
      console_.print_line(" ");
      say_failure("ERROR 70: ACCESS TO " + (about_display_file(error) ? "CNFN" : error.file) +
                  " FILE DENIED; In Use!!");
      // Denied for another cause than a program holding the file: say which.
      if (!error.share_violation) say_failure(describe(error));
      console_.bell();
      console_.wait_seconds(3);
      return end_aborted();
    default:
      say_failure("ERROR: # " + format_free(error.number) + " Occured...");
      if (!error.file.empty()) say_failure(describe(error));
      console_.wait_seconds(1);
      error_flag_ = true;
      return true;
  }
}

Status ReportRun::pass_input_error(const Error& error) {
  if (go_past(error)) return {};
  return error;
}

bool ReportRun::about_display_file(const Error& error) const {
  return error.file.empty() || error.file == output_name_;
}

bool ReportRun::stop_on(const Error& error) {
  if (go_past(error)) end_aborted();
  return false;
}

bool ReportRun::end_aborted() {
  aborted_ = true;
  console_.wait_seconds(1);
  console_.set_color(7, 0);
  display_.reset();  // a menu not finished never replaces the one callers see
  if (several() && !output_name_.empty()) {
    // The records stay for the files after this one.
    say_failure(" >>>> " + output_name_ + " NOT WRITTEN <<<<");
    return false;
  }
  say_failure(" >>>> PROGRAM ABORTED <<<<");
  reader_.reset();
  conferences_.reset();
  return false;
}

// "kestor: 4 of 5 menus written: C:\PCB\GEN\CNFN (5 conferences), CNFN10 (2),
// ...; CNFN50 not written: ..." The names after the first are cut to the
// file's name, as they share its folder.
std::string ReportRun::several_note() const {
  const auto written =
      std::count_if(outcomes_.begin(), outcomes_.end(), [](const FileOutcome& o) { return o.written; });
  std::string note = "kestor: ";
  if (written < static_cast<std::ptrdiff_t>(outcomes_.size())) note += std::to_string(written) + " of ";
  note += std::to_string(outcomes_.size()) + " menus written";
  std::string done, failed;
  bool first = true;
  for (const FileOutcome& o : outcomes_) {
    const std::string name = first ? o.name : o.name.substr(o.name.find_last_of("\\:/") + 1);
    if (o.written)
      done += (done.empty() ? ": " : ", ") + name + " (" +
              (first ? counted(o.listed, "conference") : format_plain(static_cast<double>(o.listed))) + ")";
    else
      failed += "; " + name + " not written: " + o.failure;
    first = false;
  }
  return note + done + failed;
}

void ReportRun::say_failure(std::string_view line) {
  console_.print_line(line);
  also_to_standard_error(console_, line);
}

}  // namespace

int run_kestor(Console& console, DosPaths& paths, const std::vector<std::string>& args,
               const ReportEnvironment& environment) {
  return ReportRun(console, paths, environment).run(args);
}

}  // namespace kesto::report
