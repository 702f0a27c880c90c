# Sourced by the launcher tests: a fresh home with the store as the first
# run leaves it (the tray icon on), a virtual X server of its own, and
# waits with a deadline that say what they waited for. Sets `launcher`,
# `work`, `deadline` and DISPLAY; `app` is the launcher's process id once a
# test has started it, and is killed at the end if it is still running.
set -euo pipefail
launcher=$(realpath "$1")
deadline=${BM_EXIT_TEST_DEADLINE:-120}
test_name=$(basename "$0" .sh)

source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/test_folder.sh"
owner=$BASHPID
work=$(make_test_folder launcher "$owner")
xvfb=
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "$test_name: $*" >&2; exit 1; }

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
