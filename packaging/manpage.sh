#!/bin/sh
# Makes a section 1 manual page from a program's own --help (and, for mvs-cli, each subcommand's), with the
# hand-written sections of INCLUDE (help2man's [SECTION] format).
# Usage: manpage.sh PROGRAM NAME-LINE OUTPUT INCLUDE [--version-string TEXT] [SUBCOMMAND...]
set -eu
program=$1 name=$2 out=$3 sections=$4
shift 4
version=
if [ "${1:-}" = --version-string ]; then
    version=$2
    shift 2
fi
# help2man reads the program's output in its own locale, C unless told: the Russian would become '?'.
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
include=$(mktemp)
trap 'rm -f "$include"' EXIT
cat "$sections" >"$include"
if [ $# -gt 0 ]; then
    printf '\n[SUBCOMMANDS]\n' >>"$include"
    for sub in "$@"; do
        printf '.SS %s\n.nf\n' "$sub" >>"$include"
        "$program" "$sub" --help | sed 's/\\/\\\\/g; s/^\./\\\&./; s/^'"'"'/\\\&'"'"'/' >>"$include"
        printf '.fi\n' >>"$include"
    done
fi
if [ -n "$version" ]; then
    exec help2man --locale=C.UTF-8 --no-info --section 1 --name "$name" --include "$include" \
        --version-string "$version" --output "$out" "$program"
fi
exec help2man --locale=C.UTF-8 --no-info --section 1 --name "$name" --include "$include" --output "$out" "$program"
