// Checks that the summary is never seen half-written: an earlier summary survives a run
// that stops, a stale temporary file is replaced, and no temporary file is left behind.
#include "summary/summary_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "state/run_error.h"
#include "support/test_path.h"

namespace omm {
namespace {

std::string LitFichier(const std::filesystem::path& path) {
  std::ifstream fichier(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
}

void EcritFichier(const std::filesystem::path& path, std::string_view octets) {
  std::ofstream(path, std::ios::binary).write(octets.data(), std::ssize(octets));
}

class SummaryFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(dossier_);
    std::filesystem::create_directories(dossier_);
  }
  void TearDown() override { std::filesystem::remove_all(dossier_); }

  std::vector<std::string> Fichiers() const {
    std::vector<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(dossier_)) {
      noms.push_back(entree.path().filename().string());
    }
    std::sort(noms.begin(), noms.end());
    return noms;
  }

  // One folder per test and per process, so that tests run side by side never meet.
  const std::filesystem::path dossier_ = test::CheminDeTest("resume_omm_summary_file_");
  const std::filesystem::path final_ = dossier_ / "Resume-Mois-OMM_2024-03.csv";
};

TEST_F(SummaryFileTest, EarlierSummarySurvivesAFileNeverInstalled) {
  EcritFichier(final_, "ancien\r\n");
  {
    SummaryFile resume;
    CreeResume(resume, final_);
    EXPECT_TRUE(std::filesystem::exists(resume.temp_path));
  }
  EXPECT_EQ("ancien\r\n", LitFichier(final_));
  EXPECT_EQ(std::vector<std::string>{"Resume-Mois-OMM_2024-03.csv"}, Fichiers());
}

TEST_F(SummaryFileTest, InstallReplacesTheSummaryAndAStaleTemporaryFile) {
  EcritFichier(final_, "ancien\r\n");
  EcritFichier(dossier_ / "Resume-Mois-OMM_2024-03.csv.tmp", "un reste bien plus long\r\n");
  {
    SummaryFile resume;
    CreeResume(resume, final_);
    InstalleResume(resume, "nouveau;\r\n");
  }
  EXPECT_EQ("nouveau;\r\n", LitFichier(final_));
  EXPECT_EQ(std::vector<std::string>{"Resume-Mois-OMM_2024-03.csv"}, Fichiers());
}

TEST_F(SummaryFileTest, APageWrittenInPartsIsInstalledWhole) {
  EcritFichier(final_, "ancien\r\n");
  {
    SummaryFile resume;
    CreeResume(resume, final_);
    EcritMorceau(resume, "un;");
    EcritMorceau(resume, "");
    EcritMorceau(resume, std::string(100000, 'x'));
    EXPECT_EQ("ancien\r\n", LitFichier(final_));  // not before it is installed
    InstalleResume(resume, "fin\r\n");
  }
  EXPECT_EQ("un;" + std::string(100000, 'x') + "fin\r\n", LitFichier(final_));
  EXPECT_EQ(std::vector<std::string>{"Resume-Mois-OMM_2024-03.csv"}, Fichiers());
}

// A writer that fills the temporary file by its name (the workbook's library): installed, it
// replaces the earlier file; never installed, what it wrote is removed and the earlier file
// stays.
TEST_F(SummaryFileTest, AFileFilledByItsNameIsInstalledOrRemoved) {
  for (const bool installe : {true, false}) {
    EcritFichier(final_, "ancien");
    {
      SummaryFile resume;
      CreeResume(resume, final_);
      LibereTemporaire(resume);
      EcritFichier(resume.temp_path, "rempli par son nom");
      if (installe) InstalleFichier(resume);
    }
    EXPECT_EQ(installe ? "rempli par son nom" : "ancien", LitFichier(final_)) << installe;
    EXPECT_EQ(std::vector<std::string>{"Resume-Mois-OMM_2024-03.csv"}, Fichiers()) << installe;
  }
}

// Returns the message of the RunError that CreeResume throws for `final_path`, or "".
std::string ErreurCreation(const std::filesystem::path& final_path) {
  SummaryFile resume;
  try {
    CreeResume(resume, final_path);
  } catch (const RunError& e) {
    return e.message;
  }
  return "";
}

// Every message names the summary and the system's reason.
TEST_F(SummaryFileTest, CreationInAMissingFolderIsAnError) {
  const std::filesystem::path absent = dossier_ / "absent" / "Resume-Mois-OMM_2024-03.csv";
  EXPECT_EQ(
      "Erreur d'ecriture du fichier : " + absent.string() + " : fichier ou dossier introuvable",
      ErreurCreation(absent));
}

// A temporary file that this run could not create is not its own: it stays.
TEST_F(SummaryFileTest, ATemporaryNameTakenByAFolderStays) {
  EcritFichier(final_, "ancien\r\n");
  std::filesystem::create_directories(dossier_ / "Resume-Mois-OMM_2024-03.csv.tmp" / "dedans");
  const std::string message = ErreurCreation(final_);
  EXPECT_TRUE(message.starts_with("Erreur d'ecriture du fichier : " + final_.string() + " : "))
      << message;
  const std::string dans_le_chemin = " (un dossier porte le nom du fichier temporaire " +
                                     (dossier_ / "Resume-Mois-OMM_2024-03.csv.tmp").string() +
                                     " : supprimez-le et relancez)";
  EXPECT_TRUE(message.ends_with(dans_le_chemin)) << message;
  EXPECT_GT(message.size(), ("Erreur d'ecriture du fichier : " + final_.string() + " : ").size() +
                                dans_le_chemin.size());
  EXPECT_TRUE(
      std::filesystem::is_directory(dossier_ / "Resume-Mois-OMM_2024-03.csv.tmp" / "dedans"));
  EXPECT_EQ("ancien\r\n", LitFichier(final_));
}

#if !defined(_WIN32)
// A link in place of the temporary file would make the run write wherever it points.
TEST_F(SummaryFileTest, ATemporaryNameTakenByALinkIsRefused) {
  EcritFichier(dossier_ / "ailleurs", "a garder\r\n");
  std::filesystem::create_symlink(dossier_ / "ailleurs",
                                  dossier_ / "Resume-Mois-OMM_2024-03.csv.tmp");
  const std::string message = ErreurCreation(final_);
  EXPECT_TRUE(message.starts_with("Erreur d'ecriture du fichier : " + final_.string())) << message;
  EXPECT_TRUE(message.ends_with(" (un lien symbolique porte le nom du fichier temporaire " +
                                (dossier_ / "Resume-Mois-OMM_2024-03.csv.tmp").string() +
                                " : supprimez-le et relancez)"))
      << message;
  EXPECT_EQ("a garder\r\n", LitFichier(dossier_ / "ailleurs"));
  EXPECT_TRUE(std::filesystem::is_symlink(dossier_ / "Resume-Mois-OMM_2024-03.csv.tmp"));
}
#endif

// Write-protected is the owner's write permission removed (the read-only attribute on
// Windows): it counts even for a user whom the system lets write anyway.
TEST_F(SummaryFileTest, AWriteProtectedSummaryIsLeftAsItIs) {
  namespace fs = std::filesystem;
  EcritFichier(final_, "ancien\r\n");
  fs::permissions(final_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const fs::perms droits = fs::status(final_).permissions();
  EXPECT_EQ("Fichier protege en ecriture : " + final_.string(), ErreurCreation(final_));
  EXPECT_EQ("ancien\r\n", LitFichier(final_));
  EXPECT_EQ(droits, fs::status(final_).permissions());
  EXPECT_EQ(std::vector<std::string>{"Resume-Mois-OMM_2024-03.csv"}, Fichiers());
  fs::permissions(final_, fs::perms::owner_write, fs::perm_options::add);
}

// A folder in the way of the summary makes the rename fail: the folder stays as it was
// and the temporary file goes.
TEST_F(SummaryFileTest, FailedRenameIsAnErrorAndLeavesNoTemporaryFile) {
  std::filesystem::create_directories(final_ / "dedans");
  {
    SummaryFile resume;
    CreeResume(resume, final_);
    try {
      InstalleResume(resume, "nouveau;\r\n");
      ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
      EXPECT_TRUE(
          e.message.starts_with("Erreur d'ecriture du fichier : " + final_.string() + " : "))
          << e.message;
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(final_ / "dedans"));
  EXPECT_EQ(std::vector<std::string>{"Resume-Mois-OMM_2024-03.csv"}, Fichiers());
}

#if !defined(_WIN32)
// An interrupt while the summary is being made removes the temporary file and ends the
// process by that very signal; the earlier summary stays.
TEST_F(SummaryFileTest, AnInterruptRemovesTheTemporaryFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EcritFichier(final_, "ancien\r\n");
  for (const int signal : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(
        {
          SummaryFile resume;
          CreeResume(resume, final_);
          if (std::filesystem::exists(resume.temp_path)) std::raise(signal);
        },
        testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_EQ(std::vector<std::string>{"Resume-Mois-OMM_2024-03.csv"}, Fichiers()) << signal;
    EXPECT_EQ("ancien\r\n", LitFichier(final_)) << signal;
  }
}

extern "C" void GestionnaireDuTest(int) {}

// While the temporary file exists an interrupt is the run's; then it finds the handling it
// had before. A signal ignored from the start stays ignored.
TEST_F(SummaryFileTest, TheInterruptsAreGivenBack) {
  const auto avant_int = std::signal(SIGINT, GestionnaireDuTest);
  const auto avant_term = std::signal(SIGTERM, SIG_IGN);
  {
    SummaryFile resume;
    CreeResume(resume, final_);
    const auto pendant_int = std::signal(SIGINT, SIG_DFL);
    std::signal(SIGINT, pendant_int);
    EXPECT_NE(GestionnaireDuTest, pendant_int);
    EXPECT_NE(SIG_DFL, pendant_int);
    const auto pendant_term = std::signal(SIGTERM, SIG_IGN);
    EXPECT_EQ(SIG_IGN, pendant_term);
  }
  EXPECT_EQ(GestionnaireDuTest, std::signal(SIGINT, avant_int));
  EXPECT_EQ(SIG_IGN, std::signal(SIGTERM, avant_term));
}
#endif

}  // namespace
}  // namespace omm
