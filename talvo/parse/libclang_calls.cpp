// The libclang functions the analyser calls, each defined here: the first call loads the library
// (clang_libraries.h) and every call goes on to the library's own function. Built with hidden
// visibility, so that the program does not offer these names to the libraries it loads: libclang
// calling its own functions, and the reformatter's plugin, which links libclang, reach libclang.
#define CINDEX_NO_EXPORTS
#include <clang-c/Index.h>
#include <dlfcn.h>
#include <errno.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "talvo/parse/clang_libraries.h"

// Each function: its result, name, parameters and the arguments it passes on.
#define TALVO_LIBCLANG_FUNCTIONS(X)                                                                         \
  X(CXIndex, clang_createIndex, (int pch, int diagnostics), (pch, diagnostics))                            \
  X(void, clang_disposeIndex, (CXIndex index), (index))                                                    \
  X(enum CXErrorCode, clang_parseTranslationUnit2,                                                         \
    (CXIndex index, const char* source, const char* const* arguments, int argumentCount,                   \
     struct CXUnsavedFile* unsaved, unsigned unsavedCount, unsigned options, CXTranslationUnit* unit),      \
    (index, source, arguments, argumentCount, unsaved, unsavedCount, options, unit))                       \
  X(void, clang_disposeTranslationUnit, (CXTranslationUnit unit), (unit))                                  \
  X(CXCursor, clang_getTranslationUnitCursor, (CXTranslationUnit unit), (unit))                            \
  X(unsigned, clang_visitChildren, (CXCursor parent, CXCursorVisitor visitor, CXClientData data),           \
    (parent, visitor, data))                                                                               \
  X(void, clang_getInclusions, (CXTranslationUnit unit, CXInclusionVisitor visitor, CXClientData data),     \
    (unit, visitor, data))                                                                                 \
  X(const char*, clang_getCString, (CXString s), (s))                                                      \
  X(void, clang_disposeString, (CXString s), (s))                                                          \
  X(unsigned, clang_getNumDiagnostics, (CXTranslationUnit unit), (unit))                                   \
  X(CXDiagnostic, clang_getDiagnostic, (CXTranslationUnit unit, unsigned i), (unit, i))                    \
  X(void, clang_disposeDiagnostic, (CXDiagnostic d), (d))                                                  \
  X(enum CXDiagnosticSeverity, clang_getDiagnosticSeverity, (CXDiagnostic d), (d))                         \
  X(CXSourceLocation, clang_getDiagnosticLocation, (CXDiagnostic d), (d))                                  \
  X(CXString, clang_getDiagnosticSpelling, (CXDiagnostic d), (d))                                          \
  X(CXFile, clang_getFile, (CXTranslationUnit unit, const char* name), (unit, name))                       \
  X(CXString, clang_getFileName, (CXFile file), (file))                                                    \
  X(const char*, clang_getFileContents, (CXTranslationUnit unit, CXFile file, size_t* size),                \
    (unit, file, size))                                                                                    \
  X(void, clang_getFileLocation,                                                                           \
    (CXSourceLocation at, CXFile * file, unsigned* line, unsigned* column, unsigned* offset),               \
    (at, file, line, column, offset))                                                                      \
  X(CXSourceLocation, clang_getLocationForOffset, (CXTranslationUnit unit, CXFile file, unsigned offset),   \
    (unit, file, offset))                                                                                  \
  X(int, clang_Location_isInSystemHeader, (CXSourceLocation at), (at))                                     \
  X(unsigned, clang_equalLocations, (CXSourceLocation a, CXSourceLocation b), (a, b))                      \
  X(CXSourceRange, clang_getRange, (CXSourceLocation begin, CXSourceLocation end), (begin, end))           \
  X(CXSourceLocation, clang_getRangeStart, (CXSourceRange range), (range))                                 \
  X(CXSourceLocation, clang_getRangeEnd, (CXSourceRange range), (range))                                   \
  X(CXSourceRangeList*, clang_getSkippedRanges, (CXTranslationUnit unit, CXFile file), (unit, file))       \
  X(void, clang_disposeSourceRangeList, (CXSourceRangeList * ranges), (ranges))                            \
  X(void, clang_tokenize, (CXTranslationUnit unit, CXSourceRange range, CXToken * *tokens, unsigned* count), \
    (unit, range, tokens, count))                                                                          \
  X(void, clang_disposeTokens, (CXTranslationUnit unit, CXToken * tokens, unsigned count),                 \
    (unit, tokens, count))                                                                                 \
  X(CXTokenKind, clang_getTokenKind, (CXToken token), (token))                                             \
  X(CXString, clang_getTokenSpelling, (CXTranslationUnit unit, CXToken token), (unit, token))              \
  X(CXSourceLocation, clang_getTokenLocation, (CXTranslationUnit unit, CXToken token), (unit, token))      \
  X(CXSourceRange, clang_getTokenExtent, (CXTranslationUnit unit, CXToken token), (unit, token))           \
  X(CXCursor, clang_getNullCursor, (void), ())                                                             \
  X(int, clang_Cursor_isNull, (CXCursor c), (c))                                                           \
  X(enum CXCursorKind, clang_getCursorKind, (CXCursor c), (c))                                             \
  X(CXSourceLocation, clang_getCursorLocation, (CXCursor c), (c))                                          \
  X(CXSourceRange, clang_getCursorExtent, (CXCursor c), (c))                                               \
  X(CXString, clang_getCursorSpelling, (CXCursor c), (c))                                                  \
  X(CXString, clang_getCursorUSR, (CXCursor c), (c))                                                       \
  X(CXCursor, clang_getCursorSemanticParent, (CXCursor c), (c))                                            \
  X(CXCursor, clang_getCursorReferenced, (CXCursor c), (c))                                                \
  X(CXCursor, clang_getCanonicalCursor, (CXCursor c), (c))                                                 \
  X(CXCursor, clang_getSpecializedCursorTemplate, (CXCursor c), (c))                                       \
  X(enum CXLinkageKind, clang_getCursorLinkage, (CXCursor c), (c))                                         \
  X(enum CX_CXXAccessSpecifier, clang_getCXXAccessSpecifier, (CXCursor c), (c))                            \
  X(CXType, clang_getCursorType, (CXCursor c), (c))                                                        \
  X(CXType, clang_getTypedefDeclUnderlyingType, (CXCursor c), (c))                                         \
  X(CXCursor, clang_getTypeDeclaration, (CXType t), (t))                                                   \
  X(CXString, clang_getTypeSpelling, (CXType t), (t))                                                      \
  X(unsigned, clang_hashCursor, (CXCursor c), (c))                                                         \
  X(unsigned, clang_isCursorDefinition, (CXCursor c), (c))                                                 \
  X(unsigned, clang_isDeclaration, (enum CXCursorKind kind), (kind))                                       \
  X(unsigned, clang_isStatement, (enum CXCursorKind kind), (kind))                                         \
  X(unsigned, clang_isVirtualBase, (CXCursor c), (c))                                                      \
  X(unsigned, clang_Cursor_isAnonymous, (CXCursor c), (c))                                                 \
  X(unsigned, clang_Cursor_isMacroFunctionLike, (CXCursor c), (c))                                         \
  X(unsigned, clang_Cursor_isMacroBuiltin, (CXCursor c), (c))

namespace {

// The loaded library as the rest of the code sees it: one pointer for each function in the list
// above, under the function's own name. Load fills it once and it is constant from then on. The
// pointers may be used only when loaded is true, since a load that fails part of the way leaves
// the remaining ones null.
struct Libclang {
  bool loaded = false;
  // Kept sorted, because SetLibclangAside looks names up in it with a binary search.
  std::vector<std::string> objects;  // the files loading it brought in: libclang, LLVM, ...
  // Empty after a successful load; otherwise the line that LibclangLoaded hands to its caller and
  // Loaded prints.
  std::string problem;
// The type comes from the declaration in Index.h, so a pointer cannot drift from its function's
// signature. The leading :: is needed because the member has the same name as the function.
#define TALVO_POINTER(result, name, parameters, arguments) decltype(&::name) name = nullptr;
  TALVO_LIBCLANG_FUNCTIONS(TALVO_POINTER)
#undef TALVO_POINTER
};

// The names of the objects loaded now.
std::vector<std::string> LoadedObjects() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        // The main program is usually listed with an empty name. It is there before and after the
        // load, so it drops out of the difference taken in Load.
        static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name != nullptr ? info->dlpi_name : "");
        // Zero asks for the next object; any other value would end the walk after the first.
        return 0;
      },
      &names);
  // Both set_difference in Load and the later binary search need sorted names.
  std::sort(names.begin(), names.end());
  return names;
}

// Kept apart from the static in Library so that SetLibclangAside can ask whether a load was tried
// without starting one.
std::atomic<bool> loadTried{false};

// Runs once, from the static in Library. It opens the library, looks up each function in the list
// and notes which objects came in with it. Each failure returns early with loaded still false and
// problem set. The handle is never closed, so the pointers stay good until the program ends.
Libclang Load() {
  loadTried = true;
  Libclang library;
  // Has to be taken before dlopen: an object the program was already using then appears in both
  // lists and is never set aside.
  const std::vector<std::string> before = LoadedObjects();
  // Its calls into LLVM are bound as they are first made, as for a library the program links:
  // binding them all now would take some 5 ms more.
  void* handle = dlopen(VANTO_LIBCLANG_FILE, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror describes the latest failure and then forgets it, so it is read once, right after
    // the failed dlopen. Should it have nothing to say, the file's name takes its place.
    const char* why = dlerror();
    library.problem = std::string("libclang cannot be loaded: ") + (why != nullptr ? why : VANTO_LIBCLANG_FILE);
    return library;
  }
// Looking the name up through the handle searches libclang and what it depends on, not the
// program, whose own functions have the same names; finding one of those would make a forwarder
// call itself. A missing function fails the whole load here, rather than leaving a null pointer
// for some later call.
#define TALVO_RESOLVE(result, name, parameters, arguments)                                        \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                 \
  if (library.name == nullptr) {                                                                 \
    library.problem = "libclang cannot be loaded: " VANTO_LIBCLANG_FILE " has no function " #name; \
    return library;                                                                              \
  }
  // Expands to one lookup and check after another, in the order of the list, so problem names the
  // first function that is missing.
  TALVO_LIBCLANG_FUNCTIONS(TALVO_RESOLVE)
#undef TALVO_RESOLVE
  const std::vector<std::string> after = LoadedObjects();
  // With libc before, and libLLVM, libc and libclang after, objects becomes libLLVM and libclang,
  // still in sorted order.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(library.objects));
  // Set last, when no step that can fail is left.
  library.loaded = true;
  return library;
}

const Libclang& Library() {
  // The language has this initialised once, even when several threads arrive together: the others
  // wait for the first. A failed load is kept as well, so it is not tried again.
  static const Libclang library = Load();
  return library;
}

// The library, for a call into it; a call that cannot be made ends the program, saying why.
const Libclang& Loaded() {
  const Libclang& library = Library();
  // Each forwarded call passes this test, which is why the failing branch is marked as the rare
  // one.
  if (!library.loaded) [[unlikely]] {
    // Put together as one string so that program name, reason and newline go out in a single
    // write.
    const std::string line = std::string(program_invocation_short_name) + ": " + library.problem + "\n";
    [[maybe_unused]] const ssize_t written = write(2, line.data(), line.size());
    // Ends the process at once, without running exit handlers or static destructors, and without
    // writing out what stdio still holds.
    _exit(1);
  }
  return library;
}

}  // namespace

namespace talvo {

bool LibclangLoaded(std::string& problem) {
  // The first call does the loading, later ones repeat its answer. On success problem is
  // overwritten with an empty string. Asking here first lets a caller deal with a missing library,
  // where a clang_* call would end the program.
  problem = Library().problem;
  return Library().loaded;
}

void SetLibclangAside() {
  if (!loadTried) return;  // never loaded: nothing to set aside, and nothing to load now
  const Libclang& library = Library();
  // A failed load returns before objects is filled, so there would be nothing to look for.
  if (!library.loaded) return;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        // The list travels through a plain void pointer, so its constness is cast away on the way
        // in and restored here; it is only read.
        const std::vector<std::string>& objects = *static_cast<const std::vector<std::string>*>(data);
        // Both sides of the comparison come from dl_iterate_phdr, so the names match exactly.
        // Returning 0 skips this object and goes on to the next.
        if (info->dlpi_name == nullptr || !std::binary_search(objects.begin(), objects.end(), info->dlpi_name)) return 0;
        const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          // Only what is never written: those pages are the file's, read again when touched.
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
          // The start is rounded up and the end down, so that only pages lying wholly inside the
          // segment are dropped; a page at its edge may hold something else as well. With pages of
          // 0x1000, a segment from 0x1200 to 0x5300 gives 0x2000 to 0x5000, three pages.
          const std::uintptr_t start = (info->dlpi_addr + segment.p_vaddr + page - 1) / page * page;
          const std::uintptr_t end = (info->dlpi_addr + segment.p_vaddr + segment.p_memsz) / page * page;
          // A segment within one page, say 0x1200 to 0x1900, rounds to a start of 0x2000 and an
          // end of 0x1000; without the test the unsigned length would wrap to a huge one. The
          // result of madvise is not needed, as a refusal only leaves the memory in use.
          if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
        }
        return 0;
      },
      const_cast<std::vector<std::string>*>(&library.objects));
}

}  // namespace talvo

// For clang_disposeString this gives a function that returns Loaded().clang_disposeString(s). C++
// allows returning a void expression from a void function, so one macro serves functions with and
// without a result. The parentheses around the arguments in the list become those of the call.
#define TALVO_FORWARD(result, name, parameters, arguments) \
  result name parameters { return Loaded().name arguments; }
extern "C" {
// One list produces the pointers, the lookups and these definitions, so a function added to it
// gets all three. C linkage matches the declarations in Index.h, which is what lets the analyser's
// ordinary clang_* calls link to these.
TALVO_LIBCLANG_FUNCTIONS(TALVO_FORWARD)
}
#undef TALVO_FORWARD
