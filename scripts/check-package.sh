#!/usr/bin/env bash
# Builds the Debian package and tries it as a user would: installs it with apt-get, validates the
# installed desktop entry and AppStream metadata, starts the program from the desktop entry's Exec
# line under xvfb-run as a user who cannot write /usr/bin, loads Sample1 there and waits for the
# result file in that user's documents folder, runs the command-line tool on a sample if the
# package has one, and removes the package again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/package.sh

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
tmp="$(mktemp -d)"
chmod 755 "$tmp"
cleanup() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq karvex-fourier >/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q ./build/karvex-fourier_*.deb

desktop="$(dpkg -L karvex-fourier | grep '^/usr/share/applications/.*\.desktop$')"
metainfo="$(dpkg -L karvex-fourier | grep '^/usr/share/metainfo/.*\.xml$')"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
if command -v man >/dev/null; then man -w karvex-fourier >/dev/null; fi

# Root may write into /usr/bin, where the program lives; another user has to fall back to the
# documents folder.
home="$tmp/home"
mkdir "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# Without its field codes; the entry asks for no files.
exec_line="$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[a-zA-Z]//g')"
cat >"$tmp/session.sh" <<'SESSION'
set -u
$1 &
program=$!
result="$HOME/Documents/ txtDFT.txt"
window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Karvex Fourier Analysis' | head -n 1)"
status=1
if [ -n "$window" ]; then
  echo "The installed program's window is up ($window)."
  xdotool windowfocus --sync "$window"
  sleep 1
  xdotool key alt+s
  sleep 0.5
  xdotool key Return
  for _ in $(seq 1 50); do
    if [ -s "$result" ]; then status=0; break; fi
    sleep 0.2
  done
  if [ $status -eq 0 ]; then echo "Sample1 wrote $result."; else echo "No result file at $result." >&2; fi
else
  echo "The installed program showed no window." >&2
fi
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
exit $status
SESSION
"${as_user[@]}" env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$tmp/session.sh" "$exec_line"
if [ -e "/usr/bin/ txtDFT.txt" ]; then
  echo "The installed program wrote into /usr/bin." >&2
  exit 1
fi

if command -v karvex-fourier-cli >/dev/null; then
  mkdir "$tmp/cli"
  karvex-fourier-cli --sample 1 --frequency --out "$tmp/cli"
  ls "$tmp/cli" | grep -q . || { echo "karvex-fourier-cli wrote nothing." >&2; exit 1; }
  echo "karvex-fourier-cli wrote: $(ls "$tmp/cli")"
fi
echo "The package installs, starts and writes its result file; it is removed again."
