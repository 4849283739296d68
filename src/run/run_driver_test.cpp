// Checks that a run of consecutive months reads each export once, by the bytes that the
// process reads from the system over the run, as Linux counts them in /proc/self/io.
#include "run/run_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "generator/export_generator.h"
#include "run/arguments.h"
#include "support/test_path.h"

namespace omm {
namespace {

// The bytes that this process has read so far (rchar), none where the system does not say.
std::optional<std::uint64_t> OctetsLus() {
  std::ifstream io("/proc/self/io");
  std::string nom;
  std::uint64_t valeur = 0;
  while (io >> nom >> valeur) {
    if (nom == "rchar:") return valeur;
  }
  return std::nullopt;
}

TEST(RunMain, ARunOfConsecutiveMonthsReadsEachExportOnce) {
  if (!OctetsLus()) GTEST_SKIP() << "the system does not count the bytes read";
  const std::filesystem::path dossier = test::CheminDeTest("chaine_");
  std::filesystem::create_directories(dossier);
  const std::vector<gen::Station> stations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                              {"BAR Maison", "2", gen::Kind::BAR}};
  std::uint64_t exports = 0, plus_petit = UINT64_MAX;
  for (int mois = 2; mois <= 7; ++mois) {  // February to July 2024
    gen::Export e = gen::ExportMois(stations, mois, 2024, 15);
    gen::RemplitMeteo(e, static_cast<unsigned>(mois));
    const std::filesystem::path chemin = dossier / gen::NomExport(mois, 2024);
    gen::EcritExport(chemin, e);
    exports += std::filesystem::file_size(chemin);
    plus_petit = std::min<std::uint64_t>(plus_petit, std::filesystem::file_size(chemin));
  }
  const std::string texte_dossier = dossier.string();
  const Options options =
      LitArguments({"--dossier", texte_dossier, "--sans-rapport", "--sans-classeur", "2024-03",
                    "2024-04", "2024-05", "2024-06"});
  std::istringstream entree;
  std::ostringstream sortie, erreurs;
  Console console{entree, sortie, erreurs};
  const std::uint64_t avant = *OctetsLus();
  EXPECT_EQ(kExitOk, RunMain(console, options)) << erreurs.str();
  const std::uint64_t lus = *OctetsLus() - avant;
  // Reading any export a second time would pass the exports' size by that export's.
  EXPECT_LE(lus, exports + plus_petit / 2) << "exports of " << exports << " bytes";
  const std::string annonces = sortie.str();  // one summary written each month
  EXPECT_EQ(4, std::count(annonces.begin(), annonces.end(), '\n')) << annonces;
  std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace omm
