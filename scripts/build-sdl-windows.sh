#!/usr/bin/env bash
# Builds SDL2, SDL2_image and SDL2_mixer for 64-bit Windows from Debian's own source packages, the
# very versions the Linux build links, with the fewest codecs the game needs: PNG and JPEG by
# stb_image, BMP and WAV built in, Ogg Vorbis by stb_vorbis. The result goes to a cache folder
# outside the checkout named by the three versions and a hash of this script and the toolchain,
# so a second run reuses it; the folder is printed on standard output.
#   scripts/build-sdl-windows.sh          (scripts/install-deps.sh windows first)
set -euo pipefail
cd "$(dirname "$0")/.."
toolchain="$PWD/scripts/mingw-w64-x86_64.cmake"

# The three source packages, "name=version" each (scripts/sdl-sources.sh).
read -r sdl image mixer < <(scripts/sdl-sources.sh versions)
[ -n "$mixer" ] || exit 1
key=$(cat scripts/build-sdl-windows.sh "$toolchain" | sha256sum | cut -c1-12)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/valdrim"
dest="$cache/win64-${sdl#*=}-${image#*=}-${mixer#*=}-${key}"
if [ -f "$dest/.complete" ]; then
  echo "$dest"
  exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/.build-XXXXXX")
trap 'rm -rf "$work"' EXIT
log="$work/build.log"
stage="$work/prefix"
echo "build-sdl-windows: building $sdl $image $mixer for Windows (log: $log)" >&2

# Runs a step with its output in the log; on failure shows the log's end.
step() {
  if ! "$@" >>"$log" 2>&1; then
    echo "build-sdl-windows: failed: $*" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

# Debian's source packages, unpacked with Debian's patches applied.
mapfile -t folders < <(scripts/sdl-sources.sh fetch "$work/src")
[ ${#folders[@]} -eq 3 ] || exit 1

# Configures, builds (two jobs, niced: the machine is shared) and installs one library.
build_one() {
  local src="$1"
  shift
  step cmake -S "$src" -B "$src/build-win64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
       -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVALDRIM_WIN_PREFIX="$stage" \
       -DCMAKE_INSTALL_PREFIX="$stage" -DBUILD_SHARED_LIBS=ON "$@"
  step nice cmake --build "$src/build-win64" --parallel 2
  step cmake --install "$src/build-win64"
}

# Only what the game uses: video, events, audio, timers, threads.
build_one "${folders[0]}" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_VULKAN=OFF
build_one "${folders[1]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build_one "${folders[2]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_WAVE=ON

# The threads library the programs need, from the toolchain, beside SDL's DLLs; and the licences
# that go with the DLLs into the package.
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/bin/"
mkdir -p "$stage/licences"
for i in 0 1 2; do
  cp "${folders[$i]}/LICENSE.txt" "$stage/licences/$(basename "${folders[$i]}").txt"
done
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64.txt"
printf '%s\n' "$sdl" "$image" "$mixer" >"$stage/.complete"
rm -rf "$dest"
mv "$stage" "$dest"
echo "$dest"
