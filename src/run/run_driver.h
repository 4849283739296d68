// The whole run: the dialogue or the command line, the run of one month (names, opening the
// exports, the processing phases in order), and where failures are reported and the exit
// status is set.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>

#include "run/arguments.h"

namespace omm {

inline constexpr int kExitOk = 0;     // every summary asked for is installed (or help, version)
inline constexpr int kExitError = 1;  // refused answer or argument, bad export line, read or
                                      // write error
inline constexpr int kExitMissingExport = 2;  // an export missing or unreadable, reported

// The console of a run. The terminal flags decide whether the dialogue clears the screen
// and whether its reports wait for a key.
struct Console {
  std::istream& entree;
  std::ostream& sortie;
  std::ostream& erreurs;
  bool sortie_terminal = false;
  bool entree_terminal = false;
};

// Where a month is run from: the dialogue reports an export that does not open on standard
// output and waits for a key on a terminal; the command line reports everything on standard
// error, never waits, and tells each installed summary on standard output.
enum class Mode { Dialogue, LigneDeCommande };

// Runs month `m` on the exports of `dossier` and installs its summary there, then its
// report when `rapport` and its workbook when `classeur`. Returns kExitOk,
// kExitMissingExport after reporting the first export that does not open, or kExitError
// after reporting any other failure on standard error; a workbook or a report that cannot
// be written leaves the installed summary and gives kExitError. Never throws.
int TraiteMois(Console& console, Mode mode, MoisAnnee m, const std::filesystem::path& dossier,
               bool rapport, bool classeur);

// Runs what `options` ask for: the dialogue on the exports of the executable's folder, the
// months of the command line in their folder (the working folder by default), the help,
// the version, or the refusal of the arguments. Returns the exit status, for several
// months the highest of theirs. Never throws.
int RunMain(Console& console, const Options& options);

}  // namespace omm
