#!/usr/bin/env bash
# Runs the built launcher as a user would, on a fresh home under a virtual X
# server, and leaves it through File > Exit. Passes when the launcher ends by
# itself with status 0: built with the sanitizers, a fault at the exit (a use
# after free in a destructor, a leak) ends it with a report and another status.
# Every wait has a deadline and says what it waited for.
# The store is as the first run leaves it (the tray icon on). A virtual X
# server has no notification area, so File > Exit, which leaves a launcher
# with a tray icon in the tray, ends it by the toolkit's loop: main returns
# and every form is destroyed, as it is on a desktop without a tray.
source "$(dirname "$(realpath "$0")")/session.sh"

# The sanitizers split their options at blanks, commas and colons: the path
# goes between quotes of a kind it does not hold.
suppressions="$(dirname "$(realpath "$0")")/lsan.supp"
case $suppressions in *"'"*) quote='"' ;; *) quote="'" ;; esac
export LSAN_OPTIONS="suppressions=$quote$suppressions$quote${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
QT_QPA_PLATFORM=xcb "$launcher" >"$work/launcher.log" 2>&1 &
app=$!

board_shown() { xdotool search --onlyvisible --pid "$app" --name '^Brindlemoor$' >"$work/board"; }
wait_for "the board to be shown" board_shown
board=$(head -n 1 "$work/board")
# The menu's pop-up carries no process id: count every shown window.
visible() { xdotool search --onlyvisible --name '.*' | wc -l; }
before=$(visible)

# File > Exit from the keyboard: Alt+F opens the File menu, X its Exit.
# The keys reach the menu bar only once the window has taken the focus in
# the toolkit too; until the menu shows, focus and press again.
menu_open() { [ "$(visible)" -gt "$before" ]; }
open_menu() {
  menu_open && return 0
  xdotool windowfocus --sync "$board"
  xdotool key --clearmodifiers alt+f
  local until=$((SECONDS + 2))
  while [ $SECONDS -lt $until ]; do menu_open && return 0; sleep 0.1; done
  return 1
}
wait_for "the File menu to open" open_menu
xdotool key x

ended() { ! kill -0 "$app" 2>/dev/null; }
wait_for "the launcher to end" ended
status=0
wait "$app" || status=$?
app=
if [ "$status" -ne 0 ]; then
  cat "$work/launcher.log" >&2
  fail "the launcher ended with status $status"
fi
if grep -q -E "ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer" "$work/launcher.log"; then
  cat "$work/launcher.log" >&2
  fail "the sanitizers reported a fault"
fi
echo "$test_name: the launcher left through File > Exit with status 0"
