# Sourced by the kernel benchmarks, in the unpacked linux-source-6.1 folder with include/ and
# arch/x86/include/: kernel_headers WORK sets `headers` to the analyser's switches for the
# kernel's include folders, with what a configured tree would generate in WORK/generated:
# asm/ headers that fall back to asm-generic, and an empty autoconf.h (every option off).
kernel_headers() {
  local work=$1 h b
  mkdir -p "$work/generated/generated" "$work/generated/asm"
  : > "$work/generated/generated/autoconf.h"
  for h in include/asm-generic/*.h; do
    b=$(basename "$h")
    [ -e "arch/x86/include/asm/$b" ] || ln -s "$PWD/$h" "$work/generated/asm/$b"
  done
  headers=(-Iinclude -Iarch/x86/include -Iinclude/uapi -Iarch/x86/include/uapi "-I$work/generated"
    "-~d__KERNEL__")
}
