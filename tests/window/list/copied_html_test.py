#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the HTML that a copy of the whole list puts on the clipboard as its receivers do.

The entries below are typed into the window and copied with Ctrl+A, Ctrl+C (by the
copy_as_html program given on the command line). The HTML is then read by a real HTML parser
(html5lib, as browsers parse) and by LibreOffice's own HTML import, headless: each brand and
month must come back as typed, as text, and each quantity as the number the chart counts,
with no formula anywhere. Exit status 0 when all do, 1 with every fault found otherwise.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# Brand, month and quantity as typed, and the quantity as the chart counts it.
ENTRIES = [
    ("=1+1", "MARET", "$10", 16),
    ('=HYPERLINK("http://example.com";"x")', "JANUARI", "x10", 16),
    ('"Quote" <b> & Co', "FEBRUARI", "0X1f", 31),
    ("  KAWASAKI  NINJA ", "APRIL", "+4", 4),
    ("HONDA", "MEI", "-0", 0),
    ("YAMAHA", "JUNI", "0012", 12),
    ("12", "JULI", " 7", 7),
    ("'apostrophe", "AGUSTUS", "-7", -7),
    ("-1+1", "SEPTEMBER", "-2147483648", -2147483648),
    ("SUZUKI  SATRIA ", "DESEMBER", "$7FFFFFFF", 2147483647),
]
HEADERS = ["Merk Kendaraan", "Bulan", "Jumlah"]
TEXT_FORMAT = "1033;0;@"  # LibreOffice's mark of a text cell
NUMBER_FORMAT = "1033;"  # and of a number in the standard format
SOFFICE_TIMEOUT = 240  # seconds: a guard against a hang, not a measurement

# LibreOffice's HTML imports: the one that pasting HTML into Calc uses, and the web query.
PASTE_IMPORT = "HTML (StarCalc)"
WEB_QUERY_IMPORT = "calc_HTML_WebQuery"

faults = []


def check(condition, what):
    if not condition:
        faults.append(what)


def copied_html(tool, folder):
    entries = os.path.join(folder, "entries.json")
    with open(entries, "w", encoding="utf-8") as file:
        json.dump([{"brand": b, "month": m, "quantity": q} for b, m, q, _ in ENTRIES], file)
    done = subprocess.run([tool, entries], capture_output=True, timeout=120, check=False)
    if done.returncode != 0:
        sys.exit("copy_as_html failed: " + done.stderr.decode(errors="replace"))
    return done.stdout


def read_with_html_parser(html):
    try:
        import html5lib
    except ImportError:
        sys.exit("python3-html5lib is missing (./dev test installs it)")
    document = html5lib.parse(html, treebuilder="etree", namespaceHTMLElements=False)
    style = "".join(element.text or "" for element in document.iter("style"))
    check('.text { mso-number-format: "\\@"; }' in style,
          "no style gives Excel the text format: " + style)
    rows = [list(tr) for tr in document.iter("tr")]
    check(len(rows) == 1 + len(ENTRIES), f"{len(rows)} rows in the table")

    def text_cell(cell, tag, expected, where):
        check(cell.tag == tag, f"{where}: a {cell.tag}, not a {tag}")
        # A blank that HTML would fold away is a no-break space, which spreadsheets take for a
        # blank; every other character as typed.
        text = "".join(cell.itertext())
        check(text.replace("\xa0", " ") == expected, f"{where}: {text!r}, typed {expected!r}")
        check(cell.get("sdnum") == TEXT_FORMAT and cell.get("class") == "text",
              f"{where}: not marked as text: {cell.attrib}")
        check(cell.get("sdval") is None, f"{where}: a text with a value: {cell.attrib}")

    for column, header in enumerate(HEADERS):
        text_cell(rows[0][column], "th", header, f"header {header}")
    for (brand, month, _, counted), cells in zip(ENTRIES, rows[1:]):
        text_cell(cells[0], "td", brand, f"brand {brand!r}")
        text_cell(cells[1], "td", month, f"month of {brand!r}")
        quantity = cells[2]
        check(quantity.get("sdval") == str(counted) and quantity.get("sdnum") == NUMBER_FORMAT,
              f"quantity of {brand!r}: {quantity.attrib}, counted {counted}")
        check("".join(quantity.itertext()) == str(counted),
              f"quantity of {brand!r} reads {''.join(quantity.itertext())!r}")
        check(quantity.get("class") is None, f"quantity of {brand!r} marked as text")


ODF = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def odf(prefix, name):
    return "{" + ODF[prefix] + "}" + name


def odf_text(element):
    """The characters of a cell's text element, its spaces, tabs and breaks included."""
    text = element.text or ""
    for child in element:
        if child.tag == odf("text", "s"):
            text += " " * int(child.get(odf("text", "c"), "1"))
        elif child.tag == odf("text", "tab"):
            text += "\t"
        elif child.tag == odf("text", "line-break"):
            text += "\n"
        else:
            text += odf_text(child)
        text += child.tail or ""
    return text


def sheet_rows(fods):
    """The first sheet's rows as (kind, content, formula) cells, up to the last one used."""
    table = ElementTree.parse(fods).getroot().find(".//" + odf("table", "table"))
    rows = []
    for row in table.iter(odf("table", "table-row")):
        cells = []
        for cell in row.iter(odf("table", "table-cell")):
            kind = cell.get(odf("office", "value-type"))
            if kind == "float":
                content = float(cell.get(odf("office", "value")))
            else:
                content = "\n".join(odf_text(p) for p in cell.iter(odf("text", "p")))
            repeat = int(cell.get(odf("table", "number-columns-repeated"), "1"))
            cells += [(kind, content, cell.get(odf("table", "formula")))] * min(repeat, 16)
        while cells and cells[-1][0] is None:
            cells.pop()
        rows += [cells] * min(int(row.get(odf("table", "number-rows-repeated"), "1")), 16)
    while rows and not rows[-1]:
        rows.pop()
    return rows


def read_with_libreoffice(html_file, folder, import_filter):
    soffice = shutil.which("soffice")
    if not soffice:
        sys.exit("soffice is missing: install libreoffice-calc-nogui (./dev test does)")
    out = os.path.join(folder, "out")
    shutil.rmtree(out, ignore_errors=True)
    # A profile of its own, so that no other LibreOffice running on the machine takes the job.
    profile = "file://" + os.path.join(folder, "profile")
    command = [soffice, "-env:UserInstallation=" + profile, "--headless", "--norestore",
               "--infilter=" + import_filter, "--convert-to", "fods", "--outdir", out,
               html_file]
    done = subprocess.run(command, capture_output=True, timeout=SOFFICE_TIMEOUT, check=False)
    fods = os.path.join(out, "copied.fods")
    if done.returncode != 0 or not os.path.exists(fods):
        sys.exit(f"soffice could not import the copy with {import_filter}: "
                 + (done.stdout + done.stderr).decode(errors="replace"))
    return sheet_rows(fods)


def check_sheet(rows, import_filter, brand_as_read):
    where = f"{import_filter}: "
    for kind, content, formula in (cell for row in rows for cell in row):
        check(formula is None, where + f"a formula {formula!r} for {content!r}")
    check([cell[:2] for cell in rows[0]] == [("string", header) for header in HEADERS],
          where + f"headers {rows[0]}")
    check(len(rows) == 1 + len(ENTRIES), where + f"{len(rows)} rows")
    for (brand, month, _, counted), cells in zip(ENTRIES, rows[1:]):
        expected = [("string", brand_as_read(brand)), ("string", month), ("float", counted)]
        check([cell[:2] for cell in cells] == expected,
              where + f"{[cell[:2] for cell in cells]}, typed {brand!r} {month!r} {counted}")
    total = sum(cell[1] for row in rows[1:] for cell in row[2:3] if cell[0] == "float")
    check(total == sum(entry[3] for entry in ENTRIES), where + f"Jumlah sums to {total}")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: copied_html_test.py COPY_AS_HTML")
    with tempfile.TemporaryDirectory(prefix="copied-html-") as folder:
        html = copied_html(sys.argv[1], folder)
        read_with_html_parser(html)
        html_file = os.path.join(folder, "copied.html")
        with open(html_file, "wb") as file:
            file.write(html)
        # What a paste into Calc gives: every brand exactly as typed.
        check_sheet(read_with_libreoffice(html_file, folder, PASTE_IMPORT), PASTE_IMPORT,
                    lambda brand: brand)
        # The web query strips the blanks at both ends of every cell, and puts preformatted
        # text in a table of its own, which leaves empty rows after it.
        rows = [row for row in read_with_libreoffice(html_file, folder, WEB_QUERY_IMPORT) if row]
        check_sheet(rows, WEB_QUERY_IMPORT, lambda brand: brand.strip(" "))
    for fault in faults:
        print("FAULT:", fault)
    if faults:
        return 1
    print(f"{len(ENTRIES)} entries read back as typed and as counted by an HTML parser and "
          "by both of LibreOffice's HTML imports")
    return 0


if __name__ == "__main__":
    sys.exit(main())
