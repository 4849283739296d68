// Measures how fast an export is read, in MB/s: lines alone by each method of looking for
// line ends, then lines split into cells, on a large synthetic export that the project's
// generator writes once per run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "exports/line_reader.h"
#include "exports/line_reader_internal.h"
#include "exports/record.h"
#include "generator/export_generator.h"
#include "platform/processor.h"

namespace {

// Eight months of one-minute records of two outdoor suites, a barometer and an indoor
// station, about 100 MB. The file is left in place so that other tools can be timed on it.
const std::filesystem::path& ExportDeMesure() {
  static const std::filesystem::path path = [] {
    const std::filesystem::path dossier =
        std::filesystem::temp_directory_path() / "resume-omm-bench";
    std::filesystem::create_directories(dossier);
    omm::gen::Export e;
    e.stations = {{"ISS Jardin", "1001", omm::gen::Kind::ISS},
                  {"ISS Toit", "1002", omm::gen::Kind::ISS},
                  {"BAR", "1003", omm::gen::Kind::BAR},
                  {"INT Maison", "1004", omm::gen::Kind::INT}};
    omm::gen::AjouteReleves(e, "01/01/2024 00:00", "01/09/2024 00:00", 1);
    omm::gen::RemplitMeteo(e, 2024);
    const std::filesystem::path fichier = dossier / "WLL_2024-01.txt";
    omm::gen::EcritExport(fichier, e);
    return fichier;
  }();
  return path;
}

// Runs `lit_tout` on a reader freshly opened by `methode` once per iteration and reports the
// bytes read.
template <typename LitTout>
void MesureLecture(benchmark::State& state, omm::MethodeFinLigne methode, LitTout lit_tout) {
  if (methode == omm::MethodeFinLigne::Vecteurs256 && !omm::Vecteurs256Disponibles()) {
    state.SkipWithError("pas de vecteurs de 32 octets sur ce processeur");
    return;
  }
  const std::filesystem::path& path = ExportDeMesure();
  const auto taille = static_cast<std::int64_t>(std::filesystem::file_size(path));
  long lignes = 0;
  for (auto _ : state) {
    omm::LineReader lecteur;
    if (omm::OuvreLecture(lecteur, path, methode) != omm::ResultatOuverture::Ouvert) {
      state.SkipWithError("export illisible");
      return;
    }
    lit_tout(lecteur);
    lignes = lecteur.numero_ligne;
  }
  const auto octets = state.iterations() * taille;
  state.SetBytesProcessed(octets);
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(octets) / 1e6, benchmark::Counter::kIsRate);
  state.counters["lignes"] = static_cast<double>(lignes);
  state.counters["Mo"] = static_cast<double>(taille) / 1e6;
}

template <omm::MethodeFinLigne kMethode>
void BM_LitLigne(benchmark::State& state) {
  MesureLecture(state, kMethode, [](omm::LineReader& lecteur) {
    std::string_view ligne;
    while (omm::LitLigne(lecteur, ligne, kMethode)) benchmark::DoNotOptimize(ligne);
  });
}

void BM_LitLigneEtDecoupe(benchmark::State& state) {
  std::vector<std::string_view> cellules;
  MesureLecture(state, omm::MethodeFinLigne::Memchr, [&](omm::LineReader& lecteur) {
    std::string_view ligne;
    while (omm::LitLigne(lecteur, ligne, omm::MethodeFinLigne::Memchr)) {
      omm::DecoupeLigne(ligne, cellules);
      benchmark::DoNotOptimize(cellules.data());
    }
  });
}

BENCHMARK(BM_LitLigne<omm::MethodeFinLigne::Memchr>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LitLigne<omm::MethodeFinLigne::Vecteurs256>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LitLigneEtDecoupe)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
