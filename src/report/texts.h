// The French texts of the report: numbers with a decimal comma, long dates, and the bytes
// of an export made fit for an HTML page in UTF-8.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "extremes/suspects.h"

namespace omm {

inline constexpr std::string_view kEspace = "\u00a0";  // between a number and its unit

// Returns the French name of month `mois` (1..12), "mars"; empty for any other number.
std::string_view NomMois(unsigned mois);

// Returns `date` written "5 mars 2024", the first of a month "1er mars 2024".
// REQUIRES: `date` is a valid date.
std::string TexteDateLongue(std::chrono::year_month_day date);

// Returns single-byte text from an export (read as Windows-1252) in UTF-8 with the HTML
// special characters escaped; control characters become spaces.
std::string TexteHtml(std::string_view octets);

// The pieces a page's text is appended from, with no string of their own. An attribute
// ` nom="x"` (Attribut) and a bare coordinate (Nombre) write `x` with one decimal and a point
// (SVG coordinates), rounded half away from zero, zero without a sign.
struct Attribut {
  std::string_view nom;
  double x;
};
struct Nombre {
  double x;
};
// Tenths written with one decimal and a decimal comma ("12,5", "-0,3") (Decimale); a date
// written as TexteDateLongue writes it (DateLongue); bytes of an export written as TexteHtml
// writes them (Html); a whole number in decimal digits (Entier).
struct Decimale {
  std::int64_t dixiemes;
};
struct DateLongue {
  std::chrono::year_month_day date;
};
struct Html {
  std::string_view octets;
};
struct Entier {
  std::int64_t n;
};

// Appends one piece to `texte`, as its struct above says; a text as it is.
inline void AjouteMorceau(std::string& texte, std::string_view morceau) { texte += morceau; }
void AjouteMorceau(std::string& texte, Nombre n);
void AjouteMorceau(std::string& texte, const Attribut& a);
void AjouteMorceau(std::string& texte, Decimale d);
void AjouteMorceau(std::string& texte, DateLongue d);
void AjouteMorceau(std::string& texte, Html h);
void AjouteMorceau(std::string& texte, Entier e);

// Appends `morceaux` to `texte`, in order.
template <typename... Morceaux>
void Ajoute(std::string& texte, const Morceaux&... morceaux) {
  (AjouteMorceau(texte, morceaux), ...);
}

// Appends a limit or a value of quantity `m` with its unit: tenths, or whole for humidity.
void AjouteMesure(std::string& texte, Mesure m, double v);

}  // namespace omm
