/*
 * Picks the few lines the update needs out of a conference's block, with field() mapping a line
 * number to the string that read_block_lines fills.
 */
#include "update/conf_block.h"

namespace kesto::update {

std::string* ConfBlock::field(int line) {
  switch (line) {
    case 1: return &name;
    case 6: return &net_line;
    case 10: return &message_base;
    case 22: return &door_list;
    case 23: return &security_line;
    case 25: return &bulletin_list;
    case 28: return &script_list;
    case 31: return &directory_list;
    default: return nullptr;
  }
}

void read_block_lines(TextReader& cnames, ErrorHandler& handler, ConfBlock& block, int first, int last) {
  for (int line = first; line <= last; ++line) {
    std::string* kept = block.field(line);
    // Unused lines are still read past to keep the reader in step with `line`; it must stand at
    // line `first` on entry.
    if (kept == nullptr) {
      (void)with_retries(handler, [&] { return cnames.skip_line(); });
      continue;
    }
    auto text = with_retries(handler, [&] { return cnames.read_line(); });
    if (text.ok()) *kept = std::move(text).value();
  }
}

}  // namespace kesto::update
