// genere-exports: writes the three synthetic exports that one run of the tool reads (the
// month before, the month asked and the month after), for examples/ and for timing runs.
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "generator/export_generator.h"

namespace {

namespace gen = omm::gen;

constexpr unsigned kGraine = 2024;  // the same weather on every run, across the three months
constexpr int kMaxISS = 18;         // with AGR and BAR, the 20 stations a label line may hold

constexpr std::string_view kUsage =
    "usage : genere-exports <dossier> <mois> <annee> <pas-minutes> [nombre-stations-ISS]\n"
    "  ecrit dans <dossier> les exports du mois precedent, du mois demande et du mois\n"
    "  suivant (WLL_aaaa-mm.txt, mois complets, un releve toutes les <pas-minutes>).\n"
    "  mois : 1 a 12 ; annee : 2 a 9998 ; pas-minutes : 1 a 1440 ;\n"
    "  nombre-stations-ISS : 1 a 18 (1 par defaut), suivies de \"AGR Serre\" et \"BAR Maison\".\n";

struct Options {
  std::filesystem::path dossier;
  int mois = 0, an = 0, pas_minutes = 0, nb_iss = 1;
};

// Reads `texte` as a whole decimal number within [minimum, maximum]; false otherwise.
bool LitNombre(std::string_view texte, int minimum, int maximum, int& n) {
  const char* fin = texte.data() + texte.size();
  const auto resultat = std::from_chars(texte.data(), fin, n);
  return resultat.ec == std::errc{} && resultat.ptr == fin && n >= minimum && n <= maximum;
}

bool LitOptions(int argc, char** argv, Options& options) {
  if (argc != 5 && argc != 6) return false;
  options.dossier = argv[1];
  return LitNombre(argv[2], 1, 12, options.mois) && LitNombre(argv[3], 2, 9998, options.an) &&
         LitNombre(argv[4], 1, 1440, options.pas_minutes) &&
         (argc == 5 || LitNombre(argv[5], 1, kMaxISS, options.nb_iss));
}

// "ISS Jardin" first, then more ISS stations, then "AGR Serre" and "BAR Maison"; the
// identifiers count from 1 in that order.
std::vector<gen::Station> Stations(int nb_iss) {
  std::vector<gen::Station> stations{{"ISS Jardin", "1", gen::Kind::ISS}};
  for (int k = 2; k <= nb_iss; ++k) {
    stations.push_back({"ISS Poste " + std::to_string(k), std::to_string(k), gen::Kind::ISS});
  }
  stations.push_back({"AGR Serre", std::to_string(nb_iss + 1), gen::Kind::AGR});
  stations.push_back({"BAR Maison", std::to_string(nb_iss + 2), gen::Kind::BAR});
  return stations;
}

void EcritMois(const Options& options, const std::vector<gen::Station>& stations, int decalage) {
  const int rang = options.an * 12 + (options.mois - 1) + decalage;
  const int an = rang / 12, mois = rang % 12 + 1;
  gen::Export e = gen::ExportMois(stations, mois, an, options.pas_minutes);
  gen::RemplitMeteo(e, kGraine);
  const std::filesystem::path chemin = options.dossier / gen::NomExport(mois, an);
  gen::EcritExport(chemin, e);
  std::cout << chemin.string() + " : " + std::to_string(e.releves.size()) + " releves, " +
                   std::to_string(std::filesystem::file_size(chemin)) + " octets\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!LitOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    std::filesystem::create_directories(options.dossier);
    const std::vector<gen::Station> stations = Stations(options.nb_iss);
    for (int decalage : {-1, 0, 1}) EcritMois(options, stations, decalage);
  } catch (const std::exception& erreur) {
    std::cerr << "genere-exports : " << erreur.what() << '\n';
    return 1;
  }
  return 0;
}
