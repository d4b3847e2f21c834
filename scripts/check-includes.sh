#!/usr/bin/env bash
# Lists the includes between the folders of src/ (a folder is a unit: src/flow, src/window/plot) and
# fails if any folders include each other in a circle, naming the folders of each circle. With
# --list, prints every arrow "from -> to (count)" as well.
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)"
arrows="$(mktemp)"
trap 'rm -f "$arrows"' EXIT
while IFS= read -r -d '' file; do
  from="$(dirname "${file#"$src"/}")"
  sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file" | while IFS= read -r included; do
    to="$(dirname "$included")"
    if [ "$to" != "." ] && [ "$to" != "$from" ]; then
      echo "$from $to"
    fi
  done
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0) | sort >"$arrows"
if [ "${1:-}" = "--list" ]; then
  uniq -c "$arrows" | awk '{ print $2 " -> " $3 " (" $1 ")" }'
fi
if loops="$(uniq "$arrows" | tsort 2>&1 >/dev/null)"; then
  echo "includes between $(cut -d' ' -f1 "$arrows" | sort -u | wc -l) folders: no circle"
else
  echo "folders that include each other in a circle:"
  # tsort names each circle it meets as a line of its own, then the folders of the circle.
  awk '/input contains a loop/ { if (circle != "") print "  " circle; circle = ""; next }
       { sub(/^tsort: /, ""); circle = circle == "" ? $0 : circle " -> " $0 }
       END { if (circle != "") print "  " circle }' <<<"$loops" | sort -u
  exit 1
fi
