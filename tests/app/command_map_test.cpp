// The page's typed command map (ui/bridge/commands.ts) against the router's table: every native
// command is declared on the page with exactly the argument keys its row reads, optional where
// the row's argument is optional, and the page declares no command the table lacks.
//
// The map is read as text, by the pattern its file documents: inside `interface AppCommands`, one
// entry `name: Command<Args, Result>` per command, Args being NoArgs or an object type whose
// members are `key: Type` or `key?: Type`. Comments are skipped; a member's type may nest
// brackets of any kind. Anything else in the interface is an error naming what was met, so a
// change of the file's shape fails here instead of reading fewer commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <tl/expected.hpp>

#include "app/command_table.hpp"
#include "shell/plugins.hpp"
#include "support/files.hpp"

namespace brovika {
namespace {

// Argument key to whether it is optional.
using ArgKeys = std::map<std::string, bool>;
using CommandMap = std::map<std::string, ArgKeys>;

// The text without its comments; quoted texts are kept whole.
std::string without_comments(std::string_view text) {
    std::string out;
    // Each branch leaves `i` on the last character it consumed, because the loop's own ++i then
    // steps to the next one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"' || c == '`') {
            const std::size_t end = text.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
            out.append(text.substr(i, stop - i));
            i = stop - 1;
        } else if (text.substr(i, 2) == "//") {
            // Stops just before the line break, which is then copied like any other character. It
            // has to survive, since read_args separates members by it; without it `a: string //
            // note` would run into the next line.
            i = std::min(text.find('\n', i), text.size()) - 1;
        } else if (text.substr(i, 2) == "/*") {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
            // A space takes the comment's place, so that the words on either side of it do not
            // join into one.
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Angle brackets count too, since the text holds types: in Record<string, string> the comma must
// not look like a separator.
bool opens(char c) { return c == '{' || c == '<' || c == '[' || c == '('; }
bool closes(char c) { return c == '}' || c == '>' || c == ']' || c == ')'; }

// The position of the first of `stops` at bracket depth 0 from `from`, or npos. A closing
// bracket that ends the enclosing one stops the search too.
std::size_t find_top_level(std::string_view text, std::size_t from, std::string_view stops) {
    // One count serves all kinds of bracket. With empty `stops` only the closing bracket of the
    // enclosing pair can end the search, which is how the callers find the end of the interface
    // and of Command<...>.
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (depth == 0 && stops.find(c) != std::string_view::npos) return i;
        // The > of an arrow => in a function type closes nothing and is passed over.
        if (opens(c)) {
            ++depth;
        } else if (closes(c) && !(c == '>' && i > 0 && text[i - 1] == '=')) {
            // The caller gets the position of the closing bracket, not its kind, so one that needs
            // a particular bracket has to look at the character there.
            if (depth == 0) return i;
            --depth;
        }
    }
    return std::string_view::npos;
}

// Returns a view into the same text, which read_command_map relies on when it computes an offset
// from the view's address. The casts are needed because isspace is undefined for negative char
// values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Gives an empty view when the text starts with any other character; both callers treat that as a
// malformed entry.
std::string_view identifier_at(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '_' || text[n] == '$'))
        ++n;
    return text.substr(0, n);
}

// Every error starts with the command's name, so a failure points to its entry in the map. The
// keys are copied into strings, and the result does not depend on `args` staying alive.
tl::expected<ArgKeys, std::string> read_args(std::string_view command, std::string_view args) {
    args = trim(args);
    if (args == "NoArgs") return ArgKeys{};
    // The size is tested first: a lone { would otherwise be both front and back candidate, and the
    // substr below needs two characters to remove.
    if (args.size() < 2 || args.front() != '{' || args.back() != '}')
        return tl::unexpected(fmt::format(
            "`{}`: its arguments are neither NoArgs nor an object type: {}", command, args));
    const std::string_view body = args.substr(1, args.size() - 2);
    ArgKeys keys;
    std::size_t at = 0;
    // The bound is inclusive because the last member often has no separator: `end` is then the
    // body's size, and `at` becomes one more, which ends the loop. An empty body takes one round
    // with an empty member.
    while (at <= body.size()) {
        // Only separators outside nested brackets count. In `rows: Array<{ a: number; b: string
        // }>` the semicolon is two levels deep, so the member stays whole.
        std::size_t end = find_top_level(body, at, ";\n");
        if (end == std::string_view::npos) end = body.size();
        const std::string_view member = trim(body.substr(at, end - at));
        at = end + 1;
        // A semicolon followed by a line break, a blank line or a trailing separator leaves
        // nothing between two separators; that is no error.
        if (member.empty()) continue;
        // For `note?: string | null` the key is `note` and the rest begins with ?, which marks it
        // optional and is removed, leaving `: string | null` for the check below.
        const std::string_view key = identifier_at(member);
        std::string_view rest = trim(member.substr(key.size()));
        const bool optional = !rest.empty() && rest.front() == '?';
        if (optional) rest = trim(rest.substr(1));
        // An index signature such as `[key: string]: number` has no identifier at its start and
        // fails on the empty key; `readonly a: string` fails because no colon follows the first
        // word.
        if (key.empty() || rest.empty() || rest.front() != ':')
            return tl::unexpected(
                fmt::format("`{}`: an argument is not `key: Type`: {}", command, member));
        // emplace leaves an existing key untouched and reports it, so a repeated argument is
        // refused rather than silently replacing the first.
        if (!keys.emplace(std::string(key), optional).second)
            return tl::unexpected(fmt::format("`{}`: argument `{}` twice", command, key));
    }
    return keys;
}

// The commands of one interface (AppCommands unless named) in the text of commands.ts.
tl::expected<CommandMap, std::string> read_command_map(
    std::string_view source, std::string_view interface_name = "AppCommands") {
    // The views below point into this local text; what is returned, names and errors alike, is
    // copied out of it.
    const std::string text = without_comments(source);
    // The space at the end keeps a longer name, such as AppCommandsExtra, from matching.
    const std::string head = fmt::format("interface {} ", interface_name);
    std::size_t at = text.find(head);
    if (at == std::string::npos)
        return tl::unexpected(fmt::format("no `interface {}` in the file", interface_name));
    at = text.find('{', at);
    const std::string_view all(text);
    // Starts just inside the opening brace, so the first closing bracket without a partner is the
    // interface's own, and entries of a later interface are left out.
    const std::size_t close =
        at == std::string::npos ? std::string_view::npos : find_top_level(all, at + 1, "");
    if (close == std::string_view::npos)
        return tl::unexpected(fmt::format("`interface {}` has no body", interface_name));
    const std::string_view body = all.substr(at + 1, close - at - 1);

    CommandMap map;
    std::size_t i = 0;
    // Each round reads one whole entry and leaves `i` behind it. Anything that does not fit
    // returns an error instead of being skipped, so no command can go unread unnoticed.
    for (;;) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        if (i == body.size()) break;
        // A plugin's command is a quoted name: 'plugin:credentials|get'.
        const std::size_t quote_end = body[i] == '\'' ? body.find('\'', i + 1) : i;
        // A quote that is never closed falls through to identifier_at, which finds no name at the
        // quote character, and the entry is refused below.
        const std::string_view name = body[i] == '\'' && quote_end != std::string_view::npos
                                          ? body.substr(i + 1, quote_end - i - 1)
                                          : identifier_at(body.substr(i));
        // For a quoted name the end lies behind the closing quote; for a bare one `quote_end`
        // equals `i`, and the length of the name decides.
        const std::size_t name_end = quote_end != i ? quote_end + 1 : i + name.size();
        const std::string_view after = trim(body.substr(std::min(name_end, body.size())));
        // Compared literally, so exactly one space must follow the colon.
        constexpr std::string_view kCommand = ": Command<";
        if (name.empty() || after.substr(0, kCommand.size()) != kCommand)
            return tl::unexpected(
                fmt::format("an entry that is not `name: Command<Args, Result>`: {}",
                            trim(body.substr(i, 60))));
        // `after` is a view into `body`, so the distance between their addresses is an offset in
        // it. With the body ` a_b: Command<NoArgs, null> ` the colon is at 4, the constant is 10
        // long, and the arguments start at 14.
        const std::size_t args_at =
            static_cast<std::size_t>(after.data() - body.data()) + kCommand.size();
        // Commas inside the arguments' own brackets are deeper and do not count, so this is the
        // one between Args and Result.
        const std::size_t comma = find_top_level(body, args_at, ",");
        // Searches with no stops, so commas in the result, as in Record<string, string>, are
        // passed over up to the bracket that closes Command.
        const std::size_t end = comma == std::string_view::npos
                                    ? std::string_view::npos
                                    : find_top_level(body, comma + 1, "");
        // find_top_level stops at a closing bracket of any kind, so it has to be checked that this
        // one is >.
        if (comma == std::string_view::npos || end == std::string_view::npos || body[end] != '>')
            return tl::unexpected(fmt::format("`{}`: Command<Args, Result> is not closed", name));
        auto args = read_args(name, body.substr(args_at, comma - args_at));
        if (!args) return tl::unexpected(args.error());
        if (!map.emplace(std::string(name), std::move(*args)).second)
            return tl::unexpected(fmt::format("`{}` is declared twice", name));
        i = end + 1;
        while (i < body.size() && (body[i] == ';' || body[i] == ',')) ++i;
    }
    return map;
}

// The differences between the page's map and the native table, one line each.
std::vector<std::string> differences(const CommandMap& page,
                                     std::span<const commands::Row* const> table) {
    // Filled from two directions: first each native row against the page, then the page's names
    // against the rows. An empty list means that both sides agree.
    std::vector<std::string> out;
    std::set<std::string_view> native;
    for (const commands::Row* row : table) {
        native.insert(row->name);
        const auto found = page.find(std::string(row->name));
        if (found == page.end()) {
            out.push_back(fmt::format("`{}` is a native command that commands.ts does not declare",
                                      row->name));
            // Without a declaration there are no keys to compare, so the command yields one line
            // and not a further one for every argument.
            continue;
        }
        const ArgKeys& declared = found->second;
        // Collects the row's keys so that the loop after this one can find those the page declares
        // in addition.
        std::set<std::string_view> read;
        for (const commands::ArgSpec& a : row->args) {
            read.insert(a.key);
            const auto key = declared.find(std::string(a.key));
            if (key == declared.end()) {
                out.push_back(fmt::format(
                    "`{}`: the native row reads argument `{}`, which commands.ts does not declare",
                    row->name, a.key));
            } else if (key->second != a.optional) {
                // Reported in either direction: a key the page leaves optional may be missing from
                // a call the row refuses, and one the page requires may be needlessly demanded.
                out.push_back(fmt::format(
                    "`{}`: argument `{}` is {} natively but {} in commands.ts", row->name, a.key,
                    a.optional ? "optional" : "required", key->second ? "optional" : "required"));
            }
        }
        for (const auto& [key, optional] : declared) {
            if (!read.contains(key))
                out.push_back(fmt::format(
                    "`{}`: commands.ts declares argument `{}`, which the native row does not read",
                    row->name, key));
        }
    }
    for (const auto& [name, args] : page) {
        if (!native.contains(name))
            out.push_back(
                fmt::format("`{}` is declared in commands.ts but is no native command", name));
    }
    return out;
}

// The page's plugin calls the shell does not answer, or answers with other argument keys.
std::vector<std::string> plugin_differences(const CommandMap& page,
                                            std::span<const shell::PluginCommand> shell) {
    // Checks from the page's side only; a plugin command the shell offers and the page does not
    // declare is no difference.
    std::vector<std::string> out;
    for (const auto& [name, declared] : page) {
        const auto found =
            std::find_if(shell.begin(), shell.end(), [&](const auto& c) { return c.name == name; });
        if (found == shell.end()) {
            out.push_back(
                fmt::format("`{}` is declared in commands.ts but the shell has no such plugin "
                            "command",
                            name));
            continue;
        }
        // Shell keys are all entered as required, so a key the page declares optional counts as a
        // difference even when the names agree. The comparison below covers names and flags at
        // once.
        ArgKeys read;
        for (std::string_view key : found->args)
            if (!key.empty()) read.emplace(std::string(key), false);
        if (read != declared) {
            // Each key is written with a space before it, so the message reads ( name secret ), or
            // ( ) when there are none.
            std::string a, b;
            for (const auto& [key, optional] : declared) a += " " + key + (optional ? "?" : "");
            for (const auto& [key, optional] : read) b += " " + key;
            out.push_back(fmt::format("`{}`: commands.ts declares ({} ) but the shell reads ({} )",
                                      name, a, b));
        }
    }
    return out;
}

// Compared against "", the joined text makes a failing test print every difference at once.
std::string lines(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& line : list) out += line + '\n';
    return out;
}

TEST(CommandMap, ThePagesMapHoldsEveryNativeCommandWithItsArgumentKeys) {
    const std::string source = testing::read_text(BROVIKA_COMMAND_MAP);
    // Ends the test with the path; an empty text would otherwise be reported as a file without the
    // interface.
    ASSERT_FALSE(source.empty()) << "cannot read " << BROVIKA_COMMAND_MAP;
    const auto page = read_command_map(source);
    // Has to be an ASSERT, since *page below may be read only when the reader succeeded.
    ASSERT_TRUE(page) << BROVIKA_COMMAND_MAP << ": " << page.error();
    EXPECT_EQ(lines(differences(*page, command_table().rows())), "");
}

TEST(CommandMap, EveryPluginCallOfThePageIsAShellPluginCommandWithItsArgumentKeys) {
    const std::string source = testing::read_text(BROVIKA_COMMAND_MAP);
    const auto page = read_command_map(source, "PluginCommands");
    ASSERT_TRUE(page) << BROVIKA_COMMAND_MAP << ": " << page.error();
    // An empty map would give plugin_differences nothing to compare, and the check after it would
    // pass without having tested anything.
    EXPECT_FALSE(page->empty());
    EXPECT_EQ(lines(plugin_differences(*page, shell::plugin_commands())), "");

    // A command the shell lost, or whose keys moved, is named.
    const CommandMap planted{{"plugin:credentials|clear_all", {}},
                             {"plugin:credentials|set", {{"name", false}}},
                             {"plugin:credentials|wipe", {}}};
    // clear_all takes no keys and must yield no line, `set` lacks `secret`, and `wipe` is unknown
    // to the shell. The two lines come in the order of the names because the map is sorted.
    EXPECT_EQ(lines(plugin_differences(planted, shell::plugin_commands())),
              "`plugin:credentials|set`: commands.ts declares ( name ) but the shell reads ( name "
              "secret )\n"
              "`plugin:credentials|wipe` is declared in commands.ts but the shell has no such "
              "plugin command\n");
}

// What the reader takes from a declaration and what it refuses.
struct ReadCase {
    // Printed when the case fails, as the only hint to which row of the table it was.
    std::string_view what;
    std::string_view source;
    std::string_view read;  // "name(key, key?)" per command, or the error
};

// Turns either outcome into one string. Names and keys come out sorted, not as declared: reason,
// actor, note? is expected as actor, note?, reason.
std::string describe(const tl::expected<CommandMap, std::string>& map) {
    if (!map) return "error: " + map.error();
    std::string out;
    for (const auto& [name, args] : *map) {
        if (!out.empty()) out += ' ';
        out += name + '(';
        bool first = true;
        for (const auto& [key, optional] : args) {
            // Only the keys and their optional marks are shown; the reader checks that a type
            // follows the colon's place but keeps nothing of it.
            out += (first ? "" : ", ") + key + (optional ? "?" : "");
            first = false;
        }
        out += ')';
    }
    return out;
}

TEST(CommandMap, TheReaderTakesTheDocumentedShapeAndRefusesAnyOther) {
    // The accepted shapes come first, then one case for each of several refusals, each with its
    // exact message. Those messages quote the offending text, so they also show where the reader
    // stopped.
    const ReadCase cases[] = {
        {"no arguments, required and optional keys",
         "export interface AppCommands {\n"
         "  settings_all: Command<NoArgs, Record<string, string>>\n"
         "  db_backup_create: Command<{ reason: string; actor: string; note?: string | null }, "
         "BackupEntry>\n"
         "}",
         "db_backup_create(actor, note?, reason) settings_all()"},
        {"members over several lines, nested brackets and inline answers",
         "interface AppCommands {\n"
         "  schedules_weigh: Command<\n"
         "    {\n"
         "      scheduleLocalNum: number\n"
         "      rows: Array<{ a: number; b: string }>\n"
         "      pick?: (number | null)[]\n"
         "    },\n"
         "    { schedule: Row; event_uuid: string }\n"
         "  >\n"
         "}",
         "schedules_weigh(pick?, rows, scheduleLocalNum)"},
        {"comments between and inside entries",
         "interface AppCommands {\n"
         "  // application shell\n"
         "  /** `bytes`: the PNG file; a } or > in a comment counts for nothing */\n"
         "  save_chart_png: Command<{ bytes: number[] /* 0 to 255 */ }, string>\n"
         "}",
         "save_chart_png(bytes)"},
        {"only the AppCommands interface",
         "interface AppCommands { a_b: Command<NoArgs, null> }\n"
         "interface PluginCommands { 'plugin:app|version': Command<NoArgs, string> }",
         "a_b()"},
        {"a quoted name", "interface AppCommands { 'plugin:a|b': Command<{ c: string }, null> }",
         "plugin:a|b(c)"},
        {"no such interface", "interface Commands { a_b: Command<NoArgs, null> }",
         "error: no `interface AppCommands` in the file"},
        {"an entry of another shape", "interface AppCommands { a_b: Other<NoArgs, null> }",
         "error: an entry that is not `name: Command<Args, Result>`: a_b: Other<NoArgs, null>"},
        {"arguments named by a type", "interface AppCommands { a_b: Command<Args, null> }",
         "error: `a_b`: its arguments are neither NoArgs nor an object type: Args"},
        {"a member that is not key: Type",
         "interface AppCommands { a_b: Command<{ [key: string]: number }, null> }",
         "error: `a_b`: an argument is not `key: Type`: [key: string]: number"},
        {"a command twice",
         "interface AppCommands { a_b: Command<NoArgs, null>\n a_b: Command<NoArgs, null> }",
         "error: `a_b` is declared twice"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(describe(read_command_map(c.source)), c.read) << c.what;
    }
}

}  // namespace
}  // namespace brovika
