// Checks that the summary is never seen half-written: an earlier summary survives a run
// that stops, a stale temporary file is replaced, and no temporary file is left behind.
#include "summary/summary_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "state/run_error.h"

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
  const std::filesystem::path dossier_ =
      std::filesystem::path(testing::TempDir()) /
      ("resume_omm_summary_file_" +
       std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
       std::to_string(std::random_device{}()));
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

TEST_F(SummaryFileTest, CreationInAMissingFolderIsAnError) {
  const std::filesystem::path absent = dossier_ / "absent" / "Resume-Mois-OMM_2024-03.csv";
  SummaryFile resume;
  try {
    CreeResume(resume, absent);
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ("Erreur d'ecriture du fichier : " + absent.string() + ".tmp", e.message);
  }
}

// A folder in the way of the summary makes the rename fail: the folder stays as it was
// and the temporary file goes.
TEST_F(SummaryFileTest, FailedRenameIsAnErrorAndLeavesNoTemporaryFile) {
  std::filesystem::create_directories(final_ / "dedans");
  {
    SummaryFile resume;
    CreeResume(resume, final_);
    EXPECT_THROW(InstalleResume(resume, "nouveau;\r\n"), RunError);
  }
  EXPECT_TRUE(std::filesystem::is_directory(final_ / "dedans"));
  EXPECT_EQ(std::vector<std::string>{"Resume-Mois-OMM_2024-03.csv"}, Fichiers());
}

}  // namespace
}  // namespace omm
