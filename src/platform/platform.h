// The few things the run needs from the operating system: the command-line arguments, the
// folder of the running executable, whether a standard stream is a terminal, clearing it,
// and waiting for a key.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace omm {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Opens `path` in binary mode, for reading ("rb") or to create or replace it ("wb"), with
// the system's own name of the path (wide on Windows); nullptr and errno set on failure.
std::FILE* OuvreFichier(const std::filesystem::path& path, bool ecriture);

// Returns the arguments that follow the program's name: on Windows read again from the
// wide command line and given in UTF-8, so that a folder name outside the system's code
// page survives; elsewhere the bytes of `argv` as they are.
std::vector<std::string> ArgumentsDuProcessus(int argc, char** argv);

// Returns the path that an argument given by ArgumentsDuProcessus names.
std::filesystem::path CheminArgument(std::string_view argument);

// Returns the folder of the running executable as the system reports it (not the command
// as typed, not the working folder); nullopt when the system does not tell.
std::optional<std::filesystem::path> DossierExecutable();

bool EntreeEstTerminal();
bool SortieEstTerminal();

// Clears the terminal on standard output. REQUIRES: SortieEstTerminal().
void EffaceEcran();

// Waits for one key on the terminal of standard input and consumes it; returns at once at
// the end of input. REQUIRES: EntreeEstTerminal().
void AttendTouche();

}  // namespace omm
