// The sandbox of the end-to-end tests: a fresh temporary folder with a copy of the built
// executable, files written and read there, and runs through a POSIX shell.
#include "e2e/harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace omm::e2e {
namespace fs = std::filesystem;
namespace {

// The standard streams of a run are kept beside the sandbox folder, not in it, so that the
// folder holds only what the tool and the test put there.
constexpr const char* kEntree = "entree.txt";
constexpr const char* kSortie = "sortie.txt";
constexpr const char* kErreurs = "erreurs.txt";

// Returns a new empty folder under the system's temporary folder, named by the process,
// a counter and a random number so that parallel tests never share one.
fs::path NouveauDossier() {
  static std::atomic<unsigned> compteur{0};
  std::random_device alea;
  for (;;) {
    const fs::path dossier =
        fs::temp_directory_path() / ("resume-omm-e2e-" + std::to_string(getpid()) + "-" +
                                     std::to_string(compteur++) + "-" + std::to_string(alea()));
    if (fs::create_directory(dossier)) return fs::canonical(dossier);
  }
}

void EcritOctets(const fs::path& chemin, std::string_view octets) {
  std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
  fichier.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  fichier.close();
  if (!fichier) throw std::runtime_error("ecriture impossible : " + chemin.string());
}

std::string LitOctets(const fs::path& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  std::ostringstream octets;
  octets << fichier.rdbuf();
  return octets.str();
}

// Quotes `texte` for a POSIX shell: inside single quotes, each ' written as '\''.
std::string Cite(std::string_view texte) {
  std::string cite = "'";
  for (char c : texte) {
    if (c == '\'') {
      cite += "'\\''";
    } else {
      cite += c;
    }
  }
  return cite + "'";
}

// The exit status as a shell gives it: the process's own, or 128 + the signal that ended it.
int StatutSortie(int etat) {
  if (etat == -1) return -1;
  if (WIFEXITED(etat)) return WEXITSTATUS(etat);
  if (WIFSIGNALED(etat)) return 128 + WTERMSIG(etat);
  return -1;
}

}  // namespace

Sandbox::Sandbox()
    : dossier(NouveauDossier() / "outil"),
      executable(dossier / fs::path(RESUME_OMM_EXE).filename()) {
  fs::create_directory(dossier);
  fs::copy_file(RESUME_OMM_EXE, executable);
  fs::permissions(executable, fs::status(RESUME_OMM_EXE).permissions());
}

Sandbox::~Sandbox() {
  std::error_code ignore;
  fs::remove_all(dossier.parent_path(), ignore);
}

void Sandbox::Ecrit(int mois, int an, const gen::Export& e, std::string_view fin_ligne) const {
  gen::EcritExport(dossier / gen::NomExport(mois, an), e, fin_ligne);
}

void Sandbox::EcritFichier(std::string_view nom, std::string_view octets) const {
  EcritOctets(dossier / nom, octets);
}

std::string Sandbox::Lit(std::string_view nom) const {
  if (!Existe(nom)) {
    ADD_FAILURE() << "absent du dossier : " << nom;
    return {};
  }
  return LitOctets(dossier / nom);
}

bool Sandbox::Existe(std::string_view nom) const { return fs::exists(dossier / nom); }

std::vector<std::string> Sandbox::Fichiers() const {
  std::vector<std::string> noms;
  for (const fs::directory_entry& entree : fs::directory_iterator(dossier)) {
    noms.push_back(entree.path().filename().string());
  }
  std::sort(noms.begin(), noms.end());
  return noms;
}

RunResult Sandbox::Lance(std::string_view entree, const fs::path& depuis) const {
  return LanceAvec({}, entree, depuis);
}

RunResult Sandbox::LanceAvec(const std::vector<std::string>& arguments, std::string_view entree,
                             const fs::path& depuis) const {
  const fs::path flux = dossier.parent_path();
  EcritOctets(flux / kEntree, entree);
  std::string commande = "cd " + Cite((depuis.empty() ? dossier : depuis).string()) + " && " +
                         Cite(executable.string());
  for (const std::string& argument : arguments) commande += " " + Cite(argument);
  commande += " <" + Cite((flux / kEntree).string()) + " >" + Cite((flux / kSortie).string()) +
              " 2>" + Cite((flux / kErreurs).string());
  RunResult resultat;
  resultat.status = StatutSortie(std::system(commande.c_str()));
  resultat.sortie = LitOctets(flux / kSortie);
  resultat.erreurs = LitOctets(flux / kErreurs);
  return resultat;
}

}  // namespace omm::e2e
