#!/usr/bin/env bash
# The installed command line finds its default templates in the working folder, then in the
# user's folder, then among the installed samples, each template on its own.
set -euo pipefail
root=$1  # the staged prefix, e.g. STAGE/usr
source "$(dirname "$0")/install_support.sh"
export LC_ALL=C  # byte strings: the UST is Shift-JIS
installed="$root/share/tovalune/templates"

list="$scratch/list.txt"
write_list "$list"

# Writes a template that says where it lies: PLACE_FOLDER NAME PLACE
write_template() {
    mkdir -p "$1"
    case $2 in
        temp_header.txt) printf '[#SETTING]\r\nProjectName=%s\r\n' "$3" >"$1/$2" ;;
        temp_body.txt) printf 'Length=480\r\nFlags=%s\r\n' "$3" >"$1/$2" ;;
    esac
}

# HEADER_IN BODY_IN: the places holding each template (w: the working folder, u: ~/.config/
# tovalune, x: $XDG_CONFIG_HOME/tovalune, which is then set); the installed samples are always
# there. HEADER_FROM BODY_FROM: the place whose template the UST must carry (i: the installed).
cases=(
    "-   -   i i"
    "w   w   w w"
    "u   u   u u"
    "wu  wu  w w"
    "w   u   w u"
    "u   -   u i"
    "-   w   i w"
    "ux  ux  x x"
    "wx  x   w x"
)
for row in "${cases[@]}"; do
    read -r header_in body_in header_from body_from <<<"$row"
    home=$(fresh_folder home)
    work=$(fresh_folder work)
    xdg=$(fresh_folder xdg)
    folder_of() {
        case $1 in
            w) echo "$work" ;;
            u) echo "$home/.config/tovalune" ;;
            x) echo "$xdg/tovalune" ;;
            i) echo "$installed" ;;
        esac
    }
    for place in $(grep -o . <<<"${header_in//-/}"); do
        write_template "$(folder_of "$place")" temp_header.txt "$place"
    done
    for place in $(grep -o . <<<"${body_in//-/}"); do
        write_template "$(folder_of "$place")" temp_body.txt "$place"
    done
    environment=(env -i PATH="$PATH" HOME="$home")
    [[ "$header_in$body_in" == *x* ]] && environment+=(XDG_CONFIG_HOME="$xdg")

    ust="$scratch/out-$RANDOM.ust"
    if ! (cd "$work" && "${environment[@]}" "$root/bin/tovalune-cli" make "$list" -o "$ust" 2>"$scratch/err"); then
        fail "[$row] tovalune-cli failed: $(cat "$scratch/err")"
        continue
    fi
    made=$(<"$ust")
    header=$(<"$(folder_of "$header_from")/temp_header.txt")
    body=$(<"$(folder_of "$body_from")/temp_body.txt")
    [[ "$made" == "$header"* ]] || fail "[$row] the UST does not start with the $header_from header"
    [[ "$made" == *"$body"* ]] || fail "[$row] the UST does not carry the $body_from body"
    if [ "$row" = "${cases[0]}" ]; then
        expect_same "[$row] the command line leaves HOME alone" "" "$(ls -A "$home")"
    fi
done

# Found nowhere: the message names the bare name, as for a missing file in the working folder.
bare=$(fresh_folder bare)
mkdir -p "$bare/bin"
cp "$root/bin/tovalune-cli" "$bare/bin/"
home=$(fresh_folder home)
status=0
(cd "$(fresh_folder work)" && env -i PATH="$PATH" HOME="$home" "$bare/bin/tovalune-cli" make "$list" \
    -o "$scratch/never.ust" 2>"$scratch/err") || status=$?
expect_same "exit status with no template anywhere" 1 "$status"
grep -q -F "ファイル temp_header.txt は開けません" "$scratch/err" ||
    fail "no template anywhere: $(cat "$scratch/err")"
[ -e "$scratch/never.ust" ] && fail "a UST was written without templates"

finish
