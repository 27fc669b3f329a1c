/*
 * Turns PC attribute bytes and code points into what a given terminal can show. StyleOfAttribute
 * picks the path from the number of colours: below 8 it looks the byte up in a table built at
 * compile time, otherwise it maps ink and paper separately through TerminalColourOfPc.
 * TerminalGlyph does the same for characters, falling back to ASCII when the terminal is not
 * UTF-8.
 */
#include "toolkit/text/terminal_colour.h"

#include <cstdint>
#include <langinfo.h>

#include <array>
#include <cstring>
#include <cwchar>

namespace text {
namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) in curses colours.
constexpr int kPcToCurses[8] = {termcolour::Black, termcolour::Blue,    termcolour::Green,  termcolour::Cyan,
                                termcolour::Red,   termcolour::Magenta, termcolour::Yellow, termcolour::White};

// Brightness of the 16 PC colours (luma of the CGA palette), to tell ink from paper.
constexpr int kLuma[16] = {0, 19, 100, 119, 51, 70, 101, 170, 85, 105, 184, 203, 136, 155, 235, 255};

constexpr TermStyle MonoEntry(std::uint8_t attr) {
  const int fg = attr & 0x0F;
  const int bg = attr >> 4;
  TermStyle s;
  // The brighter of the two colours counts as ink: 0x70 has paper 170 against ink 0 and is
  // reversed, while 0x1F has 19 against 255 and is not. Equal colours are not reversed.
  s.reverse = kLuma[bg] > kLuma[fg];
  const int ink = s.reverse ? bg : fg;
  // Dark grey (8) is in the bright half but is left without bold.
  s.bold = ink >= 8 && ink != 8;
  // Blue ink on black underlines as on a monochrome adapter; coloured ink on a light paper
  // underlines too, so that it stays apart from plain reverse text.
  s.underline = s.reverse ? (fg & 7) >= 1 && (fg & 7) <= 6 : (fg & 7) == 1 && (bg & 7) == 0;
  return s;
}

constexpr std::array<TermStyle, 256> MakeMonoTable() {
  std::array<TermStyle, 256> t{};
  for (int a = 0; a < 256; ++a) t[a] = MonoEntry(static_cast<std::uint8_t>(a));
  return t;
}

constexpr std::array<TermStyle, 256> kMonoTable = MakeMonoTable();

constexpr std::uint32_t kPcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Sum of squared channel differences, in signed arithmetic because a difference can be negative.
long Distance(std::uint32_t a, std::uint32_t b) {
  long d = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const long x = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    d += x * x;
  }
  return d;
}

bool InRange(char32_t ch, char32_t lo, char32_t hi) { return ch >= lo && ch <= hi; }

// Expects a code point from U+2500 to U+257F: horizontal and vertical lines keep their direction,
// and the rest, such as corners and crossings, become a plus sign.
char32_t PlainFrameGlyph(char32_t ch) {
  switch (ch) {
    case U'\u2500': case U'\u2501': case U'\u2504': case U'\u2505': case U'\u2508': case U'\u2509':
    case U'\u254C': case U'\u254D': case U'\u2550': case U'\u2574': case U'\u2576': case U'\u2578':
    case U'\u257A':
      return U'-';
    case U'\u2502': case U'\u2503': case U'\u2506': case U'\u2507': case U'\u250A': case U'\u250B':
    case U'\u254E': case U'\u254F': case U'\u2551': case U'\u2575': case U'\u2577': case U'\u2579':
    case U'\u257B':
      return U'|';
    default:
      return U'+';
  }
}

}  // namespace

int CursesColourOfPc(int pcIndex, int colours) {
  // The two orders swap red with blue and cyan with yellow: PC 9 (bright blue) gives 4, or 12 when
  // there are 16 colours.
  const int base = kPcToCurses[pcIndex & 7];
  return (pcIndex & 8) && colours >= 16 ? base + 8 : base;
}

std::uint32_t PcRgb(int pcIndex) { return kPcRgb[pcIndex & 15]; }

std::uint32_t Rgb256(int index) {
  // The grey ramp runs from 8 at index 232 to 238 at index 255, so black and white come from the
  // cube.
  if (index >= 232) {
    const std::uint32_t v = 8 + 10 * static_cast<std::uint32_t>(index - 232);
    return v << 16 | v << 8 | v;
  }
  static constexpr std::uint32_t kLevels[6] = {0, 95, 135, 175, 215, 255};
  // Three base-6 digits, red first: 196 gives 180, digits 5, 0, 0, so 0xFF0000. An index below 16
  // would go negative and read outside kLevels.
  const int i = index - 16;
  return kLevels[i / 36] << 16 | kLevels[i / 6 % 6] << 8 | kLevels[i % 6];
}

int Nearest256(std::uint32_t rgb) {
  // Starts at 16 because Rgb256 does not cover the first sixteen colours. On a tie the lower index
  // stays; 0x555555 gives 240, the grey 0x585858.
  int best = 16;
  for (int i = 17; i < 256; ++i)
    if (Distance(Rgb256(i), rgb) < Distance(Rgb256(best), rgb)) best = i;
  return best;
}

int TerminalColourOfPc(int pcIndex, int colours) {
  // The flag bit keeps RGB values apart from palette indices: black becomes 0x1000000, not 0.
  if (colours >= kDirectColour) return kDirectColour | static_cast<int>(PcRgb(pcIndex));
  if (colours >= 256) {
    // Computed once, on first use, since Nearest256 walks the whole palette for each colour.
    static const std::array<int, 16> kNearest = [] {
      std::array<int, 16> t{};
      for (int i = 0; i < 16; ++i) t[static_cast<std::size_t>(i)] = Nearest256(kPcRgb[i]);
      return t;
    }();
    return kNearest[static_cast<std::size_t>(pcIndex & 15)];
  }
  return CursesColourOfPc(pcIndex, colours);
}

TermStyle MonochromeStyle(std::uint8_t attr) { return kMonoTable[attr]; }

TermStyle StyleOfAttribute(std::uint8_t attr, const TermCaps& caps) {
  if (caps.monochrome()) return MonochromeStyle(attr);
  TermStyle s;
  const int fg = attr & 0x0F;
  const int bg = attr >> 4;
  s.fg = TerminalColourOfPc(fg, caps.colours);
  s.bg = TerminalColourOfPc(bg, caps.colours);
  // With 8 colours the bright half is lost in the mapping, so bold stands for it: 0x1E becomes
  // bold yellow on blue.
  s.bold = fg >= 8 && caps.colours < 16;
  return s;
}

char32_t TerminalGlyph(char32_t ch, bool utf8) {
  // A control character sent as it is would act on the terminal instead of filling a cell.
  if (ch < 0x20 || ch == 0x7F) return U' ';
  if (ch < 0x7F) return ch;
  if (!utf8) {
    if (InRange(ch, 0x2500, 0x257F)) return PlainFrameGlyph(ch);
    if (InRange(ch, 0x2580, 0x259F)) return U'#';
    if (ch == U'\u2191' || ch == U'\u25B2') return U'^';
    if (ch == U'\u2193' || ch == U'\u25BC') return U'v';
    if (ch == U'\u2190' || ch == U'\u25C4' || ch == U'\u25C0') return U'<';
    if (ch == U'\u2192' || ch == U'\u25BA' || ch == U'\u25B6') return U'>';
    if (ch == U'\u00B7' || ch == U'\u2022') return U'.';
    return U'?';
  }
  if (ch > 0x10FFFF || InRange(ch, 0xD800, 0xDFFF)) return U'?';
  // A combining mark (0), a wide character (2) or an unprintable one (-1) would put the following
  // cells in the wrong column.
  if (wcwidth(static_cast<wchar_t>(ch)) != 1) return U'?';
  return ch;
}

bool LocaleIsUtf8() {
  const char* set = nl_langinfo(CODESET);
  return set != nullptr && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

}  // namespace text
