// Builds the station catalogue from the label line: a cell whose first three characters name
// an accepted type code starts a station, and the cell after it gives its identifier.
#include "exports/stations.h"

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
}

void LitStations(Catalogue& catalogue, LineReader& lecteur) {
  std::string_view ligne;
  catalogue.Ligne_Stations = LitLigne(lecteur, ligne) ? std::string(ligne) : std::string();
  LitStations(catalogue, catalogue.Ligne_Stations);
}

}  // namespace omm
