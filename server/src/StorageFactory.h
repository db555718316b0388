#pragma once
#include "Storage.h"

#include <memory>
#include <string>

namespace vorlo::server {

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws StorageError for anything else.
std::unique_ptr<Storage> openStorage(const std::string& url);

} // namespace vorlo::server
