// The sandbox of the end-to-end tests: a fresh temporary folder with a copy of the built
// executable, files written and read there, and runs through a POSIX shell or, on Windows,
// CreateProcessW.
#include "e2e/harness.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/wait.h>
#endif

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

// Returns a new empty folder under the system's temporary folder, named by a counter and
// two random numbers so that parallel tests never share one.
fs::path NouveauDossier() {
  static std::atomic<unsigned> compteur{0};
  std::random_device alea;
  for (;;) {
    const fs::path dossier =
        fs::temp_directory_path() / ("resume-omm-e2e-" + std::to_string(alea()) + "-" +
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

// Returns the console text `octets` with each CR LF that the C runtime of Windows writes
// for a '\n' turned back into '\n'; unchanged elsewhere.
std::string TexteConsole(std::string octets) {
#if defined(_WIN32)
  std::size_t ecrit = 0;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (!(octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n')) {
      octets[ecrit++] = octets[i];
    }
  }
  octets.resize(ecrit);
#endif
  return octets;
}

// The three files that become a run's standard input, output and error.
struct Flux {
  fs::path entree, sortie, erreurs;
};

#if defined(_WIN32)

// Quotes one argument so that the C runtime's parser of the command line gives it back
// unchanged: inside double quotes, a backslash doubled only before a quote or the end.
std::wstring Cite(const std::wstring& texte) {
  std::wstring cite = L"\"";
  std::size_t barres = 0;
  for (const wchar_t c : texte) {
    if (c == L'\\') {
      ++barres;
      continue;
    }
    cite.append(c == L'"' ? 2 * barres + 1 : barres, L'\\');
    barres = 0;
    cite += c;
  }
  cite.append(2 * barres, L'\\');
  return cite + L"\"";
}

HANDLE OuvreFlux(const fs::path& chemin, bool ecriture) {
  SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(chemin.c_str(), ecriture ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ,
                     &heritable, ecriture ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Starts `executable` with `arguments` (UTF-8) from the folder `depuis`, its standard streams
// on the files of `flux`, waits for it and returns its exit status; -1 when it did not start.
int Execute(const fs::path& executable, const std::vector<std::string>& arguments,
            const fs::path& depuis, const Flux& flux) {
  std::wstring commande = Cite(executable.wstring());
  for (const std::string& argument : arguments) {
    const std::u8string utf8(argument.begin(), argument.end());
    commande.append(L" ").append(Cite(fs::path(utf8).wstring()));
  }
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  demarrage.dwFlags = STARTF_USESTDHANDLES;
  demarrage.hStdInput = OuvreFlux(flux.entree, false);
  demarrage.hStdOutput = OuvreFlux(flux.sortie, true);
  demarrage.hStdError = OuvreFlux(flux.erreurs, true);
  PROCESS_INFORMATION processus{};
  DWORD statut = static_cast<DWORD>(-1);
  // A just-copied executable may be held a moment by the system (a scanner on Windows, the
  // server under Wine): a start that fails is tried again a few times before it counts.
  bool demarre = false;
  for (int essai = 0; essai < 5 && !demarre; ++essai) {
    if (essai > 0) Sleep(200);
    demarre = CreateProcessW(executable.c_str(), commande.data(), nullptr, nullptr, TRUE, 0,
                             nullptr, depuis.c_str(), &demarrage, &processus) != 0;
  }
  if (!demarre) ADD_FAILURE() << "CreateProcessW: erreur " << GetLastError();
  if (demarre) {
    WaitForSingleObject(processus.hProcess, INFINITE);
    GetExitCodeProcess(processus.hProcess, &statut);
    CloseHandle(processus.hThread);
    CloseHandle(processus.hProcess);
  }
  for (const HANDLE h : {demarrage.hStdInput, demarrage.hStdOutput, demarrage.hStdError}) {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  return static_cast<int>(statut);
}

#else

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

// Starts `executable` with `arguments` from the folder `depuis`, its standard streams on the
// files of `flux`, waits for it and returns its exit status as a shell gives it: the
// process's own, or 128 + the signal that ended it; -1 when it did not start.
int Execute(const fs::path& executable, const std::vector<std::string>& arguments,
            const fs::path& depuis, const Flux& flux) {
  std::string commande = "cd " + Cite(depuis.string()) + " && " + Cite(executable.string());
  for (const std::string& argument : arguments) commande.append(" ").append(Cite(argument));
  commande += " <" + Cite(flux.entree.string()) + " >" + Cite(flux.sortie.string()) + " 2>" +
              Cite(flux.erreurs.string());
  const int etat = std::system(commande.c_str());
  if (etat == -1) return -1;
  if (WIFEXITED(etat)) return WEXITSTATUS(etat);
  if (WIFSIGNALED(etat)) return 128 + WTERMSIG(etat);
  return -1;
}

#endif

}  // namespace

Sandbox::Sandbox(const fs::path& nom)
    : dossier(NouveauDossier() / nom), executable(dossier / fs::path(RESUME_OMM_EXE).filename()) {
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
  const fs::path dossier_flux = dossier.parent_path();
  const Flux flux{dossier_flux / kEntree, dossier_flux / kSortie, dossier_flux / kErreurs};
  EcritOctets(flux.entree, entree);
  RunResult resultat;
  resultat.status = Execute(executable, arguments, depuis.empty() ? dossier : depuis, flux);
  resultat.sortie = TexteConsole(LitOctets(flux.sortie));
  resultat.erreurs = TexteConsole(LitOctets(flux.erreurs));
  return resultat;
}

std::size_t Compte(std::string_view texte, std::string_view motif) {
  std::size_t n = 0;
  for (auto i = texte.find(motif); i != std::string_view::npos; i = texte.find(motif, i + 1)) ++n;
  return n;
}

}  // namespace omm::e2e
