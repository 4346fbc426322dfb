#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_mixer with WAV only, Bullet, SQLite,
# FreeType, HarfBuzz, libsodium) with Debian's emscripten, from Debian's own source packages of the versions the
# desktop build links, into build/web-deps/. Runs once: a library whose stamp is there is reused.
# No libpng (nor the zlib it needs): the page downloads no pictures, so it decodes none.
#
# The sources come through apt's source download with a private apt configuration: one deb-src
# entry for the mirror the system already uses, in a folder of its own; the system's apt
# configuration is never changed. Usage: scripts/web_deps.sh [DEPS_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="${1:-$root/build/web-deps}"
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
prefix="$deps/prefix"
src="$deps/src"
apt="$deps/apt"
jobs=$(nproc 2>/dev/null || echo 2)
log() { echo "web-deps: $*" >&2; }

# Source package and version of what the desktop build links (the -dev packages on this machine).
declare -A dev=([libsdl2]=libsdl2-dev [libsdl2-mixer]=libsdl2-mixer-dev [bullet]=libbullet-dev
                [sqlite3]=libsqlite3-dev [freetype]=libfreetype-dev [harfbuzz]=libharfbuzz-dev
                [libsodium]=libsodium-dev)
version_of() {
  local v
  v="$(dpkg-query -W -f='${source:Version}' "${dev[$1]}" 2>/dev/null || true)"
  [ -n "$v" ] || { log "${dev[$1]} is not installed: run ./test or scripts/deps.sh first"; exit 1; }
  echo "$v"
}

# The private apt: the mirrors of the system's own entries, as deb-src, and nothing else.
setup_apt() {
  [ -f "$apt/ready" ] && return
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/prefs.d"
  local out="$apt/sources.list.d/hoopflick-src.sources" found=0
  : >"$out"
  # Deb822 entries (/etc/apt/sources.list.d/*.sources) and one-line ones (/etc/apt/sources.list).
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v RS= '/(^|\n)Types:[^\n]*deb/ && /debian/ {
        gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print; print "" }' "$f" >>"$out"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | grep debian | sed 's/^deb /deb-src /' >"$apt/sources.list.d/hoopflick-src.list" || true
  fi
  grep -q . "$out" "$apt/sources.list.d/hoopflick-src.list" 2>/dev/null && found=1
  [ "$found" = 1 ] || { log "no Debian mirror in the system's apt sources to fetch the source packages from"; exit 1; }
  apt-get "${aptopts[@]}" update >"$apt/update.log" 2>&1 || { cat "$apt/update.log" >&2; exit 1; }
  touch "$apt/ready"
}
aptopts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
         -o "Dir::Etc::PreferencesParts=$apt/prefs.d" -o "Dir::State::Lists=$apt/lists"
         -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root" -q)

# Fetches and unpacks one source package; prints the unpacked folder.
fetch() {
  local pkg="$1" ver
  ver="$(version_of "$pkg")"
  local dir="$src/$pkg-$ver"
  if [ ! -f "$dir/.unpacked" ]; then
    setup_apt
    rm -rf "$dir" "$src/dl-$pkg"
    mkdir -p "$src/dl-$pkg"
    log "fetching Debian's source of $pkg $ver"
    (cd "$src/dl-$pkg" && apt-get "${aptopts[@]}" source --download-only "$pkg=$ver" >&2)
    (cd "$src/dl-$pkg" && dpkg-source --no-check -x ./*.dsc "$dir" >&2)
    touch "$dir/.unpacked"
    rm -rf "$src/dl-$pkg"
  fi
  echo "$dir"
}

# emcmake configure + build + install into the prefix, once.
cmake_lib() {
  local name="$1" dir="$2"; shift 2
  [ -f "$deps/$name.done" ] && return
  log "building $name"
  local b="$deps/build-$name"
  rm -rf "$b"
  emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$deps/$name.log" 2>&1 ||
    { tail -40 "$deps/$name.log" >&2; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$deps/$name.log" 2>&1 && cmake --install "$b" >>"$deps/$name.log" 2>&1 ||
    { tail -40 "$deps/$name.log" >&2; exit 1; }
  touch "$deps/$name.done"
}

mkdir -p "$src" "$prefix"
command -v emcmake >/dev/null || { log "emscripten is missing: scripts/deps.sh --web installs it"; exit 1; }

d="$(fetch libsdl2)"
# No worker threads in the page: the game makes its sounds on the main thread.
cmake_lib sdl2 "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF

d="$(fetch libsdl2-mixer)"
# Every sound is synthesized into WAV-shaped chunks: no decoder beyond WAV.
cmake_lib sdl2_mixer "$d" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_PREFIX_PATH="$prefix" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON

d="$(fetch bullet)"
cmake_lib bullet "$d" -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
  -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF

d="$(fetch freetype)"
cmake_lib freetype "$d" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

d="$(fetch sqlite3)"
if [ ! -f "$deps/sqlite.done" ]; then
  # The source package is SQLite's full tree: its own make (native tools and tclsh) writes the
  # one-file amalgamation, which emcc compiles. One thread in the page, no extensions to load, and
  # the rollback journal: the browser file system has no shared memory for a write-ahead log.
  log "building sqlite"
  b="$deps/build-sqlite"
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$d/configure" --disable-tcl --disable-readline >"$deps/sqlite.log" 2>&1 &&
   make -j "$jobs" sqlite3.c >>"$deps/sqlite.log" 2>&1 &&
   emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
     -c sqlite3.c -o sqlite3.o >>"$deps/sqlite.log" 2>&1 &&
   emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") ||
    { tail -40 "$deps/sqlite.log" >&2; exit 1; }
  touch "$deps/sqlite.done"
fi
d="$(fetch harfbuzz)"
if [ ! -f "$deps/harfbuzz.done" ]; then
  # HarfBuzz's own one-file build (src/harfbuzz.cc) with its OpenType functions only: the engine
  # hands it the font file itself, so neither FreeType nor GLib is wanted, and the page has one thread.
  log "building harfbuzz"
  b="$deps/build-harfbuzz"
  rm -rf "$b" && mkdir -p "$b" "$prefix/include/harfbuzz"
  # Left out as well: what only drawing, colour, variable, vertical or math fonts and the
  # buffer's debugging need; the page's download is the smaller for it.
  (cd "$b" && em++ -Os -std=c++17 -fno-exceptions -fno-rtti -DHB_NO_MT -DHB_NDEBUG -DHB_NO_BUFFER_SERIALIZE \
     -DHB_NO_BUFFER_MESSAGE -DHB_NO_BUFFER_VERIFY -DHB_NO_BITMAP -DHB_NO_COLOR -DHB_NO_DRAW -DHB_NO_PAINT \
     -DHB_NO_MATH -DHB_NO_META -DHB_NO_STYLE -DHB_NO_VERTICAL -DHB_NO_VAR -DHB_NO_OT_FONT_GLYPH_NAMES \
     -DHB_NO_LAYOUT_COLLECT_GLYPHS -DHB_NO_FACE_COLLECT_UNICODES -DHB_DISABLE_DEPRECATED -I"$d/src" \
     -c "$d/src/harfbuzz.cc" -o harfbuzz.o >"$deps/harfbuzz.log" 2>&1 &&
   emar rcs "$prefix/lib/libharfbuzz.a" harfbuzz.o &&
   cp "$d"/src/hb.h "$d"/src/hb-*.h "$prefix/include/harfbuzz/") ||
    { tail -40 "$deps/harfbuzz.log" >&2; exit 1; }
  touch "$deps/harfbuzz.done"
fi
d="$(fetch libsodium)"
if [ ! -f "$deps/sodium.done" ]; then
  # The net host's signatures (Ed25519, SHA-256). Debian's source is libsodium's git tree,
  # without a generated configure: its C files are compiled as they stand, portable C only (no
  # assembly, no SIMD, no threads), the one generated header written from its template. Its
  # random bytes come from the browser's crypto.getRandomValues.
  log "building libsodium"
  start=$SECONDS
  b="$deps/build-sodium"
  rm -rf "$b" && mkdir -p "$b" "$prefix/include/sodium"
  inc="$d/src/libsodium/include"
  ver="$(sed -n 's/^AC_INIT(\[libsodium\],\[\([0-9.]*\)\].*/\1/p' "$d/configure.ac")"
  major="$(sed -n 's/^SODIUM_LIBRARY_VERSION_MAJOR=//p' "$d/configure.ac")"
  minor="$(sed -n 's/^SODIUM_LIBRARY_VERSION_MINOR=//p' "$d/configure.ac")"
  sed -e "s/@VERSION@/$ver/" -e "s/@SODIUM_LIBRARY_VERSION_MAJOR@/$major/" \
      -e "s/@SODIUM_LIBRARY_VERSION_MINOR@/$minor/" -e "s/@SODIUM_LIBRARY_MINIMAL_DEF@//" \
      "$inc/sodium/version.h.in" >"$b/version.h"
  (cd "$d/src/libsodium" && find . -name '*.c' | sort | sed 's|^\./||' |
     xargs -P "$jobs" -I{} sh -c 'emcc -Os -std=gnu11 -DNATIVE_LITTLE_ENDIAN=1 -DCONFIGURED=1 \
       -I"$1" -I"$2" -I"$2/sodium" -c "{}" -o "$1/$(echo "{}" | tr / _).o"' - "$b" "$inc" \
     >"$deps/sodium.log" 2>&1 &&
   emar rcs "$prefix/lib/libsodium.a" "$b"/*.o &&
   cp "$inc/sodium.h" "$prefix/include/" && cp "$inc"/sodium/*.h "$b/version.h" "$prefix/include/sodium/") ||
    { tail -40 "$deps/sodium.log" >&2; exit 1; }
  log "libsodium built in $((SECONDS - start)) s"
  touch "$deps/sodium.done"
fi
log "ready in $deps"
