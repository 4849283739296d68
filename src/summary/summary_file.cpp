// Writes the summary through a temporary file beside it, renamed over the summary only once
// every byte is written and the file closed, so an earlier summary survives any failure.
#include "summary/summary_file.h"

#include <string>
#include <system_error>

#include "state/run_error.h"

namespace omm {
namespace {

RunError ErreurEcriture(const std::filesystem::path& path) {
  return RunError{"Erreur d'ecriture du fichier : " + path.string()};
}

}  // namespace

SummaryFile::~SummaryFile() {
  file.reset();
  if (installe || temp_path.empty()) return;
  std::error_code ignoree;  // nothing more can be done about a file left behind
  std::filesystem::remove(temp_path, ignoree);
}

void CreeResume(SummaryFile& resume, const std::filesystem::path& final_path) {
  resume.final_path = final_path;
  resume.temp_path = final_path;
  resume.temp_path += ".tmp";
  resume.installe = false;
  resume.file.reset(OuvreFichier(resume.temp_path, true));
  if (!resume.file) throw ErreurEcriture(resume.temp_path);
}

void InstalleResume(SummaryFile& resume, std::string_view texte) {
  const bool ecrit =
      std::fwrite(texte.data(), 1, texte.size(), resume.file.get()) == texte.size() &&
      std::fflush(resume.file.get()) == 0;
  const bool ferme = std::fclose(resume.file.release()) == 0;
  if (!ecrit || !ferme) throw ErreurEcriture(resume.temp_path);
  std::error_code erreur;
  std::filesystem::rename(resume.temp_path, resume.final_path, erreur);
  if (erreur) throw ErreurEcriture(resume.final_path);
  resume.installe = true;
}

}  // namespace omm
