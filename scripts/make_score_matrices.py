#!/usr/bin/python3
"""Writes workdir/ScoreMatrix/Blosum-62.txt and PAM-250.txt from the published
BLOSUM62 and PAM250 tables that Debian's ncbi-data package installs.

The workbench's layout: 210 integers, the lower triangle with its diagonal,
row by row in the order A C D E F G H I K L M N P Q R S T V W Y, row r on
line r.  Run with Debian's python3:  /usr/bin/python3 scripts/make_score_matrices.py
"""
import os
import subprocess
import sys

ORDER = "ACDEFGHIKLMNPQRSTVWY"
MATRICES = {"BLOSUM62": "Blosum-62.txt", "PAM250": "PAM-250.txt"}


def ncbi_file(name):
    files = subprocess.run(["dpkg", "-L", "ncbi-data"], capture_output=True, text=True, check=True).stdout.split()
    for path in files:
        if os.path.basename(path) == name and os.path.isfile(path):
            return path
    sys.exit(f"{name} not found in ncbi-data (install it with scripts/setup.sh)")


def read_ncbi_matrix(path):
    columns, table = None, {}
    with open(path) as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split()
            if columns is None:
                columns = fields
                continue
            row = fields[0]
            for col, value in zip(columns, fields[1:]):
                table[(row, col)] = int(value)
    return table


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "workdir", "ScoreMatrix")
    os.makedirs(out_dir, exist_ok=True)
    for source, target in MATRICES.items():
        table = read_ncbi_matrix(ncbi_file(source))
        lines = []
        for r, a in enumerate(ORDER):
            lines.append(" ".join(str(table[(a, ORDER[k])]) for k in range(r + 1)))
        with open(os.path.join(out_dir, target), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")
        print(f"wrote {target}")


if __name__ == "__main__":
    main()
