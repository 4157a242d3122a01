#include "files/list_entry.h"

namespace vorlane {

bool ParseListEntry(RunState&, std::string_view) { return false; }

}  // namespace vorlane
