// Black-box tests of the run control: the dialogue, refused answers, the names of the three
// exports and of the summary, the report of an export that cannot be opened, and the folder
// the tool works in. The real executable runs in a sandbox with answers on its standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "e2e/harness.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace omm::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kInviteMois = "DONNER LE MOIS DES RELEVES (entre 1 et 12) :\n";
const std::string kInvites = kInviteMois + "DONNER L'ANNEE DES RELEVES (4 chiffres) :\n";

// March 2024 and the exports it needs, by their literal names.
const std::string kMars = "3\n2024\n";
const std::array<std::string, 3> kExportsMars = {"WLL_2024-02.txt", "WLL_2024-03.txt",
                                                 "WLL_2024-04.txt"};
const std::string kResumeMars = "Resume-Mois-OMM_2024-03.csv";
const std::string kAncienResume = "ancien resume;\r\n";

struct Mois {
  int mois, an;
};

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                             {"BAR Maison", "2", gen::Kind::BAR}};

// The bytes of a whole month of records, one an hour, with varying weather.
std::string TexteMois(Mois m) {
  gen::Export e = gen::ExportMois(kStations, m.mois, m.an, 60);
  gen::RemplitMeteo(e, 7);
  return gen::TexteExport(e);
}

void EcritMars(const Sandbox& s) {
  const Mois mois[] = {{2, 2024}, {3, 2024}, {4, 2024}};
  for (std::size_t i = 0; i < 3; ++i) s.EcritFichier(kExportsMars[i], TexteMois(mois[i]));
}

// The lines that follow the report of a missing export: when it is the following month's,
// and when none of the three is in the tool's folder.
const std::string kSuivantIntrouvable =
    "Le resume a besoin de l'export du mois suivant jusqu'au 1er a 06:00 UTC : une fois ce "
    "matin enregistre par la centrale, exportez ce mois et relancez.\n";
const std::string kAucunExport =
    "Aucun des trois exports n'est dans ce dossier : copiez resume-omm dans le dossier qui "
    "contient les exports (WLL_aaaa-mm.txt) et lancez-le depuis ce dossier.\n";

// The system's reason for an export that is there but not a file (a folder or a FIFO):
// Windows refuses to open a folder, POSIX opens it and the reader refuses what is not a file.
#if defined(_WIN32)
const std::string kRaisonPasUnFichier =
    "acces refuse (droits, ou fichier ouvert par un autre programme)";
#else
const std::string kRaisonPasUnFichier = "ce n'est pas un fichier ordinaire";
#endif

// What the tool writes on standard output when `nom` cannot be opened: the prompts, then
// the report, which names the export by its full path in the tool's folder (with the
// system's reason when it is there but not a file), and the lines `ajout` that say what
// to do.
std::string Rapport(const Sandbox& s, const std::string& nom, bool introuvable,
                    const std::string& ajout = "") {
  const std::string chemin = (s.dossier / nom).string();
  return kInvites + "\n" +
         (introuvable
              ? "Fichier " + chemin + " introuvable.\n"
              : "Erreur de lecture du fichier : " + chemin + " : " + kRaisonPasUnFichier + "\n") +
         ajout + "\nFin du traitement. Tapez une touche.\n";
}

std::vector<std::string> Tries(std::vector<std::string> noms) {
  std::sort(noms.begin(), noms.end());
  return noms;
}

TEST(RunControl, ASuccessfulRunShowsOnlyThePrompts) {
  Sandbox s;
  EcritMars(s);
  s.EcritFichier(kResumeMars, kAncienResume);

  const RunResult r = s.Lance(kMars);

  EXPECT_EQ(0, r.status);
  EXPECT_EQ(kInvites, r.sortie);
  EXPECT_EQ("", r.erreurs);
  // The summary replaces the earlier one, the report and the workbook stand beside it, and
  // no temporary file is left.
  EXPECT_EQ(Tries({kExportsMars[0], kExportsMars[1], kExportsMars[2], kResumeMars,
                   "Resume-Mois-OMM_2024-03.html", "Resume-Mois-OMM_2024-03.xlsx",
                   s.executable.filename().string()}),
            s.Fichiers());
  const std::string resume = s.Lit(kResumeMars);
  EXPECT_FALSE(resume.empty());
  EXPECT_NE(kAncienResume, resume);
}

// Blanks and empty lines before a number are passed over, the number ends at the first
// blank, the rest of its line is dropped, and leading zeros do not reach the names.
TEST(RunControl, AnswersReadAsMarch2024) {
  const char* const kEntrees[] = {
      "   3 abc\n2024\n", "\n\n \t3\n\n  2024 et la suite\n",
      "3 4\n2024\n",      "3\r\n2024\r\n",
      "03\n02024\n",      "3\n2024",
  };
  Sandbox s;
  EcritMars(s);
  ASSERT_EQ(0, s.Lance(kMars).status);
  const std::string attendu = s.Lit(kResumeMars);

  for (const char* entree : kEntrees) {
    fs::remove(s.dossier / kResumeMars);
    const RunResult r = s.Lance(entree);
    EXPECT_EQ(0, r.status) << entree;
    EXPECT_EQ(kInvites, r.sortie) << entree;
    EXPECT_EQ("", r.erreurs) << entree;
    EXPECT_EQ(attendu, s.Lit(kResumeMars)) << entree;
  }
}

struct CasRefus {
  const char* entree;
  const char* cite;  // the answer as the message quotes it; null when there was none
  bool sur_annee;    // refused at the year, once the month was taken
};

const CasRefus kRefus[] = {
    {"0\n2024\n", "0", false},
    {"13\n2024\n", "13", false},
    {"65539\n2024\n", "65539", false},
    {"abc\n2024\n", "abc", false},
    {"3abc\n2024\n", "3abc", false},
    {"-1\n2024\n", "-1", false},
    {"2.5\n2024\n", "2.5", false},
    {"99999999999999999999\n2024\n", "99999999999999999999", false},
    {"", nullptr, false},
    {"\n  \n\n", nullptr, false},
    {"3\n0\n", "0", true},
    {"3\n10000\n", "10000", true},
    {"3\n65539\n", "65539", true},
    {"3\nabc\n", "abc", true},
    {"3\n2024abc\n", "2024abc", true},
    {"3\n-2024\n", "-2024", true},
    {"3\n", nullptr, true},
};

// A refused answer stops the run with one line on standard error and touches no file, not
// even the earlier summary of the month.
TEST(RunControl, ARefusedAnswerCreatesNothing) {
  for (const CasRefus& c : kRefus) {
    Sandbox s;
    EcritMars(s);
    s.EcritFichier(kResumeMars, kAncienResume);
    const std::vector<std::string> avant = s.Fichiers();

    const RunResult r = s.Lance(c.entree);

    EXPECT_EQ(1, r.status) << c.entree;
    EXPECT_EQ(c.sur_annee ? kInvites : kInviteMois, r.sortie) << c.entree;
    EXPECT_EQ(1, std::count(r.erreurs.begin(), r.erreurs.end(), '\n')) << c.entree;
    EXPECT_TRUE(r.erreurs.ends_with('\n')) << c.entree;
    if (c.cite != nullptr) {
      EXPECT_NE(std::string::npos, r.erreurs.find('"' + std::string(c.cite) + '"'))
          << c.entree << " -> " << r.erreurs;
    }
    EXPECT_EQ(avant, s.Fichiers()) << c.entree;
    EXPECT_EQ(kAncienResume, s.Lit(kResumeMars)) << c.entree;
  }
}

struct CasNoms {
  const char* entree;
  std::array<const char*, 3> exports;  // previous, requested, following month
  std::array<Mois, 3> mois;            // the same months, for their records
  const char* resume;
};

const CasNoms kNoms[] = {
    {"1\n2025\n",
     {"WLL_2024-12.txt", "WLL_2025-01.txt", "WLL_2025-02.txt"},
     {{{12, 2024}, {1, 2025}, {2, 2025}}},
     "Resume-Mois-OMM_2025-01.csv"},
    {"12\n2024\n",
     {"WLL_2024-11.txt", "WLL_2024-12.txt", "WLL_2025-01.txt"},
     {{{11, 2024}, {12, 2024}, {1, 2025}}},
     "Resume-Mois-OMM_2024-12.csv"},
    {"10\n2024\n",
     {"WLL_2024-09.txt", "WLL_2024-10.txt", "WLL_2024-11.txt"},
     {{{9, 2024}, {10, 2024}, {11, 2024}}},
     "Resume-Mois-OMM_2024-10.csv"},
    {"3\n24\n",
     {"WLL_24-02.txt", "WLL_24-03.txt", "WLL_24-04.txt"},
     {{{2, 24}, {3, 24}, {4, 24}}},
     "Resume-Mois-OMM_24-03.csv"},
};

// Each export is looked for in turn under its name: with none there the previous month's is
// reported, and that the tool is not beside the exports, with it there the requested
// month's, then the following month's, and what it is needed for; with all three the
// summary of the requested month is written.
TEST(RunControl, NamesOfTheExportsAndOfTheSummary) {
  const std::string kEnTeteSeul = gen::TexteExport(gen::Export{kStations, {}});
  const std::string kAjouts[] = {kAucunExport, "", kSuivantIntrouvable};
  for (const CasNoms& c : kNoms) {
    Sandbox s;
    for (std::size_t i = 0; i < 3; ++i) {
      const RunResult r = s.Lance(c.entree);
      EXPECT_EQ(2, r.status) << c.entree << c.exports[i];
      EXPECT_EQ(Rapport(s, c.exports[i], true, kAjouts[i]), r.sortie) << c.entree;
      s.EcritFichier(c.exports[i], kEnTeteSeul);
    }
    for (std::size_t i = 0; i < 3; ++i) s.EcritFichier(c.exports[i], TexteMois(c.mois[i]));

    const RunResult r = s.Lance(c.entree);

    EXPECT_EQ(0, r.status) << c.entree << r.erreurs;
    EXPECT_EQ(kInvites, r.sortie) << c.entree;
    EXPECT_TRUE(s.Existe(c.resume)) << c.entree;
  }
}

enum class Etat { Present, Absent, Dossier, Fifo };

struct CasManquant {
  const char* nom;
  std::array<Etat, 3> exports;  // previous, requested, following month of March 2024
  std::size_t signale;          // the export reported
};

const CasManquant kManquants[] = {
    {"precedent absent", {Etat::Absent, Etat::Present, Etat::Present}, 0},
    {"demande absent", {Etat::Present, Etat::Absent, Etat::Present}, 1},
    {"suivant absent", {Etat::Present, Etat::Present, Etat::Absent}, 2},
    {"tous absents", {Etat::Absent, Etat::Absent, Etat::Absent}, 0},
    {"demande et suivant absents", {Etat::Present, Etat::Absent, Etat::Absent}, 1},
    {"precedent illisible", {Etat::Dossier, Etat::Present, Etat::Present}, 0},
    {"demande illisible", {Etat::Present, Etat::Dossier, Etat::Present}, 1},
    {"suivant illisible", {Etat::Present, Etat::Present, Etat::Dossier}, 2},
    {"precedent illisible, demande absent", {Etat::Dossier, Etat::Absent, Etat::Present}, 0},
    {"precedent absent, suivant illisible", {Etat::Absent, Etat::Present, Etat::Dossier}, 0},
    {"precedent FIFO", {Etat::Fifo, Etat::Present, Etat::Present}, 0},
    {"suivant FIFO", {Etat::Present, Etat::Present, Etat::Fifo}, 2},
};

// Only the first export that does not open is reported (with what the following month's
// export is needed for, and where the tool belongs when none is there), "introuvable" when
// it is not there, "Erreur de lecture" when it cannot be read (a folder or a FIFO bearing its name,
// which must not keep the run waiting); the run then ends with status 2 and leaves every
// file, the earlier summary included, as it was.
TEST(RunControl, AnExportThatDoesNotOpenIsReported) {
  for (const CasManquant& c : kManquants) {
#if defined(_WIN32)
    if (std::count(c.exports.begin(), c.exports.end(), Etat::Fifo) != 0) continue;
#endif
    Sandbox s;
    EcritMars(s);
    s.EcritFichier(kResumeMars, kAncienResume);
    for (std::size_t i = 0; i < 3; ++i) {
      if (c.exports[i] == Etat::Present) continue;
      const fs::path chemin = s.dossier / kExportsMars[i];
      fs::remove(chemin);
      if (c.exports[i] == Etat::Dossier) fs::create_directory(chemin);
#if !defined(_WIN32)
      if (c.exports[i] == Etat::Fifo) {
        ASSERT_EQ(0, mkfifo(chemin.c_str(), 0644)) << c.nom;
      }
#endif
    }
    const std::vector<std::string> avant = s.Fichiers();

    const RunResult r = s.Lance(kMars);

    EXPECT_EQ(2, r.status) << c.nom;
    const bool introuvable = c.exports[c.signale] == Etat::Absent;
    const bool aucun = std::count(c.exports.begin(), c.exports.end(), Etat::Absent) == 3;
    const std::string ajout =
        (introuvable && c.signale == 2 ? kSuivantIntrouvable : "") + (aucun ? kAucunExport : "");
    EXPECT_EQ(Rapport(s, kExportsMars[c.signale], introuvable, ajout), r.sortie) << c.nom;
    EXPECT_EQ("", r.erreurs) << c.nom;
    EXPECT_EQ(avant, s.Fichiers()) << c.nom;
    EXPECT_EQ(kAncienResume, s.Lit(kResumeMars)) << c.nom;
  }
}

// Started from another working folder, the tool reads and writes in its own folder only.
TEST(RunControl, WorksInTheFolderOfTheExecutable) {
  Sandbox outil, ailleurs;
  EcritMars(outil);
  const std::vector<std::string> autour = ailleurs.Fichiers();

  const RunResult r = outil.Lance(kMars, ailleurs.dossier);

  EXPECT_EQ(0, r.status) << r.erreurs;
  EXPECT_EQ(kInvites, r.sortie);
  EXPECT_TRUE(outil.Existe(kResumeMars));
  EXPECT_EQ(autour, ailleurs.Fichiers());
}

TEST(RunControl, NeverLooksInTheWorkingFolder) {
  Sandbox outil, ailleurs;
  EcritMars(ailleurs);
  const std::vector<std::string> autour = ailleurs.Fichiers();

  const RunResult r = outil.Lance(kMars, ailleurs.dossier);

  EXPECT_EQ(2, r.status);
  EXPECT_EQ(Rapport(outil, kExportsMars[0], true, kAucunExport), r.sortie);
  EXPECT_EQ(autour, ailleurs.Fichiers());
}

}  // namespace
}  // namespace omm::e2e
