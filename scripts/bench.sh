#!/usr/bin/env bash
# Builds Release and runs the benchmarks, then prints per benchmark the cost per sample,
# the real-time factor (audio seconds per processing second, at 48 kHz unless the
# benchmark reports its own) and the ratio to its reference chain where it has one.
# Benchmarks of data hand-over count parameters, not samples, and stay out of the summary.
# Extra arguments go to the benchmark binary (e.g. --benchmark_filter=Processor).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${QO_BUILD_DIR:-build}"
# the build a user installs: profile-guided, as scripts/build.sh makes it
QO_BUILD_DIR="$build_dir" bash scripts/build.sh -DQO_BUILD_BENCHMARKS=ON >/dev/null

results="$build_dir/benchmarks.json"
# The editor benchmarks open a window.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  runner=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
"${runner[@]}" "$build_dir/bench/qo_benchmarks" --benchmark_out="$results" --benchmark_out_format=json \
  --benchmark_min_time=0.2 "$@"

python3 - "$results" <<'PY'
import json, re, sys

with open(sys.argv[1]) as f:
    runs = [r for r in json.load(f)["benchmarks"] if r.get("run_type", "iteration") == "iteration"]

def is_ours(key):
    return not key.startswith(("juce", "empty", "ref"))

def per_sample(run):
    keys = [k for k in run if k.endswith("ns_per_sample") and is_ours(k)]
    if keys:
        return run[min(keys, key=len)]
    block = re.search(r"block:(\d+)", run["name"])
    if "qo_ns_per_block" in run and block:
        return run["qo_ns_per_block"] / int(block.group(1))
    if run.get("items_per_second") and not re.search(r"Data|Order", run["name"]):
        return 1e9 / run["items_per_second"]
    return None

def realtime(run, ns):
    if "realtime_factor" in run:
        return run["realtime_factor"]
    return 1e9 / (ns * run.get("sample_rate", 48000.0))

def ratio(run):
    keys = [k for k in run if k == "ratio" or "_over_" in k]
    return run[keys[0]] if keys else None

print()
print(f"{'benchmark':58} {'ns/sample':>10} {'x realtime':>11} {'ratio':>8}")
for run in runs:
    ns = per_sample(run)
    if ns is None:
        continue
    rt = realtime(run, ns)
    r = ratio(run)
    print(f"{run['name'][:58]:58} {ns:10.2f} {rt:11.0f} {'' if r is None else f'{r:8.2f}'}")
PY
