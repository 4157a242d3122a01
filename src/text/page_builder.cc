#include "text/page_builder.h"

namespace vorlane {

void HandleFormFeeds(RunState&) {}
void PlaceLine(RunState&) {}

}  // namespace vorlane
