// Every file the module writes (update.ini, calculation books) is replaced whole: the new
// bytes go to a temporary file beside the target, which is then renamed over it, so a crash
// or a full disk never leaves half a file and a failed write keeps the old one.
#pragma once

#include <string>
#include <string_view>

namespace wcthrm {

// Replaces the file at path (following symbolic links to the file they name) with data,
// creating missing folders. A read-only target is refused. Throws IoError
// "cannot write 'path': reason"; the old file is then as it was.
void WriteFileAtomically(const std::string& path, std::string_view data);

}  // namespace wcthrm
