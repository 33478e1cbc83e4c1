#!/usr/bin/env bash
# Fails when a tracked C++ file of src/, tests/ or bench/ is not laid out as
# .clang-format says, and shows where.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' |
    xargs -0 clang-format --style=file --dry-run -Werror
