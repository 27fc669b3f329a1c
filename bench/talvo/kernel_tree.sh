# Sourced by the kernel benchmarks, after bench/measure.sh (need_packages).
#
# kernel_needs PACKAGE...: stops unless the Debian packages and the analyser ($talvo) are there.
# kernel_unpack NAME FOLDER...: unpacks those folders of linux-source-6.1 into a new $work
#   (removed at the end), enters the source tree and lists kernel/'s C files in
#   $work/sources.lst ($files of them).
# kernel_headers: in the tree (unpacked with include/ and arch/x86/include/), sets `headers` to
#   the analyser's switches for the kernel's include folders, with what a configured tree would
#   generate in $work/generated: asm/ headers that fall back to asm-generic, and an empty
#   autoconf.h (every option off).
kernel_needs() {
  need_packages "$@" linux-source-6.1 time
  [ -x "$talvo" ] || { echo "build TALVO first (./test or cmake --build build)" >&2; exit 1; }
}

kernel_unpack() {
  local name=$1 folder patterns=()
  shift
  for folder in "$@"; do patterns+=("linux-source-6.1/$folder/*"); done
  # No "-" in the folder's name: in switch texts such as -O it would end the text.
  work=$(mktemp -d "${BENCH_DIR:-/tmp}/$name.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  echo "Unpacking $* from /usr/src/linux-source-6.1.tar.xz..."
  tar -xJf /usr/src/linux-source-6.1.tar.xz -C "$work" --wildcards "${patterns[@]}"
  cd "$work/linux-source-6.1"
  find kernel -name '*.c' | LC_ALL=C sort > "$work/sources.lst"
  files=$(wc -l < "$work/sources.lst")
}

kernel_headers() {
  local h b
  mkdir -p "$work/generated/generated" "$work/generated/asm"
  : > "$work/generated/generated/autoconf.h"
  for h in include/asm-generic/*.h; do
    b=$(basename "$h")
    [ -e "arch/x86/include/asm/$b" ] || ln -s "$PWD/$h" "$work/generated/asm/$b"
  done
  headers=(-Iinclude -Iarch/x86/include -Iinclude/uapi -Iarch/x86/include/uapi "-I$work/generated"
    "-~d__KERNEL__")
}

# list_sources LIST FOLDER...: in the tree, writes the sorted C files of those folders to LIST
# and sets files and lines, how many C files and lines they have.
list_sources() {
  local list=$1
  shift
  find "$@" -name '*.c' | LC_ALL=C sort > "$list"
  files=$(wc -l < "$list")
  lines=$(xargs cat < "$list" | wc -l)
}
