/*
 * Turns X11 keysyms into Windows virtual-key codes. Letters, digits, keypad digits and F1 to F12
 * form unbroken runs and are computed by offset; other keys are looked up in a table.
 */
#include "toolkit/pixel/virtual_keys.h"

#include <X11/keysym.h>

#include <iterator>

namespace pixel {

namespace {

struct KeysymEntry {
  unsigned long keysym;
  WORD vk;
};

// Several keysyms may share one virtual key: left and right Shift both give VK_SHIFT, and keypad
// Home gives the same VK_HOME as the main key. Punctuation is listed by its unshifted keysym only,
// so XK_colon finds nothing.
constexpr KeysymEntry kKeys[] = {
    {XK_BackSpace, VK_BACK},   {XK_Tab, VK_TAB},          {XK_ISO_Left_Tab, VK_TAB},  {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},  {XK_Shift_L, VK_SHIFT},    {XK_Shift_R, VK_SHIFT},     {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU},      {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},      {XK_Pause, VK_PAUSE},      {XK_Caps_Lock, VK_CAPITAL}, {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},      {XK_Prior, VK_PRIOR},      {XK_Next, VK_NEXT},         {XK_End, VK_END},
    {XK_Home, VK_HOME},        {XK_Left, VK_LEFT},        {XK_Up, VK_UP},             {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},        {XK_Print, VK_SNAPSHOT},   {XK_Insert, VK_INSERT},     {XK_Delete, VK_DELETE},
    {XK_KP_Prior, VK_PRIOR},   {XK_KP_Next, VK_NEXT},     {XK_KP_End, VK_END},        {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},     {XK_KP_Up, VK_UP},         {XK_KP_Right, VK_RIGHT},    {XK_KP_Down, VK_DOWN},
    {XK_KP_Insert, VK_INSERT}, {XK_KP_Delete, VK_DELETE}, {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_Num_Lock, VK_NUMLOCK}, {XK_Scroll_Lock, VK_SCROLL},
    {XK_semicolon, 0xBA},      {XK_equal, 0xBB},          {XK_comma, 0xBC},           {XK_minus, 0xBD},
    {XK_period, 0xBE},         {XK_slash, 0xBF},          {XK_grave, 0xC0},           {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC},      {XK_bracketright, 0xDD},   {XK_apostrophe, 0xDE},
};

}  // namespace

WORD VirtualKeyFromKeysym(unsigned long keysym) {
  // Both cases of a letter must give one key, whose code is the capital's: XK_c becomes 'A' + 2 =
  // 67, as XK_C does.
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<WORD>('A' + (keysym - XK_a));
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<WORD>(keysym);
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<WORD>(keysym);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<WORD>(VK_NUMPAD0 + (keysym - XK_KP_0));
  // F13 and above fall through to the table, which lacks them, and yield 0.
  if (keysym >= XK_F1 && keysym <= XK_F12) return static_cast<WORD>(VK_F1 + (keysym - XK_F1));
  for (const KeysymEntry& e : kKeys)
    if (e.keysym == keysym) return e.vk;
  // With 0, FeedKeyDown can still pass on a typed character through KitChar.
  return 0;
}

}  // namespace pixel
