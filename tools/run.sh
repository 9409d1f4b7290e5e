#!/usr/bin/env bash
# Installs what is missing, builds the program into build/ and starts it.
#
# Without VANTU_API_BASE_URL (unset or empty) the program talks to a local stand-in for the
# account service, vantu-fakebackend, started here with its state in build/fakebackend/ and
# stopped when the program ends. With the variable set, nothing is started and the program
# uses that backend.
#
# With the stand-in, a HOME whose settings hold no account yet becomes a demo workstation first
# (vantu-demo-session): signed in to a new demo account of the stand-in, usage declaration
# accepted, so that the program opens on the workbench. VANTU_RUN_DEMO=0 leaves the HOME as it
# is, for the program's own first run (sign-up, usage declaration).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target vantu vantu-fakebackend \
  vantu-demo-session

if [ -n "${VANTU_API_BASE_URL:-}" ]; then
  echo "Backend: $VANTU_API_BASE_URL (from VANTU_API_BASE_URL)"
  exec build/bin/vantu "$@"
fi

state="$root/build/fakebackend"
mkdir -p "$state"
out="$state/stdout.txt"
: >"$out"
build/bin/vantu-fakebackend --state-dir "$state" >"$out" 2>"$state/stderr.txt" &
backend_pid=$!

stop_backend() {
  if kill -0 "$backend_pid" 2>/dev/null; then
    kill -TERM "$backend_pid" 2>/dev/null || true
    wait "$backend_pid" 2>/dev/null || true
  fi
}
trap stop_backend EXIT

url=""
for _ in $(seq 1 100); do
  line=$(head -n 1 "$out" 2>/dev/null || true)
  if [[ "$line" == listening\ * ]]; then
    url=${line#listening }
    break
  fi
  if ! kill -0 "$backend_pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "The local stand-in backend did not start within 10 s:" >&2
  cat "$state/stderr.txt" >&2 || true
  exit 1
fi

# A HOME without an account becomes a demo workstation of the stand-in (status 3: it has one).
demo=""
if [ "${VANTU_RUN_DEMO:-1}" != 0 ]; then
  demo_status=0
  demo=$(VANTU_API_BASE_URL="$url" build/bin/vantu-demo-session 2>"$state/demo-stderr.txt") \
    || demo_status=$?
  if [ "$demo_status" -ne 0 ]; then
    demo=""
    if [ "$demo_status" -ne 3 ]; then
      echo "No demo account was prepared; the program starts with its own first run:" >&2
      cat "$state/demo-stderr.txt" >&2 || true
    fi
  fi
fi

cat <<BANNER
================================================================================
  LOCAL STAND-IN BACKEND: vantu-fakebackend at $url
  This is NOT the real account service. Accounts made here are fake and stay in
  $state
  Request log: $state/requests.log
  To use a real backend: VANTU_API_BASE_URL=https://... tools/run.sh
================================================================================
BANNER
if [ -n "$demo" ]; then
  cat <<DEMO
  DEMO WORKSTATION: signed in as ${demo#demo }, usage
  declaration accepted. First run instead: VANTU_RUN_DEMO=0 and a new HOME.
================================================================================
DEMO
fi

export VANTU_API_BASE_URL="$url"
# The program runs as a child, so that the stand-in is stopped after it; an interrupt of this
# script is passed on to the program, and the script exits with the program's status.
build/bin/vantu "$@" &
program_pid=$!
trap 'kill -TERM "$program_pid" 2>/dev/null || true' INT TERM
status=0
while :; do
  wait "$program_pid" && status=0 || status=$?
  kill -0 "$program_pid" 2>/dev/null || break
done
exit "$status"
