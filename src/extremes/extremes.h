// The state of the windows of one requested month over the pass: every day's extremes per
// station, the logging steps, the rain counters, where each export ends and the checks of
// suspect readings.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "extremes/attendus.h"
#include "extremes/day_extremes.h"
#include "extremes/rain_counter.h"
#include "extremes/suspects.h"

namespace omm {

inline constexpr std::size_t kPasMaxMinutes = 120;  // the longest step counted, in minutes

// Steps between consecutive records of the requested month's export, in whole minutes
// 1..kPasMaxMinutes: pas[m] counts the steps of m minutes. Longer steps (gaps) and steps
// of zero or less (a repeated or an earlier time stamp) are not counted.
struct PasReleves {
  std::array<std::uint32_t, kPasMaxMinutes + 1> pas{};
  std::int64_t precedent = 0;  // UTC instant of the last record counted
  bool a_precedent = false;    // false until the first record of the export
};

// The clock time of the last record of each export read so far: a record whose clock time
// is not later than the last one of the export before repeats that export.
struct SuiteExports {
  std::int64_t fin_export_precedent = 0;  // TS_Lu of the last record of the export before
  bool a_export_precedent = false;        // false while no earlier export had a record
  std::int64_t fin_export = 0;            // TS_Lu of the last record of the export being read
  bool a_fin_export = false;
};

// A record that --ecarte-suspects holds back until every reading of it that may be a spike
// is judged, with the cells to leave out.
struct ReleveDiffere {
  std::string Ligne;                    // the record's line, as read
  std::string HeureLue;                 // its "hh:nn"
  std::int64_t TS_Lu = 0, instant = 0;  // its clock time (read as UTC) and UTC instant
  std::chrono::year_month_day date{};
  int decalage_heures = 0;
  bool repete = false;  // it repeats the export before
  // Its readings that wait for their next (station rank, quantity, whether found a spike),
  // and the ranks in PlanCellules::TabCellulesLues of its cells to write as the missing mark.
  struct Attente {
    std::uint32_t station = 0;
    Mesure mesure = Mesure::Temperature;
    bool pic = false;
  };
  std::vector<Attente> attentes;
  std::vector<std::uint32_t> ecartees;
};

// --ecarte-suspects: the windows of the readings that are neither out of range nor spikes,
// fed with the records in their order, each once its readings are judged. Once the pass is
// done, the windows are exchanged: Extremes::jours and compteurs hold the remaining readings',
// and `jours` and `compteurs` here the windows of every reading, as they were.
struct Ecartement {
  bool actif = false;
  std::vector<std::vector<DayExtremes>> jours;
  std::vector<CompteurPluie> compteurs;
  std::size_t stations_atteintes = 0;
  std::deque<ReleveDiffere> differes;  // oldest first
};

// The windows of every day of the requested month, and where that month starts in UTC.
struct Extremes {
  std::int64_t debut_mois_utc = 0;  // seconds of 00:00 UTC on day 1 of the requested month
  // [day of the month - 1][station slot]: each day holds the slots up to the last one that
  // some record has reached; read them with ExtremesDuSlot.
  std::vector<std::vector<DayExtremes>> jours;
  PasReleves pas;     // the logging steps of the requested export
  Attendus attendus;  // the records each window expects
  // How many of Catalogue::TabStationsValeurs, from the first, some record has reached: the
  // others have no value on any day.
  std::size_t stations_atteintes = 0;
  // The rain counters, by position in Catalogue::TabStationsValeurs (ISS stations only).
  std::vector<CompteurPluie> compteurs;
  SuiteExports suite;
  Suspects suspects;  // the checks of suspect readings
  Ecartement ecartement;
};

}  // namespace omm
