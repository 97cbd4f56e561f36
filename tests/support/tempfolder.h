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

// Qt looks into the runtime directory, and makes one under TMPDIR when XDG_RUNTIME_DIR is unset: a
// test program that starts Qt makes one of its own first (XDG_RUNTIME_DIR names it), removed when
// this goes out of scope, after the application.
class RuntimeFolder {
public:
    RuntimeFolder();

private:
    TempFolder folder_;
};

} // namespace quorbin::test
