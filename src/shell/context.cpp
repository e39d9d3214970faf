/*
 * Turns the asset table and two build settings into the application's configuration, on a thread
 * of its own with a larger stack. The caller keeps the job on its own stack, starts the thread on
 * it and joins. It then moves the context out or ends the process with the reason.
 */
#include "shell/context.hpp"

#include <optional>

#include <pthread.h>

#include "core/exit.hpp"
#include "core/version.hpp"

#ifndef BROVIKA_UPDATE_ENDPOINT
#error "BROVIKA_UPDATE_ENDPOINT must come from the build"
#endif
#ifndef BROVIKA_UPDATE_PUBKEY
#define BROVIKA_UPDATE_PUBKEY ""
#endif

namespace brovika::shell {

Result<Context> generate_context(AssetTable assets) {
    if (auto ok = check_asset_table(assets); !ok) return fail(ok.error());
    Context ctx;
    ctx.version = std::string(kVersion);
    ctx.assets = assets;
    ctx.updater.endpoint = BROVIKA_UPDATE_ENDPOINT;
    ctx.updater.public_key = BROVIKA_UPDATE_PUBKEY;
    return ctx;
}

Result<Context> generate_context() { return generate_context(embedded_assets()); }

namespace {

struct ThreadJob {
    AssetTable assets;
    std::optional<Result<Context>> result;
};

void* context_thread(void* arg) {
    pthread_setname_np(pthread_self(), "gen-context");
    auto* job = static_cast<ThreadJob*>(arg);
    job->result = generate_context(job->assets);
    return nullptr;
}

}  // namespace

Context create_context_or_exit() { return create_context_or_exit(embedded_assets()); }

Context create_context_or_exit(AssetTable assets) {
    constexpr size_t kStack = 8 * 1024 * 1024;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    int rc = pthread_attr_setstacksize(&attr, kStack);
    // The thread reads and writes this local, so the function must not return between a successful
    // start and the join.
    ThreadJob job{assets, std::nullopt};
    pthread_t thread;
    if (rc == 0) rc = pthread_create(&thread, &attr, context_thread, &job);
    pthread_attr_destroy(&attr);
    if (rc != 0)
        exit_process(1,
                     std::string("unable to create thread with 8MiB stack: ") + os_error_text(rc));
    pthread_join(thread, nullptr);

    // Two layers: an empty optional means the thread stored nothing, an error inside it that the
    // asset table was refused.
    if (!job.result || !*job.result) {
        std::string why = job.result ? job.result->error().detailed() : "no result";
        exit_process(101, "the generated application context failed during its creation: " + why);
    }
    return std::move(**job.result);
}

}  // namespace brovika::shell
