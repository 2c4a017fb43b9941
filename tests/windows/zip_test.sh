#!/usr/bin/env bash
# The Windows download from the outside: it holds exactly the two programs, the sample templates
# in a templates folder beside them and README-Windows.txt in Windows' form; both programs are
# stripped, import only the system's own DLLs and carry the same icon; unpacked into a folder with a kana name, the
# command line finds those templates from any working folder, the working folder's own templates
# come first, and the UST is the Linux program's byte for byte; the window makes that UST too.
#   zip_test.sh ZIP LINUX_CLI [EMULATOR...]
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 ZIP LINUX_CLI [EMULATOR...]" >&2
    exit 2
fi
zip=$(realpath "$1")
linux=$(realpath "$2")
shift 2
emulator=("$@")
[ ${#emulator[@]} -gt 0 ] && [[ ${emulator[0]} == */* ]] && emulator[0]=$(realpath "${emulator[0]}")
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
check() { # check DESCRIPTION COMMAND...: runs the command, reporting it by its description
    if "${@:2}"; then
        echo "ok: $1"
    else
        echo "FAILED: $1"
        failures=$((failures + 1))
    fi
}

top=$(basename "$zip" .zip)
expected=$(printf '%s\n' "$top/" "$top/README-Windows.txt" "$top/templates/" \
    "$top/templates/temp_body.txt" "$top/templates/temp_header.txt" "$top/tovalune-cli.exe" \
    "$top/tovalune.exe")
listed=$(unzip -Z1 "$zip" | sort)
check "the zip holds exactly the two programs, the templates and the README" \
    test "$listed" = "$expected"

mkdir -p "$scratch/ツール" "$scratch/作業" "$scratch/自前"
unzip -q "$zip" -d "$scratch/ツール"
unpacked=$scratch/ツール/$top
check "the templates are the project's samples" \
    cmp -s "$unpacked/templates/temp_header.txt" "$source/templates/temp_header.txt"
check "README-Windows.txt is UTF-8 with a mark and CR LF line ends" \
    bash -c '[ "$(head -c 3 "$1" | od -An -tx1 | tr -d " ")" = efbbbf ] &&
             ! grep -q $'"'"'[^\r]$'"'"' "$1"' _ "$unpacked/README-Windows.txt"

# The DLLs every Windows has: a program importing any other would not start from the zip alone.
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|ole32|oleaut32|advapi32|msvcrt|ws2_32|uxtheme|shlwapi|imm32|version|bcrypt|api-ms-win-[a-z0-9-]+)\.dll$'
imports_only_system_dlls() {
    local dlls
    dlls=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
    [ -n "$dlls" ] && ! grep -Evq "$system_dlls" <<<"$dlls"
}
stripped() { # no symbol table and no debugging sections
    [[ $(x86_64-w64-mingw32-objdump -t "$1") == *"no symbols"* ]] &&
        [[ $(x86_64-w64-mingw32-objdump -h "$1") != *.debug* ]]
}
subsystem() { # subsystem FILE NAME: the program is of that subsystem
    [[ $(x86_64-w64-mingw32-objdump -p "$1") == *$'\n'Subsystem*"($2)"* ]]
}
for program in tovalune tovalune-cli; do
    check "$program.exe imports only the system's DLLs" \
        imports_only_system_dlls "$unpacked/$program.exe"
    check "$program.exe is stripped" stripped "$unpacked/$program.exe"
done
# The file properties Explorer shows: a Japanese block first, then an English one.
has_version_texts() { # has_version_texts FILE TEXT...: the version resource holds them in order
    local file=$1 texts found
    shift
    texts=$(printf '%s\n' "$@")
    found=$(wrestool -x --raw -t 16 "$file" | iconv -c -f UTF-16LE -t UTF-8 | tr '\000' '\n' |
        LC_ALL=C.UTF-8 grep -o -F -- "$texts")
    [ "$found" = "$texts" ]
}
check "tovalune-cli.exe describes itself in Japanese, then in English" \
    has_version_texts "$unpacked/tovalune-cli.exe" 041104B0 "Tovalune コマンドライン" \
    040904B0 "Tovalune command line"
check "tovalune.exe describes itself in Japanese, then in English" \
    has_version_texts "$unpacked/tovalune.exe" 041104B0 "Tovalune の開発者" \
    "録音リストから UTAU の UST ファイルを作る" 040904B0 "Tovalune developers" \
    "Make an UTAU UST file from a recording list"
check "tovalune.exe is a window program, with no console" \
    subsystem "$unpacked/tovalune.exe" "Windows GUI"
check "tovalune-cli.exe is a console program" subsystem "$unpacked/tovalune-cli.exe" "Windows CUI"
same_icon() { # same_icon A B: both programs carry an icon, the same one (wrestool of icoutils)
    local a b
    a=$(wrestool -x --type=14 "$1" | od -An -tx1) && b=$(wrestool -x --type=14 "$2" | od -An -tx1) &&
        [ -n "$a" ] && [ "$a" = "$b" ]
}
check "tovalune-cli.exe carries the window program's icon" \
    same_icon "$unpacked/tovalune-cli.exe" "$unpacked/tovalune.exe"

cp "$source/examples/reclist.txt" "$scratch/作業/リスト.txt"
(cd "$scratch/作業" && "${emulator[@]}" "$unpacked/tovalune-cli.exe" make リスト.txt >windows.ust) ||
    echo "the Windows program failed in 作業 (exit $?)"
(cd "$scratch/作業" && "$linux" make リスト.txt --header "$source/templates/temp_header.txt" \
    --body "$source/templates/temp_body.txt" >linux.ust) ||
    echo "the Linux program failed in 作業 (exit $?)"
check "from another folder, the templates beside the program make the Linux program's UST" \
    cmp -s "$scratch/作業/windows.ust" "$scratch/作業/linux.ust"

cp "$source/examples/reclist.txt" "$scratch/自前/リスト.txt"
printf '[#SETTING]\r\nTempo=99.00\r\n' >"$scratch/自前/temp_header.txt"
(cd "$scratch/自前" && "${emulator[@]}" "$unpacked/tovalune-cli.exe" make リスト.txt >windows.ust) ||
    echo "the Windows program failed in 自前 (exit $?)"
(cd "$scratch/自前" && "$linux" make リスト.txt --header temp_header.txt \
    --body "$source/templates/temp_body.txt" >linux.ust) ||
    echo "the Linux program failed in 自前 (exit $?)"
check "the working folder's own header comes before the samples" \
    cmp -s "$scratch/自前/windows.ust" "$scratch/自前/linux.ust"

# The window as unpacked, started with a list, on its own X server (skipped where it cannot run).
status=0
TOVALUNE_WINE_X11_STATE=$source/build-windows \
    "$source/tests/windows/window_smoke_test.sh" "$unpacked/tovalune.exe" "$linux" \
    "$scratch/window.png" || status=$?
check "the window from the zip makes the Linux program's UST" test "$status" -eq 0 -o "$status" -eq 77

[ "$failures" -eq 0 ]
