"""Checks what LibreOffice Calc made of a month's workbook, converted headless to flat
OpenDocument (.fods) with some language settings: on the "Résumé" sheet every day's date is a
date of the CSV's day, every value a number equal to the CSV's, every time a time of day
equal to the CSV's, every missing mark an empty cell, and each value is shown with the
decimal separator of those settings (which shows that they were applied).

usage: check_fods.py CONVERTED.fods SUMMARY.csv SEPARATOR
Exit status 0 when everything matches, 1 with one line per difference.
"""
import datetime
import sys
import xml.etree.ElementTree as ET

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}
HEADING_ROWS = 4  # the label row and the three heading rows


def attr(element, prefix, name):
    return element.get("{%s}%s" % (NS[prefix], name))


def sheet_rows(path, name, width):
    """The first cells (up to `width`) of each row of sheet `name`: (type, value, shown text)."""
    root = ET.parse(path).getroot()
    for table in root.iter("{%s}table" % NS["table"]):
        if attr(table, "table", "name") != name:
            continue
        rows = []
        for row in table.iter("{%s}table-row" % NS["table"]):
            cells = []
            for cell in row:
                if cell.tag not in ("{%s}table-cell" % NS["table"],
                                    "{%s}covered-table-cell" % NS["table"]):
                    continue
                kind = attr(cell, "office", "value-type")
                value = {
                    "float": attr(cell, "office", "value"),
                    "date": attr(cell, "office", "date-value"),
                    "time": attr(cell, "office", "time-value"),
                }.get(kind, None)
                shown = "".join(cell.itertext()).strip()
                repeat = min(int(attr(cell, "table", "number-columns-repeated") or 1), width)
                cells.extend([(kind, value, shown)] * repeat)
                if len(cells) >= width:
                    break
            repeat = int(attr(row, "table", "number-rows-repeated") or 1)
            if repeat > 1000:  # the empty rows to the sheet's end
                break
            rows.extend([cells[:width]] * repeat)
        return rows
    return None


def csv_days(path):
    with open(path, "rb") as f:
        lines = [line for line in f.read().decode("cp1252").split("\r\n") if line]
    return [[cell.strip() for cell in line.split(";")[:-1]] for line in lines[6:]]


def check(fods, csv, separator):
    days = csv_days(csv)
    width = len(days[0])
    rows = sheet_rows(fods, "Résumé", width)
    if rows is None:
        return ["no sheet Résumé"]
    faults = []
    shown_separator = False
    for d, day in enumerate(days):
        row = rows[HEADING_ROWS + d] if HEADING_ROWS + d < len(rows) else []
        row = row + [(None, None, "")] * (width - len(row))
        for c, text in enumerate(day):
            kind, value, shown = row[c]
            where = f"day row {d + 1} column {c} ({text!r})"
            if c == 0:
                want = datetime.datetime.strptime(text, "%d/%m/%Y").strftime("%Y-%m-%d")
                if kind != "date" or not (value or "").startswith(want):
                    faults.append(f"{where}: {kind} {value!r}, not the date {want}")
            elif text == "----":
                if kind is not None:
                    faults.append(f"{where}: {kind} {value!r} where the CSV has no value")
            elif ":" in text:
                want = "PT%sH%sM00S" % tuple(text.split(":"))
                if kind != "time" or value != want:
                    faults.append(f"{where}: {kind} {value!r}, not the time {want}")
            elif kind != "float" or float(value) != float(text):
                faults.append(f"{where}: {kind} {value!r}, not the number {text}")
            elif separator in shown:
                shown_separator = True
    if not shown_separator:
        faults.append(f"no value is shown with the decimal separator {separator!r}")
    return faults


def main():
    faults = check(sys.argv[1], sys.argv[2], sys.argv[3])
    for fault in faults[:40]:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
