/*
 * Makes the folder with mkdtemp, which fills in a unique name; removal ignores errors, since a
 * destructor must not throw.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace vorlo::test {

TempDir::TempDir() {
    char name[] = "/tmp/vorlo-server-test-XXXXXX";
    if (!mkdtemp(name)) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = name;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace vorlo::test
