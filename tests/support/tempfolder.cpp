// A folder of the test's own under the temporary directory.
#include "tempfolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace quorbin::test {

TempFolder::TempFolder()
{
    std::string name = (std::filesystem::temp_directory_path() / "quorbin-test-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + name);
    path_ = name;
}

RuntimeFolder::RuntimeFolder()
{
    if (::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot set XDG_RUNTIME_DIR");
}

TempFolder::~TempFolder()
{
    // A destructor must not throw; what cannot be removed stays in the user's own folder.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace quorbin::test
