// The run from the arguments or the first prompt to the installed summaries, a year as its
// months one after the other and then the year's files. Every failure of a month comes here
// as one RunError and is reported once, on standard error, with the exit status that says
// what kind of failure it was.
#include "run/run_driver.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "calendar/calendar.h"
#include "exports/line_reader.h"
#include "exports/stations.h"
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
  ResultatOuverture resultat;
  const std::filesystem::path& nom;
  const std::string& raison;  // the system's, when it does not open
};

// Reports the first of the previous, requested and following month's exports that did not
// open: in the dialogue the lines of the report on standard output, on the command line
// the lines that name the export and say what to do, on standard error.
// REQUIRES: one of `ouvertures` is not ResultatOuverture::Ouvert.
void SignaleExport(Console& console, Mode mode, const Ouverture (&ouvertures)[3]) {
  std::size_t rang = 0;
  while (ouvertures[rang].resultat == ResultatOuverture::Ouvert) ++rang;
  const Ouverture& ouverture = ouvertures[rang];
  const bool introuvable = ouverture.resultat == ResultatOuverture::Introuvable;
  std::string lignes = introuvable ? "Fichier " + ouverture.nom.string() + " introuvable.\n"
                                   : "Erreur de lecture du fichier : " + ouverture.nom.string() +
                                         " : " + ouverture.raison + '\n';
  if (introuvable && rang == 2) lignes.append(kSuivantIntrouvable).append("\n");
  if (mode == Mode::Dialogue) {
    const bool aucun = std::all_of(
        std::begin(ouvertures), std::end(ouvertures),
        [](const Ouverture& o) { return o.resultat == ResultatOuverture::Introuvable; });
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

// Reads the three exports in one forward pass and installs the month's summary; returns
// what they lacked.
Manques Resume(RunState& run, LineReader& prec, LineReader& lect, LineReader& suiv) {
  SummaryFile fichier;
  CreeResume(fichier, run.noms.NomFichEcrit);
  LitStations(run.catalogue, prec);
  ConstruitEntetes(run.resume, run.catalogue);
  OuvreFenetres(run);
  OuvreEcartement(run);
  LitMoisPrecedent(run, prec);
  FermeLecture(prec);
  Manques manques;
  manques.demande_sans_releve = !LitMoisDemande(run, lect);
  FermeLecture(lect);
  manques.suivant_court = !LitMoisSuivant(run, suiv);
  FermeLecture(suiv);
  ComptePluies(run);
  FinitEcartement(run);
  for (unsigned K = 1; K <= run.noms.NbJourLect; ++K) FermeJour(run, K);
  InstalleResume(fichier, EcritResume(run.resume, run.catalogue));
  return manques;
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

// Writes the month's report beside its installed summary; throws RunError, saying that the
// summary is written, when it cannot.
void Rapport(const RunState& run) {
  try {
    EcritRapport(run, run.noms.NomFichRapport);
  } catch (const RunError& erreur) {
    throw RunError{"Rapport non ecrit (le resume " + run.noms.NomFichEcrit.filename().string() +
                   " est ecrit) : " + erreur.message};
  }
}

// Writes the month's workbook beside its installed summary; throws RunError, saying that
// the summary is written, when it cannot.
void Classeur(const RunState& run) {
  try {
    EcritClasseur(run, run.noms.NomFichClasseur);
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

// TraiteMois, adding the month to `annee`, when given, once its summary is installed.
int TraiteUnMois(Console& console, Mode mode, MoisAnnee m, const std::filesystem::path& dossier,
                 Produits produits, std::vector<FichierInstalle>& installes, Annee* annee) {
  try {
    RunState run;
    NommeMois(run.noms, m.mois, m.an, dossier);
    run.extremes.ecartement.actif = produits.ecarte_suspects;

    // All three are opened before any result is looked at, and only the first failure is told.
    LineReader prec, lect, suiv;
    const ResultatOuverture Erreur1 = OuvreLecture(prec, run.noms.NomFichLectPrec);
    const ResultatOuverture Erreur2 = OuvreLecture(lect, run.noms.NomFichLect);
    const ResultatOuverture Erreur3 = OuvreLecture(suiv, run.noms.NomFichLectSuiv);
    const Ouverture ouvertures[3] = {{Erreur1, run.noms.NomFichLectPrec, prec.raison},
                                     {Erreur2, run.noms.NomFichLect, lect.raison},
                                     {Erreur3, run.noms.NomFichLectSuiv, suiv.raison}};
    if (Erreur1 != ResultatOuverture::Ouvert || Erreur2 != ResultatOuverture::Ouvert ||
        Erreur3 != ResultatOuverture::Ouvert) {
      SignaleExport(console, mode, ouvertures);
      return kExitMissingExport;
    }
    SignaleManques(console, run.noms, Resume(run, prec, lect, suiv));
    SignaleCompteurs(console, run);
    installes.push_back({"Resume ecrit", run.noms.NomFichEcrit});
    if (mode == Mode::LigneDeCommande) Annonce(console.sortie, installes.back());
    if (annee) AjouteMois(*annee, m.mois, run.catalogue, run.extremes.jours);
    if (produits.rapport) {
      Rapport(run);
      installes.push_back({"Rapport ecrit", run.noms.NomFichRapport});
    }
    if (produits.classeur) {
      Classeur(run);
      installes.push_back({"Classeur ecrit", run.noms.NomFichClasseur});
    }
    if (mode == Mode::LigneDeCommande) SignaleSuspects(console, run, produits.rapport);
    return kExitOk;
  } catch (...) {
    SignaleErreur(console);
    return kExitError;
  }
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
// then its report when `rapport`; throws RunError, saying that the summary is written when
// the report cannot be.
void InstalleAnnee(Console& console, const Annee& annee, const std::filesystem::path& dossier,
                   bool rapport) {
  SummaryFile fichier;
  CreeResume(fichier, NomResumeAnnee(annee.an, dossier));
  InstalleResume(fichier, TexteResumeAnnee(annee));
  Annonce(console.sortie, {"Resume ecrit", fichier.final_path});
  if (!rapport) return;
  const std::filesystem::path page = NomRapportAnnee(annee.an, dossier);
  try {
    EcritRapportAnnee(annee, page);
  } catch (const RunError& erreur) {
    throw RunError{"Rapport non ecrit (le resume " + fichier.final_path.filename().string() +
                   " est ecrit) : " + erreur.message};
  }
}

// The year `an` on the command line: its months in order, up to the last one whose
// following export exists (January at least), then, when some month was installed, its
// summary and, when `produits` asks for it, its report. Returns the highest status of its months
// and of the year's files; a year without any export is one error, kExitMissingExport.
int TraiteAnnee(Console& console, unsigned an, const std::filesystem::path& dossier,
                Produits produits) {
  const unsigned dernier_export = DernierExport(an, dossier);
  if (dernier_export == 0) {
    RunNames janvier, decembre;
    NommeMois(janvier, 1, an, dossier);
    NommeMois(decembre, kMoisParAn, an, dossier);
    console.erreurs << "Aucun export de l'annee " << TexteAnnee(an) << " dans " << dossier.string()
                    << " : ni " << janvier.NomFichLect.filename().string()
                    << " ni aucun autre jusqu'a " << decembre.NomFichLect.filename().string()
                    << " ; copiez-y les exports de l'annee ou donnez leur dossier (--dossier).\n"
                    << std::flush;
    return kExitMissingExport;
  }
  Annee annee;
  annee.an = an;
  annee.dernier_mois = std::clamp(dernier_export - 1, 1u, kMoisParAn);
  int statut = kExitOk;
  for (unsigned mois = 1; mois <= annee.dernier_mois; ++mois) {
    std::vector<FichierInstalle> installes;
    statut = std::max(statut, TraiteUnMois(console, Mode::LigneDeCommande, {mois, an}, dossier,
                                           produits, installes, &annee));
  }
  if (std::find(annee.resume.begin(), annee.resume.end(), true) == annee.resume.end()) {
    return statut;
  }
  if (annee.dernier_mois < kMoisParAn) {
    console.erreurs << "Attention : l'annee " << TexteAnnee(an) << " est resumee jusqu'a "
                    << NomMoisSansAccent(annee.dernier_mois)
                    << " : les exports des mois suivants n'existent pas encore.\n"
                    << std::flush;
  }
  try {
    InstalleAnnee(console, annee, dossier, produits.rapport);
  } catch (...) {
    SignaleErreur(console);
    statut = std::max(statut, kExitError);
  }
  return statut;
}

// The months of the command line, each on its own and in the order given, a year's twelve
// as one year.
int LigneDeCommande(Console& console, const Options& options) {
  std::error_code erreur;
  const std::filesystem::path dossier = options.dossier.empty()
                                            ? std::filesystem::current_path(erreur)
                                            : std::filesystem::absolute(options.dossier, erreur);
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
  auto annee = options.annees.begin();
  for (std::size_t i = 0; i < options.mois.size(); ++i) {
    if (annee != options.annees.end() && annee->premier == i) {
      statut = std::max(statut, TraiteAnnee(console, annee->an, dossier, produits));
      i += kMoisParAn - 1;
      ++annee;
      continue;
    }
    std::vector<FichierInstalle> installes;
    statut = std::max(statut, TraiteMois(console, Mode::LigneDeCommande, options.mois[i], dossier,
                                         produits, installes));
  }
  return statut;
}

}  // namespace

int TraiteMois(Console& console, Mode mode, MoisAnnee m, const std::filesystem::path& dossier,
               Produits produits, std::vector<FichierInstalle>& installes) {
  return TraiteUnMois(console, mode, m, dossier, produits, installes, nullptr);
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
