// Black-box tests of the month's report: written beside every installed summary in both
// modes and skipped with --sans-rapport, a failure that leaves the summary installed, and
// a page that holds its charts, figures and completeness and nothing from outside.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kResume = "Resume-Mois-OMM_2024-03.csv";
const std::string kRapport = "Resume-Mois-OMM_2024-03.html";

// Exports of February to April 2024 for `stations`, one record every 10 minutes.
std::vector<gen::Export> Exports(const std::vector<gen::Station>& stations) {
  std::vector<gen::Export> exports;
  for (int mois = 2; mois <= 4; ++mois) {
    exports.push_back(gen::ExportMois(stations, mois, 2024, 10));
    gen::RemplitMeteo(exports.back(), 7 + mois);
  }
  return exports;
}

void Ecrit(const Sandbox& s, const std::vector<gen::Export>& exports) {
  for (int mois = 2; mois <= 4; ++mois) s.Ecrit(mois, 2024, exports[mois - 2]);
}

// The text of the chart `graphe` of the station section labelled `station` (HTML text).
std::string_view Graphe(std::string_view page, std::string_view station, std::string_view graphe) {
  const auto section =
      page.find("<section class=\"station\" data-station=\"" + std::string(station));
  if (section == std::string_view::npos) return {};
  const auto fin_section = page.find("</section>", section);
  const auto debut = page.find("data-graphe=\"" + std::string(graphe) + "\"", section);
  if (debut == std::string_view::npos || debut > fin_section) return {};
  return page.substr(debut, page.find("</svg>", debut) - debut);
}

bool EstUtf8(std::string_view texte) {
  for (std::size_t i = 0; i < texte.size();) {
    const auto b = static_cast<unsigned char>(texte[i]);
    const std::size_t n = b < 0x80           ? 1
                          : (b >> 5) == 0x6  ? 2
                          : (b >> 4) == 0xE  ? 3
                          : (b >> 3) == 0x1E ? 4
                                             : 0;
    if (n == 0 || i + n > texte.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(texte[i + k]) >> 6) != 0x2) return false;
    }
    i += n;
  }
  return true;
}

// Both modes write the same report beside the summary; --sans-rapport writes the same
// summary alone.
TEST(Report, WrittenBesideTheSummaryInBothModesUnlessAskedNot) {
  Sandbox s;
  Ecrit(s, Exports({{"ISS Jardin", "1", gen::Kind::ISS}, {"BAR Maison", "2", gen::Kind::BAR}}));

  ASSERT_EQ(0, s.Lance("3\n2024\n").status);
  const std::string resume = s.Lit(kResume), rapport = s.Lit(kRapport);
  EXPECT_TRUE(rapport.starts_with("<!DOCTYPE html>"));

  fs::remove(s.dossier / kResume);
  fs::remove(s.dossier / kRapport);
  const RunResult sans = s.LanceAvec({"--sans-rapport", "2024-03"});
  EXPECT_EQ(0, sans.status) << sans.erreurs;
  EXPECT_FALSE(s.Existe(kRapport));
  EXPECT_EQ(resume, s.Lit(kResume));

  const RunResult avec = s.LanceAvec({"2024-03"});
  EXPECT_EQ(0, avec.status) << avec.erreurs;
  EXPECT_EQ(rapport, s.Lit(kRapport));
  EXPECT_EQ(resume, s.Lit(kResume));
}

// A report that cannot take its place (a folder holds its name) is told in one line with
// status 1, and the summary stays installed; no temporary file is left.
TEST(Report, AFailedReportLeavesTheSummaryInstalled) {
  const std::vector<std::vector<std::string>> kLancements = {{}, {"2024-03"}};
  for (const auto& arguments : kLancements) {
    Sandbox s;
    Ecrit(s, Exports({{"ISS Jardin", "1", gen::Kind::ISS}}));
    fs::create_directory(s.dossier / kRapport);

    const RunResult r = arguments.empty() ? s.Lance("3\n2024\n") : s.LanceAvec(arguments);

    const std::string cas = arguments.empty() ? "dialogue" : "command line";
    EXPECT_EQ(1, r.status) << cas;
    EXPECT_TRUE(r.erreurs.starts_with("Rapport non ecrit (le resume " + kResume +
                                      " est ecrit) : Erreur d'ecriture du fichier : "))
        << cas << r.erreurs;
    EXPECT_EQ(1u, Compte(r.erreurs, "\n")) << cas << r.erreurs;
    EXPECT_NE(std::string::npos, r.erreurs.find(kRapport + " : ")) << cas << r.erreurs;
    EXPECT_FALSE(s.Lit(kResume).empty()) << cas;
    EXPECT_FALSE(s.Existe(kRapport + ".tmp")) << cas;
    EXPECT_TRUE(fs::is_directory(s.dossier / kRapport)) << cas;
  }
}

// Five whole local days without records (10 to 14 March, 9 March 23:00 to 14 March 23:00
// UTC): the charts have one point per day with a value, the figures are marked incomplete,
// the days are listed as not complete, and the page takes nothing from outside.
TEST(Report, ThePageHoldsChartsFiguresAndCompletenessAndNothingFromOutside) {
  const std::vector<gen::Station> stations = {{"ISS Pr\xe9 <nord>", "1", gen::Kind::ISS},
                                              {"BAR Maison", "2", gen::Kind::BAR}};
  std::vector<gen::Export> exports = Exports(stations);
  std::erase_if(exports[1].releves, [](const gen::Releve& r) {
    const int jour = std::stoi(r.horodatage.substr(0, 2));
    return jour >= 10 && jour <= 14;
  });
  Sandbox s;
  Ecrit(s, exports);

  ASSERT_EQ(0, s.Lance("3\n2024\n").status);
  const std::string page = s.Lit(kRapport);

  EXPECT_TRUE(EstUtf8(page));
  for (const char* exterieur :
       {"http:", "https:", "//", "<script", "<link", "<img", "src=", "url(", "@import"}) {
    EXPECT_EQ(0u, Compte(page, exterieur)) << exterieur;
  }
  const std::string pre = "ISS Pré &lt;nord&gt;";
  EXPECT_EQ(1u, Compte(page, "<h2>" + pre + "</h2>"));

  // Missing days: Tn 11 to 14, Tx, the rain (worked over the Tx window) and the UTC day 10
  // to 13.
  const std::string_view temperature = Graphe(page, pre, "temperature");
  EXPECT_EQ(27u, Compte(temperature, "data-serie=\"tn\""));
  EXPECT_EQ(27u, Compte(temperature, "data-serie=\"tx\""));
  EXPECT_EQ(27u, Compte(temperature, "data-serie=\"pluie\""));
  const std::string_view humidite = Graphe(page, pre, "humidite");
  EXPECT_EQ(27u, Compte(humidite, "data-serie=\"hn\""));
  EXPECT_EQ(27u, Compte(humidite, "data-serie=\"raf\""));
  EXPECT_EQ(27u, Compte(Graphe(page, "BAR Maison", "pression"), "data-serie=\"px\""));
  EXPECT_EQ(2u, Compte(page, "<table class=\"chiffres\">"));

  // Four days in a row missing: the means and counts are incomplete, and so is the total.
  for (const char* chiffre : {"Moyenne des Tn", "Moyenne des Tx", "Jours de gel (Tn ≤ 0 °C)",
                              "Pluie totale", "Pression la plus basse"}) {
    EXPECT_EQ(1u, Compte(page, std::string("<tr class=\"incomplet\"><td>") + chiffre + "</td>"))
        << chiffre;
  }
  EXPECT_EQ(1u, Compte(page,
                       "27\u00a0sur\u00a031 <span class=\"marque\">incomplet</span>"
                       "</td><td class=\"nombre\">0</td></tr>\n"
                       "<tr class=\"incomplet\"><td>Moyenne des Tx</td>"));

  // Days 9 to 14 are not complete at either station, the 15th at the ISS alone (its
  // minimum window opened on the 14th at 17:59 UTC).
  for (int jour = 9; jour <= 15; ++jour) {
    const std::string ligne = "<tr><td>" + std::to_string(jour) + " mars 2024</td>";
    EXPECT_EQ(jour == 15 ? 1u : 2u, Compte(page, ligne)) << jour;
  }
  EXPECT_EQ(0u, Compte(page, "<tr><td>20 mars 2024</td>"));
  EXPECT_EQ(4u, Compte(page, "class=\"case vide\" data-fenetre=\"tn\""));
  EXPECT_EQ(4u, Compte(page, "class=\"case partielle\" data-fenetre=\"jour\""));
}

}  // namespace
}  // namespace omm::e2e
