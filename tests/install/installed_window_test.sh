#!/usr/bin/env bash
# The installed window, started as a desktop menu starts it: on a real X server (Xvfb), with an
# empty HOME, from a folder of its own, driven from the outside with xdotool as a user would.
set -euo pipefail
root=$1  # the staged prefix, e.g. STAGE/usr
for tool in Xvfb xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
source "$(dirname "$0")/install_support.sh"
export LC_ALL=C  # byte strings: the UST is Shift-JIS
installed="$root/share/tovalune/templates"

main_caption="Tovalune ver1.00"
make_button=(216 20)  # the middle of ust作成, in the window's client area

# -noreset: else the server resets whenever its last client (an xdotool call, a window) goes, and
# a client that connects meanwhile is refused.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
app=""
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
export DISPLAY=":$(<"$scratch/display")"
runtime=$(fresh_folder runtime)
chmod 700 "$runtime"

# For a failure's message: whether the X server is still there.
x_server() { kill -0 "$xvfb" 2>/dev/null && echo "X server up" || echo "X server gone: $(cat "$scratch/xvfb.log")"; }

# The names of the visible windows, one a line.
visible_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null || true
    done
}

# until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after SECONDS.
until_true() {
    local tries=$(($1 * 20))
    shift
    while ! "$@" 2>/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# start_window PROGRAM FOLDER HOME [ARG]: the program in FOLDER with only HOME set.
start_window() {
    (cd "$2" && exec env -i PATH="$PATH" HOME="$3" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" \
        LANG=C.UTF-8 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
        "$1" "${@:4}") >"$scratch/window.log" 2>&1 &
    app=$!
}

stop_window() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=""
    until_true 5 test -z "$(visible_windows)" || fail "windows left open: $(visible_windows)"
}

# The window whose caption is $1, or nothing.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
main_window_is_up() { xdotool search --onlyvisible --name "^$main_caption\$" >/dev/null; }
only_the_main_window() { [ "$(visible_windows)" = "$main_caption" ]; }
file_exists() { [ -f "$1" ]; }
a_second_window() { [ "$(visible_windows | grep -c .)" -ge 2 ]; }
dialog_has_focus() { local focus; focus=$(xdotool getwindowfocus) && [ "$focus" != "$1" ]; }
an_error_box() { visible_windows | grep -q -v -x -F "$main_caption"; }

# make_ust FOLDER NAME: the make command through its save dialog; true when FOLDER/NAME.ust is written.
make_ust() {
    local window
    window=$(xdotool search --onlyvisible --name "^$main_caption\$" | head -n 1)
    xdotool mousemove --window "$window" "${make_button[@]}" click 1
    until_true 10 a_second_window || { fail "no save dialog: $(visible_windows)"; return 1; }
    # Keys go to the focused window: wait until the dialog has the focus, then let its name
    # field take it.
    until_true 10 dialog_has_focus "$window" || fail "the save dialog never had the focus"
    sleep 0.3
    xdotool type --delay 20 "$2"
    xdotool key Return
    until_true 10 file_exists "$1/$2.ust" || { fail "no $2.ust: $(visible_windows)"; return 1; }
}

# With an empty HOME and an empty folder: no error box, the user's folder gets the samples, and a
# UST is made with them.
home=$(fresh_folder home)
work=$(fresh_folder work)
start_window "$root/bin/tovalune" "$work" "$home"
if until_true 10 main_window_is_up; then
    # Its own icon for the title bar and the taskbar, though no icon theme here has it.
    [[ "$(xprop -id "$(window_named "$main_caption")" _NET_WM_ICON)" == "_NET_WM_ICON(CARDINAL) = "* ]] ||
        fail "the window sets no icon"
    for name in temp_header.txt temp_body.txt; do
        expect_file_bytes "the seeded $name" "$installed/$name" "$home/.config/tovalune/$name"
    done
    if make_ust "$work" empty; then
        made=$(<"$work/empty.ust")
        header=$(<"$installed/temp_header.txt")
        [[ "$made" == "$header"* ]] || fail "empty HOME: the UST does not start with the samples' header"
    fi
    # A box of the start-up comes up before the window takes a click, and stays until answered:
    # once the UST is made (or not), any there was is on the screen.
    only_the_main_window || fail "empty HOME: more than the window: $(visible_windows)"
else
    fail "empty HOME: the window did not come up ($(x_server)): $(visible_windows) $(cat "$scratch/window.log")"
fi
stop_window

# Started with a list (as the menu entry's %f does): the list is in the editor, so the UST has
# its sounds.
home=$(fresh_folder home)
work=$(fresh_folder work)
write_list "$work/list.txt"
start_window "$root/bin/tovalune" "$work" "$home" list.txt
if until_true 10 main_window_is_up; then
    if make_ust "$work" list; then
        made=$(<"$work/list.ust")
        [[ "$made" == *$'Lyric=- \x82\xa0\r\n'* ]] || fail "with a list: the UST lacks the list's あ"
        [[ "$made" == *$'Lyric=a \x82\xa9\r\n'* ]] || fail "with a list: the UST lacks the list's か"
    fi
    only_the_main_window || fail "with a list: more than the window: $(visible_windows)"
else
    fail "with a list: the window did not come up ($(x_server)): $(visible_windows) $(cat "$scratch/window.log")"
fi
stop_window

main_window_and_box() { [ -n "$(window_named "$main_caption")" ] && [ -n "$(window_named Tovalune)" ]; }
# Whether the box is transient for the main window (set before it is mapped).
box_owned_by_main_window() {
    [[ "$(xprop -id "$(window_named Tovalune)" WM_TRANSIENT_FOR)" == *"window id # $(printf '0x%x' "$(window_named "$main_caption")")" ]]
}

# A list named at start that cannot be opened: the error box comes up every time, owned by the
# main window (transient for it, so no window manager gives it a taskbar entry or puts it behind),
# however the start-up and the X server's handling of the two windows interleave. The missing
# list, the folder and the list that opens but cannot be read (for root too) each go wrong in
# their own way.
home=$(fresh_folder home)
work=$(fresh_folder work)
mkdir "$work/folder.txt"
ln -s /proc/self/mem "$work/unreadable.txt"
for list in missing.txt folder.txt unreadable.txt; do
    missed=0 unowned=0
    for run in $(seq 30); do
        start_window "$root/bin/tovalune" "$work" "$home" "$list"
        if ! until_true 10 main_window_and_box; then
            missed=$((missed + 1))
            echo "start $run with $list: $(visible_windows | tr '\n' '|')" >&2
        elif ! box_owned_by_main_window; then
            unowned=$((unowned + 1))
        fi
        stop_window
    done
    expect_same "starts with $list that showed no error box" 0 "$missed"
    expect_same "starts with $list whose box the main window did not own" 0 "$unowned"
done

# A program with no templates anywhere (copied away from its samples) shows the error box: the
# checks above can see one.
bare=$(fresh_folder bare)
mkdir "$bare/bin"
cp "$root/bin/tovalune" "$bare/bin/"
home=$(fresh_folder home)
start_window "$bare/bin/tovalune" "$(fresh_folder work)" "$home"
until_true 10 an_error_box || fail "no templates anywhere: no error box: $(visible_windows)"
[ -z "$(ls -A "$home")" ] || fail "no templates anywhere: HOME was written to"
stop_window

finish
