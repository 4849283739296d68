// The command line of a run: the months asked for, the folder of the exports and the
// options, read from the arguments without touching any file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace omm {

// What the command line asks for. No argument at all is the dialogue.
enum class Action { Dialogue, Mois, Aide, Version, Refus };

// A month asked for: the month and its year.
struct MoisAnnee {
  unsigned mois = 0;  // 1..12
  unsigned an = 0;    // 1..9999
};

// A year asked for as AAAA: its twelve months stand in Options::mois from `premier` on.
struct AnneeDemandee {
  unsigned an = 0;
  std::size_t premier = 0;  // the index of its January in Options::mois
};

// What the command line asks for, as LitArguments reads it.
struct Options {
  Action action = Action::Dialogue;
  // In the order given, a year as its twelve months; at least one for Action::Mois.
  std::vector<MoisAnnee> mois;
  std::filesystem::path dossier;  // --dossier as given; empty for the working folder
  bool sans_rapport = false;      // --sans-rapport: do not write the HTML report
  bool sans_classeur = false;     // --sans-classeur: do not write the workbook
  std::string refus;              // for Action::Refus, why, as one French sentence
  // The AAAA arguments, in the order given, and --ecarte-suspects (leave out the readings
  // out of range and the spikes); last and initialised, so that an Options written field by
  // field may leave them out.
  std::vector<AnneeDemandee> annees = {};
  bool ecarte_suspects = false;
};

// The usage line printed after a refusal, and the whole help of --help.
inline constexpr std::string_view kUsage =
    "Usage : resume-omm [--dossier DOSSIER] [--sans-rapport] [--sans-classeur] [--ecarte-suspects] "
    "AAAA-MM|AAAA [AAAA-MM|AAAA ...]";
extern const std::string_view kAide;

// Reads the arguments that follow the program's name. Returns Action::Dialogue for none;
// Action::Aide or Action::Version at the first --help, -h or --version met before any
// refusal; Action::Refus for an unknown option, --dossier without a folder or given twice,
// an argument that is neither a month AAAA-MM (MM 01 to 12, AAAA 0001 to 9999) nor a year
// AAAA (0001 to 9999), or no month at all. A year stands for its twelve months, January
// first, in Options::mois, and is listed in Options::annees. After "--" every argument is a
// month or a year. The arguments are as ArgumentsDuProcessus gives them.
Options LitArguments(const std::vector<std::string_view>& arguments);

}  // namespace omm
