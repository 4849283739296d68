// The rain of the day worked out from the readings of a station's rain counter, whatever
// hour the logger resets it at: the counter's kind is told from the month's readings, then
// each day's rain is the sum of what the counter gained over the day's maximum-temperature
// window (06 UTC to 06 UTC), the WMO day of rain.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "exports/stations.h"

namespace omm {

inline constexpr std::int16_t kAvantJour1 = -1;  // a reading before day 1's maximum window

// The valued readings of an ISS station's rain counter (its rain of the day cell), kept for
// the month so that the counter's kind is known before any day's rain is worked out: each a
// run of equal readings of one maximum-temperature window at rising clock times (most often
// a single reading).
struct LecturePluie {
  std::int64_t valeur = 0;  // millionths of a millimetre: the cell rounded to 6 places
  // The clock times as written of the run's first and last readings, in minutes from 00:00
  // of day 1 of the requested month: the logger's own clock, never shifted to UTC.
  std::int32_t minute = 0, derniere = 0;
  std::uint32_t nombre = 1;         // readings in the run
  std::int16_t jour = kAvantJour1;  // its maximum-temperature window, 0 = day 1
};

// What the readings of a rain counter show it to be. A daily counter is reset once a day at
// the same clock minute; one reset between two days is reset between the last record of one
// maximum-temperature window and the first of the next (at 06 UTC, whatever the season);
// one never reset keeps rising (a running total, or a dry month); an irregular one is any
// other (a rolling or storm total, a reset hour that moved).
enum class GenreCompteur { JamaisRemis, Quotidien, EntreDeuxJours, Irregulier };

// What ReconnaitCompteur tells of a counter: its kind and, for a daily one, its reset minute.
struct CompteurReconnu {
  GenreCompteur genre = GenreCompteur::JamaisRemis;
  // Quotidien: H, the clock minute of day (0..1439) that every reset seen spans; the reset
  // lies after minute remise_apres and at the latest at remise_avant, both of that clock.
  int heure_remise = 0;
  int remise_apres = 0, remise_avant = 0;
};

// The rain cell last converted for a counter: the counter's cell holds the same text from
// record to record most of the time, whose value is then taken again without converting it.
struct DerniereCellulePluie {
  std::array<char, 15> texte{};
  std::uint8_t longueur = 0;  // 0 while no text is held
  double valeur = 0;          // a NaN for the missing mark
  std::int64_t micro = 0;     // valeur in millionths of a millimetre, when it is a number
};

// The rain counter of one ISS station: its readings in the order the exports list them.
struct CompteurPluie {
  std::vector<LecturePluie> lectures;
  CompteurReconnu reconnu;
  DerniereCellulePluie derniere;
};

struct Extremes;

// Returns the millionths of a millimetre of `valeur`, rounded half away from zero; a value
// beyond a billion millimetres either way is taken at that bound.
std::int64_t MicroMillimetres(double valeur);

// Adds the reading of value `valeur` (millionths), clock time `minute` (LecturePluie::minute)
// and maximum-temperature window `jour` to the counter's readings: it lengthens the last run
// when it equals it, in the same window, at a later clock time. Inline: the fold calls it
// for every record of every station.
inline void AjouteLecture(CompteurPluie& compteur, std::int64_t valeur, std::int32_t minute,
                          std::int16_t jour) {
  std::vector<LecturePluie>& l = compteur.lectures;
  if (!l.empty() && l.back().valeur == valeur && l.back().jour == jour &&
      minute > l.back().derniere) {
    l.back().derniere = minute;
    ++l.back().nombre;
    return;
  }
  l.push_back({valeur, minute, minute, 1, jour});
}

// Returns, for each run of readings, whether it belongs to a spike run: one to three
// consecutive readings, each above the reading before the run and none below the one before
// it, followed by a reading below the run's last but not below the reading before the run.
// A run of `lectures` counts as its number of readings.
std::vector<bool> LecturesEnPic(std::span<const LecturePluie> lectures);

// Tells the counter's kind from its readings (runs, as AjouteLecture keeps them), leaving
// out the spike runs. A reset event is a reading b after a with b < a and b <= a/2, informative
// when b's clock time is after a's by less than a day; any other fall is a correction. Irregular:
// more corrections than max(3, nb_jours / 5), or informative resets whose spans (the clock minutes
// from a's time, excluded, to b's, included) share no minute, or resets none of which is
// informative. Reset between two days: every informative reset lies between the last reading of one
// maximum-temperature window and the first of the next. Daily at H: otherwise, some
// informative reset, H the smallest minute that every span holds. Never reset: no reset
// event at all. `nb_jours` is the number of days of the requested month.
CompteurReconnu ReconnaitCompteur(std::span<const LecturePluie> lectures, unsigned nb_jours);

// Returns the rain of each of the `nb_jours` maximum-temperature windows, in millionths of a
// millimetre, for a counter of kind `reconnu` that is not irregular: the sum of the
// increments of the window's readings, nullopt for a window without any reading. A reading
// that follows a crossing adds its value; any other adds its excess over the highest reading
// since the last crossing. A crossing lies between two readings of a daily counter when the
// clock minutes from the first, excluded, to the second, included, hold the reset minute H
// (always so a day or more apart), and of a counter reset between two days when they are in
// two windows. The first reading adds nothing; a spike run adds nothing unless a crossing
// follows it.
std::vector<std::optional<std::int64_t>> PluiesDesJours(std::span<const LecturePluie> lectures,
                                                        const CompteurReconnu& reconnu,
                                                        unsigned nb_jours);

// True when a reset of a counter of kind `reconnu` lies between the runs of readings `a` and
// `b` (from a's last reading to b's first), as PluiesDesJours counts it (a crossing); never
// for a counter never reset or irregular.
bool TraverseRemise(const LecturePluie& a, const LecturePluie& b, const CompteurReconnu& reconnu);

// Returns, for each run of readings, whether the rain of the day leaves it out: it belongs to
// a spike run (LecturesEnPic) that no crossing follows.
std::vector<bool> PicsEcartes(std::span<const LecturePluie> lectures,
                              const CompteurReconnu& reconnu);

// Tells the kind of every ISS station's counter and sets PluieJour of every day: the sum
// above, the missing sentinel for a window without reading; for an irregular counter, the
// day's PluieLue. REQUIRES: every export folded, extremes.jours sized to the month.
void CompteLesPluies(Extremes& extremes, const PlanCellules& plan);

}  // namespace omm
