#!/usr/bin/env bash
# Runs one command inside a network namespace of its own, so that the adb server on
# 127.0.0.1:5037 and the phones' abstract socket names of one test never meet those of
# another test or of the user. Inside, only loopback exists. The mount namespace is its own
# too (private propagation), so a test may bind-mount over system folders (such as the
# trusted certificates) without the change reaching anyone else. HOME and TMPDIR point at a
# fresh folder, where the adb server keeps its keys and its log.
#
# Every process still running in the namespace when the command ends (the adb server
# first, then anything a test left behind) is stopped, and the folder is removed. The same
# clean-up runs when this script gets TERM, INT or HUP.
#
# VANTU_NETNS_DEADLINE_S, when set, is the command's time limit in seconds. CTest kills a test
# that outlives its TIMEOUT with SIGKILL, which leaves no chance to clean up (and the adb
# server, which detaches, would outlive it), so the test registration sets this limit a few
# seconds below the TIMEOUT: at the limit the command is stopped and the clean-up runs; then
# the script waits for CTest's kill, so the test is still reported as a time-out.
#
#   netns-run.sh COMMAND [ARGS...]
set -u

# How long to wait for CTest's own kill after a time-out's clean-up, when run without CTest.
readonly afterDeadlineWaitS=30

if [ "${1:-}" != "--inside-namespace" ]; then
  # unshare without --fork executes the inner script in this very process: a signal sent to
  # this process reaches the inner script's traps.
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

# The namespace as the links in /proc name it, quoted as a find -lname pattern.
own_ns=$(readlink /proc/self/ns/net | sed 's/[][*?\\]/\\&/g')
ancestors() {
  local p=$$ list=""
  while [ -n "$p" ] && [ "$p" != 0 ]; do
    list="$list $p"
    p=$(awk '/^PPid:/ {print $2}' "/proc/$p/status" 2>/dev/null)
  done
  echo "$list"
}
# Signals whatever runs in this namespace (and only in this one), but this script and its
# ancestors. One find for all processes: the machine may run thousands.
sweep() {
  local signal=$1 link pid mine
  mine=" $(ancestors) "
  for link in $(find /proc/[0-9]*/ns/net -maxdepth 0 -lname "$own_ns" 2>/dev/null); do
    pid=${link#/proc/}
    pid=${pid%%/*}
    case "$mine" in *" $pid "*) continue ;; esac
    kill "-$signal" "$pid" 2>/dev/null
  done
}
stop_everything() {
  sweep TERM
  sleep 0.2
  sweep KILL
}

# After the command's own end the adb server is asked to go first; after a signal or at the
# deadline everything is stopped at once.
clean_up() {
  trap '' TERM INT HUP USR1
  if [ "$1" = ended ] && command -v adb >/dev/null 2>&1; then
    timeout 5 adb kill-server >/dev/null 2>&1
  fi
  stop_everything
  rm -rf "$scratch"
}

on_signal() {
  echo "netns-run: $1 received; the command is stopped and its namespace cleaned up" >&2
  clean_up stopped
  exit "$2"
}

on_deadline() {
  echo "netns-run: the command outlived its ${VANTU_NETNS_DEADLINE_S} s; it is stopped and" \
    "its namespace cleaned up" >&2
  clean_up stopped
  # CTest's kill follows within seconds and reports the time-out.
  sleep "$afterDeadlineWaitS"
  exit 124
}

trap 'on_signal TERM 143' TERM
trap 'on_signal INT 130' INT
trap 'on_signal HUP 129' HUP
trap on_deadline USR1

# In the background, so that a trap runs at once instead of after the command; with INT and
# QUIT as they were (a background command would ignore them).
(
  trap - INT QUIT
  exec "$@"
) <&0 &
command_pid=$!
watchdog=""
if [ -n "${VANTU_NETNS_DEADLINE_S:-}" ]; then
  script_pid=$$
  (trap - TERM INT HUP USR1; sleep "$VANTU_NETNS_DEADLINE_S" && kill -USR1 "$script_pid") &
  watchdog=$!
fi

# wait returns early when a trapped signal arrives; the trap then ends the script.
wait "$command_pid"
status=$?
[ -n "$watchdog" ] && kill "$watchdog" 2>/dev/null
clean_up ended
if [ "$status" -gt 128 ] && [ "$status" -lt 160 ]; then
  # The command died of a signal: this script ends with the same one, so that CTest names the
  # crash (a segmentation fault, an abort) instead of an exit code.
  signal=$((status - 128))
  trap - "$signal"
  ulimit -c 0
  kill "-$signal" $$
fi
exit $status
