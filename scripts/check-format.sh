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
# --changed asks git what changed: without git, or outside a git checkout, there is no answer,
# and checking nothing would pass a misformatted change.
need_git() {
  if ! command -v git >/dev/null; then
    echo "check-format: --changed needs git, which is not installed (scripts/install-deps.sh installs it)" >&2
    exit 2
  fi
  local why
  if ! why=$(git rev-parse --is-inside-work-tree 2>&1); then
    echo "check-format: --changed needs a git checkout, and git says of $(pwd): $why" >&2
    echo "check-format: (scripts/check-format.sh without --changed checks every file)" >&2
    exit 2
  fi
}
all=""
if [ $# -gt 0 ] && [ "$1" = "--changed" ]; then
  need_git
  ref=${2:-HEAD}
  if ! changed=$(git diff --name-only --diff-filter=d "$ref" --) ||
    ! untracked=$(git ls-files --others --exclude-standard); then
    echo "check-format: git could not list the files changed since $ref" >&2
    exit 2
  fi
  all=$(printf '%s\n%s\n' "$changed" "$untracked")
elif [ $# -gt 0 ]; then
  all=$(printf '%s\n' "$@")
elif command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  all=$(git ls-files --cached --others --exclude-standard)
else
  # A tree without git (a copied or unpacked source tree): every file outside the build trees.
  all=$(find . -path ./build\* -prune -o -type f -print | sed 's|^\./||')
fi
files=$(printf '%s\n' "$all" | grep -E "$pattern" | sort -u || true)
[ -z "$files" ] && { echo "check-format: no C++ files to check"; exit 0; }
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
