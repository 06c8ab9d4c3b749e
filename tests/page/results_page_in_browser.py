#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The results page as a real browser reads it: headless Chromium opens the page of a generated
contest of 200 entrants and of a hostile folder, and the rows it shows are wyniki.txt's.

Usage: results_page_in_browser.py ZESTAWNIK_CLI RULES_FILE
Exits 77 (skipped) only where Chromium is not installed.
Or: results_page_in_browser.py --write-contest FOLDER COUNTRY_FILE writes the contest alone (for
the guide's pictures of its page)."""

import html.parser
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

# Invented calls placed as the scoring needs them: Q5 in Poland, Q7 in Germany, Q1 in North
# America (the tests' own country file).
COUNTRIES = (
    "Poland:                   15:  28:  EU:   52.28:   -18.67:    -1.0:  SP:\n"
    "    Q5;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    Q7;\n"
    "Q Land:                   05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    Q1;\n")
PROVINCES = "BCDFGJKLMOPRSUWZ"
BANDS = [(1830, "160m"), (3530, "80m"), (7030, "40m"), (14030, "20m"), (21030, "15m"),
         (28030, "10m")]


def letters(n):
    text = ""
    for _ in range(3):
        n, rest = divmod(n, 26)
        text = chr(ord("A") + rest) + text
    return text


def write_contest(folder, seed=33):
    """200 entrants (120 in Poland, 60 in Germany, 20 in Q Land) and 20 stations without a log,
    in SP DX's categories and a few outside them, with one side of a QSO left out now and then
    and a call miscopied."""
    rng = random.Random(seed)
    stations = ([("Q5" + letters(i), "sp") for i in range(130)] +
                [("Q7" + letters(i), "dl") for i in range(65)] +
                [("Q1" + letters(i), "k") for i in range(25)])
    rng.shuffle(stations)
    entrants = stations[:200]
    modes, tags = {}, {}
    for call, _ in stations:
        mode = rng.choice(["CW", "SSB", "MIXED"])
        modes[call] = {"CW": ["CW"], "SSB": ["PH"], "MIXED": ["CW", "PH"]}[mode]
        operator = rng.choice(["SINGLE-OP"] * 5 + ["MULTI-OP"])
        power = rng.choice(["LOW", "LOW", "HIGH", "QRP"])
        tags[call] = (f"CATEGORY-OPERATOR: {operator}\r\nCATEGORY-BAND: ALL\r\n"
                      f"CATEGORY-POWER: {power}\r\nCATEGORY-MODE: {mode}\r\n")
    lines = {call: [] for call, _ in entrants}
    serials = {call: 0 for call, _ in stations}
    province = {call: rng.choice(PROVINCES) for call, country in stations if country == "sp"}
    minute = 12 * 60
    for _ in range(3000):
        (a, ca), (b, cb) = rng.sample(stations, 2)
        if (ca == "sp") == (cb == "sp"):
            continue
        common = [m for m in modes[a] if m in modes[b]]
        if not common:
            continue
        mode = rng.choice(common)
        freq, _ = rng.choice(BANDS)
        minute += rng.choice([0, 0, 1])
        when = f"2026-04-0{4 + minute // 1440} {minute % 1440 // 60:02d}{minute % 60:02d}"
        rst = "599" if mode == "CW" else "59"
        sent = {}
        for call, country in ((a, ca), (b, cb)):
            serials[call] += 1
            sent[call] = province[call] if country == "sp" else f"{serials[call]:03d}"
        for me, them in ((a, b), (b, a)):
            if me not in lines or rng.random() < 0.03:
                continue
            heard = them if rng.random() > 0.02 else them[:-1] + "X"
            lines[me].append(f"QSO: {freq} {mode} {when} {me} {rst} {sent[me]} {heard} {rst} "
                             f"{sent[them]}")
    for call, _ in entrants:
        header = tags[call] if rng.random() > 0.03 else "CATEGORY: NIEZNANA\r\n"
        text = (f"START-OF-LOG: 3.0\r\nCONTEST: SP-DX\r\nCALLSIGN: {call}\r\n{header}"
                + "".join(line + "\r\n" for line in lines[call]) + "END-OF-LOG:\r\n")
        (folder / f"{call.lower()}.log").write_bytes(text.encode())


def write_hostile(folder):
    """Calls, categories and the contest's name holding markup, quotes and ampersands."""
    (folder / "zasady.yaml").write_text(
        "identifier: Q-HOSTILE\n"
        "name: '<i>Zawody</i> \"Q\" & ''R'''\n"
        "categories:\n"
        "  - {name: '<B>SO \"CW\" & ''X''</B>'}\n"
        "  - {name: '<IMG SRC=X ONERROR=ALERT(1)>'}\n"
        "scoring:\n  qsos:\n    - {value: 1}\n", encoding="utf-8")
    calls = ["Q5<B>A", "Q7\"&'X", "Q5<SCRIPT>", "Q1&AMP;"]
    categories = ["<B>SO \"CW\" & 'X'</B>", "<B>SO \"CW\" & 'X'</B>",
                  "<IMG SRC=X ONERROR=ALERT(1)>", "<IMG SRC=X ONERROR=ALERT(1)>"]
    for i, (call, category) in enumerate(zip(calls, categories)):
        partner = calls[(i + 1) % len(calls)]
        text = (f"START-OF-LOG: 3.0\r\nCALLSIGN: {call}\r\nCATEGORY: {category}\r\n"
                f"QSO: 14025 CW 2026-04-04 1200 {call} 599 001 {partner} 599 001\r\n"
                "END-OF-LOG:\r\n")
        (folder / f"log{i}.log").write_bytes(text.encode())
    return calls, ["<B>SO \"CW\" & 'X'</B>", "<IMG SRC=X ONERROR=ALERT(1)>"]


class Page(html.parser.HTMLParser):
    """The groups of a dumped page: title, head and rows (each cell's text and link), and every
    element's tag in the body."""

    def __init__(self):
        super().__init__()
        self.groups, self.tags, self.title = [], [], ""
        self.text, self.cells, self.links, self.body = None, None, None, False

    def handle_starttag(self, tag, attrs):
        if self.body:
            self.tags.append(tag)
        if tag == "body":
            self.body = True
        elif tag == "h2":
            self.groups.append({"title": "", "head": [], "rows": [], "links": []})
            self.text = ""
        elif tag == "tr":
            self.cells, self.links = [], []
        elif tag in ("td", "th", "h1"):
            self.text = ""
        elif tag == "a" and self.cells is not None:
            self.links.append(dict(attrs).get("href"))

    def handle_data(self, data):
        if self.text is not None:
            self.text += data

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.cells.append(self.text)
        elif tag == "h1":
            self.title = self.text
        elif tag == "h2":
            self.groups[-1]["title"] = self.text
        elif tag == "tr":
            group = self.groups[-1]
            if group["head"]:
                group["rows"].append(self.cells)
                group["links"].extend(self.links)
            else:
                group["head"] = self.cells
            self.cells = None
        if tag in ("td", "th", "h1", "h2"):
            self.text = None


def dump_dom(page, scratch):
    result = subprocess.run(
        ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
         f"--user-data-dir={scratch}", "--dump-dom", page.as_uri()],
        capture_output=True, timeout=180, check=True)
    parsed = Page()
    parsed.feed(result.stdout.decode("utf-8"))
    return parsed


def results_groups(text):
    """wyniki.txt's groups: title, then each row's cells by the columns the header line and the
    rows lay out, two spaces or more between them in every line of the file's tables."""
    lines = text.split("\r\n")
    tables = [i for i, line in enumerate(lines) if line.startswith("Miejsce")]
    width = max(len(line) for line in lines)
    table_lines = [lines[j].ljust(width) for i in tables for j in range(i, len(lines))
                   if j == i or (j > i and lines[j] and all(lines[k] for k in range(i, j)))]
    blank = [all(line[c] == " " for line in table_lines) for c in range(width)]
    spans, start = [], None
    for c in range(width + 1):
        if c < width and not blank[c]:
            start = c if start is None else start
        elif start is not None and (c == width or (c + 1 < width and blank[c + 1])):
            spans.append((start, c))
            start = None
    groups = []
    for i in tables:
        rows = []
        for line in lines[i + 1:]:
            if not line:
                break
            line = line.ljust(width)
            rows.append([line[a:b].strip() for a, b in spans])
        head = [lines[i].ljust(width)[a:b].strip() for a, b in spans]
        groups.append({"title": lines[i - 1], "head": head, "rows": rows})
    return groups


# The page's columns and wyniki.txt's of the same values.
SAME = {"Miejsce": "Miejsce", "Znak": "Znak", "QSO": "QSO", "Punkty": "Punkty",
        "Mnożniki": "Mnożniki", "Wynik": "Wynik", "Wynik z logu": "Z logu",
        "Redukcja": "Redukcja"}


def check_contest(cli, rules, work, failures):
    logs = work / "logi"
    logs.mkdir()
    write_contest(logs)
    (work / "cty.dat").write_text(COUNTRIES)
    run = subprocess.run([cli, "--check", "--rules", rules, "--cty", str(work / "cty.dat"),
                          "-o", "wyniki zawodów.txt", str(logs)],
                         cwd=logs, capture_output=True, timeout=300)
    if run.returncode != 0:
        failures.append(f"zestawnik-cli: {run.returncode}: {run.stderr.decode()}")
        return
    page = dump_dom(logs / "wyniki zawodów wyniki.html", work / "chromium")
    expected = results_groups((logs / "wyniki zawodów wyniki.txt").read_bytes().decode("utf-8"))
    if page.title != "SP DX Contest":
        failures.append(f"title {page.title!r}")
    if [g["title"] for g in page.groups] != [g["title"] for g in expected]:
        failures.append(f"groups {[g['title'] for g in page.groups]} against "
                        f"{[g['title'] for g in expected]}")
    rows = 0
    for shown, written in zip(page.groups, expected):
        columns = [(shown["head"].index(p), written["head"].index(t)) for p, t in SAME.items()]
        got = [[row[p] for p, _ in columns] for row in shown["rows"]]
        want = [[row[t] for _, t in columns] for row in written["rows"]]
        if got != want:
            failures.append(f"{written['title']}: page rows {got} against wyniki.txt's {want}")
        rows += len(got)
        # A country column where the group's calls are of two countries or more.
        countries = {call[:2] for call in (row[1] for row in want)}
        if ("Kraj" in shown["head"]) != (len(countries) > 1):
            failures.append(f"{written['title']}: columns {shown['head']} for {countries}")
        # Each call links to its report, which is where the link leads.
        if len(shown["links"]) != len(shown["rows"]):
            failures.append(f"{written['title']}: {len(shown['links'])} links")
        for link in shown["links"]:
            if not (logs / urllib.parse.unquote(link)).is_file():
                failures.append(f"link {link} leads to no report")
    if rows != 200:
        failures.append(f"{rows} rows on the page, not 200")
    if not any("Kraj" in g["head"] for g in page.groups):
        failures.append("no group with a country column")


def check_hostile(cli, work, failures):
    logs = work / "wrogi"
    logs.mkdir()
    calls, categories = write_hostile(logs)
    run = subprocess.run([cli, "--check", "--cty", str(work / "cty.dat"), "-o", "lista.txt",
                          str(logs)], cwd=logs, capture_output=True, timeout=300)
    if run.returncode != 0:
        failures.append(f"zestawnik-cli (hostile): {run.returncode}: {run.stderr.decode()}")
        return
    page = dump_dom(logs / "lista wyniki.html", work / "chromium")
    allowed = {"h1", "p", "section", "h2", "div", "table", "thead", "tbody", "tr", "th", "td",
               "a"}
    if set(page.tags) - allowed:
        failures.append(f"hostile: elements injected: {set(page.tags) - allowed}")
    if page.title != "<i>Zawody</i> \"Q\" & 'R'":
        failures.append(f"hostile: title {page.title!r}")
    if [g["title"] for g in page.groups] != categories:
        failures.append(f"hostile: categories {[g['title'] for g in page.groups]}")
    shown = sorted(row[1] for g in page.groups for row in g["rows"])
    if shown != sorted(calls):
        failures.append(f"hostile: calls {shown}")


def main():
    if sys.argv[1] == "--write-contest":
        write_contest(pathlib.Path(sys.argv[2]))
        pathlib.Path(sys.argv[3]).write_text(COUNTRIES)
        return 0
    cli, rules = sys.argv[1], sys.argv[2]
    if shutil.which("chromium") is None:
        print("Pominięto: nie ma przeglądarki chromium (scripts/install-deps ją instaluje).")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(scratch)
        check_contest(cli, rules, work, failures)
        check_hostile(cli, work, failures)
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"results page in Chromium: {'failed' if failures else 'as wyniki.txt'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
