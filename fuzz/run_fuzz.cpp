// Fuzz target of whole runs, in-process as the command line runs a month: the input gives
// the month, the state of the folder and the three exports; every run must end with the
// summary installed or with one error line (besides the lines that only inform), the earlier
// summary intact, and no temporary
// file left behind.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "run/arguments.h"
#include "run/run_driver.h"

namespace omm::fuzz {
namespace {

namespace fs = std::filesystem;

// Input layout: byte 0 picks the month of 2024, byte 1 holds the flags below, and the rest
// is the previous, the requested and the following month's export, cut at kSeparateur.
constexpr std::string_view kSeparateur = "\n@@@\n";
enum Drapeau : std::uint8_t {
  kResumeProtege = 1,      // the earlier summary is write-protected
  kTemporaireDossier = 2,  // a folder holds the temporary file's name
  kSuivantFifo = 4,        // the following month's export is a FIFO
  kSansResume = 8,         // there is no earlier summary
  kSansRapport = 16,       // the run writes no report
};
constexpr std::string_view kAncienResume = "ancien resume;\r\n";

std::string DeuxChiffres(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

std::string NomExport(int mois, int an) {
  return "WLL_" + std::to_string(an) + "-" + DeuxChiffres(mois) + ".txt";
}

// Empties the folder, write-protected files and folders included.
void Vide(const fs::path& dossier) {
  for (const fs::directory_entry& entree : fs::directory_iterator(dossier)) {
    fs::permissions(entree.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(entree.path());
  }
}

// Cuts `reste` at its first separator: returns the part before it and drops both.
std::string_view Coupe(std::string_view& reste) {
  const std::size_t fin = reste.find(kSeparateur);
  const std::string_view partie = reste.substr(0, fin);
  reste =
      fin == std::string_view::npos ? std::string_view{} : reste.substr(fin + kSeparateur.size());
  return partie;
}

// True when `ligne` tells how many suspect readings an installed summary's checks found
// ("3 releves suspects : voir ...", "1 releve suspect : ...").
bool LigneSuspects(std::string_view ligne) {
  const std::size_t chiffres = ligne.find_first_not_of("0123456789");
  if (chiffres == 0 || chiffres == std::string_view::npos) return false;
  const std::string_view reste = ligne.substr(chiffres);
  return reste.starts_with(" releve suspect : ") || reste.starts_with(" releves suspects : ");
}

// Returns `erreurs` without the lines that only inform: those that tell what the exports of
// an installed summary lacked ("Attention : ..."), how many suspect readings it holds, and
// the one that follows the report of a missing following export ("Le resume a besoin ...").
std::string SansAvertissements(std::string_view erreurs) {
  std::string message;
  while (!erreurs.empty()) {
    const std::size_t fin = std::min(erreurs.find('\n'), erreurs.size() - 1) + 1;
    const std::string_view ligne = erreurs.substr(0, fin);
    if (!ligne.starts_with("Attention : ") && !ligne.starts_with("Le resume a besoin ") &&
        !LigneSuspects(ligne)) {
      message += ligne;
    }
    erreurs.remove_prefix(fin);
  }
  return message;
}

bool FinitParPointVirguleCrLf(std::string_view resume) {
  for (std::size_t fin = resume.find("\r\n"); fin != std::string_view::npos;
       fin = resume.find("\r\n")) {
    if (fin == 0 || resume[fin - 1] != ';') return false;
    resume.remove_prefix(fin + 2);
  }
  return resume.empty();
}

}  // namespace
}  // namespace omm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace omm;
  using namespace omm::fuzz;
  if (size < 2) return 0;
  const fs::path& dossier = DossierFuzz();
  Vide(dossier);
  const int mois = 1 + data[0] % 12;
  const std::uint8_t drapeaux = data[1];
  std::string_view reste(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::array<std::string, 3> noms = {
      NomExport(mois == 1 ? 12 : mois - 1, mois == 1 ? 2023 : 2024), NomExport(mois, 2024),
      NomExport(mois == 12 ? 1 : mois + 1, mois == 12 ? 2025 : 2024)};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string_view texte = Coupe(reste);
    if (i == 2 && (drapeaux & kSuivantFifo)) {
      if (mkfifo((dossier / noms[i]).c_str(), 0644) != 0) Echec("mkfifo");
    } else {
      EcritOctets(dossier / noms[i], texte);
    }
  }
  const fs::path resume = dossier / ("Resume-Mois-OMM_2024-" + DeuxChiffres(mois) + ".csv");
  fs::path temporaire = resume;
  temporaire += ".tmp";
  const bool ancien = !(drapeaux & kSansResume);
  if (ancien) EcritOctets(resume, kAncienResume);
  if (ancien && (drapeaux & kResumeProtege)) fs::permissions(resume, fs::perms::owner_read);
  if (drapeaux & kTemporaireDossier) fs::create_directory(temporaire);

  const Options options{
      Action::Mois, {{static_cast<unsigned>(mois), 2024}}, dossier, (drapeaux & kSansRapport) != 0,
      false,  // the workbook is written
      {},
  };
  std::istringstream entree;
  std::ostringstream sortie, erreurs;
  Console console{entree, sortie, erreurs};
  const int status = RunMain(console, options);
  const std::string message = SansAvertissements(erreurs.str());

  const bool installe =
      status == kExitOk || (status == kExitError && (message.starts_with("Rapport non ecrit") ||
                                                     message.starts_with("Classeur non ecrit")));
  if (status == kExitOk ? !message.empty() : !EstUneLigne(message)) {
    Echec("message", erreurs.str());
  }
  if (status != kExitOk && status != kExitError && status != kExitMissingExport) Echec("statut");
  if ((drapeaux & kSuivantFifo) && status != kExitMissingExport) Echec("FIFO", erreurs.str());
  // Both are found before any record is read, so they are the error of a run that opened
  // its exports, the write protection first.
  const bool protege = ancien && (drapeaux & kResumeProtege);
  if (status == kExitError && protege &&
      message != "Fichier protege en ecriture : " + resume.string() + "\n") {
    Echec("message du resume protege", erreurs.str());
  }
  if (status == kExitError && !protege && (drapeaux & kTemporaireDossier) &&
      !message.starts_with("Erreur d'ecriture du fichier : " + resume.string() + " : ")) {
    Echec("message du dossier .tmp", erreurs.str());
  }
  if ((drapeaux & kTemporaireDossier) && installe) Echec("resume installe malgre le dossier .tmp");
  if ((drapeaux & kTemporaireDossier) && !fs::is_directory(temporaire))
    Echec("dossier .tmp enleve");
  for (const fs::directory_entry& entree : fs::directory_iterator(dossier)) {
    if (entree.path().extension() == ".tmp" && entree.path() != temporaire) {
      Echec("fichier .tmp laisse", entree.path().string());
    }
  }
  if (protege && installe) Echec("resume protege remplace");
  if (installe) {
    const std::string texte = LitOctets(resume);
    if (!FinitParPointVirguleCrLf(texte) || texte == kAncienResume) Echec("resume", texte);
  } else if (ancien && LitOctets(resume) != kAncienResume) {
    Echec("ancien resume perdu", erreurs.str());
  } else if (!ancien && fs::exists(resume)) {
    Echec("resume ecrit apres une erreur", erreurs.str());
  }
  if (protege && fs::status(resume).permissions() != fs::perms::owner_read) {
    Echec("droits du resume changes");
  }
  return 0;
}
