// Entry point of resume-omm: wires the process's console and its arguments into the run,
// which does everything else.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "run/arguments.h"
#include "run/run_driver.h"

int main(int argc, char** argv) {
  omm::GardeLaMemoireLiberee();
  const std::vector<std::string> textes = omm::ArgumentsDuProcessus(argc, argv);
  const std::vector<std::string_view> arguments(textes.begin(), textes.end());
  omm::Console console{std::cin, omm::FluxStandard(false), omm::FluxStandard(true),
                       omm::SortieEstTerminal(), omm::EntreeEstTerminal()};
  return omm::RunMain(console, omm::LitArguments(arguments));
}
