// The run-wide state that every phase of a run shares: the answers and file names, the
// station catalogue, the record being read, the daily extremes and the stored day rows.
// The run driver creates one RunState and passes it by reference; nothing here is global.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <string>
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

// The answers of the dialogue and everything derived from them.
struct RunNames {
  unsigned MoisRef = 0;  // requested month, 1..12
  unsigned AnRef = 0;    // requested year, 1..9999
  unsigned MoisPrec = 0, AnPrec = 0;
  unsigned MoisSuiv = 0, AnSuiv = 0;
  unsigned NbJourLect = 0;  // days of the requested month, the number of day rows
  std::string MoisCh, AnCh, MoisPrecCh, AnPrecCh, MoisSuivCh, AnSuivCh;
  std::filesystem::path BasePath;  // folder of the running executable
  std::filesystem::path NomFichLectPrec, NomFichLect, NomFichLectSuiv, NomFichEcrit;
  std::filesystem::path NomFichRapport;   // the HTML report beside the summary
  std::filesystem::path NomFichClasseur;  // the workbook beside the summary
};

// The kinds of station that a label line can name; only ISS and BAR stations have values.
enum class TypeCode { ISS, AGR, INT, BAR };

// A station slot with values (ISS or BAR) and where its value cells lie, as ranks in the
// TabCellulesLues of a PlanCellules.
struct StationValeurs {
  std::size_t slot = 0;
  TypeCode code = TypeCode::ISS;
  std::uint32_t premiere = 0;  // its first cell: temperature (ISS) or pressure (BAR)
  std::uint32_t humidite = 0, rafale = 0, pluie = 0;  // ISS only
};

// The cells of a record to read: their indexes, ascending and without repeats, and the ISS
// and BAR slots, left to right, with the ranks of their cells. A record that some window
// takes is searched for all of them: every such record is in a temperature window, which
// reads the temperature and the rain counter, and the day's values lie between the two.
struct PlanCellules {
  std::vector<std::size_t> TabCellulesLues;
  std::vector<StationValeurs> TabStationsValeurs;
};

// The stations found in the label line (line 1) of the previous month's export, left to
// right. Slot s (from 0) has its label, identifier, first cell index and type code.
struct Catalogue {
  std::string Ligne_Stations;  // the label line as read
  std::size_t nbstations = 0;
  std::vector<std::string> TabNomStations;     // label cell exactly as read
  std::vector<std::string> TabIdStations;      // next cell, every space removed
  std::vector<std::size_t> TabNumColStations;  // index of the label cell
  std::vector<TypeCode> TabTypeStations;       // TypeStation of the label, taken once

  // The cells of a record that hold values, derived from the slots above.
  PlanCellules lues;
};

// The line last read from an export and the time stamp decoded from it. The views point
// into the line reader's buffer and stay valid until its next line is read.
struct Enregistrement {
  std::string fichier;    // file name of the export, for error messages
  long numero_ligne = 0;  // line number in that export, from 1
  std::string_view Ligne;
  // The texts of the cells of the plan's TabCellulesLues, by rank, as far as the record was
  // searched; the line ends before the cell of rank nb_cellules when fewer were searched.
  std::vector<std::string_view> TabCellules;
  std::size_t nb_cellules = 0;
  std::string_view DateHeure;          // "dd/mm/yyyy hh:nn"
  std::string_view DateLue;            // "dd/mm/yyyy"
  std::string_view HeureLue;           // "hh:nn", the time text of an extreme it sets
  int JourLu = 0;                      // day of the month
  int TimeLu = 0;                      // local minute of the day, 0..1439
  std::int64_t TS_Lu = 0;              // local clock time as seconds since 1970-01-01, read as UTC
  std::chrono::year_month_day date{};  // the local date, for the summer-time rule
  // The date text last decoded and the seconds of its 00:00, so that the records of one
  // date decode only their time; and the hours by which that date's clock is ahead of UTC.
  std::array<char, 10> date_connue{};
  std::int64_t secondes_minuit = 0;
  int decalage_heures = 0;
};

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

// Steps between consecutive records of the requested month's export, in whole minutes
// 1..kPasMaxMinutes: pas[m] counts the steps of m minutes. Longer steps (gaps) and steps
// of zero or less (a repeated or an earlier time stamp) are not counted.
inline constexpr std::size_t kPasMaxMinutes = 120;
struct PasReleves {
  std::array<std::uint32_t, kPasMaxMinutes + 1> pas{};
  std::int64_t precedent = 0;  // UTC instant of the last record counted
  bool a_precedent = false;    // false until the first record of the export
};

// The valued readings of an ISS station's rain counter (its rain of the day cell), kept for
// the month so that the counter's kind is known before any day's rain is worked out: each a
// run of equal readings of one maximum-temperature window at rising clock times (most often
// a single reading).
inline constexpr std::int16_t kAvantJour1 = -1;  // a reading before day 1's maximum window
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

// The clock time of the last record of each export read so far: a record whose clock time
// is not later than the last one of the export before repeats that export.
struct SuiteExports {
  std::int64_t fin_export_precedent = 0;  // TS_Lu of the last record of the export before
  bool a_export_precedent = false;        // false while no earlier export had a record
  std::int64_t fin_export = 0;            // TS_Lu of the last record of the export being read
  bool a_fin_export = false;
};

// The quantities that the checks of suspect readings look at, and the three checks.
enum class Mesure : std::uint8_t { Temperature, Humidite, Rafale, Pluie, Pression };
enum class Controle : std::uint8_t { HorsLimites, Pic, Bloque };

// One suspect reading of one station, or one stuck run. Times are the logger's clock as the
// export writes it, in minutes from 00:00 of day 1 of the requested month.
struct ReleveSuspect {
  std::uint32_t station = 0;  // rank in Catalogue::lues.TabStationsValeurs
  Mesure mesure = Mesure::Temperature;
  Controle controle = Controle::HorsLimites;
  double valeur = 0;        // the reading's value, in the export's unit (rain: the counter's mm)
  std::int32_t minute = 0;  // the reading, or the first reading of a stuck run
  std::int32_t minute_fin = 0;      // the last reading of a stuck run or of a run of equal rain
                                    // readings; `minute` otherwise
  std::int16_t jour = kAvantJour1;  // rain only: its maximum-temperature window, 0 = day 1
};

// The time of a record as the checks keep it, in one number: its UTC instant times
// kPasRepere plus the hours its clock is ahead of UTC (HiverEteDate: 1 or 2). Ordered by the
// instant first.
inline constexpr std::int64_t kPasRepere = 4;

// What the checks keep of one quantity of one station: the reading waiting for its next (a
// spike needs both neighbours) and the first reading of the run of equal values that ends
// with it, each by the time of its record (RepereDuReleve: UTC instant and clock in one).
struct SuiviMesure {
  double attente = std::numeric_limits<double>::quiet_NaN();  // a NaN until a first reading
  std::int64_t r_attente = 0;
  // While kCalme, r_limite is the time from which the run of equal values reaches the stuck
  // span (r_debut + kBloqueRepere) and r_debut is not kept; otherwise r_limite is kLent, so
  // that the quick path leaves every reading to the slow one, and r_debut is the run's start.
  std::int64_t r_limite = kLent, r_debut = 0;
  static constexpr std::int64_t kLent = std::numeric_limits<std::int64_t>::min();
  // kCalme: the waiting reading is no spike candidate and its run of equal values is open;
  // otherwise the bits below. The checks' quick path takes only kCalme.
  std::uint8_t etat = kSansSuite;
  static constexpr std::uint8_t kCalme = 0;
  static constexpr std::uint8_t kMonte = 1, kDescend = 2;  // a step beyond the limit, within 30 min
  static constexpr std::uint8_t kSansSuite = 4;  // after a missing or out-of-range reading
  std::int64_t dernier = std::numeric_limits<std::int64_t>::min();  // UTC instant last checked
};

// Indexed by Mesure: temperature, humidity and pressure have a SuiviMesure (gust and rain
// need none).
struct SuiviStation {
  std::array<SuiviMesure, 5> mesures;
};

// A reading of the record being folded that the checks' quick path leaves to the slow one.
struct LectureLente {
  std::uint32_t station = 0;  // rank in Catalogue::lues.TabStationsValeurs
  Mesure mesure = Mesure::Temperature;
  double valeur = 0;
};

// The checks of suspect readings over the pass: one SuiviStation per station with values
// (same ranks as Catalogue::lues.TabStationsValeurs) and the findings, in time order per
// station once FinitControles has run.
struct Suspects {
  std::int64_t debut_mois = 0;  // clock seconds of 00:00 on day 1, read as UTC
  std::vector<SuiviStation> suivis;
  std::vector<ReleveSuspect> releves;
  // The readings of the record being folded left to the slow path, the first nb_lentes;
  // sized once for every reading a record may have.
  std::vector<LectureLente> lentes;
  std::size_t nb_lentes = 0;
  // The latest UTC instant of a record checked: a record after it is after every reading.
  std::int64_t instant_max = std::numeric_limits<std::int64_t>::min();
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
  PasReleves pas;  // the logging steps of the requested export
  // How many of Catalogue::TabStationsValeurs, from the first, some record has reached: the
  // others have no value on any day.
  std::size_t stations_atteintes = 0;
  // The rain counters, by position in Catalogue::TabStationsValeurs (ISS stations only).
  std::vector<CompteurPluie> compteurs;
  SuiteExports suite;
  Suspects suspects;  // the checks of suspect readings
  Ecartement ecartement;
};

// Returns the extremes of slot `slot` in `jour`, a day of Extremes::jours: those of a slot
// past its end, which no record reached, are the empty ones.
inline const DayExtremes& ExtremesDuSlot(const std::vector<DayExtremes>& jour, std::size_t slot) {
  static const DayExtremes kSansExtreme{};
  return slot < jour.size() ? jour[slot] : kSansExtreme;
}

// The summary table: which columns every stored day row misses, and the day rows as lists
// of cells, column 0 first. A row stops after its last station with an extreme that day:
// the columns past its end hold the written missing mark. The heading rows are the
// catalogue's, written with the table.
struct SummaryTable {
  std::vector<bool> TabColVide;  // true while every stored day row misses that column
  std::vector<std::vector<std::string>> TabLigneEnreg;  // stored day rows, day 1 first
};

struct RunState {
  RunNames noms;
  Catalogue catalogue;
  Enregistrement enreg;
  Extremes extremes;
  SummaryTable resume;
};

}  // namespace omm
