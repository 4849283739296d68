// Black-box tests of the tool on a terminal: the screen is cleared first, and after the
// report of a missing export or any error the dialogue waits for one key before it ends;
// the command line, and a dialogue fed by a pipe, never wait. The tool runs on the slave
// side of a pseudo-terminal that the test types into (POSIX only).
#include <gtest/gtest.h>

#include "e2e/harness.h"

#if defined(_WIN32)

namespace omm::e2e {
namespace {

TEST(Terminal, ClearsTheScreenAndWaitsForAKeyAfterAReport) {
  GTEST_SKIP() << "needs a POSIX pseudo-terminal";
}
TEST(Terminal, WaitsForAKeyAfterEveryError) { GTEST_SKIP() << "needs a POSIX pseudo-terminal"; }
TEST(Terminal, AsksARefusedAnswerAgainThenTellsTheFilesWritten) {
  GTEST_SKIP() << "needs a POSIX pseudo-terminal";
}
TEST(Terminal, NoWaitOnTheCommandLineOrOnAPipe) { GTEST_SKIP() << "needs a POSIX pseudo-terminal"; }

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
#include <vector>

namespace omm::e2e {
namespace {

// The tool started in its sandbox folder with a terminal as its standard streams, or with
// a pipe that stays open as its standard input and the terminal as its outputs.
struct SurTerminal {
  explicit SurTerminal(const Sandbox& s, const std::vector<std::string>& arguments = {},
                       bool entree_tube = false) {
    maitre = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(maitre, 0);
    EXPECT_EQ(0, grantpt(maitre));
    EXPECT_EQ(0, unlockpt(maitre));
    const std::string esclave = ptsname(maitre);
    int bouts[2] = {-1, -1};
    if (entree_tube) {
      EXPECT_EQ(0, pipe(bouts));
    }
    std::vector<char*> argv = {const_cast<char*>(s.executable.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    processus = fork();
    if (processus == 0) {
      setsid();
      const int terminal = open(esclave.c_str(), O_RDWR);
      for (int flux = 0; flux < 3; ++flux) dup2(terminal, flux);
      if (entree_tube) dup2(bouts[0], 0);
      if (chdir(s.dossier.c_str()) == 0) execv(argv[0], argv.data());
      _exit(127);
    }
    if (entree_tube) {
      close(bouts[0]);
      tube = bouts[1];
    }
  }
  ~SurTerminal() {
    if (processus > 0 && waitpid(processus, nullptr, WNOHANG) == 0) {
      kill(processus, SIGKILL);
      waitpid(processus, nullptr, 0);
    }
    close(maitre);
    if (tube >= 0) close(tube);
  }

  // Types on the terminal, or writes into the pipe when standard input is one.
  void Tape(std::string_view texte) const {
    const int vers = tube >= 0 ? tube : maitre;
    ASSERT_EQ(static_cast<ssize_t>(texte.size()), write(vers, texte.data(), texte.size()));
  }

  // Reads what the terminal shows until `attendu` appears or `delai` passes.
  bool Attend(std::string_view attendu,
              std::chrono::milliseconds delai = std::chrono::seconds(10)) {
    const auto limite = std::chrono::steady_clock::now() + delai;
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
  int tube = -1;  // the writing end of the input pipe, or -1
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
  EXPECT_EQ(std::optional<int>(2), terminal.Fin(std::chrono::seconds(10)));
  EXPECT_FALSE(s.Existe("Resume-Mois-OMM_2024-03.csv"));
}

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS}};

void EcritMars(const Sandbox& s) {
  for (int mois = 2; mois <= 4; ++mois)
    s.Ecrit(mois, 2024, gen::ExportMois(kStations, mois, 2024, 60));
}

// Every error message of the dialogue is followed by "Tapez une touche." and a wait. (A
// Ctrl-D, byte 4, at the start of a line ends a terminal's input.)
TEST(Terminal, WaitsForAKeyAfterEveryError) {
  struct Cas {
    const char* nom;
    const char* reponses;
    bool abime;  // a bad line at the end of the requested month's export
    const char* message;
  };
  const Cas kCas[] = {
      {"end of input at the month", "\x04", false, "Mois absent :"},
      {"refused year, then the end of input", "3\n20x4\n\x04", false, "Annee absente :"},
      {"bad line", "3\n2024\n", true, "WLL_2024-03.txt, ligne 752, cellule 0 (colonne A) :"},
  };
  for (const Cas& c : kCas) {
    Sandbox s;
    EcritMars(s);
    if (c.abime) s.EcritFichier("WLL_2024-03.txt", s.Lit("WLL_2024-03.txt") + "abime;\r\n");
    SurTerminal terminal(s);
    ASSERT_TRUE(terminal.Attend("(entre 1 et 12) :")) << c.nom << terminal.ecran;
    terminal.Tape(c.reponses);
    const std::string attendu = std::string(c.message);
    ASSERT_TRUE(terminal.Attend("Tapez une touche.")) << c.nom << terminal.ecran;
    const std::size_t message = terminal.ecran.find(attendu);
    EXPECT_NE(std::string::npos, message) << c.nom << terminal.ecran;
    EXPECT_LT(message, terminal.ecran.find("Tapez une touche.")) << c.nom << terminal.ecran;

    EXPECT_EQ(std::nullopt, terminal.Fin(std::chrono::milliseconds(300))) << c.nom;
    terminal.Tape("x");
    EXPECT_EQ(std::optional<int>(1), terminal.Fin(std::chrono::seconds(10))) << c.nom;
  }
}

// On a terminal a refused answer is told and its question asked again, the answers given
// kept; a successful run then tells each file it wrote and waits for a key.
TEST(Terminal, AsksARefusedAnswerAgainThenTellsTheFilesWritten) {
  Sandbox s;
  EcritMars(s);
  SurTerminal terminal(s);
  const std::string kInviteMois = "DONNER LE MOIS DES RELEVES (entre 1 et 12) :";
  ASSERT_TRUE(terminal.Attend(kInviteMois)) << terminal.ecran;
  terminal.Tape("mars\n");
  ASSERT_TRUE(terminal.Attend(
      "Mois refuse : \"mars\" n'est pas un nombre entier entre 1 et 12.\r\n" + kInviteMois))
      << terminal.ecran;
  terminal.Tape("3\n2O24\n");
  const std::string kInviteAnnee = "DONNER L'ANNEE DES RELEVES (4 chiffres) :";
  ASSERT_TRUE(
      terminal.Attend("Annee refusee : \"2O24\" n'est pas un nombre entier entre 1 et "
                      "9999.\r\n" +
                      kInviteAnnee))
      << terminal.ecran;
  terminal.Tape("2024\n");
  const std::string fin =
      "\r\nResume ecrit : " + (s.dossier / "Resume-Mois-OMM_2024-03.csv").string() +
      "\r\nRapport ecrit : " + (s.dossier / "Resume-Mois-OMM_2024-03.html").string() +
      "\r\nClasseur ecrit : " + (s.dossier / "Resume-Mois-OMM_2024-03.xlsx").string() +
      "\r\n\r\nTapez une touche.\r\n";
  ASSERT_TRUE(terminal.Attend(fin)) << terminal.ecran;
  EXPECT_TRUE(terminal.ecran.ends_with("2024\r\n" + fin)) << terminal.ecran;
  EXPECT_EQ(std::string::npos, terminal.ecran.find("DONNER LE MOIS", terminal.ecran.find("3\r\n")))
      << "the month was asked again after it was taken: " << terminal.ecran;

  EXPECT_EQ(std::nullopt, terminal.Fin(std::chrono::milliseconds(300)));  // still waiting
  terminal.Tape("x");
  EXPECT_EQ(std::optional<int>(0), terminal.Fin(std::chrono::seconds(10)));
  EXPECT_TRUE(s.Existe("Resume-Mois-OMM_2024-03.csv"));
  EXPECT_TRUE(s.Existe("Resume-Mois-OMM_2024-03.html"));
  EXPECT_TRUE(s.Existe("Resume-Mois-OMM_2024-03.xlsx"));
}

// Neither the command line on a terminal nor a dialogue whose input is a pipe waits: both
// end at once, the pipe still open, without asking for a key. On a pipe a refused answer
// stops the run, even with good answers after it.
TEST(Terminal, NoWaitOnTheCommandLineOrOnAPipe) {
  Sandbox s;  // no export at all
  {
    SurTerminal terminal(s, {"2024-03"});
    EXPECT_EQ(std::optional<int>(2), terminal.Fin(std::chrono::seconds(10)));
    ASSERT_TRUE(terminal.Attend("introuvable.")) << terminal.ecran;
    EXPECT_EQ(std::string::npos, terminal.ecran.find("\x1b[2J")) << terminal.ecran;
    EXPECT_EQ(std::string::npos, terminal.ecran.find("Tapez")) << terminal.ecran;
  }
  {
    Sandbox mars;
    EcritMars(mars);
    SurTerminal terminal(mars, {}, true);
    ASSERT_TRUE(terminal.Attend("(entre 1 et 12) :")) << terminal.ecran;
    terminal.Tape("mars\n3\n2024\n");
    EXPECT_EQ(std::optional<int>(1), terminal.Fin(std::chrono::seconds(10)));
    ASSERT_TRUE(terminal.Attend("Mois refuse")) << terminal.ecran;
    terminal.Attend("Tapez", std::chrono::milliseconds(300));  // whatever is still on its way
    EXPECT_EQ(std::string::npos, terminal.ecran.find("Tapez")) << terminal.ecran;
    EXPECT_EQ(terminal.ecran.rfind("DONNER LE MOIS"), terminal.ecran.find("DONNER LE MOIS"))
        << terminal.ecran;
    EXPECT_FALSE(mars.Existe("Resume-Mois-OMM_2024-03.csv"));
  }
  {
    SurTerminal terminal(s, {}, true);
    terminal.Tape("3\n2024\n");
    EXPECT_EQ(std::optional<int>(2), terminal.Fin(std::chrono::seconds(10)));
    ASSERT_TRUE(terminal.Attend("Fin du traitement. Tapez une touche.")) << terminal.ecran;
  }
}

}  // namespace
}  // namespace omm::e2e

#endif
