// Synthetic monthly exports in the logger's layout, for the tests, the benchmarks and the
// sample exports of examples/. Every export of the project is made here.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace omm::gen {

// The kinds of station that a label line names by the first three letters of its label.
enum class Kind { ISS, BAR, AGR, INT };

// One station of the label line. In a record an ISS station takes 30 cells (temperature
// at +0, humidity +1, gust +18, rain +26, the others filler), BAR 2 (pressure at +0),
// AGR 4 and INT 3 (filler only).
struct Station {
  std::string label;  // written as is in the label line, e.g. "ISS Jardin"
  std::string id;     // written in the cell after the label
  Kind kind;
};

// The value cells of one station in one record, written as they stand ("----" for none).
struct Mesures {
  std::string temperature = "10.0";
  std::string humidite = "50";
  std::string rafale = "5.0";
  std::string pluie = "0.0";
  std::string pression = "1013.0";
};

// One record: its time stamp and the value cells of each station.
struct Releve {
  std::string horodatage;         // cell 0, local "dd/mm/yyyy hh:nn"
  std::vector<Mesures> stations;  // one entry per station of the export
};

// One export: its stations, its records, and the labels that no record reaches.
struct Export {
  std::vector<Station> stations;
  std::vector<Releve> releves;  // written in this order from line 8 on
  // Labels written in the label line after every station's cells, each followed by an empty
  // identifier cell: stations that no record reaches, whose cells lie past every line's end.
  std::vector<std::string> labels_seuls{};
};

// Returns the file name under which the tool looks for the export of `mois`/`an`: "WLL_",
// the year without leading zeros, "-", the month on two digits ("WLL_2024-03.txt").
std::string NomExport(int mois, int an);

// A local clock time, to the minute, with no zone: the time of the logger's records.
using LocalMinutes = std::chrono::local_time<std::chrono::minutes>;

// Returns the local instant of "dd/mm/yyyy hh:nn"; throws std::invalid_argument for any
// other text or an impossible date or time.
LocalMinutes InstantLocal(std::string_view horodatage);

// Returns the time stamp "dd/mm/yyyy hh:nn" of a local instant.
std::string TexteInstant(LocalMinutes instant);

// Returns the local time stamp "dd/mm/yyyy hh:nn" of a date and a minute of the day.
std::string Horodatage(int jour, int mois, int an, int minute_du_jour);

// Appends to `e` one record every `pas_minutes` from local time `debut` (included) to
// `fin` (excluded), both "dd/mm/yyyy hh:nn", with the default Mesures for every station.
void AjouteReleves(Export& e, std::string_view debut, std::string_view fin, int pas_minutes);

// Returns an export of `stations` with records every `pas_minutes` over the whole local
// month `mois` of `an`, from 00:00 of day 1 up to, not including, 00:00 of the next month.
Export ExportMois(const std::vector<Station>& stations, int mois, int an, int pas_minutes);

// Returns the record of `e` stamped `horodatage`; throws std::out_of_range when absent.
Releve& A(Export& e, std::string_view horodatage);

// Gives every record plausible varying weather (daily temperature cycle, humidity, gusts,
// rain accumulating through the day, pressure), the same for the same `graine`.
void RemplitMeteo(Export& e, unsigned graine);

// Returns the bytes of `e`: the label line, six more header lines, then one line per
// record, every line ended by `fin_ligne`.
std::string TexteExport(const Export& e, std::string_view fin_ligne = "\r\n");

// Writes TexteExport(e, fin_ligne) to `path`; throws std::runtime_error on failure.
void EcritExport(const std::filesystem::path& path, const Export& e,
                 std::string_view fin_ligne = "\r\n");

}  // namespace omm::gen
