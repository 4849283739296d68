// The run from the arguments or the first prompt to the installed summaries. Every failure
// of a month comes here as one RunError and is reported once, on standard error, with the
// exit status that says what kind of failure it was.
#include "run/run_driver.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "exports/line_reader.h"
#include "exports/stations.h"
#include "extremes/scan.h"
#include "platform/platform.h"
#include "report/report.h"
#include "run/answers.h"
#include "run/months.h"
#include "state/run_error.h"
#include "state/run_state.h"
#include "summary/summary_file.h"
#include "summary/table.h"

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

// Asks `question` and returns the answer; throws RunError for an answer outside its range,
// one that is not an unsigned decimal number, or the end of input.
unsigned Demande(Console& console, const Question& question) {
  console.sortie << question.invite << '\n' << std::flush;
  const Reponse reponse = LitReponse(console.entree);
  if (reponse.fin_entree) {
    throw RunError{std::string(question.absence) + " : l'entree s'est terminee avant la reponse."};
  }
  if (!reponse.est_nombre || reponse.nombre < question.minimum ||
      reponse.nombre > question.maximum) {
    throw RunError{std::string(question.refus) + " : \"" + TexteCite(reponse.texte) +
                   "\" n'est pas un nombre entier entre " + std::string(question.plage) + "."};
  }
  return static_cast<unsigned>(reponse.nombre);
}

// Reports the export that did not open: in the dialogue the lines of the report on standard
// output, on the command line the one line that names the export, on standard error.
void SignaleExport(Console& console, Mode mode, ResultatOuverture resultat,
                   const std::filesystem::path& nom, const std::string& raison) {
  const std::string ligne = resultat == ResultatOuverture::Introuvable
                                ? "Fichier " + nom.string() + " introuvable."
                                : "Erreur de lecture du fichier : " + nom.string() + " : " + raison;
  if (mode == Mode::Dialogue) {
    console.sortie << '\n' << ligne << "\n\nFin du traitement. Tapez une touche.\n" << std::flush;
  } else {
    console.erreurs << ligne << '\n' << std::flush;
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

// Reads the three exports in one forward pass and installs the month's summary.
void Resume(RunState& run, LineReader& prec, LineReader& lect, LineReader& suiv) {
  SummaryFile fichier;
  CreeResume(fichier, run.noms.NomFichEcrit);
  LitStations(run.catalogue, prec);
  ConstruitEntetes(run.resume, run.catalogue);
  OuvreFenetres(run);
  LitMoisPrecedent(run, prec);
  FermeLecture(prec);
  LitMoisDemande(run, lect);
  FermeLecture(lect);
  LitMoisSuivant(run, suiv);
  FermeLecture(suiv);
  for (unsigned K = 1; K <= run.noms.NbJourLect; ++K) FermeJour(run, K);
  InstalleResume(fichier, EcritResume(run.resume, run.catalogue));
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

// The dialogue: the two questions, then the month they name on the exports of the
// executable's folder. On a terminal every report waits for a key before the run ends.
int Dialogue(Console& console) {
  if (console.sortie_terminal) EffaceEcran();
  int statut = kExitError;
  try {
    const auto dossier = DossierExecutable();
    if (!dossier) throw RunError{"Impossible de trouver le dossier de l'executable."};
    const unsigned mois = Demande(console, kMois);
    const unsigned an = Demande(console, kAnnee);
    statut = TraiteMois(console, Mode::Dialogue, {mois, an}, *dossier, true);
  } catch (...) {
    SignaleErreur(console);
  }
  if (statut != kExitOk && console.entree_terminal) {
    if (statut == kExitError) console.erreurs << "Tapez une touche.\n" << std::flush;
    AttendTouche();
  }
  return statut;
}

// The months of the command line, each on its own and in the order given.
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
  int statut = kExitOk;
  for (const MoisAnnee mois : options.mois) {
    statut = std::max(
        statut, TraiteMois(console, Mode::LigneDeCommande, mois, dossier, !options.sans_rapport));
  }
  return statut;
}

}  // namespace

int TraiteMois(Console& console, Mode mode, MoisAnnee m, const std::filesystem::path& dossier,
               bool rapport) {
  try {
    RunState run;
    NommeMois(run.noms, m.mois, m.an, dossier);

    // All three are opened before any result is looked at, and only the first failure is told.
    LineReader prec, lect, suiv;
    const ResultatOuverture Erreur1 = OuvreLecture(prec, run.noms.NomFichLectPrec);
    const ResultatOuverture Erreur2 = OuvreLecture(lect, run.noms.NomFichLect);
    const ResultatOuverture Erreur3 = OuvreLecture(suiv, run.noms.NomFichLectSuiv);
    const struct {
      ResultatOuverture resultat;
      const std::filesystem::path& nom;
      const std::string& raison;
    } ouvertures[] = {{Erreur1, run.noms.NomFichLectPrec, prec.raison},
                      {Erreur2, run.noms.NomFichLect, lect.raison},
                      {Erreur3, run.noms.NomFichLectSuiv, suiv.raison}};
    for (const auto& ouverture : ouvertures) {
      if (ouverture.resultat != ResultatOuverture::Ouvert) {
        SignaleExport(console, mode, ouverture.resultat, ouverture.nom, ouverture.raison);
        return kExitMissingExport;
      }
    }
    Resume(run, prec, lect, suiv);
    if (mode == Mode::LigneDeCommande) {
      console.sortie << "Resume ecrit : " << run.noms.NomFichEcrit.string() << '\n' << std::flush;
    }
    if (rapport) Rapport(run);
    return kExitOk;
  } catch (...) {
    SignaleErreur(console);
    return kExitError;
  }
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
  console.erreurs << "Argument refuse : " << options.refus << ' ' << kUsage << '\n' << std::flush;
  return kExitError;
}

}  // namespace omm
