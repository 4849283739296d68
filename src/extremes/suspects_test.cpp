// The checks of suspect readings over a whole scan of generated exports of February to
// April 2024: a clean month has no finding, and each fault injected into one export is
// found (or not) on either side of its limit, with the time the export wrote.
#include "extremes/suspects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "generator/export_generator.h"
#include "support/march_scan.h"
#include "support/test_path.h"

namespace omm {
namespace {

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                             {"BAR Maison", "2", gen::Kind::BAR}};
constexpr std::size_t kIss = 0, kBar = 1;  // ranks in TabStationsValeurs

class SuspectsTest : public testing::Test {
 public:
  void SetUp() override {
    dossier_ = test::CheminDeTest("suspects_");
    std::filesystem::create_directories(dossier_);
  }
  void TearDown() override { std::filesystem::remove_all(dossier_); }

  // Whole-month exports of February, March and April 2024, one record every `pas` minutes,
  // with the generator's weather of `graine`, the same on the three months: it goes on
  // smoothly from one export to the next.
  void Exports(int pas, unsigned graine = 11) {
    for (int mois = 2; mois <= 4; ++mois) {
      exports_[mois - 2] = gen::ExportMois(kStations, mois, 2024, pas);
      gen::RemplitMeteo(exports_[mois - 2], graine);
    }
  }

  // The values of the record of March stamped `horodatage`, of station `s`.
  gen::Mesures& Mars(std::string_view horodatage, std::size_t s = 0) {
    return gen::A(exports_[1], horodatage).stations[s];
  }

  // Writes the three exports, scans them for March 2024 and returns the findings.
  const std::vector<ReleveSuspect>& Scanne() {
    test::ScanneMars2024(extremes_, dossier_, exports_);
    return extremes_.suspects.releves;
  }

  // Sets `valeur` as the cell `champ` of station `s` in the records of March from
  // `debut` (included) for `nombre` records.
  void Ecrit(std::string gen::Mesures::*champ, std::string_view debut, int nombre,
             const std::string& valeur, std::size_t s = kIss) {
    auto& releves = exports_[1].releves;
    auto it = std::find_if(releves.begin(), releves.end(),
                           [&](const gen::Releve& r) { return r.horodatage == debut; });
    for (int k = 0; k < nombre; ++k, ++it) it->stations[s].*champ = valeur;
  }

  // The cell `champ` of station `s` in the March record `horodatage`, plus `ecart`, in tenths.
  std::string Plus(std::string gen::Mesures::*champ, std::string_view horodatage, double ecart,
                   std::size_t s = kIss) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.1f", std::stod(Mars(horodatage, s).*champ) + ecart);
    return texte;
  }

  // Removes `nombre` records of March from `debut`.
  void Retire(std::string_view debut, int nombre) {
    auto& releves = exports_[1].releves;
    auto it = std::find_if(releves.begin(), releves.end(),
                           [&](const gen::Releve& r) { return r.horodatage == debut; });
    releves.erase(it, it + nombre);
  }

  // The reading of `horodatage` made a spike of `ecart` over the readings on either side,
  // which take the value of the one before.
  void Pic(std::string gen::Mesures::*champ, std::string_view avant, std::string_view horodatage,
           std::string_view apres, double ecart, std::size_t s = kIss) {
    const std::string base = Mars(avant, s).*champ;
    Mars(horodatage, s).*champ = Plus(champ, avant, ecart, s);
    Mars(apres, s).*champ = base;
  }

  std::filesystem::path dossier_;
  gen::Export exports_[3];
  Extremes extremes_;
};

constexpr std::string_view kNomsMesures[] = {"temperature", "humidite", "rafale", "pluie",
                                             "pression"};
constexpr std::string_view kNomsControles[] = {"hors-limites", "pic", "bloque"};

// "station mesure controle valeur debut[ - fin]" for each finding, one per line; a spike
// without its value, which is the generator's reading moved by the injected step.
std::string Decrit(const std::vector<ReleveSuspect>& releves, std::int64_t debut_mois) {
  std::string texte;
  for (const ReleveSuspect& r : releves) {
    char valeur[32];
    std::snprintf(valeur, sizeof valeur, "%.1f", r.valeur);
    texte += std::to_string(r.station) + " " +
             std::string(kNomsMesures[static_cast<int>(r.mesure)]) + " " +
             std::string(kNomsControles[static_cast<int>(r.controle)]) + " " +
             (r.controle == Controle::Pic ? "" : std::string(valeur) + " ") +
             TexteHorloge(r.minute, debut_mois);
    if (r.minute_fin != r.minute) texte += " - " + TexteHorloge(r.minute_fin, debut_mois);
    texte += "\n";
  }
  return texte;
}

// The generator's weather is smooth: no finding on several seeds and logging intervals,
// which pins the false-alarm rate of the limits on such months.
TEST_F(SuspectsTest, CleanGeneratedMonthsHaveNoFinding) {
  for (const int pas : {1, 5, 10, 30, 60}) {
    for (const unsigned graine : {1u, 7u, 2024u}) {
      Exports(pas, graine);
      EXPECT_EQ("", Decrit(Scanne(), extremes_.suspects.debut_mois))
          << "pas " << pas << ", graine " << graine;
    }
  }
}

using M = gen::Mesures;
constexpr auto T = &M::temperature;
constexpr auto H = &M::humidite;
constexpr auto R = &M::rafale;
constexpr auto P = &M::pression;
constexpr auto Pl = &M::pluie;

// Each fault is injected into March's generated export (one record every `pas` minutes),
// whose clean months have no finding: exactly the findings listed are found.
TEST_F(SuspectsTest, InjectedFaultsAreFoundOnTheirSideOfTheLimit) {
  struct Cas {
    std::string_view nom;
    int pas;
    std::function<void(SuspectsTest&)> injecte;
    std::string_view attendu;
  };
  const Cas kCas[] = {
      {"temperature at +60", 10, [](auto& t) { t.Ecrit(T, "12/03/2024 14:00", 2, "60.0"); }, ""},
      {"temperature above +60", 10, [](auto& t) { t.Ecrit(T, "12/03/2024 14:00", 2, "60.1"); },
       "0 temperature hors-limites 60.1 12/03/2024 14:00\n"
       "0 temperature hors-limites 60.1 12/03/2024 14:10\n"},
      {"temperature below -80", 10, [](auto& t) { t.Ecrit(T, "12/03/2024 14:00", 1, "-80.1"); },
       "0 temperature hors-limites -80.1 12/03/2024 14:00\n"},
      {"humidity at 100", 10, [](auto& t) { t.Ecrit(H, "12/03/2024 14:00", 2, "100"); }, ""},
      {"humidity above 100", 10, [](auto& t) { t.Ecrit(H, "12/03/2024 14:00", 1, "101"); },
       "0 humidite hors-limites 101.0 12/03/2024 14:00\n"},
      {"humidity below 0", 10, [](auto& t) { t.Ecrit(H, "12/03/2024 14:00", 1, "-1"); },
       "0 humidite hors-limites -1.0 12/03/2024 14:00\n"},
      {"gust at 300", 10, [](auto& t) { t.Ecrit(R, "12/03/2024 14:00", 1, "300.0"); }, ""},
      {"gust above 300", 10, [](auto& t) { t.Ecrit(R, "12/03/2024 14:00", 1, "300.1"); },
       "0 rafale hors-limites 300.1 12/03/2024 14:00\n"},
      {"gust below 0", 10, [](auto& t) { t.Ecrit(R, "12/03/2024 14:00", 1, "-0.1"); },
       "0 rafale hors-limites -0.1 12/03/2024 14:00\n"},
      {"pressure at 870 and 1100", 10,
       [](auto& t) {
         t.Ecrit(P, "12/03/2024 14:00", 2, "870.0", kBar);
         t.Ecrit(P, "13/03/2024 14:00", 2, "1100.0", kBar);
       },
       ""},
      {"pressure out of 870 to 1100", 10,
       [](auto& t) {
         t.Ecrit(P, "12/03/2024 14:00", 1, "869.9", kBar);
         t.Ecrit(P, "13/03/2024 14:00", 1, "1100.1", kBar);
       },
       "1 pression hors-limites 869.9 12/03/2024 14:00\n"
       "1 pression hors-limites 1100.1 13/03/2024 14:00\n"},
      {"rain below 0", 10, [](auto& t) { t.Ecrit(Pl, "12/03/2024 14:00", 1, "-0.2"); },
       "0 pluie hors-limites -0.2 12/03/2024 14:00\n"},
      {"temperature steps of 3", 10,
       [](auto& t) { t.Pic(T, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:10", 3); },
       ""},
      {"temperature spike above 3", 10,
       [](auto& t) { t.Pic(T, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:10", 3.1); },
       "0 temperature pic 12/03/2024 14:00\n"},
      {"temperature spike down", 10,
       [](auto& t) { t.Pic(T, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:10", -3.1); },
       "0 temperature pic 12/03/2024 14:00\n"},
      {"humidity steps of 15", 10,
       [](auto& t) { t.Pic(H, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:10", 15); },
       ""},
      {"humidity spike above 15", 10,
       [](auto& t) { t.Pic(H, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:10", -16); },
       "0 humidite pic 12/03/2024 14:00\n"},
      {"pressure steps of 2", 10,
       [](auto& t) {
         t.Pic(P, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:10", 2, kBar);
       },
       ""},
      {"pressure spike above 2", 10,
       [](auto& t) {
         t.Pic(P, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:10", 2.1, kBar);
       },
       "1 pression pic 12/03/2024 14:00\n"},
      {"a step that stays is no spike", 10,
       [](auto& t) { t.Ecrit(T, "12/03/2024 14:00", 30, t.Plus(T, "12/03/2024 13:50", 5)); }, ""},
      {"spike next to a gap of 40 minutes", 10,
       [](auto& t) {
         t.Pic(T, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:40", 5);
         t.Retire("12/03/2024 14:10", 3);
       },
       ""},
      {"spike next to a gap of 30 minutes", 10,
       [](auto& t) {
         t.Pic(T, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:30", 5);
         t.Retire("12/03/2024 14:10", 2);
       },
       "0 temperature pic 12/03/2024 14:00\n"},
      {"spike on the first record of the export", 10,
       [](auto& t) { t.Mars("01/03/2024 00:00").temperature = t.Plus(T, "01/03/2024 00:10", 5); },
       "0 temperature pic 01/03/2024 00:00\n"},
      {"spike on the last record of the export", 10,
       [](auto& t) { t.Mars("31/03/2024 23:50").temperature = t.Plus(T, "31/03/2024 23:40", 5); },
       "0 temperature pic 31/03/2024 23:50\n"},
      {"rain up by 40 mm a minute", 10,
       [](auto& t) { t.Ecrit(Pl, "12/03/2024 14:00", 30, t.Plus(Pl, "12/03/2024 13:50", 400)); },
       ""},
      {"rain up by more than 40 mm a minute", 10,
       [](auto& t) { t.Ecrit(Pl, "12/03/2024 14:00", 30, t.Plus(Pl, "12/03/2024 13:50", 400.2)); },
       "0 pluie pic 12/03/2024 14:00\n"},
      {"rain up and back", 10,
       [](auto& t) { t.Pic(Pl, "12/03/2024 13:50", "12/03/2024 14:00", "12/03/2024 14:10", 5); },
       "0 pluie pic 12/03/2024 14:00\n"},
      {"rain up for three equal records and back", 10,
       [](auto& t) {
         const std::string base = t.Mars("12/03/2024 13:50").pluie;
         t.Ecrit(Pl, "12/03/2024 14:00", 3, t.Plus(Pl, "12/03/2024 13:50", 5));
         t.Mars("12/03/2024 14:30").pluie = base;
       },
       "0 pluie pic 12/03/2024 14:00 - 12/03/2024 14:20\n"},
      {"temperature equal for 5 h 59 min", 1,
       [](auto& t) { t.Ecrit(T, "12/03/2024 02:00", 360, "4.5"); }, ""},
      {"temperature equal for 6 h", 1, [](auto& t) { t.Ecrit(T, "12/03/2024 02:00", 361, "4.5"); },
       "0 temperature bloque 4.5 12/03/2024 02:00 - 12/03/2024 08:00\n"},
      {"humidity equal at 20 for 6 h", 1,
       [](auto& t) { t.Ecrit(H, "12/03/2024 02:00", 361, "20"); },
       "0 humidite bloque 20.0 12/03/2024 02:00 - 12/03/2024 08:00\n"},
      {"humidity equal at 95 for 6 h", 1,
       [](auto& t) { t.Ecrit(H, "12/03/2024 02:00", 361, "95"); }, ""},
      {"humidity at 100 for 8 h", 1, [](auto& t) { t.Ecrit(H, "12/03/2024 02:00", 481, "100"); },
       ""},
      {"temperature equal across the change to summer time", 10,
       [](auto& t) { t.Ecrit(T, "30/03/2024 20:00", 49, "4.5"); },
       "0 temperature bloque 4.5 30/03/2024 20:00 - 31/03/2024 04:00\n"},
      {"pressure equal for 6 h", 1,
       [](auto& t) { t.Ecrit(P, "12/03/2024 02:00", 361, "1013.0", kBar); },
       "1 pression bloque 1013.0 12/03/2024 02:00 - 12/03/2024 08:00\n"},
  };
  for (const Cas& c : kCas) {
    Exports(c.pas);
    c.injecte(*this);
    const std::string trouve = Decrit(Scanne(), extremes_.suspects.debut_mois);
    EXPECT_EQ(c.attendu, trouve) << c.nom;
  }
}

}  // namespace
}  // namespace omm
