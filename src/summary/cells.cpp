// Six-character cells of the summary. Numbers are written from their 16 significant digits
// with plain string arithmetic, so the result never depends on the locale or on the magnitude.
#include "summary/cells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "state/run_state.h"

namespace omm {
namespace {

constexpr std::size_t kLargeurCellule = 6;
constexpr int kChiffresSignificatifs = 16;

// |valeur| rounded to 16 significant digits: d0.d1...d15 x 10^exposant, so that chiffres[i]
// is the digit of 10^(exposant - i).
struct Decimal {
  char chiffres[kChiffresSignificatifs];
  int exposant = 0;
};

// REQUIRES: `valeur` finite.
Decimal DecimalSignificatif(double valeur) {
  // "d.ddddddddddddddde+XX": one digit, the point, 15 digits, 'e' and the exponent.
  char texte[32];
  const auto fin = std::to_chars(texte, texte + sizeof texte, std::fabs(valeur),
                                 std::chars_format::scientific, kChiffresSignificatifs - 1)
                       .ptr;
  Decimal d;
  d.chiffres[0] = texte[0];
  for (int i = 1; i < kChiffresSignificatifs; ++i) d.chiffres[i] = texte[i + 1];
  const char* debut_exposant = texte + kChiffresSignificatifs + 2;  // the sign after 'e'
  if (*debut_exposant == '+') ++debut_exposant;
  std::from_chars(debut_exposant, fin, d.exposant);
  return d;
}

// The digit of 10^puissance in `d`; '0' outside its 16 significant digits.
char Chiffre(const Decimal& d, int puissance) {
  const int i = d.exposant - puissance;
  return i >= 0 && i < kChiffresSignificatifs ? d.chiffres[i] : '0';
}

// Adds one to the decimal digits of `nombre`, carrying as far as needed.
void Incremente(std::string& nombre) {
  for (auto chiffre = nombre.rbegin(); chiffre != nombre.rend(); ++chiffre) {
    if (*chiffre != '9') {
      ++*chiffre;
      return;
    }
    *chiffre = '0';
  }
  nombre.insert(nombre.begin(), '1');
}

// The text of a value that is not a number or is infinite, such as "nan" or "-inf".
std::string NonFini(double valeur) {
  char texte[8];
  return std::string(texte, std::to_chars(texte, texte + sizeof texte, valeur).ptr);
}

// Below a billion, a value within a thousandth of a tenth of n tenths has 16 significant
// digits that reach past the ten-thousandths, so their hundredths digit is 0 (at or above
// n tenths) or 9 (below, rounded up to n): it writes as n tenths. A logger's readings are
// such values; any other is written from its digits.
constexpr double kLimiteProche = 1e9;
constexpr double kEcartProche = 1e-3;

}  // namespace

void AjouteDixiemes(std::string& texte, std::int64_t n, bool negatif, char separateur) {
  const std::uint64_t absolu = n < 0 ? 0 - static_cast<std::uint64_t>(n) : n;
  char chiffres[24];
  char* fin = chiffres;
  if (negatif) *fin++ = '-';
  fin = std::to_chars(fin, chiffres + sizeof chiffres - 2, absolu / 10).ptr;
  *fin++ = separateur;
  *fin++ = static_cast<char>('0' + absolu % 10);
  texte.append(chiffres, fin);
}

std::optional<std::int64_t> DixiemesProches(double valeur) {
  if (!(std::fabs(valeur) < kLimiteProche)) return std::nullopt;
  const double dixiemes = valeur * 10;
  const auto n = static_cast<std::int64_t>(dixiemes + (dixiemes < 0 ? -0.5 : 0.5));
  if (!(std::fabs(dixiemes - static_cast<double>(n)) < kEcartProche)) return std::nullopt;
  return n;
}

// n:      0        1        2        3        4        5
// cell: "      " "   x  " "  xx  " " xxx  " " xxxx " " xxxxx"
std::string ComplChamp(std::string_view ch) {
  struct Marges {
    std::size_t avant, apres;
  };
  static constexpr Marges kMarges[kLargeurCellule] = {{6, 0}, {3, 2}, {2, 2},
                                                      {1, 2}, {1, 1}, {1, 0}};
  if (ch.size() >= kLargeurCellule) return std::string(ch);
  const Marges m = kMarges[ch.size()];
  std::string cellule(m.avant, ' ');
  cellule += ch;
  cellule.append(m.apres, ' ');
  return cellule;
}

std::string NombreUneDecimale(double valeur) {
  if (!std::isfinite(valeur)) return NonFini(valeur);
  if (const std::optional<std::int64_t> n = DixiemesProches(valeur)) {
    std::string texte;
    AjouteDixiemes(texte, *n, valeur < 0, '.');  // "-0.0" for a small negative
    return texte;
  }
  const Decimal d = DecimalSignificatif(valeur);
  // The digits down to the tenths, then rounded by the hundredths digit alone.
  std::string dixiemes;
  for (int puissance = std::max(d.exposant, 0); puissance >= -1; --puissance) {
    dixiemes += Chiffre(d, puissance);
  }
  if (Chiffre(d, -2) >= '5') Incremente(dixiemes);
  std::string texte = valeur < 0 ? "-" : "";
  texte.append(dixiemes, 0, dixiemes.size() - 1);
  texte += '.';
  texte += dixiemes.back();
  return texte;
}

std::string CelluleValeur(double valeur) { return ComplChamp(NombreUneDecimale(valeur)); }

std::string CelluleHeure(std::string_view heure) { return ComplChamp(heure); }

// The sentinel 9999 written as a number and the time text of a missing extreme are the same
// six characters, so one comparison finds both.
std::string MarqueManquants(std::string cellule) {
  if (cellule == kHeureSansValeur) return std::string(kMarqueManquanteEcrite);
  return cellule;
}

}  // namespace omm
