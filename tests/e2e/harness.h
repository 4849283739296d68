// Runs the real executable as a user would: copied into a fresh temporary folder beside
// synthetic exports, answers typed on its standard input, output and files inspected.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "generator/export_generator.h"

namespace omm::e2e {

// What a run printed. On Windows the C runtime writes each '\n' of the console text as CR LF;
// the harness turns those back into '\n', so that a test states one text for every system.
struct RunResult {
  int status = -1;      // exit status of the process
  std::string sortie;   // standard output
  std::string erreurs;  // standard error
};

// A fresh, empty temporary folder holding a copy of the built executable; removed with
// everything in it when the Sandbox goes.
struct Sandbox {
  // The folder is named `nom` (any characters the system allows) inside a fresh one.
  explicit Sandbox(const std::filesystem::path& nom = "outil");
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  std::filesystem::path dossier;     // the temporary folder
  std::filesystem::path executable;  // dossier / "resume-omm" (".exe" on Windows)

  // Writes the export of `mois`/`an` ("WLL_yyyy-mm.txt") into the folder.
  void Ecrit(int mois, int an, const gen::Export& e, std::string_view fin_ligne = "\r\n") const;
  // Writes any file of the folder with these exact bytes.
  void EcritFichier(std::string_view nom, std::string_view octets) const;
  // Returns the bytes of a file of the folder; fails the test when it is absent.
  std::string Lit(std::string_view nom) const;
  // True when the folder holds a file or a folder named `nom`.
  bool Existe(std::string_view nom) const;
  // Names of the files of the folder, sorted.
  std::vector<std::string> Fichiers() const;

  // Runs the copied executable with `entree` on its standard input, from the working
  // folder `depuis` (the sandbox folder when empty).
  RunResult Lance(std::string_view entree, const std::filesystem::path& depuis = {}) const;
  // Runs the copied executable with these command-line arguments, `entree` on its standard
  // input, from the working folder `depuis` (the sandbox folder when empty).
  RunResult LanceAvec(const std::vector<std::string>& arguments, std::string_view entree = {},
                      const std::filesystem::path& depuis = {}) const;
};

// Returns how many times `motif` stands in `texte`, overlaps counted.
std::size_t Compte(std::string_view texte, std::string_view motif);

}  // namespace omm::e2e
