#!/usr/bin/env bash
# Builds and starts the editor, with the given program file or listing if there is one.
set -euo pipefail
root=$(dirname "$0")

"$root/build.sh" zemwin37
exec "$root/build/bin/zemwin37" "$@"
