#!/usr/bin/env bash
# Runs one command inside a network namespace of its own, so that the adb server on
# 127.0.0.1:5037 and the phones' abstract socket names of one test never meet those of
# another test or of the user. Inside, only loopback exists. The mount namespace is its own
# too (private propagation), so a test may bind-mount over system folders (such as the
# trusted certificates) without the change reaching anyone else. HOME and TMPDIR point at a
# fresh folder, where the adb server keeps its keys and its log.
#
# Every process still running in the namespace when the command ends (the adb server
# first, then anything a test left behind) is stopped, and the folder is removed.
#
#   netns-run.sh COMMAND [ARGS...]
set -u

if [ "${1:-}" != "--inside-namespace" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    exec unshare --net --mount --propagation private -- "$0" --inside-namespace "$@"
  fi
  exec unshare --user --map-root-user --net --mount --propagation private -- "$0" \
    --inside-namespace "$@"
fi
shift

ip link set lo up || { echo "netns-run: cannot bring loopback up" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantu-test.XXXXXX") || exit 1
export HOME="$scratch/home" TMPDIR="$scratch/tmp"
mkdir -p "$HOME" "$TMPDIR"
export VANTU_TEST_SCRATCH="$scratch"
# The adb client must find the server this test starts, on its default port.
unset ADB_SERVER_SOCKET ANDROID_ADB_SERVER_PORT ANDROID_ADB_SERVER_ADDRESS ANDROID_SERIAL

"$@"
status=$?

# The adb server outlives the command that started it.
if command -v adb >/dev/null 2>&1; then
  timeout 5 adb kill-server >/dev/null 2>&1
fi

# Stop whatever else still runs in this namespace (and only in this one).
own_ns=$(readlink /proc/self/ns/net)
sweep() {
  local signal=$1 pid
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    [ "$pid" = "$$" ] && continue
    [ "$(readlink "$dir/ns/net" 2>/dev/null)" = "$own_ns" ] || continue
    # Our own ancestors (unshare) share the namespace too.
    case " $(ancestors) " in *" $pid "*) continue ;; esac
    kill "-$signal" "$pid" 2>/dev/null
  done
}
ancestors() {
  local p=$$ list=""
  while [ -n "$p" ] && [ "$p" != 0 ]; do
    list="$list $p"
    p=$(awk '/^PPid:/ {print $2}' "/proc/$p/status" 2>/dev/null)
  done
  echo "$list"
}
sweep TERM
sleep 0.2
sweep KILL

rm -rf "$scratch"
exit $status
