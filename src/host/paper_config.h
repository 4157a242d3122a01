#pragma once
// The paper this system is set up for, by the rules of its paper library.
#include <string>
#include <vector>

namespace vorlane {

class Host;

/// The paper names this system gives, first choice first: PAPERSIZE when set
/// and not empty, then the first word of the file named by PAPERCONF, else of
/// /etc/papersize (lines starting with # are comments).
std::vector<std::string> SystemPaperNames(Host& host);

}  // namespace vorlane
