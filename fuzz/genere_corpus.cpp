// genere-corpus: writes the seed corpora of the fuzz targets from the project's export
// generator: short exports of a few stations around month ends, with the line ends, marks
// and value forms the format allows, and one input for each fault mended so far.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "generator/export_generator.h"

namespace {

namespace fs = std::filesystem;
namespace gen = omm::gen;

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                             {"AGR Serre", "2", gen::Kind::AGR},
                                             {"BAR Maison", "3", gen::Kind::BAR}};

void Ecrit(const fs::path& path, std::string_view octets) {
  std::ofstream sortie(path, std::ios::binary | std::ios::trunc);
  sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  if (!sortie.flush()) throw std::runtime_error("ecriture impossible : " + path.string());
}

// The bytes of `e` with header lines 2 to 7 cut short: the tool drops them unread, and
// shorter inputs fuzz faster.
std::string Texte(const gen::Export& e, std::string_view fin_ligne = "\r\n") {
  const std::string complet = gen::TexteExport(e, fin_ligne);
  std::string court;
  std::size_t debut = 0;
  for (int ligne = 1; ligne <= 7; ++ligne) {
    const std::size_t fin = complet.find(fin_ligne, debut);
    const std::size_t garde = ligne == 1 ? fin - debut : std::min<std::size_t>(fin - debut, 24);
    court.append(complet, debut, garde).append(fin_ligne);
    debut = fin + fin_ligne.size();
  }
  return court.append(complet, debut);
}

// An export of `mois`/`an` with a record every `pas` minutes from `debut` to `fin`
// (local "dd/mm/yyyy hh:nn"), with varying weather.
gen::Export Periode(std::string_view debut, std::string_view fin, int pas, unsigned graine) {
  gen::Export e{kStations, {}};
  gen::AjouteReleves(e, debut, fin, pas);
  gen::RemplitMeteo(e, graine);
  return e;
}

std::string DeuxChiffres(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

// The three exports of a run on `mois` of 2024, short: the previous month's last evening,
// a record every 12 hours through the month, the following month's first morning.
struct Trio {
  gen::Export prec, lect, suiv;
};

Trio TrioMois(int mois) {
  const int mois_suiv = mois == 12 ? 1 : mois + 1, an_suiv = mois == 12 ? 2025 : 2024;
  const auto premier = [](int m, int a) { return gen::Horodatage(1, m, a, 0); };
  const gen::LocalMinutes debut_mois = gen::InstantLocal(premier(mois, 2024));
  const std::string veille = gen::TexteInstant(debut_mois - std::chrono::hours{6});
  return {
      Periode(veille, premier(mois, 2024), 120, 1),
      Periode(premier(mois, 2024), premier(mois_suiv, an_suiv), 720, 2),
      Periode(premier(mois_suiv, an_suiv), gen::Horodatage(1, mois_suiv, an_suiv, 600), 120, 3)};
}

std::string EntreeRun(int mois, std::uint8_t drapeaux, const Trio& t) {
  std::string octets;
  octets += static_cast<char>(mois - 1);
  octets += static_cast<char>(drapeaux);
  return octets + Texte(t.prec) + "\n@@@\n" + Texte(t.lect) + "\n@@@\n" + Texte(t.suiv);
}

// Records of one day, then the value and time-stamp forms that decoding must tell apart.
std::vector<std::pair<std::string, std::string>> SeedsDecodage() {
  gen::Export e = Periode("01/03/2024 00:00", "01/03/2024 06:00", 60, 4);
  std::vector<std::pair<std::string, std::string>> seeds = {
      {"crlf", Texte(e)},
      {"lf", Texte(e, "\n")},
      {"cr", Texte(e, "\r")},
      {"fin-texte", Texte(e) + "\x1a" + "01/03/2024 07:00;1"},
  };
  const struct {
    std::string nom, horodatage, temperature;
  } kFormes[] = {
      {"plus", "01/03/2024 01:00", "+1.5"},
      {"long", "01/03/2024 01:00", "1013.2500000000000000000000000000"},
      {"zeros", "01/03/2024 01:00", std::string(34, '0') + "12.5"},
      {"trop-grand", "01/03/2024 01:00", "1" + std::string(309, '0')},
      {"trop-petit", "01/03/2024 01:00", "-0." + std::string(400, '0') + "1"},
      {"espaces", "01/03/2024 01:00", " - 1 2 . 5 "},
      {"manquant", "01/03/2024 01:00", " - - - - "},
      {"an-0000", "01/03/0000 01:00", "1.0"},
      {"an-9999", "31/12/9999 23:59:59", "1.0"},
      {"octet-1", "01/03/2024 01:00", "\x01"},
      {"barre-x01", "01/03/2024 01:00", "\\x01"},
  };
  for (const auto& forme : kFormes) {
    gen::Export f = e;
    f.releves[1].horodatage = forme.horodatage;
    f.releves[1].stations[0].temperature = forme.temperature;
    seeds.emplace_back(forme.nom, Texte(f));
  }
  return seeds;
}

void GenereCorpus(const fs::path& racine) {
  fs::create_directories(racine / "decoding");
  for (const auto& [nom, octets] : SeedsDecodage()) Ecrit(racine / "decoding" / nom, octets);

  fs::create_directories(racine / "run");
  for (const int mois : {1, 2, 3, 10, 12}) {
    Ecrit(racine / "run" / ("mois-" + DeuxChiffres(mois)), EntreeRun(mois, 0, TrioMois(mois)));
  }
  const Trio mars = TrioMois(3);
  const struct {
    std::string nom;
    std::uint8_t drapeaux;
  } kDossiers[] = {{"resume-protege", 1}, {"dossier-tmp", 2}, {"fifo", 4}, {"sans-resume", 8}};
  for (const auto& d : kDossiers) Ecrit(racine / "run" / d.nom, EntreeRun(3, d.drapeaux, mars));
  Trio an_0000 = mars, plus = mars;
  an_0000.lect.releves[20].horodatage = "11/03/0000 00:00";
  plus.lect.releves[20].stations[0].temperature = "+" + std::string(40, '0') + "7.5";
  Ecrit(racine / "run" / "an-0000", EntreeRun(3, 0, an_0000));
  Ecrit(racine / "run" / "plus-long", EntreeRun(3, 0, plus));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage : genere-corpus <dossier>\n";
    return 1;
  }
  try {
    GenereCorpus(argv[1]);
  } catch (const std::exception& erreur) {
    std::cerr << erreur.what() << '\n';
    return 1;
  }
  return 0;
}
