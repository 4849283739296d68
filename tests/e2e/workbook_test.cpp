// Black-box tests of the month's and the year's workbooks: written beside every installed
// summary (in both modes for a month), the same bytes on every run, skipped with
// --sans-classeur; a failure that leaves the summary and the report installed; and their cells
// read back with openpyxl and compared with the summary's, on a table of months and of years.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/harness.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace omm::e2e {
namespace {

namespace fs = std::filesystem;

std::string Nom(int mois, int an, std::string_view extension) {
  char nom[40];
  std::snprintf(nom, sizeof nom, "Resume-Mois-OMM_%04d-%02d.%s", an, mois,
                std::string(extension).c_str());
  return nom;
}

const std::string kResume = Nom(3, 2024, "csv");
const std::string kRapport = Nom(3, 2024, "html");
const std::string kClasseur = Nom(3, 2024, "xlsx");

// Writes the exports of the month before `mois`/`an`, that month and the one after, for
// `stations`, one record every 10 minutes; `vide` gives each record's cells of a station.
void Ecrit(const Sandbox& s, int mois, int an, const std::vector<gen::Station>& stations,
           void (*vide)(gen::Releve&) = nullptr) {
  for (int d = -1; d <= 1; ++d) {
    const int m = (mois + d + 11) % 12 + 1;
    const int a = an + (mois + d < 1 ? -1 : mois + d > 12 ? 1 : 0);
    gen::Export e = gen::ExportMois(stations, m, a, 10);
    gen::RemplitMeteo(e, static_cast<unsigned>(7 + m));
    if (vide) {
      for (gen::Releve& r : e.releves) vide(r);
    }
    s.Ecrit(m, a, e);
  }
}

const std::vector<gen::Station> kDeuxStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                                 {"BAR Maison", "2", gen::Kind::BAR}};

const std::string kClasseurAnnee = "Resume-Annee-OMM_2024.xlsx";
const std::string kResumeAnnee = "Resume-Annee-OMM_2024.csv";

// Writes the exports of `an` from December of the year before, one record an hour, up to the
// month `dernier` (13: January of the next year); the ISS temperature sensor is dead from 10
// to 16 June, so that June's means and the year's are incomplete.
void EcritAnnee(const Sandbox& s, int an, int dernier = 13) {
  for (int i = 0; i <= dernier; ++i) {
    const int mois = (i + 11) % 12 + 1, a = an - 1 + (i + 11) / 12;
    gen::Export e = gen::ExportMois(kDeuxStations, mois, a, 60);
    gen::RemplitMeteo(e, static_cast<unsigned>(20 + i));
    for (gen::Releve& r : e.releves) {
      const int jour = std::stoi(r.horodatage.substr(0, 2));
      if (mois == 6 && jour >= 10 && jour <= 16) r.stations[0].temperature = "----";
    }
    s.Ecrit(mois, a, e);
  }
}

// Both modes write the same workbook, again the same bytes on a second run; --sans-classeur
// writes the same summary and report without it.
TEST(Workbook, TheSameBytesInBothModesUnlessAskedNot) {
  Sandbox s;
  Ecrit(s, 3, 2024, kDeuxStations);

  ASSERT_EQ(0, s.Lance("3\n2024\n").status);
  const std::string resume = s.Lit(kResume), rapport = s.Lit(kRapport);
  const std::string classeur = s.Lit(kClasseur);
  EXPECT_TRUE(classeur.starts_with("PK\x03\x04"));

  fs::remove(s.dossier / kClasseur);
  const RunResult sans = s.LanceAvec({"--sans-classeur", "2024-03"});
  EXPECT_EQ(0, sans.status) << sans.erreurs;
  EXPECT_FALSE(s.Existe(kClasseur));
  EXPECT_EQ(resume, s.Lit(kResume));
  EXPECT_EQ(rapport, s.Lit(kRapport));

  for (int fois = 0; fois < 2; ++fois) {
    const RunResult avec = s.LanceAvec({"2024-03"});
    EXPECT_EQ(0, avec.status) << avec.erreurs;
    EXPECT_EQ(classeur, s.Lit(kClasseur)) << "run " << fois;
  }
  EXPECT_FALSE(s.Existe(kClasseur + ".tmp"));
}

// A way a workbook cannot be written: a folder at its name, or an earlier workbook that has
// lost its owner's write permission (not under Windows, where that permission is not kept).
struct Echec {
  const char* nom;
  bool protege;
  std::string raison;
};
const Echec kEchecs[] = {
    {"folder at the workbook's name", false, "Erreur d'ecriture du fichier : "},
#if !defined(_WIN32)
    {"write-protected workbook", true, "Fichier protege en ecriture : "},
#endif
};

// Puts the obstacle `c` at the workbook `classeur` of `s`.
void Empeche(const Sandbox& s, const std::string& classeur, const Echec& c) {
  if (c.protege) {
    s.EcritFichier(classeur, "ancien");
    fs::permissions(s.dossier / classeur, fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);
  } else {
    fs::create_directory(s.dossier / classeur);
  }
}

// Checks the run `r` that met the obstacle `c`: status 1, one line that names the workbook and
// says that the summary `resume` is written, the summary installed, an earlier workbook as it
// was and no temporary file left; then gives the earlier workbook its permission back.
void VerifieEchec(const Sandbox& s, const RunResult& r, const std::string& resume,
                  const std::string& classeur, const Echec& c, const std::string& cas) {
  EXPECT_EQ(1, r.status) << cas;
  EXPECT_EQ("Classeur non ecrit (le resume " + resume + " est ecrit) : " + c.raison +
                (s.dossier / classeur).string(),
            r.erreurs.substr(0, r.erreurs.find(classeur) + classeur.size()))
      << cas;
  EXPECT_EQ(1, std::count(r.erreurs.begin(), r.erreurs.end(), '\n')) << cas << r.erreurs;
  EXPECT_FALSE(s.Lit(resume).empty()) << cas;
  EXPECT_FALSE(s.Existe(classeur + ".tmp")) << cas;
  if (c.protege) {
    EXPECT_EQ("ancien", s.Lit(classeur)) << cas;
    fs::permissions(s.dossier / classeur, fs::perms::owner_write, fs::perm_options::add);
  }
}

// A workbook that cannot be written is told in one line with status 1; the summary and the
// report stay installed, an earlier workbook as it was, and no temporary file is left.
TEST(Workbook, AFailedWorkbookLeavesTheSummaryAndTheReport) {
  for (const Echec& c : kEchecs) {
    for (const bool dialogue : {true, false}) {
      Sandbox s;
      Ecrit(s, 3, 2024, kDeuxStations);
      Empeche(s, kClasseur, c);
      const RunResult r = dialogue ? s.Lance("3\n2024\n") : s.LanceAvec({"2024-03"});
      const std::string cas = std::string(c.nom) + (dialogue ? ", dialogue" : ", command line");
      VerifieEchec(s, r, kResume, kClasseur, c, cas);
      EXPECT_FALSE(s.Lit(kRapport).empty()) << cas;
    }
  }
}

// The year's workbook: --sans-classeur leaves it out, two runs write the same bytes, and one
// that cannot be written is told in one line with status 1, the year's summary installed.
TEST(Workbook, TheYearsWorkbookIsWrittenLikeTheMonths) {
  Sandbox s;
  EcritAnnee(s, 2024);
  const RunResult sans = s.LanceAvec({"--sans-classeur", "--sans-rapport", "2024"});
  EXPECT_EQ(0, sans.status) << sans.erreurs;
  EXPECT_TRUE(s.Existe(kResumeAnnee));
  EXPECT_FALSE(s.Existe(kClasseurAnnee));
  std::string premier;
  for (int fois = 0; fois < 2; ++fois) {
    const RunResult r = s.LanceAvec({"--sans-rapport", "2024"});
    EXPECT_EQ(0, r.status) << r.erreurs;
    if (fois == 0) premier = s.Lit(kClasseurAnnee);
    EXPECT_EQ(premier, s.Lit(kClasseurAnnee)) << "run " << fois;
  }
  EXPECT_TRUE(premier.starts_with("PK\x03\x04"));

  for (const Echec& c : kEchecs) {
    fs::remove_all(s.dossier / kClasseurAnnee);
    fs::remove(s.dossier / kResumeAnnee);
    Empeche(s, kClasseurAnnee, c);
    VerifieEchec(s, s.LanceAvec({"--sans-rapport", "2024"}), kResumeAnnee, kClasseurAnnee, c,
                 c.nom);
  }
}

// December 1899 lies before the first date a spreadsheet shows (1 March 1900): its days are
// written as their text, and the run succeeds as for any month.
TEST(Workbook, AMonthBeforeTheSpreadsheetsDatesIsWritten) {
  Sandbox s;
  Ecrit(s, 12, 1899, kDeuxStations);
  const RunResult r = s.LanceAvec({"1899-12"});
  EXPECT_EQ(0, r.status) << r.erreurs;
  EXPECT_EQ("", r.erreurs);
  EXPECT_TRUE(s.Lit(Nom(12, 1899, "xlsx")).starts_with("PK\x03\x04"));
}

// 20,000 labels that no record reaches (their cells lie past every line's end) have no
// value: the workbook leaves them out of every sheet, as the summary leaves out their columns,
// rather than passing a workbook's 16,384 columns.
TEST(Workbook, LabelsThatNoRecordReachesStayOut) {
  Sandbox s;
  for (int mois = 2; mois <= 4; ++mois) {
    // Weather that varies: readings equal all month long would be stuck sensors, told on
    // standard error.
    gen::Export e = gen::ExportMois(kDeuxStations, mois, 2024, 60);
    gen::RemplitMeteo(e, 2024);
    for (int k = 1; k <= 20000; ++k) e.labels_seuls.push_back("ISS Extra " + std::to_string(k));
    s.Ecrit(mois, 2024, e);
  }
  const RunResult r = s.LanceAvec({"--sans-rapport", "2024-03"});
  EXPECT_EQ(0, r.status) << r.erreurs;
  EXPECT_EQ("", r.erreurs);
  // Two stations' workbook, about 70 KB (its members are stored, not deflated); 20,000 more
  // stations' figures would take megabytes.
  EXPECT_LT(s.Lit(kClasseur).size(), 256u * 1024);
}

#if !defined(_WIN32)
constexpr const char* kPython = "/usr/bin/python3";

void SansRafale(gen::Releve& r) { r.stations[0].rafale = "----"; }
void TroisiemeMuette(gen::Releve& r) { r.stations[2] = {"----", "----", "----", "----", "----"}; }

// Each month's workbook, read back with openpyxl, holds the summary's cells typed: dates,
// numbers equal to the CSV's, times, empty cells for the missing marks; the headings frozen
// and the labels merged (tests/workbook/check_workbook.py).
TEST(Workbook, CellsReadBackAreTheSummarysTyped) {
  if (!fs::exists(kPython)) GTEST_SKIP() << kPython << " absent: the workbook is not read back";
  const struct {
    const char* nom;
    int mois, an;
    std::vector<gen::Station> stations;
    void (*vide)(gen::Releve&);
  } kCas[] = {
      {"two ISS and two BAR stations",
       3,
       2024,
       {{"ISS Jardin", "1", gen::Kind::ISS},
        {"BAR Maison", "2", gen::Kind::BAR},
        {"ISS Pr\xe9 <nord> & co", "3", gen::Kind::ISS},
        {"BAR Grenier", "4", gen::Kind::BAR}},
       nullptr},
      {"a column empty all month", 7, 2023, kDeuxStations, SansRafale},
      {"a station without any value",
       11,
       2023,
       {{"ISS Jardin", "1", gen::Kind::ISS},
        {"BAR Maison", "2", gen::Kind::BAR},
        {"ISS Muette", "3", gen::Kind::ISS}},
       TroisiemeMuette},
      {"February of a leap year", 2, 2024, kDeuxStations, nullptr},
      {"December, the next month in the next year", 12, 2023, kDeuxStations, nullptr},
  };
  for (const auto& c : kCas) {
    Sandbox s;
    Ecrit(s, c.mois, c.an, c.stations, c.vide);
    const std::string mois =
        std::to_string(c.an) + "-" + (c.mois < 10 ? "0" : "") + std::to_string(c.mois);
    const RunResult r = s.LanceAvec({mois});
    ASSERT_EQ(0, r.status) << c.nom << ": " << r.erreurs;

    const std::string commande = std::string(kPython) + " \"" + RESUME_OMM_CHECK_WORKBOOK +
                                 "\" \"" + (s.dossier / Nom(c.mois, c.an, "xlsx")).string() +
                                 "\" \"" + (s.dossier / Nom(c.mois, c.an, "csv")).string() + "\"";
    const int statut = std::system(commande.c_str());
    ASSERT_TRUE(WIFEXITED(statut)) << c.nom;
    if (WEXITSTATUS(statut) == 77) GTEST_SKIP() << "openpyxl absent: the workbook is not read back";
    EXPECT_EQ(0, WEXITSTATUS(statut)) << c.nom << " (the differences are printed above)";
  }
}

// The year's workbook, read back with openpyxl, holds the year's summary's cells typed:
// numbers equal to the CSV's (counts whole), each extreme's day a date of the year, the
// incomplete mark in a cell of its own, empty cells for the missing marks; the headings frozen,
// the labels merged, a chart per ISS station (tests/workbook/check_workbook.py --annee).
TEST(Workbook, TheYearsCellsReadBackAreTheYearsSummaryTyped) {
  if (!fs::exists(kPython)) GTEST_SKIP() << kPython << " absent: the workbook is not read back";
  const struct {
    const char* nom;
    int dernier;  // the last export written: 13 for January of the next year
  } kCas[] = {{"a whole leap year, a dead sensor in June", 13}, {"the year up to April", 5}};
  for (const auto& c : kCas) {
    Sandbox s;
    EcritAnnee(s, 2024, c.dernier);
    const RunResult r = s.LanceAvec({"--sans-rapport", "2024"});
    ASSERT_EQ(0, r.status) << c.nom << ": " << r.erreurs;
    const std::string resume = s.Lit(kResumeAnnee);
    EXPECT_NE(std::string::npos, resume.find("inc.")) << c.nom << ": no incomplete figure";

    const std::string commande = std::string(kPython) + " \"" + RESUME_OMM_CHECK_WORKBOOK +
                                 "\" \"" + (s.dossier / kClasseurAnnee).string() + "\" \"" +
                                 (s.dossier / kResumeAnnee).string() + "\" --annee 2024";
    const int statut = std::system(commande.c_str());
    ASSERT_TRUE(WIFEXITED(statut)) << c.nom;
    if (WEXITSTATUS(statut) == 77) GTEST_SKIP() << "openpyxl absent: the workbook is not read back";
    EXPECT_EQ(0, WEXITSTATUS(statut)) << c.nom << " (the differences are printed above)";
  }
}
#endif

}  // namespace
}  // namespace omm::e2e
