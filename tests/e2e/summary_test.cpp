// Black-box tests of whole runs: the summary does not depend on the exports' line ends,
// labels and large numbers come out unchanged, any number of stations gets its columns,
// and a bad line, a protected summary or an interrupt never loses the earlier summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

const std::string kMars = "3\n2024\n";
const std::string kResume = "Resume-Mois-OMM_2024-03.csv";

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                             {"AGR Serre", "2", gen::Kind::AGR},
                                             {"BAR Maison", "3", gen::Kind::BAR}};

// February to April 2024, one record every 30 minutes, with varying weather.
struct TroisMois {
  explicit TroisMois(const std::vector<gen::Station>& stations = kStations) {
    for (int i = 0; i < 3; ++i) {
      exports[i] = gen::ExportMois(stations, 2 + i, 2024, 30);
      gen::RemplitMeteo(exports[i], 11 + i);
    }
  }
  void Ecrit(const Sandbox& s, std::string_view fin_ligne = "\r\n") const {
    for (int i = 0; i < 3; ++i) s.Ecrit(2 + i, 2024, exports[i], fin_ligne);
  }
  gen::Export& mars() { return exports[1]; }
  gen::Export exports[3];
};

std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> lignes;
  for (std::size_t debut = 0; debut < texte.size();) {
    const std::size_t fin = texte.find("\r\n", debut);
    if (fin == std::string::npos) break;
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 2;
  }
  return lignes;
}

// The summary of March 2024 from `mois`, after a run that must succeed.
std::string Resume(const TroisMois& mois, std::string_view fin_ligne = "\r\n") {
  Sandbox s;
  mois.Ecrit(s, fin_ligne);
  const RunResult r = s.Lance(kMars);
  EXPECT_EQ(0, r.status) << r.erreurs;
  EXPECT_EQ("", r.erreurs);
  return s.Lit(kResume);
}

TEST(Summary, SixHeadingLinesThenOneRowPerDay) {
  const std::vector<std::string> lignes = Lignes(Resume(TroisMois()));
  ASSERT_EQ(6u + 31u, lignes.size());
  EXPECT_EQ(
      "   Date   ; Temp ; Heure; Temp ; Heure; Hum  ; Heure; Hum  ; Heure; Raf  ; Heure; Pluie;"
      "BarMer; Heure;BarMer; Heure;",
      lignes[2]);
  EXPECT_EQ(lignes[1], lignes[5]);
  for (unsigned jour = 1; jour <= 31; ++jour) {
    std::string date = std::to_string(jour);
    date.insert(0, 2 - date.size(), '0');
    date += "/03/2024;";
    EXPECT_EQ(date, lignes[5 + jour].substr(0, 11)) << jour;
  }
}

TEST(Summary, LineEndsOfTheExportsDoNotMatter) {
  const TroisMois mois;
  const std::string attendu = Resume(mois, "\r\n");
  EXPECT_EQ(attendu, Resume(mois, "\n"));
  EXPECT_EQ(attendu, Resume(mois, "\r"));
}

// Lines without a time stamp carry no record, and a byte 26 ends an export.
TEST(Summary, EmptyLinesAndAnEndMarkerChangeNothing) {
  TroisMois mois;
  const std::string attendu = Resume(mois);
  Sandbox s;
  mois.Ecrit(s);
  std::string texte = gen::TexteExport(mois.mars());
  texte.insert(texte.find("\r\n10/03/2024 12:00") + 2, "\r\n;;;\r\n;12.5;\r\n");
  s.EcritFichier("WLL_2024-03.txt", texte + "\x1a" + "32/13/2024 99:99;n/a\r\n");
  ASSERT_EQ(0, s.Lance(kMars).status);
  EXPECT_EQ(attendu, s.Lit(kResume));
}

// A number whose text holds 9999.0 is not a missing value: only a whole cell is.
TEST(Summary, LargeNumbersAreWrittenWhole) {
  TroisMois mois;
  gen::A(mois.mars(), "10/03/2024 12:00").stations[0].rafale = "19999";
  const std::vector<std::string> lignes = Lignes(Resume(mois));
  EXPECT_EQ("10/03/2024;", lignes[5 + 10].substr(0, 11));
  EXPECT_NE(std::string::npos, lignes[5 + 10].find(";19999.0; 12:00;")) << lignes[5 + 10];
}

TEST(Summary, LabelsAreCopiedByteForByteAndStationsAreNotLimited) {
  std::vector<gen::Station> stations;
  for (int i = 0; i < 24; ++i) {
    stations.push_back({"ISS \xe9t\xe9 " + std::to_string(i), std::to_string(i), gen::Kind::ISS});
  }
  stations.push_back({"BAR  Grenier ", "99", gen::Kind::BAR});
  const std::vector<std::string> lignes = Lignes(Resume(TroisMois(stations)));
  ASSERT_EQ(37u, lignes.size());
  std::string etiquettes = "          ;";
  for (int i = 0; i < 24; ++i) {
    etiquettes += "ISS \xe9t\xe9 " + std::to_string(i) + ";";
    for (int c = 1; c < 11; ++c) etiquettes += "      ;";
  }
  etiquettes += "BAR  Grenier ;      ;      ;      ;";
  EXPECT_EQ(etiquettes, lignes[0]);
  EXPECT_EQ(11u + 7u * (24u * 11u + 4u), lignes[6].size());
}

// Labels whose cells lie past the end of every record are stations that no record reaches:
// they add nothing to the summary.
TEST(Summary, LabelsPastEveryRecordAddNothing) {
  TroisMois mois;
  const std::string attendu = Resume(mois);
  for (gen::Export& e : mois.exports) {
    for (int i = 0; i < 500; ++i) e.labels_seuls.push_back("ISS Extra " + std::to_string(i));
    e.labels_seuls.push_back("BAR Extra");
  }
  EXPECT_EQ(attendu, Resume(mois));
}

// A record that ends before a station's cells reads as one whose cells all hold the
// missing mark, in every window, the rain read next morning included: here the last
// record of the rain window of 9 March (10 March 06:30 local) and one of the day.
TEST(Summary, ARecordEndingBeforeAStationsCellsReadsAsMissingValues) {
  const std::vector<gen::Station> stations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                              {"ISS Toit", "2", gen::Kind::ISS}};
  TroisMois manquant(stations);
  for (const char* horodatage : {"10/03/2024 06:30", "12/03/2024 14:00"}) {
    gen::Mesures& toit = gen::A(manquant.mars(), horodatage).stations[1];
    toit = {"----", "----", "----", "----", "----"};
  }
  const std::string attendu = Resume(manquant);

  const TroisMois court(stations);
  Sandbox s;
  court.Ecrit(s);
  std::string texte = gen::TexteExport(court.exports[1]);
  for (const char* horodatage : {"\r\n10/03/2024 06:30;", "\r\n12/03/2024 14:00;"}) {
    const std::size_t debut = texte.find(horodatage) + 2;
    std::size_t fin = debut;
    for (int cellule = 0; cellule < 31; ++cellule) fin = texte.find(';', fin) + 1;
    texte.erase(fin - 1, texte.find("\r\n", fin) - (fin - 1));  // cut after the first station
  }
  s.EcritFichier("WLL_2024-03.txt", texte);
  const RunResult r = s.Lance(kMars);
  ASSERT_EQ(0, r.status) << r.erreurs;
  EXPECT_EQ(attendu, s.Lit(kResume));
}

struct ErreurCas {
  const char* nom;
  const char* horodatage;  // the record to spoil, in March 2024
  const char* cellule0;    // its new time stamp, or nullptr
  const char* humidite;    // its new humidity, or nullptr
  const char* message;
};

// Every bad text stops the run with one line that names the file, the line, the cell and
// the text; the earlier summary stays as it was and no temporary file is left.
TEST(Summary, ABadTextStopsTheRunAndKeepsTheEarlierSummary) {
  // Records every 30 minutes from line 8: 10/03/2024 12:00 is line 8 + 9 * 48 + 24 = 464.
  const ErreurCas kCas[] = {
      {"humidity", "10/03/2024 12:00", nullptr, "12,5",
       "WLL_2024-03.txt, ligne 464, cellule 2 (colonne C) : \"12,5\" n'est ni un nombre ni la "
       "marque \"----\"\n"},
      {"empty humidity", "10/03/2024 12:00", nullptr, "",
       "WLL_2024-03.txt, ligne 464, cellule 2 (colonne C) : \"\" n'est ni un nombre ni la marque "
       "\"----\"\n"},
      {"date", "10/03/2024 12:00", "32/03/2024 12:00", nullptr,
       "WLL_2024-03.txt, ligne 464, cellule 0 (colonne A) : \"32/03/2024 12:00\" n'est pas une "
       "date et heure jj/mm/aaaa hh:nn\n"},
      {"year 0000", "10/03/2024 12:00", "10/03/0000 12:00", nullptr,
       "WLL_2024-03.txt, ligne 464, cellule 0 (colonne A) : \"10/03/0000 12:00\" n'est pas une "
       "date et heure jj/mm/aaaa hh:nn\n"},
      {"time", "10/03/2024 12:00", "10/03/2024 1200", nullptr,
       "WLL_2024-03.txt, ligne 464, cellule 0 (colonne A) : \"10/03/2024 1200\" n'est pas une date "
       "et heure jj/mm/aaaa hh:nn\n"},
  };
  for (const ErreurCas& c : kCas) {
    TroisMois mois;
    gen::Releve& releve = gen::A(mois.mars(), c.horodatage);
    if (c.cellule0) releve.horodatage = c.cellule0;
    if (c.humidite) releve.stations[0].humidite = c.humidite;
    Sandbox s;
    mois.Ecrit(s);
    s.EcritFichier(kResume, "ancien;\r\n");
    const RunResult r = s.Lance(kMars);
    EXPECT_EQ(1, r.status) << c.nom;
    EXPECT_EQ(c.message, r.erreurs) << c.nom;
    EXPECT_EQ("ancien;\r\n", s.Lit(kResume)) << c.nom;
    EXPECT_FALSE(s.Existe(kResume + ".tmp")) << c.nom;
  }
}

// What stands in the summary's way stops the run before any record is read, with one line
// naming the summary; the earlier summary, its permissions and the folder stay as they were.
TEST(Summary, AProtectedOrBlockedSummaryStopsTheRun) {
  namespace fs = std::filesystem;
  const TroisMois mois;
  const struct {
    const char* nom;
    bool protege;  // the earlier summary has lost its owner's write permission
    bool dossier;  // a folder holds the temporary file's name
    std::string message_debut;
  } kCas[] = {
      {"write-protected", true, false, "Fichier protege en ecriture : "},
      {"folder at the temporary name", false, true, "Erreur d'ecriture du fichier : "},
  };
  for (const auto& c : kCas) {
    Sandbox s;
    mois.Ecrit(s);
    s.EcritFichier(kResume, "ancien;\r\n");
    if (c.protege) {
      fs::permissions(s.dossier / kResume,
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    if (c.dossier) fs::create_directory(s.dossier / (kResume + ".tmp"));
    const fs::perms droits = fs::status(s.dossier / kResume).permissions();
    const std::vector<std::string> avant = s.Fichiers();

    const RunResult r = s.Lance(kMars);

    EXPECT_EQ(1, r.status) << c.nom;
    const std::string nomme = c.message_debut + (s.dossier / kResume).string();
    EXPECT_TRUE(r.erreurs.starts_with(nomme)) << c.nom << ": " << r.erreurs;
    EXPECT_TRUE(r.erreurs.ends_with("\n")) << c.nom;
    EXPECT_EQ(1, std::count(r.erreurs.begin(), r.erreurs.end(), '\n')) << c.nom;
    if (c.protege) {
      EXPECT_EQ(nomme + "\n", r.erreurs);
    } else {
      EXPECT_GT(r.erreurs.size(), nomme.size() + 4) << "no reason: " << r.erreurs;
    }
    EXPECT_EQ("ancien;\r\n", s.Lit(kResume)) << c.nom;
    EXPECT_EQ(droits, fs::status(s.dossier / kResume).permissions()) << c.nom;
    EXPECT_EQ(avant, s.Fichiers()) << c.nom;
    fs::permissions(s.dossier / kResume, fs::perms::owner_write, fs::perm_options::add);
  }
}

#if !defined(_WIN32)
// Starts the sandbox's executable on March 2024 with its output thrown away; returns its pid.
pid_t Demarre(const Sandbox& s) {
  s.EcritFichier("reponses", kMars);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, (s.dossier / "reponses").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string exe = s.executable.string();
  char* const argv[] = {const_cast<char*>(exe.c_str()), nullptr};
  pid_t pid = -1;
  posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// An interrupt at any moment of a run leaves either the earlier summary or the new one
// whole, and never a temporary file. The exports are large so that the run is still
// reading when the signal comes, the moment the temporary file appears.
TEST(Summary, AnInterruptLeavesNoTemporaryFile) {
  const std::vector<gen::Station> stations(4, {"ISS Jardin", "1", gen::Kind::ISS});
  TroisMois mois(stations);
  mois.mars() = gen::ExportMois(stations, 3, 2024, 1);
  gen::RemplitMeteo(mois.mars(), 5);
  Sandbox s;
  mois.Ecrit(s);
  ASSERT_EQ(0, s.Lance(kMars).status);
  const std::string nouveau = s.Lit(kResume);
  int interrompus = 0;
  for (int essai = 0; essai < 6; ++essai) {
    const int signal = essai % 2 ? SIGTERM : SIGINT;
    s.EcritFichier(kResume, "ancien;\r\n");
    const pid_t pid = Demarre(s);
    ASSERT_GT(pid, 0);
    int etat = 0;
    while (!s.Existe(kResume + ".tmp") && waitpid(pid, &etat, WNOHANG) == 0) usleep(50);
    kill(pid, signal);
    waitpid(pid, &etat, 0);
    const bool interrompu = WIFSIGNALED(etat) && WTERMSIG(etat) == signal;
    interrompus += interrompu;
    EXPECT_TRUE(interrompu || (WIFEXITED(etat) && WEXITSTATUS(etat) == 0)) << essai;
    EXPECT_EQ(interrompu ? "ancien;\r\n" : nouveau, s.Lit(kResume)) << essai;
    EXPECT_FALSE(s.Existe(kResume + ".tmp")) << essai;
  }
  EXPECT_GT(interrompus, 0) << "every run ended before its signal";
}
#endif

}  // namespace
}  // namespace omm::e2e
