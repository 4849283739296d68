// Builds the run's error messages: the quoted text made safe for a one-line ASCII message,
// and the message that names the file, line and cell of an export that failed to decode.
#include "state/run_error.h"

#include <charconv>

#include "state/run_state.h"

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

RunError ErreurCellule(const Enregistrement& enreg, std::size_t cellule, std::string_view texte,
                       std::string_view raison) {
  return RunError{enreg.fichier + ", ligne " + Entier(enreg.numero_ligne) + ", cellule " +
                  Entier(static_cast<long>(cellule)) + " : \"" + TexteCite(texte) + "\" " +
                  std::string(raison)};
}

}  // namespace omm
