// Entry point of resume-omm: wires the process's console and the folder of the executable
// into the run, which does everything else.
#include <iostream>

#include "platform/platform.h"
#include "run/run_driver.h"

int main() {
  const auto dossier = omm::DossierExecutable();
  if (!dossier) {
    std::cerr << "Impossible de trouver le dossier de l'executable.\n";
    return omm::kExitError;
  }
  omm::Console console{std::cin, std::cout, std::cerr, omm::SortieEstTerminal(),
                       omm::EntreeEstTerminal()};
  return omm::RunMain(console, *dossier);
}
