// Build-time tool: Brotli-compresses every file of a folder into one blob and writes a C++
// source with the table the shell serves from (sorted path, MIME type, compressed bytes,
// original size). The blob is pulled in with .incbin, so a large bundle costs the compiler
// nothing.
//
// usage: embed_assets <input-dir> <output.cpp> <output.bin> <function-name>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <brotli/encode.h>

#include "platform/files.hpp"

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string path;
    std::string mime;
    size_t offset = 0;
    size_t size = 0;
    size_t original_size = 0;
};

std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string mime_for(const fs::path& p) {
    static const std::pair<std::string_view, std::string_view> types[] = {
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".txt", "text/plain; charset=utf-8"},
        {".xml", "application/xml"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".avif", "image/avif"},
        {".ico", "image/x-icon"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".eot", "application/vnd.ms-fontobject"},
        {".wasm", "application/wasm"},
    };
    auto ext = lower(p.extension().string());
    for (auto& [e, m] : types)
        if (ext == e) return std::string(m);
    return "application/octet-stream";
}

BrotliEncoderMode mode_for(std::string_view mime) {
    if (mime.starts_with("font/")) return BROTLI_MODE_FONT;
    if (mime.starts_with("text/") || mime.find("json") != mime.npos ||
        mime.find("xml") != mime.npos)
        return BROTLI_MODE_TEXT;
    return BROTLI_MODE_GENERIC;
}

// A C++ string literal; octal escapes cannot run into a following digit the way \x can.
std::string literal(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f || c == '?') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool is_identifier(std::string_view s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "embed_assets: %s\n", message.c_str());
    std::exit(1);
}

void write_whole(const fs::path& target, const std::string& content) {
    if (auto written =
            brovika::platform::write_file_atomic(target, content, brovika::platform::kSharedFile);
        !written)
        die("cannot write " + target.string() + ": " + written.error().message());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) die("usage: embed_assets <input-dir> <output.cpp> <output.bin> <function-name>");
    const fs::path input = argv[1];
    const fs::path out_cpp = argv[2];
    const fs::path out_bin = fs::absolute(argv[3]);
    const std::string function = argv[4];
    if (!is_identifier(function)) die("not a C++ identifier: " + function);
    if (!fs::is_directory(input)) die("not a folder: " + input.string());
    const std::string bin_name = out_bin.string();
    if (bin_name.find_first_of("\"\\\n") != std::string::npos)
        die("blob path must not contain quotes, backslashes or newlines: " + bin_name);

    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(input)) {
        if (e.is_regular_file()) files.push_back(e.path());
    }

    // Quality 11 is slow on large fonts; files are compressed in parallel, a few at a time.
    std::vector<Entry> entries(files.size());
    std::vector<std::string> packed(files.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex error_mutex;
    std::string error;
    auto work = [&] {
        for (size_t i = next++; i < files.size() && !failed; i = next++) {
            const auto& file = files[i];
            Entry& entry = entries[i];
            entry.path = fs::relative(file, input).generic_string();
            entry.mime = mime_for(file);
            std::ifstream in(file, std::ios::binary);
            std::string data((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            size_t size = BrotliEncoderMaxCompressedSize(data.size());
            if (size == 0) size = data.size() + 1024;
            packed[i].resize(size);
            if (in.bad() || !BrotliEncoderCompress(
                                BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, mode_for(entry.mime),
                                data.size(), reinterpret_cast<const uint8_t*>(data.data()), &size,
                                reinterpret_cast<uint8_t*>(packed[i].data()))) {
                std::lock_guard lock(error_mutex);
                error = "cannot read or compress " + file.string();
                failed = true;
                return;
            }
            packed[i].resize(size);
            entry.size = size;
            entry.original_size = data.size();
        }
    };
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    if (failed) die(error);

    std::string blob;
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].offset = blob.size();
        blob += packed[i];
    }
    // Byte order, the order std::string_view's operator< and the shell's binary search use.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.path < b.path; });

    const std::string symbol = "brovika_assets_blob_" + function;
    std::string cpp;
    cpp += "// Generated by tools/embed_assets from " + input.generic_string() + "; do not edit.\n";
    cpp += "#include \"shell/assets.hpp\"\n\n";
    cpp += "__asm__(\".pushsection .rodata." + symbol + ",\\\"a\\\"\\n\"\n";
    cpp += "        \".globl " + symbol + "\\n\"\n";
    cpp += "        \".hidden " + symbol + "\\n\"\n";
    cpp += "        \".balign 16\\n\"\n";
    cpp += "        \"" + symbol + ":\\n\"\n";
    cpp += "        \".incbin \\\"" + bin_name + "\\\"\\n\"\n";
    cpp +=
        "        \".byte 0\\n\"\n";  // keeps the symbol inside its section when the blob is empty
    cpp += "        \".popsection\\n\");\n";
    cpp += "extern \"C\" const std::uint8_t " + symbol + "[];\n\n";
    cpp += "namespace brovika::shell {\n";
    if (entries.empty()) {
        cpp += "AssetTable " + function + "() { return {}; }\n";
    } else {
        cpp += "namespace {\nconst Asset kEntries[] = {\n";
        for (const auto& e : entries) {
            cpp += "    {" + literal(e.path) + ", " + literal(e.mime) + ", " + symbol + " + " +
                   std::to_string(e.offset) + ", " + std::to_string(e.size) + ", " +
                   std::to_string(e.original_size) + "},\n";
        }
        cpp += "};\n}  // namespace\n\n";
        cpp += "AssetTable " + function + "() { return AssetTable(kEntries); }\n";
    }
    cpp += "}  // namespace brovika::shell\n";

    write_whole(out_bin, blob);
    write_whole(out_cpp, cpp);
    std::printf("embed_assets: %zu files, %zu bytes compressed\n", entries.size(), blob.size());
    return 0;
}
