// The record being read from an export: its line split into cells, its time stamp and its
// value cells decoded with fixed text conventions ("." decimals, dd/mm/yyyy hh:nn), never
// the user's locale.
#pragma once

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace omm {

// The missing mark: a value cell that holds it has no value.
inline constexpr std::string_view kMarqueManquante = "----";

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
  int JourLu = 0;                      // day of the month; 0 until a date is decoded
  int TimeLu = 0;                      // local minute of the day, 0..1439
  std::int64_t TS_Lu = 0;              // local clock time as seconds since 1970-01-01, read as UTC
  std::chrono::year_month_day date{};  // the local date, for the summer-time rule
  // The date text last decoded and the seconds of its 00:00, so that the records of one
  // date decode only their time; and the hours by which that date's clock is ahead of UTC.
  std::array<char, 10> date_connue{};
  std::int64_t secondes_minuit = 0;
  int decalage_heures = 0;
};

// Splits `ligne` at every ';' into `cellules` (views into `ligne`), keeping empty cells:
// n separators give n+1 cells, an empty line one empty cell. Reuses the vector's storage.
void DecoupeLigne(std::string_view ligne, std::vector<std::string_view>& cellules);

// Returns the seconds from 1970-01-01 00:00:00 to "dd/mm/yyyy hh:nn" or
// "dd/mm/yyyy hh:nn:ss", the clock time counted as UTC (no zone, no summer time); nullopt
// when the text is not exactly that pattern or not a real date and time of the years 0001
// to 9999.
std::optional<std::int64_t> SecondesUnix(std::string_view texte);

// Returns hour * 60 + minute of "hh:nn"; nullopt unless both are two decimal digits.
std::optional<int> MinuteDuJour(std::string_view HeureLue);

// Returns the day of "dd/mm/yyyy" (its first two characters); nullopt unless two digits.
std::optional<int> JourDuMois(std::string_view DateLue);

// Decodes the time stamp of the record in `enreg.Ligne`: sets DateHeure, DateLue and
// HeureLue from the first 16 characters of cell 0, then TS_Lu, date, JourLu, TimeLu and the
// date's decalage_heures (HiverEteDate). A date equal to the one decoded before is not
// decoded again. REQUIRES: cell 0 is not empty. Throws RunError naming the file, line, cell
// 0 and its text when those 16 characters are not a valid "dd/mm/yyyy hh:nn".
void LitHorodatage(Enregistrement& enreg);

// Returns the number in `texte`, cell `cellule` of the record, once its spaces are removed:
// an optional '+' or '-', then digits of any length with at most one '.' among or around
// them, correctly rounded to a double. Returns nullopt for the missing mark "----". Throws
// RunError naming the file, line, cell and text for anything else, "" and a number too large
// for a double included. The common short numbers take an inline quick path.
std::optional<double> LitValeur(const Enregistrement& enreg, std::size_t cellule,
                                std::string_view texte);

// LitValeur for the texts that LitDecimalSimple does not settle.
std::optional<double> LitValeurEcrite(const Enregistrement& enreg, std::size_t cellule,
                                      std::string_view texte);

// True when `c` is a decimal digit, '0' to '9', whatever the locale.
inline constexpr bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// The value of the digit `c`; 10 or more for any other byte.
inline constexpr unsigned ValeurChiffre(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
}

inline constexpr std::size_t kChiffresExacts = 15;  // any integer of 15 digits is an exact double

// The divisors of LitPositifSimple, by the number of bytes from the '.' to the text's end
// (0 without a '.'): powers of ten that a double holds exactly, so that a quotient by one
// of them is correctly rounded.
inline constexpr double kDiviseurs[kChiffresExacts + 1] = {
    1e0, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};

// What LitDecimalSimple returns for a text it does not settle: no number is a NaN.
inline constexpr double kPasSimple = std::numeric_limits<double>::quiet_NaN();

// Adds the digit `c` to the end of `entier` and returns true; returns false, and adds
// nothing, for any other byte.
[[gnu::always_inline]] inline bool AjouteChiffre(char c, std::uint64_t& entier) {
  const unsigned chiffre = ValeurChiffre(c);
  if (chiffre >= 10) return false;
  entier = 10 * entier + chiffre;
  return true;
}

// Adds to `entier` the digits from `p` up to the first other byte or `fin`, and returns
// where they stop.
[[gnu::always_inline]] inline const char* AjouteChiffres(const char* p, const char* const fin,
                                                         std::uint64_t& entier) {
  while (p != fin && AjouteChiffre(*p, entier)) ++p;
  return p;
}

// Returns the number written by the bytes from `p` to `fin` when they are a digit, more
// digits, and optionally a '.' followed by digits; kPasSimple otherwise. The number is the
// correctly rounded one: an exact integer divided by an exact power of ten, one correctly
// rounded division. REQUIRES: 1 to 15 bytes (so at most 15 digits).
[[gnu::always_inline]] inline double LitPositifSimple(const char* p, const char* const fin) {
  std::uint64_t entier = 0;
  if (!AjouteChiffre(*p, entier)) return kPasSimple;
  p = AjouteChiffres(p + 1, fin, entier);
  const char* const point = p;  // the '.', or fin
  if (p != fin) {
    if (*p != '.') return kPasSimple;
    if (AjouteChiffres(p + 1, fin, entier) != fin) return kPasSimple;
  }
  return static_cast<double>(static_cast<std::int64_t>(entier)) /
         kDiviseurs[static_cast<std::size_t>(fin - point)];
}

// Returns the number written by `texte` when it is at most 15 bytes (so at most 15 digits)
// of an optional '-' then what LitPositifSimple takes, and nothing else; kPasSimple for any
// other text (a '.' first, a '+', a space, a longer number), which LitValeurEcrite settles.
// A negative number is the negated quotient, which is the correctly rounded quotient of the
// negated integer (-0.0 for a zero). A plain double, not an optional, so that it stays in a
// register through the fold.
inline double LitDecimalSimple(std::string_view texte) {
  if (texte.size() - 1 >= kChiffresExacts) return kPasSimple;  // empty, or too long
  const char* const fin = texte.data() + texte.size();
  if (texte.front() != '-') return LitPositifSimple(texte.data(), fin);
  return texte.size() > 1 ? -LitPositifSimple(texte.data() + 1, fin) : kPasSimple;
}

inline std::optional<double> LitValeur(const Enregistrement& enreg, std::size_t cellule,
                                       std::string_view texte) {
  if (const double valeur = LitDecimalSimple(texte); !std::isnan(valeur)) return valeur;
  return LitValeurEcrite(enreg, cellule, texte);
}

// Finds in `ligne` the cells whose indexes are `numeros` (ascending, without repeats):
// cellules[k] becomes the text of cell numeros[k]. Reads the line only as far as the block
// of 64 bytes that holds the end of the last of them. Returns how many were found: fewer
// than numeros.size() when the line ends before. Picks the separators by the processor's bit
// deposit where the processor runs it in hardware (DepotDeBitsRapide), by the counts of a
// mask's bytes elsewhere; both find the same cells. REQUIRES: cellules.size() >= numeros.size().
std::size_t TrouveCellules(std::string_view ligne, std::span<const std::size_t> numeros,
                           std::span<std::string_view> cellules);

}  // namespace omm
