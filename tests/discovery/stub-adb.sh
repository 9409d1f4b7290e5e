#!/bin/sh
# Stands at the adb path of a test, copied into a folder of its own: every call is logged in
# calls.log there; "connect" and "mdns" answer from NAME.out with exit code NAME.rc (0 when
# absent) once NAME.out exists, after NAME.sleep seconds, or never when NAME.hang exists;
# everything else goes to Debian's adb.
dir=$(dirname "$0")
printf '%s\n' "$*" >> "$dir/calls.log"
case "$1" in
connect|mdns)
  if [ -f "$dir/$1.hang" ]; then
    exec sleep 60
  fi
  if [ -f "$dir/$1.out" ]; then
    if [ -f "$dir/$1.sleep" ]; then
      sleep "$(cat "$dir/$1.sleep")"
    fi
    cat "$dir/$1.out"
    exit "$(cat "$dir/$1.rc" 2>/dev/null || echo 0)"
  fi
  ;;
esac
exec /usr/bin/adb "$@"
