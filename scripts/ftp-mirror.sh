#!/usr/bin/env bash
# A mirror of the PDB road's two FTP servers on this machine, so the road can
# be tried without internet. It builds a small tree in the layout Velmora asks
# for: a few real archive entries (Debian's theseus-examples and pymol-data)
# compressed as the archive holds them, a pdbaa.gz of their sequences with
# the "gi|N|pdb|ID|CHAIN" headers the sequence list is built from, and a Linux
# BLAST+ archive made from Debian's ncbi-blast+ programs. Then it serves the
# tree to guests on port 21 of 127.0.0.1 until Ctrl-C.
#
#   sudo bash scripts/ftp-mirror.sh [FOLDER]    (the tree; default /tmp/velmora-ftp-mirror)
#
# Velmora connects to its servers by name: while you try the road, map both
# names to 127.0.0.1 in /etc/hosts (the README says how).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
tree=${1:-/tmp/velmora-ftp-mirror}

if [ "$(id -u)" -ne 0 ]; then
  echo "Port 21 needs root: run it with sudo." >&2
  exit 1
fi
for tool in /usr/bin/python3 /usr/bin/blastp /usr/bin/makeblastdb /usr/bin/blast_formatter compress gzip tar; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: run bash scripts/setup.sh first." >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyftpdlib' 2> /dev/null || { echo "python3-pyftpdlib is missing: run bash scripts/setup.sh first." >&2; exit 1; }

# The program's own settings: the servers' names, folders and file names.
setting() {
  local value
  value=$(sed -n "s/^ *std::string $1 = \"\([^\"]*\)\";.*/\1/p" "engine/$2")
  [ -n "$value" ] || { echo "No setting $1 in engine/$2." >&2; exit 1; }
  echo "$value"
}
archive_host=$(setting Host Download.h)
entry_folder=$(setting EntryFolder Download.h)
blast_host=$(setting Host Blast.h)
blast_folder=$(setting ArchiveFolder Blast.h)
blast_name=$(setting ArchiveName Blast.h)
database_folder=$(setting DatabaseFolder Blast.h)
database_name=$(setting DatabaseName Blast.h)

# Entries: trypsin-like proteases that the demo target (trypsin I, 1TRN)
# finds within 35 to 95 % and that are not in the shipped Data folder, two
# lactate dehydrogenases and a short peptide that it does not find.
examples=/usr/share/doc/theseus/examples
entries=(
  "$examples/trypsins/1AN1_E.pdb.gz"
  "$examples/trypsins/1EZS_C.pdb.gz"
  "$examples/trypsins/1HJ8_A.pdb.gz"
  "$examples/trypsins/1BZX_E.pdb.gz"
  "$examples/trypsins/1C1N_A.pdb.gz"
  "$examples/ldh/1ez4_A.pdb.gz"
  "$examples/ldh/1civ_A.pdb.gz"
  /usr/share/pymol/test/dat/3al1.pdb
)

echo "Building the mirror in $tree ..."
rm -rf "$tree"
mkdir -p "$tree/${entry_folder#/}" "$tree/${blast_folder#/}" "$tree/${database_folder#/}"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

fasta=$stage/pdbaa
: > "$fasta"
gi=1000
for path in "${entries[@]}"; do
  base=$(basename "$path")
  id=$(echo "${base:0:4}" | tr a-z A-Z)
  entry=$tree/${entry_folder#/}/pdb$(echo "$id" | tr A-Z a-z).ent.Z
  case "$path" in
    *.gz) gzip -dc "$path" | compress -c > "$entry" ;;
    *) compress -c < "$path" > "$entry" ;;
  esac
  # One FASTA record per chain: the residues of its alpha carbons.
  gi=$((gi + 1))
  case "$path" in *.gz) gzip -dc "$path" ;; *) cat "$path" ;; esac |
    /usr/bin/python3 -c '
import sys
names = dict(ALA="A", ARG="R", ASN="N", ASP="D", CYS="C", GLN="Q", GLU="E", GLY="G", HIS="H", ILE="I",
             LEU="L", LYS="K", MET="M", PHE="F", PRO="P", SER="S", THR="T", TRP="W", TYR="Y", VAL="V")
gi, pdb_id, source = sys.argv[1:4]
chains, seen, title = {}, set(), ""
for line in sys.stdin:
    if line.startswith("COMPND") and "MOLECULE:" in line and not title:
        title = line.split("MOLECULE:", 1)[1].strip().rstrip(";").strip().title()
    if line.startswith("ENDMDL"):
        break
    if line.startswith("ATOM") and line[12:16].strip() == "CA" and line[16] in " A":
        chain = line[21].strip() or "A"
        if (chain, line[22:27]) not in seen:
            seen.add((chain, line[22:27]))
            chains.setdefault(chain, []).append(names.get(line[17:20], "X"))
for n, (chain, residues) in enumerate(chains.items()):
    sequence = "".join(residues)
    print(">gi|%d|pdb|%s|%s Chain %s, %s" % (int(gi) * 10 + n, pdb_id, chain, chain, title or source))
    for i in range(0, len(sequence), 80):
        print(sequence[i:i + 80])
' "$gi" "$id" "$base" >> "$fasta"
done
gzip -c "$fasta" > "$tree/${database_folder#/}/$database_name"

# The BLAST+ archive: its programs under <release>/bin, as NCBI packs them.
release=${blast_name%-x64-linux.tar.gz}
mkdir -p "$stage/$release/bin"
cp /usr/bin/blastp /usr/bin/makeblastdb /usr/bin/blast_formatter "$stage/$release/bin/"
tar -czf "$tree/${blast_folder#/}/$blast_name" -C "$stage" "$release"
chmod -R a+rX "$tree"
rm -rf "$stage"
trap - EXIT

echo
echo "The mirror holds:"
(cd "$tree" && find . -type f | sed 's|^\.|  |' | sort)
echo
echo "Velmora asks for $archive_host and $blast_host. While you try the road, map both"
echo "to this machine: add this line to /etc/hosts, and remove it when you are done:"
echo
echo "  127.0.0.1 $archive_host $blast_host"
echo
echo "Serving on 127.0.0.1 port 21 (guests, read only); Ctrl-C stops it."
exec /usr/bin/python3 -c '
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.INFO, format="%(message)s")
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1])
FTPHandler.authorizer = authorizer
FTPHandler.banner = "Velmora mirror of the PDB road"
FTPServer(("127.0.0.1", 21), FTPHandler).serve_forever()
' "$tree"
