#!/usr/bin/env bash
# Builds the program if needed and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to open the window on; start the program under a virtual display with: xvfb-run -s '-screen 0 1280x1024x24' $root/build/karvex-fourier"
  exit 1
fi
exec "$root/build/karvex-fourier"
