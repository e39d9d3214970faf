/*
 * Answers the page's plugin commands. handle_plugin splits the name and passes the call to that
 * plugin's function, which returns false for a command it does not know and true once the call is
 * answered or handed to a job. Short commands answer at once; opening and updates run through the
 * runtime's spawn_blocking, and credential work through credential_queue. Those jobs carry copies
 * of the responder and of what they need, so they do not refer back to the call.
 */
#include "shell/plugins.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "bridge/args.hpp"
#include "bridge/runtime.hpp"
#include "core/log.hpp"
#include "json/utf8.hpp"
#include "json/writer.hpp"
#include "platform/credentials.hpp"
#include "platform/opener.hpp"

namespace brovika::shell {
namespace {

using nlohmann::json;

// The answer must be JSON text, so the version goes through json, which adds the quotes and
// escapes. host.context must be set.
bool app_plugin(const PluginHost& host, std::string_view command, bridge::Invoke& call) {
    if (command != "version") return false;
    call.responder.resolve(json(host.context->version).dump());
    return true;
}

// "log|write" {level: "error" | "warn", message}: a line the page wrote to its console, kept in
// the program's log at the same level. Cut here too, whatever the page sent.
bool log_plugin(std::string_view command, bridge::Invoke& call) {
    if (command != "write") return false;
    bridge::CallArgs args(call.cmd, call);
    // The message is read only if the level was; otherwise its slot takes over the level's error.
    // One check of `message` therefore covers both, and *level may be read after it.
    auto level = args.required<std::string>("level");
    auto message =
        level ? args.required<std::string>("message") : Result<std::string>(fail(level.error()));
    if (!message) {
        call.responder.reject(message.error().message());
        return true;
    }
    log::Level as;
    if (*level == "error") {
        as = log::Level::Error;
    } else if (*level == "warn") {
        as = log::Level::Warn;
    } else {
        call.responder.reject("the level must be error or warn");
        return true;
    }
    // The level is checked before this, so a wrong one is rejected even when page logging is off.
    // A line that is not logged is still answered with null.
    if (log::enabled(as, log::kTargetPage)) {
        std::string line = brovika::json::utf8_prefix(*message, kPageLogChars);
        if (line.size() < message->size()) line += "…";
        log::event(as, log::kTargetPage, line);
    }
    call.responder.resolve("null");
    return true;
}

// "download|name" {url, name}: the file name for a blob the page is about to offer.
bool download_plugin(const PluginHost& host, std::string_view command, bridge::Invoke& call) {
    // Without download_names the command counts as unknown, and the caller sees false.
    if (command != "name" || !host.download_names) return false;
    bridge::CallArgs args(call.cmd, call);
    auto url = args.required<std::string>("url");
    auto name = url ? args.required<std::string>("name") : Result<std::string>(fail(url.error()));
    if (!name) {
        call.responder.reject(name.error().message());
    } else if (!host.download_names->name(*url, *name)) {
        call.responder.reject("only the page's own blobs can be named");
    } else {
        call.responder.resolve("null");
    }
    return true;
}

// Checks the argument on the calling thread and leaves the opening to a blocking job, because the
// system's handler may take a while. The answer therefore comes later, from the job: null, or the
// error's message.
bool opener_plugin(const PluginHost& host, std::string_view command, bridge::Invoke& call) {
    if (command == "open_url") {
        auto url = bridge::CallArgs(call.cmd, call).required<std::string>("url");
        if (!url) {
            call.responder.reject(url.error().message());
        } else if (!platform::is_openable_url(*url)) {
            // Only the scheme: a refused URL may well carry a token.
            BROVIKA_EVENT(
                log::Level::Warn, log::kTargetLib, "refused to open URL",
                {"scheme", log::quoted(url->substr(0, std::min<size_t>(url->find(':'), 16)))});
            call.responder.reject("only http, https, mailto and tel links can be opened");
        } else {
            host.runtime->spawn_blocking([open = host.opener.open_url, u = *url,
                                          r = call.responder] { r.answer_null(open(u)); });
        }
        return true;
    }
    if (command == "reveal_item_in_dir") {
        auto path = bridge::CallArgs(call.cmd, call).required<std::string>("path");
        if (!path) {
            call.responder.reject(path.error().message());
        } else if (path->empty() || !std::filesystem::path(*path).is_absolute()) {
            // A relative path would depend on the program's working directory, which the page does
            // not choose.
            call.responder.reject("the path to reveal must be absolute");
        } else {
            host.runtime->spawn_blocking([reveal = host.opener.reveal,
                                          p = std::filesystem::path(*path),
                                          r = call.responder] { r.answer_null(reveal(p)); });
        }
        return true;
    }
    return false;
}

// The cause goes to the log with the secret's name; neither the keyring's texts nor ours carry
// the secret itself.
void answer_keyring_failure(const bridge::Responder& r, std::string_view name, const Error& error) {
    // Parts "a" and "b" are logged as "a: b"; the page gets only the error's own message.
    std::string chain;
    for (const auto& part : error.chain()) chain += (chain.empty() ? "" : ": ") + part;
    BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "credential storage failed",
                  {"name", log::quoted(name)}, {"error", log::quoted(chain)});
    r.reject(error.message());
}

// Arguments are checked before anything is queued, so a missing or invalid name does not reach the
// keyring functions. The queued job then gives the answer.
bool credentials_plugin(const PluginHost& host, std::string_view command, bridge::Invoke& call) {
    // Handled ahead of the name check, since this command has no name; the log gets a fixed text
    // in its place.
    if (command == "clear_all") {
        host.credential_queue->post([clear_all = host.credentials.clear_all, r = call.responder] {
            auto cleared = clear_all();
            if (!cleared) return answer_keyring_failure(r, "(every secret)", cleared.error());
            r.resolve("null");
        });
        return true;
    }
    // Unknown commands leave before the arguments are read, so they are reported as not found and
    // not as lacking a name.
    if (command != "get" && command != "set" && command != "delete") return false;
    bridge::CallArgs args(call.cmd, call);
    auto name = args.required<std::string>("name");
    if (!name) {
        call.responder.reject(name.error().message());
        return true;
    }
    if (!platform::is_valid_secret_name(*name)) {
        call.responder.reject(std::string(platform::kInvalidSecretName));
        return true;
    }
    const auto& fns = host.credentials;
    if (command == "get") {
        host.credential_queue->post([lookup = fns.lookup, n = *name, r = call.responder] {
            auto found = lookup(n);
            if (!found) return answer_keyring_failure(r, n, found.error());
            // The outer result tells whether the lookup worked, the inner one whether there is a
            // secret. A missing secret is answered null, which the page can tell from a stored
            // empty string.
            if (!*found) return r.resolve("null");
            // Another program may have stored bytes under our schema that JSON cannot carry.
            if (!brovika::json::is_valid_utf8(**found))
                return r.reject("the stored secret is not valid text");
            std::string out;
            brovika::json::append_string(out, **found);
            r.resolve(std::move(out));
        });
    } else if (command == "set") {
        // Read only here, since get and delete take no secret. A missing one is rejected before
        // the queue is touched, so what is stored stays as it was.
        auto secret = args.required<std::string>("secret");
        if (!secret) {
            call.responder.reject(secret.error().message());
            return true;
        }
        host.credential_queue->post(
            [store = fns.store, n = *name, v = std::move(*secret), r = call.responder] {
                auto stored = store(n, v);
                if (!stored) return answer_keyring_failure(r, n, stored.error());
                r.resolve("null");
            });
    } else {
        host.credential_queue->post([clear = fns.clear, n = *name, r = call.responder] {
            auto cleared = clear(n);
            if (!cleared) return answer_keyring_failure(r, n, cleared.error());
            r.resolve("null");
        });
    }
    return true;
}

bool process_plugin(const PluginHost& host, std::string_view command, bridge::Invoke& call) {
    if (command == "exit") {
        auto code = bridge::CallArgs(call.cmd, call).required<std::int32_t>("code");
        if (!code) {
            call.responder.reject(code.error().message());
        } else {
            // The answer goes out first, because after quit there may be nobody left to send it.
            call.responder.resolve("null");
            host.quit(*code);
        }
        return true;
    }
    if (command == "restart") {
        // Only returns when the new image could not be started.
        call.responder.reject(host.restart().context("restarting the application").message());
        return true;
    }
    return false;
}

std::string offer_json(const UpdateOffer& offer, const std::string& current) {
    return json{{"version", offer.version},
                {"currentVersion", current},
                {"date", offer.date},
                {"body", offer.notes}}
        .dump();
}

// Download progress for the page: {"event": "Started", "contentLength": n | null},
// {"event": "Progress", "chunkLength": n}, {"event": "Finished"}.
std::string download_event_json(const DownloadEvent& e) {
    // The finished case leaves the switch for the last return, which also covers a value outside
    // the enum, so there is always a text to send.
    switch (e.kind) {
        case DownloadEvent::Kind::started:
            return json{{"event", "Started"},
                        {"contentLength", e.content_length ? json(*e.content_length) : json()}}
                .dump();
        case DownloadEvent::Kind::progress:
            return json{{"event", "Progress"}, {"chunkLength", e.chunk_length}}.dump();
        case DownloadEvent::Kind::finished:
            break;
    }
    return json{{"event", "Finished"}}.dump();
}

// The log gets the detailed error, the page only its message. Returning right after this call
// keeps a job from going on to resolve.
void answer_update_failure(const bridge::Responder& r, const Error& error) {
    BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "update failed",
                  {"error", log::quoted(error.detailed())});
    r.reject(error.message());
}

bool updater_plugin(const PluginHost& host, std::string_view command, bridge::Invoke& call) {
    // Names are checked before the updater, so an unknown command is reported as not found even in
    // a build without updates.
    if (command != "check" && command != "download" && command != "install" &&
        command != "download_and_install")
        return false;
    // A known command without an updater is answered with the reason, and returns true so that it
    // is not taken for an unknown one.
    if (!host.updater) {
        call.responder.reject("signed updates are not available in this build");
        return true;
    }
    if (command == "check") {
        host.runtime->spawn_blocking([u = host.updater, r = call.responder] {
            auto found = u->check();
            if (!found) return answer_update_failure(r, found.error());
            // There are three outcomes: a failed check is rejected above, no offer is answered
            // null, and an offer is answered as an object that also holds the running version.
            r.resolve(*found ? offer_json(**found, u->options().current_version) : "null");
        });
        return true;
    }
    // install is given no version, so what it installs rests on what the updater already holds.
    if (command == "install") {
        host.runtime->spawn_blocking([u = host.updater, r = call.responder] {
            auto done = u->install();
            if (!done) return answer_update_failure(r, done.error());
            r.resolve("null");
        });
        return true;
    }
    auto version = bridge::CallArgs(call.cmd, call).required<std::string>("version");
    if (!version) {
        call.responder.reject(version.error().message());
        return true;
    }
    // Worked out here because `command` is a view into the call's name, which may be gone by the
    // time the job runs; the job captures the plain bool.
    const bool and_install = command == "download_and_install";
    host.runtime->spawn_blocking(
        [u = host.updater, emit = host.emit, v = *version, and_install, r = call.responder] {
            // `emit` is the job's own copy, held here by reference, so the listener is valid only
            // while this job runs. With no emitter set, progress is dropped and the download goes
            // on.
            auto listener = [&emit](const DownloadEvent& e) {
                if (emit) emit(kUpdateDownloadEvent, download_event_json(e));
            };
            Result<void> done = u->download(v, listener);
            // Installing starts only after a successful download. `done` then holds the later
            // result, so a failure of either step is answered in one place and the call succeeds
            // only when both did.
            if (done && and_install) done = u->install();
            if (!done) return answer_update_failure(r, done.error());
            r.resolve("null");
        });
    return true;
}

// Command names with the arguments each one reads. handle_plugin does not consult this table, so
// it has to be kept in step by hand: renaming "secret" in credentials_plugin, for example, needs
// the same change here. Commands are listed whether or not their plugin is enabled in a given
// host.
constexpr PluginCommand kPluginCommands[] = {
    {"plugin:app|version", {}},
    {"plugin:log|write", {"level", "message"}},
    {"plugin:download|name", {"url", "name"}},
    {"plugin:opener|open_url", {"url"}},
    {"plugin:opener|reveal_item_in_dir", {"path"}},
    {"plugin:credentials|get", {"name"}},
    {"plugin:credentials|set", {"name", "secret"}},
    {"plugin:credentials|delete", {"name"}},
    {"plugin:credentials|clear_all", {}},
    {"plugin:process|exit", {"code"}},
    {"plugin:process|restart", {}},
    {"plugin:updater|check", {}},
    {"plugin:updater|download", {"version"}},
    {"plugin:updater|install", {}},
    {"plugin:updater|download_and_install", {"version"}},
};

}  // namespace

// The span points at a constant array that lasts as long as the program, so callers may keep it.
std::span<const PluginCommand> plugin_commands() { return kPluginCommands; }

// "plugin:credentials|get" loses its prefix, the bar is found at 11, and "credentials" and "get"
// remain. False means that nobody took the call and it is still unanswered, so the caller has to
// answer it.
bool handle_plugin(const PluginHost& host, bridge::Invoke& call) {
    std::string_view name = call.cmd;
    if (!name.starts_with(kPluginPrefix)) return false;
    name.remove_prefix(kPluginPrefix.size());
    // The first bar divides the name; a further one stays in the command, which then matches none
    // of those known here.
    auto bar = name.find('|');
    if (bar == std::string_view::npos) return false;
    auto plugin = name.substr(0, bar);
    auto command = name.substr(bar + 1);

    if (plugin == "app") return app_plugin(host, command, call);
    if (plugin == "download") return download_plugin(host, command, call);
    if (plugin == "log") return log_plugin(command, call);
    // A disabled plugin falls through to the last return, so its commands look the same to the
    // page as ones that do not exist.
    if (plugin == "opener" && host.opener_enabled) return opener_plugin(host, command, call);
    if (plugin == "credentials" && host.credentials_enabled)
        return credentials_plugin(host, command, call);
    if (plugin == "process" && host.process_enabled) return process_plugin(host, command, call);
    if (plugin == "updater" && host.updater_enabled) return updater_plugin(host, command, call);
    return false;
}

}  // namespace brovika::shell
