#!/usr/bin/env bash
# scripts/check-format.sh against planted files in a repository of its own: a misformatted
# change or new file fails --changed, a formatted tree passes, and where git is missing or the
# tree is no git checkout --changed fails saying so instead of checking nothing.
#   check_format_test.sh SOURCE_DIR WORK_DIR   (WORK_DIR is emptied first)
set -euo pipefail
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# The work folder may lie inside another checkout (a build tree in the source tree): git looks
# no further up than it.
export GIT_CEILING_DIRECTORIES=$work
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# Runs the check in DIR with the given PATH; sets rc and out (both output streams).
check() {
  local dir=$1 path=$2
  shift 2
  rc=0
  out=$(cd "$dir" && PATH=$path scripts/check-format.sh "$@" 2>&1) || rc=$?
}
expect() {
  local want=$1 text=$2 what=$3
  if [ "$rc" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    fail "$what: exit $rc (want $want), output: ${out:0:2000}"
  fi
}

make_tree() {
  mkdir -p "$1/scripts" "$1/src"
  cp "$src/scripts/check-format.sh" "$1/scripts/"
  cp "$src/.clang-format" "$1/"
  printf 'int Answer() {\n    return 42;\n}\n' >"$1/src/answer.cpp"
}
misformat() { printf 'int  Answer( ){return 42;}\n' >"$1"; }

repo=$work/repo
make_tree "$repo"
git -C "$repo" init -q
git -C "$repo" add -A
git -C "$repo" -c user.name=test -c user.email=test@localhost commit -qm "formatted"

check "$repo" "$PATH" --changed
expect 0 "no C++ files to check" "--changed on a clean checkout"
misformat "$repo/src/answer.cpp"
check "$repo" "$PATH" --changed
expect 1 "src/answer.cpp" "--changed with a misformatted change"
git -C "$repo" checkout -q -- src/answer.cpp
misformat "$repo/src/new.h"
check "$repo" "$PATH" --changed
expect 1 "src/new.h" "--changed with a misformatted new file"
check "$repo" "$PATH"
expect 1 "src/new.h" "the whole tree with a misformatted new file"
check "$repo" "$PATH" --changed no-such-ref
expect 2 "could not list the files changed since no-such-ref" "--changed against a missing ref"

# A PATH with every tool the check uses but git.
bin=$work/bin-without-git
mkdir -p "$bin"
for tool in bash sh env dirname grep sort tr xargs cmp wc sed find nproc clang-format clang-format-14; do
  if p=$(command -v "$tool"); then ln -s "$p" "$bin/$tool"; fi
done
check "$repo" "$bin" --changed
expect 2 "--changed needs git, which is not installed" "--changed without git"
check "$repo" "$bin"
expect 1 "src/new.h" "the whole tree without git"

# A copy of the tree that is no git checkout (an unpacked source archive).
plain=$work/plain
make_tree "$plain"
misformat "$plain/src/answer.cpp"
check "$plain" "$PATH" --changed
expect 2 "--changed needs a git checkout" "--changed outside a git checkout"
check "$plain" "$PATH"
expect 1 "src/answer.cpp" "the whole tree outside a git checkout"

if [ "$failures" -ne 0 ]; then
  echo "check_format_test: $failures failed" >&2
  exit 1
fi
echo "check_format_test: every case passed"
