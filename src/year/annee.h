// The year of each station, month by month: the figures of every month summarised, worked
// from its daily extremes by the monthly report's own code, and the year's figures worked
// from those by the WMO rules for a year.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "exports/stations.h"
#include "extremes/day_extremes.h"
#include "report/figures.h"

namespace omm {

inline constexpr unsigned kMoisParAn = 12;

// An ISS or BAR station of the year, known by its label, identifier and type, with its
// figures in each month whose summary lists it (index 0 = January).
struct StationAnnee {
  std::string nom, id;
  TypeCode code = TypeCode::ISS;
  std::array<std::optional<ChiffresStation>, kMoisParAn> mois;
};

// The months of one year run.
struct Annee {
  unsigned an = 0;
  // The last month (1..12) tried; the months after it are left out, their exports not
  // existing yet (the year in progress).
  unsigned dernier_mois = kMoisParAn;
  std::array<bool, kMoisParAn> resume{};  // whether each month's summary was installed
  std::vector<StationAnnee> stations;     // in the order they first appear
};

// Adds month `mois` (1..12), whose summary is installed, from its catalogue and its daily
// extremes ([day][slot]): ChiffresDuMois of each ISS and BAR station, given to the year's
// station of the same label, identifier and type (the n-th such station of the month to
// the n-th of the year); a station not seen before is appended.
void AjouteMois(Annee& annee, unsigned mois, const Catalogue& catalogue,
                const std::vector<std::vector<DayExtremes>>& jours);

// How the year's value of a figure comes from the months' values.
enum class Cumul { Moyenne, Minimum, Maximum, Somme };

// Returns how the year's value of figure `champ` comes from the months': Moyenne for the
// means, Minimum and Maximum for the lowest and highest values, Somme for the counts,
// totals and degree days.
Cumul CumulDe(const Chiffre ChiffresStation::*champ);

// A figure of the year and, for an extreme, the month (1..12) of the day it counts for.
struct ChiffreAnnee {
  Chiffre chiffre;
  unsigned mois = 0;
};

// Returns the year's figure `champ` of `station`, by CumulDe(champ): for Moyenne the mean
// of the monthly values, rounded once half away from zero; for Minimum and Maximum the
// lowest or highest monthly value with its day (Chiffre::jour) and month, the earliest on a
// tie; for Somme the sum of the monthly values. Only months with a value take part;
// `valeur` is empty when none has one, and `jours` is the sum of the months' days. The
// figure is incomplete when any of the twelve months lacks the station (not summarised,
// left out, or not in its catalogue) or marks its figure incomplete, so that a mean counts
// only when all twelve months count.
ChiffreAnnee ChiffreDeLAnnee(const StationAnnee& station, const Chiffre ChiffresStation::*champ);

}  // namespace omm
