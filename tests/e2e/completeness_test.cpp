// Black-box tests of the report's completeness: a change of logging interval and the clock
// changes miss no record, while a gap still does; a day without a rain value is marked apart
// from a dry day; a station whose sensors give nothing shows its strip and figures.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                             {"BAR Maison", "2", gen::Kind::BAR}};

// Exports of the month `mois` of 2024 and of the months around it, one record every 10
// minutes, the weather filled.
std::vector<gen::Export> Exports(int mois, const std::vector<gen::Station>& stations = kStations) {
  std::vector<gen::Export> exports;
  for (int m = mois - 1; m <= mois + 1; ++m) {
    exports.push_back(gen::ExportMois(stations, m, 2024, 10));
    gen::RemplitMeteo(exports.back(), 3 + m);
  }
  return exports;
}

// Writes the exports of Exports(mois) and runs the tool on that month; returns the report.
std::string Rapport(const Sandbox& s, int mois, const std::vector<gen::Export>& exports) {
  for (int m = mois - 1; m <= mois + 1; ++m) s.Ecrit(m, 2024, exports[m - mois + 1]);
  const std::string nom = "2024-" + std::string(mois < 10 ? "0" : "") + std::to_string(mois);
  const RunResult r = s.LanceAvec({nom});
  EXPECT_EQ(0, r.status) << r.erreurs;
  return s.Lit("Resume-Mois-OMM_" + nom + ".html");
}

// The text of the section of station `station`.
std::string_view Section(std::string_view page, std::string_view station) {
  const auto debut = page.find("data-station=\"" + std::string(station) + "\"");
  if (debut == std::string_view::npos) return {};
  return page.substr(debut, page.find("</section>", debut) - debut);
}

// Every window of both stations complete: 4 a day at the ISS station, 1 at the BAR.
void ExpectToutesCompletes(std::string_view page, const std::string& cas) {
  EXPECT_EQ(1u, Compte(Section(page, "ISS Jardin"), "<p>124 fenêtres complètes sur 124.")) << cas;
  EXPECT_EQ(1u, Compte(Section(page, "BAR Maison"), "<p>31 fenêtres complètes sur 31.")) << cas;
  EXPECT_EQ(2u, Compte(page, "Toutes les fenêtres du mois sont complètes.")) << cas;
}

// March 2024 at 10 minutes but for the local days 5 to 7 at 1 minute: the 1-minute steps are
// the month's most frequent, yet every window is complete, each by its own interval. A gap of
// 3 hours in those days still leaves its windows partial.
TEST(Completeness, AChangeOfIntervalMissesNoRecordAndAGapStillDoes) {
  for (const bool trou : {false, true}) {
    std::vector<gen::Export> exports = Exports(3);
    gen::Export& mars = exports[1];
    mars.releves.clear();
    gen::AjouteReleves(mars, "01/03/2024 00:00", "05/03/2024 00:00", 10);
    gen::AjouteReleves(mars, "05/03/2024 00:00", "08/03/2024 00:00", 1);
    gen::AjouteReleves(mars, "08/03/2024 00:00", "01/04/2024 00:00", 10);
    if (trou) {
      std::erase_if(mars.releves, [](const gen::Releve& r) {
        return r.horodatage >= "06/03/2024 12:00" && r.horodatage < "06/03/2024 15:00";
      });
    }
    gen::RemplitMeteo(mars, 6);
    Sandbox s;
    const std::string page = Rapport(s, 3, exports);

    EXPECT_EQ(1u, Compte(page, "Intervalle d’enregistrement : 1\u00a0min")) << trou;
    if (!trou) {
      ExpectToutesCompletes(page, "1 minute on days 5 to 7");
      EXPECT_EQ(1u, Compte(page, "12 mars 2024, jour UTC (pression) : 144 / 144 relevés"));
      EXPECT_EQ(1u, Compte(page, "6 mars 2024, jour UTC (pression) : 1440 / 1440 relevés"));
      continue;
    }
    // 11:00 to 14:00 UTC on the 6th: its four windows at the ISS station, its day at the BAR.
    EXPECT_EQ(5u, Compte(page, "class=\"case partielle\""));
    EXPECT_EQ(1u, Compte(page, "6 mars 2024, jour UTC (pression) : 1260 / 1440 relevés"));
    EXPECT_EQ(2u, Compte(page, "<tr><td>6 mars 2024</td>"));
    EXPECT_EQ(1u, Compte(Section(page, "ISS Jardin"), "<p>120 fenêtres complètes sur 124."));
  }
}

// Under the whole-day rule the clock is an hour further from UTC on the whole last Sunday of
// March and an hour nearer on the last Sunday of October (27 October 2024): the UTC day
// before holds 6 records more in March and 6 fewer in October, and is complete.
TEST(Completeness, TheClockChangesMissNoRecord) {
  struct Cas {
    int mois;
    std::string fenetre;
  };
  const Cas kCas[] = {
      {3, "30 mars 2024, jour UTC (pression) : 150 / 150 relevés"},
      {10, "26 octobre 2024, jour UTC (pression) : 138 / 138 relevés"},
  };
  for (const Cas& c : kCas) {
    Sandbox s;
    const std::string page = Rapport(s, c.mois, Exports(c.mois));
    ExpectToutesCompletes(page, c.fenetre);
    EXPECT_EQ(1u, Compte(page, c.fenetre));
  }
}

// A dry month but for the 12th, whose rain window (05:59 UTC on the 12th to 05:59 UTC on the
// 13th) has no rain value: a bar of 0 mm on every other day and no band there, a band on the
// 12th.
TEST(Completeness, ADayWithoutARainValueIsMarkedApartFromADryDay) {
  std::vector<gen::Export> exports = Exports(3);
  for (gen::Export& e : exports) {
    for (gen::Releve& r : e.releves) r.stations[0].pluie = "0.0";
  }
  for (gen::Releve& r : exports[1].releves) {
    if (r.horodatage >= "12/03/2024 07:00" && r.horodatage < "13/03/2024 07:00") {
      r.stations[0].pluie = "----";
    }
  }
  Sandbox s;
  const std::string page = Rapport(s, 3, exports);

  const std::string_view iss = Section(page, "ISS Jardin");
  EXPECT_EQ(30u, Compte(iss, "<rect class=\"barre s-pluie\" data-serie=\"pluie\""));
  EXPECT_EQ(1u, Compte(iss, "<rect class=\"sans-valeur\" data-sans-valeur="));
  EXPECT_EQ(1u, Compte(iss,
                       "data-sans-valeur=\"pluie\" x=\"35.5%\" y=\"0\" width=\"3.2%\" "
                       "height=\"100%\"><title>12 mars 2024 : sans valeur (Pluie)</title>"));
  EXPECT_EQ(1u, Compte(iss, "</svg>jour sans valeur</span>"));
  EXPECT_EQ(1u, Compte(iss,
                       "<td>Pluie totale</td><td class=\"nombre\">0,0\u00a0mm</td><td></td>"
                       "<td class=\"nombre\">30\u00a0sur\u00a031"));
}

// A station whose sensors give nothing all month, beside one that does: its figures stand at
// none on 0 of 31 days and its strip shows each window empty of the records the month holds;
// no rain counter is named. A station whose cells no record has (its label past every line's
// end) is one line, whatever the number of such labels.
TEST(Completeness, AStationWithoutAnyValueShowsItsStripAndFigures) {
  const std::vector<gen::Station> stations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                              {"ISS Muette", "3", gen::Kind::ISS}};
  std::vector<gen::Export> exports = Exports(3, stations);
  for (gen::Export& e : exports) {
    for (gen::Releve& r : e.releves) r.stations[1] = {"----", "----", "----", "----", "----"};
  }
  exports[0].labels_seuls = {"ISS Absente", "BAR Absent"};
  Sandbox s;
  const std::string page = Rapport(s, 3, exports);
  for (const char* absente : {"ISS Absente", "BAR Absent"}) {
    const std::string_view section = Section(page, absente);
    EXPECT_EQ(1u, Compte(section,
                         "<p>Aucune valeur ce mois-ci : aucun relevé n’a de cellule "
                         "pour cette station.</p>"))
        << absente;
    EXPECT_EQ(0u, Compte(section, "<rect class=\"case")) << absente;
  }

  const std::string_view muette = Section(page, "ISS Muette");
  EXPECT_EQ(1u, Compte(muette, "<p>Aucune valeur ce mois-ci.</p>"));
  EXPECT_EQ(0u, Compte(muette, "data-graphe="));
  EXPECT_EQ(0u, Compte(muette, "class=\"compteur\""));
  EXPECT_EQ(24u, Compte(muette, "<td class=\"nombre\">0\u00a0sur\u00a031"));
  EXPECT_EQ(1u, Compte(muette, "<p>0 fenêtres complètes sur 124."));
  EXPECT_EQ(124u, Compte(muette, "<rect class=\"case vide\""));
  EXPECT_EQ(1u,
            Compte(muette, "12 mars 2024, jour UTC (humidité, rafale) : 0 / 144 relevés</title>"));
  EXPECT_EQ(31u, Compte(muette, "<tr><td>"));
  EXPECT_EQ(1u, Compte(Section(page, "ISS Jardin"), "<p>124 fenêtres complètes sur 124."));
}

}  // namespace
}  // namespace omm::e2e
