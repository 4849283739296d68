// The run from the arguments or the first prompt to the installed summaries: every run of
// consecutive months, a year's among them, in one pass over their exports, each month told
// in its turn, then a year's files after its last month. Every failure of a month comes here
// as one RunError and is reported once, on standard error, with the exit status that says
// what kind of failure it was.
#include "run/run_driver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "calendar/calendar.h"
#include "exports/line_reader.h"
#include "extremes/ecartement.h"
#include "extremes/scan.h"
#include "platform/platform.h"
#include "report/report.h"
#include "run/answers.h"
#include "run/months.h"
#include "state/run_error.h"
#include "state/run_state.h"
#include "summary/summary_file.h"
#include "summary/table.h"
#include "workbook/workbook.h"
#include "year/annee.h"
#include "year/classeur_annee.h"
#include "year/rapport_annee.h"
#include "year/resume_annee.h"

namespace omm {
namespace {

constexpr std::string_view kInviteMois = "DONNER LE MOIS DES RELEVES (entre 1 et 12) :";
constexpr std::string_view kInviteAnnee = "DONNER L'ANNEE DES RELEVES (4 chiffres) :";

// What an answer is and the numbers it may take.
struct Question {
  std::string_view invite;
  std::string_view refus;    // "Mois refuse" or "Annee refusee"
  std::string_view absence;  // "Mois absent" or "Annee absente"
  unsigned minimum, maximum;
  std::string_view plage;  // the same range, as told to the user
};

constexpr Question kMois = {kInviteMois, "Mois refuse", "Mois absent", 1, 12, "1 et 12"};
constexpr Question kAnnee = {kInviteAnnee, "Annee refusee", "Annee absente", 1, 9999, "1 et 9999"};

// The lines added to the report of a missing export: the following month's, which a month
// too recent lacks; and, in the dialogue, none of the three, when the tool is not beside
// the exports.
constexpr std::string_view kSuivantIntrouvable =
    "Le resume a besoin de l'export du mois suivant jusqu'au 1er a 06:00 UTC : une fois ce "
    "matin enregistre par la centrale, exportez ce mois et relancez.";
constexpr std::string_view kAucunExport =
    "Aucun des trois exports n'est dans ce dossier : copiez resume-omm dans le dossier qui "
    "contient les exports (WLL_aaaa-mm.txt) et lancez-le depuis ce dossier.";

// Asks `question` and returns the answer; throws RunError at the end of input, and for an
// answer outside its range or one that is not an unsigned decimal number. On a terminal
// such an answer is refused on standard error and the question asked again.
unsigned Demande(Console& console, const Question& question) {
  for (;;) {
    console.sortie << question.invite << '\n' << std::flush;
    const Reponse reponse = LitReponse(console.entree);
    if (reponse.fin_entree) {
      throw RunError{std::string(question.absence) +
                     " : l'entree s'est terminee avant la reponse."};
    }
    if (reponse.est_nombre && reponse.nombre >= question.minimum &&
        reponse.nombre <= question.maximum) {
      return static_cast<unsigned>(reponse.nombre);
    }
    RunError refus{std::string(question.refus) + " : \"" + TexteCite(reponse.texte) +
                   "\" n'est pas un nombre entier entre " + std::string(question.plage) + "."};
    if (!console.entree_terminal) throw refus;
    console.erreurs << refus.message << '\n' << std::flush;
  }
}

// Whether an export opened, and its full name.
struct Ouverture {
  ResultatOuverture resultat = ResultatOuverture::Introuvable;
  std::filesystem::path nom;
  std::string raison;  // the system's, when it does not open
};

// The previous, requested and following month's exports of a month.
using Ouvertures = std::array<Ouverture, 3>;

// Reports the first of the previous, requested and following month's exports that did not
// open: in the dialogue the lines of the report on standard output, on the command line
// the lines that name the export and say what to do, on standard error.
// REQUIRES: one of `ouvertures` is not ResultatOuverture::Ouvert.
void SignaleExport(Console& console, Mode mode, const Ouvertures& ouvertures) {
  std::size_t rang = 0;
  while (ouvertures[rang].resultat == ResultatOuverture::Ouvert) ++rang;
  const Ouverture& ouverture = ouvertures[rang];
  const bool introuvable = ouverture.resultat == ResultatOuverture::Introuvable;
  std::string lignes = introuvable ? "Fichier " + ouverture.nom.string() + " introuvable.\n"
                                   : "Erreur de lecture du fichier : " + ouverture.nom.string() +
                                         " : " + ouverture.raison + '\n';
  if (introuvable && rang == 2) lignes.append(kSuivantIntrouvable).append("\n");
  if (mode == Mode::Dialogue) {
    const bool aucun = std::all_of(ouvertures.begin(), ouvertures.end(), [](const Ouverture& o) {
      return o.resultat == ResultatOuverture::Introuvable;
    });
    if (aucun) lignes.append(kAucunExport).append("\n");
    console.sortie << '\n' << lignes << "\nFin du traitement. Tapez une touche.\n" << std::flush;
  } else {
    console.erreurs << lignes << std::flush;
  }
}

// Reports the failure being handled on standard error, as one line. Call it only from a
// catch block.
void SignaleErreur(Console& console) {
  try {
    throw;
  } catch (const RunError& erreur) {
    console.erreurs << erreur.message << '\n';
  } catch (const std::exception& erreur) {
    console.erreurs << "Erreur inattendue : " << TexteCite(erreur.what()) << '\n';
  } catch (...) {
    console.erreurs << "Erreur inattendue.\n";
  }
  console.erreurs << std::flush;
}

// What the exports lacked for a whole month, told once its summary is installed.
struct Manques {
  bool demande_sans_releve = false;  // the requested export has no record of its month
  bool suivant_court = false;        // the following export ends before the last window closes
};

// Works out the rain and closes every day of the month whose exports `run` has folded, then
// installs its summary through `fichier`, created at the month's start. Returns the
// summary's text, which the workbook takes its cells from.
std::string InstalleMois(RunState& run, SummaryFile& fichier) {
  ComptePluies(run.extremes, run.catalogue.lues);
  FinitEcartement(run.extremes, run.enreg, run.catalogue.lues);
  for (unsigned K = 1; K <= run.noms.NbJourLect; ++K) {
    FermeJour(run.resume, run.catalogue, run.extremes, run.noms, K);
  }
  std::string texte = EcritResume(run.resume, run.catalogue);
  InstalleResume(fichier, texte);
  return texte;
}

// Tells on standard error, one line each, what the exports of an installed summary lacked.
void SignaleManques(Console& console, const RunNames& noms, Manques manques) {
  if (manques.demande_sans_releve) {
    console.erreurs << "Attention : aucun releve du mois dans " << noms.NomFichLect.string()
                    << " : le resume est ecrit sans les valeurs de ce mois.\n";
  }
  if (manques.suivant_court) {
    console.erreurs << "Attention : " << noms.NomFichLectSuiv.string()
                    << " s'arrete avant le 1er a 06:00 UTC : la maximale et la pluie du dernier "
                       "jour sont incompletes ; relancez quand l'export aura le matin du 1er.\n";
  }
  console.erreurs << std::flush;
}

// Tells an installed file on its own line: "Resume ecrit : <path>".
void Annonce(std::ostream& sortie, const FichierInstalle& fichier) {
  sortie << fichier.annonce << " : " << fichier.chemin.string() << '\n' << std::flush;
}

// Tells each installed file, then that a key ends the run.
void AnnonceInstalles(Console& console, const std::vector<FichierInstalle>& installes) {
  console.sortie << '\n';
  for (const FichierInstalle& fichier : installes) Annonce(console.sortie, fichier);
  console.sortie << "\nTapez une touche.\n" << std::flush;
}

// Tells on standard error, one line each, the ISS stations whose rain counter was not
// recognised: their rain column keeps the counter's reading of 06 UTC.
void SignaleCompteurs(Console& console, const RunState& run) {
  const Extremes& extremes = run.extremes;
  for (std::size_t i = 0; i < extremes.compteurs.size(); ++i) {
    if (extremes.compteurs[i].reconnu.genre != GenreCompteur::Irregulier) continue;
    const std::size_t slot = run.catalogue.lues.TabStationsValeurs[i].slot;
    console.erreurs << "Attention : compteur de pluie non reconnu pour la station \""
                    << TexteCite(run.catalogue.TabNomStations[slot])
                    << "\" : sa pluie du jour est le cumul lu avant 06 h UTC.\n";
  }
  console.erreurs << std::flush;
}

// Tells on standard error, as one line, how many suspect readings the checks found, if any,
// and where to see them: the report, or a run with it.
void SignaleSuspects(Console& console, const RunState& run, bool rapport) {
  const std::size_t n = run.extremes.suspects.releves.size();
  if (n == 0) return;
  console.erreurs << n << (n == 1 ? " releve suspect" : " releves suspects");
  if (rapport) {
    console.erreurs << " : voir " << run.noms.NomFichRapport.string() << '\n';
  } else {
    console.erreurs << " : relancez sans --sans-rapport pour les voir dans le rapport\n";
  }
  console.erreurs << std::flush;
}

// Writes the month's report beside its installed summary, with the figures `chiffres` of
// its stations reached; throws RunError, saying that the summary is written, when it cannot.
void Rapport(const RunState& run, std::span<const ChiffresStation> chiffres) {
  try {
    EcritRapport(run, chiffres, run.noms.NomFichRapport);
  } catch (const RunError& erreur) {
    throw RunError{"Rapport non ecrit (le resume " + run.noms.NomFichEcrit.filename().string() +
                   " est ecrit) : " + erreur.message};
  }
}

// Writes the month's workbook beside its installed summary `texte`, with the figures
// `chiffres` of its stations reached; throws RunError, saying that the summary is written,
// when it cannot.
void Classeur(const RunState& run, std::string_view texte,
              std::span<const ChiffresStation> chiffres) {
  try {
    EcritClasseur(run, texte, chiffres, run.noms.NomFichClasseur);
  } catch (const RunError& erreur) {
    throw RunError{"Classeur non ecrit (le resume " + run.noms.NomFichEcrit.filename().string() +
                   " est ecrit) : " + erreur.message};
  }
}

// The dialogue: the two questions, then the month they name on the exports of the
// executable's folder. On a terminal every report waits for a key before the run ends; so
// does a success on a terminal's input and output, once it has told the files installed.
int Dialogue(Console& console) {
  if (console.sortie_terminal) EffaceEcran();
  int statut = kExitError;
  std::vector<FichierInstalle> installes;
  try {
    const auto dossier = DossierExecutable();
    if (!dossier) throw RunError{"Impossible de trouver le dossier de l'executable."};
    const unsigned mois = Demande(console, kMois);
    const unsigned an = Demande(console, kAnnee);
    statut = TraiteMois(console, Mode::Dialogue, {mois, an}, *dossier, {}, installes);
  } catch (...) {
    SignaleErreur(console);
  }
  if (!console.entree_terminal) return statut;
  if (statut == kExitOk && console.sortie_terminal) {
    AnnonceInstalles(console, installes);
    AttendTouche();
  } else if (statut != kExitOk) {
    if (statut == kExitError) console.erreurs << "Tapez une touche.\n" << std::flush;
    AttendTouche();
  }
  return statut;
}

// Refuses the arguments for `raison`, one French sentence, with the usage line.
int RefuseArguments(Console& console, std::string_view raison) {
  console.erreurs << "Argument refuse : " << raison << ' ' << kUsage << '\n' << std::flush;
  return kExitError;
}

// Returns why the folder `dossier` cannot hold the exports, naming it by its full path: it
// does not exist, or it is not a folder; an empty text when it may. A folder that cannot
// be looked at is left for the exports' opening to report.
std::string DossierRefuse(const std::filesystem::path& dossier) {
  std::error_code erreur;
  const std::filesystem::file_status etat = std::filesystem::status(dossier, erreur);
  if (etat.type() == std::filesystem::file_type::not_found) {
    return "dossier " + dossier.string() + " introuvable.";
  }
  if (!erreur && !std::filesystem::is_directory(etat)) {
    return dossier.string() + " n'est pas un dossier.";
  }
  return {};
}

// Returns the last month (1..13, 13 for January of the next year) whose export exists in
// `dossier`, 0 when none does. An export that cannot be looked at counts as existing, for
// its month's run to report.
unsigned DernierExport(unsigned an, const std::filesystem::path& dossier) {
  for (unsigned k = kMoisParAn + 1; k >= 1; --k) {
    RunNames noms;
    NommeMois(noms, k > kMoisParAn ? kMoisParAn : k, an, dossier);
    const std::filesystem::path& nom = k > kMoisParAn ? noms.NomFichLectSuiv : noms.NomFichLect;
    std::error_code erreur;
    if (std::filesystem::status(nom, erreur).type() != std::filesystem::file_type::not_found) {
      return k;
    }
  }
  return 0;
}

// Writes the year's summary of `annee`, told on standard output as a month's summary is,
// then its report and its workbook as `produits` asks; throws RunError, saying that the
// summary is written, when the report or the workbook cannot be.
void InstalleAnnee(Console& console, const Annee& annee, const std::filesystem::path& dossier,
                   Produits produits) {
  SummaryFile fichier;
  CreeResume(fichier, NomResumeAnnee(annee.an, dossier));
  InstalleResume(fichier, TexteResumeAnnee(annee));
  Annonce(console.sortie, {"Resume ecrit", fichier.final_path});
  const std::string ecrit =
      " (le resume " + fichier.final_path.filename().string() + " est ecrit) : ";
  if (produits.rapport) {
    try {
      EcritRapportAnnee(annee, NomRapportAnnee(annee.an, dossier));
    } catch (const RunError& erreur) {
      throw RunError{"Rapport non ecrit" + ecrit + erreur.message};
    }
  }
  if (produits.classeur) {
    try {
      EcritClasseurAnnee(annee, NomClasseurAnnee(annee.an, dossier));
    } catch (const RunError& erreur) {
      throw RunError{"Classeur non ecrit" + ecrit + erreur.message};
    }
  }
}

// A month of a run, and the year argument it belongs to.
struct MoisDemande {
  MoisAnnee m;
  // For a month of a year argument, the last month of that year tried (its January is the
  // first); 0 for a month given alone.
  unsigned dernier_mois_annee = 0;
};

// An export of a chain of months: opened once, when the first month that needs it starts,
// and read once, for every month it feeds.
struct ExportDeChaine {
  LineReader lecteur;
  Ouverture ouverture;
};

// A month of a chain, from its start, when its previous export is read, to its turn, when
// its files are written or its failure is told.
struct MoisDeChaine {
  MoisDemande demande;
  RunState run;
  SummaryFile fichier;       // created at the start, so that a protected summary stops it there
  Ouvertures ouvertures;     // its three exports
  bool manquant = false;     // one of them did not open
  std::exception_ptr echec;  // the failure that stopped it
  Manques manques;
};

bool EnCours(const MoisDeChaine& mois) { return !mois.manquant && !mois.echec; }

// A run of consecutive months in one pass over their exports, export j (from 0, the
// previous export of the first month) read once as the previous export of month j (from 0),
// the requested of month j-1 and the following of month j-2. At most three months are held
// at once, and three exports open.
struct Chaine {
  const std::vector<MoisDemande>& mois;
  const std::filesystem::path& dossier;
  std::deque<ExportDeChaine> exports = {};  // the exports opened and not yet read, in order
  std::size_t exports_ouverts = 0;          // how many exports of the chain were opened so far
  std::deque<MoisDeChaine> en_cours = {};   // the months started and not through their turn
  std::size_t tours = 0;                    // how many months had their turn
  Enregistrement enreg = {};                // the record being read, shared by every month
  std::optional<Annee> annee = {};          // the year argument whose months are having their turn
};

// Opens the exports of `chaine` up to export `j`, in order, each once, named as the months
// that need them name them: export n is the previous export of month n, and the last two
// the requested and the following export of the last month.
void OuvreJusqua(Chaine& chaine, std::size_t j) {
  for (; chaine.exports_ouverts <= j; ++chaine.exports_ouverts) {
    const std::size_t n = chaine.exports_ouverts;
    const MoisAnnee m = chaine.mois[std::min(n, chaine.mois.size() - 1)].m;
    RunNames noms;
    NommeMois(noms, m.mois, m.an, chaine.dossier);
    ExportDeChaine& e = chaine.exports.emplace_back();
    e.ouverture.nom = n < chaine.mois.size()    ? noms.NomFichLectPrec
                      : n == chaine.mois.size() ? noms.NomFichLect
                                                : noms.NomFichLectSuiv;
    e.ouverture.resultat = OuvreLecture(e.lecteur, e.ouverture.nom);
    e.ouverture.raison = e.lecteur.raison;
  }
}

// Starts month `i` of `chaine` before its previous export is read: its names, its three
// exports opened (all three before any result is looked at, as a single month's run
// does), then, when they are, its summary's temporary file.
void DebuteMois(Chaine& chaine, std::size_t i) {
  OuvreJusqua(chaine, i + 2);
  MoisDeChaine& mois = chaine.en_cours.emplace_back();
  mois.demande = chaine.mois[i];
  NommeMois(mois.run.noms, mois.demande.m.mois, mois.demande.m.an, chaine.dossier);
  const std::size_t premier_ouvert = chaine.exports_ouverts - chaine.exports.size();
  for (std::size_t k = 0; k < 3; ++k) {
    mois.ouvertures[k] = chaine.exports[i + k - premier_ouvert].ouverture;
    mois.manquant |= mois.ouvertures[k].resultat != ResultatOuverture::Ouvert;
  }
  if (mois.manquant) return;
  try {
    CreeResume(mois.fichier, mois.run.noms.NomFichEcrit);
  } catch (...) {
    mois.echec = std::current_exception();
  }
}

// Month `i` of `chaine` as it stands, nullptr when it is not started yet or had its turn.
MoisDeChaine* MoisDuRang(Chaine& chaine, std::ptrdiff_t i) {
  const auto rang = i - static_cast<std::ptrdiff_t>(chaine.tours);
  if (i < 0 || rang < 0 || rang >= static_cast<std::ptrdiff_t>(chaine.en_cours.size())) {
    return nullptr;
  }
  return &chaine.en_cours[static_cast<std::size_t>(rang)];
}

// The part of an export for `mois`: its windows, when it is still being folded.
PartDuMois Part(MoisDeChaine* mois) {
  if (mois == nullptr || !EnCours(*mois)) return {};
  return {&mois->run.extremes, &mois->run.catalogue.lues};
}

// Keeps the failure that stopped the fold of `part` as the failure of its month.
void RecueilleEchec(const PartDuMois& part, MoisDeChaine* mois) {
  if (part.echec && mois != nullptr && !mois->echec) mois->echec = part.echec;
}

// Tells month `mois`, whose exports are folded or which stopped: the export that did not
// open, the failure that stopped it, or its installed summary, then its report and its
// workbook as `produits` asks, as TraiteMois says; each installed file is added to
// `installes`, and the month to `annee` when given. Returns the month's status.
int TourDuMois(Console& console, Mode mode, MoisDeChaine& mois, Produits produits,
               std::vector<FichierInstalle>& installes, Annee* annee) {
  if (mois.manquant) {
    SignaleExport(console, mode, mois.ouvertures);
    return kExitMissingExport;
  }
  try {
    if (mois.echec) std::rethrow_exception(mois.echec);
    RunState& run = mois.run;
    const std::string texte = InstalleMois(run, mois.fichier);
    SignaleManques(console, run.noms, mois.manques);
    SignaleCompteurs(console, run);
    installes.push_back({"Resume ecrit", run.noms.NomFichEcrit});
    if (mode == Mode::LigneDeCommande) Annonce(console.sortie, installes.back());
    if (annee) AjouteMois(*annee, mois.demande.m.mois, run.catalogue, run.extremes.jours);
    const std::vector<ChiffresStation> chiffres =
        produits.rapport || produits.classeur
            ? ChiffresDesStations(StationsAtteintes(run), run.extremes.jours)
            : std::vector<ChiffresStation>{};
    if (produits.rapport) {
      Rapport(run, chiffres);
      installes.push_back({"Rapport ecrit", run.noms.NomFichRapport});
    }
    if (produits.classeur) {
      Classeur(run, texte, chiffres);
      installes.push_back({"Classeur ecrit", run.noms.NomFichClasseur});
    }
    if (mode == Mode::LigneDeCommande) SignaleSuspects(console, run, produits.rapport);
    return kExitOk;
  } catch (...) {
    SignaleErreur(console);
    return kExitError;
  }
}

// Tells that the year `an` has no export at all in `dossier`, naming its first and last.
void SignaleAnneeSansExport(Console& console, unsigned an, const std::filesystem::path& dossier) {
  RunNames janvier, decembre;
  NommeMois(janvier, 1, an, dossier);
  NommeMois(decembre, kMoisParAn, an, dossier);
  console.erreurs << "Aucun export de l'annee " << TexteAnnee(an) << " dans " << dossier.string()
                  << " : ni " << janvier.NomFichLect.filename().string()
                  << " ni aucun autre jusqu'a " << decembre.NomFichLect.filename().string()
                  << " ; copiez-y les exports de l'annee ou donnez leur dossier (--dossier).\n"
                  << std::flush;
}

// Ends the year `annee` after the turn of its last month: when some month was installed,
// tells the year in progress, then writes the year's summary, then its report and its
// workbook as `produits` asks (InstalleAnnee). Returns kExitError when they cannot be
// written, after telling why.
int FinitAnnee(Console& console, const Annee& annee, const std::filesystem::path& dossier,
               Produits produits) {
  if (std::find(annee.resume.begin(), annee.resume.end(), true) == annee.resume.end()) {
    return kExitOk;
  }
  if (annee.dernier_mois < kMoisParAn) {
    console.erreurs << "Attention : l'annee " << TexteAnnee(annee.an) << " est resumee jusqu'a "
                    << NomMoisSansAccent(annee.dernier_mois)
                    << " : les exports des mois suivants n'existent pas encore.\n"
                    << std::flush;
  }
  try {
    InstalleAnnee(console, annee, dossier, produits);
  } catch (...) {
    SignaleErreur(console);
    return kExitError;
  }
  return kExitOk;
}

// Gives the first month of `chaine` still held its turn (TourDuMois), then drops it; a
// month of a year argument goes to that year, which its January starts and its last month
// ends (FinitAnnee). Returns the highest status of the month and of the year's files.
int Tour(Console& console, Mode mode, Chaine& chaine, Produits produits,
         std::vector<FichierInstalle>& installes) {
  MoisDeChaine& mois = chaine.en_cours.front();
  const MoisDemande demande = mois.demande;
  if (demande.dernier_mois_annee != 0 && demande.m.mois == 1) {
    chaine.annee.emplace();
    chaine.annee->an = demande.m.an;
    chaine.annee->dernier_mois = demande.dernier_mois_annee;
  }
  Annee* annee = demande.dernier_mois_annee != 0 && chaine.annee ? &*chaine.annee : nullptr;
  std::vector<FichierInstalle> du_mois;  // on the command line, told as they are installed
  int statut = TourDuMois(console, mode, mois, produits,
                          mode == Mode::Dialogue ? installes : du_mois, annee);
  chaine.en_cours.pop_front();
  ++chaine.tours;
  if (annee != nullptr && demande.m.mois == demande.dernier_mois_annee) {
    statut = std::max(statut, FinitAnnee(console, *annee, chaine.dossier, produits));
    chaine.annee.reset();
  }
  return statut;
}

// Reads export `j` of `chaine` once, for the months it feeds: the previous export of month
// j, the requested of month j-1, the following of month j-2, which has its turn as soon as
// its last window closes. Returns the highest status of the turns.
int LitExport(Console& console, Mode mode, Chaine& chaine, std::size_t j, Produits produits,
              std::vector<FichierInstalle>& installes) {
  const auto rang = static_cast<std::ptrdiff_t>(j);
  MoisDeChaine* const precedent = MoisDuRang(chaine, rang);
  MoisDeChaine* const demande = MoisDuRang(chaine, rang - 1);
  MoisDeChaine* suivant = MoisDuRang(chaine, rang - 2);
  PassageExport passage{Part(suivant), Part(demande), Part(precedent)};
  ExportDeChaine& e = chaine.exports.front();
  int statut = kExitOk;
  const bool lu =
      passage.suivant.extremes || passage.demande.extremes || passage.precedent.extremes;
  if (lu) {
    if (passage.precedent.extremes) {
      RunState& run = precedent->run;
      LitCatalogue(passage, run.catalogue, e.lecteur);
      if (passage.precedent.extremes) {
        ConstruitEntetes(run.resume, run.catalogue);
        OuvreFenetres(run.extremes, run.noms, run.catalogue.lues);
        run.extremes.ecartement.actif = produits.ecarte_suspects;
        OuvreEcartement(run.extremes);
      }
    }
    while (PlieExport(passage, chaine.enreg, e.lecteur)) {
      RecueilleEchec(passage.suivant, suivant);
      statut = std::max(statut, Tour(console, mode, chaine, produits, installes));
      passage.suivant = {};
      suivant = nullptr;
    }
    FermeLecture(e.lecteur);
  }
  RecueilleEchec(passage.demande, demande);
  RecueilleEchec(passage.precedent, precedent);
  if (demande != nullptr) demande->manques.demande_sans_releve = !passage.demande.releve_du_mois;
  if (suivant != nullptr) {
    RecueilleEchec(passage.suivant, suivant);
    suivant->manques.suivant_court = !passage.suivant.limite_atteinte;
    statut = std::max(statut, Tour(console, mode, chaine, produits, installes));
  }
  chaine.exports.pop_front();
  return statut;
}

// Runs the consecutive months `mois` (the month after each is the next) in one forward pass
// over their exports, each read once: every month's files, messages and status are those of
// TraiteMois, told in the order of the months; a month of a year argument goes to its year,
// whose files are written after its last month (FinitAnnee). Returns the highest status.
int TraiteChaine(Console& console, Mode mode, const std::vector<MoisDemande>& mois,
                 const std::filesystem::path& dossier, Produits produits,
                 std::vector<FichierInstalle>& installes) {
  Chaine chaine{mois, dossier};
  int statut = kExitOk;
  for (std::size_t j = 0; j < mois.size() + 2; ++j) {
    if (j < mois.size()) DebuteMois(chaine, j);
    statut = std::max(statut, LitExport(console, mode, chaine, j, produits, installes));
  }
  return statut;
}

// Runs the months of `chaine` (TraiteChaine), if any, and empties it.
int LanceChaine(Console& console, std::vector<MoisDemande>& chaine,
                const std::filesystem::path& dossier, Produits produits) {
  if (chaine.empty()) return kExitOk;
  std::vector<FichierInstalle> installes;
  const int statut =
      TraiteChaine(console, Mode::LigneDeCommande, chaine, dossier, produits, installes);
  chaine.clear();
  return statut;
}

// Adds `mois` to `chaine` when it is the month after its last; otherwise runs `chaine`
// first (LanceChaine) and starts the next one with `mois`. Returns the status of the months
// run, kExitOk when none were.
int Enchaine(Console& console, std::vector<MoisDemande>& chaine, MoisDemande mois,
             const std::filesystem::path& dossier, Produits produits) {
  int statut = kExitOk;
  if (!chaine.empty()) {
    const MoisAnnee dernier = chaine.back().m;
    const bool suit = dernier.mois == kMoisParAn
                          ? mois.m.mois == 1 && mois.m.an == dernier.an + 1
                          : mois.m.mois == dernier.mois + 1 && mois.m.an == dernier.an;
    if (!suit) statut = LanceChaine(console, chaine, dossier, produits);
  }
  chaine.push_back(mois);
  return statut;
}

// Returns `dossier` without its "." and empty elements, as the messages show it. The ".."
// stay: past a symbolic link, the folder they name is not the one a text rule would say.
std::filesystem::path SansPoints(const std::filesystem::path& dossier) {
  std::filesystem::path propre;
  for (const std::filesystem::path& element : dossier) {
    if (element != "." && !element.empty()) propre /= element;
  }
  return propre;
}

// The months of the command line in the order given, every run of consecutive months in
// one pass over their exports (TraiteChaine). A year argument stands for its months up to
// the last one whose following export exists (January at least), its files written after
// them; a year without any export is one error, kExitMissingExport.
int LigneDeCommande(Console& console, const Options& options) {
  std::error_code erreur;
  const std::filesystem::path dossier =
      options.dossier.empty() ? std::filesystem::current_path(erreur)
                              : SansPoints(std::filesystem::absolute(options.dossier, erreur));
  if (erreur) {
    console.erreurs << "Impossible de trouver le dossier \""
                    << TexteCite(options.dossier.empty() ? "." : options.dossier.string())
                    << "\".\n"
                    << std::flush;
    return kExitError;
  }
  if (!options.dossier.empty()) {
    const std::string refus = DossierRefuse(dossier);
    if (!refus.empty()) return RefuseArguments(console, refus);
  }
  const Produits produits{!options.sans_rapport, !options.sans_classeur, options.ecarte_suspects};
  int statut = kExitOk;
  std::vector<MoisDemande> chaine;
  auto annee = options.annees.begin();
  for (std::size_t i = 0; i < options.mois.size(); ++i) {
    if (annee == options.annees.end() || annee->premier != i) {
      statut = std::max(statut, Enchaine(console, chaine, {options.mois[i]}, dossier, produits));
      continue;
    }
    const unsigned an = annee->an;
    const unsigned dernier_export = DernierExport(an, dossier);
    if (dernier_export == 0) {
      statut = std::max(statut, LanceChaine(console, chaine, dossier, produits));
      SignaleAnneeSansExport(console, an, dossier);
      statut = std::max(statut, kExitMissingExport);
    }
    const unsigned dernier_mois = std::clamp(dernier_export - 1, 1u, kMoisParAn);
    for (unsigned mois = 1; dernier_export != 0 && mois <= dernier_mois; ++mois) {
      statut = std::max(statut,
                        Enchaine(console, chaine, {{mois, an}, dernier_mois}, dossier, produits));
    }
    i += kMoisParAn - 1;
    ++annee;
  }
  return std::max(statut, LanceChaine(console, chaine, dossier, produits));
}

}  // namespace

int TraiteMois(Console& console, Mode mode, MoisAnnee m, const std::filesystem::path& dossier,
               Produits produits, std::vector<FichierInstalle>& installes) {
  return TraiteChaine(console, mode, {{m}}, dossier, produits, installes);
}

int RunMain(Console& console, const Options& options) {
  switch (options.action) {
    case Action::Dialogue:
      return Dialogue(console);
    case Action::Mois:
      return LigneDeCommande(console, options);
    case Action::Aide:
      console.sortie << kAide << std::flush;
      return kExitOk;
    case Action::Version:
      console.sortie << "resume-omm " << RESUME_OMM_VERSION << '\n' << std::flush;
      return kExitOk;
    case Action::Refus:
      break;
  }
  return RefuseArguments(console, options.refus);
}

}  // namespace omm
