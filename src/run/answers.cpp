// Reading the month and the year typed at the prompts: one unsigned decimal number per
// answer, read with std::from_chars so that no locale can change it.
#include "run/answers.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "exports/record.h"

namespace omm {
namespace {

bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// True when `texte` is one or more decimal digits and nothing else.
bool EstChiffres(std::string_view texte) {
  return !texte.empty() && std::all_of(texte.begin(), texte.end(), EstChiffre);
}

}  // namespace

Reponse LitReponse(std::istream& entree) {
  Reponse reponse;
  std::string ligne;
  while (std::getline(entree, ligne)) {
    const std::string_view vue = ligne;
    std::size_t debut = 0;
    while (debut < vue.size() && EstBlanc(vue[debut])) ++debut;
    if (debut == vue.size()) continue;  // a blank or empty line: the answer is still to come
    std::size_t fin = debut;
    while (fin < vue.size() && !EstBlanc(vue[fin])) ++fin;
    reponse.texte = vue.substr(debut, fin - debut);
    if (EstChiffres(reponse.texte)) {
      const char* premier = reponse.texte.data();
      const char* dernier = premier + reponse.texte.size();
      reponse.est_nombre = std::from_chars(premier, dernier, reponse.nombre).ec == std::errc{};
    }
    return reponse;
  }
  reponse.fin_entree = true;
  return reponse;
}

}  // namespace omm
