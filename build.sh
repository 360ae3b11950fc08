#!/usr/bin/env bash
# build.sh: the project's commands.
#   ./build.sh run [MAILBOX_DIR]   build everything and open the dialog in the test host
#   ./build.sh test                build every flavour and run all the tests
#   ./build.sh fuzz [SECONDS]      a longer fuzz run of every fuzz target (default 600 s each)
#   ./build.sh bench               the loader benchmarks
# Each installs what is missing first (tools/setup.sh).
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

configure_native() {
    cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAR_BENCH=ON >/dev/null
    cmake --build build/native -j "$jobs"
}
configure_sanitize() {
    CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTOLVAR_FUZZ=ON \
        "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
        "-DCMAKE_C_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null
    cmake --build build/sanitize -j "$jobs"
}
configure_win32() {
    cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/win32 -j "$jobs"
}

# ctest's own summary stays in the output; the totals of all runs are added up at the end.
passed=0 failed=0
run_ctest() {
    local dir=$1 parallel=$2; shift 2
    local log=$dir/ctest-output.txt
    set +e
    (cd "$dir" && "$@" ctest --output-on-failure -j "$parallel") 2>&1 | tee "$log"
    local rc=${PIPESTATUS[0]}
    set -e
    local line
    line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
    if [ -n "$line" ]; then
        local total fail
        total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
        fail=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
        passed=$((passed + total - fail)); failed=$((failed + fail))
    elif [ "$rc" -ne 0 ]; then
        failed=$((failed + 1))
    fi
    return 0
}

case "${1:-}" in
test)
    tools/setup.sh
    configure_native
    run_ctest build/native "$jobs"
    configure_sanitize
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build/sanitize "$jobs"
    configure_win32
    # One at a time: Wine's programs share one desktop, and a window of one test would take
    # the activation and the keyboard focus away from another's dialog.
    run_ctest build/win32 1 xvfb-run -a -s "-screen 0 1280x1024x24"
    echo "tests: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    ;;
run)
    tools/setup.sh
    configure_native
    configure_win32
    exec tools/run-host.sh "${2:-$top/tests/fixtures/sample_mailbox}"
    ;;
fuzz)
    tools/setup.sh
    configure_sanitize
    seconds=${2:-600}
    for target in build/sanitize/tests/fuzz/fuzz_*; do
        corpus=build/fuzz-corpus/$(basename "$target")
        mkdir -p "$corpus"
        "$target" -max_total_time="$seconds" "$corpus" "$top/tests/fuzz/seeds"
    done
    ;;
bench)
    tools/setup.sh
    configure_native
    build/native/tools/bench/tolvar_bench
    ;;
*)
    sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
