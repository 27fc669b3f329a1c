/*
 * Finds tabs, line feeds, quotes and paired blanks, with scalar, SSE2 and AVX2 forms of one test.
 * On x86-64 the processor is asked during static initialisation which form to use, and two
 * function pointers then carry the calls for copying and for 64-byte masks. The copies cascade:
 * AVX2 takes blocks of 32, SSE2 takes blocks of 16 from what is left, and the scalar loop
 * finishes. The vector loops stop short of the end of the range, so the rule for a blank in the
 * last place is applied by the scalar test.
 */
#include "veltran/byte_scan.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace veltran {
namespace {

// The end test stands before p[1], so a blank in the last place counts without a read past the
// range. Of two blanks before a letter, the first is special and the second is not.
bool Special(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = *p;
  return c == '\t' || c == '\n' || c == '\'' || c == '"' || (c == ' ' && (p + 1 == end || p[1] == ' '));
}

const unsigned char* CopyScalar(const unsigned char* p, const unsigned char* end, unsigned char* out) {
  while (p < end && !Special(p, end)) *out++ = *p++;
  return p;
}

#if defined(__x86_64__)
const unsigned char* CopySse2(const unsigned char* p, const unsigned char* end, unsigned char* out) {
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), line = _mm_set1_epi8('\n');
  const __m128i quote = _mm_set1_epi8('\''), doubleQuote = _mm_set1_epi8('"');
  // With exactly 16 bytes left, p[16] would be the byte at end, so those 16 go to CopyScalar
  // instead.
  while (end - p > 16) {  // the byte after the block is read too, for blanks in pairs
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    // Stored before the test, so a hit at offset 3 leaves 13 bytes beyond the copied ones written;
    // out needs room for the whole block.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    const __m128i pair = _mm_and_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(next, blank));
    const __m128i hit = _mm_or_si128(_mm_or_si128(pair, _mm_cmpeq_epi8(v, tab)),
                                     _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, line), _mm_cmpeq_epi8(v, quote)),
                                                  _mm_cmpeq_epi8(v, doubleQuote)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    // Bit i stands for p[i], so the lowest set bit is the first hit. __builtin_ctz is undefined
    // for 0, hence the test.
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 16;
    out += 16;
  }
  return CopyScalar(p, end, out);
}

// The target attribute allows AVX2 instructions in this function alone, whatever the file is built
// for, so it may be called only after the processor check.
__attribute__((target("avx2"))) const unsigned char* CopyAvx2(const unsigned char* p, const unsigned char* end,
                                                              unsigned char* out) {
  const __m256i blank = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t'), line = _mm256_set1_epi8('\n');
  const __m256i quote = _mm256_set1_epi8('\''), doubleQuote = _mm256_set1_epi8('"');
  while (end - p > 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
    const __m256i pair = _mm256_and_si256(_mm256_cmpeq_epi8(v, blank), _mm256_cmpeq_epi8(next, blank));
    const __m256i hit =
        _mm256_or_si256(_mm256_or_si256(pair, _mm256_cmpeq_epi8(v, tab)),
                        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, line), _mm256_cmpeq_epi8(v, quote)),
                                        _mm256_cmpeq_epi8(v, doubleQuote)));
    const unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hit));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 32;
    out += 32;
  }
  // At most 32 bytes remain here: one SSE2 block at the most, then the scalar loop.
  return CopySse2(p, end, out);
}
#endif

#if !defined(__x86_64__)
std::uint64_t MaskScalar(const unsigned char* p, std::uint64_t* blanks) {
  std::uint64_t mask = 0;
  *blanks = 0;
  // The limit p + 65 lies just past p[64], so a blank at i = 63 is judged by its real neighbour
  // and not by the end-of-range rule.
  for (int i = 0; i < 64; ++i)
    if (Special(p + i, p + 65)) mask |= std::uint64_t{1} << i;
  for (int i = 0; i < 64; ++i)
    if (p[i] == ' ') *blanks |= std::uint64_t{1} << i;
  return mask;
}
#endif

#if defined(__x86_64__)
std::uint64_t MaskSse2(const unsigned char* p, std::uint64_t* blanks) {
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), line = _mm_set1_epi8('\n');
  const __m128i quote = _mm_set1_epi8('\''), doubleQuote = _mm_set1_epi8('"');
  std::uint64_t mask = 0, blankBits = 0;
  for (int i = 0; i < 64; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // In the last round, i = 48, this loads p[49] to p[64], which is why 65 bytes must be
    // readable.
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    const __m128i isBlank = _mm_cmpeq_epi8(v, blank);
    const __m128i pair = _mm_and_si128(isBlank, _mm_cmpeq_epi8(next, blank));
    const __m128i hit = _mm_or_si128(_mm_or_si128(pair, _mm_cmpeq_epi8(v, tab)),
                                     _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, line), _mm_cmpeq_epi8(v, quote)),
                                                  _mm_cmpeq_epi8(v, doubleQuote)));
    blankBits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(isBlank))) << i;
    mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit))) << i;
  }
  *blanks = blankBits;
  return mask;
}

__attribute__((target("avx2"))) std::uint64_t MaskAvx2(const unsigned char* p, std::uint64_t* blanks) {
  const __m256i blank = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t'), line = _mm256_set1_epi8('\n');
  const __m256i quote = _mm256_set1_epi8('\''), doubleQuote = _mm256_set1_epi8('"');
  std::uint64_t mask = 0, blankBits = 0;
  for (int i = 0; i < 64; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 1));
    const __m256i isBlank = _mm256_cmpeq_epi8(v, blank);
    const __m256i pair = _mm256_and_si256(isBlank, _mm256_cmpeq_epi8(next, blank));
    const __m256i hit =
        _mm256_or_si256(_mm256_or_si256(pair, _mm256_cmpeq_epi8(v, tab)),
                        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, line), _mm256_cmpeq_epi8(v, quote)),
                                        _mm256_cmpeq_epi8(v, doubleQuote)));
    // The cast to unsigned comes before the widening: the mask is an int that is negative when
    // byte 31 matches, and widening it directly would set bits 32 to 63 as well.
    blankBits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(isBlank))) << i;
    mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(hit))) << i;
  }
  *blanks = blankBits;
  return mask;
}
#endif

using Mask64 = std::uint64_t (*)(const unsigned char*, std::uint64_t*);

Mask64 ChosenMask() {
#if defined(__x86_64__)
  // Fills the data that __builtin_cpu_supports reads; this runs during static initialisation, so
  // it does not count on earlier code having done so.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? MaskAvx2 : MaskSse2;
#else
  return MaskScalar;
#endif
}

// Set during dynamic initialisation, like chosenCopy below, so the functions using these pointers
// must not be called from another file's static initialisers.
const Mask64 chosenMask = ChosenMask();

ByteCopy Chosen() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? CopyAvx2 : CopySse2;
#else
  return CopyScalar;
#endif
}

const ByteCopy chosenCopy = Chosen();

}  // namespace

const unsigned char* CopyToSpecialByte(const unsigned char* p, const unsigned char* end, unsigned char* out) {
  return chosenCopy(p, end, out);
}

std::uint64_t SpecialMask64(const unsigned char* p, std::uint64_t* blanks) { return chosenMask(p, blanks); }

const unsigned char* SkipBlanks(const unsigned char* p, const unsigned char* end) {
#if defined(__x86_64__)
  const __m128i blank = _mm_set1_epi8(' ');
  // No neighbour byte is read here, so a block that ends exactly at end may still be taken.
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // The inversion also sets the upper 16 bits, which stand for no byte; without 0xFFFF a block
    // of blanks would never give 0. Three blanks and then a letter give bit 3 as the lowest, so p
    // + 3 is returned.
    const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank))) & 0xFFFFu;
    if (other != 0) return p + __builtin_ctz(other);
    p += 16;
  }
#endif
  while (p < end && *p == ' ') ++p;
  return p;
}

ByteCopy ByteCopyScalar() { return CopyScalar; }

#if defined(__x86_64__)
ByteCopy ByteCopySse2() { return CopySse2; }
ByteCopy ByteCopyAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? CopyAvx2 : nullptr;
}
#else
ByteCopy ByteCopySse2() { return nullptr; }
ByteCopy ByteCopyAvx2() { return nullptr; }
#endif

}  // namespace veltran
