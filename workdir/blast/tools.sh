# Sourced by the BLAST scripts with BLASTDIR set to this folder: the BLAST+
# programs that "Create" unpacked here (ncbi-blast-<version>+/bin) come before
# those on the PATH, and BLAST+ does not report its use over the network.
for bin in "$BLASTDIR"/bin "$BLASTDIR"/*/bin; do
    if [ -x "$bin/blastp" ]; then PATH=$bin:$PATH; fi
done
export PATH
BLAST_USAGE_REPORT=false
export BLAST_USAGE_REPORT
