// A display rendered as text (plain, ANSI or HTML), handed to a writer in
// large pieces as the lines come, so that memory stays bounded whatever the
// file's size.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "shared/files/error.h"
#include "viewer/screen_lines.h"

namespace kesto::viewer {

using Writer = std::function<Status(std::string_view)>;

class RenderedOutput : public LineSink {
 public:
  explicit RenderedOutput(Writer writer) : writer_(std::move(writer)) {}

  void line(std::span<const Cell> cells, bool after_clear) final;
  // Adds the closing text and writes what is left; the first failed write.
  Status finish();

 protected:
  virtual void render_line(std::span<const Cell> cells, bool after_clear) = 0;
  virtual void render_end() {}
  std::string out_;

 private:
  void spill();
  Writer writer_;
  Status status_;
};

// Each code page 437 byte as UTF-8 (byte 0 as a blank).
const std::array<std::string, 256>& utf8_glyphs();

// Plain text for a pipe or a log: the characters of each line without their
// colours and trailing blanks, UTF-8, LF line ends.
class PlainText final : public RenderedOutput {
 public:
  using RenderedOutput::RenderedOutput;

 private:
  void render_line(std::span<const Cell> cells, bool after_clear) override;
};

}  // namespace kesto::viewer
