// French texts of the report, written without any locale: digits by std::to_chars, month
// names from a table, and a fixed Windows-1252 table for the upper half of export bytes.
#include "report/texts.h"

#include <array>
#include <charconv>
#include <cmath>

#include "summary/cells.h"

namespace omm {
namespace {

constexpr std::array<std::string_view, 12> kMois = {"janvier",   "février", "mars",     "avril",
                                                    "mai",       "juin",    "juillet",  "août",
                                                    "septembre", "octobre", "novembre", "décembre"};

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page defines no character.
constexpr std::array<char32_t, 32> k1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AjouteUtf8(std::string& texte, char32_t c) {
  if (c < 0x80) {
    texte += static_cast<char>(c);
  } else if (c < 0x800) {
    texte += static_cast<char>(0xC0 | (c >> 6));
    texte += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    texte += static_cast<char>(0xE0 | (c >> 12));
    texte += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    texte += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The bytes that the page shows as they are: printable ASCII other than & < > ".
constexpr std::array<bool, 256> kTels = [] {
  std::array<bool, 256> tels{};
  for (int b = 0x20; b < 0x7F; ++b) tels[b] = b != '&' && b != '<' && b != '>' && b != '"';
  return tels;
}();

// Coordinates of fewer whole tenths are written from the integer.
constexpr double kDixiemesEntiers = 1e15;

// Appends `x` as a coordinate (Nombre).
void AjouteCoordonnee(std::string& texte, double x) {
  const double dixiemes = x * 10;
  if (std::abs(dixiemes) < kDixiemesEntiers) {
    // Rounded half away from zero as std::round does: below 2^52 the fraction is exact.
    auto n = static_cast<std::int64_t>(dixiemes);
    const double fraction = dixiemes - static_cast<double>(n);
    if (fraction >= 0.5) ++n;
    if (fraction <= -0.5) --n;
    // Written from the whole tenths: the double nearest n / 10 writes as n / 10 with one
    // decimal, so that the general conversion is not needed.
    AjouteDixiemes(texte, n, n < 0, '.');
    return;
  }
  // The largest double has 309 digits before its point.
  char tous[320];
  texte.append(tous, std::to_chars(tous, tous + sizeof tous, std::round(dixiemes) / 10,
                                   std::chars_format::fixed, 1)
                         .ptr);
}

}  // namespace

std::string_view NomMois(unsigned mois) {
  return mois >= 1 && mois <= 12 ? kMois[mois - 1] : std::string_view{};
}

std::string TexteDateLongue(std::chrono::year_month_day date) {
  std::string texte;
  AjouteMorceau(texte, DateLongue{date});
  return texte;
}

std::string TexteHtml(std::string_view octets) {
  std::string texte;
  texte.reserve(octets.size());
  AjouteMorceau(texte, Html{octets});
  return texte;
}

void AjouteMorceau(std::string& texte, Entier e) {
  char chiffres[24];
  texte.append(chiffres, std::to_chars(chiffres, chiffres + sizeof chiffres, e.n).ptr);
}

void AjouteMorceau(std::string& texte, Decimale d) {
  AjouteDixiemes(texte, d.dixiemes, d.dixiemes < 0, ',');
}

void AjouteMorceau(std::string& texte, DateLongue d) {
  const unsigned jour = static_cast<unsigned>(d.date.day());
  if (jour == 1) {
    texte += "1er";
  } else {
    AjouteMorceau(texte, Entier{jour});
  }
  texte += ' ';
  texte += NomMois(static_cast<unsigned>(d.date.month()));
  texte += ' ';
  AjouteMorceau(texte, Entier{static_cast<int>(d.date.year())});
}

void AjouteMorceau(std::string& texte, Html h) {
  const char* octet = h.octets.data();
  const char* const fin = octet + h.octets.size();
  while (octet != fin) {
    const char* const tels = octet;  // a run of bytes kept as they are
    while (octet != fin && kTels[static_cast<unsigned char>(*octet)]) ++octet;
    texte.append(tels, octet);
    if (octet == fin) break;
    const auto b = static_cast<unsigned char>(*octet++);
    switch (b) {
      case '&':
        texte += "&amp;";
        break;
      case '<':
        texte += "&lt;";
        break;
      case '>':
        texte += "&gt;";
        break;
      case '"':
        texte += "&quot;";
        break;
      default:
        if (b < 0x20 || b == 0x7F) {
          texte += ' ';
        } else if (b >= 0x80 && b < 0xA0) {
          AjouteUtf8(texte, k1252[b - 0x80] ? k1252[b - 0x80] : char32_t{0xFFFD});
        } else {
          AjouteUtf8(texte, b);
        }
    }
  }
}

void AjouteMorceau(std::string& texte, Nombre n) { AjouteCoordonnee(texte, n.x); }

void AjouteMorceau(std::string& texte, const Attribut& a) {
  texte += ' ';
  texte += a.nom;
  texte += "=\"";
  AjouteCoordonnee(texte, a.x);
  texte += '"';
}

void AjouteMesure(std::string& texte, Mesure m, double v) {
  const std::int64_t dixiemes = std::llround(v * 10);
  if (m == Mesure::Humidite && dixiemes % 10 == 0) {
    Ajoute(texte, Entier{dixiemes / 10});
  } else {
    Ajoute(texte, Decimale{dixiemes});
  }
  Ajoute(texte, kEspace, LimitesDe(m).unite);
}

}  // namespace omm
