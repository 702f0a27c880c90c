#!/usr/bin/env bash
# Runs the built launcher under a file size limit of 0 (as `ulimit -f 0`
# sets it) with its messages sent to a file, as a user's session may: no
# file can grow, so the toolkit's first message on stderr is a write past
# the limit. Passes when the launcher lives through it, says in a box that
# it cannot use its settings, and ends with the status of a failed start
# (1) once the box is answered; not by the signal SIGXFSZ.
source "$(dirname "$(realpath "$0")")/session.sh"

# Debug messages make the toolkit write to stderr from its first moment.
( ulimit -f 0; exec env QT_QPA_PLATFORM=xcb QT_LOGGING_RULES='*.debug=true' "$launcher" \
    >"$work/launcher.out" 2>"$work/launcher.err" ) &
app=$!

box_or_end() {
  ! kill -0 "$app" 2>/dev/null && return 0
  xdotool search --onlyvisible --pid "$app" --name '^Brindlemoor$' >"$work/box"
}
wait_for "the launcher's box, or its end" box_or_end

if kill -0 "$app" 2>/dev/null; then
  # Return answers the box's OK once the box has the keyboard.
  box=$(head -n 1 "$work/box")
  answer() {
    kill -0 "$app" 2>/dev/null || return 0
    xdotool windowfocus --sync "$box" key --clearmodifiers Return
    local until=$((SECONDS + 2))
    while [ $SECONDS -lt $until ]; do kill -0 "$app" 2>/dev/null || return 0; sleep 0.1; done
    return 1
  }
  wait_for "the launcher to end after its box" answer
fi
status=0
wait "$app" || status=$?
app=
[ "$status" -ne $((128 + 25)) ] || fail "the launcher was killed by SIGXFSZ"
[ "$status" -eq 1 ] || fail "the launcher ended with status $status, not 1 (a failed start)"
echo "$test_name: the launcher lived through a write past the limit and ended as a failed start"
