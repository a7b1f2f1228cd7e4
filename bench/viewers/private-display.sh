# Sourced by the start benchmarks: `private_display FOLDER` starts a private X server with a
# black root window, kept up until the script ends (the caller's cleanup kills $display_pid),
# with home and runtime folders of its own below FOLDER, so that no viewer reads settings of a
# user and the program's instance lock is the run's own.
private_display() {
    exec 3>"$1/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -noreset -nolisten tcp >/dev/null 2>&1 &
    display_pid=$!
    exec 3>&-
    for _ in $(seq 1 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    DISPLAY=:$(cat "$1/display")
    mkdir -m 700 "$1/home" "$1/runtime"
    export DISPLAY HOME="$1/home" XDG_RUNTIME_DIR="$1/runtime" LC_ALL=C.UTF-8
    unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS || true
}
