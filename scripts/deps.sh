#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present.
# As root: one apt-get update, then one apt-get install, and only when something is missing.
# Otherwise: prints the exact command to run and stops.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libbullet-dev libsqlite3-dev libglm-dev
  nlohmann-json3-dev libcli11-dev libcurl4-openssl-dev libsodium-dev libpng-dev libstb-dev libfreetype-dev libharfbuzz-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk python3-fonttools libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgl-dev libgles-dev libegl1-mesa-dev libgl1-mesa-dri
  libimgui-dev
)
# Groups: scripts/deps.sh --test --server (any of them, in any order).
has() { local g; for g in "${groups[@]}"; do [ "$g" = "$1" ] && return 0; done; return 1; }
groups=("$@")
if has --test; then
  packages+=(xvfb xauth sox openjdk-17-jdk-headless clang libclang-rt-14-dev)
fi
# The whole-process benchmarks (bench/*.sh) time runs with hyperfine and GNU time.
if has --bench; then
  packages+=(hyperfine time)
fi
# The Debian package (./package): dpkg-shlibdeps and dpkg-buildflags, lintian, the menu entry's
# and the metainfo's checkers, help2man for the manual page; strace and python3 for the test of
# the installed game, openssl to sign the installed server's requests (tests/package/installed.sh).
if has --package; then
  packages+=(dpkg-dev lintian desktop-file-utils appstream help2man xz-utils strace python3 openssl)
fi
# The game's server (./serve, its tests): HTTP, PostgreSQL's client and Ed25519.
if has --server || has --test; then
  packages+=(libcpp-httplib-dev libpqxx-dev libsodium-dev)
fi
# A PostgreSQL server for the server's tests on that backend (.ci/run, bench/server_load).
if has --postgres; then
  packages+=(postgresql python3)
fi
# The browser build: Debian's emscripten, apt's source download (dpkg-source, and tclsh for
# SQLite's own source build), the header-only libraries, brotli for the
# size figures and chromium for the browser test. Only ./web and its test ask for these.
if has --web; then
  packages=(emscripten dpkg-dev tcl brotli chromium python3 python3-fonttools cmake ninja-build fonts-dejavu-core fonts-noto-cjk
            libgl-dev libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "Some packages this build needs are missing. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  echo "then run this command again." >&2
  exit 1
fi
