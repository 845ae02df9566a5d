#!/usr/bin/python3
"""Writes the shipped template database workdir/Data/ and the demo target
workdir/Demo/ from real chains of Debian's theseus-examples package.

    /usr/bin/python3 scripts/make_database.py [CCC_CONVERT] [--geometric]

CCC_CONVERT is the engine's conversion command (default build/tools/ccc-convert;
build it first).  Every .ccc file is written by that command, so the shipped
files are exactly what the workbench's own conversion makes of the entries.

Templates (workdir/Data/<chain>.ccc, named after the example file): the
cytochrome c domains, the lactate/malate dehydrogenase chains (ldh/) and the
trypsin-like protease chains (trypsins/) of the package, in file-name order.
A chain is taken only when its conversion is clean:
  - one chain, no alternate locations on any ATOM record;
  - no record beginning with 'H' or 'M' (HETATM, MODEL, ...) before its last
    ATOM record, since the conversion stops there;
  - every residue name in the conversion table and none of them ACE (its 'X'
    is no amino acid to the target check, so a template would hold a letter
    that no target can match);
  - every residue has exactly one carbonyl-carbon record, so it gives exactly
    one letter and one coordinate line, and the converted file holds exactly
    that sequence and those coordinates;
  - no chain break: consecutive carbonyl carbons at most 4.3 A apart (missing
    residues would join two distant points as neighbours).
For a diverse set, at most one chain per entry is taken, a chain whose
sequence is identical or near-identical (difflib similarity 2*matches/total
of at least 0.90) to one already taken is skipped, and each family gives at
most MAX_PER_FAMILY chains.

Demo target (workdir/Demo/input.txt and workdir/Demo/<chain>.ccc): the chain
DEMO_CHAIN, which must convert cleanly by the same rules; neither its entry nor
any chain with its sequence goes into Data.  input.txt holds the converted
sequence, a line feed, the secondary structure (one character per residue),
a line feed.  The .ccc file is the chain's own conversion, the reference for
the comparison page; the .ent file is the chain's entry itself, unpacked, for
the stand-alone viewer.

Secondary structure: DSSP (/usr/bin/mkdssp) on the chain's ATOM records,
behind a HEADER and a unit CRYST1 record (mkdssp takes a file without a
HEADER for mmCIF).  DSSP residues are matched to the converted residues by
residue number and insertion code, in file order; H, G, I give 'H', E, B give
'E', anything else 'C'.  When mkdssp is missing, fails, or leaves a residue
out, or with --geometric, a geometric rule on the alpha carbons is used
instead (the carbonyl carbon of a residue without one):
  d(i) = distance CA(i)..CA(i+3);
  helix:    4.8 <= d(i) <= 5.8 A for i and i+1 -> residues i .. i+4 are 'H';
  extended: d(i) >= 9.4 A for i and i+1        -> residues i .. i+4 are 'E'
            (unless already 'H');
  everything else 'C'.
The script prints which of the two was used.
"""
import argparse
import difflib
import glob
import gzip
import math
import os
import shutil
import subprocess
import sys
import tempfile

RESIDUE_LETTERS = dict(zip(
    "ALA ARG ASP ASN CYS GLU GLN GLY HIS ILE LEU LYS MET PHE PRO SER THR TRP TYR VAL ACE".split(),
    "ARDNCEQGHILKMFPSTWYVX"))
FAMILIES = ["cytochromes", "ldh", "trypsins"]
MAX_PER_FAMILY = 30
NEAR_IDENTICAL = 0.90
MAX_STEP = 4.3  # A between carbonyl carbons of neighbouring residues
DEMO_CHAIN = ("trypsins", "1TRN_A")  # human trypsin I
DSSP_HELIX = "HGI"
DSSP_STRAND = "EB"


class Chain:
    """One example file: its residues in file order and, once converted, its .ccc text."""

    def __init__(self, family, name, path):
        self.family = family
        self.name = name  # file name without .pdb.gz
        self.path = path  # decompressed copy
        self.entry = (name[1:5] if family == "cytochromes" else name[:4]).lower()
        self.lines = []
        self.residues = []  # [(residue key, residue name, [ATOM records])]
        self.sequence = ""
        self.ccc = ""


def examples_folder():
    try:
        files = subprocess.run(["dpkg", "-L", "theseus-examples"], capture_output=True, text=True,
                               check=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        sys.exit("theseus-examples is not installed (install it with scripts/setup.sh)")
    for path in files:
        if path.endswith("/examples/ldh") and os.path.isdir(path):
            return os.path.dirname(path)
    sys.exit("theseus-examples lists no examples/ldh folder")


def read_chain(family, source, temp):
    name = os.path.basename(source)[:-len(".pdb.gz")]
    chain = Chain(family, name, os.path.join(temp, name + ".pdb"))
    with gzip.open(source, "rb") as f:
        data = f.read()
    with open(chain.path, "wb") as f:
        f.write(data)
    chain.lines = data.decode("latin-1").splitlines()
    index = {}
    for line in chain.lines:
        if line.startswith("ATOM"):
            key = (line[21], line[22:27])
            if key not in index:
                index[key] = len(chain.residues)
                chain.residues.append((key, line[17:20], []))
            chain.residues[index[key]][2].append(line)
    return chain


def carbonyl(record):
    """The conversion's record selection: 'C ' in columns 14-15 of a full ATOM record."""
    return record[13:15] == "C " and len(record) >= 54


def position(record):
    return tuple(float(record[c:c + 8]) for c in (30, 38, 46))


def flaw(chain):
    """Why the chain's conversion would not be clean, or None."""
    if not chain.residues:
        return "no ATOM records"
    first = next(i for i, line in enumerate(chain.lines) if line.startswith("ATOM"))
    last = max(i for i, line in enumerate(chain.lines) if line.startswith("ATOM"))
    for i in range(first, last):
        if chain.lines[i][:1] in ("H", "M"):
            return "conversion stops inside the chain"
    if len({key[0] for key, _, _ in chain.residues}) > 1:
        return "several chains"
    previous = None
    for _, residue, records in chain.residues:
        if any(r[16] != " " for r in records):
            return "alternate locations"
        if residue not in RESIDUE_LETTERS:
            return "unknown residue name"
        if residue == "ACE":
            return "acetyl cap (X)"
        selected = [r for r in records if carbonyl(r)]
        if len(selected) != 1:
            return "not one carbonyl carbon per residue"
        here = position(selected[0])
        if previous is not None and math.dist(previous, here) > MAX_STEP:
            return "chain break"
        previous = here
    return None


def convert(chain, converter, out):
    """Runs the engine's conversion and checks it gave one letter and one line per residue."""
    subprocess.run([converter, chain.path, out], check=True)
    with open(out, "rb") as f:
        text = f.read().decode("latin-1")
    expected = "".join(RESIDUE_LETTERS[residue] for _, residue, _ in chain.residues)
    coordinates = "".join(
        next(r for r in records if carbonyl(r))[30:56].ljust(26) + "\n" for _, _, records in chain.residues)
    if text != expected + "\n\n\n" + coordinates:
        return False
    chain.sequence = expected
    chain.ccc = text
    return True


def similarity(a, b):
    return difflib.SequenceMatcher(None, a, b, autojunk=False).ratio()


def dssp_structure(chain, temp):
    """One character per residue from mkdssp, or None when it cannot give one for every residue."""
    mkdssp = shutil.which("mkdssp") or "/usr/bin/mkdssp"
    if not os.access(mkdssp, os.X_OK):
        print("mkdssp not found")
        return None
    entry = os.path.join(temp, "dssp-input.pdb")
    result = os.path.join(temp, "dssp-output.dssp")
    with open(entry, "w", newline="\n") as f:
        f.write("HEADER    %-40s%-9s   %-4s\n" % ("DEMO TARGET", "01-JAN-00", chain.entry.upper()))
        f.write("CRYST1    1.000    1.000    1.000  90.00  90.00  90.00 P 1           1\n")
        for _, _, records in chain.residues:
            f.writelines(r + "\n" for r in records)
        f.write("TER\nEND\n")
    run = subprocess.run([mkdssp, "--output-format", "dssp", entry, result], capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(result):
        print("mkdssp failed: " + (run.stderr.strip().splitlines() or ["no message"])[-1])
        return None
    with open(result) as f:
        lines = f.read().splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith("  #  RESIDUE")), None)
    if start is None:
        print("mkdssp wrote no residue table")
        return None
    assigned = []  # [((residue number, insertion code), structure)] in DSSP's order
    for line in lines[start + 1:]:
        if len(line) < 17 or line[13] == "!":  # '!' marks a chain break
            continue
        assigned.append(((int(line[5:10]), line[10]), line[16]))
    structure, k = [], 0
    for (_, number), _, _ in chain.residues:
        key = (int(number[:4]), number[4])
        while k < len(assigned) and assigned[k][0] != key:
            k += 1
        if k == len(assigned):
            print("mkdssp left out residue %s" % number.strip())
            return None
        code = assigned[k][1]
        structure.append("H" if code in DSSP_HELIX else "E" if code in DSSP_STRAND else "C")
        k += 1
    return "".join(structure)


def geometric_structure(chain):
    points = []
    for _, _, records in chain.residues:
        alpha = [r for r in records if r[12:16] == " CA "]
        points.append(position(alpha[0] if alpha else next(r for r in records if carbonyl(r))))
    n = len(points)
    d = [math.dist(points[i], points[i + 3]) for i in range(n - 3)]
    structure = ["C"] * n
    for i in range(len(d) - 1):
        if 4.8 <= d[i] <= 5.8 and 4.8 <= d[i + 1] <= 5.8:
            for j in range(i, min(i + 5, n)):
                structure[j] = "H"
    for i in range(len(d) - 1):
        if d[i] >= 9.4 and d[i + 1] >= 9.4:
            for j in range(i, min(i + 5, n)):
                if structure[j] == "C":
                    structure[j] = "E"
    return "".join(structure)


def write(path, text):
    with open(path, "wb") as f:
        f.write(text.encode("latin-1"))


def clear_structures(folder):
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.lower().endswith(".ccc") or name == "input.txt":
            os.remove(os.path.join(folder, name))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description="Writes workdir/Data and workdir/Demo.")
    parser.add_argument("ccc_convert", nargs="?", default=os.path.join(root, "build", "tools", "ccc-convert"),
                        help="the conversion command (default: build/tools/ccc-convert)")
    parser.add_argument("--geometric", action="store_true",
                        help="derive the demo's secondary structure by the geometric rule, not DSSP")
    args = parser.parse_args()
    converter = os.path.abspath(args.ccc_convert)
    if not (os.path.isfile(converter) and os.access(converter, os.X_OK)):
        sys.exit("%s not found: build it first (cmake -S . -B build -G Ninja && ninja -C build)"
                 " or pass the path of ccc-convert" % converter)
    examples = examples_folder()
    data_dir = os.path.join(root, "workdir", "Data")
    demo_dir = os.path.join(root, "workdir", "Demo")

    with tempfile.TemporaryDirectory(prefix="velmora-data-") as temp:
        family, name = DEMO_CHAIN
        demo = read_chain(family, os.path.join(examples, family, name + ".pdb.gz"), temp)
        problem = flaw(demo)
        if problem or not convert(demo, converter, os.path.join(temp, "demo.ccc")):
            sys.exit("demo chain %s does not convert cleanly: %s" % (name, problem or "conversion differs"))

        taken, entries = [], {demo.entry}
        for family in FAMILIES:
            count, skipped = 0, {}
            for source in sorted(glob.glob(os.path.join(examples, family, "*.pdb.gz"))):
                if count == MAX_PER_FAMILY:
                    break
                chain = read_chain(family, source, temp)
                reason = flaw(chain)
                if reason is None and chain.entry in entries:
                    reason = "entry already taken"
                if reason is None and not convert(chain, converter, os.path.join(temp, "out.ccc")):
                    reason = "conversion differs from the residues"
                if reason is None and chain.sequence == demo.sequence:
                    reason = "same sequence as the demo target"
                if reason is None:
                    near = next((t for t in taken if t.sequence == chain.sequence
                                 or similarity(t.sequence, chain.sequence) >= NEAR_IDENTICAL), None)
                    if near is not None:
                        reason = "near-identical to a template"
                if reason is not None:
                    skipped[reason] = skipped.get(reason, 0) + 1
                    continue
                taken.append(chain)
                entries.add(chain.entry)
                count += 1
            print("%-12s %2d templates; skipped: %s" % (
                family, count, ", ".join("%s %d" % item for item in sorted(skipped.items())) or "none"))

        clear_structures(data_dir)
        for chain in sorted(taken, key=lambda c: c.name):
            write(os.path.join(data_dir, chain.name + ".ccc"), chain.ccc)
        print("wrote %d templates into workdir/Data" % len(taken))

        structure = None if args.geometric else dssp_structure(demo, temp)
        method = "DSSP (mkdssp)"
        if structure is None:
            structure = geometric_structure(demo)
            method = "geometric rule on CA(i)..CA(i+3) distances"
        assert len(structure) == len(demo.sequence)
        clear_structures(demo_dir)
        write(os.path.join(demo_dir, "input.txt"), demo.sequence + "\n" + structure + "\n")
        write(os.path.join(demo_dir, demo.name + ".ccc"), demo.ccc)
        shutil.copyfile(demo.path, os.path.join(demo_dir, demo.name + ".ent"))
        closest = max(taken, key=lambda t: (similarity(t.sequence, demo.sequence), t.name))
        print("demo target %s: %d residues, secondary structure by %s (H %d, E %d, C %d);"
              " closest template %s (similarity %.2f)" % (
                  demo.name, len(demo.sequence), method, structure.count("H"), structure.count("E"),
                  structure.count("C"), closest.name, similarity(closest.sequence, demo.sequence)))


if __name__ == "__main__":
    main()
