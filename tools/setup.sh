#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing. Works as root or through sudo.
# `tools/setup.sh web` also installs the browser build's toolchain and its test browser.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libdeflate-dev libx11-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin espeak-ng sox libsox-fmt-all vorbis-tools gettext fonts-noto-core
  festival festvox-us-slt-hts festvox-italp16k festvox-ru
  fonts-comic-neue python3 xvfb xauth
)
if [ "${1:-}" = web ]; then
  # Debian's emscripten needs acorn on NODE_PATH (tools/web.sh sets it); stb_vorbis decodes Ogg in
  # the module; the browser tests run in chromium, firefox-esr and WebKit (through WebKitWebDriver).
  packages+=(emscripten node-acorn libstb-dev chromium firefox-esr webkit2gtk-driver)
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi

# The browser tests' drivers, from npm at the versions the lock file names.
install_web_test_driver() {
  [ "${1:-}" = web ] || return 0
  local driver installed=yes
  for driver in playwright-core puppeteer-core selenium-webdriver; do
    [ -d "tests/web/node_modules/$driver" ] || installed=no
  done
  [ "$installed" = yes ] && return 0
  echo "setup: installing the browser test's driver (npm)"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  install_web_test_driver "${1:-}"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_web_test_driver "${1:-}"
