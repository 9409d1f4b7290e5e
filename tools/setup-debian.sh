#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Vantu needs.
# Idempotent: when every package is already installed it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format libssl-dev openssl
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libqt5opengl5-dev
  qttools5-dev qttools5-dev-tools libqt5x11extras5-dev libxcb1-dev libxcb-xfixes0-dev libxcb-xtest0-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  adb
  xvfb xauth x11-utils xdotool libgl1-mesa-dri
  iproute2 util-linux procps psmisc
  fonts-wqy-microhei fonts-font-awesome fonts-noto-color-emoji qttranslations5-l10n
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
