/*
 * Compiles the tokens of a script into resources by recursive descent. ParseScript lexes the whole
 * source first and hands the tokens to a Parser, whose Run calls TopLevel until EndOfFile or the
 * first error. Each resource method builds its object locally and appends it to result_.script
 * only once it has been read to its end. The reading helpers return false once Fail has stored the
 * error, so callers can chain them with && and simply return. #define values are collected as they
 * are met and must therefore stand before their first use.
 */
#include "tools/vantorc/parser.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>

#include "toolkit/core/styles.h"
#include "tools/vantorc/lexer.h"
#include "tools/vantorc/style_names.h"

namespace vantorc {

namespace {

// A control statement with a fixed class and default style (the shorthand forms).
struct ShortControl {
  const char* keyword;
  const char* className;
  // Combined with kControlBase, so WS_CHILD and WS_VISIBLE need not be listed here.
  DWORD style;
  // False for forms whose statement goes straight from the keyword to the id.
  bool hasText;
};

constexpr ShortControl kShortControls[] = {
    {"LTEXT", "Static", SS_LEFT | WS_GROUP, true},
    {"CTEXT", "Static", SS_CENTER | WS_GROUP, true},
    {"RTEXT", "Static", SS_RIGHT | WS_GROUP, true},
    {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"RADIOBUTTON", "Button", BS_RADIOBUTTON | WS_TABSTOP, true},
    {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"GROUPBOX", "Button", BS_GROUPBOX, true},
    {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER | WS_VSCROLL, false},
};

// Class keywords a CONTROL statement may give unquoted.
struct ClassKeyword {
  const char* keyword;
  const char* className;
};

constexpr ClassKeyword kClassKeywords[] = {
    {"BUTTON", "Button"}, {"STATIC", "Static"},       {"EDIT", "Edit"},
    {"LISTBOX", "ListBox"}, {"SCROLLBAR", "ScrollBar"}, {"COMBOBOX", "ComboBox"},
};

struct MenuOption {
  const char* keyword;
  DWORD flag;
};

constexpr MenuOption kMenuOptions[] = {
    {"CHECKED", MENU_CHECKED},           {"GRAYED", MENU_GRAYED},
    {"INACTIVE", MENU_INACTIVE},         {"MENUBARBREAK", MENU_MENUBARBREAK},
    {"MENUBREAK", MENU_MENUBREAK},       {"HELP", MENU_HELP},
};

// Memory options that may follow a resource type; they mean nothing here.
constexpr const char* kLoadOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE",
                                        "DISCARDABLE", "PURE",   "IMPURE"};

// The starting style of every control, before the statement's own style is applied; NOT WS_VISIBLE
// can therefore take that bit away again.
constexpr DWORD kControlBase = WS_CHILD | WS_VISIBLE;

// Used to compare resource names without regard to case. toupper is undefined for most negative
// values, hence the cast to unsigned char.
std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Needs a list that ends with EndOfFile, as a successful Tokenize gives: Current reads tokens_
// without a bounds check, and Run stops at that token.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  // Moves the result out, so a Parser is good for one run. After an error the script still holds
  // the resources completed before it.
  ParseResult Run() {
    while (ok() && Current().kind != TokenKind::EndOfFile) TopLevel();
    return std::move(result_);
  }

 private:
  bool ok() const { return result_.ok; }
  const Token& Current() const { return tokens_[pos_]; }
  // Stays on the last token, so Current is valid however often this is called.
  void Advance() {
    if (pos_ + 1 < tokens_.size()) ++pos_;
  }
  bool IsName(const char* word) const {
    return Current().kind == TokenKind::Name && Current().text == word;
  }

  // Keeps the first error and ignores later ones. A line of 0 means the line of the current token;
  // callers that have already moved past the place pass a saved one. Returns false so that a
  // caller can return the call itself.
  bool Fail(const std::string& message, int line = 0) {
    if (result_.ok) {
      result_.ok = false;
      result_.errorLine = line ? line : Current().line;
      result_.error = message;
    }
    return false;
  }

  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case TokenKind::Name: return t.text;
      case TokenKind::Number: return "number " + t.text;
      case TokenKind::String: return "a string";
      case TokenKind::DirectiveEnd: return "the end of the line";
      case TokenKind::EndOfFile: return "the end of the file";
      case TokenKind::Define: return "#define";
      default: return "'" + t.text + "'";
    }
  }

  bool Expected(const std::string& what) {
    return Fail("expected " + what + ", found " + Describe(Current()));
  }

  bool Expect(TokenKind kind, const char* what) {
    if (Current().kind != kind) return Expected(what);
    Advance();
    return true;
  }

  bool Comma() { return Expect(TokenKind::Comma, "','"); }

  bool BlockBegin() {
    if (Current().kind == TokenKind::Begin || IsName("BEGIN")) {
      Advance();
      return true;
    }
    return Expected("BEGIN");
  }

  bool AtBlockEnd() const { return Current().kind == TokenKind::End || IsName("END"); }

  bool String(std::string& out, const char* what) {
    if (Current().kind != TokenKind::String) return Expected(what);
    out = Current().text;
    Advance();
    return true;
  }

  void SkipLoadOptions() {
    while (Current().kind == TokenKind::Name) {
      bool option = false;
      for (const char* o : kLoadOptions) option = option || Current().text == o;
      if (!option) return;
      Advance();
    }
  }

  // A value: a number, a style or #define name, a parenthesised expression, or a negation.
  bool Primary(std::uint32_t& value) {
    const Token& t = Current();
    if (t.kind == TokenKind::Number) {
      value = t.number;
      Advance();
      return true;
    }
    if (t.kind == TokenKind::Minus) {
      Advance();
      if (!Primary(value)) return false;
      // Wraps modulo 2 to the 32nd: -1 becomes 0xFFFFFFFF, which Integer reads back as -1.
      value = 0u - value;
      return true;
    }
    if (t.kind == TokenKind::LeftParen) {
      Advance();
      if (!Expression(0, value)) return false;
      return Expect(TokenKind::RightParen, "')'");
    }
    if (t.kind == TokenKind::Name) {
      // #define names are looked up first and so win over a style of the same name.
      auto d = defines_.find(t.text);
      if (d != defines_.end()) {
        value = d->second;
      } else if (!LookUpStyleName(t.text, value)) {
        return Fail("unknown name " + t.text);
      }
      Advance();
      return true;
    }
    return Expected("a number or a style name");
  }

  // Terms joined by "|"; "NOT term" removes its bits from what is there so far.
  bool Expression(std::uint32_t base, std::uint32_t& value) {
    // From base 6, "NOT 2 | 1" first gives 6 & ~2 = 4 and then 4 | 1 = 5. NOT covers just the term
    // after it, and terms apply from left to right. base is passed by value, so a caller may use
    // one variable for both arguments.
    value = base;
    for (;;) {
      bool remove = IsName("NOT");
      if (remove) Advance();
      std::uint32_t term = 0;
      if (!Primary(term)) return false;
      value = remove ? (value & ~term) : (value | term);
      if (Current().kind != TokenKind::Pipe) return true;
      Advance();
    }
  }

  bool Integer(int& out, long low, long high, const char* what) {
    // Saved because the value may end just before a line break, when Current has moved on to the
    // next line.
    int line = Current().line;
    std::uint32_t raw = 0;
    if (!Expression(0, raw)) return false;
    // The signed reading brings negative numbers back: 0xFFFFFFFB is -5. The range check follows
    // it, so 0xFFFFFFFF passes as the id -1.
    long value = static_cast<std::int32_t>(raw);
    if (value < low || value > high)
      return Fail(std::string(what) + " " + std::to_string(value) + " is out of range", line);
    out = static_cast<int>(value);
    return true;
  }

  bool Coordinate(int& out, const char* what) { return Integer(out, -32768, 32767, what); }
  bool Id(int& out) { return Integer(out, -32768, 65535, "id"); }

  bool Rectangle(int& x, int& y, int& cx, int& cy) {
    return Coordinate(x, "x") && Comma() && Coordinate(y, "y") && Comma() &&
           Coordinate(cx, "width") && Comma() && Coordinate(cy, "height");
  }

  void TopLevel() {
    const Token& t = Current();
    if (t.kind == TokenKind::Define) {
      Define();
      return;
    }
    if (t.kind == TokenKind::Name && t.text == "STRINGTABLE") {
      Advance();
      StringTableBlock();
      return;
    }
    if (t.kind != TokenKind::Name && t.kind != TokenKind::String && t.kind != TokenKind::Number) {
      Expected("a resource name");
      return;
    }
    // The name is kept as spelled: 101 becomes "101", and a #define name is not replaced by its
    // value.
    std::string name = t.text;
    int line = t.line;
    Advance();
    if (IsName("DIALOG")) {
      Advance();
      DialogResource(name, line);
    } else if (IsName("MENU")) {
      Advance();
      MenuResource(name, line);
    } else if (IsName("ICON")) {
      Advance();
      IconResource(name);
    } else {
      Expected("DIALOG, MENU or ICON after " + name);
    }
  }

  // A value is required: a bare #define NAME fails when the expression meets the DirectiveEnd.
  // Earlier #define names may be used in it.
  void Define() {
    int line = Current().line;
    Advance();
    if (Current().kind != TokenKind::Name) {
      Expected("a name after #define");
      return;
    }
    std::string name = Current().text;
    Advance();
    std::uint32_t value = 0;
    if (!Expression(0, value)) return;
    // Without this check, words left over on the line would be taken for the start of the next
    // resource.
    if (Current().kind != TokenKind::DirectiveEnd) {
      Expected("the end of the #define line");
      return;
    }
    Advance();
    auto old = defines_.find(name);
    // Repeating a #define with the same value is accepted, as when a script and its header both
    // have it.
    if (old != defines_.end() && old->second != value) {
      Fail(name + " is defined twice with different values", line);
      return;
    }
    defines_[name] = value;
  }

  bool Unique(std::map<std::string, int>& seen, const std::string& kind, const std::string& name,
              int line) {
    // emplace leaves an existing entry alone, so it->second is still the first line. Names that
    // differ only in case, such as Main and MAIN, clash.
    auto [it, inserted] = seen.emplace(Upper(name), line);
    if (!inserted)
      return Fail(kind + " " + name + " is defined twice (first on line " +
                      std::to_string(it->second) + ")",
                  line);
    return true;
  }

  void DialogResource(const std::string& name, int line) {
    if (!Unique(dialogNames_, "dialog", name, line)) return;
    Dialog d;
    d.name = name;
    // Applies when there is no STYLE statement; STYLE starts from 0 and replaces it whole.
    d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    SkipLoadOptions();
    if (!Rectangle(d.x, d.y, d.cx, d.cy)) return;
    bool hasFont = false;
    while (ok() && Current().kind == TokenKind::Name && !IsName("BEGIN")) {
      std::string word = Current().text;
      Advance();
      if (word == "STYLE") {
        Expression(0, d.style);
      } else if (word == "CAPTION") {
        String(d.caption, "the caption");
      } else if (word == "CLASS") {
        String(d.className, "the class name");
      } else if (word == "FONT") {
        hasFont = Integer(d.fontPointSize, 1, 32767, "font size") && Comma() &&
                  String(d.fontName, "the font name");
      } else {
        Fail("unknown dialog statement " + word, tokens_[pos_ - 1].line);
      }
    }
    if (!ok() || !BlockBegin()) return;
    // Set after all the statements are read, because a STYLE that follows FONT would otherwise
    // wipe the bit out.
    if (hasFont) d.style |= DS_SETFONT;
    while (ok() && !AtBlockEnd()) {
      if (Current().kind == TokenKind::EndOfFile) {
        Fail("missing END of dialog " + name);
        return;
      }
      ControlStatement(d);
    }
    if (!ok()) return;
    Advance();
    result_.script.resources.emplace_back(std::move(d));
  }

  void ControlStatement(Dialog& d) {
    if (Current().kind != TokenKind::Name) {
      Expected("a control statement");
      return;
    }
    std::string word = Current().text;
    Control c;
    if (word == "CONTROL") {
      Advance();
      if (!String(c.text, "the control text") || !Comma() || !Id(c.id) || !Comma()) return;
      if (Current().kind == TokenKind::String) {
        c.className = Current().text;
      } else if (Current().kind == TokenKind::Name) {
        for (const ClassKeyword& k : kClassKeywords)
          if (Current().text == k.keyword) c.className = k.className;
        if (c.className.empty()) {
          Fail("unknown control class " + Current().text);
          return;
        }
      } else {
        Expected("the control class");
        return;
      }
      Advance();
      if (!Comma() || !Expression(kControlBase, c.style) || !Comma() ||
          !Rectangle(c.x, c.y, c.cx, c.cy))
        return;
      d.controls.push_back(std::move(c));
      return;
    }
    for (const ShortControl& s : kShortControls) {
      if (word != s.keyword) continue;
      Advance();
      if (s.hasText && (!String(c.text, "the control text") || !Comma())) return;
      if (!Id(c.id) || !Comma() || !Rectangle(c.x, c.y, c.cx, c.cy)) return;
      c.className = s.className;
      c.style = kControlBase | s.style;
      if (Current().kind == TokenKind::Comma) {
        Advance();
        // Continues from the form's own style: NOT WS_TABSTOP on a PUSHBUTTON removes just that
        // bit and leaves the rest.
        if (!Expression(c.style, c.style)) return;
      }
      d.controls.push_back(std::move(c));
      return;
    }
    Fail("unknown control statement " + word);
  }

  bool MenuOptions(DWORD& flags) {
    for (;;) {
      // Shows below whether a comma was taken. "GRAYED, CHECKED" and "GRAYED CHECKED" are both
      // accepted; a comma with no option behind it has moved pos_ and is an error, while no comma
      // and no option ends the list.
      std::size_t save = pos_;
      if (Current().kind == TokenKind::Comma) Advance();
      const MenuOption* found = nullptr;
      if (Current().kind == TokenKind::Name)
        for (const MenuOption& o : kMenuOptions)
          if (Current().text == o.keyword) found = &o;
      if (!found) {
        if (pos_ != save) return Expected("a menu option");
        return true;
      }
      flags |= found->flag;
      Advance();
    }
  }

  void MenuResource(const std::string& name, int line) {
    if (!Unique(menuNames_, "menu", name, line)) return;
    Menu m;
    m.name = name;
    SkipLoadOptions();
    if (!BlockBegin()) return;
    if (MenuItems(m, name)) result_.script.resources.emplace_back(std::move(m));
  }

  // The entries of a BEGIN ... END block, the END included.
  bool MenuItems(Menu& m, const std::string& owner) {
    // Pop-ups recurse, but the list stays flat: a pop-up File holding one item Open gives
    // PopupBegin, Item, PopupEnd. The inner call takes the inner END, so PopupEnd is added after
    // it returns. owner serves only the message about a missing END.
    while (!AtBlockEnd()) {
      if (Current().kind == TokenKind::EndOfFile) return Fail("missing END of " + owner);
      MenuEntry e;
      if (IsName("MENUITEM")) {
        Advance();
        if (IsName("SEPARATOR")) {
          Advance();
          e.kind = MenuEntryKind::Separator;
        } else {
          e.kind = MenuEntryKind::Item;
          if (!String(e.text, "the item text") || !Comma() || !Id(e.id) || !MenuOptions(e.flags))
            return false;
        }
        m.entries.push_back(std::move(e));
      } else if (IsName("POPUP")) {
        Advance();
        e.kind = MenuEntryKind::PopupBegin;
        if (!String(e.text, "the pop-up text") || !MenuOptions(e.flags) || !BlockBegin())
          return false;
        // Built before e is moved from on the next line.
        std::string inner = "pop-up \"" + e.text + "\"";
        m.entries.push_back(std::move(e));
        if (!MenuItems(m, inner)) return false;
        MenuEntry end;
        end.kind = MenuEntryKind::PopupEnd;
        m.entries.push_back(std::move(end));
      } else {
        return Expected("MENUITEM, POPUP or END");
      }
    }
    Advance();
    return true;
  }

  void StringTableBlock() {
    SkipLoadOptions();
    if (!BlockBegin()) return;
    StringTable table;
    while (!AtBlockEnd()) {
      if (Current().kind == TokenKind::EndOfFile) {
        Fail("missing END of STRINGTABLE");
        return;
      }
      StringEntry s;
      int line = Current().line;
      if (!Id(s.id)) return;
      if (Current().kind == TokenKind::Comma) Advance();
      if (!String(s.text, "the string text")) return;
      // stringIds_ belongs to the whole script, so an id may appear once across all of its string
      // tables, not once in each.
      auto [it, inserted] = stringIds_.emplace(s.id, line);
      if (!inserted) {
        Fail("string " + std::to_string(s.id) + " is defined twice (first on line " +
                 std::to_string(it->second) + ")",
             line);
        return;
      }
      table.strings.push_back(std::move(s));
    }
    Advance();
    result_.script.resources.emplace_back(std::move(table));
  }

  void IconResource(const std::string& name) {
    Icon icon;
    icon.name = name;
    SkipLoadOptions();
    if (!String(icon.file, "the icon file name")) return;
    result_.script.resources.emplace_back(std::move(icon));
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  std::map<std::string, std::uint32_t> defines_;
  // Maps the name in capitals to the line where it was first defined. Dialogs and menus have
  // separate maps, so one of each may share a name.
  std::map<std::string, int> dialogNames_;
  std::map<std::string, int> menuNames_;
  std::map<int, int> stringIds_;
  ParseResult result_;
};

}  // namespace

ParseResult ParseScript(const std::string& source, const IncludeReader& include) {
  LexResult lexed = Tokenize(source, include);
  // A lexer error is handed on as it is and the Parser is not started, since the token list then
  // has no EndOfFile to stop at.
  if (!lexed.ok) {
    ParseResult r;
    r.ok = false;
    r.errorLine = lexed.errorLine;
    r.error = lexed.error;
    return r;
  }
  return Parser(std::move(lexed.tokens)).Run();
}

}  // namespace vantorc
