// The single forward pass over the exports. Every record is placed by its own instant, so a
// gap, a late block or an export that ends early never shifts a day; each export is read
// once for every month it feeds.
#include "extremes/scan.h"

#include <chrono>
#include <cstdint>
#include <exception>

#include "exports/record.h"
#include "extremes/accumulators.h"
#include "extremes/attendus.h"
#include "extremes/ecartement.h"
#include "extremes/rain_counter.h"
#include "extremes/suspects.h"
#include "extremes/windows.h"

namespace omm {
namespace {

constexpr int kLignesEntete = 7;  // lines 1 to 7 of every export are headings

// Starts a new export: the last record of the one before, if it had any, is the one that
// the new export's records are compared with.
void DebuteExport(SuiteExports& suite) {
  if (suite.a_fin_export) {
    suite.fin_export_precedent = suite.fin_export;
    suite.a_export_precedent = true;
  }
  suite.a_fin_export = false;
}

// True when the record of clock time `TS_Lu` repeats the export before: its clock time is not
// later than that export's last record. Then makes it the last record of its export.
bool RepeteExportPrecedent(SuiteExports& suite, std::int64_t TS_Lu) {
  suite.fin_export = TS_Lu;
  suite.a_fin_export = true;
  return suite.a_export_precedent && TS_Lu <= suite.fin_export_precedent;
}

bool Nourrit(const PartDuMois& part) { return part.extremes != nullptr; }

// Stops the fold of `part` on the failure being handled. Call it only from a catch block.
void Arrete(PartDuMois& part) {
  part.echec = std::current_exception();
  part.extremes = nullptr;
}

// Stops the fold of every part still fed, on the failure being handled.
void ArreteTout(PassageExport& passage) {
  for (PartDuMois* part : {&passage.suivant, &passage.demande, &passage.precedent}) {
    if (Nourrit(*part)) Arrete(*part);
  }
}

// Passes the headings left (up to line 7) and tells every part's month that a new export
// starts.
void Debute(PassageExport& passage, Enregistrement& enreg, LineReader& lecteur) {
  if (lecteur.numero_ligne < kLignesEntete) {
    PasseLignes(lecteur, static_cast<int>(kLignesEntete - lecteur.numero_ligne));
  }
  enreg.fichier = lecteur.path.filename().string();
  for (PartDuMois* part : {&passage.suivant, &passage.demande, &passage.precedent}) {
    if (Nourrit(*part)) DebuteExport(part->extremes->suite);
  }
  passage.debute = true;
}

// Folds the decoded record of UTC `instant` into the windows of the month of `part`; a value
// that they refuse stops that month's fold.
void PlieDansMois(PartDuMois& part, Enregistrement& enreg, std::int64_t instant) {
  try {
    Extremes& extremes = *part.extremes;
    PlieReleve(extremes, enreg, *part.plan, instant,
               RepeteExportPrecedent(extremes.suite, enreg.TS_Lu));
  } catch (...) {
    Arrete(part);
  }
}

// Folds the record of UTC `instant` for `demande`, the month of its own export: whether it
// lies in the month's UTC days, and the step from the record before.
void PlieDansDemande(PartDuMois& demande, Enregistrement& enreg, std::int64_t instant) {
  const Extremes& extremes = *demande.extremes;
  const auto duree = static_cast<std::uint64_t>(extremes.jours.size()) * kSecondesJour;
  demande.releve_du_mois |= static_cast<std::uint64_t>(instant - extremes.debut_mois_utc) < duree;
  ComptePas(demande.extremes->pas, instant);
  PlieDansMois(demande, enreg, instant);
}

// Reads the lines left in `lecteur` and folds each record, as PlieExport; a line whose
// first cell is empty carries no record. Throws the failures that stop every part.
bool PlieReleves(PassageExport& passage, Enregistrement& enreg, LineReader& lecteur) {
  PartDuMois& suivant = passage.suivant;
  PartDuMois& demande = passage.demande;
  PartDuMois& precedent = passage.precedent;
  const std::int64_t limite = Nourrit(suivant)
                                  ? FinDesFenetres(suivant.extremes->debut_mois_utc,
                                                   static_cast<int>(suivant.extremes->jours.size()))
                                  : 0;
  while (Nourrit(suivant) || Nourrit(demande) || Nourrit(precedent)) {
    if (!LitLigne(lecteur, enreg.Ligne)) return false;
    enreg.numero_ligne = lecteur.numero_ligne;
    if (enreg.Ligne.empty() || enreg.Ligne.front() == ';') continue;  // cell 0 empty
    LitHorodatage(enreg);
    const std::int64_t instant = InstantDuReleve(enreg);
    bool fin_suivant = false;
    if (Nourrit(suivant)) {
      if (instant >= limite) {
        suivant.limite_atteinte = true;
        suivant.extremes = nullptr;
      } else {
        PlieDansMois(suivant, enreg, instant);
      }
      fin_suivant = !Nourrit(suivant);
    }
    if (Nourrit(demande)) PlieDansDemande(demande, enreg, instant);
    if (Nourrit(precedent)) PlieDansMois(precedent, enreg, instant);
    if (fin_suivant) return Nourrit(demande) || Nourrit(precedent);
  }
  return false;
}

}  // namespace

void OuvreFenetres(Extremes& extremes, const RunNames& noms, const PlanCellules& plan) {
  using namespace std::chrono;
  const sys_days jour1{year{static_cast<int>(noms.AnRef)} / month{noms.MoisRef} / day{1}};
  extremes.debut_mois_utc = duration_cast<seconds>(jour1.time_since_epoch()).count();
  extremes.jours.assign(noms.NbJourLect, {});  // slots are added as records reach them
  OuvreAttendus(extremes.attendus, static_cast<int>(noms.NbJourLect));
  extremes.compteurs.assign(plan.TabStationsValeurs.size(), {});
  OuvreControles(extremes.suspects, extremes.compteurs.size(), extremes.debut_mois_utc);
}

void LitCatalogue(PassageExport& passage, Catalogue& catalogue, LineReader& lecteur) {
  try {
    LitStations(catalogue, lecteur);
  } catch (...) {
    ArreteTout(passage);
  }
}

bool PlieExport(PassageExport& passage, Enregistrement& enreg, LineReader& lecteur) {
  if (!Nourrit(passage.suivant) && !Nourrit(passage.demande) && !Nourrit(passage.precedent)) {
    return false;
  }
  try {
    if (!passage.debute) Debute(passage, enreg, lecteur);
    return PlieReleves(passage, enreg, lecteur);
  } catch (...) {
    ArreteTout(passage);
    return false;
  }
}

void ComptePluies(Extremes& extremes, const PlanCellules& plan) {
  CompteLesPluies(extremes, plan);
  for (std::size_t i = 0; i < extremes.compteurs.size(); ++i) {
    ControlePluies(extremes.suspects, i, extremes.compteurs[i]);
  }
  FinitControles(extremes.suspects);
  FinitAttendus(extremes.attendus, extremes.debut_mois_utc);
}

}  // namespace omm
