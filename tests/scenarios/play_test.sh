#!/bin/sh
# Plays one scenario test: empties its data folder (the first argument), as after a first install, makes the test's
# temporary folder and then becomes the program (the rest), so that a test that runs out of time stops the program
# itself.
#
# Two knobs of the environment play the same tests another way, without a test of their own:
# - PELLOMAR_SCENARIO_WINDOW=1 plays in a real window instead of headless, with the app's clock the real one, on
#   $DISPLAY or, without one, on a virtual screen of its own (Xvfb, PELLOMAR_SCENARIO_SCREEN pixels, 1280x1024
#   unless told, so that the window is scaled as on a small desk);
# - PELLOMAR_SCENARIO_EDITION=main plays that edition (main is held upright), where the scenario names none itself.
data=$1
shift
rm -rf -- "$data" && mkdir -p "${TMPDIR:-/tmp}" || exit 1

program=$1
shift
edition=${PELLOMAR_SCENARIO_EDITION:+--edition}
for argument in "$@"; do
    [ "$argument" = --edition ] && edition=""
done
headless=--headless
[ -n "$PELLOMAR_SCENARIO_WINDOW" ] && headless=""
# The program's own options come after these, so that the scenario's line of options still holds.
for argument in "$@"; do
    shift
    [ "$argument" = --headless ] && argument=$headless
    [ -n "$argument" ] && set -- "$@" "$argument"
done
[ -n "$edition" ] && set -- --edition "$PELLOMAR_SCENARIO_EDITION" "$@"

if [ -n "$PELLOMAR_SCENARIO_WINDOW" ] && [ -z "$DISPLAY" ]; then
    command -v Xvfb >/dev/null || { echo "PELLOMAR_SCENARIO_WINDOW: no display, and Xvfb is not installed" >&2; exit 1; }
    # Xvfb writes the number of the display it took to the pipe once it listens; it goes when the program ends,
    # also when the test is stopped.
    pipe="${TMPDIR:-/tmp}/screen-$$"
    mkfifo "$pipe" || exit 1
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "${PELLOMAR_SCENARIO_SCREEN:-1280x1024}x24" 3>"$pipe" >/dev/null 2>&1 &
    xvfb=$!
    read -r screen <"$pipe"
    rm -f "$pipe"
    [ -n "$screen" ] || { echo "PELLOMAR_SCENARIO_WINDOW: the virtual screen did not start" >&2; exit 1; }
    # The program goes first, so that it does not meet its screen gone.
    trap 'kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; kill "$xvfb" 2>/dev/null' TERM INT
    # A screen of its own has no desktop session bus: without one named, the window's start would launch one, and
    # the launcher, forked from a program whose threads already run, can hang under the sanitizers.
    DISPLAY=":$screen" DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}" "$program" "$@" &
    app=$!
    wait "$app"
    status=$?
    # A stopped test's wait returns early: wait for the program itself.
    wait "$app" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    exit $status
fi
exec "$program" "$@"
