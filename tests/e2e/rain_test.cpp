// Black-box tests of the rain of the day on the sample month: its counter, reset at local
// midnight, gives the rain of the WMO days (06 UTC to 06 UTC); the same rain on a counter
// reset at 06 UTC gives the same summary, each day the counter's last reading.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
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

// The three sample exports, their rain counter rewritten, when `a_6h_utc`, as a counter that
// gains what the original gained from record to record and is reset between the last
// record before 05:59 UTC and the first one at or after it.
std::vector<std::string> Exemples(bool a_6h_utc) {
  std::vector<std::string> textes;
  for (const char* nom : {"WLL_2024-02.txt", "WLL_2024-03.txt", "WLL_2024-04.txt"}) {
    textes.push_back(LitFichier(fs::path(RESUME_OMM_EXAMPLES) / nom));
  }
  if (!a_6h_utc) return textes;
  const std::vector<std::string> labels = Decoupe(Decoupe(textes[0], "\r\n")[0], ";");
  std::size_t pluie = 0;
  for (std::size_t c = 0; c < labels.size(); ++c) {
    if (labels[c].starts_with("ISS")) pluie = c + 26;
  }
  double avant = 0, compteur = 0;
  long fenetre_avant = -1;
  for (std::string& texte : textes) {
    std::vector<std::string> lignes = Decoupe(texte, "\r\n");
    for (std::size_t l = 7; l < lignes.size(); ++l) {
      std::vector<std::string> cellules = Decoupe(lignes[l], ";");
      if (cellules.size() <= pluie || cellules[0].empty()) continue;
      const double lu = std::stod(cellules[pluie]);
      const double gagne = lu >= avant ? lu - avant : lu;  // the original resets at midnight
      avant = lu;
      const long fenetre = (InstantUtc(cellules[0]) - 359) / kJour;
      compteur = fenetre == fenetre_avant ? compteur + gagne : gagne;
      fenetre_avant = fenetre;
      char valeur[32];
      std::snprintf(valeur, sizeof valeur, "%.1f", compteur + 1e-9);
      cellules[pluie] = valeur;
      lignes[l] = Joint(cellules, ";");
    }
    texte = Joint(lignes, "\r\n");
  }
  return textes;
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
  const Passage run = Lance(Exemples(false));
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
  const Passage minuit = Lance(Exemples(false));
  const std::vector<std::string> a_6h = Exemples(true);
  ASSERT_NE(Exemples(false)[1], a_6h[1]);
  const Passage run = Lance(a_6h);
  EXPECT_EQ(minuit.resume, run.resume);
  EXPECT_EQ("", run.erreurs);
  EXPECT_NE(std::string::npos, run.rapport.find("data-compteur=\"entre-deux-jours\""));
}

}  // namespace
}  // namespace omm::e2e
