"""Reads a month's or a year's workbook back with openpyxl and compares its "Résumé" sheet with
the summary (the CSV) cell by cell: every date a date of the same day, every value a number
equal to the CSV's, every time a time of day, every missing mark an empty cell; the headings
frozen and each station label merged over its columns. For a month, also checks that every
figure and count of the other sheets is a number or a date, never text; for a year (--annee),
that a day dd/mm is a date of that year, a whole number a count, the incomplete mark a text of
its own, and that each ISS station has its chart.

usage: check_workbook.py WORKBOOK.xlsx SUMMARY.csv [--annee YEAR]
Exit status 0 when everything matches, 1 with one line per difference, 77 when openpyxl is
absent (a developer's machine without Debian's python3-openpyxl).
"""
import datetime
import sys

try:
    import openpyxl
except ImportError:
    print("openpyxl absent: install Debian's python3-openpyxl to run this check")
    sys.exit(77)

MISSING = "----"
HEADING_ROWS = 4  # the label row and the three heading rows


def csv_rows(path):
    """The summary's lines without the two dash rules, each as its cells without padding."""
    with open(path, "rb") as f:
        text = f.read().decode("cp1252")
    lines = [line for line in text.split("\r\n") if line]
    rows = [line.split(";")[:-1] for line in lines]
    return [rows[0]] + rows[2:5] + rows[6:]


def label_blocks(labels):
    """(first column, last column, label) of each station of the label row, from 1."""
    blocks = []
    for c, cell in enumerate(labels):
        if c == 0:
            continue
        if cell.strip():
            blocks.append([c, c, cell.strip()])
        elif blocks:
            blocks[-1][1] = c
    return blocks


def check_summary_sheet(ws, rows, year):
    """The "Résumé" sheet against the summary's rows: the month's when `year` is None (column 0
    a date), else the year's (column 0 the month's name, a day dd/mm a date of `year`, the
    incomplete mark a text of its own, a whole number a count)."""
    faults = []
    if ws.freeze_panes != "B5":
        faults.append(f"frozen panes at {ws.freeze_panes}, not B5")
    merged = {(r.min_col - 1, r.max_col - 1) for r in ws.merged_cells.ranges if r.min_row == 1}
    for first, last, label in label_blocks(rows[0]):
        got = ws.cell(row=1, column=first + 1).value
        if got != label:
            faults.append(f"label of column {first}: {got!r}, CSV {label!r}")
        if last > first and (first, last) not in merged:
            faults.append(f"label {label!r} not merged over columns {first} to {last}")
    if (ws.cell(row=1, column=1).value or "") != rows[0][0].strip():
        faults.append(f"label row column 0: {ws.cell(row=1, column=1).value!r}, CSV {rows[0][0]!r}")
    if ws.max_column != len(rows[0]):
        faults.append(f"{ws.max_column} columns, CSV {len(rows[0])}")
    if ws.max_row != len(rows):
        faults.append(f"{ws.max_row} rows, CSV {len(rows)}")
    for r in range(1, HEADING_ROWS):
        for c, cell in enumerate(rows[r]):
            got = ws.cell(row=r + 1, column=c + 1).value
            if (got or "") != cell.strip():
                faults.append(f"heading row {r + 1} column {c}: {got!r}, CSV {cell!r}")
    for r in range(HEADING_ROWS, len(rows)):
        for c, cell in enumerate(rows[r]):
            got = ws.cell(row=r + 1, column=c + 1)
            fault = cell_fault(got, cell.strip(), c, year)
            if fault:
                faults.append(f"row {r + 1} column {c} ({cell.strip()!r}): {got.value!r} {fault}")
    return faults


def cell_fault(got, text, column, year):
    """Why the cell `got` is not the summary's cell `text`, or None when it is."""
    value = got.value
    if column == 0 and year is None:
        want = datetime.datetime.strptime(text, "%d/%m/%Y")
        return None if isinstance(value, datetime.datetime) and value == want else "is not that date"
    if text in (MISSING, ""):
        return None if value is None else "where the CSV has no value"
    if ":" in text:
        want = datetime.datetime.strptime(text, "%H:%M").time()
        return None if isinstance(value, datetime.time) and value == want else "is not that time"
    if "/" in text and year is not None:
        want = datetime.datetime.strptime(f"{text}/{year}", "%d/%m/%Y")
        if not isinstance(value, datetime.datetime) or value != want:
            return f"is not the date {want:%Y-%m-%d}"
        return None if got.number_format == "dd/mm" else f"shown {got.number_format!r}"
    try:
        number = float(text)
    except ValueError:
        return None if value == text else "is not that text"
    if isinstance(value, bool) or not isinstance(value, (int, float)) or value != number:
        return "is not that number"
    shown = "0.0" if "." in text else "0"
    return None if got.number_format == shown else f"shown {got.number_format!r}, not {shown!r}"


def check_month(wb, rows):
    faults = []
    if wb.sheetnames != ["Résumé", "Chiffres du mois", "Complétude", "Graphiques"]:
        faults.append(f"sheets {wb.sheetnames}")
    faults += check_summary_sheet(wb["Résumé"], rows, None)
    for row in wb["Chiffres du mois"].iter_rows(min_row=2):
        for cell in row:
            if cell.column_letter in "CH" and isinstance(cell.value, str):
                faults.append(f"Chiffres du mois {cell.coordinate}: text {cell.value!r}")
    completeness = wb["Complétude"]
    if completeness.max_row != 2 + len(rows) - HEADING_ROWS:
        faults.append(f"Complétude: {completeness.max_row} rows for {len(rows) - HEADING_ROWS} days")
    for row in completeness.iter_rows(min_row=3):
        for cell in row:
            want = datetime.datetime if cell.column == 1 else int
            if cell.value is not None and not isinstance(cell.value, want):
                faults.append(f"Complétude {cell.coordinate}: {cell.value!r} is not a {want.__name__}")
    return faults


def check_year(wb, rows, year):
    faults = []
    if wb.sheetnames != ["Résumé", "Graphiques"]:
        faults.append(f"sheets {wb.sheetnames}")
    faults += check_summary_sheet(wb["Résumé"], rows, year)
    iss = [label for _, _, label in label_blocks(rows[0]) if label.startswith("ISS")]
    charts = len(wb["Graphiques"]._charts)
    if charts != len(iss):
        faults.append(f"Graphiques: {charts} charts for the ISS stations {iss}")
    return faults


def check(workbook_path, csv_path, year=None):
    wb = openpyxl.load_workbook(workbook_path)
    rows = csv_rows(csv_path)
    return check_month(wb, rows) if year is None else check_year(wb, rows, year)


def main():
    year = int(sys.argv[4]) if len(sys.argv) == 5 and sys.argv[3] == "--annee" else None
    faults = check(sys.argv[1], sys.argv[2], year)
    for fault in faults[:40]:
        print(fault)
    if len(faults) > 40:
        print(f"... and {len(faults) - 40} more")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
