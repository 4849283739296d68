// Leap years and month lengths by the Gregorian rule, and the texts of dates, months and
// years, written with std::to_chars so that no locale can change them.
#include "calendar/calendar.h"

#include <charconv>

namespace omm {
namespace {

constexpr unsigned kTabNbJoursMois[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The decimal digits of `n`, at least `largeur` of them (leading zeros added).
std::string TexteEntier(unsigned n, std::size_t largeur) {
  char chiffres[16];
  const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, n).ptr;
  std::string texte(chiffres, fin);
  if (texte.size() < largeur) texte.insert(0, largeur - texte.size(), '0');
  return texte;
}

}  // namespace

bool EstBissextile(unsigned an) { return an % 4 == 0 && (an % 100 != 0 || an % 400 == 0); }

unsigned JoursDuMois(unsigned mois, unsigned an) {
  return mois == 2 && EstBissextile(an) ? 29 : kTabNbJoursMois[mois - 1];
}

std::string TexteDate(unsigned jour, unsigned mois, unsigned an) {
  return TexteEntier(jour, 2) + "/" + TexteEntier(mois, 2) + "/" + TexteEntier(an, 4);
}

std::string TexteMois(unsigned mois) { return TexteEntier(mois, 2); }

std::string TexteAnnee(unsigned an) { return TexteEntier(an, 1); }

}  // namespace omm
