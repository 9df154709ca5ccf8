// Every test of this program writes its settings and files below a fresh temporary folder.
#include "support/temporary_folders.h"

namespace {
const auto* environment = ::testing::AddGlobalTestEnvironment(new pellomar::testing::TemporaryFolders("app"));
} // namespace
