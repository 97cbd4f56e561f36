// A folder of the test's own under the temporary directory, removed with everything in it when
// the folder goes out of scope.
#pragma once

#include <filesystem>

namespace quorbin::test {

// Made by mkdtemp under TMPDIR (/tmp unless set): a fresh name that no other run, of this user or
// another, holds, and readable by this user alone. Throws std::system_error when none can be made.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace quorbin::test
