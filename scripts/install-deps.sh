#!/usr/bin/env bash
# Installs the Debian packages the build and its checks need, only when one is missing.
# Safe to run again: with everything present it does nothing. As root it runs apt-get itself;
# otherwise through sudo, and where there is no sudo it names the command to run as root and
# fails.
# --art also installs the tools that redraw the generated UI pictures (rsvg-convert).
set -euo pipefail
pkgs=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
      libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libspdlog-dev libglm-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libharfbuzz-dev libfreetype-dev
      clang-format git fonts-wqy-microhei fonts-dejavu-core ca-certificates python3)
for arg in "$@"; do
  case "$arg" in
    --art) pkgs+=(librsvg2-bin) ;;
    *) echo "install-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done
if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "install-deps: this is not a Debian system (no dpkg-query or apt-get); install these" \
    "packages or their equivalents by hand: ${pkgs[*]}" >&2
  exit 1
fi
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: these packages are missing: ${missing[*]}" >&2
    echo "install-deps: installing them needs root, and there is no sudo here. Run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    echo "install-deps: then run again what you ran." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
# Through env, since sudo does not pass the caller's environment on.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
"${apt[@]}" update -qq
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
