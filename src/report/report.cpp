// The report page: a header, one section per ISS or BAR station (charts, figures,
// completeness), and how to read it. Every text is French; numbers take a decimal comma.
#include "report/report.h"

#include <array>
#include <chrono>
#include <span>
#include <string_view>
#include <vector>

#include "extremes/accumulators.h"
#include "extremes/suspects.h"
#include "report/charts.h"
#include "report/ecartes.h"
#include "report/figures.h"
#include "report/style.h"
#include "report/texts.h"
#include "summary/summary_file.h"

namespace omm {
namespace {

using Date = std::chrono::year_month_day;
// The page is written a part of about this many bytes at a time.
constexpr std::size_t kMorceau = 256 * 1024;

// What the report shows of one window of a day.
struct VueFenetre {
  std::string_view cle;              // "tn", "tx", "jour", "pluie"
  std::string_view court;            // row label of the strip
  std::string_view nom;              // what the window is, for titles
  // The same member pointer is applied to the station's own counts and to the expected counts of
  // the day, so that both numbers of a cell speak of the same window.
  std::uint32_t DayCounts::*compte;  // the station's values and the records expected
};

// The order here is that of the strip's rows and of the columns in the table of incomplete days.
constexpr std::array<VueFenetre, 4> kFenetresIss = {{
    {"tn", "Tn", "minimum (17:59 UTC la veille à 17:59 UTC)", &DayCounts::temp_min},
    {"tx", "Tx", "maximum (05:59 UTC à 05:59 UTC le lendemain)", &DayCounts::temp_max},
    {"jour", "Jour", "jour UTC (humidité, rafale)", &DayCounts::jour},
    {"pluie", "Pluie", "pluie (05:59 UTC à 05:59 UTC le lendemain)", &DayCounts::pluie},
}};
constexpr std::array<VueFenetre, 1> kFenetresBar = {{
    {"jour", "Jour", "jour UTC (pression)", &DayCounts::jour},
}};

// What the report needs of the run, worked out once.
struct Contexte {
  // A reference, like the span below it: the run and the figures must outlive the context.
  const RunState& run;
  // Shorter than the catalogue's list when some stations are not reached, so a rank has to be
  // compared with `stations_atteintes` before it is used as an index here.
  std::span<const ChiffresStation> chiffres;  // the figures of the stations reached, by rank
  unsigned pas = 0;                           // logging interval in minutes, 0 when unknown
  std::size_t nb_jours = 0;
  std::vector<std::string> textes_jours;  // each day of the month as TexteDateLongue writes it

  Contexte(const RunState& r, std::span<const ChiffresStation> c, unsigned p, std::size_t n)
      : run(r), chiffres(c), pas(p), nb_jours(n) {
    // DateDuJour reads `run`, which the initialiser list has already bound. The dates are written
    // here once because titles, cells and tables repeat them many times over.
    for (std::size_t i = 0; i < nb_jours; ++i)
      textes_jours.push_back(TexteDateLongue(DateDuJour(i)));
  }
  Date DateDuJour(std::size_t i) const {
    using namespace std::chrono;
    // `i` counts from 0, so index 0 is the 1st of the month.
    return year{static_cast<int>(run.noms.AnRef)} / month{run.noms.MoisRef} /
           day{static_cast<unsigned>(i + 1)};
  }
};

void AjouteValeur(std::string& texte, std::int64_t dixiemes, std::string_view unite) {
  Ajoute(texte, Decimale{dixiemes}, kEspace, unite);
}

// A value-initialised date has month 0 and day 0 and is therefore not ok: that is how a figure
// without a record time, such as the rain, says that it has no date.
bool ADate(const Date& d) { return d.ok(); }

// Appends "5 mars 2024 à 03:00" for a record that counts for day `i`, the record's own date
// first when it is not the day's.
void AjouteQuandReleve(std::string& texte, const Contexte& ctx, std::size_t i, const Date& releve,
                       std::string_view heure) {
  // An invalid date counts as the day's own. A Tn of 2 March recorded on the evening before reads
  // "1 mars 2024 à 19:40, compté le 2 mars 2024"; one recorded on the day itself gets neither the
  // second date nor the mention.
  const bool autre_jour = ADate(releve) && releve != ctx.DateDuJour(i);
  if (autre_jour) {
    Ajoute(texte, DateLongue{releve});
  } else {
    texte += ctx.textes_jours[i];
  }
  if (!heure.empty()) Ajoute(texte, " à ", heure);
  if (autre_jour) Ajoute(texte, ", compté le ", ctx.textes_jours[i]);
}

// ----- Suspect readings

// Returns the finding that the value of quantity `g` of the station of rank `rang` (slot
// `slot`) on day `i` rests on, or nullptr. With --ecarte-suspects only a stuck run can be one:
// the readings out of range and the spikes are left out of the values.
const ReleveSuspect* SuspectDuJour(const Contexte& ctx, std::size_t rang, std::size_t slot,
                                   std::size_t i, const Grandeur& g) {
  const Suspects& suspects = ctx.run.extremes.suspects;
  // With no finding at all there is nothing to look up, which spares the many calls made per
  // station, day and figure.
  if (suspects.releves.empty()) return nullptr;
  const DayExtremes& j = ExtremesDuSlot(ctx.run.extremes.jours[i], slot);
  // A missing value rests on no reading. Leaving here also means that a mark cannot appear beside
  // an empty cell.
  if (j.*g.valeur == kSansValeur) return nullptr;
  const ReleveSuspect* releve = nullptr;
  // The rain has to be handled before the other branch: kPluie's date and time are null member
  // pointers, and applying them to a day would be undefined behaviour. Its finding is looked up by
  // day, having no record time to go by.
  if (g.mesure == Mesure::Pluie) {
    releve = SuspectDeLaPluie(suspects, rang, static_cast<int>(i));
  } else if (ADate(j.*g.date) && TexteHeure(j.*g.heure) != kHeureSansValeur) {
    // The extreme is matched by quantity, value and minute counted from the start of the month.
    // Without a valid date and a time that minute could not be worked out, hence the condition.
    releve = SuspectDeLExtreme(suspects, rang, g.mesure, j.*g.valeur,
                               MinuteDeLaDate(j.*g.date, j.*g.heure, suspects.debut_mois));
  }
  const bool ecarte = releve && releve->controle != Controle::Bloque;
  // The conjunction is evaluated before the conditional: the finding is dropped when it is not a
  // stuck run and the option is active, and returned in the other cases, including when it is
  // already null.
  return ecarte && ctx.run.extremes.ecartement.actif ? nullptr : releve;
}

// The word serves as visible text, in the explanations and as the `data-controle` attribute of a
// row, so changing it changes all three.
std::string_view NomControle(Controle c) {
  switch (c) {
    case Controle::HorsLimites:
      return "hors limites";
    case Controle::Pic:
      return "pic";
    case Controle::Bloque:
      return "bloqué";
  }
  return "";
}

// Appends the limit that the check `c` of quantity `m` applies.
void AjouteLimite(std::string& texte, Mesure m, Controle c) {
  // The figures come from the table of limits that belongs to the quantity, so the text follows
  // that table, except for the wording of the rain's spike and the 30 min and 6 h written out
  // below.
  const LimitesMesure& l = LimitesDe(m);
  switch (c) {
    case Controle::HorsLimites:
      // kSansBorne as the maximum means that no upper limit applies, so only the lower one is
      // worded; printing it would show the marker as if it were a limit.
      if (l.maximum == kSansBorne) {
        texte += "au moins ";
        AjouteMesure(texte, m, l.minimum);
      } else {
        texte += "de ";
        AjouteMesure(texte, m, l.minimum);
        texte += " à ";
        AjouteMesure(texte, m, l.maximum);
      }
      return;
    case Controle::Pic:
      // A spike of rain is judged on the rise per minute or on a rise taken back at once, not on a
      // distance from both neighbours, so it has a sentence of its own and does not use `pic`.
      if (m == Mesure::Pluie) {
        texte += "hausse de plus de 40 mm par minute, ou hausse aussitôt reprise";
      } else {
        texte += "écart de plus de ";
        AjouteMesure(texte, m, l.pic);
        texte += " avec le relevé d’avant et celui d’après, à 30 min au plus";
      }
      return;
    case Controle::Bloque:
      texte += "même valeur 6 h ou plus";
      // Without this bound a stuck value is suspect wherever it lies; with it, only below the
      // bound, as for the humidity, which can stay near saturation for hours.
      if (l.bloque_sous != kSansBorne) {
        texte += ", sous ";
        AjouteMesure(texte, m, l.bloque_sous);
      }
      return;
  }
}

// Appends the explanation of a value resting on finding `r`, for a title.
void AjouteExplication(std::string& texte, const ReleveSuspect& r) {
  // The leading space separates the text from the value it is appended to, so callers add none.
  Ajoute(texte, " ⚠ repose sur un relevé suspect (", NomControle(r.controle), " : ");
  AjouteLimite(texte, r.mesure, r.controle);
  texte += ")";
}

// Appends the mark of a table's value resting on finding `r`, its explanation as its title.
void AjouteMarqueSuspect(std::string& html, const ReleveSuspect& r) {
  html += " <span class=\"suspect\" title=\"";
  // The explanation is placed inside an attribute delimited by double quotes: its wording must not
  // contain one, or the title would end early.
  AjouteExplication(html, r);
  html += "\">\u26a0</span>";
}

// The section listing the findings of the station of rank `rang`, one row each.
void RelevesSuspects(std::string& html, const Contexte& ctx, std::size_t rang) {
  const Suspects& suspects = ctx.run.extremes.suspects;
  html += "<h3>Relevés suspects</h3>\n";
  // Set once the head of the table is written. The head waits for the first finding of this
  // station, so a station without any gets the sentence at the end instead of an empty table.
  bool table = false;
  // The list is not filtered by the option: readings left out of the daily values are still shown
  // here, next to the stuck runs.
  for (const ReleveSuspect& r : suspects.releves) {
    // The findings of all stations share one list. They carry the rank of the station, which is
    // not its slot.
    if (r.station != rang) continue;
    if (!table) {
      html +=
          "<div class=\"defile\"><table class=\"suspects\"><thead><tr><th>Relevé</th>"
          "<th>Grandeur</th><th class=\"nombre\">Valeur</th><th>Contrôle</th><th>Limite</th>"
          "</tr></thead><tbody>\n";
      table = true;
    }
    Ajoute(html, "<tr data-controle=\"", NomControle(r.controle), "\"><td>",
           TexteHorloge(r.minute, suspects.debut_mois));
    // A finding on a single reading starts and ends at the same minute and gets one time; a longer
    // one is shown as an interval.
    if (r.minute_fin != r.minute) {
      Ajoute(html, " à ", TexteHorloge(r.minute_fin, suspects.debut_mois));
    }
    Ajoute(html, "</td><td>", LimitesDe(r.mesure).nom, "</td><td class=\"nombre\">");
    AjouteMesure(html, r.mesure, r.valeur);
    Ajoute(html, "</td><td>", NomControle(r.controle), "</td><td>");
    AjouteLimite(html, r.mesure, r.controle);
    html += "</td></tr>\n";
  }
  if (table) {
    html += "</tbody></table></div>\n";
  } else {
    html += "<p>Aucun relevé suspect.</p>\n";
  }
}

// ----- Charts

// Appends a day's cell of a chart's table: the value, then the time of its record, with the
// record's own date before it when that is not the day's ("2,5 (5 mars 2024 à 23:40)").
void AjouteCellule(std::string& texte, const Contexte& ctx, std::size_t i, std::int64_t dixiemes,
                   const Date& releve, std::string_view heure) {
  Ajoute(texte, Decimale{dixiemes});
  // A quantity without a record time, the rain, ends with its value and no parentheses.
  if (heure.empty()) return;
  texte += " (";
  if (ADate(releve) && releve != ctx.DateDuJour(i)) Ajoute(texte, DateLongue{releve}, " à ");
  Ajoute(texte, heure, ")");
}

// Pairs the way a curve is drawn with the place its values are read from. The second member is a
// reference, which is sound for the constants below because the quantities they name have static
// storage.
struct SerieVue {
  TraceCourbe trace;
  const Grandeur& grandeur;
};

constexpr SerieVue kSTn{{"tn", "Tn", "°C"}, kTn};
constexpr SerieVue kSTx{{"tx", "Tx", "°C"}, kTx};
constexpr SerieVue kSPluie{{"pluie", "Pluie", "mm", true, true}, kPluie};
constexpr SerieVue kSHn{{"hn", "Humidité min", "%"}, kHn};
constexpr SerieVue kSHx{{"hx", "Humidité max", "%"}, kHx};
constexpr SerieVue kSRaf{{"raf", "Rafale max", "km/h", false, true}, kRaf};
constexpr SerieVue kSPn{{"pn", "Pression min", "hPa"}, kPn};
constexpr SerieVue kSPx{{"px", "Pression max", "hPa"}, kPx};

// Builds entries that run in parallel, one per day: value, title, table cell and suspect flag. A
// day without a value still gets its entry in each, so that index `i` means the same day
// throughout.
Courbe CourbeDe(const Contexte& ctx, std::size_t rang, std::size_t slot, const SerieVue& s) {
  Courbe c;
  c.trace = s.trace;
  const Grandeur& g = s.grandeur;
  c.valeurs = SerieDe(ctx.run.extremes.jours, slot, g);
  c.titres.fins.reserve(ctx.nb_jours);
  c.cellules.fins.reserve(ctx.nb_jours);
  // Each day's title and cell are appended to the Courbe's texts, and ended with the day.
  std::string& titre = c.titres.texte;
  std::string& cellule = c.cellules.texte;
  for (std::size_t i = 0; i < ctx.nb_jours; ++i) {
    const DayExtremes& j = ExtremesDuSlot(ctx.run.extremes.jours[i], slot);
    if (c.valeurs[i]) {
      // The rain has null pointers for date and time, so both are tested before use; the empty
      // hour then makes AjouteCellule stop after the value.
      AjouteCellule(cellule, ctx, i, *c.valeurs[i], g.heure ? j.*g.date : Date{},
                    g.heure ? TexteHeure(j.*g.heure) : std::string_view{});
      Ajoute(titre, ctx.textes_jours[i], " : ", c.trace.nom, " ");
      AjouteValeur(titre, *c.valeurs[i], c.trace.unite);
      if (g.heure) {
        titre += " (";
        AjouteQuandReleve(titre, ctx, i, j.*g.date, TexteHeure(j.*g.heure));
        titre += ')';
      }
    }
    // Looked up after the value is written, since the explanation and the mark are appended to it.
    const ReleveSuspect* suspect = SuspectDuJour(ctx, rang, slot, i, g);
    if (suspect) {
      AjouteExplication(titre, *suspect);
      AjouteMarqueSuspect(cellule, *suspect);
    }
    // Ends the day's title even when nothing was added. Skipping it for a missing day would shift
    // the titles of all the days after it.
    FinitTexteJour(c.titres);
    FinitTexteJour(c.cellules);
    c.suspects.push_back(suspect != nullptr);
  }
  return c;
}

// Tests whether a value is present, not whether it is above zero: a dry month has a rain of 0 each
// day and keeps its curve.
bool AValeur(const Courbe& c) {
  for (const auto& v : c.valeurs) {
    if (v) return true;
  }
  return false;
}

// Appends the figure of the chart of `series`, nothing when none has a value.
void Figure(std::string& html, const Contexte& ctx, std::size_t rang, std::size_t slot,
            std::string_view cle, std::string titre, Axe gauche, Axe droit,
            std::initializer_list<const SerieVue*> series) {
  Graphe g;
  g.cle = cle;
  g.titre = std::move(titre);
  g.gauche = gauche;
  g.droit = droit;
  // Becomes false at the first curve that has a value and stays so. Curves without any are still
  // kept in the chart as long as another one has some.
  bool vide = true;
  for (const SerieVue* s : series) {
    g.courbes.push_back(CourbeDe(ctx, rang, slot, *s));
    vide = vide && !AValeur(g.courbes.back());
  }
  // Nothing has been appended to `html` so far, so leaving here gives no empty figure.
  if (vide) return;
  g.jours = ctx.textes_jours;
  html += "<figure>";
  AjouteGraphe(html, g);
  Ajoute(html, "<figcaption>", g.titre, "</figcaption>");
  AjouteValeursDuJour(html, g);
  html += "</figure>\n";
}

// ----- Figures

// How many days have a value of `l`'s quantities resting on a suspect reading.
std::int64_t JoursSuspects(const Contexte& ctx, std::size_t rang, std::size_t slot,
                           const LigneChiffre& l) {
  // A day counts once even when both quantities are suspect: with a doubtful Tn and a doubtful Tx
  // on the same day, the row of the mean of (Tn + Tx) / 2 shows 1, not 2. The second quantity is
  // looked at only when the figure has one.
  std::int64_t n = 0;
  for (std::size_t i = 0; i < ctx.nb_jours; ++i) {
    n += SuspectDuJour(ctx, rang, slot, i, *l.grandeur) != nullptr ||
         (l.autre && SuspectDuJour(ctx, rang, slot, i, *l.autre) != nullptr);
  }
  return n;
}

// Writes one row per entry of `lignes`, whose member pointers pick the figure from `chiffres`. The
// same code therefore serves the ISS and BAR stations, and the order of the rows is that of the
// list it is given.
void TableChiffres(std::string& html, const Contexte& ctx, std::size_t rang, std::size_t slot,
                   const ChiffresStation& chiffres, std::span<const LigneChiffre> lignes) {
  html +=
      "<div class=\"defile\"><table class=\"chiffres\"><thead><tr><th>Chiffre du mois</th>"
      "<th class=\"nombre\">Valeur</th><th>Quand</th><th class=\"nombre\">Jours</th>"
      "<th class=\"nombre\" title=\"valeurs du jour qui reposent sur un relevé suspect\">"
      "Suspectes</th></tr></thead><tbody>\n";
  for (const LigneChiffre& l : lignes) {
    const Chiffre& c = chiffres.*l.chiffre;
    Ajoute(html, c.incomplet ? "<tr class=\"incomplet\">" : "<tr>", "<td>", l.nom,
           "</td><td class=\"nombre\">");
    // A dash stands for a figure that no day supports, which must not read as a 0.
    if (!c.valeur) {
      html += "—";
    } else if (l.unite.empty()) {
      // An empty unit marks a count of days, held as a whole number: 3 is written "3". The other
      // figures are in tenths, so there 3 would be "0,3".
      Ajoute(html, Entier{*c.valeur});
    } else {
      AjouteValeur(html, *c.valeur, l.unite);
    }
    // Only an extreme carries a day; means, totals and counts keep -1, which would make an invalid
    // index. The mark beside the value therefore concerns the one day that set it, while the last
    // column counts the suspect days of the whole month.
    if (c.valeur && c.jour >= 0) {
      if (const ReleveSuspect* suspect =
              SuspectDuJour(ctx, rang, slot, static_cast<std::size_t>(c.jour), *l.grandeur)) {
        AjouteMarqueSuspect(html, *suspect);
      }
    }
    html += "</td><td>";
    if (c.valeur && c.jour >= 0) {
      AjouteQuandReleve(html, ctx, static_cast<std::size_t>(c.jour), c.date_releve, c.heure);
    }
    // The days with a value of the quantity, out of all the days of the month; for the mean of (Tn
    // + Tx) / 2 these are the days that have both.
    Ajoute(html, "</td><td class=\"nombre\">", Entier{c.jours}, kEspace, "sur", kEspace,
           Entier{static_cast<std::int64_t>(ctx.nb_jours)});
    if (c.incomplet) html += " <span class=\"marque\">incomplet</span>";
    const std::int64_t suspects = JoursSuspects(ctx, rang, slot, l);
    Ajoute(html, "</td><td class=\"nombre", suspects > 0 ? " suspect" : "", "\">", Entier{suspects},
           "</td></tr>\n");
  }
  html += "</tbody></table></div>\n";
}

// ----- Completeness

std::string_view ClasseEtat(EtatFenetre e) {
  // The names are CSS classes, used by the cells of the strip, those of the table and the dots of
  // the legend: the style sheet and the legend have to use the same words.
  switch (e) {
    case EtatFenetre::Complete:
      return "complete";
    case EtatFenetre::Partielle:
      return "partielle";
    case EtatFenetre::Vide:
      return "vide";
  }
  return "vide";
}

struct CaseFenetre {
  std::uint32_t compte = 0, attendu = 0;
  EtatFenetre etat = EtatFenetre::Vide;
};

// The strip, the table and the sentence of totals all get their cells here, so they cannot
// disagree on the state of a window.
CaseFenetre CaseDe(const Contexte& ctx, std::size_t slot, std::size_t i, const VueFenetre& f) {
  CaseFenetre c;
  c.compte = ExtremesDuSlot(ctx.run.extremes.jours[i], slot).comptes.*f.compte;
  // The expected records are kept per day and window, not per station: stations of one export
  // share its records.
  c.attendu = ctx.run.extremes.attendus.jours[i].*f.compte;
  c.etat = Etat(c.compte, c.attendu);
  return c;
}

void AjouteCompte(std::string& texte, const CaseFenetre& c) {
  Ajoute(texte, Entier{c.compte});
  // With no record expected, the count stands alone, since "0 / 0" would say nothing.
  if (c.attendu > 0) Ajoute(texte, " / ", Entier{c.attendu});
}

using Fenetres = std::span<const VueFenetre>;

// The strip: one row per window, one cell per day, coloured by its state.
void Bande(std::string& svg, const Contexte& ctx, std::size_t slot, Fenetres fenetres) {
  constexpr double kEtiquette = 44, kLigne = 18, kCase = 15, kHautBande = 16;
  // The drawing is 640 units wide; the labels take 44 on the left and 4 are left free on the
  // right. A month of 31 days gives 592 / 31, about 19.1 units per day.
  const double pas_jour = (640 - kEtiquette - 4) / static_cast<double>(ctx.nb_jours);
  // Grows with the number of windows: 16 + 4 * 18 + 2 = 90 for an ISS station and 36 for the
  // single row of a BAR station.
  const double hauteur = kHautBande + kLigne * static_cast<double>(fenetres.size()) + 2;
  Ajoute(svg, "<svg class=\"bande\" viewBox=\"0 0 640 ", Nombre{hauteur},
         "\" role=\"img\"><title>Complétude des relevés</title>");
  for (std::size_t i = 0; i < ctx.nb_jours; ++i) {
    // Days 1, 5, 10 and so on up to 30 are labelled; a label for each day would be crowded.
    if (i == 0 || (i + 1) % 5 == 0) {
      Ajoute(svg, "<text class=\"graduation\" text-anchor=\"middle\"",
             Attribut{"x", kEtiquette + (static_cast<double>(i) + 0.5) * pas_jour}, " y=\"11\">",
             Entier{static_cast<std::int64_t>(i + 1)}, "</text>");
    }
  }
  for (std::size_t r = 0; r < fenetres.size(); ++r) {
    const double y = kHautBande + kLigne * static_cast<double>(r);
    Ajoute(svg, "<text class=\"graduation\" x=\"0\"", Attribut{"y", y + 11.5}, ">",
           fenetres[r].court, "</text>");
    for (std::size_t i = 0; i < ctx.nb_jours; ++i) {
      const CaseFenetre c = CaseDe(ctx, slot, i, fenetres[r]);
      // Each rectangle starts half a unit into its day and is one unit narrower, which leaves a
      // gap of one unit between neighbours. A height of 15 in rows of 18 separates the windows in
      // the same way.
      Ajoute(svg, "<rect class=\"case ", ClasseEtat(c.etat), "\" data-fenetre=\"", fenetres[r].cle,
             "\"", Attribut{"x", kEtiquette + static_cast<double>(i) * pas_jour + 0.5},
             Attribut{"y", y}, Attribut{"width", pas_jour - 1}, Attribut{"height", kCase},
             "><title>", ctx.textes_jours[i], ", ", fenetres[r].nom, " : ");
      AjouteCompte(svg, c);
      svg += " relevés</title></rect>";
    }
  }
  svg += "</svg>";
}

bool JourComplet(const Contexte& ctx, std::size_t slot, std::size_t i, Fenetres fenetres) {
  for (const VueFenetre& f : fenetres) {
    // One partial or empty window is enough to list the day, and an empty window includes one for
    // which no record was expected.
    if (CaseDe(ctx, slot, i, f).etat != EtatFenetre::Complete) return false;
  }
  return true;
}

// The table of the days with a window that is not complete, or a sentence when none has.
void JoursIncomplets(std::string& html, const Contexte& ctx, std::size_t slot, Fenetres fenetres) {
  bool table = false;
  for (std::size_t i = 0; i < ctx.nb_jours; ++i) {
    if (JourComplet(ctx, slot, i, fenetres)) continue;
    if (!table) {
      html += "<div class=\"defile\"><table class=\"incomplets\"><thead><tr><th>Jour</th>";
      for (const VueFenetre& f : fenetres) {
        Ajoute(html, "<th class=\"nombre\" title=\"", f.nom, "\">", f.court, "</th>");
      }
      html += "</tr></thead><tbody>\n";
      table = true;
    }
    Ajoute(html, "<tr><td>", ctx.textes_jours[i], "</td>");
    // Same order as the heads written above, so that each cell falls under its window. The
    // complete windows of a listed day are shown too, which keeps the row aligned.
    for (const VueFenetre& f : fenetres) {
      const CaseFenetre c = CaseDe(ctx, slot, i, f);
      Ajoute(html, "<td class=\"nombre ", ClasseEtat(c.etat), "\">");
      AjouteCompte(html, c);
      html += "</td>";
    }
    html += "</tr>\n";
  }
  if (!table) {
    html += "<p>Toutes les fenêtres du mois sont complètes.</p>\n";
  } else {
    html += "</tbody></table></div>\n";
  }
}

void Completude(std::string& html, const Contexte& ctx, std::size_t slot, Fenetres fenetres) {
  // Counts windows, not days: an ISS station has 4 per day, so a month of 31 days is out of 124.
  std::size_t completes = 0;
  for (const VueFenetre& f : fenetres) {
    for (std::size_t i = 0; i < ctx.nb_jours; ++i) {
      completes += CaseDe(ctx, slot, i, f).etat == EtatFenetre::Complete;
    }
  }
  Ajoute(html, "<p>", Entier{static_cast<std::int64_t>(completes)}, " fenêtres complètes sur ",
         Entier{static_cast<std::int64_t>(fenetres.size() * ctx.nb_jours)},
         ". <span class=\"pastille complete\"></span> complète "
         "<span class=\"pastille partielle\"></span> partielle "
         "<span class=\"pastille vide\"></span> sans valeur</p>\n<figure>");
  Bande(html, ctx, slot, fenetres);
  html += "</figure>\n";
  JoursIncomplets(html, ctx, slot, fenetres);
}

// ----- The rain counter

// Appends "hh:mm" for a clock minute of day.
void AjouteHeure(std::string& texte, int minute) {
  // Worked out digit by digit for a minute from 0 to 1439: 485 gives 0, then 485 / 60 = 8, then 5
  // / 10 = 0, then 5, hence "08:05". The last digit can be taken from the whole minute because 60
  // is a multiple of 10.
  const char heure[] = {
      static_cast<char>('0' + minute / 600), static_cast<char>('0' + minute / 60 % 10), ':',
      static_cast<char>('0' + minute % 60 / 10), static_cast<char>('0' + minute % 10)};
  // The array has no terminating null, so its length has to be passed.
  texte.append(heure, sizeof heure);
}

// Appends the paragraph that tells which rain counter was recognised and what the rain
// column then is.
void Compteur(std::string& html, const CompteurReconnu& compteur) {
  // Each kind has its own sentence because the rain column does not mean the same thing for all.
  // The wording must be kept in step with the way the rain of the day is worked out for that kind.
  switch (compteur.genre) {
    case GenreCompteur::Quotidien:
      html +=
          "<p class=\"compteur\" data-compteur=\"quotidien\">Compteur de pluie remis à zéro "
          "chaque jour entre ";
      // The reset is known as an interval, between the last minute before it and the first after
      // it, not as an exact time.
      AjouteHeure(html, compteur.remise_apres);
      html += " et ";
      AjouteHeure(html, compteur.remise_avant);
      html +=
          " (heure de la centrale). La pluie du jour est ce qu’il a compté de 05:59 UTC ce "
          "jour-là à 05:59 UTC le lendemain, avant et après sa remise à zéro.</p>\n";
      return;
    case GenreCompteur::EntreDeuxJours:
      html +=
          "<p class=\"compteur\" data-compteur=\"entre-deux-jours\">Compteur de pluie remis à "
          "zéro chaque jour entre deux journées pluviométriques, vers 06:00 UTC. La pluie du jour "
          "est ce qu’il a compté de 05:59 UTC ce jour-là à 05:59 UTC le lendemain.</p>\n";
      return;
    case GenreCompteur::JamaisRemis:
      html +=
          "<p class=\"compteur\" data-compteur=\"jamais\">Compteur de pluie jamais remis à "
          "zéro ce mois-ci (cumul continu, ou mois sans pluie). La pluie du jour est ce qu’il a "
          "gagné de 05:59 UTC ce jour-là à 05:59 UTC le lendemain.</p>\n";
      return;
    // The one kind whose rain of the day is described as the counter's own value at the last
    // reading of the window, not as an amount gained over it; hence the emphasis and the warning
    // about its meaning.
    case GenreCompteur::Irregulier:
      html +=
          "<p class=\"compteur\" data-compteur=\"irregulier\">Compteur de pluie "
          "<span class=\"marque\">non reconnu</span> (cumul glissant, cumul d’averse, ou heure "
          "de remise à zéro changée dans le mois) : la pluie du jour est sa valeur au dernier "
          "relevé avant 05:59 UTC le lendemain, la pluie du jour OMM seulement pour un compteur "
          "remis à zéro à 06:00 UTC.</p>\n";
      return;
  }
}

// ----- Page

// True when station `i` of the catalogue's TabStationsValeurs, which some record reached, has a
// value on some day.
bool StationAValeur(const RunState& run, std::size_t i) {
  const std::size_t slot = run.catalogue.lues.TabStationsValeurs[i].slot;
  for (const auto& jour : run.extremes.jours) {
    const DayExtremes& j = ExtremesDuSlot(jour, slot);
    for (const double v : {j.TempMinJ, j.TempMaxJ, j.HumMinJ, j.HumMaxJ, j.RafMaxJ, j.PluieJour,
                           j.BarSeaMinJ, j.BarSeaMaxJ}) {
      // Any of the eight quantities will do, so the same test serves both kinds of station. A
      // value of zero counts, and the search stops at the first one found.
      if (v != kSansValeur) return true;
    }
  }
  return false;
}

// The section of station `i` of the catalogue's TabStationsValeurs.
void SectionStation(std::string& html, const Contexte& ctx, std::size_t i) {
  const Catalogue& cat = ctx.run.catalogue;
  const std::size_t slot = cat.lues.TabStationsValeurs[i].slot;
  const bool iss = cat.lues.TabStationsValeurs[i].code == TypeCode::ISS;
  // Converted once by TexteHtml, then used both in the attribute and in the heading.
  const std::string nom = TexteHtml(cat.TabNomStations[slot]);
  Ajoute(html, "<section class=\"station\" data-station=\"", nom, "\">\n<h2>", nom, "</h2>\n");
  // A station whose cells no record has (its label past every record's end) has no window
  // to show: one line says so, so that a label line of many such stations stays a short page.
  if (i >= ctx.run.extremes.stations_atteintes) {
    html +=
        "<p>Aucune valeur ce mois-ci : aucun relevé n’a de cellule pour cette station.</p>\n"
        "</section>\n";
    // Returning is required, not just shorter: the figures and the other per-station data used
    // below are indexed by ranks that have been reached. The section is closed in the text above
    // because the end of the function is skipped.
    return;
  }
  // A station reached without any value still shows its figures (none, on 0 days) and its
  // strip, where the records it lacks read apart from an export without records.
  const bool a_valeur = StationAValeur(ctx.run, i);
  if (!a_valeur) html += "<p>Aucune valeur ce mois-ci.</p>\n";
  // Within range thanks to the return above, as long as the caller gave one entry per station
  // reached.
  const ChiffresStation& chiffres = ctx.chiffres[i];
  // A station's charts and figures are one block, its rain counter, suspect readings and
  // completeness another, that printing keeps each on one page.
  html += "<div class=\"ensemble\">\n";
  // A station that is not an ISS is treated as a BAR, here and in the choices of figures and
  // windows below; a third kind would need its own branch in each.
  if (iss) {
    Figure(html, ctx, i, slot, "temperature", "Température minimale et maximale, pluie du jour",
           {"°C", false, 0}, {"mm", true, 1}, {&kSTn, &kSTx, &kSPluie});
    Figure(html, ctx, i, slot, "humidite", "Humidité minimale et maximale, rafale maximale",
           {"%", true, 100}, {"km/h", true, 10}, {&kSHn, &kSHx, &kSRaf});
  } else {
    Figure(html, ctx, i, slot, "pression", "Pression au niveau de la mer, minimale et maximale",
           {"hPa", false, 0}, {}, {&kSPn, &kSPx});
  }
  html += "<h3>Chiffres du mois</h3>\n";
  TableChiffres(
      html, ctx, i, slot, chiffres,
      iss ? std::span<const LigneChiffre>(kLignesIss) : std::span<const LigneChiffre>(kLignesBar));
  html += "</div>\n<div class=\"completude\">\n";
  // Skipped for a station without any value: the sentence for a counter that was not reset would
  // otherwise speak of a dry month where nothing was measured. `compteurs` is indexed by rank, not
  // by slot.
  if (iss && a_valeur) Compteur(html, ctx.run.extremes.compteurs[i].reconnu);
  RelevesSuspects(html, ctx, i);
  html += "<h3>Complétude des relevés</h3>\n";
  Completude(html, ctx, slot, iss ? Fenetres(kFenetresIss) : Fenetres(kFenetresBar));
  html += "</div>\n</section>\n";
}

// Writes everything up to the end of the page's header. The style sheet is copied into the page,
// which the policy requires since it forbids loading anything.
void Entete(std::string& html, const Contexte& ctx) {
  const RunNames& noms = ctx.run.noms;
  const std::string mois = std::string(NomMois(noms.MoisRef)) + " " + std::to_string(noms.AnRef);
  html +=
      "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      // The page may load nothing and run nothing, whatever a browser would allow a file.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<title>Résumé OMM, " +
      mois + "</title>\n<style>\n" + std::string(kFeuilleDeStyle) +
      "</style>\n</head>\n<body>\n<header>\n";
  html += "<h1>Résumé climatologique OMM <span class=\"mois\">" + mois + "</span></h1>\n";
  // Only the names of the three files are shown, without their directories, and they pass through
  // TexteHtml because a file name may hold characters that HTML would interpret.
  html +=
      "<p class=\"source\">Relevés lus : " + TexteHtml(noms.NomFichLectPrec.filename().string()) +
      ", " + TexteHtml(noms.NomFichLect.filename().string()) + ", " +
      TexteHtml(noms.NomFichLectSuiv.filename().string()) + ". ";
  // An interval of 0 means that none could be worked out, and gets a sentence in place of "0 min".
  if (ctx.pas > 0) {
    // data() is read here as a C string, so kEspace must view text that ends with a null.
    html += "Intervalle d’enregistrement : " + std::to_string(ctx.pas) + kEspace.data() +
            "min (l’écart le plus fréquent entre deux relevés du mois ; chaque fenêtre est "
            "jugée sur l’intervalle en vigueur dans ses relevés).";
  } else {
    html += "Intervalle d’enregistrement inconnu : moins de deux relevés dans le mois.";
  }
  html += "</p>\n</header>\n";
}

// Fixed text that repeats rules applied elsewhere: the limits of 5 and 3 missing days, the
// windows, the thresholds of the checks. Nothing ties it to those constants, so a change to one of
// them has to be carried over by hand. It is a raw string, which lets the quotes of the attributes
// stand as they are.
constexpr std::string_view kLecture = R"(<section class="lecture">
<h2>Lire ce rapport</h2>
<p>Les valeurs du jour sont celles du résumé, à une décimale. La Tn d’un jour est prise de 17:59 UTC la veille à 17:59 UTC (le premier jour du mois dès 18:00 UTC la veille), la Tx de 05:59 UTC à 05:59 UTC le lendemain, l’humidité, la rafale et la pression sur le jour UTC (00:00 à 00:00), chaque fenêtre sans son relevé de fin : avec un relevé par minute, celui de 05:59 UTC ouvre déjà le jour suivant, comme le veut la méthode de l’OMM. La pluie du jour est ce que le compteur de pluie a compté sur la fenêtre de la Tx (la journée pluviométrique de 06 h à 06 h UTC), quelle que soit l’heure à laquelle la centrale le remet à zéro : l’outil reconnaît cette heure d’après les relevés du mois. Un extrême porte la date et l’heure locales de son relevé, et le jour pour lequel il compte quand ce n’est pas le même.</p>
<p>Une moyenne, un nombre de jours ou un extrême est <span class="marque">incomplet</span> quand plus de 5 jours de sa grandeur manquent dans le mois, ou plus de 3 jours consécutifs : c’est la règle de l’OMM pour les moyennes mensuelles de l’OMM/TD n° 341 (1989), plus stricte que celle de l’OMM-N° 1203 (2017), pour qui une valeur mensuelle manque à partir de 11 jours manquants ou de 5 consécutifs ; l’outil garde la plus stricte. Un total l’est dès qu’un jour manque. Les moyennes sont calculées sur les jours qui ont une valeur et arrondies à une décimale, la moitié loin de zéro.</p>
<p>Chaque relevé de température, d’humidité, de rafale, de pluie et de pression est contrôlé, station par station, dans l’ordre du temps, selon les lignes directrices de l’OMM sur le contrôle de qualité des stations automatiques : <em>hors limites</em> (température sous -80 ou au-dessus de 60 °C, humidité hors de 0 à 100 %, pression au niveau de la mer hors de 870 à 1100 hPa, rafale hors de 0 à 300 km/h, pluie du jour sous 0 mm) ; <em>pic</em> (un relevé qui s’écarte du précédent et du suivant, chacun à 30 min au plus, de plus de 3 °C, 15 % ou 2 hPa, dans le même sens ; une pluie du jour qui monte de plus de 40 mm par minute, ou qui monte et redescend aussitôt) ; <em>bloqué</em> (la même température, humidité sous 95 % ou pression pendant 6 h ou plus). Le résumé garde toutes les valeurs, sauf avec l’option <code>--ecarte-suspects</code>, qui laisse de côté les relevés hors limites et les pics et les liste en tête du rapport ; chaque valeur du jour qui repose sur un relevé suspect est marquée <span class="suspect">⚠</span>, avec le contrôle dans sa bulle, et la liste de chaque station donne la date et l’heure du relevé comme l’export les écrit.</p>
<p>Une fenêtre est complète quand chacun de ses relevés attendus donne une valeur, partielle quand certains n’en donnent pas, vide quand aucun n’en donne. Les relevés attendus sont ceux que l’export contient dans la fenêtre, plus ceux qui manquent à la suite des relevés : un écart entre deux relevés consécutifs, ou entre l’ouverture de la fenêtre et son premier relevé, ou entre son dernier relevé et sa fermeture, qui dépasse une fois et demie l’intervalle en vigueur y laisse manquer un relevé par intervalle. L’intervalle en vigueur est celui de trois écarts égaux de suite, mesurés sur l’horloge de la centrale : un changement d’intervalle dans le mois, ou le changement d’heure, ne fait manquer aucun relevé. Comptent pour une station les relevés qui donnent une valeur : la température pour Tn et Tx, l’humidité ou la pression pour le jour UTC, la pluie pour la fenêtre de la Tx. Sur les graphiques, une bande grise marque un jour sans valeur (la pluie d’un jour sec est 0 mm, sans bande).</p>
</section>
)";

}  // namespace

// The zero is tested first, so a window with no value and none expected is empty, not complete.
// With 1440 records expected, 1440 values make it complete and 1439 partial; more values than
// expected also count as complete.
EtatFenetre Etat(std::uint32_t compte, std::uint32_t attendu) {
  if (compte == 0) return EtatFenetre::Vide;
  return compte >= attendu ? EtatFenetre::Complete : EtatFenetre::Partielle;
}

std::span<const StationValeurs> StationsAtteintes(const RunState& run) {
  const std::vector<StationValeurs>& stations = run.catalogue.lues.TabStationsValeurs;
  // Takes the first ranks, since the stations reached come before the others. The minimum is
  // needed because first() has undefined behaviour when asked for more than the span holds. The
  // result views the catalogue of `run` and is valid only while that list is unchanged.
  return std::span(stations).first(std::min(run.extremes.stations_atteintes, stations.size()));
}

// `chiffres` must be in order of rank and cover the stations reached. The page is built in one
// string that is written out and emptied as it grows, so the memory used does not follow the
// number of stations.
void EcritRapport(const RunState& run, std::span<const ChiffresStation> chiffres,
                  const std::filesystem::path& path) {
  SummaryFile fichier;
  // Created before any text is built, because the loop below already writes parts to it.
  CreeResume(fichier, path);
  const Contexte ctx{run, chiffres, PasHabituel(run.extremes.pas), run.extremes.jours.size()};
  std::string html;
  // Twice the size of a part: the size is checked after a whole station, so the text can go past
  // the threshold by the length of one section.
  html.reserve(2 * kMorceau);
  Entete(html, ctx);
  html += "<main>\n";
  // Adds nothing unless the option left readings out; placed first so that the reader learns of it
  // before the values it changed.
  SectionEcartes(html, run);
  // The ISS and BAR stations, left to right.
  for (std::size_t i = 0; i < run.catalogue.lues.TabStationsValeurs.size(); ++i) {
    SectionStation(html, ctx, i);
    // The test comes between two stations, so a part ends with a complete section. What remains
    // below the threshold stays in the string for the next station or for the final call.
    if (html.size() >= kMorceau) {
      EcritMorceau(fichier, html);
      html.clear();
    }
  }
  Ajoute(html, kLecture, "</main>\n</body>\n</html>\n");
  // Takes the text not yet written, at least the closing section, and has to be the last call on
  // the file.
  InstalleResume(fichier, html);
}

}  // namespace omm
