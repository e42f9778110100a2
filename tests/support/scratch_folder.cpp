/*
 * Gives a test a temporary current directory and simple ways to write and read whole files in it.
 * The current directory belongs to the process, so only one such folder can be in effect at a
 * time.
 */
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace juvor {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : former_(fs::current_path())
{
    std::string name = fs::temp_directory_path() / "juvor-test-XXXXXX";
    // mkdtemp writes the unique name over the X letters, so name is the real path only afterwards.
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot create " + name);
    path_ = name;
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The folder is left before it is removed. Error codes are used because a destructor must not
    // throw.
    fs::current_path(former_, ignored);
    fs::remove_all(path_, ignored);
}

void putFile(const fs::path& name, std::string_view text)
{
    std::ofstream(name, std::ios::binary) << text;
}

std::string fileText(const fs::path& name)
{
    std::ostringstream text;
    text << std::ifstream(name, std::ios::binary).rdbuf();
    return text.str();
}

} // namespace juvor
