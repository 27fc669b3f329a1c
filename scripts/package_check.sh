#!/usr/bin/env bash
# Builds the Debian package with the "package" workflow preset, runs lintian on it, installs it
# with dpkg -i, uses the installed programs from PATH, and removes it again with apt-get remove,
# checking that nothing it installed is left. Installs on this machine: run it as root, by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "package_check.sh installs a package: run it as root" >&2; exit 1; }

# VANTO_JOBS limits the parallel build jobs, as in ./test.
export CMAKE_BUILD_PARALLEL_LEVEL=${VANTO_JOBS:-$(nproc)}
cmake --workflow --preset package --fresh >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
deb=build/package/vanto_${version}_$(dpkg --print-architecture).deb
echo "== $deb"
dpkg-deb --field "$deb"

echo "== lintian"
lintian "$deb" | tee build/package/lintian.txt || true
if grep -q '^E:' build/package/lintian.txt; then echo "lintian reports errors" >&2; exit 1; fi

echo "== dpkg -i"
dpkg -i "$deb"
files=$(dpkg-query -L vanto)
elsewhere=$(mktemp -d)
trap 'rm -rf "$elsewhere"' EXIT
(
  cd "$elsewhere"
  for program in VANTOdos VANTOwin vantofile vantohelp vantorc; do
    env -i PATH=/usr/bin:/bin "$program" --version
  done
  env -i PATH=/usr/bin:/bin vantohelp show VANTOdos IDLG_BEEPS | head -3
  man -w VANTOdos
  desktop-file-validate /usr/share/applications/vanto.desktop
)

echo "== apt-get remove"
apt-get -o DPkg::Lock::Timeout=900 remove -y -qq vanto >/dev/null
left=0
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "left behind: $path"; left=1; fi
done <<<"$files"
dpkg-query -W -f='${Status}\n' vanto 2>/dev/null | grep -q 'install ok installed' && { echo "still installed"; left=1; }
[ "$left" -eq 0 ] && echo "the package installed, ran and removed cleanly"
exit $left
