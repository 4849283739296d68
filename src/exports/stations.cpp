// Builds the station catalogue from the label line: a cell whose first three characters name
// an accepted type code starts a station, and the cell after it gives its identifier.
#include "exports/stations.h"

#include <algorithm>
#include <vector>

#include "exports/record.h"

namespace omm {
namespace {

constexpr std::size_t kLongueurCode = 3;

struct CodeAccepte {
  std::string_view texte;
  TypeCode code;
};
constexpr CodeAccepte kCodesAcceptes[] = {
    {"ISS", TypeCode::ISS}, {"AGR", TypeCode::AGR}, {"INT", TypeCode::INT}, {"BAR", TypeCode::BAR}};

std::string SansEspaces(std::string_view texte) {
  std::string reste;
  for (const char c : texte) {
    if (c != ' ') reste += c;
  }
  return reste;
}

// Where the values of a station lie in a record, from the station's label cell.
constexpr std::size_t kCelluleTemperature = 0;
constexpr std::size_t kCelluleHumidite = 1;
constexpr std::size_t kCelluleRafale = 18;
constexpr std::size_t kCellulePluie = 26;
constexpr std::size_t kCellulePression = 0;

// The rank of cell `numero` in `cellules`, found by stepping on from rank `depuis`, where
// the cell of the same quantity of the station before was found (the stations lie left to
// right), and by a binary search when there is none before; `depuis` becomes that rank.
// REQUIRES: the cell is there.
std::uint32_t Rang(const std::vector<std::size_t>& cellules, std::size_t numero,
                   std::size_t& depuis) {
  if (depuis == 0 || cellules[depuis - 1] >= numero) {
    depuis = static_cast<std::size_t>(std::lower_bound(cellules.begin(), cellules.end(), numero) -
                                      cellules.begin());
  }
  while (cellules[depuis] < numero) ++depuis;
  return static_cast<std::uint32_t>(depuis);
}

// Raises `nombre` to cover the cell of rank `rang`.
void Couvre(std::size_t& nombre, std::uint32_t rang) {
  nombre = std::max<std::size_t>(nombre, rang + 1);
}

void AjouteStation(Catalogue& catalogue, const std::vector<std::string_view>& cellules,
                   std::size_t numcol, TypeCode code) {
  const bool derniere = numcol + 1 == cellules.size();
  catalogue.TabNomStations.emplace_back(cellules[numcol]);
  catalogue.TabIdStations.push_back(derniere ? std::string() : SansEspaces(cellules[numcol + 1]));
  catalogue.TabNumColStations.push_back(numcol);
  catalogue.TabTypeStations.push_back(code);
  ++catalogue.nbstations;
}

}  // namespace

std::string TypeStation(std::string_view label) {
  return SansEspaces(label.substr(0, kLongueurCode));
}

std::optional<TypeCode> CodeStation(std::string_view label) {
  const std::string data = TypeStation(label);
  for (const CodeAccepte& accepte : kCodesAcceptes) {
    if (data == accepte.texte) return accepte.code;
  }
  return std::nullopt;
}

void LitStations(Catalogue& catalogue, std::string_view Ligne_Stations) {
  catalogue.nbstations = 0;
  catalogue.TabNomStations.clear();
  catalogue.TabIdStations.clear();
  catalogue.TabNumColStations.clear();
  catalogue.TabTypeStations.clear();
  std::vector<std::string_view> cellules;
  DecoupeLigne(Ligne_Stations, cellules);
  for (std::size_t numcol = 0; numcol < cellules.size(); ++numcol) {
    if (const std::optional<TypeCode> code = CodeStation(cellules[numcol])) {
      AjouteStation(catalogue, cellules, numcol, *code);
    }
  }
  PlanifieCellules(catalogue);
}

void PlanifieCellules(Catalogue& catalogue) {
  std::vector<std::size_t>& cellules = catalogue.TabCellulesLues;
  cellules.clear();
  // The cells of one quantity lie left to right as their stations do: the cells are the
  // merge of one ascending run per quantity, with no sort of them all (many labels).
  constexpr struct {
    std::size_t decalage;
    TypeCode code;
  } kQuantites[] = {{kCelluleTemperature, TypeCode::ISS},
                    {kCelluleHumidite, TypeCode::ISS},
                    {kCelluleRafale, TypeCode::ISS},
                    {kCellulePluie, TypeCode::ISS},
                    {kCellulePression, TypeCode::BAR}};
  for (const auto& quantite : kQuantites) {
    const std::size_t avant = cellules.size();
    for (std::size_t s = 0; s < catalogue.nbstations; ++s) {
      if (catalogue.TabTypeStations[s] == quantite.code) {
        cellules.push_back(catalogue.TabNumColStations[s] + quantite.decalage);
      }
    }
    const auto milieu = cellules.begin() + static_cast<std::ptrdiff_t>(avant);
    if (!std::is_sorted(milieu, cellules.end())) std::sort(milieu, cellules.end());
    std::inplace_merge(cellules.begin(), milieu, cellules.end());
  }
  cellules.erase(std::unique(cellules.begin(), cellules.end()), cellules.end());

  catalogue.TabStationsValeurs.clear();
  catalogue.nb_lues_temperature = catalogue.nb_lues_jour = catalogue.nb_lues_pluie = 0;
  std::size_t temperature = 0, humidite = 0, rafale = 0, pluie = 0, pression = 0;
  for (std::size_t s = 0; s < catalogue.nbstations; ++s) {
    const std::size_t c = catalogue.TabNumColStations[s];
    StationValeurs station{.slot = s, .code = catalogue.TabTypeStations[s]};
    if (station.code == TypeCode::ISS) {
      station.premiere = Rang(cellules, c + kCelluleTemperature, temperature);
      station.humidite = Rang(cellules, c + kCelluleHumidite, humidite);
      station.rafale = Rang(cellules, c + kCelluleRafale, rafale);
      station.pluie = Rang(cellules, c + kCellulePluie, pluie);
      Couvre(catalogue.nb_lues_temperature, station.premiere);
      Couvre(catalogue.nb_lues_jour, std::max(station.humidite, station.rafale));
      Couvre(catalogue.nb_lues_pluie, station.pluie);
    } else if (station.code == TypeCode::BAR) {
      station.premiere = Rang(cellules, c + kCellulePression, pression);
      Couvre(catalogue.nb_lues_jour, station.premiere);
    } else {
      continue;
    }
    catalogue.TabStationsValeurs.push_back(station);
  }
}

void LitStations(Catalogue& catalogue, LineReader& lecteur) {
  std::string_view ligne;
  catalogue.Ligne_Stations = LitLigne(lecteur, ligne) ? std::string(ligne) : std::string();
  LitStations(catalogue, catalogue.Ligne_Stations);
}

}  // namespace omm
