/*
 * Turns a command line into one run of the viewer and gives back its exit status. Paths are first
 * mapped to the host and the macros' date and time fixed; the run then goes to a picture, to the
 * ANSI and HTML exports, to the terminal view, or to plain text when there is no terminal. On each
 * of these ways a DisplayReader pushes the file's lines into a LineSink, and the sink decides what
 * becomes of them. Files to be written are checked against the suite's own before the display is
 * read.
 */
#include "viewer/kestov.h"

#include <cctype>
#include <optional>
#include <variant>

#include "shared/files/display_file_check.h"
#include "shared/files/file_ops.h"
#include "shared/files/host_io.h"
#include "shared/files/output_file.h"
#include "shared/files/read_through.h"
#include "shared/files/suite_inputs.h"
#include "shared/load_config.h"
#include "shared/text.h"
#include "shared/console/console_backend.h"
#include "shared/console/inert_backend.h"
#include "shared/menu_pieces.h"
#include "shared/program_info.h"
#include "viewer/ansi_export.h"
#include "viewer/command_line.h"
#include "viewer/display_file.h"
#include "viewer/html_export.h"
#include "viewer/pager.h"
#include "viewer/png_export.h"
#include "viewer/rendered_output.h"
#include "viewer/terminal_view.h"

namespace kesto::viewer {
namespace {

// A message that cannot be written is dropped, so the exit status has to carry the failure by
// itself.
void say(int fd, const std::string& text) { (void)host_io::write_all(fd, text.data(), text.size()); }

// The command line's date and time each replace their own part of the clock: with --time alone,
// the date is still today's.
MacroText macro_text(const Options& options, const LocalDateTime& now) {
  MacroText text;
  text.date = options.date.value_or(two_digits(now.month) + "-" + two_digits(now.day) + "-" + two_digits(now.year));
  text.time = options.time.value_or(two_digits(now.hour) + ":" + two_digits(now.minute));
  return text;
}

// The error told about the file as the sysop named it.
std::string failure(const Error& error, FileOperation doing, const std::filesystem::path& file) {
  return "KESTOV: " + describe(error.about(doing, file.string())) + "\n";
}

// Hands every line to each of the exports.
class EveryExport final : public LineSink {
 public:
  // The sink is borrowed, not owned: it must outlive the reading.
  void add(LineSink& sink) { sinks_.push_back(&sink); }
  // More-prompts are not passed on: LineSink's empty prompt() stays in place, and so the exports
  // never stop for one.
  void line(std::span<const Cell> cells, bool after_clear) override {
    for (LineSink* sink : sinks_) sink->line(cells, after_clear);
  }

 private:
  std::vector<LineSink*> sinks_;
};

enum class Format { kAnsi, kHtml };

// One file to be written. The writer inside `output` refers to the OutputFile in `file`, so an
// Export must not move once its output is made; `output` is declared last and is therefore
// destroyed first.
struct Export {
  Format format;
  std::filesystem::path path;
  // Empty until the checks on every export have passed.
  std::optional<OutputFile> file;
  std::unique_ptr<RenderedOutput> output;
};

// What no export may be written over: the display file read, and the
// suite's files of the current folder, with CNAMES where its settings say.
SuiteInputs inputs_of(const std::filesystem::path& display_file) {
  // Settings that cannot be found or read are no error here: the CNAMES path is left empty and the
  // remaining inputs are still guarded.
  DosPaths paths;
  ErrorOr<std::filesystem::path> settings = paths.resolve(kConfigFileName);
  ErrorOr<ConfigRecord> config = settings ? read_config_file(*settings) : ErrorOr<ConfigRecord>(settings.error());
  SuiteInputs inputs(paths, config ? trim_right(config->CnamesPath.str()) : std::string_view{});
  inputs.add(display_file, {display_file.string(), "the display file itself"});
  return inputs;
}

// Writes the ANSI and HTML exports from a single reading of the file. The order carries the
// promise of "nothing written": all paths are checked, then all outputs opened, then the display
// read to its end, and the first commit comes after that.
int write_exports(const Options& options, const MacroText& macros, int err_fd) {
  std::vector<Export> exports;
  if (options.ansi) exports.push_back(Export{Format::kAnsi, *options.ansi, std::nullopt, nullptr});
  if (options.html) exports.push_back(Export{Format::kHtml, *options.html, std::nullopt, nullptr});
  const SuiteInputs inputs = inputs_of(options.file);
  for (const Export& e : exports) {
    if (std::optional<SuiteInputs::Input> input = inputs.written_over(e.path)) {
      say(err_fd, "KESTOV: " + e.path.string() + " is " + input->description + "; nothing written\n");
      return 1;
    }
    // An export is text as a display file is: it replaces no other file.
    if (std::optional<ForeignFile> foreign = foreign_to_display(e.path)) {
      say(err_fd, "KESTOV: " + e.path.string() + " is " + foreign->description + "; nothing written\n");
      return 1;
    }
  }
  // Two exports to one file would replace each other. same_file compares the files rather than the
  // spelling of their paths.
  if (exports.size() == 2 && same_file(exports[0].path, exports[1].path)) {
    say(err_fd, "KESTOV: --ansi and --html name the same file; nothing written\n");
    return 1;
  }
  EveryExport every;
  // The vector has its final size by now, so the references and pointers taken into its elements
  // in this loop stay good.
  for (Export& e : exports) {
    ErrorOr<OutputFile> file = OutputFile::open(e.path, inputs);
    if (!file) {
      say(err_fd, failure(file.error(), FileOperation::kCreate, e.path));
      return 1;
    }
    e.file.emplace(std::move(file).value());
    // Captures the OutputFile inside the optional by reference, not a copy, so the bytes go to the
    // very file committed below.
    Writer writer = [&file = *e.file](std::string_view bytes) { return file.write(bytes); };
    if (e.format == Format::kAnsi)
      e.output = std::make_unique<AnsiExport>(std::move(writer));
    else
      e.output = std::make_unique<HtmlExport>(std::move(writer), options.file.filename().string());
    every.add(*e.output);
  }
  ErrorOr<std::unique_ptr<DisplayReader>> reader = DisplayReader::open(options.file, macros, every);
  // A reader that could not be opened and one that failed midway end up in the same Status, told
  // as one kind of failure.
  Status read = reader ? (*reader)->read_all() : Status(reader.error());
  if (!read) {
    say(err_fd, failure(read.error(), FileOperation::kRead, options.file) + "KESTOV: nothing written\n");
    return 1;
  }
  int status = 0;
  // Each export is finished and committed on its own: if the first fails, the second is still
  // written, and the run ends with 1.
  for (Export& e : exports) {
    // finish() comes before commit(), since the closing text and the bytes still in the buffer
    // have to reach the file first.
    Status written = e.output->finish();
    if (written) written = e.file->commit();
    if (!written) {
      say(err_fd,
          failure(written.error(), FileOperation::kWrite, e.path) + "KESTOV: " + e.path.string() + " is unchanged\n");
      status = 1;
    }
  }
  return status;
}

// The view at the `page`th screen a caller goes on to from the first;
// nullopt past the last, with `screens` the number there are.
std::optional<View> nth_screen(const ScreenLines& lines, std::size_t page, std::size_t& screens) {
  const Pager pager(lines);
  View view = pager.first();
  std::optional<View> found;
  // The loop goes on after the page is found, so that `screens` ends as the full count. With three
  // screens, page 2 is noted on the second pass and returned on the third; page 5 gives nullopt
  // with `screens` at 3, the number the message needs.
  for (screens = 1;; ++screens) {
    if (screens == page) found = view;
    if (pager.at_end(view)) return found;
    view = pager.go_on(view);
  }
}

// Draws the whole display, or with --page one screen of it, and replaces the picture file in one
// step at the end. The display is kept in memory first, as the number of lines or screens must be
// known before anything is drawn.
int write_picture(const Options& options, const MacroText& macros, int err_fd) {
  const std::filesystem::path& out = *options.png;
  const SuiteInputs inputs = inputs_of(options.file);
  if (std::optional<SuiteInputs::Input> input = inputs.written_over(out)) {
    say(err_fd, "KESTOV: " + out.string() + " is " + input->description + "; nothing written\n");
    return 1;
  }
  // A picture replaces only a picture: a mistyped name never takes PCBoard's
  // files or another binary file.
  if (std::optional<ForeignFile> foreign = foreign_to(out, Replaceable::kPngPicture)) {
    say(err_fd, "KESTOV: " + out.string() + " is " + foreign->description + "; nothing written\n");
    return 1;
  }
  // A single page may lie anywhere in the display, so the view's 200,000 lines are kept for it; a
  // picture of everything holds 4,000, which at 16 pixels each is 64,000 pixels high.
  ScreenLines lines(options.page ? kMostViewLines : kMostPictureLines);
  ErrorOr<std::unique_ptr<DisplayReader>> reader = DisplayReader::open(options.file, macros, lines);
  Status read = reader ? (*reader)->read_all() : Status(reader.error());
  if (!read) {
    say(err_fd, failure(read.error(), FileOperation::kRead, options.file) + "KESTOV: nothing written\n");
    return 1;
  }
  // A placeholder: both branches below assign the result or return.
  ErrorOr<std::string> png = Error{};
  if (!options.page) {
    // A display of exactly 4,000 lines is still drawn; the 4,001st sets cut().
    if (lines.cut()) {
      say(err_fd, "KESTOV: " + options.file.string() + " shows more than " + std::to_string(kMostPictureLines) +
                      " lines, more than one picture holds (--page N draws one screen); nothing written\n");
      return 1;
    }
    png = png_of_lines(lines);
  } else {
    std::size_t screens = 0;
    std::optional<View> view = nth_screen(lines, *options.page, screens);
    if (!view) {
      say(err_fd, "KESTOV: --page " + std::to_string(*options.page) + ": " + options.file.string() + " shows " +
                      std::to_string(screens) + (screens == 1 ? " screen" : " screens") + "; nothing written\n");
      // A page past the last screen counts as a wrong command line, not as a failed file.
      return kWrongCommandLine;
    }
    // The screen is drawn off the terminal by the same draw_view the viewer uses, so the picture
    // has the prompt or status line on its last row too.
    Console screen(std::make_unique<InertBackend>());
    draw_view(screen, lines, *view, options.file.filename().string());
    png = png_of_screen(screen);
  }
  // The file is touched just when there is a picture; an error from the drawing is reported
  // through the same message as a failed write.
  Status written = png ? replace_file(out,
                                      std::span(reinterpret_cast<const std::uint8_t*>(png->data()), png->size()),
                                      inputs)
                       : Status(png.error());
  if (!written) {
    say(err_fd, failure(written.error(), FileOperation::kWrite, out) + "KESTOV: " + out.string() + " is unchanged\n");
    return 1;
  }
  return 0;
}

// Lines leave as the buffer fills, so an error can come after part of the text is already out.
int write_plain_text(const Options& options, const MacroText& macros, int out_fd, int err_fd) {
  PlainText text([out_fd](std::string_view bytes) { return host_io::write_all(out_fd, bytes.data(), bytes.size()); });
  ErrorOr<std::unique_ptr<DisplayReader>> reader = DisplayReader::open(options.file, macros, text);
  Status status = reader ? (*reader)->read_all() : Status(reader.error());
  // Writes what is still buffered, and brings up the first write that failed along the way.
  if (status) status = text.finish();
  if (!status) {
    say(err_fd, failure(status.error(), FileOperation::kRead, options.file));
    return 1;
  }
  return 0;
}

// Runs the terminal view and owns the console until it returns. Reading goes on inside
// show_display, which calls back for more, so a read error is known only once the view has closed.
int view(const Options& options, const MacroText& macros, std::unique_ptr<Console> console) {
  ScreenLines lines;
  ErrorOr<std::unique_ptr<DisplayReader>> reader = DisplayReader::open(options.file, macros, lines);
  if (reader) {
    // The file is read on while the first screen waits for a key.
    show_display(*console, lines, options.file.filename().string(), [&reader] { return (*reader)->read_more(); });
  }
  Status status = reader ? (*reader)->status() : Status(reader.error());
  if (!status) {
    std::string message = failure(status.error(), FileOperation::kRead, options.file);
    message.pop_back();  // the line end
    // Said on the normal screen once the terminal is given back.
    console->set_outcome(message);
    return 1;
  }
  return 0;
}

// "-" is standard input. A DOS path ("C:\PCB\GEN\CNFN", the very path
// kestor prints) is mapped as every program maps one; a host path is taken
// as it is given.
constexpr std::string_view kStandardInput = "-";

// A drive letter and colon, or a backslash anywhere, makes a DOS path: "C:CNFN" and "GEN\CNFN" are
// mapped, "gen/CNFN" is not. The cast is needed because isalpha is undefined for negative char
// values.
bool is_dos_path(const std::string& name) {
  const bool drive = name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
  return drive || name.find('\\') != std::string::npos;
}

// "-" means standard input for the file read; as the name of an export it is an ordinary file
// name. Errors name the path as it was given, not the mapped one.
ErrorOr<std::filesystem::path> host_path(DosPaths& paths, const std::filesystem::path& given, FileOperation doing) {
  const std::string name = given.string();
  if (doing == FileOperation::kRead && name == kStandardInput) return std::filesystem::path(kStandardInputPath);
  if (!is_dos_path(name)) return given;
  ErrorOr<std::filesystem::path> host = paths.resolve(name);
  if (!host) return host.error().about(doing, name);
  return host;
}

// The options with every file where it is on the host.
ErrorOr<Options> on_the_host(Options options, const Surroundings& surroundings) {
  DosPaths paths = surroundings.getenv ? DosPaths(surroundings.getenv) : DosPaths();
  // KESTO_TRY returns the first path that fails, so no later one is looked at.
  options.file = KESTO_TRY(host_path(paths, options.file, FileOperation::kRead));
  if (options.ansi) options.ansi = KESTO_TRY(host_path(paths, *options.ansi, FileOperation::kCreate));
  if (options.html) options.html = KESTO_TRY(host_path(paths, *options.html, FileOperation::kCreate));
  if (options.png) options.png = KESTO_TRY(host_path(paths, *options.png, FileOperation::kCreate));
  return options;
}

}  // namespace

// The order of the ways out matters: a reply to the command line, then the picture, then the other
// exports, and the terminal or plain text when no output file was asked for.
int run_kestov(const std::vector<std::string>& args, const Surroundings& surroundings) {
  std::variant<Options, Reply> parsed = parse_command_line(args);
  if (const Reply* reply = std::get_if<Reply>(&parsed)) {
    say(surroundings.err_fd, reply->text);
    return reply->exit_status;
  }
  ErrorOr<Options> mapped = on_the_host(std::get<Options>(parsed), surroundings);
  if (!mapped) {
    // host_path has already put the file and the operation into the error, so failure() is not
    // used here.
    say(surroundings.err_fd, "KESTOV: " + describe(mapped.error()) + "\n");
    return 1;
  }
  const Options& options = *mapped;
  // Taken once, so that a picture and the exports of one run show the same date and time.
  const MacroText macros = macro_text(options, surroundings.now());
  if (options.png) {
    // Checked before the picture is drawn: write_exports compares its own two files with each
    // other, and by then the picture would be in place.
    for (const auto& other : {options.ansi, options.html}) {
      if (other && same_file(*other, *options.png)) {
        say(surroundings.err_fd, "KESTOV: --png and another export name the same file; nothing written\n");
        return 1;
      }
    }
    const int drawn = write_picture(options, macros, surroundings.err_fd);
    // A picture that failed ends the run before any other export is begun.
    if (drawn != 0 || !options.exports()) return drawn;
  }
  if (options.exports()) return write_exports(options, macros, surroundings.err_fd);
  // A file that cannot be read is said before the terminal is taken.
  if (ErrorOr<std::uint64_t> length = file_length(options.file); !length) {
    say(surroundings.err_fd, failure(length.error(), FileOperation::kRead, options.file));
    return 1;
  }
  // No console means line mode, and the plain text goes to out_fd.
  std::unique_ptr<Console> console = surroundings.open_terminal ? surroundings.open_terminal() : nullptr;
  if (console) return view(options, macros, std::move(console));
  return write_plain_text(options, macros, surroundings.out_fd, surroundings.err_fd);
}

}  // namespace kesto::viewer
