// Black-box tests of the tool on a terminal: the screen is cleared first, and after the
// report of a missing export the tool waits for one key before it ends. The tool runs on
// the slave side of a pseudo-terminal that the test types into (POSIX only).
#include <gtest/gtest.h>

#include "e2e/harness.h"

#if defined(_WIN32)

namespace omm::e2e {
namespace {

TEST(Terminal, ClearsTheScreenAndWaitsForAKeyAfterAReport) {
  GTEST_SKIP() << "needs a POSIX pseudo-terminal";
}

}  // namespace
}  // namespace omm::e2e

#else

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace omm::e2e {
namespace {

// The tool started in its sandbox folder with a terminal as its standard streams.
struct SurTerminal {
  explicit SurTerminal(const Sandbox& s) {
    maitre = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(maitre, 0);
    EXPECT_EQ(0, grantpt(maitre));
    EXPECT_EQ(0, unlockpt(maitre));
    const std::string esclave = ptsname(maitre);
    processus = fork();
    if (processus == 0) {
      setsid();
      const int terminal = open(esclave.c_str(), O_RDWR);
      for (int flux = 0; flux < 3; ++flux) dup2(terminal, flux);
      if (chdir(s.dossier.c_str()) == 0) {
        execl(s.executable.c_str(), s.executable.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
  }
  ~SurTerminal() {
    if (processus > 0 && waitpid(processus, nullptr, WNOHANG) == 0) {
      kill(processus, SIGKILL);
      waitpid(processus, nullptr, 0);
    }
    close(maitre);
  }

  void Tape(std::string_view texte) const {
    ASSERT_EQ(static_cast<ssize_t>(texte.size()), write(maitre, texte.data(), texte.size()));
  }

  // Reads what the terminal shows until `attendu` appears or ten seconds pass.
  bool Attend(std::string_view attendu) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ecran.find(attendu) == std::string::npos) {
      if (std::chrono::steady_clock::now() > limite) return false;
      pollfd attente{maitre, POLLIN, 0};
      if (poll(&attente, 1, 100) <= 0) continue;
      char octets[256];
      const ssize_t lus = read(maitre, octets, sizeof octets);
      if (lus <= 0) return false;
      ecran.append(octets, static_cast<std::size_t>(lus));
    }
    return true;
  }

  // The exit status once the tool ends within `delai`; nullopt while it still runs.
  std::optional<int> Fin(std::chrono::milliseconds delai) const {
    const auto limite = std::chrono::steady_clock::now() + delai;
    do {
      int etat = 0;
      if (waitpid(processus, &etat, WNOHANG) == processus) {
        return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
      }
      usleep(10000);
    } while (std::chrono::steady_clock::now() < limite);
    return std::nullopt;
  }

  int maitre = -1;
  pid_t processus = -1;
  std::string ecran;
};

TEST(Terminal, ClearsTheScreenAndWaitsForAKeyAfterAReport) {
  Sandbox s;  // no export at all: the previous month's is reported
  SurTerminal terminal(s);
  ASSERT_TRUE(terminal.Attend("(entre 1 et 12) :")) << terminal.ecran;
  EXPECT_EQ(0u, terminal.ecran.find("\x1b[2J")) << terminal.ecran;
  terminal.Tape("3\n");
  ASSERT_TRUE(terminal.Attend("(4 chiffres) :")) << terminal.ecran;
  terminal.Tape("2024\n");
  ASSERT_TRUE(terminal.Attend("Fin du traitement. Tapez une touche.")) << terminal.ecran;

  EXPECT_EQ(std::nullopt, terminal.Fin(std::chrono::milliseconds(300)));  // still waiting
  terminal.Tape("x");
  EXPECT_EQ(std::optional<int>(0), terminal.Fin(std::chrono::seconds(10)));
  EXPECT_FALSE(s.Existe("Resume-Mois-OMM_2024-03.csv"));
}

}  // namespace
}  // namespace omm::e2e

#endif
