// A folder for kestodm's review: five records, three of them named, and a
// source that finds two of them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/merge/kestodm_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {

// Records 2 and 3 have no name (blanks, zero bytes): never shown or asked
// about. Sorted, the source is CHESS, HAM RADIO, MAIN BOARD: Main Board and
// ham Radio are found, Games is not and shows HAM RADIO as closest match.
inline const std::string kMain = conf_bytes("Main Board");
inline const std::string kBlank = conf_bytes("");
inline const std::string kNeverWritten(126, '\0');
inline const std::string kGames = conf_bytes("Games");
inline const std::string kHam = conf_bytes("ham Radio", "old description");
inline const std::string kMainDesc = "The main board of the BBS, news and chat";
inline const std::string kHamDesc = "Amateur radio: packet, nets and swap meets";

inline std::string records(const std::string& main, const std::string& games, const std::string& ham) {
  return main + kBlank + kNeverWritten + games + ham;
}

class MergeReview : public ::testing::Test {
 protected:
  MergeReview() {
    dir.write("KESTO.DAT", records(kMain, kGames, kHam));
    dir.write("DESCS.TXT", crlf_lines({example_line("MAIN BOARD", kMainDesc), example_line("Chess", "Chess by mail"),
                                       example_line("Ham Radio", kHamDesc)}));
  }
  bool scratch_left() const { return std::filesystem::exists(dir.path() / "KESTO.TMP"); }
  TempDir dir;
};

inline const std::string kMainTaken = with_desc(kMain, kMainDesc);
inline const std::string kHamTaken = with_desc(kHam, kHamDesc);

}  // namespace kesto::testing
