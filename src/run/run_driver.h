// The whole run: the dialogue, the names, opening the exports, the processing phases in
// order, and the one place where a failure is reported and the exit status is set.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>

namespace omm {

inline constexpr int kExitOk = 0;     // summary written, or a missing export reported
inline constexpr int kExitError = 1;  // refused answer, bad export text, input/output error

// The console of a run. The terminal flags decide whether the screen is cleared and
// whether the report of a missing export waits for a key.
struct Console {
  std::istream& entree;
  std::ostream& sortie;
  std::ostream& erreurs;
  bool sortie_terminal = false;
  bool entree_terminal = false;
};

// Runs the tool on the exports of `dossier` and returns the exit status. Never throws.
int RunMain(Console& console, const std::filesystem::path& dossier);

}  // namespace omm
