#!/usr/bin/env bash
# Fake phones for trying the program without a phone: starts the built vantu-fakephone program
# and attaches its phones to your own adb server (the adb on PATH, its default port).
#
#   tools/fakephones.sh up N    start N fake phones, connect them, print one serial per line
#                               (each phone's picture has a tint of its own; the screen sizes
#                               take turns: 1080x2400, 720x1280, 540x1200)
#   tools/fakephones.sh down    disconnect and stop the fake phones that "up" started
#
# The real device-side server file cannot be shipped, so "up" places a clearly marked stand-in
# build/bin/scrcpy-server when none is there (the fake phones only check that it was pushed);
# "down" removes it again. Set VANTU_BUILD_DIR to use another build folder than build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTU_BUILD_DIR:-$root/build}
program=$build/bin/vantu-fakephone
state=$build/fakephones
standin=$build/bin/scrcpy-server
marker="Vantu stand-in for the device-side server"
max_phones=256

die() {
  echo "fakephones: $*" >&2
  exit 1
}

# True when the pid file names a running vantu-fakephone.
running_pid() {
  [ -f "$state/pid" ] || return 1
  local pid
  pid=$(cat "$state/pid")
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 1
  tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q "vantu-fakephone" || return 1
  echo "$pid"
}

up() {
  local count=${1:-}
  [[ "$count" =~ ^[0-9]+$ ]] && [ "$count" -ge 1 ] && [ "$count" -le "$max_phones" ] ||
    die "usage: fakephones.sh up N (1 to $max_phones phones)"
  [ -x "$program" ] || die "$program is missing: build first (cmake --build build)"
  command -v adb >/dev/null || die "adb is not on PATH"
  if running_pid >/dev/null; then
    die "fake phones are already up; run 'fakephones.sh down' first"
  fi
  rm -rf "$state"
  mkdir -p "$state"
  local sizes=(1080x2400 720x1280 540x1200) specs=() i
  for ((i = 0; i < count; i++)); do
    specs+=(--phone "screen=${sizes[i % ${#sizes[@]}]}")
  done
  setsid "$program" --state-root "$state/phones" --count "$count" "${specs[@]}" \
    </dev/null >"$state/out.log" 2>&1 &
  echo $! >"$state/pid"
  local waited=0
  until grep -q '^ready$' "$state/out.log"; do
    if ! running_pid >/dev/null || [ "$waited" -ge 100 ]; then
      cat "$state/out.log" >&2
      down >/dev/null 2>&1 || true
      die "the fake phones did not start"
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  if [ ! -e "$standin" ]; then
    echo "$marker: not the real server. The fake phones only check that it was pushed." >"$standin"
    touch "$state/stand-in-placed"
  fi
  adb start-server >/dev/null 2>&1 || die "adb start-server failed"
  : >"$state/serials"
  local serial
  for serial in $(awk '$1 == "phone" {print $3}' "$state/out.log"); do
    if ! adb connect "$serial" | grep -q "connected to"; then
      down >/dev/null 2>&1 || true
      die "adb connect $serial failed"
    fi
    echo "$serial" >>"$state/serials"
  done
  cat "$state/serials"
}

down() {
  local pid
  if [ -f "$state/serials" ]; then
    local serial
    while read -r serial; do
      adb disconnect "$serial" >/dev/null 2>&1 || true
    done <"$state/serials"
  fi
  if pid=$(running_pid); then
    kill "$pid" 2>/dev/null || true
    local waited=0
    while [ -d "/proc/$pid" ] && [ "$waited" -lt 30 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    [ -d "/proc/$pid" ] && kill -9 "$pid" 2>/dev/null || true
  fi
  if [ -f "$state/stand-in-placed" ] && grep -q "^$marker" "$standin" 2>/dev/null; then
    rm -f "$standin"
  fi
  rm -f "$state/pid" "$state/serials" "$state/stand-in-placed"
}

case "${1:-}" in
  up) up "${2:-}" ;;
  down) down ;;
  *) die "usage: fakephones.sh up N | down" ;;
esac
