# Sourced by the analyser's benchmarks. unpack_kernel_tree FOLDER...: unpacks those folders of
# Debian's linux-source-6.1 into $work with the kernel's include folders, and sets
#   src      the unpacked tree (the benchmarks run in it)
#   sources  $work/sources.lst, the C files of the folders, sorted (see list_sources)
#   headers  the switches for a parse with the kernel's headers (-I folders, -~d__KERNEL__)
# list_sources LIST FOLDER...: writes the sorted C files of those folders (unpacked before) to
# LIST and sets files and lines, how many C files and lines they have.
# What a configured tree would generate is made up: asm/ headers that fall back to
# asm-generic, and an empty autoconf.h (every option off).
tarball=/usr/src/linux-source-6.1.tar.xz

unpack_kernel_tree() {
  local patterns=() folder h b
  for folder in "$@"; do patterns+=("linux-source-6.1/$folder/*"); done
  echo "Unpacking $* and the include folders from $tarball..."
  tar -xJf "$tarball" -C "$work" --wildcards "${patterns[@]}" 'linux-source-6.1/include/*' \
    'linux-source-6.1/arch/x86/include/*'
  src=$work/linux-source-6.1
  sources=$work/sources.lst
  list_sources "$sources" "$@"
  mkdir -p "$work/generated/generated" "$work/generated/asm"
  : > "$work/generated/generated/autoconf.h"
  for h in "$src"/include/asm-generic/*.h; do
    b=$(basename "$h")
    [ -e "$src/arch/x86/include/asm/$b" ] || ln -sf "$h" "$work/generated/asm/$b"
  done
  headers=(-Iinclude -Iarch/x86/include -Iinclude/uapi -Iarch/x86/include/uapi "-I$work/generated"
    "-~d__KERNEL__")
}

list_sources() {
  local list=$1
  shift
  (cd "$src" && find "$@" -name '*.c' | LC_ALL=C sort) > "$list"
  files=$(wc -l < "$list")
  lines=$(cd "$src" && xargs cat < "$list" | wc -l)
}
