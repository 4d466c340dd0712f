#pragma once
// A fresh folder for the registry store and the lock files, removed afterwards.
#include "ScopedEnv.h"
#include "ScratchFiles.h"

#include <filesystem>

struct ScratchDir {
    testsupport::ScratchDir dir;
    const std::filesystem::path& path = dir.path();
    testsupport::ScopedEnv registry{"CURVIX_REGISTRY_DIR", (path / "reg").string()};
    testsupport::ScopedEnv locks{"CURVIX_LOCK_DIR", (path / "locks").string()};
};
