#include "veltran/byte_scan.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

bool Special(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = *p;
  return c == '\t' || c == '\n' || c == '\'' || c == '"' || (c == ' ' && (p + 1 == end || p[1] == ' '));
}

const unsigned char* ScanScalar(const unsigned char* p, const unsigned char* end) {
  while (p < end && !Special(p, end)) ++p;
  return p;
}

#if defined(__x86_64__)
const unsigned char* ScanSse2(const unsigned char* p, const unsigned char* end) {
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), line = _mm_set1_epi8('\n');
  const __m128i quote = _mm_set1_epi8('\''), doubleQuote = _mm_set1_epi8('"');
  while (end - p > 16) {  // the byte after the block is read too, for blanks in pairs
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i pair = _mm_and_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(next, blank));
    const __m128i hit = _mm_or_si128(_mm_or_si128(pair, _mm_cmpeq_epi8(v, tab)),
                                     _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, line), _mm_cmpeq_epi8(v, quote)),
                                                  _mm_cmpeq_epi8(v, doubleQuote)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 16;
  }
  return ScanScalar(p, end);
}

__attribute__((target("avx2"))) const unsigned char* ScanAvx2(const unsigned char* p, const unsigned char* end) {
  const __m256i blank = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t'), line = _mm256_set1_epi8('\n');
  const __m256i quote = _mm256_set1_epi8('\''), doubleQuote = _mm256_set1_epi8('"');
  while (end - p > 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const __m256i pair = _mm256_and_si256(_mm256_cmpeq_epi8(v, blank), _mm256_cmpeq_epi8(next, blank));
    const __m256i hit =
        _mm256_or_si256(_mm256_or_si256(pair, _mm256_cmpeq_epi8(v, tab)),
                        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, line), _mm256_cmpeq_epi8(v, quote)),
                                        _mm256_cmpeq_epi8(v, doubleQuote)));
    const unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hit));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 32;
  }
  return ScanSse2(p, end);
}
#endif

ByteScan Chosen() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? ScanAvx2 : ScanSse2;
#else
  return ScanScalar;
#endif
}

const ByteScan chosenScan = Chosen();

}  // namespace

const unsigned char* FindSpecialByte(const unsigned char* p, const unsigned char* end) { return chosenScan(p, end); }

ByteScan ByteScanScalar() { return ScanScalar; }

#if defined(__x86_64__)
ByteScan ByteScanSse2() { return ScanSse2; }
ByteScan ByteScanAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? ScanAvx2 : nullptr;
}
#else
ByteScan ByteScanSse2() { return nullptr; }
ByteScan ByteScanAvx2() { return nullptr; }
#endif
