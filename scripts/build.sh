#!/usr/bin/env bash
# Configures and builds everything into build/ (the program is build/bin/zorvms).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja
cmake --build build --parallel
