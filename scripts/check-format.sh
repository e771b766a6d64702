#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any C++ file of the
# tree. The style is .clang-format's, as clang-format 14 (Debian 12's) reads
# it: other versions break some lines differently, so with another version the
# check is skipped (exit 77) rather than failed. `scripts/check-format.sh -i`
# formats the files in place.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" > /dev/null; then
    echo "check-format: $clang_format is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
version=$("$clang_format" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [ "$version" != 14 ]; then
    echo "check-format: clang-format $version is not the house's 14: not checked" >&2
    exit 77
fi
cd "$top"
files=()
while IFS= read -r -d '' file; do files+=("$file"); done \
    < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = -i ]; then
    "$clang_format" -i "${files[@]}"
    exit 0
fi
# One run over all files; each complaint starts with the file's name.
status=0
report=$("$clang_format" --dry-run -Werror "${files[@]}" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
    echo "check-format: not formatted (scripts/check-format.sh -i formats them):" >&2
    names=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/  \1/p' <<< "$report" | sort -u)
    # Anything else (clang-format itself failing) is shown as it came.
    if [ -n "$names" ]; then echo "$names" >&2; else head -5 <<< "$report" >&2; fi
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
