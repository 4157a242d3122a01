#include "host/program_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>

// The module directory from the program's, as installed ("../lib/vorlane/modules").
#ifndef VORLANE_MODULE_DIR
#error "VORLANE_MODULE_DIR: the module directory relative to the program's"
#endif

namespace vorlane {
namespace {

bool Missing(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

const void* LoadProgramModule(const std::string& programPath, std::string_view name,
                              const char* table, std::string* why) {
  size_t slash = programPath.rfind('/');
  std::string dir = slash == std::string::npos ? "." : programPath.substr(0, slash);
  // dir is a real path: "bin/.." goes by its letters (and std::filesystem
  // would bring the locale machinery into every start).
  std::string_view up = VORLANE_MODULE_DIR;
  std::string base = dir;
  for (size_t slash; up.substr(0, 3) == "../" && (slash = base.rfind('/')) != std::string::npos;
       up.remove_prefix(3))
    base.erase(slash);
  std::string installed = base + "/" + std::string(up) + "/" + std::string(name);
  std::string beside = dir + "/" + std::string(name);
  void* handle = ::dlopen(installed.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    *why = ::dlerror();
    // The build tree keeps the module beside the program; the installed
    // place is the one named when neither is there.
    if (Missing(installed) && !Missing(beside)) {
      handle = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) *why = ::dlerror();
    }
  }
  if (!handle) return nullptr;
  ::dlerror();
  void* found = ::dlsym(handle, table);
  if (!found) {
    const char* error = ::dlerror();
    *why = error ? error : installed + ": no " + table;
    return nullptr;
  }
  return found;
}

}  // namespace vorlane
