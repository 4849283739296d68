// The pieces of a workbook that the month's and the year's share, written with libxlsxwriter.
// A summary's sheet is made from the summary's own text, so that its columns and cells are the
// CSV's by construction.
#include "workbook/sheets.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>

#include "report/texts.h"
#include "summary/cells.h"

namespace omm {
namespace {

using Date = std::chrono::year_month_day;

// The format belongs to `classeur` and is freed with it, so nothing here releases it. A null
// `nombre` leaves the library's default number format in place.
lxw_format* Format(lxw_workbook* classeur, const char* nombre, bool gras) {
  lxw_format* format = workbook_add_format(classeur);
  if (nombre) format_set_num_format(format, nombre);
  if (gras) {
    format_set_bold(format);
    format_set_align(format, LXW_ALIGN_CENTER);
  }
  return format;
}

// These pointers serve only the workbook they were made from and dangle once it is closed or
// freed. The two label formats are separate objects so that the border set on `station` does not
// reach `entete`.
Formats CreeFormats(lxw_workbook* classeur) {
  Formats f{};
  f.date = Format(classeur, "dd/mm/yyyy", false);
  f.heure = Format(classeur, "hh:mm", false);
  f.valeur = Format(classeur, "0.0", false);
  f.entier = Format(classeur, "0", false);
  f.entete = Format(classeur, nullptr, true);
  f.station = Format(classeur, nullptr, true);
  format_set_border(f.station, LXW_BORDER_THIN);
  f.jour = Format(classeur, "dd/mm", false);
  return f;
}

// The result is a view into the same characters, so it lives no longer than they do. Only the
// space character is trimmed: for "  Tn " the first kept index is 2 and the last 3, giving a
// length of 2.
std::string_view SansEspacesAutour(std::string_view texte) {
  const std::size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string_view::npos) return {};
  return texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
}

// Reads `n` decimal digits at the start of `texte` into `valeur`; false when any is not one.
bool LitChiffres(std::string_view texte, std::size_t n, unsigned& valeur) {
  // This must come before the parse, which reads `n` characters without looking at the view's
  // length.
  if (texte.size() < n) return false;
  // An unsigned target takes no sign, so "-1" fails. The end pointer catches a partial read: "1x"
  // parses as 1 but stops after one character.
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + n, valeur);
  return erreur == std::errc{} && fin == texte.data() + n;
}

// Returns the date of a text "dd/mm/yyyy", or of "dd/mm" in year `an`; an invalid date for
// any other text.
Date DateDuTexte(std::string_view texte, int an) {
  unsigned j = 0, m = 0, a = 0;
  // The length test comes first because it makes the index 2 and the two characters after it valid
  // to read.
  if ((texte.size() != 5 && texte.size() != 10) || texte[2] != '/' || !LitChiffres(texte, 2, j) ||
      !LitChiffres(texte.substr(3), 2, m)) {
    return Date{};
  }
  if (texte.size() == 10) {
    if (texte[5] != '/' || !LitChiffres(texte.substr(6), 4, a)) return Date{};
    an = static_cast<int>(a);
  }
  // No calendar check is made here: "31/02" gives a date whose ok() is false, so the caller has to
  // test it.
  return std::chrono::year{an} / std::chrono::month{m} / std::chrono::day{j};
}

// Writes a cell of a summary's row as FeuilleResume says.
void EcritCellule(lxw_worksheet* feuille, lxw_row_t ligne, lxw_col_t colonne,
                  std::string_view cellule, int an, const Formats& f) {
  // The comparison is with the raw cell, before its padding is trimmed. Returning without a write
  // leaves the cell empty, which Graphique then shows as a gap.
  if (cellule == kMarqueManquanteEcrite) return;
  const std::string_view texte = SansEspacesAutour(cellule);
  // The separator chooses the one typed reading that is tried. When that reading fails, control
  // drops to the text write at the end instead of trying another type.
  if (texte.find('/') != std::string_view::npos) {
    const Date date = DateDuTexte(texte, an);
    const std::optional<double> serie = date.ok() ? NumeroDeSerie(date) : std::nullopt;
    if (serie) {
      worksheet_write_number(feuille, ligne, colonne, *serie, texte.size() == 5 ? f.jour : f.date);
      return;
    }
  } else if (texte.find(':') != std::string_view::npos) {
    const double fraction = FractionDuTexte(texte);
    if (fraction >= 0) {
      worksheet_write_number(feuille, ligne, colonne, fraction, f.heure);
      return;
    }
  } else {
    double valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // The whole text must have been consumed, otherwise "12abc" would be stored as the number 12.
    if (erreur == std::errc{} && fin == texte.data() + texte.size()) {
      // The format follows how the number was written, not its value: "12.0" is shown with one
      // decimal and "12" as a whole number.
      const bool decimale = texte.find('.') != std::string_view::npos;
      worksheet_write_number(feuille, ligne, colonne, valeur, decimale ? f.valeur : f.entier);
      return;
    }
  }
  // The view points into the middle of a longer text, while the library expects a terminated
  // string, hence the copy.
  worksheet_write_string(feuille, ligne, colonne, std::string(texte).c_str(), nullptr);
}

// Writes the label row: each label over its station's columns, merged when there are several;
// returns the stations' blocks, left to right.
std::vector<BlocStation> EcritLabels(lxw_worksheet* feuille,
                                     std::span<const std::string_view> labels, const Formats& f) {
  std::vector<BlocStation> blocs;
  if (!labels.empty() && !SansEspacesAutour(labels[0]).empty()) {
    worksheet_write_string(feuille, 0, 0, std::string(SansEspacesAutour(labels[0])).c_str(),
                           f.entete);
  }
  // A label that is not blank opens a block, and the blank cells after it extend that block. With
  // the labels "", "A", "", "", "B" the blocks cover columns 1 to 3 and 4 to 4. Blank cells before
  // the first label belong to no block.
  for (std::size_t c = 1; c < labels.size(); ++c) {
    if (SansEspacesAutour(labels[c]).empty()) continue;
    std::size_t fin = c;
    while (fin + 1 < labels.size() && SansEspacesAutour(labels[fin + 1]).empty()) ++fin;
    BlocStation bloc{TexteLabel(labels[c]), static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(fin)};
    EcritTitre(feuille, bloc.premiere, bloc.derniere, bloc.nom, f);
    // The move empties `bloc.nom`, so it has to follow the title's write.
    blocs.push_back(std::move(bloc));
    c = fin;
  }
  return blocs;
}

// The seconds since 1970 of 00:00 UTC on `jour`, a workbook's creation time: the same on
// every run. It is kept between 1970-01-01 00:00:01 (the library takes 0 as "now") and
// 2999-12-31, the range that every C library's gmtime converts.
std::time_t Creation(Date jour) {
  using namespace std::chrono;
  // sys_days counts in UTC, so the machine's time zone has no effect: 2 January 1970 gives 86400.
  // Days before 1970 give negative counts, which the lower bound raises to 1.
  const std::int64_t secondes = duration_cast<seconds>(sys_days{jour}.time_since_epoch()).count();
  constexpr std::int64_t kFin = 32503593600;  // 3000-01-01 00:00 UTC
  return static_cast<std::time_t>(secondes < 1 ? 1 : secondes >= kFin ? kFin - 1 : secondes);
}

// The path as the library opens it: UTF-8, which it gives Windows as UTF-16.
std::string CheminUtf8(const std::filesystem::path& path) {
  // u8string() yields char8_t characters, which are copied one by one into the plain char string
  // that the library's interface takes.
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

// The French reason of an error of the library that writes the workbook.
std::string_view RaisonClasseur(lxw_error erreur) {
  switch (erreur) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return "memoire insuffisante";
    case LXW_ERROR_CREATING_XLSX_FILE:
      return "le fichier temporaire du classeur ne s'ouvre pas (droits du dossier)";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
      return "le fichier de travail du classeur ne s'ecrit pas (dossier temporaire plein ou "
             "protege)";
    default:
      return "ecriture du classeur interrompue (disque plein ?)";
  }
}

}  // namespace

// Counting from 30 December 1899 makes 1 March 1900 come out as 2 + 31 + 28 = 61, the number that
// allows for the 29 February the spreadsheet wrongly counts. Before that date the same count would
// be one too high, hence the lower limit.
std::optional<double> NumeroDeSerie(Date date) {
  using namespace std::chrono;
  constexpr Date kPremier{year{1900} / March / 1}, kDernier{year{9999} / December / 31};
  // The ok() test must precede the conversion, because sys_days would turn an impossible day such
  // as 31 February into a day of March.
  if (!date.ok() || date < kPremier || date > kDernier) return std::nullopt;
  return static_cast<double>((sys_days{date} - sys_days{year{1899} / December / 30}).count());
}

RunError ErreurClasseur(const std::filesystem::path& path, std::string_view raison) {
  return RunError{"Erreur d'ecriture du fichier : " + path.string() + " : " + std::string(raison)};
}

void VerifieColonnes(std::size_t colonnes, const std::filesystem::path& path) {
  // Exactly 16384 columns pass and 16385 throw. EcritClasseur calls this before OuvreClasseur, so
  // a refused workbook creates no temporary file, and the later casts to lxw_col_t stay in range.
  if (colonnes <= kColonnesMax) return;
  throw ErreurClasseur(path, std::to_string(colonnes) + " colonnes, un classeur en a au plus " +
                                 std::to_string(kColonnesMax));
}

std::string AuteurClasseur() { return std::string("resume-omm ") + RESUME_OMM_VERSION; }

// CreeResume has to run first, since `temp_path` is read from `f.fichier` afterwards. Errors name
// the final `path`, not the temporary one. The formats come last because they need the open
// workbook.
void OuvreClasseur(FichierClasseur& f, const std::filesystem::path& path) {
  CreeResume(f.fichier, path);
  LibereTemporaire(f.fichier);
  lxw_workbook_options options{};
  f.classeur.reset(workbook_new_opt(CheminUtf8(f.fichier.temp_path).c_str(), &options));
  if (!f.classeur) throw ErreurClasseur(path, "memoire insuffisante");
  f.formats = CreeFormats(f.classeur.get());
}

void FermeClasseur(FichierClasseur& f, const ProprietesClasseur& proprietes) {
  std::string titre = proprietes.titre, source = proprietes.source;
  std::string auteur = AuteurClasseur();
  // The library copies the texts; its fields are not const.
  lxw_doc_properties p{};
  p.title = titre.data();
  p.author = auteur.data();
  p.comments = source.data();
  p.created = Creation(proprietes.creation);
  workbook_set_properties(f.classeur.get(), &p);
  // workbook_close frees the workbook even when it fails, so ownership is released first;
  // otherwise the deleter would free it a second time. From here on `f.formats` must not be used.
  const lxw_error erreur = workbook_close(f.classeur.release());
  // Throwing here skips InstalleFichier, so an incomplete file does not replace the one at the
  // final path.
  if (erreur != LXW_NO_ERROR) throw ErreurClasseur(f.fichier.final_path, RaisonClasseur(erreur));
  InstalleFichier(f.fichier);
}

// TexteHtml converts the label as the report shows it; every '&' it writes opens one of the
// four entities it uses, which are turned back into their characters here.
std::string TexteLabel(std::string_view octets) {
  const std::string html = TexteHtml(octets);
  std::string texte;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] != '&') {
      texte += html[i];
      continue;
    }
    constexpr std::array<std::pair<std::string_view, char>, 4> kEntites{
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}}};
    for (const auto& [entite, caractere] : kEntites) {
      // Each entity is decoded once and its output is not read again, so "&amp;lt;" becomes "&lt;"
      // and not "<".
      if (std::string_view(html).substr(i, entite.size()) == entite) {
        texte += caractere;
        // The outer loop adds the last step itself: for "&lt;" the index moves by 3 here and by 1
        // there.
        i += entite.size() - 1;
        break;
      }
    }
  }
  return std::string(SansEspacesAutour(texte));
}

// The cells are views into `texte`, which must outlive them. A final line end adds no extra line,
// while an empty line in the middle gives a row without cells.
std::vector<std::vector<std::string_view>> Cellules(std::string_view texte) {
  std::vector<std::vector<std::string_view>> lignes;
  while (!texte.empty()) {
    const std::size_t fin = texte.find("\r\n");
    std::string_view ligne = texte.substr(0, fin);
    texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 2);
    std::vector<std::string_view>& cellules = lignes.emplace_back();
    // A cell counts only when its ';' is found: "A;B;" gives two cells, and anything after the
    // last ';' is dropped.
    for (std::size_t point_virgule; (point_virgule = ligne.find(';')) != std::string_view::npos;) {
      cellules.push_back(ligne.substr(0, point_virgule));
      ligne.remove_prefix(point_virgule + 1);
    }
  }
  return lignes;
}

double FractionDuTexte(std::string_view texte) {
  unsigned h = 0, m = 0;
  if (texte.size() != 5 || texte[2] != ':' || !LitChiffres(texte, 2, h) ||
      !LitChiffres(texte.substr(3), 2, m) || h > 23 || m > 59) {
    return -1;
  }
  // "18:00" gives 1080 / 1440 = 0.75. Midnight gives 0, a valid result, so callers test for >= 0
  // and not for > 0.
  return static_cast<double>(h * 60 + m) / 1440.0;
}

void EcritDate(lxw_worksheet* feuille, lxw_row_t ligne, lxw_col_t colonne, Date date,
               const Formats& f) {
  if (const std::optional<double> serie = NumeroDeSerie(date)) {
    worksheet_write_number(feuille, ligne, colonne, *serie, f.date);
    return;
  }
  char texte[16];
  std::snprintf(texte, sizeof texte, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
  worksheet_write_string(feuille, ligne, colonne, texte, nullptr);
}

void EcritTitre(lxw_worksheet* feuille, lxw_col_t premiere, lxw_col_t derniere,
                const std::string& texte, const Formats& f) {
  // The library refuses to merge a single cell, so a label over one column is written as a plain
  // string.
  if (derniere > premiere) {
    worksheet_merge_range(feuille, 0, premiere, 0, derniere, texte.c_str(), f.station);
  } else {
    worksheet_write_string(feuille, 0, premiere, texte.c_str(), f.station);
  }
}

void MiseEnPage(lxw_worksheet* feuille, lxw_row_t lignes_repetees) {
  worksheet_set_landscape(feuille);
  worksheet_set_paper(feuille, 9);  // A4
  worksheet_fit_to_pages(feuille, 1, 0);
  // The row numbers are zero-based and inclusive, so 4 repeated rows are 0 to 3. The guard also
  // keeps the unsigned subtraction from wrapping at 0.
  if (lignes_repetees > 0) worksheet_repeat_rows(feuille, 0, lignes_repetees - 1);
}

std::vector<BlocStation> FeuilleResume(lxw_worksheet* feuille,
                                       const std::vector<std::vector<std::string_view>>& lignes,
                                       int an, const Formats& f) {
  const std::vector<BlocStation> blocs = EcritLabels(feuille, lignes[kLigneLabels], f);
  for (lxw_row_t r = 1; r < kLignesEntete; ++r) {
    const std::vector<std::string_view>& entete = lignes[kPremiereEntete + r - 1];
    for (std::size_t c = 0; c < entete.size(); ++c) {
      const std::string texte(SansEspacesAutour(entete[c]));
      if (!texte.empty()) {
        worksheet_write_string(feuille, r, static_cast<lxw_col_t>(c), texte.c_str(), f.entete);
      }
    }
  }
  for (std::size_t j = kPremiereLigne; j < lignes.size(); ++j) {
    const auto ligne = static_cast<lxw_row_t>(kLignesEntete + j - kPremiereLigne);
    for (std::size_t c = 0; c < lignes[j].size(); ++c) {
      EcritCellule(feuille, ligne, static_cast<lxw_col_t>(c), lignes[j][c], an, f);
    }
  }
  worksheet_freeze_panes(feuille, kLignesEntete, 1);
  MiseEnPage(feuille, kLignesEntete);
  worksheet_repeat_columns(feuille, 0, 0);
  return blocs;
}

// 0 can stand for "none" because EcritLabels starts its blocks at column 1. Both heading lines
// must be at least as long as the block's last column, since they are indexed without a check. The
// first matching column wins.
lxw_col_t ColonneDe(const BlocStation& bloc, const std::vector<std::vector<std::string_view>>& l,
                    const CourbeClasseur& courbe) {
  for (lxw_col_t c = bloc.premiere; c <= bloc.derniere; ++c) {
    if (SansEspacesAutour(l[kPremiereEntete][c]) == courbe.quantite &&
        SansEspacesAutour(l[kPremiereEntete + 1][c]) == courbe.extreme) {
      return c;
    }
  }
  return 0;
}

bool Graphique(lxw_workbook* classeur, lxw_worksheet* feuille, lxw_row_t ligne,
               const BlocStation& bloc, const std::vector<std::vector<std::string_view>>& l,
               const GraphiqueClasseur& g) {
  lxw_chart* graphique = nullptr;
  for (const CourbeClasseur& courbe : g.courbes) {
    const lxw_col_t c = ColonneDe(bloc, l, courbe);
    if (c == 0) continue;
    // The chart is created at the first curve that has a column, so a station with none leaves no
    // unused chart in the workbook.
    if (!graphique) graphique = workbook_add_chart(classeur, LXW_CHART_LINE);
    lxw_chart_series* serie = chart_add_series(graphique, nullptr, nullptr);
    // The categories are column 0 over the same rows as the values, so each point lines up with
    // its own day.
    chart_series_set_categories(serie, kFeuilleResume, kLignesEntete, 0, g.derniere, 0);
    chart_series_set_values(serie, kFeuilleResume, kLignesEntete, c, g.derniere, c);
    chart_series_set_name(serie, courbe.nom);
    serie->categories->ignore_cache = LXW_TRUE;
    serie->values->ignore_cache = LXW_TRUE;
  }
  if (!graphique) return false;
  chart_title_set_name(graphique, bloc.nom.c_str());
  chart_axis_set_name(graphique->y_axis, g.unite);
  if (g.format_x) chart_axis_set_num_format(graphique->x_axis, g.format_x);
  chart_show_blanks_as(graphique, LXW_CHART_BLANKS_AS_GAP);
  lxw_chart_options options{};
  // The library's default chart of 480 by 288 pixels becomes 960 by 360, which is 18 rows of the
  // default 20 pixels and fits within kLignesParGraphique.
  options.x_scale = 2;
  options.y_scale = 1.25;
  worksheet_insert_chart_opt(feuille, ligne, 1, graphique, &options);
  return true;
}

}  // namespace omm
