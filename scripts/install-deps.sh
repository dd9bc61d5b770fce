#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
# Safe to run again: with everything present it does nothing.
# --art also installs the tools that redraw the generated UI pictures (rsvg-convert).
set -euo pipefail
pkgs=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
      libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libspdlog-dev libglm-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      clang-format fonts-wqy-microhei fonts-dejavu-core ca-certificates python3)
for arg in "$@"; do
  case "$arg" in
    --art) pkgs+=(librsvg2-bin) ;;
    *) echo "install-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
