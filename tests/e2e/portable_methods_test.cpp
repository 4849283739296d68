// The tool built with the portable line ends and cell search on every processor writes the
// sample month's summary and report byte for byte as the tool does, whichever methods the
// tool chooses for the processor that runs the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

namespace fs = std::filesystem;

// Runs `sandbox`'s executable on the sample exports of March 2024, copied beside it.
void LanceExemple(const Sandbox& sandbox) {
  for (const char* nom : {"WLL_2024-02.txt", "WLL_2024-03.txt", "WLL_2024-04.txt"}) {
    fs::copy_file(fs::path(RESUME_OMM_EXEMPLES) / nom, sandbox.dossier / nom);
  }
  const RunResult r = sandbox.Lance("3\n2024\n");
  ASSERT_EQ(0, r.status) << r.erreurs;
  ASSERT_EQ("", r.erreurs);
}

TEST(PortableMethods, WriteTheSampleMonthAsTheToolDoes) {
  Sandbox outil;
  Sandbox portable;
  fs::copy_file(RESUME_OMM_EXE_PORTABLE, portable.executable, fs::copy_options::overwrite_existing);
  ASSERT_NO_FATAL_FAILURE(LanceExemple(outil));
  ASSERT_NO_FATAL_FAILURE(LanceExemple(portable));
  for (const char* nom : {"Resume-Mois-OMM_2024-03.csv", "Resume-Mois-OMM_2024-03.html"}) {
    const std::string attendu = outil.Lit(nom);
    EXPECT_GT(attendu.size(), 1000u) << nom;
    EXPECT_TRUE(attendu == portable.Lit(nom)) << nom << " differs";
  }
}

}  // namespace
}  // namespace omm::e2e
