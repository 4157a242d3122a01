#pragma once
// Parts of the program kept in files of their own and loaded only by the runs
// that need them, so that other runs do not load the libraries they link.
#include <string>
#include <string_view>

namespace vorlane {

/// The data symbol table of the module file name, loaded now (every symbol
/// bound, none shared with what loads later) and kept to the end. The file
/// lies in the installed module directory, a fixed way from the directory of
/// programPath (the program's real path), or else beside the program, as in
/// the build tree. nullptr with *why, the loader's reason, when it cannot be
/// loaded or has no such table.
const void* LoadProgramModule(const std::string& programPath, std::string_view name,
                              const char* table, std::string* why);

}  // namespace vorlane
