#!/bin/sh
# xvfb_run.sh PROGRAM ARGS...: runs a program under a virtual display. Exits 77 (skipped) when
# xvfb-run is not installed.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not found: skipping"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
