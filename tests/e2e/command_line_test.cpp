// Black-box tests of the command line: the months given as arguments, the folder of the
// exports, the messages on standard output and standard error, and the exit statuses of
// every kind of run, several months at once included.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                             {"BAR Maison", "2", gen::Kind::BAR}};
const std::string kUsage =
    "Usage : resume-omm [--dossier DOSSIER] [--sans-rapport] [--sans-classeur] "
    "[--ecarte-suspects] AAAA-MM|AAAA [AAAA-MM|AAAA ...]\n";
const std::string kAncienResume = "ancien resume;\r\n";

std::string NomResume(int mois) { return "Resume-Mois-OMM_2024-0" + std::to_string(mois) + ".csv"; }

// Writes the exports of months `premier` to `dernier` of 2024, one record an hour.
void EcritExports(const Sandbox& s, int premier, int dernier) {
  for (int mois = premier; mois <= dernier; ++mois) {
    gen::Export e = gen::ExportMois(kStations, mois, 2024, 60);
    gen::RemplitMeteo(e, 3 + mois);
    s.Ecrit(mois, 2024, e);
  }
}

// Spoils the export of March 2024 with a line whose time stamp is not one.
void AbimeMars(const Sandbox& s) {
  s.EcritFichier("WLL_2024-03.txt", s.Lit("WLL_2024-03.txt") + "pas une date;1;2;3\r\n");
}

std::string Ecrit(const Sandbox& s, int mois) {
  return "Resume ecrit : " + (s.dossier / NomResume(mois)).string() + "\n";
}

std::string Introuvable(const Sandbox& s, const std::string& nom) {
  return "Fichier " + (s.dossier / nom).string() + " introuvable.\n";
}

// The line after the report of a missing export of the following month.
const std::string kSuivantIntrouvable =
    "Le resume a besoin de l'export du mois suivant jusqu'au 1er a 06:00 UTC : une fois ce "
    "matin enregistre par la centrale, exportez ce mois et relancez.\n";

// Each month runs as the dialogue would run it and writes the same bytes; the statuses
// say what happened, the highest of the months' being the run's.
TEST(CommandLine, ExitStatusesAndMessages) {
  struct Cas {
    const char* nom;
    int premier, dernier;  // the exports written, months of 2024
    bool abime_mars;
    std::vector<std::string> mois;
    int statut;
  };
  const Cas kCas[] = {
      {"installed", 2, 4, false, {"2024-03"}, 0},
      {"missing export", 3, 4, false, {"2024-03"}, 2},
      {"bad line", 2, 4, true, {"2024-03"}, 1},
      {"bad line, then a month that works", 2, 6, true, {"2024-03", "2024-05"}, 1},
      {"bad line, then a missing export", 2, 4, true, {"2024-03", "2024-04"}, 2},
      {"missing export, then a bad line", 2, 4, true, {"2024-04", "2024-03"}, 2},
  };
  for (const Cas& c : kCas) {
    Sandbox s;
    EcritExports(s, c.premier, c.dernier);
    if (c.abime_mars) AbimeMars(s);
    const RunResult r = s.LanceAvec(c.mois);
    EXPECT_EQ(c.statut, r.status) << c.nom;
    std::string sortie, erreurs;
    for (const std::string& m : c.mois) {
      const int mois = m.back() - '0';
      if (mois + 1 > c.dernier) {
        erreurs += Introuvable(s, gen::NomExport(mois + 1, 2024)) + kSuivantIntrouvable;
      } else if (mois - 1 < c.premier) {
        erreurs += Introuvable(s, gen::NomExport(mois - 1, 2024));
      } else if (mois == 3 && c.abime_mars) {
        erreurs += "WLL_2024-03.txt, ligne " + std::to_string(7 + 31 * 24 + 1) +
                   ", cellule 0 (colonne A) : \"pas une date\" n'est pas une date et heure "
                   "jj/mm/aaaa hh:nn\n";
      } else {
        sortie += Ecrit(s, mois);
      }
    }
    EXPECT_EQ(sortie, r.sortie) << c.nom;
    EXPECT_EQ(erreurs, r.erreurs) << c.nom;
  }

  // The same month through the dialogue writes the same bytes.
  Sandbox s;
  EcritExports(s, 2, 4);
  ASSERT_EQ(0, s.Lance("3\n2024\n").status);
  const std::string dialogue = s.Lit(NomResume(3));
  fs::remove(s.dossier / NomResume(3));
  ASSERT_EQ(0, s.LanceAvec({"2024-03"}).status);
  EXPECT_EQ(dialogue, s.Lit(NomResume(3)));
}

// How the exports of March 2024 are spoiled for a case of the message table.
enum class Manque {
  SuivantAbsent,         // no export of April
  SuivantEnTetesSeules,  // April's export holds its seven heading lines only
  SuivantFiniAvant06h,   // April's records end at 05:58 UTC (07:58 local) on the 1st
  SuivantJusqua06h,      // April's records go on to 05:59 UTC: nothing to tell
  DemandeVide,           // March's export is 0 bytes
  DemandeEnTetesSeules,  // March's export holds its heading lines only
  DemandeAutreMois,      // March's export holds February's records
  PluieEnVirgule,        // a rain cell, past column Z, written "1,5"
  DossierAbsent,         // --dossier names a folder that does not exist
  DossierFichier,        // --dossier names a file
};

// The following month's export of April 2024 with records every minute from 07:00 local
// (05:00 UTC) on the 1st up to, not including, local time `fin`.
gen::Export AvrilJusqua(std::string_view fin) {
  gen::Export e{kStations, {}};
  gen::AjouteReleves(e, "01/04/2024 07:00", fin, 1);
  return e;
}

// The lines of a summary written from exports that lack records.
constexpr const char* kSuivantCourt =
    "Attention : @WLL_2024-04.txt s'arrete avant le 1er a 06:00 UTC : la maximale et la pluie "
    "du dernier jour sont incompletes ; relancez quand l'export aura le matin du 1er.\n";
// Without the month's records, the rain counter's only reset lies across the whole month:
// its reset hour cannot be told, and that is said too.
constexpr const char* kDemandeSansReleve =
    "Attention : aucun releve du mois dans @WLL_2024-03.txt : le resume est ecrit sans les "
    "valeurs de ce mois.\n"
    "Attention : compteur de pluie non reconnu pour la station \"ISS Jardin\" : sa pluie du jour "
    "est le "
    "cumul lu avant 06 h UTC.\n";

// Each message of a month run on the command line, with its status: what the following
// month's export lacks, a requested export without a record of its month, a cell's
// spreadsheet column, a --dossier that is not a folder. A summary written from exports
// that lack records keeps status 0 and is told on standard output as always.
TEST(CommandLine, MessagesOfTheMonthAndTheirStatus) {
  struct Cas {
    const char* nom;
    Manque manque;
    int statut;
    const char* erreurs;  // "@" stands for the sandbox folder and its separator, "|" for the
                          // usage line
    bool ecrit;           // the summary is written and told on standard output
  };
  const Cas kCas[] = {
      {"following export missing", Manque::SuivantAbsent, 2,
       "Fichier @WLL_2024-04.txt introuvable.\n"
       "Le resume a besoin de l'export du mois suivant jusqu'au 1er a 06:00 UTC : une fois ce "
       "matin enregistre par la centrale, exportez ce mois et relancez.\n",
       false},
      {"following export without a record", Manque::SuivantEnTetesSeules, 0, kSuivantCourt, true},
      {"following export ends at 05:58 UTC", Manque::SuivantFiniAvant06h, 0, kSuivantCourt, true},
      {"following export reaches 05:59 UTC", Manque::SuivantJusqua06h, 0, "", true},
      {"requested export of 0 bytes", Manque::DemandeVide, 0, kDemandeSansReleve, true},
      {"requested export of headings only", Manque::DemandeEnTetesSeules, 0, kDemandeSansReleve,
       true},
      {"requested export of another month", Manque::DemandeAutreMois, 0, kDemandeSansReleve, true},
      // Hourly records from line 8: 10/03/2024 03:00 is line 8 + 9 * 24 + 3 = 227.
      {"cell past column Z", Manque::PluieEnVirgule, 1,
       "WLL_2024-03.txt, ligne 227, cellule 27 (colonne AB) : \"1,5\" n'est ni un nombre ni la "
       "marque \"----\"\n",
       false},
      {"--dossier to a missing folder", Manque::DossierAbsent, 1,
       "Argument refuse : dossier @absent introuvable. |", false},
      {"--dossier to a file", Manque::DossierFichier, 1,
       "Argument refuse : @WLL_2024-02.txt n'est pas un dossier. |", false},
  };
  for (const Cas& c : kCas) {
    Sandbox s;
    EcritExports(s, 2, 4);
    std::vector<std::string> arguments = {"2024-03"};
    switch (c.manque) {
      case Manque::SuivantAbsent:
        fs::remove(s.dossier / "WLL_2024-04.txt");
        break;
      case Manque::SuivantEnTetesSeules:
        s.Ecrit(4, 2024, gen::Export{kStations, {}});
        break;
      case Manque::SuivantFiniAvant06h:
        s.Ecrit(4, 2024, AvrilJusqua("01/04/2024 07:59"));
        break;
      case Manque::SuivantJusqua06h:
        s.Ecrit(4, 2024, AvrilJusqua("01/04/2024 08:00"));
        break;
      case Manque::DemandeVide:
        s.EcritFichier("WLL_2024-03.txt", "");
        break;
      case Manque::DemandeEnTetesSeules:
        s.Ecrit(3, 2024, gen::Export{kStations, {}});
        break;
      case Manque::DemandeAutreMois:
        s.EcritFichier("WLL_2024-03.txt", s.Lit("WLL_2024-02.txt"));
        break;
      case Manque::PluieEnVirgule: {
        gen::Export mars = gen::ExportMois(kStations, 3, 2024, 60);
        gen::A(mars, "10/03/2024 03:00").stations[0].pluie = "1,5";  // 02:00 UTC: a rain window
        s.Ecrit(3, 2024, mars);
        break;
      }
      case Manque::DossierAbsent:
        arguments = {"--dossier", (s.dossier / "absent").string(), "2024-03"};
        break;
      case Manque::DossierFichier:
        arguments = {"--dossier=" + (s.dossier / "WLL_2024-02.txt").string(), "2024-03"};
        break;
    }
    std::string erreurs = c.erreurs;
    for (std::size_t at; (at = erreurs.find('@')) != std::string::npos;) {
      erreurs.replace(at, 1, (s.dossier / "").string());
    }
    if (erreurs.ends_with('|')) erreurs.replace(erreurs.size() - 1, 1, kUsage);

    const RunResult r = s.LanceAvec(arguments, "3\n2024\n");

    EXPECT_EQ(c.statut, r.status) << c.nom;
    EXPECT_EQ(erreurs, r.erreurs) << c.nom;
    EXPECT_EQ(c.ecrit ? Ecrit(s, 3) : "", r.sortie) << c.nom;
    EXPECT_EQ(c.ecrit, s.Existe(NomResume(3))) << c.nom;
  }
}

// A month that fails does not stop the next ones, and each is told in the order given.
TEST(CommandLine, SeveralMonthsWithOneMissing) {
  Sandbox s;
  EcritExports(s, 2, 6);
  s.EcritFichier(NomResume(2), kAncienResume);

  const RunResult r = s.LanceAvec({"2024-04", "2024-02", "2024-03", "2024-05"});

  EXPECT_EQ(2, r.status);
  EXPECT_EQ(Ecrit(s, 4) + Ecrit(s, 3) + Ecrit(s, 5), r.sortie);
  EXPECT_EQ(Introuvable(s, "WLL_2024-01.txt"), r.erreurs);
  EXPECT_EQ(kAncienResume, s.Lit(NomResume(2)));
  for (int mois : {3, 4, 5}) EXPECT_TRUE(s.Existe(NomResume(mois))) << mois;
}

// The exports are read from --dossier, relative to the working folder or absolute, and by
// default from the working folder; never from the executable's own folder.
TEST(CommandLine, FolderOfTheExports) {
  struct Cas {
    const char* nom;
    std::vector<std::string> arguments;  // "@" stands for the exports' folder
    bool depuis_parent;                  // run from the folder above the exports'
  };
  const Cas kCas[] = {
      {"working folder", {"2024-03"}, false},
      {"relative", {"--dossier", "outil", "2024-03"}, true},
      {"relative, joined", {"--dossier=outil", "2024-03"}, true},
      {"relative with ..", {"--dossier", "../outil", "2024-03"}, false},
      {"the working folder as .", {"--dossier", ".", "2024-03"}, false},
      {"relative with . and a final separator", {"--dossier", "./outil/./", "2024-03"}, true},
      {"absolute", {"--dossier", "@", "2024-03"}, false},
      {"absolute after --", {"--dossier=@", "--", "2024-03"}, false},
  };
  for (const Cas& c : kCas) {
    Sandbox outil, exports;
    EcritExports(exports, 2, 4);
    std::vector<std::string> arguments = c.arguments;
    for (std::string& a : arguments) {
      if (a == "@") a = exports.dossier.string();
      if (a == "--dossier=@") a = "--dossier=" + exports.dossier.string();
    }
    const fs::path depuis = c.depuis_parent ? exports.dossier.parent_path() : exports.dossier;

    const RunResult r = outil.LanceAvec(arguments, "", depuis);

    EXPECT_EQ(0, r.status) << c.nom << r.erreurs;
    // The summary is told by the folder's absolute path as given, ".." included, "." left out.
    const std::string annonce = "Resume ecrit : ";
    ASSERT_TRUE(r.sortie.starts_with(annonce) && r.sortie.ends_with('\n')) << c.nom << r.sortie;
    const fs::path chemin = r.sortie.substr(annonce.size(), r.sortie.size() - annonce.size() - 1);
    EXPECT_TRUE(chemin.is_absolute()) << c.nom << r.sortie;
    EXPECT_EQ(chemin.end(), std::find(chemin.begin(), chemin.end(), fs::path(".")))
        << c.nom << r.sortie;
    EXPECT_TRUE(fs::exists(chemin) && fs::equivalent(exports.dossier / NomResume(3), chemin))
        << c.nom << r.sortie;
    EXPECT_EQ("", r.erreurs) << c.nom;
    EXPECT_TRUE(exports.Existe(NomResume(3))) << c.nom;
  }

  // With the exports beside the executable only, the working folder is still the one read.
  Sandbox outil, vide;
  EcritExports(outil, 2, 4);
  const RunResult r = outil.LanceAvec({"2024-03"}, "", vide.dossier);
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(Introuvable(vide, "WLL_2024-02.txt"), r.erreurs);
  EXPECT_FALSE(outil.Existe(NomResume(3)));
}

// A folder whose name is not ASCII, with a letter outside the Windows code page of Western
// Europe too, is found as typed (the harness passes arguments in UTF-8, wide on Windows),
// and its summary is written there.
TEST(CommandLine, FolderWithANameThatIsNotAscii) {
  Sandbox outil;
  const std::u8string nom = u8"Relev\u00e9s \u00e9t\u00e9 \u03a9";
  const fs::path dossier = outil.dossier / nom;
  fs::create_directory(dossier);
  for (int mois = 2; mois <= 4; ++mois) {
    // Weather that varies: readings equal all month long would be stuck sensors, told on
    // standard error.
    gen::Export e = gen::ExportMois(kStations, mois, 2024, 60);
    gen::RemplitMeteo(e, 2024);
    gen::EcritExport(dossier / gen::NomExport(mois, 2024), e);
  }

  const RunResult r =
      outil.LanceAvec({"--dossier", std::string(nom.begin(), nom.end()), "2024-03"});

  EXPECT_EQ(0, r.status) << r.erreurs;
  EXPECT_TRUE(r.sortie.starts_with("Resume ecrit : ")) << r.sortie;
  EXPECT_TRUE(r.sortie.ends_with(NomResume(3) + "\n")) << r.sortie;
  EXPECT_EQ("", r.erreurs);
  EXPECT_TRUE(fs::exists(dossier / NomResume(3)));
}

// A bad argument gives one usage line on standard error and status 1; nothing is read (the
// answers on standard input are not taken) and nothing is written.
TEST(CommandLine, ABadArgumentTouchesNothing) {
  const std::vector<std::vector<std::string>> kMauvais = {
      {"2024-13"},      {"2024-3"},           {"0000-03"},
      {"mars"},         {"--bof", "2024-03"}, {"-x"},
      {"--dossier"},    {"--dossier", "."},   {"2024-03", "--dossier="},
      {"--", "--help"}, {"2024-03", "24-04"},
  };
  for (const auto& arguments : kMauvais) {
    Sandbox s;
    EcritExports(s, 2, 4);
    s.EcritFichier(NomResume(3), kAncienResume);
    const std::vector<std::string> avant = s.Fichiers();

    const RunResult r = s.LanceAvec(arguments, "3\n2024\n");

    const std::string cas = arguments[0] + (arguments.size() > 1 ? " " + arguments[1] : "");
    EXPECT_EQ(1, r.status) << cas;
    EXPECT_EQ("", r.sortie) << cas;
    EXPECT_TRUE(r.erreurs.starts_with("Argument refuse : ")) << cas << r.erreurs;
    EXPECT_TRUE(r.erreurs.ends_with(". " + kUsage)) << cas << r.erreurs;
    EXPECT_EQ(avant, s.Fichiers()) << cas;
    EXPECT_EQ(kAncienResume, s.Lit(NomResume(3))) << cas;
  }
}

TEST(CommandLine, HelpAndVersion) {
  Sandbox s;
  EcritExports(s, 2, 4);
  for (const char* aide : {"--help", "-h"}) {
    const RunResult r = s.LanceAvec({aide});
    EXPECT_EQ(0, r.status) << aide;
    EXPECT_NE(std::string::npos, r.sortie.find("\n" + kUsage)) << aide << r.sortie;
    // Every file a month writes, and every option.
    for (const char* mot :
         {"Resume-Mois-OMM_AAAA-MM.csv", "Resume-Mois-OMM_AAAA-MM.html",
          "Resume-Mois-OMM_AAAA-MM.xlsx", "Resume-Annee-OMM_AAAA.csv", "Resume-Annee-OMM_AAAA.html",
          "Une annee AAAA vaut ses douze mois", "--dossier DOSSIER", "--sans-rapport",
          "--sans-classeur", "-h, --help", "--version", "  --  "}) {
      EXPECT_NE(std::string::npos, r.sortie.find(mot)) << aide << ' ' << mot;
    }
    EXPECT_EQ("", r.erreurs) << aide;
  }
  const RunResult r = s.LanceAvec({"--version"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("resume-omm " RESUME_OMM_VERSION "\n", r.sortie);
  EXPECT_EQ("", r.erreurs);
  EXPECT_FALSE(s.Existe(NomResume(3)));
}

}  // namespace
}  // namespace omm::e2e
