// The run from the first prompt to the installed summary. Every failure comes here as one
// RunError and is reported once, on standard error, with a non-zero exit status.
#include "run/run_driver.h"

#include <exception>
#include <string>
#include <string_view>

#include "exports/line_reader.h"
#include "exports/stations.h"
#include "extremes/scan.h"
#include "platform/platform.h"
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

// Reports the export that did not open, then waits for a key when a user is there to press one.
void SignaleExport(Console& console, ResultatOuverture resultat, const std::filesystem::path& nom) {
  console.sortie << '\n';
  if (resultat == ResultatOuverture::Introuvable) {
    console.sortie << "Fichier " << nom.string() << " introuvable.\n";
  } else {
    console.sortie << "Erreur de lecture du fichier : " << nom.string() << '\n';
  }
  console.sortie << "\nFin du traitement. Tapez une touche.\n" << std::flush;
  if (console.entree_terminal) AttendTouche();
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

int Deroule(Console& console, const std::filesystem::path& dossier) {
  if (console.sortie_terminal) EffaceEcran();
  RunState run;
  const unsigned mois = Demande(console, kMois);
  const unsigned an = Demande(console, kAnnee);
  NommeMois(run.noms, mois, an, dossier);

  // All three are opened before any result is looked at, and only the first failure is told.
  LineReader prec, lect, suiv;
  const ResultatOuverture Erreur1 = OuvreLecture(prec, run.noms.NomFichLectPrec);
  const ResultatOuverture Erreur2 = OuvreLecture(lect, run.noms.NomFichLect);
  const ResultatOuverture Erreur3 = OuvreLecture(suiv, run.noms.NomFichLectSuiv);
  const struct {
    ResultatOuverture resultat;
    const std::filesystem::path& nom;
  } ouvertures[] = {{Erreur1, run.noms.NomFichLectPrec},
                    {Erreur2, run.noms.NomFichLect},
                    {Erreur3, run.noms.NomFichLectSuiv}};
  for (const auto& ouverture : ouvertures) {
    if (ouverture.resultat != ResultatOuverture::Ouvert) {
      SignaleExport(console, ouverture.resultat, ouverture.nom);
      return kExitOk;
    }
  }
  Resume(run, prec, lect, suiv);
  return kExitOk;
}

}  // namespace

int RunMain(Console& console, const std::filesystem::path& dossier) {
  try {
    return Deroule(console, dossier);
  } catch (const RunError& erreur) {
    console.erreurs << erreur.message << '\n' << std::flush;
  } catch (const std::exception& erreur) {
    console.erreurs << "Erreur inattendue : " << TexteCite(erreur.what()) << '\n' << std::flush;
  }
  return kExitError;
}

}  // namespace omm
