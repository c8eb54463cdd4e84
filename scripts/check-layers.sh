#!/usr/bin/env bash
# Fails when a source includes a header from a layer above its own (or from a backend it
# must not see). Each line below is a layer and the folders its sources may include; the
# order of the lines is the order of the layers, from the bottom up.
set -euo pipefail
cd "$(dirname "$0")/.."

engine_below_gui="engine/core engine/platform engine/render engine/audio engine/window engine/resources engine/scene engine/app"
layers=(
  "engine/core:engine/core"
  "engine/platform/sdl:engine/core engine/platform engine/platform/sdl"
  "engine/platform/null:engine/core engine/platform engine/platform/null"
  "engine/platform:engine/core engine/platform"
  "engine/render:engine/core engine/platform engine/render"
  "engine/audio:engine/core engine/platform engine/audio"
  "engine/window:engine/core engine/platform engine/window"
  "engine/resources:engine/core engine/platform engine/render engine/audio engine/resources"
  "engine/scene:engine/core engine/platform engine/render engine/audio engine/window engine/resources engine/scene"
  "engine/app:$engine_below_gui"
  "engine/gui:$engine_below_gui engine/gui"
  "engine/services:$engine_below_gui engine/services"
  "game/gameplay:$engine_below_gui engine/gui engine/services game/gameplay"
  "game/screens:$engine_below_gui engine/gui engine/services game/gameplay game/screens"
  "game/shell:$engine_below_gui engine/gui engine/services game/gameplay game/screens game/shell"
)

# The layer of a source: the longest folder in the table that holds it.
layer_of() {
  local file=$1 best="" entry folder
  for entry in "${layers[@]}"; do
    folder=${entry%%:*}
    if [[ $file == "$folder"/* && ${#folder} -gt ${#best} ]]; then
      best=$folder
    fi
  done
  echo "$best"
}

allowed_for() {
  local entry
  for entry in "${layers[@]}"; do
    if [[ ${entry%%:*} == "$1" ]]; then
      echo "${entry#*:}"
      return
    fi
  done
}

failures=0
while IFS= read -r file; do
  layer=$(layer_of "$file")
  [[ -z $layer ]] && continue
  allowed=$(allowed_for "$layer")
  while IFS= read -r included; do
    folder=$(dirname "$included")
    ok=0
    for permitted in $allowed; do
      [[ $folder == "$permitted" ]] && ok=1
    done
    if [[ $ok -eq 0 ]]; then
      echo "$file: includes $included, which $layer must not see" >&2
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(\(engine\|game\)\/[^"]*\)".*/\1/p' "$file")
done < <(find engine game -name '*.cpp' -o -name '*.h' | sort)

# SDL and OpenGL belong to the SDL backend alone (and to its own tests): the rest of the
# program sees the platform contract only.
while IFS= read -r file; do
  case $file in
    engine/platform/sdl/* | tests/platform/sdl/*) continue ;;
  esac
  while IFS= read -r included; do
    echo "$file: includes <$included>, which only engine/platform/sdl may see" >&2
    failures=$((failures + 1))
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\(\(SDL2\?\|GL\|GLES[0-9]*\|EGL\|KHR\|glad\)\/[^>"]*\|SDL[^>"]*\.h\|gl\(ext\|corearb\)\?\.h\)[>"].*/\1/p' "$file")
done < <(find engine game tests tools bench fuzz -name '*.cpp' -o -name '*.h' -o -name '*.c' | sort)

if [[ $failures -gt 0 ]]; then
  echo "check-layers: $failures include(s) run against the layers" >&2
  exit 1
fi
echo "check-layers: every include points down"
