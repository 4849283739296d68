// Folding one reading into a running extreme, and one record into every daily window
// that contains its instant. Comparisons are strict, so a tie keeps the first time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "exports/record.h"
#include "exports/stations.h"
#include "extremes/attendus.h"
#include "extremes/day_extremes.h"
#include "extremes/extremes.h"
#include "extremes/windows.h"

namespace omm {

// Folds reading `v` (nullopt: missing) taken at `HeureLue` into a running minimum: a
// missing reading changes nothing; a number replaces the sentinel or a greater value, and
// then `heure` becomes `HeureLue`. Returns true when the value was replaced.
bool MajMin(double& valeur, HeureExtreme& heure, std::optional<double> v,
            std::string_view HeureLue);

// As MajMin, for a running maximum: a number replaces the sentinel or a smaller value.
bool MajMax(double& valeur, HeureExtreme& heure, std::optional<double> v,
            std::string_view HeureLue);

// Takes the rain cell of the morning (PluieLue): the latest reading wins, a missing one
// gives the sentinel.
void MajPluie(double& PluieLue, std::optional<double> v);

// Counts the step from the record counted before to the record of UTC `instant`, in whole
// minutes, when it is 1..kPasMaxMinutes; the first record of all only starts the count.
// Inline: it runs for every record of the requested export.
inline void ComptePas(PasReleves& pas, std::int64_t instant) {
  if (pas.a_precedent) {
    const std::int64_t minutes = (instant - pas.precedent) / kSecondesMinute;
    if (minutes >= 1 && minutes <= static_cast<std::int64_t>(kPasMaxMinutes)) ++pas.pas[minutes];
  }
  pas.precedent = instant;
  pas.a_precedent = true;
}

// Returns the logging interval in minutes: the most frequent step counted (the shorter one
// on a tie), or 0 when no step was counted.
unsigned PasHabituel(const PasReleves& pas);

// Returns the UTC instant of the decoded record: its local clock time less the offset of
// its own date (decalage_heures, set by LitHorodatage).
inline std::int64_t InstantDuReleve(const Enregistrement& enreg) {
  return InstantUtc(enreg.TS_Lu, enreg.decalage_heures);
}

// AppliqueFenetres of a record that some window takes: folds it into those windows.
// REQUIRES: DansUneFenetre of `instant`; the plan's TabCellulesLues not empty; the record
// taken by SuitReleve.
void PlieDansFenetres(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                      std::int64_t instant, bool repete);

// Counts the current record `enreg` (its line), of UTC `instant`, among the records
// that its windows expect (SuitReleve), and folds it into every window of the requested
// month whose interval contains that instant, for every station slot with
// values, and counts each value in its window; an extreme that the record sets takes the
// record's local date. The rain cell of a record in a temperature window is a reading of
// the station's counter (CompteurPluie). With `repete`, the record repeats the export
// before: its values, already counted there, are not counted again, and its rain cell is
// no reading. Converts only the cells of the open windows; a station whose first cell lies
// past the line's end costs nothing. REQUIRES: OuvreFenetres done with `plan`, the
// catalogue's cells (PlanifieCellules). Throws RunError for a value cell that a window needs
// and that is neither a number nor the missing mark. Inline up to the fold: a record outside
// every window, most of the previous month's, costs its windows and SuitReleve alone.
inline void AppliqueFenetres(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                             std::int64_t instant, bool repete) {
  const std::int64_t debut = extremes.debut_mois_utc;
  const auto nb_jours = static_cast<int>(extremes.jours.size());
  SuitReleve(extremes.attendus, FenetresDeInstant(instant, debut, nb_jours), enreg.TS_Lu, instant,
             debut);
  if (DansUneFenetre(instant, debut, nb_jours) && !plan.TabCellulesLues.empty()) {
    PlieDansFenetres(extremes, enreg, plan, instant, repete);
  }
}

}  // namespace omm
