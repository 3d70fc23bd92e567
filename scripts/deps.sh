#!/usr/bin/env bash
# Installs what the build and the tests need, only when something is missing.
set -euo pipefail
packages=(cmake g++ clang ninja-build ccache lld lld-16 pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev libocct-visualization-dev
  zlib1g-dev libpng-dev libpolyclipping-dev libexpat1-dev python3 python3-ezdxf python3-pil hp2xx libwmf-bin libgxps-utils
  libcairo2-dev libjpeg62-turbo-dev poppler-utils ghostscript fonts-droid-fallback libfreetype-dev libfontconfig-dev
  mono-mcs mono-runtime libmono-2.0-dev libosmesa6-dev libglu1-mesa-dev
  libmono-system-windows-forms4.0-cil libgdiplus xvfb libxtst6)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
