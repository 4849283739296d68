// Writes the summary so that it is never seen half-written: the text goes to a temporary
// file in the same folder, which replaces the summary only once complete and closed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace omm {

struct SummaryFile {
  std::filesystem::path final_path;  // the summary's own name
  std::filesystem::path temp_path;   // the same name with ".tmp" added
  std::unique_ptr<std::FILE, FileCloser> file;
  bool installe = false;  // true once the temporary file has replaced the summary
  SummaryFile() = default;
  SummaryFile(const SummaryFile&) = delete;
  SummaryFile& operator=(const SummaryFile&) = delete;
  ~SummaryFile();  // removes the temporary file unless it was installed
};

// Creates the temporary file for the summary `final_path`, replacing a stale one.
// Throws RunError "Erreur d'ecriture du fichier : <path>" when it cannot be created.
void CreeResume(SummaryFile& resume, const std::filesystem::path& final_path);

// Writes `texte`, closes the temporary file and renames it over the summary. Throws
// RunError when any step fails; the earlier summary, if any, is then untouched.
void InstalleResume(SummaryFile& resume, std::string_view texte);

}  // namespace omm
