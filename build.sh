#!/usr/bin/env bash
# build.sh: the project's commands.
#   ./build.sh run [MAILBOX_DIR]             build everything and open the dialog in the test host
#   ./build.sh test [native|sanitize|win32]  build every flavour (or one) and run its tests
#   ./build.sh fuzz [SECONDS]                every fuzz target for SECONDS (default 600), side by side
#   ./build.sh bench [REPEATS] [large] [classic]
#                                            the loader benchmarks, then the dialog's actions on a
#                                            large and a small mailbox under Wine (median of
#                                            REPEATS, default 5; large: 1,000,000 entries;
#                                            classic: Wine's theme off)
#   ./build.sh soak [COUNT]                  the dialog opened and closed COUNT times (default
#                                            1000) in one host process under Wine: objects,
#                                            memory, fields and host state checked
#   ./build.sh dist                          the release build, its tests, and its package
#                                            build/dist/Tolvar-VERSION.zip (one folder
#                                            Tolvar-VERSION of Tolvar.dll, Tolvar.txt,
#                                            LICENSE.txt, THIRD-PARTY-NOTICES.txt), the DLL's
#                                            symbols and source lines beside it
#                                            (Tolvar.dll.debug) and the test kit for Windows
#                                            beside them (Tolvar-VERSION-tests.zip)
# Each installs what is missing first (tools/setup.sh).
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)
FLAVOURS=(native sanitize win32)

# configure FLAVOUR CMAKE_ARGS...: cmake's chatter goes to build/FLAVOUR-configure.log, which is
# shown whole when the configuration fails.
configure() {
    local flavour=$1; shift
    local log=build/$flavour-configure.log
    mkdir -p build
    if ! cmake -S . -B "build/$flavour" "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "build.sh: configuring $flavour failed (log: $log)" >&2
        return 1
    fi
}
configure_native() {
    configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAR_BENCH=ON
}
configure_sanitize() {
    local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    CC=clang CXX=clang++ configure sanitize -DCMAKE_BUILD_TYPE=Debug -DTOLVAR_FUZZ=ON \
        "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags"
}
configure_win32() {
    configure win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
}
# The release flavour is the win32 one in a folder of its own, which only `dist` builds: the
# package comes from a build that nothing else has touched since its tests ran.
configure_release() {
    configure release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
}
build_flavour() {
    "configure_$1" && cmake --build "build/$1" -j "$jobs"
}

# ctest's own summary ends each flavour's output; the flavour passes when ctest exits with 0.
test_flavour() {
    local flavour=$1
    case $flavour in
    native) (cd build/native && ctest --output-on-failure -j "$jobs") ;;
    sanitize)
        (cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --output-on-failure -j "$jobs") ;;
    # Side by side too: every Wine run has an Xvfb display, a prefix and a wineserver of its
    # own (tools/wine-session.sh), so no test's window takes the activation, the focus or the
    # clipboard from another's. A test that sets no time limit of its own gets 300 s.
    win32|release)
        (cd "build/$flavour" && ctest --output-on-failure -j "$jobs" --timeout 300) ;;
    esac
}

case "${1:-}" in
test)
    flavours=("${FLAVOURS[@]}")
    if [ $# -ge 2 ]; then
        case " ${FLAVOURS[*]} " in
        *" $2 "*) flavours=("$2") ;;
        *) echo "build.sh: no flavour $2 (native, sanitize or win32)" >&2; exit 2 ;;
        esac
    fi
    tools/setup.sh
    summary=() failed=0
    for flavour in "${flavours[@]}"; do
        echo "=== $flavour"
        if ! build_flavour "$flavour"; then
            summary+=("$flavour: build failed"); failed=1
        elif ! test_flavour "$flavour"; then
            summary+=("$flavour: tests failed"); failed=1
        else
            summary+=("$flavour: passed")
        fi
    done
    echo "=== summary"
    printf '%s\n' "${summary[@]}"
    exit "$failed"
    ;;
run)
    tools/setup.sh
    build_flavour native
    build_flavour win32
    exec tools/run-host.sh "${2:-$top/tests/fixtures/sample_mailbox}"
    ;;
fuzz)
    tools/setup.sh
    build_flavour sanitize
    seconds=${2:-600}
    # Each target runs for SECONDS, as many at once as there are cores, on its corpus in
    # build/fuzz-corpus and its seeds (tests/fuzz/CMakeLists.txt lists them in seeds.txt). Its
    # output, and any crashing input, go to build/fuzz-logs; one line a target sums it up.
    logs=build/fuzz-logs
    mkdir -p "$logs"
    names=()
    while read -r name seeds; do
        names+=("$name")
        corpus=build/fuzz-corpus/$name
        mkdir -p "$corpus"
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
        echo "=== $name: $seconds s"
        ( status=0
          "build/sanitize/tests/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
              -artifact_prefix="$logs/$name-" "$corpus" $seeds </dev/null >"$logs/$name.log" 2>&1 ||
              status=$?
          echo "$status" >"$logs/$name.status" ) &
    done <build/sanitize/tests/fuzz/seeds.txt
    wait
    echo "=== summary"
    failed=0
    for name in "${names[@]}"; do
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$logs/$name.log")
        if [ "$(cat "$logs/$name.status")" = 0 ]; then
            echo "$name: passed, ${runs:-?} executions, ${rate:-?} a second"
        else
            echo "$name: FAILED after ${runs:-?} executions (log: $logs/$name.log)"
            failed=1
        fi
    done
    exit "$failed"
    ;;
bench)
    tools/setup.sh
    build_flavour native
    build_flavour win32
    build/native/tools/bench/tolvar_bench
    build/native/tools/bench/tolvar_search_bench
    tools/bench/dialog-bench.sh "${2:-5}" ${3:+"$3"} ${4:+"$4"}
    ;;
soak)
    tools/setup.sh
    build_flavour win32
    tools/soak.sh "${2:-1000}"
    ;;
dist)
    # The build makes the package (dist/CMakeLists.txt) and its tests check it; it is handed
    # out only when they all pass.
    # An older package goes first, so that a failed build leaves none behind. The DLL's symbols
    # (Tolvar.dll.debug, which the shipped DLL names) go beside the package, for reading a
    # crash address of that DLL later.
    tools/setup.sh
    version=$(sed -n 's/^project(Tolvar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    package=Tolvar-$version.zip
    rm -f build/dist/Tolvar-*.zip build/dist/Tolvar.dll.debug
    echo "=== release"
    build_flavour release
    if ! test_flavour release; then
        echo "build.sh: the release build's tests failed; no package" >&2
        exit 1
    fi
    mkdir -p build/dist
    cp "build/release/dist/$package" build/release/dist/Tolvar.dll.debug build/dist/
    cp "build/release/tests/wine/kit/Tolvar-$version-tests.zip" build/dist/
    echo "=== build/dist/$package"
    cmake -E tar tvf "build/dist/$package"
    ;;
*)
    sed -n '2,/^# Each installs/p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
