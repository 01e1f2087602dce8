#!/usr/bin/env bash
# Every CTest name is made of letters, digits and . _ / - only: a
# parameterised case is named by its generator, never by the printed bytes
# of its parameter, which change on every run and cannot be typed after -R.
# Usage: testnames_test.sh BUILD_DIR
set -euo pipefail
listing=$(QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" -N 2>/dev/null)
names=$(sed -nE 's/^ *Test +#[0-9]+: //p' <<<"$listing")
count=$(grep -c . <<<"$names" || true)
[ "$count" -gt 0 ] || { echo "FAIL: ctest -N listed no tests" >&2; exit 1; }
bad=$(grep -vE '^[A-Za-z0-9_./-]+$' <<<"$names" || true)
if [ -n "$bad" ]; then
  echo "FAIL: $(grep -c . <<<"$bad") test names are not plain names:" >&2
  head -n 20 <<<"$bad" >&2
  exit 1
fi
echo "PASS: $count test names"
