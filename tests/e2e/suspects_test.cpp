// Black-box tests of the suspect readings: the summary keeps every value, the report lists
// each finding with the record's own time and marks the daily values resting on one, and
// the command line tells how many there are on standard error, the exit status unchanged;
// --ecarte-suspects summarises the readings left once those out of range and spikes are out.
#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <functional>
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

// ----- --ecarte-suspects

// Returns `texte`, a number of the export, moved by `ecart`, written with one decimal.
std::string Decale(const std::string& texte, double ecart) {
  double v = 0;
  std::from_chars(texte.data(), texte.data() + texte.size(), v);
  char tampon[32];
  const auto fin =
      std::to_chars(tampon, tampon + sizeof tampon, v + ecart, std::chars_format::fixed, 1);
  return std::string(tampon, fin.ptr);
}

// One injected fault: the cell of quantity `cellule` of station `station` in the record
// `horodatage` of export `mois` (2 to 4) becomes what `valeur` makes of it; `ecarte` when
// --ecarte-suspects leaves that reading out.
struct Faute {
  std::string_view cas;
  int mois;
  std::string_view horodatage;
  std::size_t station;
  std::string gen::Mesures::*cellule;
  std::function<std::string(const std::string&)> valeur;
  bool ecarte;
};

std::function<std::string(const std::string&)> Vaut(std::string v) {
  return [v](const std::string&) { return v; };
}
std::function<std::string(const std::string&)> Plus(double ecart) {
  return [ecart](const std::string& texte) { return Decale(texte, ecart); };
}

const std::vector<Faute>& Fautes() {
  using M = gen::Mesures;
  static const std::vector<Faute> fautes = {
      {"temperature hors limites", 3, "12/03/2024 14:00", 0, &M::temperature, Vaut("85.0"), true},
      {"humidite hors limites", 3, "13/03/2024 10:00", 0, &M::humidite, Vaut("105"), true},
      {"rafale hors limites", 3, "14/03/2024 12:00", 0, &M::rafale, Vaut("350.0"), true},
      {"pression hors limites", 3, "15/03/2024 08:00", 1, &M::pression, Vaut("1200.0"), true},
      {"pluie hors limites", 3, "22/03/2024 09:00", 0, &M::pluie, Vaut("-5.0"), true},
      {"pic de temperature", 3, "16/03/2024 15:00", 0, &M::temperature, Plus(8), true},
      {"pic d'humidite", 3, "17/03/2024 04:00", 0, &M::humidite, Plus(-30), true},
      {"pic de pression", 3, "18/03/2024 20:00", 1, &M::pression, Plus(6), true},
      {"pic au premier releve de l'export", 3, "01/03/2024 00:00", 0, &M::temperature, Plus(8),
       true},
      {"pic au dernier releve de l'export", 3, "31/03/2024 23:50", 0, &M::temperature, Plus(-8),
       true},
      {"pic au dernier releve de l'export d'avant", 2, "29/02/2024 23:50", 1, &M::pression,
       Plus(-6), true},
      {"saut de pluie", 3, "20/03/2024 12:00", 0, &M::pluie, Plus(60), true},
      {"temperature bloquee : reste", 3, "25/03/2024 02:00", 0, &M::temperature, Vaut("11.1"),
       false},
  };
  return fautes;
}

// The temperature of the stuck run: the same from 25/03 00:00 to 07:00.
void Bloque(std::vector<gen::Export>& exports) {
  for (auto& releve : exports[1].releves) {
    if (releve.horodatage.starts_with("25/03/2024") && releve.horodatage <= "25/03/2024 07:00")
      releve.stations[0].temperature = "11.1";
  }
}

// The rain counter rises by 500 mm at 23/03 12:00 and keeps the rise until its reset: a
// rise beyond 40 mm a minute, whose first reading alone is a spike.
void Hausse(std::vector<gen::Export>& exports, bool marque) {
  for (auto& releve : exports[1].releves) {
    if (!releve.horodatage.starts_with("23/03/2024") || releve.horodatage < "23/03/2024 12:00")
      continue;
    std::string& pluie = releve.stations[0].pluie;
    pluie = marque && releve.horodatage == "23/03/2024 12:00" ? "----" : Decale(pluie, 500);
  }
}

// The exports with every fault; with `marque`, each reading left out is the missing mark.
std::vector<gen::Export> ExportsFautifs(bool marque) {
  std::vector<gen::Export> exports = Exports();
  Bloque(exports);
  Hausse(exports, marque);
  for (const Faute& f : Fautes()) {
    std::string& cellule = gen::A(exports[f.mois - 2], f.horodatage).stations[f.station].*f.cellule;
    cellule = marque && f.ecarte ? "----" : f.valeur(cellule);
  }
  return exports;
}

// --ecarte-suspects gives the summary of the exports whose left-out cells hold the missing
// mark; the faults do change it, the stuck run stays.
TEST(EcarteSuspects, GivesTheSummaryOfTheExportsWithoutTheLeftOutReadings) {
  Sandbox ecarte, marque, tout;
  Ecrit(ecarte, ExportsFautifs(false));
  Ecrit(tout, ExportsFautifs(false));
  Ecrit(marque, ExportsFautifs(true));
  const RunResult r = ecarte.LanceAvec({"--ecarte-suspects", "--sans-classeur", "2024-03"});
  ASSERT_EQ(0, r.status) << r.erreurs;
  ASSERT_EQ(0, marque.LanceAvec({"--sans-classeur", "2024-03"}).status);
  ASSERT_EQ(0, tout.LanceAvec({"--sans-classeur", "2024-03"}).status);
  const std::string resume = ecarte.Lit(kResume);
  EXPECT_EQ(marque.Lit(kResume), resume);
  EXPECT_NE(tout.Lit(kResume), resume);
  EXPECT_EQ(std::string::npos, resume.find("85.0"));
  EXPECT_EQ("13 releves suspects : voir " + (ecarte.dossier / kRapport).string() + "\n", r.erreurs)
      << "the findings are told as without the option, and the rain counter, without its "
         "reading below 0 mm, is recognised";
}

// Each fault alone: the summary of the exports with that cell as the missing mark when the
// option leaves it out, of the exports as they are when it keeps it.
TEST(EcarteSuspects, EachFaultAloneIsLeftOutOrKept) {
  for (const Faute& f : Fautes()) {
    Sandbox ecarte, attendu;
    std::vector<gen::Export> exports = Exports();
    if (!f.ecarte) Bloque(exports);
    std::string& cellule = gen::A(exports[f.mois - 2], f.horodatage).stations[f.station].*f.cellule;
    const std::string lue = cellule;
    cellule = f.valeur(lue);
    Ecrit(ecarte, exports);
    if (f.ecarte) cellule = "----";
    Ecrit(attendu, exports);
    ASSERT_EQ(
        0, ecarte.LanceAvec({"--ecarte-suspects", "--sans-rapport", "--sans-classeur", "2024-03"})
               .status)
        << f.cas;
    ASSERT_EQ(0, attendu.LanceAvec({"--sans-rapport", "--sans-classeur", "2024-03"}).status);
    EXPECT_EQ(attendu.Lit(kResume), ecarte.Lit(kResume)) << f.cas;
  }
}

// February's export goes on to 01/03 01:20 (00:20 UTC), as an export taken a little late
// does: March's first records repeat it. Each copy of a reading left out is left out.
TEST(EcarteSuspects, EachCopyOfARepeatedReadingIsLeftOut) {
  using M = gen::Mesures;
  struct Copie {
    std::string_view horodatage;
    std::string M::*cellule;
    std::function<std::string(const std::string&)> valeur;
  };
  const Copie kCopies[] = {
      {"01/03/2024 01:00", &M::rafale, Vaut("350.0")},
      {"01/03/2024 01:10", &M::temperature, Plus(-8)},
      {"01/03/2024 01:20", &M::humidite, Vaut("105")},
  };
  std::vector<gen::Export> avec[2];
  for (const bool marque : {false, true}) {
    std::vector<gen::Export>& exports = avec[marque];
    exports = Exports();
    for (const Copie& c : kCopies) {
      std::string& cellule = gen::A(exports[1], c.horodatage).stations[0].*c.cellule;
      cellule = marque ? "----" : c.valeur(cellule);
    }
    for (const gen::Releve& r : exports[1].releves) {
      if (r.horodatage > "01/03/2024 01:20" || !r.horodatage.starts_with("01/03/2024")) break;
      exports[0].releves.push_back(r);
    }
  }
  Sandbox ecarte, marque, tout;
  Ecrit(ecarte, avec[0]);
  Ecrit(tout, avec[0]);
  Ecrit(marque, avec[1]);
  const std::vector<std::string> sans = {"--sans-rapport", "--sans-classeur", "2024-03"};
  std::vector<std::string> avec_option = sans;
  avec_option.insert(avec_option.begin(), "--ecarte-suspects");
  ASSERT_EQ(0, ecarte.LanceAvec(avec_option).status);
  ASSERT_EQ(0, marque.LanceAvec(sans).status);
  ASSERT_EQ(0, tout.LanceAvec(sans).status);
  EXPECT_EQ(marque.Lit(kResume), ecarte.Lit(kResume));
  EXPECT_NE(tout.Lit(kResume), ecarte.Lit(kResume));
}

// The report says that the option was on, lists each reading left out and each daily value
// that changed, before and after; without the option it has no such section.
TEST(EcarteSuspects, TheReportListsTheReadingsLeftOutAndTheValuesChanged) {
  Sandbox s;
  std::vector<gen::Export> exports = Exports();
  gen::A(exports[1], "12/03/2024 14:00").stations[0].temperature = "85.0";
  std::string& pluie = gen::A(exports[1], "20/03/2024 12:00").stations[0].pluie;
  pluie = Decale(pluie, 60);
  Ecrit(s, exports);
  ASSERT_EQ(0, s.LanceAvec({"--sans-classeur", "2024-03"}).status);
  EXPECT_EQ(0u, Compte(s.Lit(kRapport), "Relevés écartés"));
  // The 12th's Tx and the 20th's rain rest on the readings: marked on the charts, in their
  // tables and in the figures.
  EXPECT_LT(1u, Compte(s.Lit(kRapport), "class=\"suspect\""));

  ASSERT_EQ(0, s.LanceAvec({"--ecarte-suspects", "--sans-classeur", "2024-03"}).status);
  const std::string page = s.Lit(kRapport);
  // Left out, the reading is no value's: only the reading notes' sign stays.
  EXPECT_EQ(1u, Compte(page, "class=\"suspect\""));
  EXPECT_EQ(1u, Compte(page, "<h2>Relevés écartés</h2>\n<p>Option <code>--ecarte-suspects"));
  EXPECT_EQ(1u, Compte(page,
                       "<tr><td>ISS Jardin</td><td>12/03/2024 14:00</td><td>Température</td>"
                       "<td class=\"nombre\">85,0\u00a0°C</td><td>hors limites</td></tr>"));
  const auto tx = page.find(
      "<tr><td>ISS Jardin</td><td>12 mars 2024</td><td>Tx</td>"
      "<td class=\"nombre\">85,0\u00a0°C</td><td class=\"nombre\">");
  ASSERT_NE(std::string::npos, tx) << "the maximum of the 12th changed";
  EXPECT_EQ(3u, Compte(page, "<tr><td>ISS Jardin</td>"))
      << "two readings, one value changed: the spike of rain is no day's rain";
}

// The dialogue never leaves a reading out.
TEST(EcarteSuspects, TheDialogueKeepsEveryReading) {
  Sandbox dialogue, ligne;
  for (Sandbox* s : {&dialogue, &ligne}) Ecrit(*s, ExportsFautifs(false));
  ASSERT_EQ(0, dialogue.Lance("3\n2024\n").status);
  ASSERT_EQ(0, ligne.LanceAvec({"--sans-classeur", "2024-03"}).status);
  EXPECT_EQ(ligne.Lit(kResume), dialogue.Lit(kResume));
}

}  // namespace
}  // namespace omm::e2e
