/*
 * Draws lines or a console screen as a PNG by way of ANSI text held in memory. Both public
 * functions feed an AnsiInMemory row by row and hand its text to png_of_ansi, which has two
 * bodies: one that calls libansilove, and one that returns an error in a build without it.
 */
#include "viewer/png_export.h"

#include <array>
#include <span>

#include "viewer/ansi_export.h"

#ifdef KESTO_PNG
#include <ansilove.h>
#include <sys/mman.h>
#endif

namespace kesto::viewer {
namespace {

// The lines in ANSI, each under the one before: a clear would draw the next
// screen over the last.
class AnsiInMemory final : public LineSink {
 public:
  // The writer holds `this`, so the object must stay where it was made.
  AnsiInMemory() : export_([this](std::string_view bytes) { return keep(bytes); }, FullLines::kWrapped) {}
  void line(std::span<const Cell> cells, bool /*after_clear*/) override { export_.line(cells, false); }
  // Moves the text out, so it is called once, after the last line.
  ErrorOr<std::string> finish() {
    KESTO_TRY(export_.finish());
    return std::move(ansi_);
  }

 private:
  Status keep(std::string_view bytes) {
    ansi_ += bytes;
    return {};
  }
  // Declared before export_, so that it exists before the export that writes into it and outlives
  // it.
  std::string ansi_;
  AnsiExport export_;
};

#ifdef KESTO_PNG

Error ansilove_failure(ansilove_ctx& ctx) {
  Error error{ctx.error == ANSILOVE_MEMORY_ERROR || ctx.error == ANSILOVE_GD_ERROR ? kOutOfMemory : kDeviceIoError};
  error.reason = std::string("drawing the picture: ") + ansilove_error(&ctx);
  return error;
}

ErrorOr<std::string> png_of_ansi(const std::string& ansi) {
  ansilove_ctx ctx;
  ansilove_options options;
  if (ansilove_init(&ctx, &options) != 0) return ansilove_failure(ctx);
  // The input as ansilove_loadfile leaves it, mapped, so that
  // ansilove_clean unmaps it as its own.
  const std::size_t mapped = ansi.empty() ? 1 : ansi.size();
  // mmap refuses a length of 0, so an empty text still maps one byte, while ctx.length stays 0.
  void* buffer = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (buffer == MAP_FAILED) {
    ansilove_clean(&ctx);
    return Error{kOutOfMemory};
  }
  ansi.copy(static_cast<char*>(buffer), ansi.size());
  ctx.buffer = static_cast<std::uint8_t*>(buffer);
  ctx.maplen = mapped;
  ctx.length = ansi.size();
  options.font = ANSILOVE_FONT_CP437;
  options.bits = kPictureCellWidth;
  options.columns = kScreenCols;
  ErrorOr<std::string> png = Error{};
  if (ansilove_ansi(&ctx, &options) == 0)
    png = std::string(reinterpret_cast<const char*>(ctx.png.buffer), static_cast<std::size_t>(ctx.png.length));
  else
    png = ansilove_failure(ctx);
  // Last, because it releases the context: the picture or the error text has been copied out by
  // now.
  ansilove_clean(&ctx);
  return png;
}

#else

ErrorOr<std::string> png_of_ansi(const std::string&) {
  Error error{kIllegalArgument};
  error.reason = "this kestov was built without libansilove, which draws the pictures";
  return error;
}

#endif

}  // namespace

ErrorOr<std::string> png_of_lines(const ScreenLines& lines) {
  AnsiInMemory ansi;
  for (std::size_t line = 0; line < lines.size(); ++line) ansi.line(lines.cells(line), false);
  return png_of_ansi(KESTO_TRY(ansi.finish()));
}

ErrorOr<std::string> png_of_screen(const Console& console) {
  AnsiInMemory ansi;
  std::array<Cell, kScreenCols> row;
  for (int r = 1; r <= kScreenRows; ++r) {
    // Console cells count from 1 and the array from 0: column 80 goes to row[79].
    for (int c = 1; c <= kScreenCols; ++c) row[static_cast<std::size_t>(c - 1)] = console.cell(r, c);
    ansi.line(row, false);
  }
  return png_of_ansi(KESTO_TRY(ansi.finish()));
}

}  // namespace kesto::viewer
