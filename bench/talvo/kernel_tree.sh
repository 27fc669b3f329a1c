# Sourced by the analyser's benchmarks. unpack_kernel_tree FOLDER...: unpacks those folders of
# Debian's linux-source-6.1 into $work with the kernel's include folders, and sets
#   src      the unpacked tree (the benchmarks run in it)
#   sources  $work/sources.lst, the C files of the folders, sorted (see list_sources)
#   headers  the switches for a parse with the kernel's headers (-I folders, -~d__KERNEL__)
# list_sources LIST FOLDER...: writes the sorted C files of those folders (unpacked before) to
# LIST and sets files and lines, how many C files and lines they have.
tarball=/usr/src/linux-source-6.1.tar.xz
source "$(dirname "${BASH_SOURCE[0]}")/kernel_headers.sh"

unpack_kernel_tree() {
  local patterns=() folder
  for folder in "$@"; do patterns+=("linux-source-6.1/$folder/*"); done
  echo "Unpacking $* and the include folders from $tarball..."
  tar -xJf "$tarball" -C "$work" --wildcards "${patterns[@]}" 'linux-source-6.1/include/*' \
    'linux-source-6.1/arch/x86/include/*'
  src=$work/linux-source-6.1
  sources=$work/sources.lst
  list_sources "$sources" "$@"
  local back=$PWD
  cd "$src"
  kernel_headers "$work"
  cd "$back"
}

list_sources() {
  local list=$1
  shift
  (cd "$src" && find "$@" -name '*.c' | LC_ALL=C sort) > "$list"
  files=$(wc -l < "$list")
  lines=$(cd "$src" && xargs cat < "$list" | wc -l)
}
