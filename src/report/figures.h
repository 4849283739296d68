// The month's climatological figures of one station, worked out from the daily values as
// the summary shows them (one decimal), each with the days it rests on and its mark.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exports/stations.h"
#include "extremes/day_extremes.h"
#include "extremes/suspects.h"

namespace omm {

// Daily values in tenths of their unit, one per day of the month; none for a missing day.
using Serie = std::vector<std::optional<std::int64_t>>;

// Where one quantity lies in a day's extremes, and which quantity the checks of suspect
// readings judge it as; no time nor date for the rain of the day.
struct Grandeur {
  double DayExtremes::*valeur;
  HeureExtreme DayExtremes::*heure = nullptr;
  std::chrono::year_month_day DayExtremes::*date = nullptr;
  Mesure mesure = Mesure::Temperature;
};

inline constexpr Grandeur kTn{&DayExtremes::TempMinJ, &DayExtremes::HTempMinJ,
                              &DayExtremes::DTempMinJ, Mesure::Temperature};
inline constexpr Grandeur kTx{&DayExtremes::TempMaxJ, &DayExtremes::HTempMaxJ,
                              &DayExtremes::DTempMaxJ, Mesure::Temperature};
inline constexpr Grandeur kHn{&DayExtremes::HumMinJ, &DayExtremes::HHumMinJ, &DayExtremes::DHumMinJ,
                              Mesure::Humidite};
inline constexpr Grandeur kHx{&DayExtremes::HumMaxJ, &DayExtremes::HHumMaxJ, &DayExtremes::DHumMaxJ,
                              Mesure::Humidite};
inline constexpr Grandeur kRaf{&DayExtremes::RafMaxJ, &DayExtremes::HRafMaxJ,
                               &DayExtremes::DRafMaxJ, Mesure::Rafale};
inline constexpr Grandeur kPluie{&DayExtremes::PluieJour, nullptr, nullptr, Mesure::Pluie};
inline constexpr Grandeur kPn{&DayExtremes::BarSeaMinJ, &DayExtremes::HBarSeaMinJ,
                              &DayExtremes::DBarSeaMinJ, Mesure::Pression};
inline constexpr Grandeur kPx{&DayExtremes::BarSeaMaxJ, &DayExtremes::HBarSeaMaxJ,
                              &DayExtremes::DBarSeaMaxJ, Mesure::Pression};

// Returns quantity `g` of station slot `slot` on every day of `jours` (Extremes::jours), as
// Dixiemes gives each day's value.
Serie SerieDe(const std::vector<std::vector<DayExtremes>>& jours, std::size_t slot,
              const Grandeur& g);

// One figure of the month. A mean, a total and an extreme are in tenths of their unit, a
// count in days; `valeur` is empty when no day has a value of its quantity.
struct Chiffre {
  std::optional<std::int64_t> valeur;
  unsigned jours = 0;  // days with a value of its quantity
  bool incomplet = false;
  // An extreme only: the day it counts for (0 = day 1) and, when the quantity has a time,
  // the local date and time of the record that set it.
  int jour = -1;
  std::chrono::year_month_day date_releve{};
  std::string heure;
};

// The figures of one station for the month, as the report and the workbook show them.
struct ChiffresStation {
  Chiffre MoyTn, MoyTx, MoyTm;  // means of Tn, Tx and (Tn + Tx) / 2
  Chiffre TnMin, TxMax;
  Chiffre JoursTnM10, JoursTnM5;                                    // Tn <= -10, Tn <= -5
  Chiffre JoursTnGel, JoursTxGel, JoursTx25, JoursTx30, JoursTn20;  // Tn <= 0, Tx <= 0, ...
  Chiffre JoursTx35;                                                // Tx >= 35
  // Degree days, base 18 degC: the sums of 18 - (Tn + Tx) / 2 (heating) and of
  // (Tn + Tx) / 2 - 18 (cooling) over the days where they are positive, in tenths.
  Chiffre DjChauffage, DjClimatisation;
  Chiffre PluieTotale, PluieMax, JoursPluie1, JoursPluie5, JoursPluie10, JoursPluie30;
  Chiffre RafMax, HumMin, HumMax;
  Chiffre PressionMin, PressionMax;
};

// A figure of a station as the reports show it: its French name (UTF-8 text), where it lies
// in ChiffresStation, its unit (empty for a count of days), and the daily quantities it rests
// on (two for the mean of (Tn + Tx) / 2 and the degree days).
struct LigneChiffre {
  std::string_view nom;
  const Chiffre ChiffresStation::*chiffre;
  std::string_view unite;
  const Grandeur* grandeur;
  const Grandeur* autre = nullptr;
};

// The figures of an ISS station and of a BAR station, in the order the reports show them.
inline constexpr std::array<LigneChiffre, 24> kLignesIss = {{
    {"Moyenne des Tn", &ChiffresStation::MoyTn, "°C", &kTn},
    {"Moyenne des Tx", &ChiffresStation::MoyTx, "°C", &kTx},
    {"Moyenne de (Tn + Tx) / 2", &ChiffresStation::MoyTm, "°C", &kTn, &kTx},
    {"Tn la plus basse", &ChiffresStation::TnMin, "°C", &kTn},
    {"Tx la plus haute", &ChiffresStation::TxMax, "°C", &kTx},
    {"Jours de froid intense (Tn ≤ -10 °C)", &ChiffresStation::JoursTnM10, "", &kTn},
    {"Jours de froid (Tn ≤ -5 °C)", &ChiffresStation::JoursTnM5, "", &kTn},
    {"Jours de gel (Tn ≤ 0 °C)", &ChiffresStation::JoursTnGel, "", &kTn},
    {"Jours sans dégel (Tx ≤ 0 °C)", &ChiffresStation::JoursTxGel, "", &kTx},
    {"Jours de chaleur (Tx ≥ 25 °C)", &ChiffresStation::JoursTx25, "", &kTx},
    {"Jours de forte chaleur (Tx ≥ 30 °C)", &ChiffresStation::JoursTx30, "", &kTx},
    {"Jours de canicule (Tx ≥ 35 °C)", &ChiffresStation::JoursTx35, "", &kTx},
    {"Nuits tropicales (Tn ≥ 20 °C)", &ChiffresStation::JoursTn20, "", &kTn},
    {"Degrés-jours de chauffage (base 18 °C)", &ChiffresStation::DjChauffage, "°C·j", &kTn, &kTx},
    {"Degrés-jours de climatisation (base 18 °C)", &ChiffresStation::DjClimatisation, "°C·j", &kTn,
     &kTx},
    {"Pluie totale", &ChiffresStation::PluieTotale, "mm", &kPluie},
    {"Pluie du jour la plus forte", &ChiffresStation::PluieMax, "mm", &kPluie},
    {"Jours de pluie ≥ 1 mm", &ChiffresStation::JoursPluie1, "", &kPluie},
    {"Jours de pluie ≥ 5 mm", &ChiffresStation::JoursPluie5, "", &kPluie},
    {"Jours de pluie ≥ 10 mm", &ChiffresStation::JoursPluie10, "", &kPluie},
    {"Jours de pluie ≥ 30 mm", &ChiffresStation::JoursPluie30, "", &kPluie},
    {"Rafale la plus forte", &ChiffresStation::RafMax, "km/h", &kRaf},
    {"Humidité la plus basse", &ChiffresStation::HumMin, "%", &kHn},
    {"Humidité la plus haute", &ChiffresStation::HumMax, "%", &kHx},
}};
inline constexpr std::array<LigneChiffre, 2> kLignesBar = {{
    {"Pression la plus basse", &ChiffresStation::PressionMin, "hPa", &kPn},
    {"Pression la plus haute", &ChiffresStation::PressionMax, "hPa", &kPx},
}};

// Returns `valeur` in tenths as the summary writes it (NombreUneDecimale), or none for
// the missing sentinel.
std::optional<std::int64_t> Dixiemes(double valeur);

// Returns whether monthly means and counts of `serie` are incomplete: more than 5 days
// missing, or more than 3 consecutive days.
bool MoisIncomplet(const Serie& serie);

// Returns somme / n rounded to a whole number, half away from zero. REQUIRES: n > 0.
std::int64_t DivisionArrondie(std::int64_t somme, std::int64_t n);

// Returns the figures of station slot `slot` over the days of `jours` (extremes of the
// month, [day][slot]). Means, counts and extremes are marked by MoisIncomplet of their
// quantity, a total and a sum of degree days when any day misses; ties of an extreme keep
// the first day.
ChiffresStation ChiffresDuMois(const std::vector<std::vector<DayExtremes>>& jours,
                               std::size_t slot);

// Returns ChiffresDuMois of each of `stations`, in their order: the figures that the report
// and the workbook both give, worked out once.
std::vector<ChiffresStation> ChiffresDesStations(
    std::span<const StationValeurs> stations, const std::vector<std::vector<DayExtremes>>& jours);

}  // namespace omm
