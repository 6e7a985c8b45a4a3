// The kestodm executable run unattended: answers from standard input, a
// plain log on standard output, over a source file as sysops have them.
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/merge/kestodm_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {
namespace {

struct Finished {
  int exit_status = -1;
  std::string log;
};

// kestodm in the test's folder, standard input from `input`, no terminal.
Finished run_kestodm_program(const TempDir& dir, const std::string& args, const std::string& input) {
  dir.write("answers.txt", input);
  const std::string command = "cd '" + dir.path().string() + "' && TERM=dumb '" + KESTO_BIN_DIR + "/kestodm' " + args +
                              " < answers.txt > out.log 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("out.log")};
}

// An old menu exported to text: a title, column headings, rules, blank
// lines and page breaks among the conferences, names in any case, some
// descriptions longer than the 60 columns taken, trailing blanks, CR LF
// line ends and no line end after the last line.
struct SourceFile {
  std::string text;
  // Upper-cased 13-character name -> the description a conference of that name gets.
  std::map<std::string, std::string> descriptions;

  void line(const std::string& l) { text += l + "\r\n"; }
  void conference(const std::string& name, const std::string& desc) {
    line(example_line(name, desc));
    descriptions[upper_key13(name)] = desc.substr(0, 60);
  }
  static std::string upper_key13(const std::string& name) {
    std::string key = padded(name, 13);
    for (char& c : key)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
  }
};

std::string topic_name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "Topic %03d", n);
  return name;
}

class UnattendedMerge : public ::testing::Test {
 protected:
  UnattendedMerge() {
    source.line("                The Kesto BBS - Conference List");
    source.line("");
    source.line("Conference           Description");
    source.line(std::string(79, '='));
    source.conference("Main Board", "General chat and news for every caller   ");
    source.conference("ham radio", "Amateur radio: nets, packet and swap meets");
    for (int n = 1; n <= 260; ++n) {
      if (n % 7 == 0) continue;  // not in the list: those conferences keep their descriptions
      std::string name = topic_name(n);
      if (n % 2 == 0)
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string desc = "All about topic " + std::to_string(n);
      if (n % 5 == 0) desc += ", with a long tail that runs past the sixty columns taken";
      if (n % 3 == 0) desc += "      ";
      source.conference(name, desc);
      if (n % 40 == 0) {
        source.line("");
        source.line("   -- more --");
        source.line("Page " + std::to_string(n / 40 + 1));
      }
    }
    // The same line twice gives the same description whichever comes first.
    source.conference("Chess", "Correspondence chess and ladders");
    source.conference("CHESS", "Correspondence chess and ladders");
    source.line(std::string(79, '-'));
    source.text += "Totals: 261 conferences";

    // The conferences: the main board, every topic, a lower-case name,
    // names missing from the list, and records without a name.
    dat = conf_bytes("Main Board");
    names.push_back("Main Board");
    for (int n = 1; n <= 250; ++n) {
      const std::string name = n % 11 == 0 ? "TOPIC " + std::to_string(1000 + n) : topic_name(n);
      dat += conf_bytes(name);
      names.push_back(name);
      if (n % 50 == 0) {
        dat += conf_bytes("");
        names.push_back("");
      }
    }
    for (const char* name : {"HAM RADIO", "chess", "Unlisted"}) {
      dat += conf_bytes(name);
      names.push_back(name);
    }
    dat += std::string(126, '\0');
    names.push_back("");
    dir.write("KESTO.DAT", dat);
    dir.write("DESCS.TXT", source.text);
  }

  SourceFile source;
  std::string dat;
  std::vector<std::string> names;  // of the records in order
  TempDir dir;
};

TEST_F(UnattendedMerge, SlashATakesEveryListedDescriptionAndLogsTheMatchCount) {
  const Finished done = run_kestodm_program(dir, "/A", "DESCS.TXT\n1\n20\n22\n60\n");
  EXPECT_EQ(done.exit_status, 0) << done.log;

  const std::string merged = dir.read("KESTO.DAT");
  ASSERT_EQ(merged.size(), dat.size());
  int matches = 0;
  for (std::size_t r = 0; r < names.size(); ++r) {
    const std::string original = dat.substr(r * 126, 126);
    std::string expected = original;
    auto listed = source.descriptions.find(SourceFile::upper_key13(names[r]));
    if (!names[r].empty() && listed != source.descriptions.end()) {
      expected = with_desc(original, listed->second);
      ++matches;
    }
    EXPECT_EQ(merged.substr(r * 126, 126), expected) << "record " << r + 1 << " '" << names[r] << "'";
  }
  // Main Board, HAM RADIO, chess, and the topics listed under their own
  // numbers (every seventh is not listed, every eleventh has another name).
  EXPECT_EQ(matches, 3 + 250 - 250 / 7 - 250 / 11 + 250 / 77);

  EXPECT_EQ(done.log.find('\x1b'), std::string::npos);
  for (const std::string& line :
       std::vector<std::string>{std::string(28, ' ') + " Kesto Description Merge",
                                "         Enter SourceFile Drv:\\PATH\\FILENAME => DESCS.TXT",
                                "         Enter Position (Column #) where the Conference NAME Begins => 1",
                                std::string(29, ' ') + "AutoMatic Mode Processing",
                                std::string(24, ' ') + "KESTODM: Matches Found:  " + std::to_string(matches)}) {
    EXPECT_NE(done.log.find(line + "\n"), std::string::npos) << line << "\n" << done.log;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
}

// From cron the log says which conferences took a description: one line
// each, in record order, before the match count.
TEST_F(UnattendedMerge, SlashALogsEachConferenceThatTookADescription) {
  const Finished done = run_kestodm_program(dir, "/A", "DESCS.TXT\n1\n20\n22\n60\n");
  ASSERT_EQ(done.exit_status, 0) << done.log;
  std::size_t at = 0;
  for (std::size_t r = 0; r < names.size(); ++r) {
    auto listed = source.descriptions.find(SourceFile::upper_key13(names[r]));
    if (names[r].empty() || listed == source.descriptions.end()) continue;
    std::string number = std::to_string(r);
    std::string desc = listed->second;
    desc.erase(desc.find_last_not_of(' ') + 1);
    std::string name = names[r];
    name.resize(13, ' ');
    const std::string line = "CONF#" + std::string(4 - number.size(), ' ') + number + " " + name + " " + desc + "\n";
    const std::size_t found = done.log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << done.log;
    at = found + line.size();
  }
  EXPECT_NE(done.log.find("KESTODM: Matches Found:", at), std::string::npos) << done.log;
}

TEST_F(UnattendedMerge, EndOfInputAtTheFirstKeyAbortsWithFailure) {
  const Finished done = run_kestodm_program(dir, "", "DESCS.TXT\n1\n20\n22\n60\n");
  EXPECT_NE(done.exit_status, 0);
  EXPECT_NE(done.log.find(std::string(27, ' ') + "Program KESTODM Aborting...\n"), std::string::npos) << done.log;
  EXPECT_EQ(dir.read("KESTO.DAT"), dat);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
}

TEST_F(UnattendedMerge, KeysComeFromStandardInputInManualMode) {
  // Enter takes the main board's description, Q ends at the next conference.
  const Finished done = run_kestodm_program(dir, "", "DESCS.TXT\n1\n20\n22\n60\n\nq");
  EXPECT_NE(done.exit_status, 0);
  const std::string merged = dir.read("KESTO.DAT");
  EXPECT_EQ(merged.substr(0, 126), with_desc(dat.substr(0, 126), "General chat and news for every caller"));
  EXPECT_EQ(merged.substr(126), dat.substr(126));
}

// kestodm started with pipes for standard input and output, the signals of
// the test left to it with their default actions.
class RunningKestodm {
 public:
  explicit RunningKestodm(const TempDir& dir) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::signal(sig, SIG_DFL);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "dumb", 1);
      ::execl(KESTO_BIN_DIR "/kestodm", "kestodm", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~RunningKestodm() {
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  bool type(const std::string& text) const {
    return ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  // Reads the log until it holds `text`; false when the output ended first.
  bool wait_for(const std::string& text) {
    char buffer[4096];
    while (log_.find(text) == std::string::npos) {
      ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      log_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  bool signal(int sig) const { return ::kill(pid_, sig) == 0; }
  // The wait status once it has ended.
  int wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    return status;
  }
  const std::string& log() const { return log_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool reaped_ = false;
  std::string log_;
};

class SignalledMerge : public UnattendedMerge, public ::testing::WithParamInterface<int> {};

// The signal comes while the review waits for the sysop's key, KESTO.TMP
// written: the file goes, and the run ends as the signal ends a program, so
// that a shell sees 128 + its number.
TEST_P(SignalledMerge, RemovesTheScratchFileAndEndsByTheSignal) {
  RunningKestodm kestodm(dir);
  ASSERT_TRUE(kestodm.started());
  ASSERT_TRUE(kestodm.type("DESCS.TXT\n1\n20\n22\n60\n"));
  ASSERT_TRUE(kestodm.wait_for("Found!")) << kestodm.log();
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
  ASSERT_TRUE(kestodm.signal(GetParam()));
  const int status = kestodm.wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << "\n" << kestodm.log();
  EXPECT_EQ(WTERMSIG(status), GetParam());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
  EXPECT_EQ(dir.read("KESTO.DAT"), dat);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledMerge, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& param) { return std::string(sigabbrev_np(param.param)); });

}  // namespace
}  // namespace kesto::testing
