// The extremes of one station over the windows of one day, each with the local time at which
// it was first reached, and the mark of a window without any value.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace omm {

// An accumulator without a value holds this number, and its time text is kHeureSansValeur.
inline constexpr double kSansValeur = 9999.0;
inline constexpr std::string_view kHeureSansValeur = "9999.0";

// The local time "hh:nn" at which an extreme was first reached, in five characters and no
// heap; an extreme that no record has set holds no time, and its time text is kHeureSansValeur.
struct HeureExtreme {
  std::array<char, 5> hh_nn{};  // all '\0' while no time is held

  constexpr HeureExtreme() = default;
  // Holds the five characters of `heure`, or no time for kHeureSansValeur.
  // REQUIRES: `heure` is "hh:nn" (five characters) or kHeureSansValeur.
  constexpr HeureExtreme(std::string_view heure) {
    if (heure != kHeureSansValeur) heure.copy(hh_nn.data(), hh_nn.size());
  }
};

// Returns the time text of `heure`: its "hh:nn", or kHeureSansValeur when it holds no time.
constexpr std::string_view TexteHeure(const HeureExtreme& heure) {
  return heure.hh_nn[0] == '\0' ? kHeureSansValeur : std::string_view(heure.hh_nn.data(), 5);
}

// How many records with a value of the window's quantity fell in each window of one
// station on one day: temperature for the minimum and maximum windows, humidity (ISS) or
// pressure (BAR) for the UTC day, rain for the morning rain window.
struct DayCounts {
  std::uint32_t temp_min = 0;
  std::uint32_t temp_max = 0;
  std::uint32_t jour = 0;
  std::uint32_t pluie = 0;
};

// The extremes of one station over the windows of one day, with the local time and the
// local date of the record at which each was first reached, and the records counted in
// each window. A window without any value keeps the sentinel, no time and a zero date
// (year_month_day{}).
struct DayExtremes {
  double TempMinJ = kSansValeur;
  HeureExtreme HTempMinJ{};
  double TempMaxJ = kSansValeur;
  HeureExtreme HTempMaxJ{};
  double HumMinJ = kSansValeur;
  HeureExtreme HHumMinJ{};
  double HumMaxJ = kSansValeur;
  HeureExtreme HHumMaxJ{};
  double RafMaxJ = kSansValeur;
  HeureExtreme HRafMaxJ{};
  double PluieJour = kSansValeur;  // the rain of the day, worked from the counter's readings
  // The rain cell of the last record before 05:59 UTC the next morning: the column's value
  // for a counter whose kind is not recognised.
  double PluieLue = kSansValeur;
  double BarSeaMinJ = kSansValeur;
  HeureExtreme HBarSeaMinJ{};
  double BarSeaMaxJ = kSansValeur;
  HeureExtreme HBarSeaMaxJ{};
  // The local dates of the records that set the extremes above.
  std::chrono::year_month_day DTempMinJ{}, DTempMaxJ{}, DHumMinJ{}, DHumMaxJ{}, DRafMaxJ{};
  std::chrono::year_month_day DBarSeaMinJ{}, DBarSeaMaxJ{};
  DayCounts comptes{};
};

// Returns the extremes of slot `slot` in `jour`, a day of Extremes::jours: those of a slot
// past its end, which no record reached, are the empty ones.
inline const DayExtremes& ExtremesDuSlot(const std::vector<DayExtremes>& jour, std::size_t slot) {
  static const DayExtremes kSansExtreme{};
  return slot < jour.size() ? jour[slot] : kSansExtreme;
}

}  // namespace omm
