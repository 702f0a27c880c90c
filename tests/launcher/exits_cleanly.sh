#!/usr/bin/env bash
# Runs the built launcher as a user would, on a fresh home under a virtual X
# server, and leaves it through File > Exit. Passes when the launcher ends by
# itself with status 0: built with the sanitizers, a fault at the exit (a use
# after free in a destructor, a leak) ends it with a report and another status.
# Every wait has a deadline and says what it waited for.
set -euo pipefail
launcher=$(realpath "$1")
deadline=${BM_EXIT_TEST_DEADLINE:-120}

work=$(mktemp -d)
xvfb=
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "exits_cleanly: $*" >&2; exit 1; }

# Waits, for at most the deadline, until the command succeeds.
wait_for() {
  local what=$1; shift
  local until=$((SECONDS + deadline))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $until ] || fail "gave up waiting for $what"
    sleep 0.1
  done
}

export HOME=$work/user XDG_CONFIG_HOME=$work/user/config XDG_DATA_HOME=$work/user/data
export XDG_RUNTIME_DIR=$work/run BRINDLEMOOR_HOME=$work/home BRINDLEMOOR_DRIVE_C=$work/drive_c
mkdir -p "$HOME" "$BRINDLEMOOR_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The store as the first run leaves it (the tray icon on). A virtual X
# server has no notification area, so File > Exit, which leaves a launcher
# with a tray icon in the tray, ends it by the toolkit's loop: main returns
# and every form is destroyed, as it is on a desktop without a tray.
sqlite3 "$BRINDLEMOOR_HOME/settings.db" <<'SQL'
CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT, PRIMARY KEY(section, key));
INSERT INTO setting VALUES ('Brindlemoor', 'Load', 'FirstTime'), ('RebootSystem', 'Reboot', 'BacktoWindows95'),
  ('Settings', 'LoadOnStartup', '1'), ('TrayIconSettings', 'Enable', '1');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 63)
INSERT INTO setting SELECT 'Command' || i, k.key, CASE k.key WHEN 'Caption' THEN 'Command' || i
  WHEN 'Path' THEN 'Command' || i WHEN 'Picture' THEN 'Picture' || i ELSE k.value END
FROM n, (SELECT 'Caption' AS key, '' AS value UNION ALL SELECT 'Path', '' UNION ALL SELECT 'Picture', ''
  UNION ALL SELECT 'FontBold', 'True' UNION ALL SELECT 'FontItalic', 'False'
  UNION ALL SELECT 'FontName', 'MS Sans Serif' UNION ALL SELECT 'FontSize', '8'
  UNION ALL SELECT 'BackgroundColor', '16777215') AS k;
SQL

# A display of our own; Xvfb writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for "the virtual X server" test -s "$work/display"
export DISPLAY=:$(cat "$work/display")

export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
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
echo "exits_cleanly: the launcher left through File > Exit with status 0"
