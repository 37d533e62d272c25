#!/usr/bin/env bash
# Sets up a fresh Debian machine for ovrin (installing only what is missing),
# builds it, and then either runs the prover or runs every test.
#   ./dev.sh run [ovrin arguments...]   build, then run build/ovrin
#   ./dev.sh test                       build, then run all tests
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
          libbenchmark-dev libutf8proc-dev libcli11-dev z3)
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

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >&2

case "${1:-}" in
  run)
    shift
    exec build/ovrin "$@"
    ;;
  test)
    cd build
    ctest --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 run [ARGS...] | $0 test" >&2
    exit 2
    ;;
esac
