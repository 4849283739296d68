// The single forward pass over the three exports. Every record is placed by its own
// instant, so a gap, a late block or an export that ends early never shifts a day.
#include "extremes/scan.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "exports/record.h"
#include "extremes/accumulators.h"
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

// What folding one export met.
struct Pli {
  bool limite_atteinte = false;  // a record reached the limit, where the fold stopped
  bool releve_du_mois = false;   // some record lies in the requested month's UTC days
};

// Reads the lines left in `lecteur` and folds each record; a line whose first cell is
// empty carries no record. With `limite`, stops at the first record whose instant reaches
// it. With `pas`, counts there the step from each record to the next.
Pli PlieReleves(RunState& run, LineReader& lecteur, std::optional<std::int64_t> limite,
                PasReleves* pas) {
  Enregistrement& enreg = run.enreg;
  enreg.fichier = lecteur.path.filename().string();
  DebuteExport(run.extremes.suite);
  const std::int64_t debut = run.extremes.debut_mois_utc;
  const auto duree = static_cast<std::uint64_t>(run.extremes.jours.size()) * 86400;
  Pli pli;
  while (LitLigne(lecteur, enreg.Ligne)) {
    enreg.numero_ligne = lecteur.numero_ligne;
    if (enreg.Ligne.empty() || enreg.Ligne.front() == ';') continue;  // cell 0 empty
    LitHorodatage(enreg);
    const std::int64_t instant = InstantDuReleve(enreg);
    if (limite && instant >= *limite) {
      pli.limite_atteinte = true;
      return pli;
    }
    pli.releve_du_mois |= static_cast<std::uint64_t>(instant - debut) < duree;
    if (pas) ComptePas(*pas, instant);
    PlieReleve(run, instant, RepeteExportPrecedent(run.extremes.suite, enreg.TS_Lu));
  }
  return pli;
}

}  // namespace

void OuvreFenetres(RunState& run) {
  using namespace std::chrono;
  const RunNames& noms = run.noms;
  const sys_days jour1{year{static_cast<int>(noms.AnRef)} / month{noms.MoisRef} / day{1}};
  Extremes& extremes = run.extremes;
  extremes.debut_mois_utc = duration_cast<seconds>(jour1.time_since_epoch()).count();
  extremes.jours.assign(noms.NbJourLect, {});  // slots are added as records reach them
  extremes.compteurs.assign(run.catalogue.lues.TabStationsValeurs.size(), {});
  OuvreControles(extremes.suspects, extremes.compteurs.size(), extremes.debut_mois_utc);
}

void LitMoisPrecedent(RunState& run, LineReader& lecteur) {
  PasseLignes(lecteur, kLignesEntete - 1);
  PlieReleves(run, lecteur, std::nullopt, nullptr);
}

bool LitMoisDemande(RunState& run, LineReader& lecteur) {
  PasseLignes(lecteur, kLignesEntete);
  return PlieReleves(run, lecteur, std::nullopt, &run.extremes.pas).releve_du_mois;
}

bool LitMoisSuivant(RunState& run, LineReader& lecteur) {
  PasseLignes(lecteur, kLignesEntete);
  const Extremes& extremes = run.extremes;
  return PlieReleves(
             run, lecteur,
             FinDesFenetres(extremes.debut_mois_utc, static_cast<int>(extremes.jours.size())),
             nullptr)
      .limite_atteinte;
}

void ComptePluies(RunState& run) {
  Extremes& extremes = run.extremes;
  CompteLesPluies(extremes, run.catalogue.lues);
  for (std::size_t i = 0; i < extremes.compteurs.size(); ++i) {
    ControlePluies(extremes.suspects, i, extremes.compteurs[i]);
  }
  FinitControles(extremes.suspects);
}

}  // namespace omm
