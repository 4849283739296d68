// The single forward pass over the three exports. Every record is placed by its own
// instant, so a gap, a late block or an export that ends early never shifts a day.
#include "extremes/scan.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "exports/record.h"
#include "extremes/accumulators.h"
#include "extremes/attendus.h"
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
Pli PlieReleves(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                LineReader& lecteur, std::optional<std::int64_t> limite, PasReleves* pas) {
  enreg.fichier = lecteur.path.filename().string();
  DebuteExport(extremes.suite);
  const std::int64_t debut = extremes.debut_mois_utc;
  const auto duree = static_cast<std::uint64_t>(extremes.jours.size()) * 86400;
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
    AppliqueFenetres(extremes, enreg, plan, instant,
                     RepeteExportPrecedent(extremes.suite, enreg.TS_Lu));
  }
  return pli;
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

void LitMoisPrecedent(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                      LineReader& lecteur) {
  PasseLignes(lecteur, kLignesEntete - 1);
  PlieReleves(extremes, enreg, plan, lecteur, std::nullopt, nullptr);
}

bool LitMoisDemande(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                    LineReader& lecteur) {
  PasseLignes(lecteur, kLignesEntete);
  return PlieReleves(extremes, enreg, plan, lecteur, std::nullopt, &extremes.pas).releve_du_mois;
}

bool LitMoisSuivant(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                    LineReader& lecteur) {
  PasseLignes(lecteur, kLignesEntete);
  const std::int64_t limite =
      FinDesFenetres(extremes.debut_mois_utc, static_cast<int>(extremes.jours.size()));
  return PlieReleves(extremes, enreg, plan, lecteur, limite, nullptr).limite_atteinte;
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
