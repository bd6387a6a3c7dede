#!/usr/bin/env bash
# Formatting of every tracked source, and a small clang-tidy set on the model, the tool, the drawing and the
# windows.
# Usage: scripts/check-style.sh QT_FREE_BUILD [FULL_BUILD]: builds with compile_commands.json, the first with
# the model and the tool, the second (when given) with the drawing, the windows and the picture commands.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?Qt-free build folder}
full=${2:-}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${sources[@]}"; then
    echo "Formatting differs from .clang-format: run clang-format -i on the files above."
    exit 1
fi

# tidy BUILD PATHSPEC...: clang-tidy on the tracked sources matched, with that build's compile commands
# (and the options in tidy_options).
checked=0
tidy() {
    local from=$1
    shift
    local files
    mapfile -t files < <(git ls-files "$@")
    if ! printf '%s\n' "${files[@]}" |
        xargs -P "${MVS_JOBS:-$(nproc)}" -n 1 clang-tidy -p "$from" --quiet 2>/dev/null; then
        echo "clang-tidy found the problems above (.clang-tidy lists the checks)."
        exit 1
    fi
    checked=$((checked + ${#files[@]}))
}
# The picture commands need Qt, which the Qt-free build has not.
tidy "$build" 'model/*.cpp' 'cli/*.cpp' ':!cli/pictures/*'
if [ -n "$full" ]; then
    tidy "$full" 'render/*.cpp' 'cli/pictures/*.cpp'
    tidy "$full" 'ui/*.cpp'
fi
echo "Style: ${#sources[@]} files formatted, $checked files tidy."
