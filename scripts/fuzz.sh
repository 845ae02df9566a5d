#!/usr/bin/env bash
# Fuzzes the readers of the files a user hands the programs (the libFuzzer
# targets of fuzz/), each for as long as one asks, several at a time, and
# prints the executions of each. Seeds come from the shipped working directory,
# real PDB entries of Debian's pymol-data and theseus-examples, and
# fuzz/seeds/<target>; what each run finds new is kept in
# <build>/fuzz/corpus/<target> for the next run. An input that makes a target
# fail is left in <build>/fuzz/artifacts/<target>/: once its fault is mended,
# copy it into fuzz/regressions/<target>/, which every replay runs.
#
#   bash scripts/fuzz.sh                       every target, 10 seconds each
#   bash scripts/fuzz.sh --seconds 600 -j 4    every target ten minutes, four at a time
#   bash scripts/fuzz.sh pdb_entry convert     two targets
#   bash scripts/fuzz.sh --replay              only the seeds and regression inputs, once
#   bash scripts/fuzz.sh --list                the targets
#   bash scripts/fuzz.sh pdb_entry -- -max_len=65536    libFuzzer's own options after --
#
# The targets are built (clang, address and undefined-behaviour sanitizers)
# in build-sanitize/ unless --build names a configured build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)

TARGETS=(ccc_file pdb_entry score_matrix template_options aco_setting color_file convert target_sequence paths
         blast_report entry_list)

seconds=10
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
build=
replay=0
chosen=()
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --) shift; extra=("$@"); break ;;
    --seconds|-t) seconds=$2; shift 2 ;;
    -j|--jobs) jobs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --replay) replay=1; shift ;;
    --list) printf '%s\n' "${TARGETS[@]}"; exit 0 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "Unknown option $1 (see --help)." >&2; exit 2 ;;
    *) chosen+=("$1"); shift ;;
  esac
done
[ ${#chosen[@]} -gt 0 ] || chosen=("${TARGETS[@]}")
for t in "${chosen[@]}"; do
  printf '%s\n' "${TARGETS[@]}" | grep -qx "$t" || { echo "No fuzz target $t (see --list)." >&2; exit 2; }
done

if [ -z "$build" ]; then
  bash scripts/setup.sh --test-tools
  build=$source_dir/build-sanitize
  if [ ! -f "$build/build.ninja" ]; then
    CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON -DVELMORA_BUILD_BENCHMARKS=OFF > /dev/null
  fi
  cmake --build "$build" --parallel "$jobs" --target $(printf 'fuzz_%s ' "${chosen[@]}") > /dev/null
fi
build=$(cd "$build" && pwd)
work=$build/fuzz
mkdir -p "$work/corpus" "$work/artifacts" "$work/logs"
# The replay and the smoke run of one target may run at once (two ctest
# tests): each keeps its log and status files apart.
mode=$([ "$replay" = 1 ] && echo replay || echo fuzz)

# One process's seeds, gathered afresh: the replay and the smoke run of the
# same target may run at once.
seeds=$(mktemp -d "${TMPDIR:-/tmp}/velmora-seeds-XXXXXX")
trap 'rm -rf "$seeds"' EXIT

# The first records of a PDB entry up to its 50th ATOM record: real headers and
# coordinates, small enough for the fuzzer's input length.
entry_start() {
  # The reader of the entry stops early when awk has had enough.
  { case "$1" in *.gz) gzip -dc "$1" ;; *) cat "$1" ;; esac || true; } 2> /dev/null |
    awk '/^ATOM/ && ++n > 50 { exit } { print }'
}

gather_seeds() {
  local t=$1 dir=$seeds/$1 w=$source_dir/workdir
  mkdir -p "$dir"
  case "$t" in
    ccc_file) cp "$w"/Data/*.ccc "$w/Demo/1TRN_A.ccc" "$dir/" ;;
    pdb_entry)
      local pymol=/usr/share/pymol/test/dat theseus=/usr/share/doc/theseus/examples f
      for f in "$pymol"/{names,odd01,odd02,pept,small02,tiny}.pdb; do [ -f "$f" ] && cp "$f" "$dir/"; done
      for f in "$w/Demo/1TRN_A.ent" "$pymol"/{3al1,1tii,il2,helix_amber}.pdb "$theseus"/cytochromes/d1cih__.pdb.gz \
               "$theseus"/ldh/1civ_A.pdb.gz "$theseus"/trypsins/1A0J_A.pdb.gz; do
        [ -f "$f" ] && entry_start "$f" > "$dir/start-$(basename "${f%.gz}")"
      done ;;
    score_matrix) cp "$w"/ScoreMatrix/*.txt "$dir/" ;;
    template_options) cp "$w/Setting/PSetting.txt" "$dir/" ;;
    aco_setting) cp "$w/Setting/ACOSetting.txt" "$dir/" ;;
    color_file) cp "$w/Setting/color.txt" "$w/Setting/default_color.txt" "$dir/" ;;
    target_sequence) cp "$w/Demo/input.txt" "$dir/" ;;
  esac
  if [ -d "$source_dir/fuzz/seeds/$t" ]; then cp "$source_dir/fuzz/seeds/$t"/* "$dir/" 2>/dev/null || true; fi
}

# Folders of inputs a run starts from: seeds and regression cases.
inputs() {
  echo "$seeds/$1"
  [ -d "$source_dir/fuzz/regressions/$1" ] && echo "$source_dir/fuzz/regressions/$1"
  return 0
}

run_one() {
  local t=$1 binary=$build/fuzz/fuzz_$1 log=$work/logs/$1.$mode.log
  [ -x "$binary" ] || { echo "$t: $binary is missing (configure with -DVELMORA_FUZZ=ON and build)" > "$log"; return 1; }
  local dirs
  mapfile -t dirs < <(inputs "$t")
  if [ "$replay" = 1 ]; then
    # Every seed and regression input once, by name.
    local files
    mapfile -t files < <(find "${dirs[@]}" -type f | sort)
    "$binary" -rss_limit_mb=2048 -timeout=60 "${files[@]}" > "$log" 2>&1
  else
    mkdir -p "$work/corpus/$t" "$work/artifacts/$t"
    "$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/$t/" "${extra[@]}" "$work/corpus/$t" "${dirs[@]}" > "$log" 2>&1
  fi
}

report() {
  local t=$1 status=$2 log=$work/logs/$1.$mode.log
  if [ "$replay" = 1 ]; then
    local n
    n=$(grep -c '^Running: ' "$log" || true)
    if [ "$status" = 0 ]; then printf '%-18s ok: %s inputs replayed\n' "$t" "$n"; else
      printf '%-18s FAILED replaying its inputs; see %s\n' "$t" "$log"; fi
    return
  fi
  local execs corpus
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(find "$work/corpus/$t" -type f | wc -l)
  if [ "$status" = 0 ]; then
    printf '%-18s ok: %s executions in %ss, corpus %s inputs\n' "$t" "${execs:-?}" "$seconds" "$corpus"
  else
    printf '%-18s FOUND A FAULT after %s executions: %s\n' "$t" "${execs:-?}" \
      "$(grep -o "Test unit written to .*" "$log" | tail -1 | sed 's/Test unit written to //')"
    printf '%-18s   log: %s\n' "" "$log"
  fi
}

for t in "${chosen[@]}"; do gather_seeds "$t"; done

if [ "$replay" = 1 ]; then
  echo "Replaying the seeds and regression inputs of ${#chosen[@]} target(s) ..."
else
  echo "Fuzzing ${#chosen[@]} target(s) for ${seconds}s each, $jobs at a time ..."
fi
failed=0
running=0
for t in "${chosen[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  rm -f "$work/logs/$t.$mode.status"
  ( status=0; run_one "$t" || status=$?; echo "$status" > "$work/logs/$t.$mode.status" ) &
  running=$((running + 1))
done
wait
for t in "${chosen[@]}"; do
  status=$(cat "$work/logs/$t.$mode.status" 2>/dev/null || echo 1)
  report "$t" "$status"
  [ "$status" = 0 ] || failed=1
done
exit "$failed"
