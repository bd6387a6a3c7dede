#!/usr/bin/env bash
# Formatting of every tracked source, and a small clang-tidy set on the model and the command-line tool.
# Usage: scripts/check-style.sh BUILD_DIR (a build with compile_commands.json that has the model and the tool)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${sources[@]}"; then
    echo "Formatting differs from .clang-format: run clang-format -i on the files above."
    exit 1
fi

# The picture commands need Qt, which the Qt-free build has not.
mapfile -t tidy < <(git ls-files 'model/*.cpp' 'cli/*.cpp' ':!cli/pictures/*')
if ! printf '%s\n' "${tidy[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null; then
    echo "clang-tidy found the problems above (.clang-tidy lists the checks)."
    exit 1
fi
echo "Style: ${#sources[@]} files formatted, ${#tidy[@]} files tidy."
