#!/usr/bin/env bash
# Builds the browser version into build-web/site (a folder any static server can serve), and with
# `serve` also serves it at http://127.0.0.1:8080/ for trying it; `test` runs the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh web
# Debian's emscripten finds acorn through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="${TT_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$jobs"
case "${1:-}" in
  serve) exec node tests/web/serve.mjs build-web/site 8080 ;;
  # WebKit's browser needs a display; the others run headless beside it.
  test) TT_WEB_SITE="$PWD/build-web/site" exec xvfb-run -a node --test tests/web/ ;;
  "") ;;
  *) echo "usage: tools/web.sh [serve|test]" >&2; exit 2 ;;
esac
