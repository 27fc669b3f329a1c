#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need, only when missing.
# Sourced by ./run and ./test; `vanto_deps` returns non-zero when something could not be had.
VANTO_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev
  libbenchmark-dev libncurses-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev
  zlib1g-dev fonts-dejavu-core tmux xvfb xauth time libxtst-dev
  man-db desktop-file-utils dpkg-dev lintian libclang-14-dev libclang-cpp14-dev llvm-14-dev
  libsqlite3-dev)

vanto_missing_packages() {
  local p missing=()
  for p in "${VANTO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then printf '%s\n' "${missing[@]}"; fi
}

vanto_deps() {
  local missing
  mapfile -t missing < <(vanto_missing_packages)
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "VANTO needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=900 update -qq >/dev/null || return 1
  apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || return 1
}
