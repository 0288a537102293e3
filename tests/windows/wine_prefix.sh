#!/usr/bin/env bash
# The Wine prefix the Windows tests run in, made for the player Jürgen (wine_run.sh runs every
# program as him). Making one (wineboot) takes half a minute, so it is made once per Wine
# version into the cache outside the checkout and copied for each run.
#   wine_prefix.sh make WORK   WORK/prefix becomes a fresh copy of the cached prefix
#   wine_prefix.sh end WORK    ends the prefix's Wine processes and removes WORK
# Wine's server keeps its socket folder under TMPDIR, which is WORK/tmp for every program run in
# WORK/prefix (wine_run.sh), so nothing of it stays in /tmp.
set -euo pipefail
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The player's name; Wine takes it from USER.
WINE_PLAYER="Jürgen"

cached_prefix() {
  local version cache dest work
  version=$(wine --version | tr -c 'A-Za-z0-9.~+\n-' '_')
  cache="${XDG_CACHE_HOME:-$HOME/.cache}/valdrim"
  dest="$cache/wine-prefix-${version#wine-}-$(sha256sum "$0" | cut -c1-8)"
  if [ ! -f "$dest/.complete" ]; then
    mkdir -p "$cache"
    work=$(mktemp -d "$cache/.wine-prefix-XXXXXX")
    # No display: wineboot needs none, and an X server of the tests' is not up yet.
    mkdir -p "$work/tmp"
    if ! env -u DISPLAY USER="$WINE_PLAYER" LOGNAME="$WINE_PLAYER" WINEPREFIX="$work/prefix" \
         TMPDIR="$work/tmp" wineboot -i >"$work/wineboot.log" 2>&1 ||
       ! WINEPREFIX="$work/prefix" TMPDIR="$work/tmp" wineserver -w; then
      cat "$work/wineboot.log" >&2
      rm -rf "$work"
      echo "wine_prefix: wineboot failed" >&2
      exit 1
    fi
    touch "$work/prefix/.complete"
    # Another run that made it at the same time may have put its own there first.
    mv -T "$work/prefix" "$dest" 2>/dev/null || [ -f "$dest/.complete" ]
    rm -rf "$work"
  fi
  echo "$dest"
}

# Ends the Wine processes of WORK/prefix, if any, and removes WORK.
end_prefix() {
  if [ -d "$1/prefix" ]; then
    WINEPREFIX="$1/prefix" TMPDIR="$1/tmp" wineserver -k 2>/dev/null || true
    WINEPREFIX="$1/prefix" TMPDIR="$1/tmp" wineserver -w 2>/dev/null || true
  fi
  rm -rf "$1"
}

case "${1:-}" in
  make)
    work=${2:?usage: $0 make WORK}
    from=$(cached_prefix)
    end_prefix "$work"
    mkdir -p "$work"
    cp -a "$from" "$work/prefix"
    ;;
  end)
    work=${2:?usage: $0 end WORK}
    end_prefix "$work"
    ;;
  *) echo "usage: $0 make|end WORK" >&2; exit 2 ;;
esac
