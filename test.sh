#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in Release,
# then again with AddressSanitizer and UndefinedBehaviorSanitizer (which
# also replays the fuzzing corpora).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
curvix_install_missing
curvix_comma_locale

export QT_QPA_PLATFORM=offscreen
# A tool, font or locale that a test checks against fails that test here, never skips it.
export CURVIX_STRICT=1
# No test reaches the user's own settings, saved state or instance locks: the store, the
# locks and the XDG folders lie in a folder of this run, removed at the end.
mkdir -p build
test_home=$(mktemp -d "$PWD/build/test-home.XXXXXX")
trap 'rm -rf "$test_home"' EXIT
mkdir -m 0700 "$test_home/runtime" "$test_home/config"
export XDG_CONFIG_HOME="$test_home/config"
export XDG_RUNTIME_DIR="$test_home/runtime"
export CURVIX_REGISTRY_DIR="$XDG_CONFIG_HOME/curvix"
export CURVIX_LOCK_DIR="$XDG_RUNTIME_DIR/curvix"
jobs=$(nproc)

curvix_configure build/release "${CURVIX_RELEASE_OPTIONS[@]}"
curvix_build build/release
ctest --test-dir build/release -j "$jobs" --output-on-failure --no-tests=error --timeout 600

# Allocation failures must reach the code as null, as they would in a real run.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
curvix_configure build/asan -DCMAKE_BUILD_TYPE=Debug -DCURVIX_SANITIZE=ON -DCURVIX_TESTS=ON -DCURVIX_BENCH=OFF
curvix_build build/asan
ctest --test-dir build/asan -j "$jobs" --output-on-failure --no-tests=error --timeout 900
