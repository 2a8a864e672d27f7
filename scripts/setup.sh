#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
# As root it installs what is missing; as another user it prints the command.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev libxkbcommon-dev fonts-liberation2
  libxml2-dev libxml2-utils libxmlsec1-dev libxmlsec1-openssl libssl-dev
  libcurl4-openssl-dev libarchive-dev libpq-dev postgresql-15
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  poppler-utils python3-pyftpdlib
  xvfb xauth qt6-qpa-plugins libxcb-cursor0
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these packages are missing; install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
