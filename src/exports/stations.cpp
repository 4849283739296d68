// Builds the station catalogue from the label line: a cell whose first three characters name
// an accepted type code starts a station, and the cell after it gives its identifier.
#include "exports/stations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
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

// Where the values of a station lie in a record, from the station's label cell.
constexpr std::size_t kCelluleTemperature = 0;
constexpr std::size_t kCelluleHumidite = 1;
constexpr std::size_t kCelluleRafale = 18;
constexpr std::size_t kCellulePluie = 26;
constexpr std::size_t kCellulePression = 0;

// The value cells of a station of type `code` from its label cell, none for AGR and INT.
std::span<const std::size_t> DecalagesValeurs(TypeCode code) {
  static constexpr std::size_t kIss[] = {kCelluleTemperature, kCelluleHumidite, kCelluleRafale,
                                         kCellulePluie};
  static constexpr std::size_t kBar[] = {kCellulePression};
  switch (code) {
    case TypeCode::ISS:
      return kIss;
    case TypeCode::BAR:
      return kBar;
    case TypeCode::AGR:
    case TypeCode::INT:
      break;
  }
  return {};
}

// The characters of a type code, kept on the stack: the label line may hold many labels.
using CodeLu = std::array<char, kLongueurCode>;

// Returns TypeStation(label), its characters written into `code`.
std::string_view TypeDansCode(std::string_view label, CodeLu& code) {
  std::size_t longueur = 0;
  for (const char c : label.substr(0, kLongueurCode)) {
    if (c != ' ') code[longueur++] = c;
  }
  return std::string_view(code.data(), longueur);
}

}  // namespace

std::string TypeStation(std::string_view label) {
  CodeLu code;
  return std::string(TypeDansCode(label, code));
}

std::optional<TypeCode> CodeStation(std::string_view label) {
  CodeLu code;
  const std::string_view data = TypeDansCode(label, code);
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
      catalogue.TabNumColStations.push_back(numcol);
      catalogue.TabTypeStations.push_back(*code);
    }
  }
  catalogue.nbstations = catalogue.TabNumColStations.size();
  // Names and identifiers are made once their number is known, so that none is moved.
  catalogue.TabNomStations.reserve(catalogue.nbstations);
  catalogue.TabIdStations.reserve(catalogue.nbstations);
  for (const std::size_t numcol : catalogue.TabNumColStations) {
    catalogue.TabNomStations.emplace_back(cellules[numcol]);
    std::string id =
        numcol + 1 == cellules.size() ? std::string() : std::string(cellules[numcol + 1]);
    std::erase(id, ' ');
    catalogue.TabIdStations.push_back(std::move(id));
  }
  PlanifieCellules(catalogue);
}

namespace {

// Returns the plan of every value cell of the slots of `catalogue`. Each value cell is
// marked in a table over the cells up to the last one, then given its rank in cell order:
// no sort and no search, whatever the number of labels.
PlanCellules Planifie(const Catalogue& catalogue) {
  std::size_t nb_cellules = 0;
  for (std::size_t s = 0; s < catalogue.nbstations; ++s) {
    for (const std::size_t d : DecalagesValeurs(catalogue.TabTypeStations[s])) {
      nb_cellules = std::max(nb_cellules, catalogue.TabNumColStations[s] + d + 1);
    }
  }
  constexpr std::uint32_t kSansRang = 0xFFFFFFFF;            // a cell that holds no value
  std::vector<std::uint32_t> rangs(nb_cellules, kSansRang);  // the rank of each value cell
  std::size_t nb_lues = 0, nb_stations = 0;
  for (std::size_t s = 0; s < catalogue.nbstations; ++s) {
    const std::span<const std::size_t> decalages = DecalagesValeurs(catalogue.TabTypeStations[s]);
    nb_stations += !decalages.empty();
    for (const std::size_t d : decalages) {
      std::uint32_t& rang = rangs[catalogue.TabNumColStations[s] + d];
      nb_lues += rang == kSansRang;
      rang = 0;
    }
  }
  PlanCellules plan;
  std::vector<std::size_t>& cellules = plan.TabCellulesLues;
  cellules.reserve(nb_lues);
  for (std::size_t c = 0; c < nb_cellules; ++c) {
    if (rangs[c] == kSansRang) continue;
    rangs[c] = static_cast<std::uint32_t>(cellules.size());
    cellules.push_back(c);
  }

  plan.TabStationsValeurs.reserve(nb_stations);
  for (std::size_t s = 0; s < catalogue.nbstations; ++s) {
    const std::size_t c = catalogue.TabNumColStations[s];
    StationValeurs station{.slot = s, .code = catalogue.TabTypeStations[s]};
    if (station.code == TypeCode::ISS) {
      station.premiere = rangs[c + kCelluleTemperature];
      station.humidite = rangs[c + kCelluleHumidite];
      station.rafale = rangs[c + kCelluleRafale];
      station.pluie = rangs[c + kCellulePluie];
    } else if (station.code == TypeCode::BAR) {
      station.premiere = rangs[c + kCellulePression];
    } else {
      continue;
    }
    plan.TabStationsValeurs.push_back(station);
  }
  return plan;
}

}  // namespace

void PlanifieCellules(Catalogue& catalogue) { catalogue.lues = Planifie(catalogue); }

void LitStations(Catalogue& catalogue, LineReader& lecteur) {
  std::string_view ligne;
  catalogue.Ligne_Stations = LitLigne(lecteur, ligne) ? std::string(ligne) : std::string();
  LitStations(catalogue, catalogue.Ligne_Stations);
}

}  // namespace omm
