#!/bin/sh
# Makes a section 1 manual page from a program's own --help (and, for mvs-cli, each subcommand's).
# Usage: manpage.sh PROGRAM NAME-LINE OUTPUT [SUBCOMMAND...]
set -eu
program=$1 name=$2 out=$3
shift 3
if [ $# -eq 0 ]; then
    exec env QT_QPA_PLATFORM=offscreen help2man --no-info --section 1 --name "$name" --output "$out" "$program"
fi
include=$(mktemp)
trap 'rm -f "$include"' EXIT
echo "[SUBCOMMANDS]" >"$include"
for sub in "$@"; do
    printf '.SS %s\n.nf\n' "$sub" >>"$include"
    QT_QPA_PLATFORM=offscreen "$program" "$sub" --help | sed 's/\\/\\\\/g; s/^\./\\\&./' >>"$include"
    printf '.fi\n' >>"$include"
done
QT_QPA_PLATFORM=offscreen help2man --no-info --section 1 --name "$name" --include "$include" \
    --output "$out" "$program"
