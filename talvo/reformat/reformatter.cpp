#include "talvo/reformat/reformatter.h"

#include <dlfcn.h>

#include "talvo/parse/clang_libraries.h"

namespace talvo {

namespace {

using Entry = decltype(&talvo_reformat_sources);

struct Plugin {
  Entry entry = nullptr;
  std::string problem;
};

// libclang first, from where the parser takes it: the plugin links it and so finds it loaded.
Plugin Load() {
  Plugin plugin;
  if (!LibclangLoaded(plugin.problem)) return plugin;
  const std::string path = ReformatterPath();
  // Bound now, so that a plugin that does not fit the program is told here, not by a crash.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    plugin.problem = "the reformatter cannot be loaded: " + (why != nullptr ? std::string(why) : path);
    return plugin;
  }
  plugin.entry = reinterpret_cast<Entry>(dlsym(handle, "talvo_reformat_sources"));
  if (plugin.entry == nullptr) plugin.problem = "the reformatter cannot be loaded: " + path + " is not this program's";
  return plugin;
}

}  // namespace

ReformatReport ReformatSources(const std::vector<std::string>& sources, const ReportContext& context,
                               const ParseRules& rules, unsigned jobs,
                               const std::function<void(const std::string&)>& warn) {
  static const Plugin plugin = Load();
  ReformatReport report;
  if (plugin.entry == nullptr) {
    warn(plugin.problem);
    report.failures = static_cast<int>(sources.size());
    return report;
  }
  plugin.entry(ReformatRequest{sources, context, rules, jobs, warn}, report);
  return report;
}

}  // namespace talvo
