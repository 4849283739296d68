// The one error type of the run: a French message that says which file, line, cell and
// text stopped it. Every phase throws it; the run driver alone prints it and sets the status.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace omm {

// The error that stops a month or a run, as the message that tells it.
struct RunError {
  std::string message;  // one line, ASCII only, without its line break
};

// Returns `texte` fit to quote in a message: at most 40 bytes (then "..."), every byte
// outside printable ASCII written as \xHH and a backslash as \\, so that a message stays
// one ASCII line and tells every text apart.
std::string TexteCite(std::string_view texte);

// Returns the letters a spreadsheet gives the column of cell `cellule` (0 = the first):
// A to Z, then AA, AB ... AZ, BA and so on.
std::string ColonneTableur(std::size_t cellule);

// Returns the error for cell `cellule`, whose text is `texte`, of line `numero_ligne` of the
// export named `fichier`: "WLL_2024-03.txt, ligne 12, cellule 5 (colonne F) : "12,5" "
// followed by `raison`. Cells count from 0, as the export's separators do; the column letter
// is the spreadsheet's.
RunError ErreurCellule(std::string_view fichier, long numero_ligne, std::size_t cellule,
                       std::string_view texte, std::string_view raison);

}  // namespace omm
