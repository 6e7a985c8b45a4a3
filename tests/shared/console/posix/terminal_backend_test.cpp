// The terminal backend on a pseudo-terminal: what a refresh sends, and which
// signal actions it takes over.
#include "shared/console/posix/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kesto {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the terminal backend on the slave end of a pseudo-terminal and reads what it sends from the
// master end; it also checks the process's signal actions before, during and after. TERM is set
// before a test calls open_console(), which looks up that terminal's entry.
class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    ::setenv("TERM", "xterm-256color", 1);
  }
  void TearDown() override {
    // The console ends first, while slave_ is still open for restoring the terminal.
    console.reset();
    ::close(slave_);
    ::close(master_);
  }
  void open_console() {
    auto backend = TerminalBackend::open(slave_, slave_);
    if (!backend) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    console = std::make_unique<Console>(std::move(backend));
  }
  // Everything the terminal was sent since the last call.
  std::string sent() {
    std::string out;
    char buffer[65536];
    pollfd p{master_, POLLIN, 0};
    // A read with nothing pending would block, so 100 ms of silence marks the end of the output.
    while (::poll(&p, 1, 100) > 0) {
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  std::unique_ptr<Console> console;
  int master_ = -1, slave_ = -1;
};

TEST_F(PseudoTerminal, ARefreshSendsOnlyTheCellsThatChanged) {
  open_console();
  console->locate(1, 1);
  console->print("Hello");
  console->present();
  // This also drains the opening sequences, so the next sent() holds the second refresh alone.
  EXPECT_THAT(sent(), HasSubstr("Hello"));
  console->locate(3, 10);
  console->print("X");
  console->present();
  std::string update = sent();
  EXPECT_THAT(update, HasSubstr("\x1b[3;10H"));
  EXPECT_THAT(update, HasSubstr("X"));
  EXPECT_THAT(update, Not(HasSubstr("Hello")));
  // The cursor move takes 7 bytes and the X one more; the limit leaves room for colour codes but
  // not for a full repaint.
  EXPECT_LT(update.size(), 40u);
  console->present();
  EXPECT_EQ(sent(), "");  // nothing changed, hidden cursor: nothing sent
}

TEST_F(PseudoTerminal, SignalsTheProgramIgnoresStayIgnored) {
  struct sigaction ignore {
  }, saved_hup{}, saved_term{}, now{};
  // Ignored before the backend opens, as under nohup, because the action it finds then decides
  // whether it takes the signal over.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGHUP, &ignore, &saved_hup);
  ::sigaction(SIGTERM, nullptr, &saved_term);
  open_console();
  ::sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  ::sigaction(SIGTERM, nullptr, &now);
  EXPECT_NE(now.sa_handler, SIG_DFL);  // taken over, to restore the terminal
  console.reset();
  ::sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  ::sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, saved_term.sa_handler);
  ::sigaction(SIGHUP, &saved_hup, nullptr);
}

}  // namespace
}  // namespace kesto
