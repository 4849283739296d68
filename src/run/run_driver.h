// The whole run: the dialogue or the command line, the run of one month (names, opening the
// exports, the processing phases in order), and where failures are reported and the exit
// status is set.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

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
// output and, on a terminal, asks a refused answer again, tells the files it installed and
// waits for a key; the command line reports everything on standard error, never waits, and
// tells each installed summary on standard output.
enum class Mode { Dialogue, LigneDeCommande };

// A file that a month installed, and the words of the line that tells it.
struct FichierInstalle {
  std::string_view annonce;  // "Resume ecrit", "Rapport ecrit", "Classeur ecrit"
  std::filesystem::path chemin;
};

// The files a month writes beside its summary, and the readings it summarises.
struct Produits {
  bool rapport = true;   // the HTML report
  bool classeur = true;  // the workbook
  // --ecarte-suspects: the readings found out of range or spikes are left out of every
  // window; the dialogue never leaves any out.
  bool ecarte_suspects = false;
};

// Runs month `m` on the exports of `dossier` and installs its summary there, then its
// report and its workbook as `produits` asks, adding each file installed to `installes` in
// that order. Returns kExitOk, kExitMissingExport after reporting the first export that
// does not open, or kExitError after reporting any other failure on standard error; a
// report or a workbook that cannot be written leaves the installed summary and gives
// kExitError. A summary installed from a requested export without any record of its month,
// or from a following export that ends before the last window closes, is told by one line
// each on standard error, its status unchanged. Never throws.
int TraiteMois(Console& console, Mode mode, MoisAnnee m, const std::filesystem::path& dossier,
               Produits produits, std::vector<FichierInstalle>& installes);

// Runs what `options` ask for: the dialogue on the exports of the executable's folder, the
// months of the command line in their folder (the working folder by default; a --dossier
// that does not exist or is not a folder is refused as an argument, before any month), the
// help, the version, or the refusal of the arguments. Every run of consecutive months reads
// each export once, and writes and tells what its months run one by one with TraiteMois do.
// Returns the exit status, for several months the highest of theirs. Never throws.
int RunMain(Console& console, const Options& options);

}  // namespace omm
