// rsrcpack: packs the add-on's UTF-8 resource sources into the module's
// resource blob (cp932 texts) and into a C++ source that embeds it.
//
//   rsrcpack --bin OUT.bin --cpp OUT.cpp [--strings F] [--dialog F]...
//            [--icon F]... [--module-id F]
#include "ResourceBlob.h"
#include "ResourceSources.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Writes beside the target and then renames, so a failed write leaves an existing file at path as
// it was.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".tmp";
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before it
        // is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw PackError(temp + ": cannot be written");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) throw PackError(path + ": cannot be written");
}

int Usage() {
    std::fprintf(stderr,
                 "usage: rsrcpack --bin OUT.bin --cpp OUT.cpp [--strings FILE] [--dialog FILE]... "
                 "[--icon FILE]... [--module-id FILE]\n");
    // Distinct from the 1 that main returns when packing fails.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string bin_path, cpp_path;
    std::vector<std::pair<std::string, std::string>> sources;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Every option takes a value, so a last argument standing alone is a usage fault.
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (option == "--bin") {
            bin_path = value;
        } else if (option == "--cpp") {
            cpp_path = value;
        } else if (option == "--strings" || option == "--dialog" || option == "--icon" || option == "--module-id") {
            // Sources stay in command-line order, which is also the order of their records. A
            // repeated --bin or --cpp instead replaces the earlier path.
            sources.emplace_back(option, value);
        } else {
            return Usage();
        }
    }
    if (bin_path.empty() || cpp_path.empty()) return Usage();

    try {
        Cp932Encoder encoder;
        std::vector<ResourceRecord> records;
        for (const auto& [option, path] : sources) {
            std::string text = ReadSourceFile(path);
            std::vector<ResourceRecord> found;
            // The argument loop let only these four options through, so exactly one of the tests
            // matches.
            if (option == "--strings") found = ReadStringSource(path, text, encoder);
            if (option == "--dialog") found = ReadDialogSource(path, text, encoder);
            if (option == "--module-id") found = ReadModuleIdSource(path, text);
            if (option == "--icon") found.push_back(ReadIconSource(path, text));
            records.insert(records.end(), found.begin(), found.end());
        }
        // All sources are read and the blob is built before the first write, so a fault in a
        // source leaves both outputs untouched.
        std::string blob = BuildResourceBlob(records);
        WriteFile(bin_path, blob);
        WriteFile(cpp_path, EmbedResourceBlob(blob));
    } catch (const std::exception& e) {
        // PackError derives from std::runtime_error, so this one handler also covers an encoder
        // that could not open its converter.
        std::fprintf(stderr, "rsrcpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
