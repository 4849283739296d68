// Reads the command line: months as AAAA-MM, years as AAAA, the folder of the exports and the few
// options, by the usual conventions (--option=value or --option value, "--" ends the options).
#include "run/arguments.h"

#include <optional>

#include "exports/record.h"
#include "platform/platform.h"
#include "state/run_error.h"

namespace omm {
namespace {

// Turns the list of arguments into one Options in a single pass from left to right. Each argument
// is tried as an option, then as a year, then as a month, and what it asks for is added to the
// Options being built. An argument that cannot be taken ends the pass with a new Options holding
// just the refusal, so months gathered before it are dropped. Help and version also end the pass
// where they stand, so order matters: "--bof --help" is refused, while "--help --bof" gives the
// help.
constexpr std::string_view kDossier = "--dossier";

// Returns the number written by exactly these decimal digits; nullopt for anything else.
std::optional<unsigned> Chiffres(std::string_view texte) {
  // Both callers fix the length first, so at most four digits come here and `n` cannot overflow.
  unsigned n = 0;
  for (const char c : texte) {
    if (!EstChiffre(c)) return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n;
}

// Returns the month of "AAAA-MM" with AAAA 0001..9999 and MM 01..12; nullopt otherwise.
std::optional<MoisAnnee> LitMois(std::string_view texte) {
  // The length is tested first because texte[4] and the two slices below need all seven
  // characters.
  if (texte.size() != 7 || texte[4] != '-') return std::nullopt;
  const std::optional<unsigned> an = Chiffres(texte.substr(0, 4));
  // "2024--3" has its dash in place and gets this far; its "-3" is then refused because a dash is
  // no digit.
  const std::optional<unsigned> mois = Chiffres(texte.substr(5, 2));
  // No upper bound is needed for the year: four digits cannot exceed 9999.
  if (!an || !mois || *an < 1 || *mois < 1 || *mois > 12) return std::nullopt;
  return MoisAnnee{*mois, *an};
}

// Returns the year of "AAAA" with AAAA 0001..9999; nullopt otherwise.
std::optional<unsigned> LitAnnee(std::string_view texte) {
  // A month has seven characters and a year four, so no argument can be read as both.
  if (texte.size() != 4) return std::nullopt;
  const std::optional<unsigned> an = Chiffres(texte);
  if (!an || *an < 1) return std::nullopt;
  return an;
}

// Starts from a new Options, so nothing read before the refusal reaches the caller.
Options Refus(std::string raison) {
  Options options;
  options.action = Action::Refus;
  options.refus = std::move(raison);
  return options;
}

// The quotes make an empty argument or a trailing blank visible in the message.
std::string Cite(std::string_view argument) {
  std::string cite = "\"";
  return cite.append(TexteCite(argument)).append("\"");
}

}  // namespace

// A const at namespace scope is local to its file by default; the extern declaration in the header
// is what lets other files link to this one. An option added to LitArguments needs its lines here
// and in kUsage.
const std::string_view kAide =
    "resume-omm : resume climatologique mensuel (convention OMM) des exports WLL_AAAA-MM.txt\n"
    "\n"
    "Usage : resume-omm [--dossier DOSSIER] [--sans-rapport] [--sans-classeur] "
    "[--ecarte-suspects] AAAA-MM|AAAA [AAAA-MM|AAAA ...]\n"
    "        resume-omm                (sans argument : le dialogue, mois puis annee)\n"
    "\n"
    "Pour chaque mois AAAA-MM, dans l'ordre donne, lit dans DOSSIER les exports du mois\n"
    "precedent, du mois et du mois suivant (celui-ci jusqu'au 1er a 06:00 UTC), et y ecrit :\n"
    "  Resume-Mois-OMM_AAAA-MM.csv   le resume du mois\n"
    "  Resume-Mois-OMM_AAAA-MM.html  le rapport du mois (sauf avec --sans-rapport)\n"
    "  Resume-Mois-OMM_AAAA-MM.xlsx  le classeur du mois (sauf avec --sans-classeur)\n"
    "Une annee AAAA vaut ses douze mois, de janvier a decembre, et ecrit de plus :\n"
    "  Resume-Annee-OMM_AAAA.csv     le resume de l'annee, un rang par mois et un pour l'annee\n"
    "  Resume-Annee-OMM_AAAA.html    le rapport de l'annee (sauf avec --sans-rapport)\n"
    "  Resume-Annee-OMM_AAAA.xlsx    le classeur de l'annee (sauf avec --sans-classeur)\n"
    "Les derniers mois d'une annee en cours, dont les exports n'existent pas encore, sont\n"
    "laisses de cote sans erreur (le resume de l'annee dit jusqu'a quel mois il va).\n"
    "Chaque resume ecrit est annonce sur la sortie standard (Resume ecrit : <chemin>),\n"
    "chaque erreur et chaque export incomplet sur la sortie d'erreur ; un mois en echec\n"
    "n'arrete pas les suivants.\n"
    "\n"
    "Options :\n"
    "  --dossier DOSSIER, --dossier=DOSSIER\n"
    "                  dossier des exports et des fichiers ecrits (par defaut : le dossier\n"
    "                  courant) ; il doit exister\n"
    "  --sans-rapport  ne pas ecrire le rapport HTML\n"
    "  --sans-classeur ne pas ecrire le classeur\n"
    "  --ecarte-suspects\n"
    "                  laisser hors du resume les releves hors limites et les pics (pas\n"
    "                  les capteurs bloques) ; le rapport les liste, avec chaque valeur du\n"
    "                  jour changee, avant et apres\n"
    "  -h, --help      affiche cette aide\n"
    "  --version       affiche la version\n"
    "  --              fin des options : les arguments suivants sont des mois ou des annees\n"
    "\n"
    "Statut de sortie (le plus eleve des mois demandes) :\n"
    "  0  resume ecrit\n"
    "  1  argument refuse, ligne d'export fautive, erreur de lecture ou d'ecriture\n"
    "  2  export introuvable ou illisible\n"
    "\n"
    "Le guide de l'utilisateur (guide.md) explique les colonnes, les heures et les messages.\n";

Options LitArguments(const std::vector<std::string_view>& arguments) {
  Options options;
  // The sole way to Action::Dialogue: options given without a month are refused at the end
  // instead.
  if (arguments.empty()) return options;
  bool fin_options = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A lone "-" is not taken as an option; it goes on to the month reading, which refuses it.
    if (!fin_options && argument.starts_with('-') && argument != "-") {
      if (argument == "--") {
        fin_options = true;
      } else if (argument == "--help" || argument == "-h") {
        options.action = Action::Aide;
        return options;
      } else if (argument == "--version") {
        options.action = Action::Version;
        return options;
      } else if (argument == "--sans-rapport") {
        options.sans_rapport = true;
      } else if (argument == "--sans-classeur") {
        options.sans_classeur = true;
      } else if (argument == "--ecarte-suspects") {
        options.ecarte_suspects = true;
      } else if (argument == kDossier || argument.starts_with("--dossier=")) {
        std::string_view dossier;
        if (argument == kDossier) {
          // Without this test a final "--dossier" would read past the end of the list.
          if (i + 1 == arguments.size()) return Refus("--dossier attend un dossier.");
          // The next argument is the folder whatever it looks like, so "--dossier -x" names the
          // folder "-x". Advancing `i` keeps the loop from reading it again as an option or a
          // month.
          dossier = arguments[++i];
        } else {
          // Skips the nine characters of the option and the equals sign; "--dossier=a=b" leaves
          // "a=b".
          dossier = argument.substr(kDossier.size() + 1);
        }
        if (dossier.empty()) return Refus("--dossier attend un dossier.");
        // An empty path can stand for "not given yet" because an empty folder was refused just
        // above.
        if (!options.dossier.empty()) return Refus("--dossier est donne deux fois.");
        options.dossier = CheminArgument(dossier);
      } else {
        return Refus("option inconnue " + Cite(argument) + ".");
      }
      continue;
    }
    if (const std::optional<unsigned> an = LitAnnee(argument)) {
      // The size is taken before the twelve months are added, which makes it the index of January:
      // after "2023-12", the year "2024" is recorded with `premier` 1.
      options.annees.push_back({*an, options.mois.size()});
      for (unsigned m = 1; m <= 12; ++m) options.mois.push_back({m, *an});
      continue;
    }
    const std::optional<MoisAnnee> mois = LitMois(argument);
    if (!mois) {
      return Refus(Cite(argument) +
                   " n'est pas un mois AAAA-MM ni une annee AAAA (AAAA de 0001 a 9999, MM "
                   "de 01 a 12).");
    }
    // Repeated months are kept, each at its own place.
    options.mois.push_back(*mois);
  }
  if (options.mois.empty()) return Refus("aucun mois demande.");
  // Set last, once at least one month is known to be there.
  options.action = Action::Mois;
  return options;
}

}  // namespace omm
