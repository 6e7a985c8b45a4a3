// One conference's block of 33 lines in CNAMES, as far as the update uses it.
#pragma once

#include <string>

#include "shared/files/text_file.h"
#include "update/error_handler.h"

namespace kesto::update {

inline constexpr int kBlockLines = 33;

struct ConfBlock {
  std::string name;            // line 1
  std::string net_line;        // line 6: NetId of a new or renamed conference
  std::string message_base;    // line 10
  std::string door_list;       // line 22
  std::string security_line;   // line 23: SecLevel
  std::string bulletin_list;   // line 25
  std::string script_list;     // line 28
  std::string directory_list;  // line 31

  // The field kept for a line number of the block; nullptr for unused lines.
  std::string* field(int line);
};

// Reads lines first..last of the block. A line that cannot be read (CNAMES
// ends inside the block) is given up by the handler and stays empty.
void read_block_lines(TextReader& cnames, ErrorHandler& handler, ConfBlock& block, int first, int last);

}  // namespace kesto::update
