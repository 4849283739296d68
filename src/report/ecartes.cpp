// The section of the readings left out: the findings out of range and the spikes, then every
// daily value of the summary that differs from the one of every reading.
#include "report/ecartes.h"

#include <array>
#include <string_view>

#include "extremes/suspects.h"
#include "report/texts.h"

namespace omm {
namespace {

// A daily value of the summary and its quantity.
struct ValeurDuJour {
  std::string_view nom;
  double DayExtremes::*valeur;
  Mesure mesure;
};

constexpr std::array<ValeurDuJour, 6> kValeursIss = {{
    {"Tn", &DayExtremes::TempMinJ, Mesure::Temperature},
    {"Tx", &DayExtremes::TempMaxJ, Mesure::Temperature},
    {"Humidité minimale", &DayExtremes::HumMinJ, Mesure::Humidite},
    {"Humidité maximale", &DayExtremes::HumMaxJ, Mesure::Humidite},
    {"Rafale maximale", &DayExtremes::RafMaxJ, Mesure::Rafale},
    {"Pluie du jour", &DayExtremes::PluieJour, Mesure::Pluie},
}};
constexpr std::array<ValeurDuJour, 2> kValeursBar = {{
    {"Pression minimale", &DayExtremes::BarSeaMinJ, Mesure::Pression},
    {"Pression maximale", &DayExtremes::BarSeaMaxJ, Mesure::Pression},
}};

// Appends a value of quantity `m` with its unit, to a tenth (humidity whole when it is), or
// "sans valeur" for the missing sentinel.
void AjouteValeurDe(std::string& html, Mesure m, double v) {
  if (v == kSansValeur) {
    html += "sans valeur";
    return;
  }
  AjouteMesure(html, m, v);
}

std::string_view NomStation(const RunState& run, std::size_t rang) {
  return run.catalogue.TabNomStations[run.catalogue.lues.TabStationsValeurs[rang].slot];
}

// The table of the readings left out: every finding but the stuck runs.
void Ecartes(std::string& html, const RunState& run) {
  const Suspects& s = run.extremes.suspects;
  bool table = false;
  for (const ReleveSuspect& r : s.releves) {
    if (r.controle == Controle::Bloque) continue;
    if (!table) {
      html +=
          "<div class=\"defile\"><table class=\"suspects ecartes\"><thead><tr><th>Station</th>"
          "<th>Relevé</th><th>Grandeur</th><th class=\"nombre\">Valeur</th><th>Contrôle</th>"
          "</tr></thead><tbody>\n";
      table = true;
    }
    Ajoute(html, "<tr><td>", Html{NomStation(run, r.station)}, "</td><td>",
           TexteHorloge(r.minute, s.debut_mois));
    if (r.minute_fin != r.minute) Ajoute(html, " à ", TexteHorloge(r.minute_fin, s.debut_mois));
    Ajoute(html, "</td><td>", LimitesDe(r.mesure).nom, "</td><td class=\"nombre\">");
    AjouteValeurDe(html, r.mesure, r.valeur);
    Ajoute(html, "</td><td>", r.controle == Controle::Pic ? "pic" : "hors limites", "</td></tr>\n");
  }
  html += table ? "</tbody></table></div>\n" : "<p>Aucun relevé écarté.</p>\n";
}

// The rows of the daily values `valeurs` of the station of rank `rang` that changed.
bool Changees(std::string& html, const RunState& run, std::size_t rang,
              std::span<const ValeurDuJour> valeurs, bool table) {
  const std::size_t slot = run.catalogue.lues.TabStationsValeurs[rang].slot;
  const auto& avant = run.extremes.ecartement.jours;
  const auto& apres = run.extremes.jours;
  for (std::size_t i = 0; i < apres.size(); ++i) {
    for (const ValeurDuJour& v : valeurs) {
      const double a = ExtremesDuSlot(avant[i], slot).*v.valeur;
      const double b = ExtremesDuSlot(apres[i], slot).*v.valeur;
      if (a == b) continue;
      if (!table) {
        html +=
            "<div class=\"defile\"><table class=\"suspects changees\"><thead><tr>"
            "<th>Station</th><th>Jour</th><th>Valeur</th><th class=\"nombre\">Avant</th>"
            "<th class=\"nombre\">Après</th></tr></thead><tbody>\n";
        table = true;
      }
      using namespace std::chrono;
      const year_month_day jour{year{static_cast<int>(run.noms.AnRef)} / month{run.noms.MoisRef} /
                                day{static_cast<unsigned>(i + 1)}};
      Ajoute(html, "<tr><td>", Html{NomStation(run, rang)}, "</td><td>", DateLongue{jour},
             "</td><td>", v.nom, "</td><td class=\"nombre\">");
      AjouteValeurDe(html, v.mesure, a);
      html += "</td><td class=\"nombre\">";
      AjouteValeurDe(html, v.mesure, b);
      html += "</td></tr>\n";
    }
  }
  return table;
}

}  // namespace

void SectionEcartes(std::string& html, const RunState& run) {
  if (!run.extremes.ecartement.actif) return;
  html +=
      "<section class=\"ecartes\">\n<h2>Relevés écartés</h2>\n<p>Option "
      "<code>--ecarte-suspects</code> : les relevés hors limites et les pics sont laissés hors "
      "de chaque fenêtre, comme s’ils manquaient ; le résumé, le classeur et les valeurs de ce "
      "rapport sont ceux des relevés restants. Les capteurs bloqués restent, à juger par "
      "l’observateur.</p>\n";
  Ecartes(html, run);
  html += "<h3>Valeurs du jour changées</h3>\n";
  bool table = false;
  const std::vector<StationValeurs>& stations = run.catalogue.lues.TabStationsValeurs;
  for (std::size_t rang = 0; rang < stations.size(); ++rang) {
    table = stations[rang].code == TypeCode::ISS ? Changees(html, run, rang, kValeursIss, table)
                                                 : Changees(html, run, rang, kValeursBar, table);
  }
  html += table ? "</tbody></table></div>\n" : "<p>Aucune valeur du jour changée.</p>\n";
  html += "</section>\n";
}

}  // namespace omm
