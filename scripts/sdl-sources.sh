#!/usr/bin/env bash
# Debian's own sources of SDL2, SDL2_image and SDL2_mixer, at the versions the Linux build links
# (those of the installed -dev packages), for the ports that build them from source. Nothing comes
# from anywhere but the machine's Debian source entries (scripts/install-deps.sh adds them).
#   scripts/sdl-sources.sh versions     one line: the three source versions, a cache key's part
#   scripts/sdl-sources.sh fetch DIR    unpacks the three into DIR (made empty first) and prints
#                                       the three source folders, SDL2 first
set -euo pipefail

# The -dev package the Linux build links, for each library, in build order.
DEV_PACKAGES=(libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev)

# "package=version" of the source package behind an installed binary package.
source_of() {
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1" 2>/dev/null ||
    { echo "sdl-sources: $1 is not installed (scripts/install-deps.sh play)" >&2; exit 1; }
}

versions() {
  local p out=()
  for p in "${DEV_PACKAGES[@]}"; do out+=("$(source_of "$p")"); done
  echo "${out[*]}"
}

fetch() {
  local dir=$1 p src log
  rm -rf "$dir"
  mkdir -p "$dir"
  log="$dir/apt-get-source.log"
  for p in "${DEV_PACKAGES[@]}"; do
    src=$(source_of "$p")
    # Unpacked with Debian's patches applied (as root apt warns that it downloads unsandboxed).
    if ! (cd "$dir" && apt-get source -qq "$src") >"$log" 2>&1; then
      cat "$log" >&2
      echo "sdl-sources: apt-get source $src failed (is there a deb-src entry?" \
           "scripts/install-deps.sh web adds one)" >&2
      exit 1
    fi
    # The folder dpkg-source made: the source package's name and upstream version.
    local name=${src%%=*} version=${src#*=}
    version=${version#*:}
    local folder="$dir/$name-${version%-*}"
    [ -d "$folder" ] || { echo "sdl-sources: apt-get source gave no $folder" >&2; exit 1; }
    echo "$folder"
  done
  rm -f "$log"
}

case "${1:-}" in
  versions) versions ;;
  fetch) fetch "${2:?usage: $0 fetch DIR}" ;;
  *) echo "usage: $0 versions | fetch DIR" >&2; exit 2 ;;
esac
