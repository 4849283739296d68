// Black-box tests of the suspect readings: the summary keeps every value, the report lists
// each finding with the record's own time and marks the daily values resting on one, and
// the command line tells how many there are on standard error, the exit status unchanged.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                             {"BAR Maison", "2", gen::Kind::BAR}};
const std::string kResume = "Resume-Mois-OMM_2024-03.csv";
const std::string kRapport = "Resume-Mois-OMM_2024-03.html";

// Exports of February to April 2024, one record every 10 minutes, one weather for the three.
std::vector<gen::Export> Exports() {
  std::vector<gen::Export> exports;
  for (int mois = 2; mois <= 4; ++mois) {
    exports.push_back(gen::ExportMois(kStations, mois, 2024, 10));
    gen::RemplitMeteo(exports.back(), 5);
  }
  return exports;
}

void Ecrit(const Sandbox& s, const std::vector<gen::Export>& exports) {
  for (int mois = 2; mois <= 4; ++mois) s.Ecrit(mois, 2024, exports[mois - 2]);
}

// The text of the section of station `station`.
std::string_view Section(std::string_view page, std::string_view station) {
  const auto debut = page.find("data-station=\"" + std::string(station) + "\"");
  if (debut == std::string_view::npos) return {};
  return page.substr(debut, page.find("</section>", debut) - debut);
}

TEST(Suspects, ACleanMonthTellsNothing) {
  Sandbox s;
  Ecrit(s, Exports());
  const RunResult r = s.LanceAvec({"2024-03"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.erreurs);
  const std::string page = s.Lit(kRapport);
  EXPECT_EQ(2u, Compte(page, "<h3>Relevés suspects</h3>\n<p>Aucun relevé suspect.</p>"));
  EXPECT_EQ(0u, Compte(page, "symbole-suspect\" text-anchor"));
}

// A reading of 85 °C sets the maximum of the 12th: the summary keeps it, the report lists it,
// marks the day's point, its cell in the chart's table and the month's highest maximum,
// and counts one day; a humidity stuck at 47 % for 8 hours is one finding from its first
// record to its last.
TEST(Suspects, FindingsAreListedAndTheValuesRestingOnThemMarked) {
  Sandbox s;
  std::vector<gen::Export> exports = Exports();
  gen::A(exports[1], "12/03/2024 14:00").stations[0].temperature = "85.0";
  for (auto& releve : exports[1].releves) {
    if (releve.horodatage >= "20/03/2024 01:00" && releve.horodatage <= "20/03/2024 09:00" &&
        releve.horodatage.starts_with("20/03/2024")) {
      releve.stations[0].humidite = "47";
    }
  }
  Ecrit(s, exports);

  const RunResult r = s.LanceAvec({"2024-03"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("2 releves suspects : voir " + (s.dossier / kRapport).string() + "\n", r.erreurs);
  EXPECT_NE(std::string::npos, s.Lit(kResume).find("; 85.0 ; 14:00;"))
      << "the summary keeps the value";

  const std::string page = s.Lit(kRapport);
  const std::string_view jardin = Section(page, "ISS Jardin");
  EXPECT_EQ(1u, Compte(jardin,
                       "<tr data-controle=\"hors limites\"><td>12/03/2024 14:00</td>"
                       "<td>Température</td><td class=\"nombre\">85,0\u00a0°C</td>"
                       "<td>hors limites</td><td>de -80,0\u00a0°C à 60,0\u00a0°C</td></tr>"));
  EXPECT_EQ(1u, Compte(jardin,
                       "<tr data-controle=\"bloqué\"><td>20/03/2024 01:00 à 20/03/2024 09:00"
                       "</td><td>Humidité</td><td class=\"nombre\">47\u00a0%</td><td>bloqué</td>"
                       "<td>même valeur 6 h ou plus, sous 95\u00a0%</td></tr>"));
  // The maximum of the 12th, on the chart and in the figures; the humidity minimum of the
  // 20th rests on the stuck run when 47 % is its lowest.
  EXPECT_EQ(1u, Compte(jardin,
                       "<text class=\"symbole-suspect\" text-anchor=\"middle\" "
                       "data-serie=\"tx\""));
  EXPECT_EQ(1u, Compte(jardin,
                       "<td>Tx la plus haute</td><td class=\"nombre\">85,0\u00a0°C "
                       "<span class=\"suspect\" title=\" ⚠ repose sur un relevé "
                       "suspect (hors limites : de -80,0\u00a0°C à 60,0\u00a0°C)\">⚠"));
  EXPECT_EQ(1u, Compte(jardin, "<td>Tx la plus haute</td>"));
  EXPECT_EQ(1u, Compte(jardin, ">85,0 (14:00) <span class=\"suspect\" title=\" ⚠ repose"))
      << "the day's cell in the chart's table of values";
  EXPECT_NE(std::string_view::npos,
            jardin.find("<td class=\"nombre suspect\">1</td></tr>\n<tr><td>Jours de froid intense"))
      << "Tn and Tx";
  EXPECT_EQ(1u, Compte(Section(page, "BAR Maison"), "<p>Aucun relevé suspect.</p>"));
}

// Without the report, the line says how to see the findings.
TEST(Suspects, WithoutTheReportTheLineSaysHowToSeeThem) {
  Sandbox s;
  std::vector<gen::Export> exports = Exports();
  gen::A(exports[1], "12/03/2024 14:00").stations[1].pression = "1200.0";
  Ecrit(s, exports);
  const RunResult r = s.LanceAvec({"--sans-rapport", "2024-03"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("1 releve suspect : relancez sans --sans-rapport pour les voir dans le rapport\n",
            r.erreurs);
}

}  // namespace
}  // namespace omm::e2e
