#pragma once
// The application's fixed configuration, checked once at start-up before anything is built.
#include <string>

#include "core/error.hpp"
#include "shell/assets.hpp"

namespace brovika::shell {

struct WindowConfig {
    std::string label = "main";
    std::string title = "Brovika";
    std::string page = "index.html";
    int width = 1280;
    int height = 800;
    int min_width = 960;
    int min_height = 600;
};

struct UpdaterConfig {
    std::string endpoint;    // the manifest URL on the download host
    std::string public_key;  // minisign public-key file, base64; a build setting
};

struct Context {
    std::string version;
    WindowConfig window;
    AssetTable assets;
    UpdaterConfig updater;
};

// Builds the context from the build's settings and the embedded assets, checking the asset
// table.
Result<Context> generate_context();
Result<Context> generate_context(AssetTable assets);

// Creates the context on a thread with an 8 MiB stack and waits for it. When the thread cannot
// be started the process stops with "unable to create thread with 8MiB stack: <os error>"
// (status 1); when the creation fails on that thread, a line says so on standard error and the
// process exits with status 101.
Context create_context_or_exit();
Context create_context_or_exit(AssetTable assets);

}  // namespace brovika::shell
