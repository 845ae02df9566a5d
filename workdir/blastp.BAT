# Searches the query in blast/bpinput.txt against the protein database
# blast/pdbaa and leaves the report in blast/bpoutput.txt: a few heading
# lines, the hit list with one line per sequence found, beginning with its id
# "pdb|ID|CHAIN", a blank line, then each alignment from its ">" line on.
# The BLAST+ programs that "Create" unpacked into blast/ come before those on
# the PATH.
set -e
BLASTDIR=$(pwd)/blast
. "$BLASTDIR/tools.sh"
cd "$BLASTDIR"
rm -f bpoutput.txt bpoutput.part bpsearch.asn bphits.tmp bpalign.tmp
trap 'rm -f bpoutput.part bpsearch.asn bphits.tmp bpalign.tmp' EXIT

# One search, shown twice: BLAST+'s own report names hits by bare accession
# ("1ABC_A"), so the hit list comes from the tabular form of the same search.
blastp -query bpinput.txt -db pdbaa -outfmt 11 -out bpsearch.asn
blast_formatter -archive bpsearch.asn -outfmt '6 sseqid bitscore evalue stitle' > bphits.tmp
blast_formatter -archive bpsearch.asn -outfmt 0 > bpalign.tmp
{
    echo "BLASTP search of bpinput.txt against pdbaa"
    echo
    echo "Sequences producing significant alignments:                         (Bits)  Value"
    echo
    # A subject with several alignments is listed once; "gi|123|" before
    # the archive id is dropped.
    awk -F '\t' '{
        id = $1
        sub(/^gi\|[0-9]+\|/, "", id)
        if (seen[id]++) next
        printf "%-68s %6s  %s\n", substr(id " " $4, 1, 68), $2, $3
    }' bphits.tmp
    echo
    sed -n '/^>/,$p' bpalign.tmp
} > bpoutput.part
mv bpoutput.part bpoutput.txt
