#include "files/listing_cache.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

}  // namespace
}  // namespace vorlane
