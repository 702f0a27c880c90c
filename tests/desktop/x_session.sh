#!/usr/bin/env bash
# Runs a command inside a desktop of its own: an X server (Xvfb) on a free
# display with the openbox window manager on it, as a user's session has.
# Waits for the server and the window manager to be ready (with a deadline),
# runs the command with DISPLAY set, then stops both. The command's exit
# status is the script's.
#
#   x_session.sh [--size WxH] command [args...]
#
# With X_SESSION_FBDIR set, the server also keeps its screen in that folder
# as an XWD file (Xvfb_screen0): the pixels as the user would see them.
set -uo pipefail

size=1024x768
if [ "${1:-}" = "--size" ]; then
  size=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: $0 [--size WxH] command [args...]" >&2; exit 2; }

for tool in Xvfb openbox xprop; do
  command -v "$tool" > /dev/null || { echo "x_session: $tool is not installed (scripts/install-deps)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null && wait "$wm_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Waits until the check succeeds, polling every tenth of a second; fails
# with the message once the deadline (seconds) has passed.
wait_for() {
  local deadline=$(( $(date +%s) + $1 )) what=$2
  shift 2
  until "$@" > /dev/null 2>&1; do
    if [ "$(date +%s)" -ge "$deadline" ]; then
      echo "x_session: gave up waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

# The server picks a free display itself and writes its number when it is
# ready to take clients.
fbdir=()
[ -n "${X_SESSION_FBDIR:-}" ] && fbdir=(-fbdir "$X_SESSION_FBDIR")
Xvfb -displayfd 3 -screen 0 "${size}x24" "${fbdir[@]}" -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
wait_for 30 "the X server" test -s "$work/display" || { cat "$work/xvfb.log" >&2; exit 3; }
export DISPLAY=":$(head -n1 "$work/display")"

# A window manager with openbox's own defaults, whatever the user's files say.
mkdir -p "$work/config/openbox"
cat > "$work/config/openbox/rc.xml" << 'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
</openbox_config>
EOF
XDG_CONFIG_HOME="$work/config" openbox --sm-disable --config-file "$work/config/openbox/rc.xml" \
  > "$work/openbox.log" 2>&1 &
wm_pid=$!
# A window manager that follows the EWMH names itself on the root window.
wait_for 30 "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { cat "$work/openbox.log" >&2; exit 3; }

"$@"
