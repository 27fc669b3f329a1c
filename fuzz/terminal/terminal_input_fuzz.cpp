// Feeds arbitrary terminal input, split at arbitrary points and timed arbitrarily, to the decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "toolkit/text/terminal_input.h"

using namespace text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  InputDecoderOptions options;
  options.utf8 = (data[0] & 1) == 0;
  InputDecoder decoder(options);
  std::int64_t now = 0;
  std::size_t i = 1;
  while (i < size) {
    // Each chunk: a length byte, a delay byte, then the bytes that arrive together.
    const std::size_t want = data[i] % 24 + 1;
    const std::int64_t delay = i + 1 < size ? data[i + 1] : 0;
    i += 2;
    const std::size_t take = i < size ? (size - i < want ? size - i : want) : 0;
    decoder.Feed(data + i, take, now);
    i += take;
    now += delay;
    if (decoder.Deadline() >= 0 && now >= decoder.Deadline()) decoder.Timeout(now);
    TermEvent e;
    while (decoder.Next(e)) {
      if (e.kind == TermEventKind::Mouse && (e.x < 0 || e.y < 0 || e.button > 2)) std::abort();
      if (e.kind == TermEventKind::Char && (e.code == 0 || e.code > 0x10FFFF)) std::abort();
      if (e.kind == TermEventKind::Key && e.code == 0) std::abort();
    }
  }
  decoder.Timeout(now + 10000);
  if (decoder.Deadline() != -1) std::abort();  // nothing may stay pending once time has passed
  return 0;
}
