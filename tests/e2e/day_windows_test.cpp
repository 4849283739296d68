// Black-box tests of the climatological day windows: synthetic exports around one month, the
// real tool run on them, and the first and last record of each window read back from the
// summary, across clock changes, month ends, gaps, short exports and missing values.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

using gen::LocalMinutes;

const gen::Station kJardin = {"ISS Jardin", "1", gen::Kind::ISS};
const gen::Station kMaison = {"BAR Maison", "2", gen::Kind::BAR};
const std::vector<gen::Station> kStations = {kJardin, kMaison};

constexpr int kPas = 10;  // minutes between records of the whole-month exports

struct Mois {
  int mois, an;
};

std::chrono::year_month AnMois(Mois m) {
  return std::chrono::year{m.an} / std::chrono::month{static_cast<unsigned>(m.mois)};
}

// The month `n` months after `m` (before it when `n` is negative).
Mois Decale(Mois m, int n) {
  const std::chrono::year_month ym = AnMois(m) + std::chrono::months{n};
  return {static_cast<int>(static_cast<unsigned>(ym.month())), static_cast<int>(ym.year())};
}

int NbJours(Mois m) {
  return static_cast<int>(static_cast<unsigned>((AnMois(m) / std::chrono::last).day()));
}

// "dd/mm/yyyy" of day `jour` of `m`.
std::string DateDuJour(Mois m, int jour) {
  return gen::Horodatage(jour, m.mois, m.an, 0).substr(0, 10);
}

// The three exports that one run reads: the month before, the month summarised, the month after.
struct Exports {
  Mois mois;  // the month summarised
  gen::Export prec, demande, suiv;
};

// Whole local months of records every kPas minutes, with the generator's constant values.
Exports TroisMois(Mois m, const std::vector<gen::Station>& stations = kStations) {
  const auto mois = [&](Mois x) { return gen::ExportMois(stations, x.mois, x.an, kPas); };
  return {m, mois(Decale(m, -1)), mois(m), mois(Decale(m, 1))};
}

// An export of kStations with records every `pas_minutes` from `debut` up to, not including, `fin`.
gen::Export Releves(std::string_view debut, std::string_view fin, int pas_minutes) {
  gen::Export e{kStations, {}};
  gen::AjouteReleves(e, debut, fin, pas_minutes);
  return e;
}

bool Dans(const gen::Releve& releve, std::string_view debut, std::string_view fin) {
  const LocalMinutes t = gen::InstantLocal(releve.horodatage);
  return t >= gen::InstantLocal(debut) && t < gen::InstantLocal(fin);
}

// Removes the records of `e` stamped from `debut` up to, not including, `fin`.
void Retire(gen::Export& e, std::string_view debut, std::string_view fin) {
  std::erase_if(e.releves, [&](const gen::Releve& r) { return Dans(r, debut, fin); });
}

// Moves the records of `e` stamped in [debut, fin) after all the others, in their order, as
// a block the logger delivered late.
void EnFin(gen::Export& e, std::string_view debut, std::string_view fin) {
  std::stable_partition(e.releves.begin(), e.releves.end(),
                        [&](const gen::Releve& r) { return !Dans(r, debut, fin); });
}

// One value cell of one record, given the text `texte` for every station of the export.
struct Retouche {
  const char* horodatage;
  std::string gen::Mesures::*grandeur;
  const char* texte;
};

void Applique(Exports& x, std::span<const Retouche> retouches) {
  for (const Retouche& retouche : retouches) {
    bool trouve = false;
    for (gen::Export* e : {&x.prec, &x.demande, &x.suiv}) {
      for (gen::Releve& releve : e->releves) {
        if (releve.horodatage != retouche.horodatage) continue;
        trouve = true;
        for (gen::Mesures& mesures : releve.stations) mesures.*retouche.grandeur = retouche.texte;
      }
    }
    EXPECT_TRUE(trouve) << "aucun releve " << retouche.horodatage;
  }
}

// Sets quantity `grandeur` of every record of `e` stamped in [debut, fin) to the missing mark.
void Efface(gen::Export& e, std::string gen::Mesures::*grandeur, std::string_view debut,
            std::string_view fin) {
  for (gen::Releve& releve : e.releves) {
    if (!Dans(releve, debut, fin)) continue;
    for (gen::Mesures& mesures : releve.stations) mesures.*grandeur = "----";
  }
}

std::string SansEspaces(std::string_view texte) {
  std::string sans;
  std::remove_copy(texte.begin(), texte.end(), std::back_inserter(sans), ' ');
  return sans;
}

// The cells of a summary line, without the empty piece after its final ';'.
std::vector<std::string> Cellules(std::string_view ligne) {
  std::vector<std::string> cellules;
  for (std::size_t debut = 0; debut < ligne.size();) {
    const std::size_t fin = std::min(ligne.find(';', debut), ligne.size());
    cellules.emplace_back(ligne.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return cellules;
}

// The summary as the tests read it: its bytes and lines, and each day row's cells by the
// name its headings give the column ("TempMin", its time "HTempMin", ..., "PluieJour").
struct Resume {
  std::string octets;
  std::vector<std::string> lignes;                        // without their CR LF
  std::map<std::string, std::size_t> colonnes;            // column name -> cell index
  std::map<std::string, std::vector<std::string>> jours;  // "dd/mm/yyyy" -> cells, no spaces
};

// Reads the summary of month `m`, checking what every summary holds: lines ended by CR LF
// and by ';', six heading lines, then one row per day of the month, row K dated day K.
Resume LitResume(std::string octets, Mois m) {
  Resume r{std::move(octets), {}, {}, {}};
  EXPECT_TRUE(r.octets.ends_with("\r\n"));
  for (std::size_t debut = 0; debut < r.octets.size();) {
    const std::size_t fin = std::min(r.octets.find("\r\n", debut), r.octets.size());
    r.lignes.push_back(r.octets.substr(debut, fin - debut));
    debut = fin + 2;
  }
  for (const std::string& ligne : r.lignes) {
    EXPECT_TRUE(ligne.ends_with(';') && ligne.find_first_of("\r\n") == std::string::npos) << ligne;
  }
  const std::size_t nb_jours = static_cast<std::size_t>(NbJours(m));
  EXPECT_EQ(6 + nb_jours, r.lignes.size());
  if (r.lignes.size() != 6 + nb_jours) return r;

  const std::vector<std::string> quantites = Cellules(r.lignes[2]),
                                 extremes = Cellules(r.lignes[3]), unites = Cellules(r.lignes[4]);
  for (std::size_t c = 1; c < quantites.size() && c < extremes.size() && c < unites.size(); ++c) {
    const std::string quantite = SansEspaces(quantites[c]);
    r.colonnes[quantite == "Heure" ? "H" + SansEspaces(extremes[c]) + SansEspaces(unites[c])
                                   : quantite + SansEspaces(extremes[c])] = c;
  }
  for (std::size_t k = 1; k <= nb_jours; ++k) {
    std::vector<std::string> cellules = Cellules(r.lignes[5 + k]);
    for (std::string& cellule : cellules) cellule = SansEspaces(cellule);
    EXPECT_EQ(DateDuJour(m, static_cast<int>(k)), cellules[0]) << "ligne du jour " << k;
    r.jours[cellules[0]] = std::move(cellules);
  }
  return r;
}

// The cell `colonne` of day `jour`, then its time cell when it has one, spaces removed:
// "10.0 19:00", "---- ----", or "0.0" for the rain, which has no time.
std::string Vu(const Resume& r, std::string_view jour, std::string_view colonne) {
  const auto ligne = r.jours.find(std::string(jour));
  if (ligne == r.jours.end()) return "<pas de ligne " + std::string(jour) + ">";
  const auto cellule = [&](const std::string& nom) {
    const auto c = r.colonnes.find(nom);
    if (c == r.colonnes.end() || c->second >= ligne->second.size()) {
      return "<pas de colonne " + nom + ">";
    }
    return ligne->second[c->second];
  };
  const std::string valeur = cellule(std::string(colonne));
  if (colonne == "PluieJour") return valeur;
  return valeur + " " + cellule("H" + std::string(colonne));
}

std::string NomResume(Mois m) {
  return "Resume-Mois-OMM_" + std::to_string(m.an) + "-" + DateDuJour(m, 1).substr(3, 2) + ".csv";
}

constexpr std::string_view kNonReconnu =
    "Attention : compteur de pluie non reconnu pour la station";

// Runs the tool on `x` in a fresh sandbox, expects a clean run and reads its summary.
Resume Lance(const Exports& x) {
  Sandbox s;
  const Mois prec = Decale(x.mois, -1), suiv = Decale(x.mois, 1);
  s.Ecrit(prec.mois, prec.an, x.prec);
  s.Ecrit(x.mois.mois, x.mois.an, x.demande);
  s.Ecrit(suiv.mois, suiv.an, x.suiv);
  const RunResult r =
      s.Lance(std::to_string(x.mois.mois) + "\n" + std::to_string(x.mois.an) + "\n");
  EXPECT_EQ(0, r.status) << r.erreurs;
  // Falling codes make a rain counter that is not recognised, which is told, and a following
  // export that ends before the last window closes is told; nothing else is.
  std::string erreurs = r.erreurs;
  for (std::size_t ligne; (ligne = erreurs.find(kNonReconnu)) != std::string::npos;) {
    erreurs.erase(ligne, erreurs.find('\n', ligne) + 1 - ligne);
  }
  const std::string court =
      "Attention : " + (s.dossier / gen::NomExport(suiv.mois, suiv.an)).string() +
      " s'arrete avant le 1er a 06:00 UTC : la maximale et la pluie du "
      "dernier jour sont incompletes ; relancez quand l'export aura le "
      "matin du 1er.\n";
  EXPECT_TRUE(erreurs.empty() || erreurs == court) << r.erreurs;
  return LitResume(s.Lit(NomResume(x.mois)), x.mois);
}

// Values that name their record: every value of a record is the minutes from 00:00 of day 1
// of the previous month to the record's local time, in tenths, rising with time or falling
// from kPlafond. An extreme then tells which record reached it. Rising codes stay below
// 9000.0 and falling ones above 11000.0 over the records a run reads, clear of 9999.0, which
// the tool cannot tell from a missing value.
enum class Sens { Montant, Descendant };
constexpr long kPlafond = 200000;

LocalMinutes Origine(Mois m) { return std::chrono::local_days{AnMois(Decale(m, -1)) / 1}; }

void Numerote(Exports& x, Sens sens) {
  for (gen::Export* e : {&x.prec, &x.demande, &x.suiv}) {
    for (gen::Releve& releve : e->releves) {
      const long minutes = (gen::InstantLocal(releve.horodatage) - Origine(x.mois)).count();
      const long dixiemes = sens == Sens::Montant ? minutes : kPlafond - minutes;
      const std::string code = std::to_string(dixiemes / 10) + "." + std::to_string(dixiemes % 10);
      for (gen::Mesures& mesures : releve.stations) mesures = {code, code, code, code, code};
    }
  }
}

// The summary of a run on coded values.
struct Lecture {
  Resume resume;
  Mois mois;
  Sens sens;
};

Lecture LanceNumerote(Exports x, Sens sens, std::span<const Retouche> retouches) {
  Numerote(x, sens);
  Applique(x, retouches);
  return {Lance(x), x.mois, sens};
}

// The code "1234.5" as 12345 tenths; nullopt for any other text.
std::optional<long> Dixiemes(std::string_view valeur) {
  const std::size_t point = valeur.find('.');
  if (point == std::string_view::npos || point + 2 != valeur.size()) return std::nullopt;
  long entier = 0;
  const auto [fin, ec] = std::from_chars(valeur.data(), valeur.data() + point, entier);
  const char decimale = valeur.back();
  if (ec != std::errc{} || fin != valeur.data() + point || decimale < '0' || decimale > '9') {
    return std::nullopt;
  }
  return entier * 10 + (decimale - '0');
}

// Returns the time stamp of the record whose code the cell `colonne` of day `jour` shows,
// "----" for the missing mark, or the cells as they stand when they name no record or when
// the time cell is not that record's time.
std::string Releve(const Lecture& l, std::string_view jour, std::string_view colonne) {
  const std::string vu = Vu(l.resume, jour, colonne);
  const std::size_t espace = vu.find(' ');
  const std::string valeur = vu.substr(0, espace);
  const std::string heure = espace == std::string::npos ? "" : vu.substr(espace + 1);
  if (valeur == "----") return heure.empty() || heure == "----" ? valeur : vu;
  const std::optional<long> dixiemes = Dixiemes(valeur);
  if (!dixiemes) return vu;
  const long minutes = l.sens == Sens::Montant ? *dixiemes : kPlafond - *dixiemes;
  const std::string horodatage = gen::TexteInstant(Origine(l.mois) + std::chrono::minutes{minutes});
  if (!heure.empty() && heure != horodatage.substr(11)) return vu;
  return horodatage;
}

// Two runs on the same records, with rising and with falling codes.
struct DeuxSens {
  Lecture montant, descendant;
  const Lecture& operator[](Sens sens) const {
    return sens == Sens::Montant ? montant : descendant;
  }
};

DeuxSens LanceDeuxSens(const Exports& x, std::span<const Retouche> retouches = {}) {
  return {LanceNumerote(x, Sens::Montant, retouches),
          LanceNumerote(x, Sens::Descendant, retouches)};
}

enum class Fenetre { TempMin, TempMax, Jour, Pluie };  // Jour: humidity, gust and pressure

// A column that a window feeds, and whether it holds a minimum (else a maximum, or the rain).
struct Colonne {
  const char* nom;
  bool minimum;
};

std::span<const Colonne> Colonnes(Fenetre fenetre) {
  static constexpr Colonne kTempMin[] = {{"TempMin", true}};
  static constexpr Colonne kTempMax[] = {{"TempMax", false}};
  static constexpr Colonne kJour[] = {{"HumMin", true},
                                      {"HumMax", false},
                                      {"RafMax", false},
                                      {"BarMerMin", true},
                                      {"BarMerMax", false}};
  // Falling codes make a rain counter that is not recognised, whose column is the reading of
  // the last record before 05:59 UTC the next morning: the rain is checked on them, as a
  // minimum's last record is.
  static constexpr Colonne kPluie[] = {{"PluieJour", true}};
  switch (fenetre) {
    case Fenetre::TempMin:
      return kTempMin;
    case Fenetre::TempMax:
      return kTempMax;
    case Fenetre::Jour:
      return kJour;
    case Fenetre::Pluie:
      break;
  }
  return kPluie;
}

// The first and last record of one window of one day, "----" when it holds none.
struct CasFenetre {
  const char* jour;  // the day row, "dd/mm/yyyy"
  Fenetre fenetre;
  const char* premier;  // null for the rain, which keeps only its last record
  const char* dernier;
};

// With rising codes a minimum shows the first record of its window and a maximum the last
// one; with falling codes the other way round. The rain is the last record's, checked on
// falling codes.
void VerifieFenetres(const DeuxSens& d, std::span<const CasFenetre> cas) {
  for (const CasFenetre& c : cas) {
    for (const Colonne& colonne : Colonnes(c.fenetre)) {
      const std::string nom = std::string(c.jour) + " " + colonne.nom;
      if (c.premier != nullptr) {
        const Lecture& l = colonne.minimum ? d.montant : d.descendant;
        EXPECT_EQ(c.premier, Releve(l, c.jour, colonne.nom)) << nom << ", premier releve";
      }
      const Lecture& l = colonne.minimum ? d.descendant : d.montant;
      EXPECT_EQ(c.dernier, Releve(l, c.jour, colonne.nom)) << nom << ", dernier releve";
    }
  }
}

// Windows of whole months of records every 10 minutes.
struct CasMois {
  const char* nom;
  Mois mois;
  std::vector<CasFenetre> fenetres;
};

void VerifieMois(std::span<const CasMois> cas) {
  for (const CasMois& c : cas) {
    SCOPED_TRACE(c.nom);
    VerifieFenetres(LanceDeuxSens(TroisMois(c.mois)), c.fenetres);
  }
}

constexpr Fenetre TempMin = Fenetre::TempMin, TempMax = Fenetre::TempMax, Jour = Fenetre::Jour,
                  Pluie = Fenetre::Pluie;

TEST(DailyWindows, WorkedExamples) {
  const CasMois kExemples[] = {
      {"hiver, 15/01/2025 (UTC + 1)",
       {1, 2025},
       {{"14/01/2025", TempMin, "13/01/2025 19:00", "14/01/2025 18:50"},
        {"15/01/2025", TempMin, "14/01/2025 19:00", "15/01/2025 18:50"},
        {"16/01/2025", TempMin, "15/01/2025 19:00", "16/01/2025 18:50"},
        {"14/01/2025", Jour, "14/01/2025 01:00", "15/01/2025 00:50"},
        {"15/01/2025", Jour, "15/01/2025 01:00", "16/01/2025 00:50"},
        {"14/01/2025", TempMax, "14/01/2025 07:00", "15/01/2025 06:50"},
        {"15/01/2025", TempMax, "15/01/2025 07:00", "16/01/2025 06:50"},
        {"14/01/2025", Pluie, nullptr, "15/01/2025 06:50"},
        {"15/01/2025", Pluie, nullptr, "16/01/2025 06:50"}}},
      {"ete, 15/07/2025 (UTC + 2)",
       {7, 2025},
       {{"15/07/2025", TempMin, "14/07/2025 20:00", "15/07/2025 19:50"},
        {"15/07/2025", TempMax, "15/07/2025 08:00", "16/07/2025 07:50"},
        {"15/07/2025", Jour, "15/07/2025 02:00", "16/07/2025 01:50"},
        {"15/07/2025", Pluie, nullptr, "16/07/2025 07:50"}}},
      // 28/02 18:50 local is 17:50 UTC, before the first minimum window opens at 18:00 UTC.
      {"premier jour, 01/03/2025",
       {3, 2025},
       {{"01/03/2025", TempMin, "28/02/2025 19:00", "01/03/2025 18:50"},
        {"02/03/2025", TempMin, "01/03/2025 19:00", "02/03/2025 18:50"},
        {"01/03/2025", Jour, "01/03/2025 01:00", "02/03/2025 00:50"},
        {"01/03/2025", TempMax, "01/03/2025 07:00", "02/03/2025 06:50"},
        {"01/03/2025", Pluie, nullptr, "02/03/2025 06:50"}}},
  };
  VerifieMois(kExemples);
}

// With a record every minute, the thresholds one minute before 18:00 and 06:00 UTC show:
// 18:59 and 06:59 local open the windows, except the month's first minimum, which opens at
// 18:00 UTC (19:00 local) on the previous month's last day. The requested export ends on
// 03/01 at 11:59 and the following one has no record, so the later days stay missing.
TEST(DailyWindows, RecordsEveryMinuteInWinter) {
  const Exports x{{1, 2025},
                  Releves("31/12/2024 12:00", "01/01/2025 00:00", 1),
                  Releves("01/01/2025 00:00", "03/01/2025 12:00", 1),
                  gen::Export{kStations, {}}};
  const CasFenetre kFenetres[] = {
      {"01/01/2025", TempMin, "31/12/2024 19:00", "01/01/2025 18:58"},
      {"02/01/2025", TempMin, "01/01/2025 18:59", "02/01/2025 18:58"},
      {"01/01/2025", TempMax, "01/01/2025 06:59", "02/01/2025 06:58"},
      {"02/01/2025", TempMax, "02/01/2025 06:59", "03/01/2025 06:58"},
      {"01/01/2025", Jour, "01/01/2025 01:00", "02/01/2025 00:59"},
      {"02/01/2025", Jour, "02/01/2025 01:00", "03/01/2025 00:59"},
      {"03/01/2025", Jour, "03/01/2025 01:00", "03/01/2025 11:59"},
      {"01/01/2025", Pluie, nullptr, "02/01/2025 06:58"},
      {"02/01/2025", Pluie, nullptr, "03/01/2025 06:58"},
      {"03/01/2025", Pluie, nullptr, "----"},
      {"04/01/2025", TempMin, "----", "----"},
      {"04/01/2025", TempMax, "----", "----"},
      {"04/01/2025", Jour, "----", "----"},
      {"31/01/2025", Jour, "----", "----"},
  };
  VerifieFenetres(LanceDeuxSens(x), kFenetres);
}

// The offset is that of each record's own date, the whole day: on 31/03/2024 every record
// is UTC + 2 from 00:00 local, on 27/10/2024 every record is UTC + 1.
TEST(DailyWindows, SundaysOfTheClockChange) {
  const CasMois kChangements[] = {
      {"heure d'ete, dimanche 31/03/2024",
       {3, 2024},
       {{"30/03/2024", Jour, "30/03/2024 01:00", "31/03/2024 01:50"},
        {"31/03/2024", Jour, "31/03/2024 02:00", "01/04/2024 01:50"},
        {"30/03/2024", TempMin, "29/03/2024 19:00", "30/03/2024 18:50"},
        {"31/03/2024", TempMin, "30/03/2024 19:00", "31/03/2024 19:50"},
        {"30/03/2024", TempMax, "30/03/2024 07:00", "31/03/2024 07:50"},
        {"31/03/2024", TempMax, "31/03/2024 08:00", "01/04/2024 07:50"},
        {"30/03/2024", Pluie, nullptr, "31/03/2024 07:50"}}},
      {"heure d'hiver, dimanche 27/10/2024",
       {10, 2024},
       {{"26/10/2024", Jour, "26/10/2024 02:00", "27/10/2024 00:50"},
        {"27/10/2024", Jour, "27/10/2024 01:00", "28/10/2024 00:50"},
        {"26/10/2024", TempMin, "25/10/2024 20:00", "26/10/2024 19:50"},
        {"27/10/2024", TempMin, "26/10/2024 20:00", "27/10/2024 18:50"},
        {"26/10/2024", TempMax, "26/10/2024 08:00", "27/10/2024 06:50"},
        {"27/10/2024", TempMax, "27/10/2024 07:00", "28/10/2024 06:50"},
        {"26/10/2024", Pluie, nullptr, "27/10/2024 06:50"}}},
  };
  VerifieMois(kChangements);
}

struct CasPremierMinimum {
  const char* nom;
  Mois mois;
  const char* fin_prec;  // the previous export's records from then on are removed; null: none
  const char* premier;   // the first record of day 1's minimum window
};

// Day 1's minimum window opens at 18:00 UTC on the previous month's last day, 29 or 28
// February, 30 June at 20:00 local, and a previous export that ends before then gives it
// no record.
TEST(DailyWindows, FirstMinimumOfTheMonth) {
  const CasPremierMinimum kCas[] = {
      {"mars 2024, fevrier de 29 jours", {3, 2024}, nullptr, "29/02/2024 19:00"},
      {"mars 2025, fevrier de 28 jours", {3, 2025}, nullptr, "28/02/2025 19:00"},
      {"juillet 2025, UTC + 2", {7, 2025}, nullptr, "30/06/2025 20:00"},
      {"precedent fini a 16:50 locale", {3, 2025}, "28/02/2025 17:00", "01/03/2025 00:00"},
      {"precedent fini a 18:50 locale, 17:50 UTC",
       {3, 2025},
       "28/02/2025 19:00",
       "01/03/2025 00:00"},
      {"precedent fini a 19:00 locale", {3, 2025}, "28/02/2025 19:10", "28/02/2025 19:00"},
  };
  for (const CasPremierMinimum& c : kCas) {
    Exports x = TroisMois(c.mois);
    if (c.fin_prec != nullptr) Retire(x.prec, c.fin_prec, "01/01/2100 00:00");
    const Lecture l = LanceNumerote(std::move(x), Sens::Montant, {});
    EXPECT_EQ(c.premier, Releve(l, DateDuJour(c.mois, 1), "TempMin")) << c.nom;
  }
}

// A marker for one quantity of one record, and the column that shows it.
struct Marque {
  const char* colonne;
  std::string gen::Mesures::*grandeur;
  const char* texte;
  const char* valeur;  // as the summary writes it
};

struct CasDernierJour {
  const char* nom;
  Mois mois;
  const char* dernier;  // the requested export's last record
  std::vector<CasFenetre> fenetres;
};

// The last day's windows run into the following month's export, up to 00:00 UTC for
// humidity, gust and pressure and up to 05:59 UTC for the maximum and the rain, and the
// requested export's last record counts like any other.
TEST(DailyWindows, LastDayRunsIntoTheFollowingExport) {
  const CasDernierJour kCas[] = {
      {"hiver, 31/01/2025",
       {1, 2025},
       "31/01/2025 23:50",
       {{"31/01/2025", TempMin, "30/01/2025 19:00", "31/01/2025 18:50"},
        {"31/01/2025", Jour, "31/01/2025 01:00", "01/02/2025 00:50"},
        {"31/01/2025", TempMax, "31/01/2025 07:00", "01/02/2025 06:50"},
        {"31/01/2025", Pluie, nullptr, "01/02/2025 06:50"}}},
      {"ete, 31/07/2025",
       {7, 2025},
       "31/07/2025 23:50",
       {{"31/07/2025", Jour, "31/07/2025 02:00", "01/08/2025 01:50"},
        {"31/07/2025", TempMax, "31/07/2025 08:00", "01/08/2025 07:50"},
        {"31/07/2025", Pluie, nullptr, "01/08/2025 07:50"}}},
  };
  const Marque kMaximums[] = {
      {"TempMax", &gen::Mesures::temperature, "30.0", "30.0"},
      {"HumMax", &gen::Mesures::humidite, "99", "99.0"},
      {"RafMax", &gen::Mesures::rafale, "30.0", "30.0"},
      {"BarMerMax", &gen::Mesures::pression, "1030.0", "1030.0"},
  };
  for (const CasDernierJour& c : kCas) {
    SCOPED_TRACE(c.nom);
    VerifieFenetres(LanceDeuxSens(TroisMois(c.mois)), c.fenetres);

    Exports x = TroisMois(c.mois);
    std::vector<Retouche> marques;
    for (const Marque& m : kMaximums) marques.push_back({c.dernier, m.grandeur, m.texte});
    Applique(x, marques);
    const Resume r = Lance(x);
    const std::string jour(c.dernier, 10), heure(c.dernier + 11);
    for (const Marque& m : kMaximums) {
      EXPECT_EQ(m.valeur + (" " + heure), Vu(r, jour, m.colonne)) << m.colonne;
    }
  }
}

struct CasSuivant {
  const char* nom;
  const char* de;  // the following export's records from this time stamp
  const char* a;   // up to, not including, this one
  bool en_fin;     // are written after all the others; else removed
  std::vector<CasFenetre> fenetres;
};

// January 2025: a following export that ends early still gives its records, the last one
// too; one without a record, or whose first record is already past 05:59 UTC, gives none,
// and nothing after that first record is read.
TEST(DailyWindows, FollowingExportThatEndsEarlyOrStartsLate) {
  const std::vector<CasFenetre> kSansSuivant = {
      {"31/01/2025", TempMax, "31/01/2025 07:00", "31/01/2025 23:50"},
      {"31/01/2025", Jour, "31/01/2025 01:00", "31/01/2025 23:50"},
      {"31/01/2025", Pluie, nullptr, "----"},
      {"30/01/2025", Pluie, nullptr, "31/01/2025 06:50"},
  };
  const CasSuivant kCas[] = {
      {"fini a 03:00 locale",
       "01/02/2025 03:10",
       "01/03/2025 00:00",
       false,
       {{"31/01/2025", TempMax, "31/01/2025 07:00", "01/02/2025 03:00"},
        {"31/01/2025", Jour, "31/01/2025 01:00", "01/02/2025 00:50"},
        {"31/01/2025", Pluie, nullptr, "01/02/2025 03:00"}}},
      {"sans releve, ses 7 lignes d'en-tete seules", "01/02/2025 00:00", "01/03/2025 00:00", false,
       kSansSuivant},
      {"premier releve a 07:00 locale, 06:00 UTC", "01/02/2025 00:00", "01/02/2025 07:00", false,
       kSansSuivant},
      {"premier releve a 07:00 locale, ceux de 00:00 a 06:50 ecrits a la fin", "01/02/2025 00:00",
       "01/02/2025 07:00", true, kSansSuivant},
  };
  for (const CasSuivant& c : kCas) {
    SCOPED_TRACE(c.nom);
    Exports x = TroisMois({1, 2025});
    if (c.en_fin) {
      EnFin(x.suiv, c.de, c.a);
    } else {
      Retire(x.suiv, c.de, c.a);
    }
    VerifieFenetres(LanceDeuxSens(x), c.fenetres);
  }
}

// January 2025 without the records of 15/01 17:00 to 16/01 02:50, of the whole local day
// 20/01, and of the whole UTC day 25/01 (25/01 01:00 to 26/01 00:50 local): every row
// keeps its date, each window holds the records of its own interval, and a window without
// any shows the missing mark.
TEST(DailyWindows, GapsNeverShiftADay) {
  Exports x = TroisMois({1, 2025});
  Retire(x.demande, "15/01/2025 17:00", "16/01/2025 03:00");
  Retire(x.demande, "20/01/2025 00:00", "21/01/2025 00:00");
  Retire(x.demande, "25/01/2025 01:00", "26/01/2025 01:00");
  const CasFenetre kFenetres[] = {
      {"15/01/2025", TempMin, "14/01/2025 19:00", "15/01/2025 16:50"},
      {"16/01/2025", TempMin, "16/01/2025 03:00", "16/01/2025 18:50"},
      {"15/01/2025", Jour, "15/01/2025 01:00", "15/01/2025 16:50"},
      {"16/01/2025", Jour, "16/01/2025 03:00", "17/01/2025 00:50"},
      {"15/01/2025", TempMax, "15/01/2025 07:00", "16/01/2025 06:50"},
      {"14/01/2025", Pluie, nullptr, "15/01/2025 06:50"},
      {"15/01/2025", Pluie, nullptr, "16/01/2025 06:50"},

      {"19/01/2025", Jour, "19/01/2025 01:00", "19/01/2025 23:50"},
      {"20/01/2025", Jour, "21/01/2025 00:00", "21/01/2025 00:50"},
      {"20/01/2025", TempMin, "19/01/2025 19:00", "19/01/2025 23:50"},
      {"21/01/2025", TempMin, "21/01/2025 00:00", "21/01/2025 18:50"},
      {"19/01/2025", TempMax, "19/01/2025 07:00", "19/01/2025 23:50"},
      {"20/01/2025", TempMax, "21/01/2025 00:00", "21/01/2025 06:50"},
      {"19/01/2025", Pluie, nullptr, "----"},
      {"20/01/2025", Pluie, nullptr, "21/01/2025 06:50"},

      {"24/01/2025", Jour, "24/01/2025 01:00", "25/01/2025 00:50"},
      {"25/01/2025", Jour, "----", "----"},
      {"26/01/2025", Jour, "26/01/2025 01:00", "27/01/2025 00:50"},
      {"25/01/2025", TempMin, "24/01/2025 19:00", "25/01/2025 00:50"},
      {"26/01/2025", TempMin, "26/01/2025 01:00", "26/01/2025 18:50"},
      {"24/01/2025", TempMax, "24/01/2025 07:00", "25/01/2025 00:50"},
      {"25/01/2025", TempMax, "26/01/2025 01:00", "26/01/2025 06:50"},
      {"24/01/2025", Pluie, nullptr, "----"},
      {"25/01/2025", Pluie, nullptr, "26/01/2025 06:50"},
  };
  VerifieFenetres(LanceDeuxSens(x), kFenetres);
}

// February 2025 with the same values all month, so that each time is that of its window's
// first record. The gust of ISS Jardin and the barometer BAR Grenier report nothing all
// month: their columns leave every line, BAR Grenier's label too, and the next label still
// stands above its own first column.
TEST(DailyWindows, SensorDeadAllMonthLosesItsColumns) {
  Exports x = TroisMois({2, 2025}, {kJardin, {"BAR Grenier", "3", gen::Kind::BAR}, kMaison});
  for (gen::Export* e : {&x.prec, &x.demande, &x.suiv}) {
    for (gen::Releve& releve : e->releves) {
      releve.stations[0].rafale = "----";
      releve.stations[1].pression = "----";
    }
  }
  std::string tirets = "----------;";
  for (int c = 0; c < 13; ++c) tirets += "------;";
  std::string attendu =
      "          ;ISS Jardin;      ;      ;      ;      ;      ;      ;      ;      ;"
      "BAR Maison;      ;      ;      ;\r\n" +
      tirets +
      "\r\n"
      "   Date   ; Temp ; Heure; Temp ; Heure; Hum  ; Heure; Hum  ; Heure; Pluie;"
      "BarMer; Heure;BarMer; Heure;\r\n"
      "          ; Min  ; Temp ; Max  ; Temp ; Min  ; Hum  ; Max  ; Hum  ; Jour ;"
      " Min  ;BarMer; Max  ;BarMer;\r\n"
      "          ;deg C.;  Min ;deg C.;  Max ;  %   ; Min  ;  %   ; Max  ;  mm  ;"
      " hPa  ; Min  ; hPa  ; Max  ;\r\n" +
      tirets + "\r\n";
  for (int jour = 1; jour <= 28; ++jour) {
    attendu += DateDuJour({2, 2025}, jour) +
               "; 10.0 ; 19:00; 10.0 ; 07:00; 50.0 ; 01:00; 50.0 ; 01:00; 0.0  ;"
               "1013.0; 01:00;1013.0; 01:00;\r\n";
  }
  EXPECT_EQ(attendu, Lance(x).octets);
}

// February 2025 with the same values all month: a gust that reports nothing over the
// humidity, gust and pressure window of 10/02, and a temperature that reports nothing over
// the minimum window of 10/02, leave the missing mark in those cells only.
TEST(DailyWindows, SensorDeadForOneWindow) {
  Exports x = TroisMois({2, 2025});
  Efface(x.demande, &gen::Mesures::rafale, "10/02/2025 01:00", "11/02/2025 01:00");
  Efface(x.demande, &gen::Mesures::temperature, "09/02/2025 19:00", "10/02/2025 19:00");
  const struct {
    const char* jour;
    const char* colonne;
    const char* vu;
  } kCellules[] = {
      {"09/02/2025", "RafMax", "5.0 01:00"},
      {"10/02/2025", "RafMax", "---- ----"},
      {"11/02/2025", "RafMax", "5.0 01:00"},
      {"10/02/2025", "HumMax", "50.0 01:00"},
      {"09/02/2025", "TempMin", "10.0 19:00"},
      {"10/02/2025", "TempMin", "---- ----"},
      {"11/02/2025", "TempMin", "10.0 19:00"},
      // The maximum windows that overlap the dead hours take the records around them.
      {"09/02/2025", "TempMax", "10.0 07:00"},
      {"10/02/2025", "TempMax", "10.0 19:00"},
  };
  const Resume r = Lance(x);
  for (const auto& c : kCellules) {
    EXPECT_EQ(c.vu, Vu(r, c.jour, c.colonne)) << c.jour << " " << c.colonne;
  }
}

struct CasReleve {
  Sens sens;
  const char* jour;
  const char* colonne;
  const char* releve;  // the record the cell shows
};

void VerifieReleves(const DeuxSens& d, std::span<const CasReleve> cas) {
  for (const CasReleve& c : cas) {
    EXPECT_EQ(c.releve, Releve(d[c.sens], c.jour, c.colonne))
        << c.jour << " " << c.colonne << (c.sens == Sens::Montant ? ", montant" : ", descendant");
  }
}

// A window whose first record holds the missing mark takes the next number, one whose last
// record does keeps the number before; the rain of a day is its last record's, missing too.
TEST(DailyWindows, MissingMarkOnABoundaryRecord) {
  const Retouche kManquants[] = {
      {"14/01/2025 19:00", &gen::Mesures::temperature, "----"},
      {"15/01/2025 01:00", &gen::Mesures::humidite, "----"},
      {"15/01/2025 01:00", &gen::Mesures::pression, "----"},
      {"16/01/2025 00:50", &gen::Mesures::rafale, "----"},
      {"16/01/2025 06:50", &gen::Mesures::pluie, "----"},
  };
  const CasReleve kCas[] = {
      {Sens::Montant, "15/01/2025", "TempMin", "14/01/2025 19:10"},
      {Sens::Descendant, "14/01/2025", "TempMin", "14/01/2025 18:50"},
      {Sens::Montant, "15/01/2025", "HumMin", "15/01/2025 01:10"},
      {Sens::Descendant, "15/01/2025", "HumMax", "15/01/2025 01:10"},
      {Sens::Montant, "15/01/2025", "BarMerMin", "15/01/2025 01:10"},
      {Sens::Descendant, "15/01/2025", "BarMerMax", "15/01/2025 01:10"},
      {Sens::Montant, "14/01/2025", "HumMax", "15/01/2025 00:50"},
      {Sens::Montant, "15/01/2025", "RafMax", "16/01/2025 00:40"},
      {Sens::Descendant, "15/01/2025", "RafMax", "15/01/2025 01:00"},
      {Sens::Descendant, "15/01/2025", "PluieJour", "----"},
      {Sens::Descendant, "14/01/2025", "PluieJour", "15/01/2025 06:50"},
  };
  VerifieReleves(LanceDeuxSens(TroisMois({1, 2025}), kManquants), kCas);
}

// January 2025 with the same values all month, and the records of 15/01 18:00 to 19:50
// written after the month's last record, as a block the logger delivered late. Each of
// them lands in the windows of its own time, on both sides of the evening boundary.
TEST(DailyWindows, LateBlockLandsInItsOwnDay) {
  Exports x = TroisMois({1, 2025});
  const Retouche kMarques[] = {
      {"15/01/2025 18:10", &gen::Mesures::rafale, "40.0"},
      {"15/01/2025 18:20", &gen::Mesures::pression, "1030.0"},
      {"15/01/2025 18:50", &gen::Mesures::temperature, "2.0"},
      {"15/01/2025 19:00", &gen::Mesures::temperature, "1.0"},
      {"15/01/2025 19:30", &gen::Mesures::humidite, "90"},
      {"15/01/2025 19:40", &gen::Mesures::temperature, "25.0"},
  };
  Applique(x, kMarques);
  EnFin(x.demande, "15/01/2025 18:00", "15/01/2025 20:00");
  ASSERT_EQ("15/01/2025 19:50", x.demande.releves.back().horodatage);
  const struct {
    const char* jour;
    const char* colonne;
    const char* vu;
  } kCellules[] = {
      {"15/01/2025", "TempMin", "2.0 18:50"},  {"16/01/2025", "TempMin", "1.0 19:00"},
      {"15/01/2025", "TempMax", "25.0 19:40"}, {"15/01/2025", "HumMax", "90.0 19:30"},
      {"15/01/2025", "RafMax", "40.0 18:10"},  {"15/01/2025", "BarMerMax", "1030.0 18:20"},
      {"15/01/2025", "HumMin", "50.0 01:00"},  {"14/01/2025", "TempMin", "10.0 19:00"},
      {"16/01/2025", "TempMax", "10.0 07:00"}, {"16/01/2025", "HumMax", "50.0 01:00"},
      {"31/01/2025", "TempMax", "10.0 07:00"}, {"31/01/2025", "PluieJour", "0.0"},
  };
  const Resume r = Lance(x);
  for (const auto& c : kCellules) {
    EXPECT_EQ(c.vu, Vu(r, c.jour, c.colonne)) << c.jour << " " << c.colonne;
  }
}

// Exports with a barometer only: its records are placed by their own time all the same.
TEST(DailyWindows, ExportsWithoutAnISSStation) {
  const DeuxSens d = LanceDeuxSens(TroisMois({1, 2025}, {kMaison}));
  EXPECT_EQ(4u, d.montant.resume.colonnes.size());
  const CasReleve kCas[] = {
      {Sens::Montant, "01/01/2025", "BarMerMin", "01/01/2025 01:00"},
      {Sens::Descendant, "01/01/2025", "BarMerMin", "02/01/2025 00:50"},
      {Sens::Descendant, "15/01/2025", "BarMerMax", "15/01/2025 01:00"},
      {Sens::Montant, "15/01/2025", "BarMerMax", "16/01/2025 00:50"},
      {Sens::Montant, "31/01/2025", "BarMerMax", "01/02/2025 00:50"},
  };
  VerifieReleves(d, kCas);
}

}  // namespace
}  // namespace omm::e2e
