#!/usr/bin/env bash
# Runs a command inside desktops of its own: an X server (Xvfb) on a free
# display with a window manager on it, as a user's session has, once for
# each window manager the launcher must work under: openbox, fluxbox, icewm,
# xfwm4 and metacity (each in a D-Bus session of its own, as its desktop
# starts it), jwm, fvwm (as a new user has it), and none at all (a kiosk,
# or the launcher standing in for the desktop). Each run waits for the
# server and the window manager to be ready (with a deadline), runs the
# command with DISPLAY and X_SESSION_WM set, then stops both. The script
# fails when the command fails under any of them.
#
#   x_session.sh [--size WxH] [--size-of-case] [--only PATTERN] [--wm WM] command [args...]
#
# --size-of-case gives a test program run on one case (--gtest_filter=Name,
# as CTest runs each) a screen of the size its name ends in (_800x600), so
# that where a case runs is said once, by the case itself.
# --only PATTERN lists only the cases that match it (a gtest filter) when the
# test program is asked for its cases: the cases that matter under a window
# manager that only they are run under.
# --wm (or X_SESSION_WM in the environment) runs the command under that one
# window manager only. With X_SESSION_FBDIR set, the server also keeps its
# screen in that folder as an XWD file (Xvfb_screen0): the pixels as the
# user would see them.
set -uo pipefail

size=1024x768
size_of_case=
only=
wms=(openbox fluxbox icewm xfwm4 jwm metacity fvwm none)
[ -n "${X_SESSION_WM:-}" ] && wms=("$X_SESSION_WM")
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --size-of-case) size_of_case=1; shift ;;
    --only) only=$2; shift 2 ;;
    --wm) wms=("$2"); shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--size WxH] [--size-of-case] [--only PATTERN] [--wm WM] command [args...]" >&2; exit 2; }

# Listing a test program's cases needs no desktop, and must list them once
# (CTest's test discovery runs the program through this script).
case " $* " in
  *" --gtest_list_tests "*)
    [ -n "$only" ] && exec "$@" "--gtest_filter=$only"
    exec "$@" ;;
esac

if [ -n "$size_of_case" ]; then
  for arg in "$@"; do
    [[ $arg =~ ^--gtest_filter=[^:*?]*_([0-9]+x[0-9]+)$ ]] && size=${BASH_REMATCH[1]}
  done
fi

for wm in "${wms[@]}"; do
  case $wm in openbox | fluxbox | icewm | xfwm4 | jwm | metacity | fvwm | none) ;; *) echo "x_session: unknown window manager $wm" >&2; exit 2 ;; esac
  for tool in Xvfb xprop $([ "$wm" = none ] || echo "$wm") $([ "$wm" = xfwm4 ] || [ "$wm" = metacity ] && echo dbus-run-session); do
    command -v "$tool" > /dev/null || { echo "x_session: $tool is not installed (scripts/install-deps)" >&2; exit 2; }
  done
done

source "$(dirname "$(realpath "$0")")/../support/test_folder.sh"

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

# Ends a process of ours: asked first, killed if it has not ended within 5
# seconds (fluxbox can hang in its own handler of the request).
end() {
  [ -n "$1" ] || return 0
  kill "$1" 2> /dev/null || return 0
  local tries=50
  while kill -0 "$1" 2> /dev/null && [ $tries -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
  kill -9 "$1" 2> /dev/null
  wait "$1" 2> /dev/null
}

# One desktop with the window manager $1, the command run in it. Runs in a
# subshell of its own, which stops what it started whatever happens.
session() (
  local wm=$1 owner=$BASHPID
  shift
  work=$(make_test_folder x-session "$owner") || exit 3
  xvfb_pid=
  wm_pid=
  bus_pid=
  stop() {
    end "$wm_pid"
    end "$bus_pid"
    end "$xvfb_pid"
    rm -rf "$work"
  }
  trap stop EXIT
  trap 'exit 130' INT TERM

  # The server picks a free display itself and writes its number when it
  # is ready to take clients.
  fbdir=()
  [ -n "${X_SESSION_FBDIR:-}" ] && fbdir=(-fbdir "$X_SESSION_FBDIR")
  Xvfb -displayfd 3 -screen 0 "${size}x24" "${fbdir[@]}" -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  wait_for 30 "the X server" test -s "$work/display" || { cat "$work/xvfb.log" >&2; exit 3; }
  export DISPLAY=":$(head -n1 "$work/display")"
  export X_SESSION_WM=$wm

  # Starts a window manager that reads its settings over D-Bus, on a bus of
  # its own which ends with it. The process a case may stop is the window
  # manager itself.
  on_own_bus() {
    HOME="$work" dbus-run-session -- sh -c 'echo $$ > "$1"; shift; exec "$@"' sh "$work/wm.pid" "$@" \
      > "$work/wm.log" 2>&1 &
    bus_pid=$!
    wait_for 30 "$1 to start" test -s "$work/wm.pid" || { cat "$work/wm.log" >&2; exit 3; }
    wm_pid=$(cat "$work/wm.pid")
  }

  # Each window manager with its own defaults, whatever the user's files say.
  case $wm in
    openbox)
      mkdir -p "$work/config/openbox"
      cat > "$work/config/openbox/rc.xml" << 'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
</openbox_config>
XML
      XDG_CONFIG_HOME="$work/config" openbox --sm-disable --config-file "$work/config/openbox/rc.xml" \
        > "$work/wm.log" 2>&1 &
      wm_pid=$! ;;
    fluxbox)
      # Its toolbar stays at the screen's bottom: a panel the work area
      # leaves out, as on a user's desktop.
      # No wallpaper: its setter, missing here, says so in a window of its
      # own, which comes up in the middle of a case and takes the keyboard.
      mkdir -p "$work/home/.fluxbox"
      printf 'background: none\n' > "$work/home/.fluxbox/overlay"
      printf 'session.screen0.workspaces: 1\nsession.screen0.toolbar.visible: true\nsession.styleOverlay: %s\n' \
        "$work/home/.fluxbox/overlay" > "$work/home/.fluxbox/init"
      HOME="$work/home" fluxbox -rc "$work/home/.fluxbox/init" > "$work/wm.log" 2>&1 &
      wm_pid=$! ;;
    icewm)
      # Its taskbar stays at the screen's bottom, as fluxbox's toolbar.
      mkdir -p "$work/icewm"
      printf 'ShowTaskBar=1\nTaskBarAtTop=0\nWorkspaceNames=" 1 "\n' > "$work/icewm/preferences"
      ICEWM_PRIVCFG="$work/icewm" HOME="$work" icewm > "$work/wm.log" 2>&1 &
      wm_pid=$! ;;
    xfwm4) on_own_bus xfwm4 --compositor=off ;;
    jwm)
      HOME="$work" jwm > "$work/wm.log" 2>&1 &
      wm_pid=$! ;;
    metacity) on_own_bus metacity --sm-disable ;;
    fvwm)
      # No configuration of the user's: fvwm then reads its own default
      # one, as a new user has it (a panel along the right edge, which the
      # work area leaves out, and a pager on it).
      HOME="$work" fvwm > "$work/wm.log" 2>&1 &
      wm_pid=$! ;;
  esac
  # A case may stop the window manager for a while, as a busy machine does.
  [ -n "$wm_pid" ] && export X_SESSION_WM_PID=$wm_pid
  # A window manager that follows the EWMH names itself on the root window.
  if [ "$wm" != none ]; then
    wait_for 30 "the window manager ($wm)" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
      { cat "$work/wm.log" >&2; exit 3; }
  fi
  # fvwm's panel comes after fvwm names itself: the desktop is ready once
  # it is on the screen.
  if [ "$wm" = fvwm ]; then
    wait_for 30 "fvwm's panel" sh -c 'xwininfo -root -tree | grep -q "\"RightPanel\": (\"RightPanel\" \"FvwmButtons\")"' ||
      { cat "$work/wm.log" >&2; exit 3; }
  fi

  "$@"
)

status=0
for wm in "${wms[@]}"; do
  session "$wm" "$@"
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "x_session: the command failed (status $code) under window manager: $wm" >&2
    status=$code
  fi
done
exit $status
