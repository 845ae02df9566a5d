# Unpacks the archive entries downloaded into Temp (pdb<id>.ent.Z) with gzip
# and lists the unpacked names, one a line, in Temp/filename.txt.
set -e
cd Temp
rm -f filename.txt filename.part
trap 'rm -f filename.part' EXIT
: > filename.part
for entry in pdb*.ent.Z; do
    [ -f "$entry" ] || continue
    gzip -d -f "$entry"
    echo "${entry%.Z}" >> filename.part
done
mv filename.part filename.txt
