#pragma once
// The paper this system is set up for, by the rules of its paper library.
#include <string>

namespace vorlane {

class Host;

/// PAPERSIZE when set and not empty, else the first word of the file named by
/// PAPERCONF or of /etc/papersize (lines starting with # are comments); ""
/// when none of them says anything.
std::string SystemPaperName(Host& host);

}  // namespace vorlane
