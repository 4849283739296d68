// Builds the run's error messages: the quoted text made safe for a one-line ASCII message,
// and the message that names the file, line and cell (with its spreadsheet column) of an
// export that failed to decode.
#include "state/run_error.h"

#include <charconv>

namespace omm {
namespace {

constexpr std::size_t kLongueurCitee = 40;
constexpr char kHex[] = "0123456789ABCDEF";

bool EstAsciiImprimable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

std::string Entier(long n) {
  char texte[24];
  const auto fin = std::to_chars(texte, texte + sizeof texte, n).ptr;
  return std::string(texte, fin);
}

}  // namespace

std::string TexteCite(std::string_view texte) {
  std::string cite;
  for (const unsigned char c : texte.substr(0, kLongueurCitee)) {
    if (c == '\\') {
      cite += "\\\\";
    } else if (EstAsciiImprimable(c)) {
      cite += static_cast<char>(c);
    } else {
      cite += "\\x";
      cite += kHex[c >> 4];
      cite += kHex[c & 0x0F];
    }
  }
  if (texte.size() > kLongueurCitee) cite += "...";
  return cite;
}

std::string ColonneTableur(std::size_t cellule) {
  std::string lettres;
  for (std::size_t n = cellule + 1; n > 0; n = (n - 1) / 26) {
    lettres.insert(lettres.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return lettres;
}

RunError ErreurCellule(std::string_view fichier, long numero_ligne, std::size_t cellule,
                       std::string_view texte, std::string_view raison) {
  return RunError{std::string(fichier) + ", ligne " + Entier(numero_ligne) + ", cellule " +
                  Entier(static_cast<long>(cellule)) + " (colonne " + ColonneTableur(cellule) +
                  ") : \"" + TexteCite(texte) + "\" " + std::string(raison)};
}

}  // namespace omm
