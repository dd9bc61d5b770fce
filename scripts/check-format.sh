#!/usr/bin/env bash
# Fails, listing them, when C++ files differ from what clang-format (14, the settings of
# .clang-format) makes of them.
#   scripts/check-format.sh                  every C++ file of the tree
#   scripts/check-format.sh --changed [REF]  the files changed since REF (default HEAD), untracked too
#   scripts/check-format.sh FILE...          these files
# Mend with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=clang-format-14
command -v "$fmt" >/dev/null || fmt=clang-format
if ! command -v "$fmt" >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
pattern='\.(cpp|h|hpp|cc|inl)$'
list() {
  if [ $# -gt 0 ] && [ "$1" = "--changed" ]; then
    git diff --name-only --diff-filter=d "${2:-HEAD}" --
    git ls-files --others --exclude-standard
  elif [ $# -gt 0 ]; then
    printf '%s\n' "$@"
  elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    find . -path ./build\* -prune -o -type f -print | sed 's|^\./||'
  fi
}
files=$(list "$@" | grep -E "$pattern" | sort -u || true)
[ -z "$files" ] && exit 0
jobs=$(nproc 2>/dev/null || echo 4)
bad=$(printf '%s\n' "$files" | tr '\n' '\0' | FMT="$fmt" xargs -0 -n 16 -P "$jobs" sh -c \
  'for f; do [ -f "$f" ] || continue; "$FMT" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' _)
if [ -n "$bad" ]; then
  echo "check-format: these files are not formatted ($fmt -i FILE... mends them):" >&2
  printf '  %s\n' $bad >&2
  exit 1
fi
count=$(printf '%s\n' "$files" | wc -l)
echo "check-format: $count files formatted"
