// Reading the month and the year typed at the prompts.
#pragma once

#include <istream>
#include <string>

namespace omm {

// What reading one answer gave: a number, or the text that is not one. `fin_entree` is
// true when the input ended before any text.
struct Reponse {
  bool fin_entree = false;
  bool est_nombre = false;
  unsigned long long nombre = 0;
  std::string texte;  // the answer as typed, up to the first blank
};

// Reads one answer: blanks and empty lines before it are passed over, it ends at the first
// blank or at the end of its line, and the rest of that line is dropped. The answer is a
// number only when it is all decimal digits (no sign, no fraction) and fits 64 bits.
Reponse LitReponse(std::istream& entree);

}  // namespace omm
