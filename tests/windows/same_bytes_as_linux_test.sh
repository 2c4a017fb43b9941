#!/usr/bin/env bash
# The Windows command line gives the Linux one's bytes: every case below runs through both, each
# in a copy of the same folder, and their standard output, standard error, exit status and the
# files they leave behind must be identical. Kana in file names, folder names and option values
# go through the Windows program's arguments and file system calls.
#   same_bytes_as_linux_test.sh LINUX_CLI WINDOWS_CLI [EMULATOR...]
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 LINUX_CLI WINDOWS_CLI [EMULATOR...]" >&2
    exit 2
fi
linux=$(realpath "$1")
windows=$(realpath "$2")
shift 2
emulator=("$@")
# The cases run in folders of their own, so a relative emulator is made absolute.
[ ${#emulator[@]} -gt 0 ] && [[ ${emulator[0]} == */* ]] && emulator[0]=$(realpath "${emulator[0]}")
for program in "$linux" "$windows"; do
    if [ ! -x "$program" ]; then
        echo "not built: $program (the Linux one comes from the dev preset)" >&2
        exit 1
    fi
done
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The folder every case starts from. Lists are Shift-JIS unless named otherwise.
fixture=$scratch/fixture
mkdir -p "$fixture/録音"
cp "$source/templates/temp_header.txt" "$source/templates/temp_body.txt" "$fixture/"
cp "$source/examples/reclist.txt" "$fixture/list.txt"
cp "$source/examples/reclist.txt" "$fixture/録音/リスト.txt"
cp "$source/templates/temp_header.txt" "$fixture/録音/ヘッダー.txt"
# CR LF, a bare CR, a bare LF, no final break; half-width letters, a blank and a tab to clean.
printf '\x82\xa0\x82\xa2\r\n\x82\xa9a\x82\xab\rb \x82\xb3\x82\xb5\tc\n\x82\xbd\x81\x40\x82\xbf' >"$fixture/mixed.txt"
# Bytes that are no Shift-JIS character, kept as they are; text after a NUL is not read.
printf '\x82\xa0\x85\x40\x82\xa2\r\n\x80\xa0\xfd\r\n\x82\xa4\x00\x82\xa6\r\n' >"$fixture/odd.txt"
# The same kana in UTF-8, with and without a byte-order mark, and in UTF-16.
printf 'あいう\nかきゃく\n' >"$fixture/utf8.txt"
printf '\xef\xbb\xbfあいう\r\nかきゃく\r\n' >"$fixture/utf8bom.txt"
printf '\xff\xfe' >"$fixture/utf16le.txt"
printf 'あいう\r\nかきゃく\r\n' | iconv -f UTF-8 -t UTF-16LE >>"$fixture/utf16le.txt"
printf 'ゔ\n' >"$fixture/unencodable.txt"
# Ctrl+Z, where a text-mode standard input would stop reading, and a bare LF it would not keep.
printf '\x82\xa0\x1a\x82\xa2\n\x82\xa4\r\n' >"$fixture/ctrlz.txt"
printf 'old\r\n' >"$fixture/old.ust"

# One case a line: the arguments, split at blanks; "< FILE" at the end feeds FILE to standard input.
# (--help is left out: it names each platform's own template folders.)
cases=$(
    cat <<'CASES'
make list.txt
make list.txt --mode single
make list.txt --mode single --no-dash
make list.txt --prefix あ --suffix _強 --note A#3
make list.txt --note C7
make list.txt --note 無い音
make mixed.txt
make odd.txt
make utf8.txt
make utf8bom.txt
make utf16le.txt
make unencodable.txt
make 録音/リスト.txt -o 録音/出力.ust
make 録音/リスト.txt --header 録音/ヘッダー.txt --prefix 息
make list.txt -o old.ust
make list.txt -o old.ust --force
make list.txt -o 無い/out.ust
make 無い.txt
make - < list.txt
make - < ctrlz.txt
check list.txt
check mixed.txt --format json
check odd.txt
check utf8bom.txt --mode single --no-dash
check - < utf8.txt
check 無い.txt
check list.txt --format xml
clean mixed.txt
clean odd.txt
clean 録音/リスト.txt -o 録音/整理済み.txt
clean - < utf8.txt
clean - < ctrlz.txt
make list.txt --mode loud
make
--version
CASES
)

run() { # run FOLDER PROGRAM... : runs one case in FOLDER, leaving out, err and status beside it
    local folder=$1
    shift
    (
        cd "$folder"
        local status=0
        # The program's failures are what is compared, not the script's.
        "$@" "${args[@]}" <"${input:-/dev/null}" >../out 2>../err || status=$?
        echo "$status" >../status
    )
}

failed=0
count=0
while IFS= read -r line; do
    input=
    if [[ $line == *" < "* ]]; then
        input=${line##* < }
        line=${line% < *}
    fi
    read -r -a args <<<"$line"
    count=$((count + 1))
    for side in linux windows; do
        rm -rf "${scratch:?}/$side"
        mkdir -p "$scratch/$side"
        cp -R "$fixture" "$scratch/$side/folder"
    done
    run "$scratch/linux/folder" "$linux"
    run "$scratch/windows/folder" "${emulator[@]}" "$windows"
    problem=
    for part in status out err; do
        cmp -s "$scratch/linux/$part" "$scratch/windows/$part" || problem+=" $part"
    done
    diff -r "$scratch/linux/folder" "$scratch/windows/folder" >/dev/null || problem+=" files"
    if [ -n "$problem" ]; then
        failed=$((failed + 1))
        echo "DIFFERS ($problem ): $line${input:+ < $input}"
        for part in status err; do
            echo "  linux $part:   $(head -c 300 "$scratch/linux/$part" | tr '\n' '|')"
            echo "  windows $part: $(head -c 300 "$scratch/windows/$part" | tr '\n' '|')"
        done
    else
        echo "same: $line${input:+ < $input} (status $(cat "$scratch/linux/status"))"
    fi
done <<<"$cases"

echo "$((count - failed)) of $count cases give the same bytes"
[ "$failed" -eq 0 ]
