# Sourced by the measurement scripts, with a name for the temporary home: gives the host a display of its
# own unless DISPLAY is set (a host has one, and the plug-in's message thread watches its connection), and
# points $home at a temporary folder, since the editor remembers its width in the user's settings. Both go
# when the script exits.
cleanup=()
trap 'for command in "${cleanup[@]}"; do eval "$command"; done' EXIT

if [ -z "${DISPLAY:-}" ]; then
    display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 2560x1440x24 -nolisten tcp >/dev/null 2>&1 &
    cleanup+=("kill $! 2>/dev/null || true")
    export DISPLAY="$display"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

home=$(mktemp -d "/tmp/tarnwick-$1.XXXXXX")
cleanup+=("rm -rf '$home'")
