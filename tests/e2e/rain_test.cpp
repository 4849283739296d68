// Black-box tests of the rain of the day on the sample month: its counter, reset at local
// midnight, gives the rain of the WMO days (06 UTC to 06 UTC); the same rain on a counter
// reset at 06 UTC gives the same summary, each day the counter's last reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calendar/hiver_ete.h"
#include "e2e/harness.h"

namespace omm::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kResume = "Resume-Mois-OMM_2024-03.csv";
const std::string kRapport = "Resume-Mois-OMM_2024-03.html";
constexpr int kJour = 1440;

std::string LitFichier(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

std::vector<std::string> Decoupe(const std::string& texte, const std::string& separateur) {
  std::vector<std::string> morceaux;
  std::size_t debut = 0;
  for (std::size_t fin; (fin = texte.find(separateur, debut)) != std::string::npos;) {
    morceaux.push_back(texte.substr(debut, fin - debut));
    debut = fin + separateur.size();
  }
  morceaux.push_back(texte.substr(debut));
  return morceaux;
}

std::string Joint(const std::vector<std::string>& morceaux, const std::string& separateur) {
  std::string texte;
  for (std::size_t i = 0; i < morceaux.size(); ++i) {
    texte += (i ? separateur : "") + morceaux[i];
  }
  return texte;
}

// The UTC minutes since 1970 of a record "dd/mm/yyyy hh:nn", by the whole-day summer rule.
long InstantUtc(const std::string& horodatage) {
  using namespace std::chrono;
  const year_month_day date{year{std::stoi(horodatage.substr(6, 4))},
                            month{static_cast<unsigned>(std::stoi(horodatage.substr(3, 2)))},
                            day{static_cast<unsigned>(std::stoi(horodatage.substr(0, 2)))}};
  const long jours = sys_days{date}.time_since_epoch().count();
  return jours * kJour + std::stoi(horodatage.substr(11, 2)) * 60 +
         std::stoi(horodatage.substr(14, 2)) - 60 * HiverEteDate(date);
}

// How the sample exports' rain counter is written: as the generator wrote it (reset at local
// midnight); reset between the last record before 05:59 UTC and the first one at or after
// it; or as a rolling total of the last 24 hours. Each gains what the original gained from
// record to record.
enum class Compteur { Minuit, A6hUtc, Glissant24h };

// The sample exports as lines, and the index of the ISS station's rain cell.
struct Exports {
  std::vector<std::vector<std::string>> lignes;  // of February, March and April
  std::size_t pluie = 0;
};

Exports LitExemples() {
  Exports x;
  for (const char* nom : {"WLL_2024-02.txt", "WLL_2024-03.txt", "WLL_2024-04.txt"}) {
    x.lignes.push_back(Decoupe(LitFichier(fs::path(RESUME_OMM_EXAMPLES) / nom), "\r\n"));
  }
  const std::vector<std::string> labels = Decoupe(x.lignes[0][0], ";");
  for (std::size_t c = 0; c < labels.size(); ++c) {
    if (labels[c].starts_with("ISS")) x.pluie = c + 26;
  }
  return x;
}

std::vector<std::string> Textes(const Exports& x) {
  std::vector<std::string> textes;
  for (const auto& lignes : x.lignes) textes.push_back(Joint(lignes, "\r\n"));
  return textes;
}

// Rewrites the rain cell of every record of `x` as `compteur` has it.
void Reecrit(Exports& x, Compteur compteur) {
  double avant = 0, valeur = 0;
  long fenetre_avant = -1;
  std::vector<std::pair<long, double>> gains;  // UTC minute, mm
  for (auto& lignes : x.lignes) {
    for (std::size_t l = 7; l < lignes.size(); ++l) {
      std::vector<std::string> cellules = Decoupe(lignes[l], ";");
      if (cellules.size() <= x.pluie || cellules[0].empty()) continue;
      const double lu = std::stod(cellules[x.pluie]);
      const double gagne = lu >= avant ? lu - avant : lu;  // the original resets at midnight
      avant = lu;
      const long instant = InstantUtc(cellules[0]);
      if (compteur == Compteur::A6hUtc) {
        const long fenetre = (instant - 359) / kJour;
        valeur = fenetre == fenetre_avant ? valeur + gagne : gagne;
        fenetre_avant = fenetre;
      } else if (compteur == Compteur::Glissant24h) {
        gains.emplace_back(instant, gagne);
        valeur = 0;
        for (const auto& [quand, mm] : gains) valeur += quand > instant - kJour ? mm : 0;
      } else {
        valeur = lu;
      }
      char texte[32];
      std::snprintf(texte, sizeof texte, "%.1f", valeur + 1e-9);
      cellules[x.pluie] = texte;
      lignes[l] = Joint(cellules, ";");
    }
  }
}

std::vector<std::string> Exemples(Compteur compteur) {
  Exports x = LitExemples();
  Reecrit(x, compteur);
  return Textes(x);
}

// What a run of March 2024 wrote and told.
struct Passage {
  std::string resume, rapport, erreurs;
};

Passage Lance(const std::vector<std::string>& exports) {
  Sandbox s;
  for (int mois = 2; mois <= 4; ++mois) {
    s.EcritFichier("WLL_2024-0" + std::to_string(mois) + ".txt", exports[mois - 2]);
  }
  const RunResult r = s.Lance("3\n2024\n");
  EXPECT_EQ(0, r.status) << r.erreurs;
  return {s.Lit(kResume), s.Lit(kRapport), r.erreurs};
}

// The rain column of each day row, as written.
std::vector<std::string> Pluies(const std::string& resume) {
  const std::vector<std::string> lignes = Decoupe(resume, "\r\n");
  const std::vector<std::string> quantites = Decoupe(lignes.at(2), ";");
  std::size_t colonne = 0;
  while (colonne < quantites.size() && quantites[colonne] != " Pluie") ++colonne;
  std::vector<std::string> pluies;
  for (std::size_t l = 6; l + 1 < lignes.size(); ++l) {
    pluies.push_back(Decoupe(lignes[l], ";").at(colonne));
  }
  return pluies;
}

TEST(RainOfTheDay, TheSampleMonthsCounterResetAtMidnightGivesTheWmoDays) {
  const Passage run = Lance(Exemples(Compteur::Minuit));
  EXPECT_EQ("", run.erreurs);
  double total = 0;
  int jours_1mm = 0;
  const std::vector<std::string> pluies = Pluies(run.resume);
  ASSERT_EQ(31u, pluies.size());
  for (const std::string& p : pluies) {
    total += std::stod(p);
    jours_1mm += std::stod(p) >= 1.0;
  }
  EXPECT_NEAR(63.2, total, 1e-9);
  EXPECT_EQ(15, jours_1mm);
  EXPECT_NE(std::string::npos,
            run.rapport.find("data-compteur=\"quotidien\">Compteur de pluie remis à zéro chaque "
                             "jour entre 23:45 et 00:00"));
}

// Reset at 06 UTC, the counter is reset at 07:00 on the clock in winter and at 08:00 from
// 31 March on, between two windows each time: its column is each day's last reading before
// 05:59 UTC, the very rain of the WMO day.
TEST(RainOfTheDay, TheSameRainOnACounterResetAt06UtcGivesTheSameSummary) {
  const Passage minuit = Lance(Exemples(Compteur::Minuit));
  const std::vector<std::string> a_6h = Exemples(Compteur::A6hUtc);
  ASSERT_NE(Exemples(Compteur::Minuit)[1], a_6h[1]);
  const Passage run = Lance(a_6h);
  EXPECT_EQ(minuit.resume, run.resume);
  EXPECT_EQ("", run.erreurs);
  EXPECT_NE(std::string::npos, run.rapport.find("data-compteur=\"entre-deux-jours\""));
}

// The records counted and expected in each window, as the report's completeness strip says
// them ("... : 144 / 144 relevés").
std::vector<std::string> ComptesDesFenetres(const std::string& rapport) {
  std::vector<std::string> comptes;
  const std::string fin = " relevés</title>";
  for (std::size_t i = 0; (i = rapport.find(fin, i)) != std::string::npos; i += fin.size()) {
    comptes.push_back(rapport.substr(rapport.rfind("<title>", i), i - rapport.rfind("<title>", i)));
  }
  return comptes;
}

// The exports overlap across the reset of midnight: March's holds the first three hours of
// 1 April, April's the last two of 31 March. The repeated records are read once for the
// rain (read twice, the rain of 1 April 01:15 to 02:45 would count twice) and counted once
// in their windows, and the summary and the completeness are the same.
TEST(RainOfTheDay, ExportsThatOverlapGiveTheSameSummary) {
  Exports x = LitExemples();
  std::vector<std::string>& mars = x.lignes[1];
  std::vector<std::string>& avril = x.lignes[2];
  while (mars.back().empty()) mars.pop_back();
  const std::vector<std::string> fin_mars(mars.end() - 8, mars.end());  // 22:00 to 23:45
  ASSERT_TRUE(fin_mars.front().starts_with("31/03/2024 22:00")) << fin_mars.front();
  mars.insert(mars.end(), avril.begin() + 7, avril.begin() + 19);  // 1 April 00:00 to 02:45
  avril.insert(avril.begin() + 7, fin_mars.begin(), fin_mars.end());
  mars.emplace_back();
  const Passage seuls = Lance(Exemples(Compteur::Minuit)), recouverts = Lance(Textes(x));
  EXPECT_EQ(seuls.resume, recouverts.resume);
  const std::vector<std::string> comptes = ComptesDesFenetres(seuls.rapport);
  EXPECT_LT(124u, comptes.size()) << "the windows of both stations";
  EXPECT_EQ(comptes, ComptesDesFenetres(recouverts.rapport));
}

// A rolling total is not recognised: told, and its column is the reading of each day's last
// record before 05:59 UTC.
TEST(RainOfTheDay, ARollingTotalKeepsTheMorningReadingAndIsTold) {
  Exports x = LitExemples();
  Reecrit(x, Compteur::Glissant24h);
  const Passage run = Lance(Textes(x));
  EXPECT_EQ(
      "Attention : compteur de pluie non reconnu pour la station \"ISS Jardin\" : sa pluie du "
      "jour est le cumul lu avant 06 h UTC.\n",
      run.erreurs);
  EXPECT_NE(std::string::npos, run.rapport.find("data-compteur=\"irregulier\""));
  // The reading of the last record before 05:59 UTC on the next day, for each day of March.
  std::vector<std::string> matins(31);
  for (std::size_t e = 1; e < 3; ++e) {
    for (std::size_t l = 7; l < x.lignes[e].size(); ++l) {
      const std::vector<std::string> cellules = Decoupe(x.lignes[e][l], ";");
      if (cellules.size() <= x.pluie) continue;
      const long instant = InstantUtc(cellules[0]);
      const long debut_mars = InstantUtc("01/03/2024 00:00") + 60;  // 00:00 UTC
      const long jour = (instant - debut_mars) / kJour - 1;         // the day before
      if (jour >= 0 && jour < 31 && (instant - debut_mars) % kJour < 359) {
        matins[static_cast<std::size_t>(jour)] = cellules[x.pluie];
      }
    }
  }
  std::vector<std::string> pluies = Pluies(run.resume);
  for (std::string& p : pluies) p.erase(std::remove(p.begin(), p.end(), ' '), p.end());
  EXPECT_EQ(matins, pluies);
}

}  // namespace
}  // namespace omm::e2e
