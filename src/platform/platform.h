// The few things the run needs from the operating system: the folder of the running
// executable, whether a standard stream is a terminal, clearing it, and waiting for a key.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

namespace omm {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Opens `path` in binary mode, for reading ("rb") or to create or replace it ("wb"), with
// the system's own name of the path (wide on Windows); nullptr and errno set on failure.
std::FILE* OuvreFichier(const std::filesystem::path& path, bool ecriture);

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
