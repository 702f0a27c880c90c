# Sourced by the tests' scripts, as TempHome is used by their programs:
#
#   owner=$BASHPID; work=$(make_test_folder <kind> "$owner")
#
# prints a new folder brindlemoor-<kind>-<owner>-XXXXXX for a test's files,
# under $BM_TEST_FOLDERS (the build folder's test-folders, which CTest
# gives) or else the temp folder. A test killed before its end (CTest's
# timeout kills the whole test at once, traps and all) cannot remove its
# folder, so each new one first removes those whose owner has ended. The
# owner is the process whose end frees the folder (the caller's $BASHPID,
# taken before the command substitution, which runs in a process of its own).
make_test_folder() {
  local kind=$1 owner=$2 base=${BM_TEST_FOLDERS:-${TMPDIR:-/tmp}} left pid
  mkdir -p "$base" || return 1
  for left in "$base"/brindlemoor-*-*-*; do
    [ -d "$left" ] || continue
    pid=${left%-*}
    pid=${pid##*-}
    if [[ $pid =~ ^[0-9]+$ ]] && ! kill -0 "$pid" 2> /dev/null; then
      chmod -R u+rwx "$left" 2> /dev/null
      rm -rf "$left"
    fi
  done
  mktemp -d "$base/brindlemoor-$kind-$owner-XXXXXX"
}
