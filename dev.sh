#!/usr/bin/env bash
# Sets up a fresh Debian machine for ovrin (installing only what is missing),
# builds it, and then runs the prover or the tests.
#   ./dev.sh run [ovrin arguments...]   build, then run build/ovrin
#   ./dev.sh test                       build, then run all tests
#   ./dev.sh sanitize                   build with clang++ and the address and
#                                       undefined-behaviour sanitizers in
#                                       build-sanitize/, then run all tests there
#   ./dev.sh record-answers             build, then run all tests with the real
#                                       z3 answering where they replay a recorded
#                                       answer, rewriting tests/prover/answers/
# OVRIN_WERROR=ON in the environment turns warnings into errors (CI does so).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
  run | test | sanitize | record-answers) ;;
  *)
    echo "usage: $0 run [ARGS...] | $0 test | $0 sanitize | $0 record-answers" >&2
    exit 2
    ;;
esac

packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
          libbenchmark-dev libutf8proc-dev libcli11-dev z3)
[ "$mode" = sanitize ] && packages+=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "installing: ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >&2
fi

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DOVRIN_WERROR=${OVRIN_WERROR:-OFF}")
if [ "$mode" = sanitize ]; then
  build=build-sanitize
  options+=(-DCMAKE_CXX_COMPILER=clang++ -DOVRIN_SANITIZE=ON)
fi
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" >&2

case "$mode" in
  run)
    shift
    exec build/ovrin "$@"
    ;;
  test | sanitize | record-answers)
    [ "$mode" != record-answers ] || export OVRIN_RECORD_ANSWERS=1
    cd "$build"
    exec ctest --output-on-failure -j"$(nproc)"
    ;;
esac
