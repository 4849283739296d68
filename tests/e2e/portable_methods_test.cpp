// The tool built with the portable line ends and cell search on every processor writes the
// summary, report and workbook of the sample month, and of a month of many stations, byte for
// byte as the tool does, whichever methods the tool chooses for the processor that runs the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

namespace fs = std::filesystem;

const char* const kExports[] = {"WLL_2024-02.txt", "WLL_2024-03.txt", "WLL_2024-04.txt"};

// Runs `sandbox`'s executable on the exports of March 2024 of the folder `exports`, copied
// beside it.
void LanceMars(const Sandbox& sandbox, const fs::path& exports) {
  for (const char* nom : kExports) fs::copy_file(exports / nom, sandbox.dossier / nom);
  const RunResult r = sandbox.Lance("3\n2024\n");
  ASSERT_EQ(0, r.status) << r.erreurs;
  ASSERT_EQ("", r.erreurs);
}

// Checks that the tool and the portable tool write the same files from `exports`.
void CompareSurMars(const fs::path& exports) {
  Sandbox outil;
  Sandbox portable;
  fs::copy_file(RESUME_OMM_EXE_PORTABLE, portable.executable, fs::copy_options::overwrite_existing);
  ASSERT_NO_FATAL_FAILURE(LanceMars(outil, exports));
  ASSERT_NO_FATAL_FAILURE(LanceMars(portable, exports));
  for (const char* nom : {"Resume-Mois-OMM_2024-03.csv", "Resume-Mois-OMM_2024-03.html",
                          "Resume-Mois-OMM_2024-03.xlsx"}) {
    EXPECT_TRUE(outil.Lit(nom) == portable.Lit(nom)) << nom << " differs";
  }
}

TEST(PortableMethods, WriteTheSampleMonthAsTheToolDoes) { CompareSurMars(RESUME_OMM_EXAMPLES); }

// Eight outdoor suites and three other stations: lines of several blocks of 64 bytes, whose
// wanted cells lie at every rank within a block.
TEST(PortableMethods, WriteAMonthOfManyStationsAsTheToolDoes) {
  Sandbox exports;
  std::vector<gen::Station> stations;
  for (int k = 1; k <= 8; ++k) {
    stations.push_back({"ISS Poste " + std::to_string(k), std::to_string(k), gen::Kind::ISS});
  }
  stations.push_back({"AGR Serre", "9", gen::Kind::AGR});
  stations.push_back({"INT Maison", "10", gen::Kind::INT});
  stations.push_back({"BAR Maison", "11", gen::Kind::BAR});
  for (const int mois : {2, 3, 4}) {
    gen::Export e = gen::ExportMois(stations, mois, 2024, 20);
    gen::RemplitMeteo(e, 18 + mois);
    exports.Ecrit(mois, 2024, e);
  }
  CompareSurMars(exports.dossier);
}

}  // namespace
}  // namespace omm::e2e
