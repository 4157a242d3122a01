#include "leaf/page_header.h"

namespace vorlane {

void PlacePageTop(RunState&) {}

}  // namespace vorlane
