#!/usr/bin/env bash
# Fails when a window's text has no English translation: lupdate brings a copy of the .ts up to the
# sources, and the copy must equal the checked-in file (no text new or gone) and hold nothing unfinished.
# Usage: check-translations.sh <lupdate> <translations/mvs_en.ts> <source folder>...
set -euo pipefail
lupdate=$1
ts=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/mvs_en.ts"
"$lupdate" -silent -locations none -no-obsolete -source-language ru -target-language en \
    "$@" -ts "$work/mvs_en.ts"
status=0
if grep -n -B3 'type="unfinished"' "$work/mvs_en.ts"; then
    echo "Texts without an English translation (above); translate them in $ts" >&2
    status=1
fi
if ! diff -u "$ts" "$work/mvs_en.ts"; then
    echo "$ts does not match the windows' texts (new or vanished entries above);" \
        "run the update_translations target and translate the new texts" >&2
    status=1
fi
exit $status
